/*
 * Checks curve evaluation, wrapping and key editing against values worked out by hand. The first
 * two tests run tables of cases through Evaluate; the third edits a single curve step by step, so
 * each expectation there depends on the calls before it.
 */
#include "engine/anim/animation_curve.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurve, EvaluatesAtKeysAndBetweenThem) {
    const float inf = std::numeric_limits<float>::infinity();
    // The first segment has slope 2 at both ends and so is a straight line; the second is flat at
    // both ends, which puts its middle at the average of 2 and -1, that is 0.5.
    AnimationCurve threeKeys({Keyframe(0.f, 0.f, 0.f, 2.f), Keyframe(1.f, 2.f, 2.f, 0.f), Keyframe(3.f, -1.f)});
    // The ease-in-out quarter is 3 * 0.25^2 - 2 * 0.25^3 = 0.15625. The step case samples at 0.99
    // to show that the left value holds right up to the next key.
    const CurveCase cases[] = {
        {"linear at first key", AnimationCurve::Linear(0.f, 1.f, 2.f, 5.f), 0.f, 1.f},
        {"linear between", AnimationCurve::Linear(0.f, 1.f, 2.f, 5.f), 0.5f, 2.f},
        {"linear at last key", AnimationCurve::Linear(0.f, 1.f, 2.f, 5.f), 2.f, 5.f},
        {"ease in-out midpoint", AnimationCurve::EaseInOut(), 0.5f, 0.5f},
        {"ease in-out quarter is smoothstep", AnimationCurve::EaseInOut(), 0.25f, 0.15625f},
        {"ease in-out over a range", AnimationCurve::EaseInOut(1.f, 10.f, 3.f, 20.f), 2.f, 15.f},
        {"constant", AnimationCurve::Constant(0.f, 4.f, 7.f), 2.5f, 7.f},
        {"middle key hit exactly", threeKeys, 1.f, 2.f},
        {"hermite with tangents", threeKeys, 0.5f, 1.f},
        {"flat out-tangent into a flat key", threeKeys, 2.f, 0.5f},
        {"infinite tangent steps", AnimationCurve({Keyframe(0.f, 3.f, 0.f, inf), Keyframe(1.f, 9.f, inf, 0.f)}), 0.99f,
         3.f},
        {"single key everywhere", AnimationCurve({Keyframe(2.f, 4.f)}), -10.f, 4.f},
        {"no keys", AnimationCurve(), 1.f, 0.f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, WrapModesBeforeAndAfterTheKeys) {
    AnimationCurve base = AnimationCurve::Linear(1.f, 0.f, 3.f, 4.f);  // value = 2 * (t - 1)
    struct WrapCase {
        WrapMode pre, post;
        float time, expected;
    };
    // The keys span 1 to 3, a period of 2 for Loop and 4 for PingPong. Loop takes 3.5 to 1.5,
    // value 1, and 7 to the first key, value 0. PingPong takes 3.5 back to 2.5, value 3, and 0.5
    // to 1.5, value 1.
    const WrapCase cases[] = {
        {WrapMode::Clamp, WrapMode::Clamp, -5.f, 0.f},
        {WrapMode::Clamp, WrapMode::Clamp, 9.f, 4.f},
        {WrapMode::ClampForever, WrapMode::ClampForever, 9.f, 4.f},
        {WrapMode::Loop, WrapMode::Loop, 3.5f, 1.f},
        {WrapMode::Loop, WrapMode::Loop, 0.5f, 3.f},
        {WrapMode::Loop, WrapMode::Loop, 7.f, 0.f},
        {WrapMode::PingPong, WrapMode::PingPong, 3.5f, 3.f},
        {WrapMode::PingPong, WrapMode::PingPong, 5.5f, 1.f},
        {WrapMode::PingPong, WrapMode::PingPong, 0.5f, 1.f},
        {WrapMode::Clamp, WrapMode::Loop, -1.f, 0.f},
    };
    for (const auto& c : cases) {
        // Wrap modes are fields of the curve, so each case sets them on its own copy.
        AnimationCurve curve = base;
        curve.preWrapMode = c.pre;
        curve.postWrapMode = c.post;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f)
            << "pre " << static_cast<int>(c.pre) << " post " << static_cast<int>(c.post) << " at " << c.time;
    }
}

TEST(AnimationCurve, AddAndMoveKeysKeepTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2.f, 40.f), 0);
    // Inserting in front of the key at 2 also returns 0; the older key moves up to index 1.
    EXPECT_EQ(curve.AddKey(0.f, 0.f), 0);
    EXPECT_EQ(curve.AddKey(1.f, 10.f), 1);
    EXPECT_EQ(curve.AddKey(1.f, 99.f), -1) << "a key already sits at t=1";
    // A key added between two others gets the slope between them; the ends stay flat.
    EXPECT_FLOAT_EQ(curve[1].inTangent, 20.f);
    EXPECT_FLOAT_EQ(curve[1].outTangent, 20.f);
    EXPECT_FLOAT_EQ(curve[0].outTangent, 0.f);

    // The key at 0 leaves the front and lands behind those at 1 and 2, so its index goes from 0 to
    // 2 and the key at 1 becomes the first.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(5.f, 1.f)), 2);
    EXPECT_FLOAT_EQ(curve[2].time, 5.f);
    EXPECT_FLOAT_EQ(curve[0].time, 1.f);
    // Moving onto a taken time keeps the key where it was.
    EXPECT_EQ(curve.MoveKey(2, Keyframe(1.f, 7.f)), 2);
    EXPECT_FLOAT_EQ(curve[2].time, 5.f);
    // Only the time is refused; the new value is still taken.
    EXPECT_FLOAT_EQ(curve[2].value, 7.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(5.f), 7.f);
}

}  // namespace
}  // namespace engine
