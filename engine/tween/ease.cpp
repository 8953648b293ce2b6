/*
 * Turns a curve id and a normalised time into progress through two entries that share one body.
 * Evaluate switches on the id at run time, while CurveOf hands out a pointer from a table holding
 * one instantiation per built-in curve. The body settles times at or beyond the ends first, so the
 * formulas only see values strictly between 0 and 1. Both the curve table and the name list are
 * indexed by the enum's numeric value, so the enum's order matters to them. Nothing here changes
 * after start-up, and calls may come in any order.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine::ease {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.f;

// Four parabolas of the same steepness, each later one shifted to its own lowest point and raised.
// As n is d squared, neighbouring arcs meet at 1. For t = 0.5 the second arc applies: t becomes
// about -0.04545, n * t * t is 0.015625, and the result is 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The phase shift that makes an elastic curve of amplitude a start at 0.
float ElasticShift(float a, float p) { return a <= 1.f ? p / 4.f : p / kTwoPi * std::asin(1.f / a); }

// Inlined into Evaluate and into one function per curve, where the switch folds away.
[[gnu::always_inline]] inline float EvaluateInline(Ease e, float t, float s, float p) {
    // The end points are exact for every curve, whatever the float error of its formula.
    if (!(t > 0.f)) return 0.f;
    // A NaN time has already returned 0, because the test above is negated.
    if (t >= 1.f) return 1.f;
    switch (e) {
        case Ease::Linear:
        case Ease::Custom:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.f);
        case Ease::InOutQuad:
            t *= 2.f;
            if (t < 1.f) return 0.5f * t * t;
            // The second half reuses the OutQuad polynomial, which runs over 0..1, so only 1 is
            // taken off. For t = 0.75: 1.5, then 0.5, then 0.875.
            t -= 1.f;
            return -0.5f * (t * (t - 2.f) - 1.f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.f;
            return t * t * t + 1.f;
        case Ease::InOutCubic:
            t *= 2.f;
            if (t < 1.f) return 0.5f * t * t * t;
            // From the cubic upwards the out half is a power of a time running from -1 up to 0,
            // hence 2 here rather than 1.
            t -= 2.f;
            return 0.5f * (t * t * t + 2.f);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.f;
            // An even power loses the sign of the shifted time, so the quartic is negated where
            // the cubic and quintic are not.
            return -(t * t * t * t - 1.f);
        case Ease::InOutQuart:
            t *= 2.f;
            if (t < 1.f) return 0.5f * t * t * t * t;
            t -= 2.f;
            return -0.5f * (t * t * t * t - 2.f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.f;
            return t * t * t * t * t + 1.f;
        case Ease::InOutQuint:
            t *= 2.f;
            if (t < 1.f) return 0.5f * t * t * t * t * t;
            t -= 2.f;
            return 0.5f * (t * t * t * t * t + 2.f);
        case Ease::InExpo:
            // Just above 0 this is about 1/1024 rather than 0; the early return supplies the exact
            // start.
            return std::pow(2.f, 10.f * (t - 1.f));
        case Ease::OutExpo:
            return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            t *= 2.f;
            if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
            return 0.5f * (2.f - std::pow(2.f, -10.f * (t - 1.f)));
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            t -= 1.f;
            return std::sqrt(1.f - t * t);
        case Ease::InOutCirc:
            t *= 2.f;
            if (t < 1.f) return -0.5f * (std::sqrt(1.f - t * t) - 1.f);
            t -= 2.f;
            return 0.5f * (std::sqrt(1.f - t * t) + 1.f);
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: {
            // The comparison is false for NaN, so an unset amplitude takes the default too. It
            // also keeps 1 / a within the domain of asin.
            float a = s > 1.f ? s : kDefaultAmplitude;
            if (!(p > 0.f)) p = e == Ease::InOutElastic ? kDefaultPeriod * 1.5f : kDefaultPeriod;
            float shift = ElasticShift(a, p);
            if (e == Ease::InElastic) {
                t -= 1.f;
                return -(a * std::pow(2.f, 10.f * t) * std::sin((t - shift) * kTwoPi / p));
            }
            if (e == Ease::OutElastic) return a * std::pow(2.f, -10.f * t) * std::sin((t - shift) * kTwoPi / p) + 1.f;
            // Time now runs from -1 to 1 and its sign picks the half; the midpoint goes to the
            // second one.
            t = t * 2.f - 1.f;
            if (t < 0.f) return -0.5f * (a * std::pow(2.f, 10.f * t) * std::sin((t - shift) * kTwoPi / p));
            return a * std::pow(2.f, -10.f * t) * std::sin((t - shift) * kTwoPi / p) * 0.5f + 1.f;
        }
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack: {
            // Tested with isnan because 0 is a valid overshoot: it reduces the curve to a plain
            // cubic.
            if (std::isnan(s)) s = kDefaultOvershoot;
            if (e == Ease::InBack) return t * t * ((s + 1.f) * t - s);
            if (e == Ease::OutBack) {
                t -= 1.f;
                return t * t * ((s + 1.f) * t + s) + 1.f;
            }
            // Scaled before either half reads it, so both use the same overshoot and meet at 0.5.
            s *= 1.525f;
            t *= 2.f;
            if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
            t -= 2.f;
            return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
        }
        case Ease::InBounce:
            // The out curve mirrored in both time and value: at 0.5 it gives 1 - 0.765625 =
            // 0.234375.
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (1.f - OutBounce(1.f - t * 2.f)) * 0.5f;
            return OutBounce(t * 2.f - 1.f) * 0.5f + 0.5f;
    }
    // Reached only by a value outside the enum, which then reads as linear.
    return t;
}

template <Ease E>
float CurveFor(float t, float s, float p) {
    return EvaluateInline(E, t, s, p);
}

template <size_t... I>
constexpr auto CurveTable(std::index_sequence<I...>) {
    return std::array<Curve, sizeof...(I)>{&CurveFor<static_cast<Ease>(I)>...};
}

// Sized by the value of Custom, so Custom must stay last in the enum and gets no entry.
constexpr auto kCurves = CurveTable(std::make_index_sequence<static_cast<size_t>(Ease::Custom)>());

}  // namespace

float Evaluate(Ease e, float t, float s, float p) { return EvaluateInline(e, t, s, p); }

// Check for nullptr before calling the result. A function pointer carries no default arguments, so
// callers must pass both parameters, with kUnset for the defaults.
Curve CurveOf(Ease e) {
    auto i = static_cast<size_t>(e);
    return i < kCurves.size() ? kCurves[i] : nullptr;
}

std::string_view Name(Ease e) {
    // Must list the names in the enum's order. The views refer to string literals, so they stay
    // valid after the call.
    static constexpr std::string_view kNames[] = {
        "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
        "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
        "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",   "OutElastic",
        "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce", "Custom",
    };
    auto i = static_cast<size_t>(e);
    return i < std::size(kNames) ? kNames[i] : "?";
}

}  // namespace engine::ease
