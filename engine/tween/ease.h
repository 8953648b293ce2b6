#pragma once
// Easing curves: map a tween's normalised time 0..1 to its progress. Every built-in curve is exactly 0 at
// 0 and exactly 1 at 1, so tweens land on their end values.
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom,  // a caller-supplied curve (SetEase with a function)
};

// A curve like an animation curve: normalised time in, progress out. Not forced to 0 and 1 at the ends.
using EaseFunction = std::function<float(float)>;

namespace ease {

inline constexpr float kDefaultOvershoot = 1.70158f;
inline constexpr float kDefaultAmplitude = 1.f;
inline constexpr float kDefaultPeriod = 0.3f;  // the in-out elastic uses 1.5 times this

inline constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();

// t is clamped to 0..1. overshootOrAmplitude is the back ease's overshoot or the elastic ease's
// amplitude (below 1 reads as 1); period is the elastic ease's period (non-positive reads as unset).
// Unset parameters take the defaults above. Custom reads as Linear here.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kUnset, float period = kUnset);

// One curve, resolved once (when a tween's ease is set) so that every step calls it directly; the same
// results as Evaluate. nullptr for Custom.
using Curve = float (*)(float t, float overshootOrAmplitude, float period);
Curve CurveOf(Ease ease);

// The default curve, for stepping it inline: Evaluate(Ease::OutQuad, t).
inline float OutQuadCurve(float t) {
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    return -t * (t - 2.f);
}

std::string_view Name(Ease ease);

}  // namespace ease
}  // namespace engine
