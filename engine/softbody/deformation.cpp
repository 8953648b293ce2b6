#include "engine/softbody/deformation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kMaxSubSteps = 64;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool SameSize(const char* what, size_t a, size_t b) {
    if (a == b) return true;
    Log::Error(std::string("[Deformation] ") + what + ": arrays of " + std::to_string(a) + " and " +
               std::to_string(b) + " entries");
    return false;
}

bool Marked(std::span<const uint8_t> fixed, size_t i) { return !fixed.empty() && fixed[i] != 0; }

}  // namespace

void StepVertexSprings(std::span<const Vector3> rest, std::span<Vector3> current, std::span<Vector3> velocity,
                       float spring, float damping, float dt, float travel) {
    if (!SameSize("StepVertexSprings", rest.size(), current.size()) ||
        !SameSize("StepVertexSprings", rest.size(), velocity.size()))
        return;
    if (!(dt > 0.f) || !std::isfinite(dt) || !std::isfinite(spring) || !std::isfinite(damping) ||
        !std::isfinite(travel))
        return;
    if (spring * travel < 0.f) spring = 0.f;
    damping = std::max(0.f, damping);

    const float omega = std::sqrt(spring * travel);
    const float need = std::max(damping * dt, omega * dt);
    const int steps = need > 1.f ? std::min(kMaxSubSteps, static_cast<int>(std::ceil(need))) : 1;
    const float h = dt / static_cast<float>(steps);
    // Past the sub-step cap the law is held at its stable limit: the damping factor stays in 0..1 and
    // the spring's step stays within one radian.
    float k = spring, c = damping;
    if (c * h > 1.f) c = 1.f / h;
    if (k * travel * h * h > 1.f) k = 1.f / (travel * h * h);
    const float keep = 1.f - c * h;
    const float kh = k * h, move = h * travel;

    const size_t n = rest.size();
    const Vector3* r = rest.data();
    Vector3* x = current.data();
    Vector3* v = velocity.data();
    if (steps == 1) {
        for (size_t i = 0; i < n; ++i) {
            Vector3 vi = (v[i] - (x[i] - r[i]) * kh) * keep;
            v[i] = vi;
            x[i] += vi * move;
        }
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        Vector3 xi = x[i], vi = v[i];
        for (int s = 0; s < steps; ++s) {
            vi = (vi - (xi - r[i]) * kh) * keep;
            xi += vi * move;
        }
        x[i] = xi;
        v[i] = vi;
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
    for (size_t i = 0; i < current.size(); ++i) {
        Vector3 v = (current[i] - point) * distanceScale;
        float d2 = v.sqrMagnitude();
        velocity[i] += v.normalized() * (sdt / (1.f + d2));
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
    const Vector3 axis = press.axis.normalized();
    const Vector3 lift = axis * press.targetElevation;
    for (size_t i = 0; i < current.size(); ++i) {
        Vector3 v = current[i] - point;
        float d = v.magnitude();
        float p = press.pressure / std::max(1e-6f, std::pow(d, press.aoe) + press.sum);
        if (!std::isfinite(p)) continue;
        velocity[i] += v * (p * dt) + lift * p;
        if (d > 0.f) {
            Vector3 offset = current[i] - rest[i];
            offset -= axis * Vector3::Dot(offset, axis);
            Vector3 f = offset * (press.follow / d);
            if (f.magnitude() < press.maxFollow) velocity[i] += f;
        }
    }
}

float FalloffWeight(Falloff falloff, float t) {
    if (!(t < 1.f)) return 0.f;  // also NaN
    t = std::max(0.f, t);
    switch (falloff) {
        case Falloff::Linear: return 1.f - t;
        case Falloff::Squared: return (1.f - t) * (1.f - t);
        case Falloff::Smooth:
        default: return 1.f - 3.f * t * t + 2.f * t * t * t;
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
        if (w > 0.f) out[i] += directions[i] * (height * w);
    }
}

std::vector<uint8_t> FindBorderVertices(std::span<const uint32_t> triangles, int vertexCount) {
    std::vector<uint8_t> border(std::max(0, vertexCount), 0);
    std::unordered_map<uint64_t, int> uses;
    uses.reserve(triangles.size());
    const uint32_t n = static_cast<uint32_t>(border.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        for (auto [p, q] : {std::pair{b, a}, std::pair{c, b}, std::pair{a, c}}) {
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

Vector3 MeanPosition(std::span<const Vector3> points) {
    if (points.empty()) return Vector3::zero;
    double x = 0, y = 0, z = 0;
    for (const Vector3& p : points) x += p.x, y += p.y, z += p.z;
    double n = static_cast<double>(points.size());
    return Vector3(static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n));
}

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
    if (std::isnan(t)) return;
    t = Mathf::Clamp01(t);
    for (size_t i = 0; i < start.size(); ++i)
        if (!Marked(fixed, i)) out[i] = start[i] + (end[i] - start[i]) * t;
}

}  // namespace engine
