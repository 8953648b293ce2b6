/*
 * Defines plain value types with two to four float components or two to three int components, and
 * their arithmetic, measuring and interpolation, mostly inline. Binary operators return new
 * values, and the compound assignments are built on them. The types convert into one another: ints
 * widen to floats, and vectors gain zeros or drop trailing components, mostly without a cast.
 * Normalising a very short float vector yields zero rather than dividing by a tiny length. Int
 * vectors compare exactly, which lets the std::hash specialisations at the end make them keys in
 * unordered containers. The longer float routines and the printing are declared here and defined
 * in vector.cpp.
 */
#pragma once
// Vectors of the left-handed, y-up world: x right, y up, z forward.
// Equality is approximate (squared distance of the difference below 1e-10), as the games compare positions.
#include <cmath>
#include <cstddef>
#include <functional>
#include <iosfwd>

#include "engine/math/mathf.h"

namespace engine {

struct Vector3;
struct Vector4;

// Two floats, passed by value throughout. A default-constructed Vector2 is (0, 0), which
// normalized relies on for its fallback.
struct Vector2 {
    float x = 0.f;
    float y = 0.f;

    // Length at or below which normalized gives up on a direction.
    static constexpr float kEpsilon = 1e-5f;
    // Compared with the product of two lengths in Angle, hence far smaller than kEpsilon: two
    // vectors of length 1e-4 multiply to 1e-8 and still get a real angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // No range check: an index other than 0 reaches y, for writing as well as reading.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; enough for comparing lengths, provided the other side is squared
    // too.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Zero when the magnitude is below 1e-5.
    Vector2 normalized() const {
        // Keeps the length in a local so the square root is taken once for both the test and the
        // divisions.
        float m = magnitude();
        return m > kEpsilon ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny) { x = nx, y = ny; }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    // Component by component, not a dot product: (2, 3) * (4, 5) is (8, 15).
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // A zero component in b follows float division, giving an infinity or NaN on that axis alone.
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // Closeness does not carry over: x = 0, 0.6e-5 and 1.2e-5 are equal pairwise in sequence
    // (3.6e-11), yet the first and last differ (1.44e-10). Do not rely on this for keys or for
    // grouping.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
    friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works on each axis separately, so the result may be neither input: Min((1, 5), (3, 2)) is
    // (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    static Vector2 Normalize(Vector2 v) { return v.normalized(); }
    // Clamping t keeps the result between a and b; t = 1.5 acts as 1.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Any t is accepted: from (0, 0) to (10, 0), t = 1.5 gives (15, 0) and t = -0.5 gives (-5, 0).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // Steps a fixed distance along the straight line and stops at target. From (0, 0) to (3, 4)
    // with a step of 2, d / 5 * 2 gives (1.2, 1.6); a step of 5 or more lands on target.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        Vector2 d = target - current;
        float sq = d.sqrMagnitude();
        // The sq == 0 test prevents a division by zero below. The sign test is needed because
        // squaring loses the sign: a step of -2 must not count as reaching a target 1 away, but
        // move away from it.
        if (sq == 0.f || (maxDistanceDelta >= 0.f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + d / std::sqrt(sq) * maxDistanceDelta;
    }
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector2 from, Vector2 to) {
        // One square root of the product gives the product of both lengths, so neither input has
        // to be normalised first.
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < kEpsilonNormalSqrt) return 0.f;
        // Rounding can push the quotient slightly past 1 for parallel vectors, where acos would
        // return NaN; the clamp prevents that.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
    }
    // Counter-clockwise positive, in degrees.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The sign comes from the z component of the 3D cross product. From (1, 0) to (0, 1) it is
        // 1 * 1 - 0 * 0 = 1, giving +90; swapping the arguments gives -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    // The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // Shortens v to maxLength and keeps its direction: (6, 8) limited to 5 becomes (3, 4).
    // maxLength should not be negative, since the test squares it while the scaling keeps its sign
    // and would flip v.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // Flips the part of direction that lies along normal, which must have unit length for the
    // factor 2 to be right. (1, -1) against (0, 1) has a dot product of -1 and becomes (1, 1).
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        return direction - 2.f * Dot(normal, direction) * normal;
    }
    // Call once per step and keep currentVelocity between calls, starting from zero for a rest
    // start; it is both read and written. Default arguments are evaluated at each call, so an
    // omitted deltaTime is fetched afresh.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity, float deltaTime = Mathf::CurrentDeltaTime());

    // Only declared here because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct. Being inline, they may appear in every file that includes
    // this header.
    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;
};

inline constexpr Vector2 Vector2::zero{0.f, 0.f};
inline constexpr Vector2 Vector2::one{1.f, 1.f};
inline constexpr Vector2 Vector2::up{0.f, 1.f};
inline constexpr Vector2 Vector2::down{0.f, -1.f};
inline constexpr Vector2 Vector2::left{-1.f, 0.f};
inline constexpr Vector2 Vector2::right{1.f, 0.f};
// Useful as the starting value of a running Min, with negativeInfinity for Max. Testing against
// them with == yields false, because the difference is infinite or NaN.
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// Three floats, passed mostly by const reference. It has no component-wise operators for * and /;
// Scale covers the product.
struct Vector3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    // Shared by normalized and by SlerpUnclamped and RotateTowards, which fall back to
    // straight-line movement when either input is shorter than this.
    static constexpr float kEpsilon = 1e-5f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    // z keeps its default member value of 0.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}  // NOLINT: implicit, z = 0
    // Drops z without a cast, so a Vector3 can be passed wherever a Vector2 is wanted. As
    // conversion works both ways, adding a Vector2 to a Vector3 is ambiguous and one side must be
    // converted explicitly.
    constexpr operator Vector2() const { return {x, y}; }

    // Out-of-range indices read z.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Prefer this for range checks: compare it with radius * radius, so 5 units becomes 25.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Zero when the magnitude is below 1e-5.
    Vector3 normalized() const {
        // The threshold is strict: a length of exactly kEpsilon still yields zero. Callers that
        // need a unit vector must therefore handle a zero result.
        float m = magnitude();
        return m > kEpsilon ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny, float nz) { x = nx, y = ny, z = nz; }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    // The tolerance is absolute, not relative: it stays near 1e-5 units however large the
    // coordinates are.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }
    friend constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

    // For unit vectors this is the cosine of the angle between them; SlerpUnclamped and
    // RotateTowards depend on that.
    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Same formula in either handedness; in our left-handed frame Cross(right, up) == forward.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Order matters, since swapping a and b negates the result. Parallel inputs give zero, and
        // otherwise the length is |a| * |b| * sine of the angle.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Together with Max this grows a bounding box point by point: Min((1, 5, 0), (3, 2, -1)) is
    // (1, 2, -1).
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // Blends components, so between two directions the middle gets shorter: halfway from right to
    // up is (0.5, 0.5, 0). Slerp keeps the length instead.
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    // Called repeatedly, this ends exactly on target, because the final step returns target itself
    // instead of a rounded sum.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        Vector3 d = target - current;
        float sq = d.sqrMagnitude();
        // The first test covers current == target with a step of 0 or less, where the line below
        // would divide by zero.
        if (sq == 0.f || (maxDistanceDelta >= 0.f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + d / std::sqrt(sq) * maxDistanceDelta;
    }
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vector3& from, const Vector3& to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // With a zero vector there is no angle to measure, so 0 is returned instead of dividing by
        // it.
        if (denom < kEpsilonNormalSqrt) return 0.f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
    }
    // Degrees; positive when from turns to "to" clockwise seen from the axis tip (left-hand rule).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // axis only decides the sign; the angle is the full one between the vectors, not its
        // projection around axis. From forward to right about up, the cross product is (0, 1, 0)
        // and the result is +90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    // Comparing squares means a vector already short enough costs no square root and comes back
    // unchanged.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // The component of v along onNormal. Dividing by sq makes the length of onNormal irrelevant:
    // (3, 4, 0) onto (2, 0, 0) scales by 6 / 4 and gives (3, 0, 0).
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sq = Dot(onNormal, onNormal);
        // No usable direction to project on, so the result is zero.
        if (sq < Mathf::Epsilon) return {};
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // Removes the part along planeNormal: (3, 4, 0) with normal (2, 0, 0) leaves (0, 4, 0). A
    // near-zero normal projects to zero, so v comes back unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
    // normal must be a unit vector; with length 2 the subtracted part would be four times too
    // large.
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        return direction - 2.f * Dot(normal, direction) * normal;
    }
    // Same contract as the Vector2 form: one currentVelocity per smoothed value, since sharing it
    // would mix two motions. maxSpeed limits the length of the change, not each axis, so the
    // direction of travel is kept.
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity, float deltaTime = Mathf::CurrentDeltaTime());
    // Direction turns along the great circle, magnitude changes linearly; t clamped.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // t outside 0..1 carries on past b, or back behind a, along the same arc, and the length is
    // extrapolated too: lengths 1 and 3 at t = 2 give 5.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    // Turns current towards target by at most maxRadiansDelta, and its length by at most maxMagnitudeDelta.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);

    // Defined below, once the struct is complete.
    static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity, negativeInfinity;
};

inline constexpr Vector3 Vector3::zero{0.f, 0.f, 0.f};
inline constexpr Vector3 Vector3::one{1.f, 1.f, 1.f};
inline constexpr Vector3 Vector3::up{0.f, 1.f, 0.f};
inline constexpr Vector3 Vector3::down{0.f, -1.f, 0.f};
inline constexpr Vector3 Vector3::left{-1.f, 0.f, 0.f};
inline constexpr Vector3 Vector3::right{1.f, 0.f, 0.f};
inline constexpr Vector3 Vector3::forward{0.f, 0.f, 1.f};
inline constexpr Vector3 Vector3::back{0.f, 0.f, -1.f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

// Four floats in which w is treated like the other components by arithmetic, length, dot product
// and comparison. Converting a Vector3 leaves w at 0 unless one is given.
struct Vector4 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    float w = 0.f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.f) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(const Vector3& v, float w_ = 0.f) : x(v.x), y(v.y), z(v.z), w(w_) {}  // NOLINT: implicit
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y) {}                                        // NOLINT: implicit
    // Drops w without dividing by it; a caller wanting a perspective divide has to do that first.
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    // Out-of-range indices read w.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Includes w, so (0, 0, 0, 1) has length 1 and (3, 4, 0, 0) has length 5.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    Vector4 normalized() const {
        float m = magnitude();
        // Same limit as kEpsilon in the smaller types, written out because Vector4 declares no
        // such constant.
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : Vector4();
    }
    void Normalize() { *this = normalized(); }
    void Set(float nx, float ny, float nz, float nw) { x = nx, y = ny, z = nz, w = nw; }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }
    // A difference in w alone is enough to make two vectors unequal.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) { return (a - b).sqrMagnitude() < 1e-10f; }
    friend constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }
    static Vector4 Normalize(const Vector4& v) { return v.normalized(); }
    // w is blended along with x, y and z, and t is limited to 0..1 first.
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
    // The distance is measured in all four dimensions, so a gap in w uses up part of the step.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        Vector4 d = target - current;
        float sq = d.sqrMagnitude();
        if (sq == 0.f || (maxDistanceDelta >= 0.f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + d / std::sqrt(sq) * maxDistanceDelta;
    }
    // b may have any length except zero, because Dot(b, b) is the divisor.
    static Vector4 Project(const Vector4& a, const Vector4& b) { return b * (Dot(a, b) / Dot(b, b)); }

    static const Vector4 zero, one, positiveInfinity, negativeInfinity;
};

inline constexpr Vector4 Vector4::zero{0.f, 0.f, 0.f, 0.f};
inline constexpr Vector4 Vector4::one{1.f, 1.f, 1.f, 1.f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// Two ints for exact grid coordinates. Arithmetic among ints stays in int; mixing in a float or a
// Vector2 moves the result to Vector2.
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    // Implicit because widening rarely loses anything, but beyond 2^24 a float can no longer hold
    // every int.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    int& operator[](int i) { return i == 0 ? x : y; }
    int operator[](int i) const { return i == 0 ? x : y; }

    float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }
    // Computed in int, so the sum must fit: components within -32767..32767 are fine, while 32768
    // on both axes already needs 2^31. magnitude and Distance share this range.
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    void Set(int nx, int ny) { x = nx, y = ny; }
    // Changes this vector in place. (12, -3) limited to (0, 0) and (9, 9) becomes (9, 0); min
    // should not exceed max on either axis.
    void Clamp(Vector2Int min, Vector2Int max) {
        x = Mathf::Clamp(x, min.x, max.x);
        y = Mathf::Clamp(y, min.y, max.y);
    }

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
    friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int d, Vector2Int a) { return {a.x * d, a.y * d}; }
    // Integer division rounds towards zero: (-3, 3) / 2 is (-1, 1). To find the cell of a negative
    // coordinate, divide by a float and use FloorToInt, which gives (-2, 1). d must not be 0.
    friend constexpr Vector2Int operator/(Vector2Int a, int d) { return {a.x / d, a.y / d}; }
    // A float factor widens to Vector2 instead of truncating.
    friend constexpr Vector2 operator*(Vector2Int a, float d) { return Vector2(a) * d; }
    // The type of the factor picks the overload: (3, 1) * 2 stays integer as (6, 2), while (3, 1)
    // * 0.5f is the Vector2 (1.5, 0.5).
    friend constexpr Vector2 operator*(float d, Vector2Int a) { return Vector2(a) * d; }
    friend constexpr Vector2 operator/(Vector2Int a, float d) { return Vector2(a) / d; }
    Vector2Int& operator+=(Vector2Int o) { return *this = *this + o; }
    Vector2Int& operator-=(Vector2Int o) { return *this = *this - o; }
    Vector2Int& operator*=(int d) { return *this = *this * d; }
    // Exact, unlike the float vectors, which is what allows the matching hash below.
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }

    // Subtracts in int before taking the straight-line length, so (0, 0) to (3, 4) is 5, not the 7
    // steps of a grid walk.
    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).magnitude(); }
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }
    // Rounds towards negative infinity, so cells keep their width across zero: (-0.5, 0.5) falls
    // in cell (-1, 0), where a plain int cast would give (0, 0).
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }

    static const Vector2Int zero, one, up, down, left, right;
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};
inline constexpr Vector2Int Vector2Int::up{0, 1};
inline constexpr Vector2Int Vector2Int::down{0, -1};
inline constexpr Vector2Int Vector2Int::left{-1, 0};
inline constexpr Vector2Int Vector2Int::right{1, 0};

// The three-component counterpart for grid cells; z defaults to 0, so flat coordinates can be
// given as two numbers.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    // Since this is implicit and the way back is explicit, Vector2Int + Vector3Int is unambiguous
    // and yields a Vector3Int.
    constexpr Vector3Int(Vector2Int v) : x(v.x), y(v.y) {}  // NOLINT: implicit
    constexpr operator Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    // Explicit so that z is not lost unnoticed; write static_cast<Vector2Int>(v) where that is
    // wanted.
    constexpr explicit operator Vector2Int() const { return {x, y}; }

    int& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    int operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }
    // With three squares the int range is used up sooner: 26754 on each axis still fits, 26755
    // does not.
    constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
    void Set(int nx, int ny, int nz) { x = nx, y = ny, z = nz; }
    // Each axis is limited on its own, so a point outside a box moves to the nearest cell in it.
    void Clamp(const Vector3Int& min, const Vector3Int& max) {
        x = Mathf::Clamp(x, min.x, max.x);
        y = Mathf::Clamp(y, min.y, max.y);
        z = Mathf::Clamp(z, min.z, max.z);
    }

    friend constexpr Vector3Int operator+(const Vector3Int& a, const Vector3Int& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3Int operator-(const Vector3Int& a, const Vector3Int& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3Int operator-(const Vector3Int& a) { return {-a.x, -a.y, -a.z}; }
    // Multiplies matching components, the same as Scale; there is no integer dot or cross product
    // here.
    friend constexpr Vector3Int operator*(const Vector3Int& a, const Vector3Int& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    friend constexpr Vector3Int operator*(const Vector3Int& a, int d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3Int operator*(int d, const Vector3Int& a) { return {a.x * d, a.y * d, a.z * d}; }
    // Truncates towards zero on each axis and needs a nonzero d: (-1, 5, 7) / 2 is (0, 2, 3).
    friend constexpr Vector3Int operator/(const Vector3Int& a, int d) { return {a.x / d, a.y / d, a.z / d}; }
    // A float factor widens to Vector3 instead of truncating.
    friend constexpr Vector3 operator*(const Vector3Int& a, float d) { return Vector3(a) * d; }
    friend constexpr Vector3 operator*(float d, const Vector3Int& a) { return Vector3(a) * d; }
    friend constexpr Vector3 operator/(const Vector3Int& a, float d) { return Vector3(a) / d; }
    Vector3Int& operator+=(const Vector3Int& o) { return *this = *this + o; }
    Vector3Int& operator-=(const Vector3Int& o) { return *this = *this - o; }
    Vector3Int& operator*=(int d) { return *this = *this * d; }
    friend constexpr bool operator==(const Vector3Int& a, const Vector3Int& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    friend constexpr bool operator!=(const Vector3Int& a, const Vector3Int& b) { return !(a == b); }

    // The coordinates are subtracted as ints, so only the difference, not the positions, has to
    // meet the range of sqrMagnitude.
    static float Distance(const Vector3Int& a, const Vector3Int& b) { return (a - b).magnitude(); }
    static constexpr Vector3Int Min(const Vector3Int& a, const Vector3Int& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3Int Max(const Vector3Int& a, const Vector3Int& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static constexpr Vector3Int Scale(const Vector3Int& a, const Vector3Int& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Vector3Int RoundToInt(const Vector3& v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }
    // Use this, not a cast, to map world positions to cells: z = -0.2 belongs to cell -1.
    static Vector3Int FloorToInt(const Vector3& v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    // Rounds towards positive infinity: (1.2, -1.2, 3) becomes (2, -1, 3).
    static Vector3Int CeilToInt(const Vector3& v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }

    // Same axes as the Vector3 constants, so converting Vector3Int::forward gives
    // Vector3::forward.
    static const Vector3Int zero, one, up, down, left, right, forward, back;
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};
inline constexpr Vector3Int Vector3Int::up{0, 1, 0};
inline constexpr Vector3Int Vector3Int::down{0, -1, 0};
inline constexpr Vector3Int Vector3Int::left{-1, 0, 0};
inline constexpr Vector3Int Vector3Int::right{1, 0, 0};
inline constexpr Vector3Int Vector3Int::forward{0, 0, 1};
inline constexpr Vector3Int Vector3Int::back{0, 0, -1};

// Printing for test failure messages and logs: "(x, y, z)".
std::ostream& operator<<(std::ostream& os, const Vector2& v);
// This header brings in only <iosfwd>, so code that prints a vector needs <ostream> as well.
std::ostream& operator<<(std::ostream& os, const Vector3& v);
std::ostream& operator<<(std::ostream& os, const Vector4& v);
// Without their own overloads the int vectors would convert implicitly to float ones when printed,
// and large coordinates would lose digits.
std::ostream& operator<<(std::ostream& os, const Vector2Int& v);
std::ostream& operator<<(std::ostream& os, const Vector3Int& v);

}  // namespace engine

// Lets Vector2Int serve as a key in std::unordered_map and std::unordered_set with no hasher
// named.
template <>
struct std::hash<engine::Vector2Int> {
    size_t operator()(const engine::Vector2Int& v) const noexcept {
        // Packs both components into one 64-bit value, x above y, so with 32-bit ints different
        // cells give different packed values: (1, 2) becomes 4294967298. The casts to unsigned int
        // matter: y = -1 would otherwise sign-extend and overwrite the half holding x.
        return std::hash<unsigned long long>()((static_cast<unsigned long long>(static_cast<unsigned int>(v.x)) << 32) |
                                               static_cast<unsigned int>(v.y));
    }
};

// Three ints do not fit in 64 bits, so the components are mixed in turn and different cells may
// collide; the container then settles it with ==.
template <>
struct std::hash<engine::Vector3Int> {
    size_t operator()(const engine::Vector3Int& v) const noexcept {
        size_t h = std::hash<int>()(v.x);
        // Multiplication binds tighter than ^, so h is scaled before y is mixed in. That makes
        // order count, letting (1, 2, 3) and (3, 2, 1) hash differently. Overflow just wraps, as
        // size_t is unsigned.
        h = h * 1000003u ^ std::hash<int>()(v.y);
        return h * 1000003u ^ std::hash<int>()(v.z);
    }
};
