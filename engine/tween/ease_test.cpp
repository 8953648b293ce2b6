// Easing curves: exact end points for every curve and a few known values in between.
#include "engine/tween/ease.h"

#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(EaseTest, EveryCurveIsExactlyZeroAtZeroAndOneAtOne) {
    struct Params {
        float overshootOrAmplitude, period;
    };
    // Defaults, a strong overshoot / amplitude with a long period, and no overshoot at all.
    const Params params[] = {{ease::kUnset, ease::kUnset}, {3.f, 0.7f}, {0.f, 0.1f}};
    // Relies on InOutBounce being the last built-in curve; one added after it would not be
    // covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        for (const Params& p : params) {
            // Names the curve and the parameter set in a failure, since the loops share the same
            // few expectations.
            SCOPED_TRACE(std::string(ease::Name(e)) + " " + std::to_string(p.overshootOrAmplitude));
            // Compared exactly, not with a tolerance: the end points come from early returns, not
            // from the formulas.
            EXPECT_EQ(ease::Evaluate(e, 0.f, p.overshootOrAmplitude, p.period), 0.f);
            EXPECT_EQ(ease::Evaluate(e, 1.f, p.overshootOrAmplitude, p.period), 1.f);
            // Out-of-range times clamp to the ends.
            EXPECT_EQ(ease::Evaluate(e, -0.5f, p.overshootOrAmplitude, p.period), 0.f);
            EXPECT_EQ(ease::Evaluate(e, 1.5f, p.overshootOrAmplitude, p.period), 1.f);
        }
    }
}

TEST(EaseTest, KnownValuesInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
        // Left unset by the rows that omit it, so those rows check the default overshoot and
        // amplitude.
        float overshoot = ease::kUnset;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutQuint, 0.5f, 0.5f},      {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},  {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},       {Ease::InCirc, 0.5f, 0.13397460f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.5f, 0.875f, 0.f},  // no overshoot: a plain cubic
        {Ease::InOutBack, 0.5f, 0.5f},       {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ease::Name(c.ease)) + " at " + std::to_string(c.t));
        // The period is not passed, so the elastic rows use the default one. The tolerance absorbs
        // float error in the sine, power and root formulas.
        EXPECT_NEAR(ease::Evaluate(c.ease, c.t, c.overshoot), c.expected, 1e-5f);
    }
}

TEST(EaseTest, ElasticAmplitudeAndPeriodShapeTheCurve) {
    // A larger amplitude swings further past the end; a shorter period swings more often.
    float plain = ease::Evaluate(Ease::OutElastic, 0.1f);
    float strong = ease::Evaluate(Ease::OutElastic, 0.1f, 2.f);
    // At 0.1 the default curve gives 1 + 0.5 * sin(30 degrees) = 1.25. Amplitude 2 also changes
    // the phase shift, from 0.075 to 0.025, and gives 1 + 2 * 0.5 * sin(90 degrees) = 2.
    EXPECT_GT(strong, plain);
    int crossings = 0;
    float previous = 0.f;
    for (int i = 1; i <= 200; ++i) {
        float v = ease::Evaluate(Ease::OutElastic, i / 200.f, 1.f, 0.1f) - 1.f;
        // The first sample only fills previous, whose initial 0 is not a point on the curve.
        if (i > 1 && (v > 0) != (previous > 0)) ++crossings;
        previous = v;
    }
    // A period of 0.1 fits ten swings into the run, each crossing the end value twice, so about 20
    // crossings are expected. The bound is loose to keep sampling and rounding from mattering.
    EXPECT_GE(crossings, 8);
}

}  // namespace
}  // namespace engine
