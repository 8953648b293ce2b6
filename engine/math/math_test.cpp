/*
 * Exercises the scalar helpers in Mathf, then the float vectors, then the integer vectors. Most
 * tests run a table of inputs and expected results; the damping tests instead step a simulation
 * frame by frame, passing the velocity back in each time. Tests that install a delta time source
 * must remove it again, as later damping calls without an explicit step would read it. Vector
 * comparisons are tolerant, so checks that need an exact zero look at the squared length instead.
 */
#include "engine/math/math.h"

#include <climits>
#include <cmath>
#include <type_traits>
#include <unordered_set>

#include <gtest/gtest.h>

namespace engine {
namespace {

// ---- Mathf -------------------------------------------------------------------------------------

TEST(Mathf, RoundingHalvesGoToEven) {
    struct Case {
        float in;
        int rounded, floored, ceiled;
    };
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2. The last row is 2^23
    // + 1, where floats have no fraction bits left; rounding by adding 0.5 and taking the floor
    // would turn it into 8388610.
    const Case cases[] = {
        {0.5f, 0, 0, 1},
        {1.5f, 2, 1, 2},
        {2.5f, 2, 2, 3},
        {3.5f, 4, 3, 4},
        {-0.5f, 0, -1, 0},
        {-1.5f, -2, -2, -1},
        {-2.5f, -2, -3, -2},
        {2.4f, 2, 2, 3},
        {2.6f, 3, 2, 3},
        {-2.6f, -3, -3, -2},
        {7.f, 7, 7, 7},
        {-7.f, -7, -7, -7},
        {8388609.f, 8388609, 8388609, 8388609},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.rounded);
        // Compared as floats, so a negative zero from rounding -0.5 still equals 0.
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.rounded));
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floored);
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceiled);
    }
    // Out-of-range values saturate instead of being undefined.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-1e20f), INT_MIN);
    // NaN has no nearest integer; the result is fixed at the low end so that callers get a defined
    // value.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), INT_MIN);
}

TEST(Mathf, ApproximatelyIsRelativeWithADenormalFloor) {
    struct Case {
        float a, b;
        bool same;
    };
    // The tolerance grows with the size of the values: at 1e6 a gap of 0.5 passes, while at 1 a
    // gap of 1e-5 already fails. Around zero a relative tolerance shrinks to nothing, so a few
    // denormal steps are still accepted, but 1e-40 is not. NaN matches nothing, itself included.
    const Case cases[] = {
        {1.f, 1.f + 1e-7f, true},
        {1.f, 1.00001f, false},
        {0.f, 0.f, true},
        {0.f, Mathf::Epsilon, true},
        {0.f, 7 * Mathf::Epsilon, true},
        {0.f, 1e-40f, false},
        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.f, false},
        {-1.f, 1.f, false},
        {-1e-3f, -1e-3f * (1 + 5e-7f), true},
        {std::nanf(""), std::nanf(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.same);
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.same);
    }
    // This is the smallest positive denormal float, not the gap between 1 and the next float.
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
}

TEST(Mathf, WrappingTables) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // PingPong runs up and back down, so 4 with length 3 gives 2 where Repeat gives 1. At exactly
    // the length, Repeat is already back at 0 while PingPong is at its peak of 3. Negative t wraps
    // upward: -1 repeats to 2.
    const Case cases[] = {
        {0.f, 3.f, 0.f, 0.f}, {1.f, 3.f, 1.f, 1.f},  {4.f, 3.f, 1.f, 2.f},     {6.f, 3.f, 0.f, 0.f},
        {7.f, 3.f, 1.f, 1.f}, {-1.f, 3.f, 2.f, 1.f}, {5.5f, 2.5f, 0.5f, 0.5f}, {3.f, 3.f, 0.f, 3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " length=" << c.length);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
    }

    struct AngleCase {
        float current, target, delta;
    };
    // Results lie above -180 and up to 180, so a half turn is reported as +180 whichever way it
    // was written. Whole extra turns drop out: 1080 to 90 is 90.
    const AngleCase angles[] = {
        {0, 90, 90},    {0, 270, -90},  {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
        {0, -180, 180}, {1080, 90, 90}, {0, 540, 180}, {-90, 90, 180}, {45, 45, 0},
    };
    for (const AngleCase& c : angles) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta);
    }
    // The angle helpers take the short way round.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.f, 10.f, 0.5f), 360.f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.f, 10.f, 5.f), 355.f);
    // A step larger than the 20 degree gap lands on the target as passed in, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.f, 10.f, 50.f), 10.f);
}

TEST(Mathf, InterpolationEdges) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.f, 4.f, 1.5f), 4.f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.f, 4.f, -1.f), 2.f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.f, 4.f, 1.5f), 5.f);
    // Equal ends would divide zero by zero; the result is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(3.f, 3.f, 3.f), 0.f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.f, 4.f, 3.f), 0.5f);
    // A range given backwards works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.f, 2.f, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.f, 10.f, 3.f), 3.f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.f, 10.f, 3.f), 10.f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.f, -10.f, 3.f), -3.f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.f, 10.f, 0.5f), 5.f);
    // The curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.f, 10.f, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::Sign(0.f), 1.f);
    // Negative zero compares equal to zero, so it counts as positive; reading the sign bit would
    // give -1.
    EXPECT_EQ(Mathf::Sign(-0.f), 1.f);
    EXPECT_EQ(Mathf::Sign(-3.f), -1.f);
}

TEST(Mathf, MixedIntAndFloatArgumentsPickTheFloatForm) {
    // If the int form were picked, 0.5 would be cut to 0 before clamping.
    EXPECT_FLOAT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::Max(0.25f, 0), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::Min(2, 1.5f), 1.5f);
    // Checked at compile time, because a result of the wrong type could still compare equal to the
    // expected value.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(7, 0, 5)), int>);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_FLOAT_EQ(Mathf::Abs(-2.5), 2.5f);
    EXPECT_EQ(Mathf::Abs(-3), 3);
    EXPECT_EQ(Mathf::Max({3, 9, -2}), 9);
    EXPECT_FLOAT_EQ(Mathf::Min({3.f, -9.5f, 2.f}), -9.5f);
    // An empty list gives 0. The type is spelled out because empty braces carry no element type to
    // choose an overload by.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.f);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    const float dt = 1.f / 60.f;
    float x = 0.f, velocity = 0.f, previous = 0.f;
    // 300 frames are five seconds, many times the 0.3 s smoothing time. Each frame must move
    // forward or stand still and never pass 10, so overshoot fails on the frame where it happens.
    for (int frame = 0; frame < 300; ++frame) {
        x = Mathf::SmoothDamp(x, 10.f, velocity, 0.3f, Mathf::Infinity, dt);
        ASSERT_GE(x, previous) << "frame " << frame;
        ASSERT_LE(x, 10.f) << "frame " << frame;
        previous = x;
    }
    EXPECT_NEAR(x, 10.f, 1e-3f);
    EXPECT_NEAR(velocity, 0.f, 1e-2f);

    // The speed cap holds over a long approach.
    x = 0.f, velocity = 0.f;
    // One second at 2 units per second allows about 2 units, far short of the target 100. The
    // upper limit leaves a little slack, and the lower one shows that the value really moved.
    for (int frame = 0; frame < 60; ++frame) x = Mathf::SmoothDamp(x, 100.f, velocity, 0.1f, 2.f, dt);
    EXPECT_LE(x, 2.05f);
    EXPECT_GT(x, 1.5f);

    // A zero step leaves everything finite and in place, even at the target.
    x = 5.f, velocity = 0.f;
    // A velocity worked out by dividing by the step would become infinite or NaN here and spoil
    // the following frames.
    EXPECT_EQ(Mathf::SmoothDamp(x, 5.f, velocity, 0.3f, Mathf::Infinity, 0.f), 5.f);
    EXPECT_TRUE(std::isfinite(velocity));

    // The angle form goes the short way through 360.
    float angle = 350.f, angularVelocity = 0.f;
    for (int frame = 0; frame < 300; ++frame)
        angle = Mathf::SmoothDampAngle(angle, 10.f, angularVelocity, 0.2f, Mathf::Infinity, dt);
    // The angle is not wrapped back: the short way from 350 to 10 climbs through 360 and settles
    // at 370.
    EXPECT_NEAR(angle, 370.f, 1e-2f);
}

// Stands in for the frame clock with a fixed step, so results can be compared exactly.
float FixedStep() { return 0.5f; }

TEST(Mathf, DampingReadsTheInstalledClockWhenDeltaTimeIsLeftOut) {
    Mathf::SetDeltaTimeSource(nullptr);
    float velocity = 0.f;
    // With no source installed the step counts as 0, so the value stays where it is.
    EXPECT_EQ(Mathf::SmoothDamp(0.f, 10.f, velocity, 0.3f), 0.f);
    Mathf::SetDeltaTimeSource(&FixedStep);
    float v1 = 0.f, v2 = 0.f;
    // Separate velocities keep the two calls independent, as each call updates the one it is
    // given. Exact equality shows that the short form is the same as passing 0.5.
    EXPECT_EQ(Mathf::SmoothDamp(0.f, 10.f, v1, 0.3f), Mathf::SmoothDamp(0.f, 10.f, v2, 0.3f, Mathf::Infinity, 0.5f));
    // The source outlives this test, so it is cleared to keep later tests from stepping by 0.5.
    Mathf::SetDeltaTimeSource(nullptr);
}

TEST(Mathf, PowersOfTwo) {
    struct Case {
        int in;
        bool isPower;
        int next, closest;
    };
    // Zero and negative inputs give 0. The closest power to 19 is 16, at distance 3 against 13 for
    // 32; ties go up, so 3 gives 4 and 6 gives 8.
    const Case cases[] = {
        {0, false, 0, 0}, {1, true, 1, 1},     {2, true, 2, 2},        {3, false, 4, 4},      {6, false, 8, 8},
        {7, false, 8, 8}, {19, false, 32, 16}, {139, false, 256, 128}, {256, true, 256, 256}, {-4, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPower);
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next);
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest);
    }
}

TEST(Mathf, PerlinNoiseIsDeterministicSmoothAndInRange) {
    // Gradient noise vanishes at whole coordinates, which lands on the middle of the 0..1 range.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.f, 7.f), 0.5f);  // lattice points
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 400; ++i) {
        // x runs from -20 to about 49, so negative coordinates and many cell borders are covered.
        float x = i * 0.173f - 20.f, y = i * 0.291f + 3.f;
        float n = Mathf::PerlinNoise(x, y);
        ASSERT_GE(n, 0.f);
        ASSERT_LE(n, 1.f);
        ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
        // A tiny step may change the value only slightly; a jump here would show as a seam between
        // cells.
        EXPECT_NEAR(n, Mathf::PerlinNoise(x + 1e-3f, y), 0.01f);
        lo = std::min(lo, n), hi = std::max(hi, n);
    }
    // Without these two limits a function that returned 0.5 everywhere would pass.
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
}

TEST(Mathf, GammaCurvesInvertEachOther) {
    for (float v : {0.f, 0.002f, 0.04f, 0.2f, 0.5f, 0.8f, 1.f}) {
        SCOPED_TRACE(v);
        EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f);
    }
    // Fixes the curve itself, as any pair of inverse functions would pass the loop. A plain power
    // of 2.2 would give about 0.2176.
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214041f, 1e-5f);
}

// ---- Vectors -----------------------------------------------------------------------------------

TEST(Vector, EqualityIsSquaredDistanceBelow1e10) {
    struct Case {
        float offset;
        bool equal;
    };
    // 9e-6 squared is 8.1e-11 and stays under 1e-10, while 1.1e-5 squared is 1.21e-10 and does
    // not.
    const Case cases[] = {{0.f, true}, {3e-6f, true}, {9e-6f, true}, {1.1e-5f, false}, {2e-5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        Vector3 a{1.f, 2.f, 3.f};
        EXPECT_EQ(a == a + Vector3(c.offset, 0.f, 0.f), c.equal);
        EXPECT_EQ(a != a + Vector3(0.f, 0.f, c.offset), !c.equal);
        EXPECT_EQ(Vector2(1.f, 2.f) == Vector2(1.f, 2.f + c.offset), c.equal);
        EXPECT_EQ(Vector4(1.f, 2.f, 3.f, 4.f) == Vector4(1.f, 2.f, 3.f, 4.f + c.offset), c.equal);
    }
    // The tolerance adds up across axes.
    EXPECT_NE(Vector3::zero, Vector3(6e-6f, 6e-6f, 6e-6f));
}

TEST(Vector, ConversionsDropOrZeroTheExtraAxes) {
    Vector3 v3 = Vector2(1.f, 2.f);
    EXPECT_EQ(v3.z, 0.f);
    Vector2 v2 = Vector3(1.f, 2.f, 3.f);
    EXPECT_EQ(v2, Vector2(1.f, 2.f));
    Vector4 v4 = Vector3(1.f, 2.f, 3.f);
    EXPECT_EQ(v4, Vector4(1.f, 2.f, 3.f, 0.f));
    EXPECT_EQ(Vector3(1.f, 2.f), Vector3(1.f, 2.f, 0.f));
    // Going from four axes to three just drops w; nothing is divided by it.
    Vector3 back = Vector4(4.f, 5.f, 6.f, 7.f);
    EXPECT_EQ(back, Vector3(4.f, 5.f, 6.f));
}

TEST(Vector, CrossIsLeftHandedAndNormalizeHasAFloor) {
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    // Worked by components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
    EXPECT_EQ(Vector3::Cross(Vector3(1, 2, 3), Vector3(4, 5, 6)), Vector3(-3, 6, -3));

    // Looks at the squared length because comparing with Vector3::zero would also accept the
    // unchanged input, whose length of 9e-6 is within the tolerance.
    EXPECT_EQ(Vector3(9e-6f, 0.f, 0.f).normalized().sqrMagnitude(), 0.f);
    EXPECT_EQ(Vector3(2e-5f, 0.f, 0.f).normalized(), Vector3::right);
    Vector3 v{3.f, 0.f, 4.f};
    v.Normalize();
    EXPECT_EQ(v, Vector3(0.6f, 0.f, 0.8f));
    EXPECT_EQ(Vector2(1e-6f, 0.f).normalized().sqrMagnitude(), 0.f);
}

TEST(Vector, AnglesInDegrees) {
    struct Case {
        Vector3 from, to, axis;
        float angle, signedAngle;
    };
    // The sign follows the axis: forward to right about up is positive, the reverse negative.
    // Opposite vectors have no turning sense and report +180, and a zero vector gives 0 instead of
    // NaN.
    const Case cases[] = {
        {Vector3::forward, Vector3::right, Vector3::up, 90.f, 90.f},
        {Vector3::right, Vector3::forward, Vector3::up, 90.f, -90.f},
        {Vector3::forward, Vector3::forward * 5.f, Vector3::up, 0.f, 0.f},
        {Vector3::forward, Vector3::back, Vector3::up, 180.f, 180.f},
        {Vector3(1, 0, 1), Vector3::right, Vector3::up, 45.f, 45.f},
        {Vector3::zero, Vector3::right, Vector3::up, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
    }
    // In 2D, counter-clockwise is positive, and Perpendicular below turns the same way.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2(1, 1), Vector2::left), 135.f, 1e-3f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
}

TEST(Vector, ProjectionsAndReflections) {
    const Vector3 v{3.f, 4.f, 5.f};
    // The length of the vector projected onto does not matter, hence the factor 10. A zero one,
    // two lines down, gives zero instead of a division by zero.
    EXPECT_EQ(Vector3::Project(v, Vector3::up * 10.f), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect(Vector2(1, -2), Vector2::up), Vector2(1, 2));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 0, 10), 2.f), Vector3(0, 0, 2));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 0, 1), 2.f), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3::Scale(v, Vector3(2, 0, -1)), Vector3(6, 0, -5));
    EXPECT_EQ(Vector3::Min(v, Vector3(4, 0, 5)), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Max(v, Vector3(4, 0, 5)), Vector3(4, 4, 5));
}

TEST(Vector, MovingAndInterpolating) {
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(0, 0, 10), 3.f), Vector3(0, 0, 3));
    EXPECT_EQ(Vector3::MoveTowards(Vector3(0, 0, 9), Vector3(0, 0, 10), 3.f), Vector3(0, 0, 10));
    // The distance is 5, so a step of 2.5 covers exactly half of it.
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2(3, 4), 2.5f), Vector2(1.5f, 2.f));
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3::one, 2.f), Vector3::one);
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, Vector3::one, 2.f), Vector3::one * 2.f);

    // Slerp turns the direction and blends the length.
    Vector3 mid = Vector3::Slerp(Vector3(2, 0, 0), Vector3(0, 0, 4), 0.5f);
    // Lengths 2 and 4 blend to 3; a straight lerp would cut the corner and give only about 2.24.
    EXPECT_NEAR(mid.magnitude(), 3.f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(mid, Vector3(1, 0, 1)), 0.f, 0.05f);
    // Opposite vectors do not fix a plane to turn in, so the test asks only for unit length and a
    // right angle, not for a particular direction.
    Vector3 across = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
    EXPECT_NEAR(across.magnitude(), 1.f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(across, Vector3::right), 0.f, 1e-5f);
    EXPECT_EQ(Vector3::Slerp(Vector3::right, Vector3::up, 1.5f), Vector3::up);

    // The angle limit is in radians and the last argument limits the change in length: 45 of the
    // 90 degrees are turned, and the length grows from 1 to 2 on its way to 3.
    Vector3 turned = Vector3::RotateTowards(Vector3::forward, Vector3::right * 3.f, 45.f * Mathf::Deg2Rad, 1.f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3(1, 0, 1)), 0.f, 0.05f);
    EXPECT_NEAR(turned.magnitude(), 2.f, 1e-5f);
    // 2 radians is more than the quarter turn needed, so the rotation stops at the target.
    EXPECT_EQ(Vector3::RotateTowards(Vector3::forward, Vector3::right, 2.f, 0.f), Vector3::right);

    Vector3 pos = Vector3::zero, vel = Vector3::zero;
    for (int frame = 0; frame < 300; ++frame)
        pos = Vector3::SmoothDamp(pos, Vector3(3, -4, 12), vel, 0.25f, Mathf::Infinity, 1.f / 60.f);
    // After five seconds, twenty smoothing times, the remaining gap must be below the equality
    // tolerance of 1e-5.
    EXPECT_EQ(pos, Vector3(3, -4, 12));
    Vector2 p2 = Vector2::zero, v2 = Vector2::zero;
    for (int frame = 0; frame < 30; ++frame) p2 = Vector2::SmoothDamp(p2, Vector2(100, 0), v2, 0.1f, 5.f, 1.f / 60.f);
    EXPECT_LE(p2.x, 2.6f);  // 0.5 s at no more than 5 units/s
}

TEST(Vector, IndexingReadsAxesInOrder) {
    Vector3 v{1, 2, 3};
    // Writes through the reference the index returns, so the sum below becomes 1 + 7 + 3.
    v[1] = 7.f;
    EXPECT_EQ(v[0] + v[1] + v[2], 11.f);
    Vector4 w{1, 2, 3, 4};
    EXPECT_EQ(w[3], 4.f);
}

TEST(VectorInt, RoundingFactoriesAndWidening) {
    // Each axis follows the same half-to-even rule as Mathf: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(Vector2Int::RoundToInt(Vector2(2.5f, 3.5f)), Vector2Int(2, 4));
    // Floor goes down for negatives too, so -0.5 gives -1, where a cast to int would give 0.
    EXPECT_EQ(Vector2Int::FloorToInt(Vector2(-0.5f, 1.9f)), Vector2Int(-1, 1));
    EXPECT_EQ(Vector2Int::CeilToInt(Vector2(-0.5f, 1.1f)), Vector2Int(0, 2));
    EXPECT_EQ(Vector3Int::RoundToInt(Vector3(-2.5f, 0.5f, 1.5f)), Vector3Int(-2, 0, 2));

    // Scaling by an int stays on the integer grid, while a float factor widens the result, so (3,
    // 4) * 0.5f keeps its 1.5.
    static_assert(std::is_same_v<decltype(Vector2Int(1, 2) * 2), Vector2Int>);
    static_assert(std::is_same_v<decltype(Vector2Int(1, 2) * 0.5f), Vector2>);
    EXPECT_EQ(Vector2Int(3, 4) * 0.5f, Vector2(1.5f, 2.f));
    EXPECT_EQ(Vector3Int(1, 2, 3) * 2, Vector3Int(2, 4, 6));
    EXPECT_FLOAT_EQ(Vector2Int(3, 4).magnitude(), 5.f);
    Vector3 widened = Vector3Int(1, 2, 3);
    EXPECT_EQ(widened, Vector3(1, 2, 3));

    Vector2Int clamped{10, -10};
    // Clamps in place, each axis against its own limits: 10 drops to 5 and -10 rises to 0.
    clamped.Clamp(Vector2Int(0, 0), Vector2Int(5, 5));
    EXPECT_EQ(clamped, Vector2Int(5, 0));

    // The repeated {1, 0} is stored once, while {1, 0} and {0, 1} must stay apart although they
    // hold the same numbers, leaving 3 cells.
    std::unordered_set<Vector2Int> cells{{0, 0}, {1, 0}, {0, 1}, {1, 0}};
    EXPECT_EQ(cells.size(), 3u);
    std::unordered_set<Vector3Int> voxels{{0, 0, 1}, {0, 1, 0}, {0, 0, 1}};
    EXPECT_EQ(voxels.size(), 2u);
}

}  // namespace
}  // namespace engine
