#pragma once
// Rotations as unit quaternions. Euler angles are degrees applied Z first, then X, then Y
// (q = qy * qx * qz), and read back in [0, 360) per axis.
#include <iosfwd>

#include "engine/math/vector.h"

namespace engine {

struct Quaternion {
    // Default-constructed is all zeros (not a rotation); use Quaternion::identity.
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 0.f;

    static constexpr float kEpsilon = 1e-6f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // Out-of-range indices read w.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    void Set(float nx, float ny, float nz, float nw) { x = nx, y = ny, z = nz, w = nw; }

    // Degrees per axis in [0, 360). At x = +-90 (gimbal lock) z reads 0 and y carries the whole turn.
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& euler);

    // Identity when the length is tiny.
    inline Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }

    // Angle in degrees and unit axis; the axis is +x for (near) identity.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }
    void SetLookRotation(const Vector3& forward, const Vector3& up = Vector3::up) { *this = LookRotation(forward, up); }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Euler(0, 0, z), exactly, without the two turns by zero (2D physics writes one per moving body).
    static Quaternion EulerZ(float z);
    // Turns by angle degrees about axis, clockwise seen from the axis tip (left-hand rule); identity for a
    // zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Shortest rotation taking direction from onto direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Rotation whose forward is forward and whose up is as close to up as possible. Identity for a zero
    // forward; when up is parallel to forward, the shortest turn from +z.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    // The rotation whose basis columns are the given unit, orthogonal right, up and forward.
    static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);
    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees between two rotations, 0..180.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Along the shorter arc; t clamped for Slerp and Lerp.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalized linear blend, cheaper than Slerp.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
    // Rotates a point (or direction) by a unit quaternion.
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        Vector3 u{q.x, q.y, q.z};
        Vector3 t = Vector3::Cross(u, v) * 2.f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    // Same rotation when |dot| > 1 - 1e-6 (q and -q are equal).
    friend bool operator==(const Quaternion& a, const Quaternion& b) {
        float d = Dot(a, b);
        return (d < 0.f ? -d : d) > 1.f - kEpsilon;
    }
    friend bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

    static const Quaternion identity;
};

inline constexpr Quaternion Quaternion::identity{0.f, 0.f, 0.f, 1.f};

// Inline: physics writes one rotation per moving body each step.
inline Quaternion Quaternion::normalized() const {
    float n = std::sqrt(Dot(*this, *this));
    if (n < Mathf::Epsilon) return identity;
    return {x / n, y / n, z / n, w / n};
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace engine
