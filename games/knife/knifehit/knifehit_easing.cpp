/*
 * Turns linear progress t into eased progress: MatchedLerpType switches on a LerpType and passes t
 * to one of the static curves, which can also be called directly. The curves keep no state, so
 * calls may come in any order. Apart from rounding, each one gives 0 at t = 0 and 1 at t = 1.
 */
#include "games/knife/knifehit/knifehit_easing.h"

#include <cmath>

namespace games::PVKnifeHit {

float EasyType::Liner(float t) { return t; }
float EasyType::EaseInQuad(float t) { return t * t; }
// Peaks at t = 1 and falls again beyond it: t = 1.2 gives 1.2 · 0.8 = 0.96.
float EasyType::EaseOutQuad(float t) { return t * (2.f - t); }
float EasyType::EaseInOutQuad(float t) { return t < 0.5f ? 2.f * t * t : (4.f - 2.f * t) * t - 1.f; }
float EasyType::EaseInCubic(float t) { return t * t * t; }
// u runs from -1 up to 0 and its odd power keeps the sign, so past t = 1 the value goes on above
// 1.
float EasyType::EaseOutCubic(float t) {
    const float u = t - 1.f;
    return u * u * u + 1.f;
}
// The second half is 4(t - 1)³ + 1, and the halves meet at 0.5: 4 · 0.125 = 0.5 and 4 · (-0.125) +
// 1 = 0.5.
float EasyType::EaseInOutCubic(float t) {
    return t < 0.5f ? 4.f * t * t * t : (t - 1.f) * (2.f * t - 2.f) * (2.f * t - 2.f) + 1.f;
}
float EasyType::EaseInQuart(float t) { return t * t * t * t; }
float EasyType::EaseOutQuart(float t) {
    const float u = t - 1.f;
    return 1.f - u * u * u * u;
}
float EasyType::EaseInOutQuart(float t) {
    if (t < 0.5f) return 8.f * t * t * t * t;
    const float u = t - 1.f;
    return 1.f - 8.f * u * u * u * u;
}
float EasyType::EaseInQuint(float t) { return t * t * t * t * t; }
float EasyType::EaseOutQuint(float t) {
    const float u = t - 1.f;
    return 1.f + u * u * u * u * u;
}
float EasyType::EaseInOutQuint(float t) {
    if (t < 0.5f) return 16.f * t * t * t * t * t;
    const float u = t - 1.f;
    return 1.f + 16.f * u * u * u * u * u;
}

float EasyType::EaseInElastic(float t) {
    // The limit is 0 because sin(25t) nears 25t, which leaves -0.04 · 25 + 1.
    if (t == 0.f) return 0.f;
    const float arg = 25.f * t;
    return static_cast<float>((0.04 - 0.04 / static_cast<double>(t)) * std::sin(static_cast<double>(arg)) + 1.0);
}

float EasyType::EaseOutElastic(float t) {
    // Near the end sin(25u) / u nears 25, and 0.04 · 25 = 1.
    if (t == 1.f) return 1.f;
    const float u = t - 1.f;
    const float arg = 25.f * u;
    return static_cast<float>(0.04 * static_cast<double>(t) / static_cast<double>(u) *
                              std::sin(static_cast<double>(arg)));
}

float EasyType::EaseInOutElastic(float t) {
    const float u = t - 0.5f;
    if (u == 0.f) return 0.5f;
    const double arg = static_cast<double>(50.f * u);
    const double du = static_cast<double>(u);
    // The bracket is zero at the outer end of either half, 0.02 - 0.01 / 0.5, so the curve starts
    // at 0 and ends at 1 whatever the sine gives.
    if (u < 0.f) return static_cast<float>((0.02 + 0.01 / du) * std::sin(arg));
    return static_cast<float>((0.02 - 0.01 / du) * std::sin(arg) + 1.0);
}

float EasyType::MatchedLerpType(LerpType type, float t) {
    switch (type) {
        case LerpType::EaseInQuad:
            return EaseInQuad(t);
        case LerpType::EaseOutQuad:
            return EaseOutQuad(t);
        case LerpType::EaseInOutQuad:
            return EaseInOutQuad(t);
        case LerpType::EaseInCubic:
            return EaseInCubic(t);
        case LerpType::EaseOutCubic:
            return EaseOutCubic(t);
        case LerpType::EaseInOutCubic:
            return EaseInOutCubic(t);
        case LerpType::EaseInQuart:
            return EaseInQuart(t);
        case LerpType::EaseOutQuart:
            return EaseOutQuart(t);
        case LerpType::EaseInOutQuart:
            return EaseInOutQuart(t);
        case LerpType::EaseInQuint:
            return EaseInQuint(t);
        case LerpType::EaseOutQuint:
            return EaseOutQuint(t);
        case LerpType::EaseInOutQuint:
            return EaseInOutQuint(t);
        case LerpType::EaseInElastic:
            return EaseInElastic(t);
        case LerpType::EaseOutElastic:
            return EaseOutElastic(t);
        case LerpType::EaseInOutElastic:
            return EaseInOutElastic(t);
        default:
            return t;
    }
}

}  // namespace games::PVKnifeHit
