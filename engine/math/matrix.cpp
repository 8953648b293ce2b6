/*
 * Builds, combines, inverts and takes apart 4x4 transforms stored column by column, so element
 * (row, c) sits at m[c * 4 + row]. Points are column vectors, so in a * b the right-hand matrix
 * acts first. lossyScale and rotation split a transform through ColumnScales, while determinant
 * and inverse share the work done in Minors.
 */
#include "engine/math/matrix.h"

#include <cmath>
#include <ostream>

namespace engine {

void Matrix4x4::SetColumn(int col, const Vector4& v) {
    m[col * 4] = v.x;
    m[col * 4 + 1] = v.y;
    m[col * 4 + 2] = v.z;
    m[col * 4 + 3] = v.w;
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
    m[row] = v.x;
    m[4 + row] = v.y;
    m[8 + row] = v.z;
    m[12 + row] = v.w;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector4 r = *this * Vector4(p, 1.f);
    // Perspective divide: a w of 0 makes the result non-finite, while matrices from TRS give w =
    // 1.
    float inv = 1.f / r.w;
    return {r.x * inv, r.y * inv, r.z * inv};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            r.m[c * 4 + row] = a.m[row] * b.m[c * 4] + a.m[4 + row] * b.m[c * 4 + 1] + a.m[8 + row] * b.m[c * 4 + 2] +
                               a.m[12 + row] * b.m[c * 4 + 3];
        }
    }
    return r;
}

namespace {

// 2x2 minors of the top two rows (s) and bottom two rows (c), shared by the determinant and the inverse.
struct Minors {
    double a[4][4];
    double s0, s1, s2, s3, s4, s5;
    double c0, c1, c2, c3, c4, c5;
    double det;

    explicit Minors(const Matrix4x4& m) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) a[r][c] = m(r, c);
        // Suffixes 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23.
        s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
        s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
        s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
        s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
        s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
        s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
        c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
        c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
        c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
        c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
        c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
        c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
        // Laplace expansion, pairing each top minor with the bottom one on the other two columns.
        // A diagonal of 2, 3, 4, 1 gives s0 = 6, c5 = 4 and det = 24.
        det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    }
};

}  // namespace

float Matrix4x4::determinant() const { return static_cast<float>(Minors(*this).det); }

Matrix4x4 Matrix4x4::inverse() const {
    Minors n(*this);
    // Singular or non-finite input yields the zero matrix, not an error.
    if (n.det == 0.0 || !std::isfinite(n.det)) return zero;
    const auto& a = n.a;
    double k = 1.0 / n.det;
    double b[4][4];
    // Adjugate divided by the determinant: the first two columns use the bottom-row minors c, the
    // last two the top-row minors s.
    b[0][0] = (a[1][1] * n.c5 - a[1][2] * n.c4 + a[1][3] * n.c3) * k;
    b[0][1] = (-a[0][1] * n.c5 + a[0][2] * n.c4 - a[0][3] * n.c3) * k;
    b[0][2] = (a[3][1] * n.s5 - a[3][2] * n.s4 + a[3][3] * n.s3) * k;
    b[0][3] = (-a[2][1] * n.s5 + a[2][2] * n.s4 - a[2][3] * n.s3) * k;
    b[1][0] = (-a[1][0] * n.c5 + a[1][2] * n.c2 - a[1][3] * n.c1) * k;
    b[1][1] = (a[0][0] * n.c5 - a[0][2] * n.c2 + a[0][3] * n.c1) * k;
    b[1][2] = (-a[3][0] * n.s5 + a[3][2] * n.s2 - a[3][3] * n.s1) * k;
    b[1][3] = (a[2][0] * n.s5 - a[2][2] * n.s2 + a[2][3] * n.s1) * k;
    b[2][0] = (a[1][0] * n.c4 - a[1][1] * n.c2 + a[1][3] * n.c0) * k;
    b[2][1] = (-a[0][0] * n.c4 + a[0][1] * n.c2 - a[0][3] * n.c0) * k;
    b[2][2] = (a[3][0] * n.s4 - a[3][1] * n.s2 + a[3][3] * n.s0) * k;
    b[2][3] = (-a[2][0] * n.s4 + a[2][1] * n.s2 - a[2][3] * n.s0) * k;
    b[3][0] = (-a[1][0] * n.c3 + a[1][1] * n.c1 - a[1][2] * n.c0) * k;
    b[3][1] = (a[0][0] * n.c3 - a[0][1] * n.c1 + a[0][2] * n.c0) * k;
    b[3][2] = (-a[3][0] * n.s3 + a[3][1] * n.s1 - a[3][2] * n.s0) * k;
    b[3][3] = (a[2][0] * n.s3 - a[2][1] * n.s1 + a[2][2] * n.s0) * k;
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r(row, c) = static_cast<float>(b[row][c]);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r(row, c) = (*this)(c, row);
    return r;
}

bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != identity.m[i]) return false;
    return true;
}

namespace {

// Signed column lengths of the upper 3x3: a mirror shows up as a negative x.
Vector3 ColumnScales(const Matrix4x4& m) {
    Vector3 c0 = m.GetColumn(0), c1 = m.GetColumn(1), c2 = m.GetColumn(2);
    // Signed volume of the columns. It reveals an odd number of mirrored axes but not which, so a
    // scale of (1, -2, 1) is reported as (-1, 2, 1).
    float det3 = Vector3::Dot(Vector3::Cross(c0, c1), c2);
    return {det3 < 0.f ? -c0.magnitude() : c0.magnitude(), c1.magnitude(), c2.magnitude()};
}

}  // namespace

Vector3 Matrix4x4::lossyScale() const { return ColumnScales(*this); }

Quaternion Matrix4x4::rotation() const {
    Vector3 s = ColumnScales(*this);
    if (std::fabs(s.x) < 1e-12f || s.y < 1e-12f || s.z < 1e-12f) return Quaternion::identity;
    Vector3 c0 = GetColumn(0), c1 = GetColumn(1), c2 = GetColumn(2);
    // Dividing by a negative s.x flips c0, so the basis passed on is right-handed even for a
    // mirrored matrix.
    return Quaternion::FromBasis(c0 / s.x, c1 / s.y, c2 / s.z);
}

bool Matrix4x4::ValidTRS() const {
    // This must run first: NaN compares false and would slip past the > kTol tests below.
    for (float v : m)
        if (!std::isfinite(v)) return false;
    constexpr float kTol = 1e-4f;
    if (std::fabs(m[3]) > kTol || std::fabs(m[7]) > kTol || std::fabs(m[11]) > kTol || std::fabs(m[15] - 1.f) > kTol)
        return false;
    Vector3 c[3] = {GetColumn(0), GetColumn(1), GetColumn(2)};
    for (Vector3& v : c) {
        float len = v.magnitude();
        if (len < 1e-6f) return false;
        v = v / len;
    }
    // With unit columns the dot products are cosines, so the shear limit does not depend on scale.
    // Mirrored axes pass, since no sign is checked.
    return std::fabs(Vector3::Dot(c[0], c[1])) < kTol && std::fabs(Vector3::Dot(c[0], c[2])) < kTol &&
           std::fabs(Vector3::Dot(c[1], c[2])) < kTol;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    // The formula assumes a unit quaternion. A quarter turn about z has zz = wz = 1, so the first
    // group below is (0, 1, 0): the x axis turns onto y.
    float x2 = q.x * 2.f, y2 = q.y * 2.f, z2 = q.z * 2.f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {{1.f - (yy + zz), xy + wz, xz - wy, 0.f},
            {xy - wz, 1.f - (xx + zz), yz + wx, 0.f},
            {xz + wy, yz - wx, 1.f - (xx + yy), 0.f},
            {0.f, 0.f, 0.f, 1.f}};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Matrix4x4 m = Rotate(r);
    // Scaling the columns equals multiplying by Scale(s) on the right, so points are scaled, then
    // rotated, then moved.
    for (int row = 0; row < 3; ++row) {
        m(row, 0) *= s.x;
        m(row, 1) *= s.y;
        m(row, 2) *= s.z;
    }
    m.SetColumn(3, Vector4(t, 1.f));
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
    Matrix4x4 m = identity;
    m.SetColumn(3, Vector4(t, 1.f));
    return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    // Only the diagonal is written, so the rest relies on a default-constructed matrix being zero,
    // as in Perspective and Ortho.
    Matrix4x4 m;
    m(0, 0) = s.x;
    m(1, 1) = s.y;
    m(2, 2) = s.z;
    m(3, 3) = 1.f;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // fovDegrees is the full vertical angle; dividing by 360 instead of 180 halves it.
    double f = 1.0 / std::tan(fovDegrees * 3.14159265358979323846 / 360.0);
    double depth = static_cast<double>(zNear) - zFar;
    Matrix4x4 m;
    m(0, 0) = static_cast<float>(f / aspect);
    m(1, 1) = static_cast<float>(f);
    // Visible points have negative z, and w becomes -z. With near 1 and far 3 the two terms are -2
    // and -3, so z = -1 maps to -1 and z = -3 to 3 / 3 = 1.
    m(2, 2) = static_cast<float>((static_cast<double>(zFar) + zNear) / depth);
    m(2, 3) = static_cast<float>(2.0 * zFar * zNear / depth);
    m(3, 2) = -1.f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    // Each range maps to -1..1 by a scale and an offset: left 0 and right 10 give 0.2 and -1, so x
    // = 10 lands on 1.
    m(0, 0) = 2.f / (right - left);
    m(1, 1) = 2.f / (top - bottom);
    m(2, 2) = -2.f / (zFar - zNear);
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    m(3, 3) = 1.f;
    return m;
}

// The result places an object at from, turned towards to. It maps local space to world space, so a
// view matrix would be its inverse.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
    os << '[';
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) os << m(row, c) << (c < 3 ? " " : "");
        os << (row < 3 ? "; " : "]");
    }
    return os;
}

}  // namespace engine
