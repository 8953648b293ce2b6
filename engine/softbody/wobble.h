#pragma once
// A damped wobble: a value that springs toward a target and rings down, solved exactly for each
// step, so it is stable and frame-rate independent at any dt (a long frame just lands further along
// the same curve). For a jelly's jiggle after a release, a squash that overshoots, a sway.
//
//     Wobble<float> squash;                // value 0, at rest
//     squash.frequency = 3.f;              // rings 3 times a second
//     squash.dampingRatio = 0.25f;         // 0: rings for ever, 1: no overshoot, >1: slow creep
//     squash.Kick(-2.f);                   // on release: a push of the value's velocity
//     ...each frame...
//     squash.Step(0.f, Time::deltaTime());  // toward the target 0
//     transform->SetLocalScale(Vector3(1 - squash.value, 1 + squash.value, 1 - squash.value));
//
// Wobble<Vector3> works the same way per axis.
#include <algorithm>
#include <cmath>

#include "engine/math/math.h"

namespace engine {

template <class T>
struct Wobble {
    T value{};
    T velocity{};
    float frequency = 2.f;      // oscillations per second (undamped); at least 0.001
    float dampingRatio = 0.3f;  // at least 0

    void Kick(const T& impulse) { velocity += impulse; }
    void Snap(const T& target) { value = target, velocity = T{}; }

    // Advances by dt toward target. dt that is negative or not finite does nothing.
    void Step(const T& target, float dt) {
        if (!(dt > 0.f) || !std::isfinite(dt)) return;
        const float omega = 2.f * Mathf::PI * std::max(0.001f, std::isfinite(frequency) ? frequency : 0.001f);
        const float zeta = std::max(0.f, std::isfinite(dampingRatio) ? dampingRatio : 0.f);
        const T x0 = value - target;
        const T v0 = velocity;
        T x, v;
        if (std::fabs(zeta - 1.f) < 1e-4f) {
            // Critically damped: x = e^(-wt) (x0 + (v0 + w x0) t).
            const float e = std::exp(-omega * dt);
            const T b = v0 + x0 * omega;
            x = (x0 + b * dt) * e;
            v = (v0 - b * (omega * dt)) * e;
        } else if (zeta < 1.f) {
            const float wd = omega * std::sqrt(1.f - zeta * zeta);
            const float e = std::exp(-zeta * omega * dt);
            const float c = std::cos(wd * dt), s = std::sin(wd * dt);
            const T b = (v0 + x0 * (zeta * omega)) * (1.f / wd);
            x = (x0 * c + b * s) * e;
            v = (v0 * c - (b * (zeta * omega) + x0 * wd) * s) * e;
        } else {
            const float root = omega * std::sqrt(zeta * zeta - 1.f);
            const float r1 = -zeta * omega + root, r2 = -zeta * omega - root;
            const float e1 = std::exp(r1 * dt), e2 = std::exp(r2 * dt);
            const T c1 = (v0 - x0 * r2) * (1.f / (r1 - r2));
            const T c2 = x0 - c1;
            x = c1 * e1 + c2 * e2;
            v = c1 * (r1 * e1) + c2 * (r2 * e2);
        }
        value = target + x;
        velocity = v;
    }
};

}  // namespace engine
