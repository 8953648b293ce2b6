/*
 * Holds the vector operations too long to sit inline in the header: spring smoothing, turning one
 * direction towards another, and stream output. Both SmoothDamp forms pass through one template,
 * whose only state between calls is the caller's currentVelocity. SlerpUnclamped and RotateTowards
 * split their inputs into length and unit direction, let Turn rotate the direction, then scale it
 * by a length worked out separately.
 */
#include "engine/math/vector.h"

#include <ostream>

namespace engine {

namespace {

// Unit vector from, turned by angle (radians) in the plane it spans with unit vector to.
Vector3 Turn(const Vector3& from, const Vector3& to, float cosBetween, float angle) {
    // The part of to at right angles to from; its length is the sine of the angle between them.
    Vector3 perp = to - from * cosBetween;
    float len = perp.magnitude();
    // For from = (1, 0, 0) the 0.9 test picks up, because a cross product with right would vanish;
    // perp becomes (0, 0, 1).
    if (len < 1e-6f) {
        // Opposite (or equal) directions span no plane; any perpendicular will do.
        perp = Vector3::Cross(from, std::fabs(from.x) < 0.9f ? Vector3::right : Vector3::up);
        len = perp.magnitude();
    }
    perp = perp / len;
    return from * std::cos(angle) + perp * std::sin(angle);
}

// The shared spring step; the vector forms clamp the change by length rather than per axis.
template <typename V>
V SmoothDampVector(const V& current, V target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Keeps omega finite when smoothTime is 0.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x): at x = 1 it gives 0.3683 against 0.3679.
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    V change = current - target;
    V originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float sq = change.sqrMagnitude();
    // With an infinite maxSpeed this test is false and change stays whole.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;
    V temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    V output = target + (change + temp) * decay;
    // A positive dot product means output has passed the real target, which is why originalTarget
    // was saved before the clamp moved target. Velocity is cleared so the next call does not swing
    // on.
    if (V::Dot(originalTarget - current, output - originalTarget) > 0.f) {
        output = originalTarget;
        currentVelocity = V();
    }
    return output;
}

}  // namespace

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float magA = a.magnitude();
    float magB = b.magnitude();
    // Too short to have a usable direction, so the components are interpolated instead.
    if (magA < kEpsilon || magB < kEpsilon) return LerpUnclamped(a, b, t);
    Vector3 da = a / magA;
    Vector3 db = b / magB;
    float cosBetween = Mathf::Clamp(Dot(da, db), -1.f, 1.f);
    float mag = magA + (magB - magA) * t;
    if (cosBetween > 1.f - 1e-7f) return da * mag;
    // From (1, 0, 0) to (0, 3, 0) at t = 0.5 this turns 45 degrees at length 2: about (1.41, 1.41,
    // 0).
    return Turn(da, db, cosBetween, std::acos(cosBetween) * t) * mag;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float magA = current.magnitude();
    float magB = target.magnitude();
    if (magA < kEpsilon || magB < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 da = current / magA;
    Vector3 db = target / magB;
    float cosBetween = Mathf::Clamp(Dot(da, db), -1.f, 1.f);
    float between = std::acos(cosBetween);
    float mag = Mathf::MoveTowards(magA, magB, maxMagnitudeDelta);
    // Within reach the target's direction is taken as is, so a step cannot overshoot. A negative
    // maxRadiansDelta fails this test and turns away from target.
    if (between <= maxRadiansDelta) return db * mag;
    return Turn(da, db, cosBetween, maxRadiansDelta) * mag;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << '(' << v.x << ", " << v.y << ')'; }

std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

std::ostream& operator<<(std::ostream& os, const Vector2Int& v) { return os << '(' << v.x << ", " << v.y << ')'; }

std::ostream& operator<<(std::ostream& os, const Vector3Int& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace engine
