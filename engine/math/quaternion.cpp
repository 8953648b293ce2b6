/*
 * Builds unit quaternions from angles, axes, direction pairs and basis vectors, reads angles back
 * out, and blends between rotations. The conversions work in double and narrow to float at the
 * end, which keeps results steady near poles and opposite directions. LookRotation makes a
 * perpendicular basis for FromBasis and falls back on FromToRotation when up gives no sideways
 * direction. The clamped blends limit t and pass on to the unclamped ones, and RotateTowards turns
 * a step in degrees into such a t.
 */
#include "engine/math/quaternion.h"

#include <cmath>
#include <ostream>

namespace engine {

namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Below this cos(x) the Z and Y turns share one axis and cannot be told apart (x within ~0.03 deg of 90).
constexpr double kGimbalCos = 5e-4;

float WrapDegrees(double radians) {
    double deg = std::fmod(radians * kRad2Deg, 360.0);
    // fmod keeps the sign of its input, so -90 arrives as -90 and becomes 270. A tiny negative
    // angle plus 360 can round up to 360 as a float, which the last line turns into 0 to keep the
    // range half open.
    if (deg < 0.0) deg += 360.0;
    float f = static_cast<float>(deg) + 0.f;  // + 0 turns -0 into 0
    return f >= 360.f ? 0.f : f;
}

Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion Sum(const Quaternion& a, const Quaternion& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // A quaternion holds the sine and cosine of half the turn: y = 90 gives hy = 45 degrees and
    // the result (0, 0.7071, 0, 0.7071).
    double hx = x * kDeg2Rad * 0.5, hy = y * kDeg2Rad * 0.5, hz = z * kDeg2Rad * 0.5;
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz expanded.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::EulerZ(float z) {
    // Euler's own arithmetic with the sines and cosines of zero put in, signed zeros and all.
    constexpr double sx = 0.0, cx = 1.0, sy = 0.0, cy = 1.0;
    double hz = z * kDeg2Rad * 0.5;
    double sz = std::sin(hz), cz = std::cos(hz);
    // The products with zero decide the sign of the zeros, so dropping them would change bits: at
    // z = 270, cz is negative and y comes out as -0, just as from Euler.
    return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
            static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n < 1e-30) return {};
    qx /= n, qy /= n, qz /= n, qw /= n;
    // The entries of the rotation matrix Ry * Rx * Rz that the three angles come from.
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m01 = 2.0 * (qx * qy - qw * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double sinX = -m12;
    // m10 and m11 are cos(x) times the sine and cosine of z, so this root is never negative and x
    // always lands in -90..90. A pitch of 100 therefore reads as 80, with y and z each turned by
    // 180.
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    double ax = std::atan2(sinX, cosX);
    double ay, az;
    if (cosX > kGimbalCos) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // With x at 90, m01 and m00 are the sine and cosine of y - z; at -90, -m01 and m00 are
        // those of y + z. Euler(90, 0, 30) thus reads y = -30, wrapped to 330.
        ay = std::atan2(sinX > 0.0 ? m01 : -m01, m00);
        az = 0.0;
    }
    return {WrapDegrees(ax), WrapDegrees(ay), WrapDegrees(az)};
}

void Quaternion::SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    // Rounding can leave w just past 1, where acos would return NaN.
    double qw = Mathf::Clamp(q.w, -1.f, 1.f);
    angle = static_cast<float>(2.0 * std::acos(qw) * kRad2Deg);
    double s = std::sqrt(1.0 - qw * qw);
    if (s < 1e-6) {
        axis = Vector3::right;
    } else {
        axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
    }
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    double ax = axis.x, ay = axis.y, az = axis.z;
    double mag = std::sqrt(ax * ax + ay * ay + az * az);
    if (mag < 1e-6) return identity;
    double half = angle * kDeg2Rad * 0.5;
    // Dividing by the length here normalizes the axis, so callers may pass one of another length.
    double s = std::sin(half) / mag;
    return {static_cast<float>(ax * s), static_cast<float>(ay * s), static_cast<float>(az * s),
            static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    double la = std::sqrt(double(from.x) * from.x + double(from.y) * from.y + double(from.z) * from.z);
    double lb = std::sqrt(double(to.x) * to.x + double(to.y) * to.y + double(to.z) * to.z);
    if (la < 1e-12 || lb < 1e-12) return identity;
    double ax = from.x / la, ay = from.y / la, az = from.z / la;
    double bx = to.x / lb, by = to.y / lb, bz = to.z / lb;
    double d = ax * bx + ay * by + az * bz;
    double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    double cc = cx * cx + cy * cy + cz * cz;
    // Here both the cross product and 1 + d vanish, leaving nothing to normalize below. The sign
    // test matters: equal directions also have a zero cross product, but they pass through and
    // give identity.
    if (d < 0.0 && cc < 1e-20) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        Vector3 a{static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(az)};
        // Crossing with x would give a very short vector when from lies close to x, so up is used
        // there. The zero w below is cos(90), half of the 180 degree turn.
        Vector3 axis = Vector3::Cross(a, std::fabs(ax) < 0.9 ? Vector3::right : Vector3::up).normalized();
        return {axis.x, axis.y, axis.z, 0.f};
    }
    // Half-way trick: (from x to, 1 + from . to) is the rotation scaled by 2 cos(angle / 2).
    double qw = 1.0 + d;
    double n = std::sqrt(cc + qw * qw);
    return {static_cast<float>(cx / n), static_cast<float>(cy / n), static_cast<float>(cz / n),
            static_cast<float>(qw / n)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero) return identity;
    Vector3 r = Vector3::Cross(up, f);
    // Also catches a zero up. The limit is on the squared length, and up is not normalized first,
    // so a very short up ends here too.
    if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    r.Normalize();
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    // Columns of the rotation matrix; m<row><col>.
    double m00 = right.x, m10 = right.y, m20 = right.z;
    double m01 = up.x, m11 = up.y, m21 = up.z;
    double m02 = forward.x, m12 = forward.y, m22 = forward.z;
    double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Each branch solves first for a component that is not small and divides by it; a half turn
    // has w = 0, so dividing by w would fail. For a half turn about y the trace is -1 and m11 is
    // largest, giving s = 4 and qy = 1.
    if (trace > 0.0) {
        double s = 0.5 / std::sqrt(trace + 1.0);
        qw = 0.25 / s;
        qx = (m21 - m12) * s;
        qy = (m02 - m20) * s;
        qz = (m10 - m01) * s;
    } else if (m00 > m11 && m00 > m22) {
        double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    // Written as a negated test so that a NaN length gives identity as well.
    if (!(n > 1e-12)) return identity;
    return {static_cast<float>(qx / n), static_cast<float>(qy / n), static_cast<float>(qz / n),
            static_cast<float>(qw / n)};
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n2 = Dot(q, q);
    Quaternion c{-q.x, -q.y, -q.z, q.w};
    // Dividing by the squared length makes this a true inverse for non-unit input too: (0, 2, 0,
    // 2) has n2 = 8 and gives (0, -0.25, 0, 0.25).
    return n2 > 0.f ? Scaled(c, 1.f / n2) : c;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = Mathf::Min(std::fabs(Dot(a, b)), 1.f);
    // The dot is the cosine of half the angle. The cut-off matches operator==, so turns below
    // about 0.16 degrees read as exactly 0, which RotateTowards tests for.
    return d > 1.f - kEpsilon ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    Quaternion end = b;
    // b and -b are the same rotation, and the one with a positive dot is reached by the shorter
    // arc.
    if (d < 0.f) {
        d = -d;
        end = Scaled(b, -1.f);
    }
    // Nearly equal rotations (under about 3.6 degrees apart) make the sine below approach zero, so
    // they are blended linearly instead.
    if (d > 0.9995f) return Sum(Scaled(a, 1.f - t), Scaled(end, t)).normalized();
    double theta = std::acos(static_cast<double>(d));
    double s = std::sin(theta);
    float wa = static_cast<float>(std::sin((1.0 - t) * theta) / s);
    float wb = static_cast<float>(std::sin(t * theta) / s);
    return Sum(Scaled(a, wa), Scaled(end, wb)).normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = Dot(a, b) < 0.f ? Scaled(b, -1.f) : b;
    return Sum(Scaled(a, 1.f - t), Scaled(end, t)).normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // With 90 degrees left and a step of 10, t is 1/9. The upper limit of 1 stops a large step
    // from passing the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.f, maxDegreesDelta / angle));
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace engine
