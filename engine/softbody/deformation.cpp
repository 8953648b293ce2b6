/*
 * Moves mesh vertices held in plain arrays. Pushes and presses add to velocities, the spring step
 * turns velocities into positions and pulls them back to rest, and other functions write
 * displaced, spherical or blended positions directly. No state is kept between calls: the caller
 * owns the arrays and passes them in again. Functions taking several per-vertex arrays compare
 * their lengths first, because one counter then indexes them together. The triangle functions
 * instead skip triangles whose indices fall outside the vertices. Border marks found from the
 * triangles can serve as the fixed mask of the sphere projection and the morph.
 */
#include "engine/softbody/deformation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {

namespace {

// Bounds the work per vertex: a frame needing more sub-steps than this switches to the fixed
// number of implicit steps below.
constexpr int kMaxSubSteps = 64;
constexpr int kImplicitSteps = 8;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The what argument names the calling function in the log. Callers join checks with ||, so the
// first mismatch returns and only one error is logged.
bool SameSize(const char* what, size_t a, size_t b) {
    if (a == b) return true;
    Log::Error(std::string("[Deformation] ") + what + ": arrays of " + std::to_string(a) + " and " + std::to_string(b) +
               " entries");
    return false;
}

// An empty mask means no vertex is fixed. There is no bounds check here, so callers must first
// compare a non-empty mask's length with the vertex count.
bool Marked(std::span<const uint8_t> fixed, size_t i) { return !fixed.empty() && fixed[i] != 0; }

}  // namespace

void StepVertexSprings(std::span<const Vector3> rest, std::span<Vector3> current, std::span<Vector3> velocity,
                       float spring, float damping, float dt, float travel) {
    if (!SameSize("StepVertexSprings", rest.size(), current.size()) ||
        !SameSize("StepVertexSprings", rest.size(), velocity.size()))
        return;
    // Written as !(dt > 0) so that NaN is rejected along with zero and negative values.
    if (!(dt > 0.f) || !std::isfinite(dt) || !std::isfinite(spring) || !std::isfinite(damping) ||
        !std::isfinite(travel))
        return;
    // A negative product would push vertices away from rest and put a negative number under the
    // square root below. Two negative factors give a positive product and are left alone.
    if (spring * travel < 0.f) spring = 0.f;
    damping = std::max(0.f, damping);

    const size_t n = rest.size();
    const Vector3* r = rest.data();
    Vector3* x = current.data();
    Vector3* v = velocity.data();
    // How many steps of at most one radian of the spring and a damping factor in 0..1 the frame needs.
    const double need =
        std::max(static_cast<double>(damping) * dt, std::sqrt(static_cast<double>(spring) * travel) * dt);
    // Velocity is updated before position, and the position uses the new velocity. Moving the
    // position with the old velocity would feed energy into the spring and make it grow.
    if (need <= 1.0) {
        const float kh = spring * dt, keep = 1.f - damping * dt, move = dt * travel;
        for (size_t i = 0; i < n; ++i) {
            Vector3 vi = (v[i] - (x[i] - r[i]) * kh) * keep;
            v[i] = vi;
            x[i] += vi * move;
        }
        return;
    }
    if (need <= kMaxSubSteps) {
        // With damping 6, spring 60, travel 1 and dt 1/3, damping asks for about 2 and the spring
        // for sqrt(60) / 3 = 2.58, so 3 steps of 1/9 s are taken.
        const int steps = static_cast<int>(std::ceil(need));
        const float h = dt / static_cast<float>(steps);
        // h is rounded to float, so damping * h can land just above 1; the clamp stops that from
        // flipping the velocity's sign.
        const float kh = spring * h, keep = std::max(0.f, 1.f - damping * h), move = h * travel;
        for (size_t i = 0; i < n; ++i) {
            Vector3 xi = x[i], vi = v[i];
            for (int s = 0; s < steps; ++s) {
                vi = (vi - (xi - r[i]) * kh) * keep;
                xi += vi * move;
            }
            x[i] = xi;
            v[i] = vi;
        }
        return;
    }
    // Far too long for explicit steps (a stalled clock, a broken caller): implicit steps in double,
    // which settle toward rest however long the frame, as the damped spring would have.
    const double h = static_cast<double>(dt) / kImplicitSteps;
    const double kh = static_cast<double>(spring) * h, move = h * travel;
    // Comes from solving w' = w - kh * (d + move * w') - damping * h * w' for the new velocity w'.
    // Since damping and spring * travel are not negative here, the divisor is at least 1 and the
    // division cannot blow up.
    const double denom = 1.0 + static_cast<double>(damping) * h + kh * move;
    for (size_t i = 0; i < n; ++i) {
        // Works on the offset from rest in double, as products such as kh * move can exceed the
        // float range for extreme settings.
        double d[3] = {static_cast<double>(x[i].x) - r[i].x, static_cast<double>(x[i].y) - r[i].y,
                       static_cast<double>(x[i].z) - r[i].z};
        double w[3] = {v[i].x, v[i].y, v[i].z};
        for (int s = 0; s < kImplicitSteps; ++s)
            for (int a = 0; a < 3; ++a) {
                w[a] = (w[a] - kh * d[a]) / denom;
                d[a] += move * w[a];
            }
        x[i] = Vector3(static_cast<float>(r[i].x + d[0]), static_cast<float>(r[i].y + d[1]),
                       static_cast<float>(r[i].z + d[2]));
        v[i] = Vector3(static_cast<float>(w[0]), static_cast<float>(w[1]), static_cast<float>(w[2]));
    }
}

void PushFromPoint(std::span<const Vector3> current, std::span<Vector3> velocity, Vector3 point, float strength,
                   float dt, float distanceScale) {
    if (!SameSize("PushFromPoint", current.size(), velocity.size())) return;
    if (!Finite(point) || !std::isfinite(strength) || !std::isfinite(dt) || !std::isfinite(distanceScale)) {
        Log::Warning("[Deformation] PushFromPoint ignored a push with a non-finite point, strength or time");
        return;
    }
    const float sdt = strength * dt;
    const Vector3* x = current.data();
    Vector3* vel = velocity.data();
    for (size_t i = 0, n = current.size(); i < n; ++i) {
        // The scale is applied before measuring, so it changes both the falloff and the epsilon
        // test. With strength * dt = 3, a vertex 1 away at scale 2 counts as 2 away and gains 3 /
        // (1 + 4) = 0.6.
        Vector3 v = (x[i] - point) * distanceScale;
        float d2 = v.sqrMagnitude();
        float d = std::sqrt(d2);
        // unit(v) * sdt / (1 + d²) in one division; no direction within 1e-5 of the point.
        if (d > Vector3::kEpsilon) vel[i] += v * (sdt / ((1.f + d2) * d));
    }
}

void ApplyPowerPress(std::span<const Vector3> rest, std::span<const Vector3> current, std::span<Vector3> velocity,
                     Vector3 point, const PowerPress& press, float dt) {
    if (!SameSize("ApplyPowerPress", rest.size(), current.size()) ||
        !SameSize("ApplyPowerPress", rest.size(), velocity.size()))
        return;
    const bool finite = Finite(point) && Finite(press.axis) && std::isfinite(dt) && std::isfinite(press.pressure) &&
                        std::isfinite(press.targetElevation) && std::isfinite(press.follow) &&
                        std::isfinite(press.maxFollow) && std::isfinite(press.aoe) && std::isfinite(press.sum);
    if (!finite) {
        Log::Warning("[Deformation] ApplyPowerPress ignored a press with a non-finite point, setting or time");
        return;
    }
    // Normalizing keeps the length of the axis from scaling the lift, and the projection that
    // removes the axis component below relies on a unit vector.
    const Vector3 axis = press.axis.normalized();
    const Vector3 lift = axis * press.targetElevation;
    for (size_t i = 0; i < current.size(); ++i) {
        Vector3 v = current[i] - point;
        float d = v.magnitude();
        float p = press.pressure / std::max(1e-6f, std::pow(d, press.aoe) + press.sum);
        // A very large pressure over the 1e-6 floor can overflow to infinity; such a vertex is
        // skipped whole, follow term included, so its velocity stays finite.
        if (!std::isfinite(p)) continue;
        velocity[i] += v * (p * dt) + lift * p;
        if (d > 0.f) {
            Vector3 offset = current[i] - rest[i];
            // Leaves only the sideways part of the displacement, so the drag does not add to the
            // lift along the axis.
            offset -= axis * Vector3::Dot(offset, axis);
            Vector3 f = offset * (press.follow / d);
            // The cap is a cut-off, not a clamp: a drag at or above maxFollow is dropped entirely,
            // so the default of 0 turns following off.
            if (f.magnitude() < press.maxFollow) velocity[i] += f;
        }
    }
}

float FalloffWeight(Falloff falloff, float t) {
    if (!(t < 1.f)) return 0.f;  // also NaN
    // A negative t counts as the centre and weighs 1. At t = 0.25 the curves give 0.75 (Linear),
    // 0.5625 (Squared) and 0.84375 (Smooth).
    t = std::max(0.f, t);
    switch (falloff) {
        case Falloff::Linear:
            return 1.f - t;
        case Falloff::Squared:
            return (1.f - t) * (1.f - t);
        case Falloff::Smooth:
        default:
            return 1.f - 3.f * t * t + 2.f * t * t * t;
    }
}

void AddRadialDisplacement(std::span<const Vector3> from, std::span<const Vector3> directions, std::span<Vector3> out,
                           Vector3 centre, float radius, float height, Falloff falloff) {
    if (!SameSize("AddRadialDisplacement", from.size(), directions.size()) ||
        !SameSize("AddRadialDisplacement", from.size(), out.size()))
        return;
    if (!Finite(centre) || !std::isfinite(radius) || !std::isfinite(height)) {
        Log::Warning("[Deformation] AddRadialDisplacement ignored a non-finite centre, radius or height");
        return;
    }
    if (!(radius > 0.f)) return;
    const float inv = 1.f / radius;
    for (size_t i = 0; i < from.size(); ++i) {
        float w = FalloffWeight(falloff, (from[i] - centre).magnitude() * inv);
        // Adds to out rather than assigning, so several touches accumulate and the caller must
        // fill out with base positions first.
        if (w > 0.f) out[i] += directions[i] * (height * w);
    }
}

std::vector<uint8_t> FindBorderVertices(std::span<const uint32_t> triangles, int vertexCount) {
    std::vector<uint8_t> border(std::max(0, vertexCount), 0);
    std::unordered_map<uint64_t, int> uses;
    // Three indices make one triangle with three edges, so the index count is also the upper limit
    // on distinct edges.
    uses.reserve(triangles.size());
    const uint32_t n = static_cast<uint32_t>(border.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        for (auto [p, q] : {std::pair{b, a}, std::pair{c, b}, std::pair{a, c}}) {
            // Ordering the ends gives both directions of an edge one key: 7 to 3 and 3 to 7 both
            // become 3 in the high half and 7 in the low half. The 64-bit type is needed for the
            // shift by 32.
            uint64_t lo = std::min(p, q), hi = std::max(p, q);
            ++uses[lo << 32 | hi];
        }
    }
    for (const auto& [edge, count] : uses) {
        if (count != 1) continue;
        border[edge >> 32] = 1;
        border[edge & 0xffffffffu] = 1;
    }
    return border;
}

float EnclosedVolume(std::span<const Vector3> positions, std::span<const uint32_t> triangles) {
    double volume = 0.0;
    const size_t n = positions.size();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        // Adds six times the signed volume of the tetrahedron from the origin to the triangle.
        // Corners (1,0,0), (0,1,0), (0,0,1) give 1, hence 1/6 after the division. Parts outside
        // the shape cancel only if the mesh is closed, and reversed winding turns the result
        // negative.
        volume += Vector3::Dot(positions[a], Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]));
    }
    return static_cast<float>(volume / 6.0);
}

Vector3 MeanPosition(std::span<const Vector3> points) {
    if (points.empty()) return Vector3::zero;
    // Sums in double so that small coordinates are not lost against a large running total.
    double x = 0, y = 0, z = 0;
    for (const Vector3& p : points) x += p.x, y += p.y, z += p.z;
    double n = static_cast<double>(points.size());
    return Vector3(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
}

// Writes the whole of out, fixed vertices included, so out needs no prior contents, unlike in
// MorphVertices.
void ProjectToSphere(std::span<const Vector3> rest, Vector3 centre, float radius, std::span<const uint8_t> fixed,
                     std::span<Vector3> out) {
    if (!SameSize("ProjectToSphere", rest.size(), out.size())) return;
    if (!fixed.empty() && !SameSize("ProjectToSphere", rest.size(), fixed.size())) return;
    if (!Finite(centre) || !std::isfinite(radius)) {
        Log::Warning("[Deformation] ProjectToSphere ignored a non-finite centre or radius");
        return;
    }
    for (size_t i = 0; i < rest.size(); ++i)
        out[i] = Marked(fixed, i) ? rest[i] : centre + (rest[i] - centre).normalized() * radius;
}

void MorphVertices(std::span<const Vector3> start, std::span<const Vector3> end, float t,
                   std::span<const uint8_t> fixed, std::span<Vector3> out) {
    if (!SameSize("MorphVertices", start.size(), end.size()) || !SameSize("MorphVertices", start.size(), out.size()))
        return;
    if (!fixed.empty() && !SameSize("MorphVertices", start.size(), fixed.size())) return;
    // Clamping can't be relied on to remove NaN, so it is rejected here; infinite values pass on
    // to the clamp.
    if (std::isnan(t)) return;
    t = Mathf::Clamp01(t);
    for (size_t i = 0; i < start.size(); ++i)
        if (!Marked(fixed, i)) out[i] = start[i] + (end[i] - start[i]) * t;
}

}  // namespace engine
