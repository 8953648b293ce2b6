/*
 * Checks the rotation conventions and the limits of the quaternion code: turn order, handedness,
 * the range of angles read back, gimbal lock, opposite directions and blending. Where several
 * angle triples describe one rotation, the tests compare what the rotations do to vectors instead
 * of the numbers. Quaternion equality accepts differences of up to about 0.16 degrees and ignores
 * overall sign, so finer checks go through the vector helpers. The last test is stricter still and
 * compares bits.
 */
#include <bit>
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/math/math.h"

namespace engine {
namespace {

::testing::AssertionResult VectorNear(const Vector3& actual, const Vector3& expected, float tol) {
    if ((actual - expected).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tol << " of " << expected;
}

// Each axis in [0, 360) and within tol degrees of expected (modulo 360).
::testing::AssertionResult EulerNear(const Vector3& actual, const Vector3& expected, float tol) {
    for (int i = 0; i < 3; ++i) {
        // The negated range test also rejects a NaN axis.
        if (!(actual[i] >= 0.f && actual[i] < 360.f))
            return ::testing::AssertionFailure() << actual << " has an axis outside [0, 360)";
        // The difference is taken around the circle, so 359.9995 counts as close to 0.
        if (std::fabs(Mathf::DeltaAngle(actual[i], expected[i])) > tol)
            return ::testing::AssertionFailure() << actual << " is not within " << tol << " deg of " << expected;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tol = 1e-4f) {
    // Two rotations that move all three axes alike are the same, so q and -q pass. The default
    // tolerance is much tighter than operator==.
    for (const Vector3& v : {Vector3::forward, Vector3::up, Vector3::right}) {
        if ((a * v - b * v).magnitude() > tol)
            return ::testing::AssertionFailure()
                   << a << " and " << b << " move " << v << " to " << a * v << " and " << b * v;
    }
    return ::testing::AssertionSuccess();
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Includes a pitch of exactly 90 and angles outside 0..360, since building a quaternion has to
    // work for any turn.
    const Vector3 angles[] = {{30, 45, 60}, {-20, 170, 5}, {90, 0, 45}, {0, -90, 0}, {123, -45, 270}, {0, 0, 0}};
    for (const Vector3& e : angles) {
        SCOPED_TRACE(e);
        Quaternion qx = Quaternion::AngleAxis(e.x, Vector3::right);
        Quaternion qy = Quaternion::AngleAxis(e.y, Vector3::up);
        Quaternion qz = Quaternion::AngleAxis(e.z, Vector3::forward);
        Quaternion q = Quaternion::Euler(e);
        EXPECT_EQ(q, qy * qx * qz);
        for (const Vector3& v : {Vector3::forward, Vector3::up, Vector3(1, 2, 3)})
            EXPECT_TRUE(VectorNear(q * v, qy * (qx * (qz * v)), 1e-5f));
    }

    // Known turns in the left-handed frame; the mixed ones tell the order apart.
    struct Case {
        Vector3 euler, in, out;
    };
    // Take {0, 90, 90} on up: z first turns it to left, then y turns left to forward. With y
    // first, up would stay put and then end at left, so a swapped order fails.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right}, {{90, 0, 0}, Vector3::forward, Vector3::down},
        {{0, 0, 90}, Vector3::right, Vector3::up},      {{0, 90, 90}, Vector3::up, Vector3::forward},
        {{90, 0, 90}, Vector3::up, Vector3::left},      {{90, 90, 0}, Vector3::right, Vector3::back},
        {{90, 90, 0}, Vector3::forward, Vector3::down}, {{0, -90, 0}, Vector3::forward, Vector3::left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler << " * " << c.in);
        EXPECT_TRUE(VectorNear(Quaternion::Euler(c.euler) * c.in, c.out, 1e-6f));
    }
    EXPECT_TRUE(VectorNear(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right, 1e-6f));
}

TEST(Quaternion, EulerAnglesReadBackIn0To360) {
    struct Case {
        Vector3 in, out;
    };
    // Some triples come back in another form, because the pitch read back stays within 90 degrees
    // of level: {100, 0, 0} becomes {80, 180, 180}, and {-100, 0, 0} has pitch -80, wrapped to
    // 280.
    const Case cases[] = {
        {{0, -90, 0}, {0, 270, 0}},    {{30, 45, 60}, {30, 45, 60}},     {{-30, 0, 0}, {330, 0, 0}},
        {{0, 0, -45}, {0, 0, 315}},    {{10, -20, -30}, {10, 340, 330}}, {{360, 720, -360}, {0, 0, 0}},
        {{100, 0, 0}, {80, 180, 180}}, {{-100, 0, 0}, {280, 180, 180}},  {{45, 400, 0}, {45, 40, 0}},
        {{0, 180, 0}, {0, 180, 0}},    {{89, 10, 20}, {89, 10, 20}},     {{-89, -10, -20}, {271, 350, 340}},
        {{0, 0, 0}, {0, 0, 0}},        {{15, 300, 181}, {15, 300, 181}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        Vector3 back = Quaternion::Euler(c.in).eulerAngles();
        EXPECT_TRUE(EulerNear(back, c.out, 1e-3f));
    }
    EXPECT_EQ(Quaternion::Euler(0, -90, 0).eulerAngles(), Vector3(0, 270, 0));
    EXPECT_EQ(Quaternion::identity.eulerAngles(), Vector3::zero);
}

TEST(Quaternion, GimbalLockPutsTheWholeTurnInY) {
    // With z already 0 nothing has to be folded into y, so the angles come back as given.
    EXPECT_TRUE(EulerNear(Quaternion::Euler(90, 30, 0).eulerAngles(), {90, 30, 0}, 1e-3f));
    EXPECT_TRUE(EulerNear(Quaternion::Euler(-90, 45, 0).eulerAngles(), {270, 45, 0}, 1e-3f));
    // Looking straight down, z and y turn about the same axis: y - z is all that is left.
    EXPECT_TRUE(EulerNear(Quaternion::Euler(90, 0, 30).eulerAngles(), {90, 330, 0}, 1e-3f));
    // Looking straight up the two turns add instead: y + z = 0 + 30.
    EXPECT_TRUE(EulerNear(Quaternion::Euler(-90, 0, 30).eulerAngles(), {270, 30, 0}, 1e-3f));

    // Close to the pole, on either side, the readback still rebuilds the same rotation.
    for (float x : {89.9f, 89.99f, 89.999f, 90.f, 90.001f, 90.01f, 90.1f, -89.99f, -90.f, 270.01f}) {
        for (float y : {0.f, 30.f, -70.f, 135.f}) {
            for (float z : {0.f, 25.f, -160.f}) {
                SCOPED_TRACE(testing::Message() << x << ", " << y << ", " << z);
                Quaternion q = Quaternion::Euler(x, y, z);
                Vector3 e = q.eulerAngles();
                // Angles cannot be compared here, since z may have been folded into y. Dropping z
                // slightly off the pole costs a little accuracy, hence the wider tolerance.
                EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-3f)) << e;
                // Inputs lie within 0.1 degrees of the pole, so the pitch must stay near it. An
                // input of 90.1 reads back as about 89.9.
                EXPECT_LT(std::fabs(std::fabs(Mathf::DeltaAngle(0.f, e.x)) - 90.f), 0.2f) << e;
            }
        }
    }
}

TEST(Quaternion, EulerRoundTripsOverAGrid) {
    // The steps give 10 * 14 * 9 = 1260 combinations, with pitches beyond 90 degrees on both sides
    // but none on the pole itself; the nearest is 79.
    for (float x = -180.f; x <= 180.f; x += 37.f) {
        for (float y = -180.f; y <= 360.f; y += 41.f) {
            for (float z = -180.f; z <= 180.f; z += 43.f) {
                Quaternion q = Quaternion::Euler(x, y, z);
                Vector3 e = q.eulerAngles();
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q)) << x << ", " << y << ", " << z << " read " << e;
                // Compared with itself the difference is zero, so only the [0, 360) range check
                // counts.
                ASSERT_TRUE(EulerNear(e, e, 0.f));
            }
        }
    }
}

TEST(Quaternion, LookRotationAlignsForwardAndKeepsUpUp) {
    // None of these is parallel to up, so each goes through the basis path. Several are not unit
    // length.
    const Vector3 dirs[] = {Vector3::forward, Vector3::right, Vector3::back, {1, 1, 0}, {-2, -3, 1}, {0.f, 0.2f, -5.f}};
    for (const Vector3& d : dirs) {
        SCOPED_TRACE(d);
        Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(VectorNear(q * Vector3::forward, d.normalized(), 1e-5f));
        EXPECT_NEAR((q * Vector3::right).y, 0.f, 1e-5f);  // no roll
        // Together with the level right axis, this rules out a result that is upside down.
        EXPECT_GT((q * Vector3::up).y, 0.f);
        EXPECT_NEAR(Vector3::Dot(q * Vector3::up, q * Vector3::forward), 0.f, 1e-5f);
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward), Quaternion::identity);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    EXPECT_TRUE(
        VectorNear(Quaternion::LookRotation(Vector3::forward, Vector3::right) * Vector3::up, Vector3::right, 1e-6f));
    // Up parallel to forward still faces forward.
    EXPECT_TRUE(VectorNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up, 1e-6f));
    // A direction of length 3 shows that forward is normalized before the fallback turn is built.
    EXPECT_TRUE(VectorNear(Quaternion::LookRotation(Vector3::down * 3.f) * Vector3::forward, Vector3::down, 1e-6f));
}

TEST(Quaternion, FromToRotationTakesTheShortestTurn) {
    struct Case {
        Vector3 from, to;
    };
    // The exact opposites take the half-turn branch. {1, 1e-4, 0} to {-1, 0, 0} is just short of
    // opposite: its squared cross product is about 1e-8, well above the 1e-20 cut-off, so the
    // general formula must cope with 1 + d near 5e-9.
    const Case cases[] = {
        {Vector3::right, Vector3::up}, {Vector3::forward, Vector3::back},
        {Vector3::up, Vector3::down},  {{1, 2, 3}, {-2, 0.5f, 4}},
        {{0, 0, 5}, {3, 0, 0}},        {Vector3::up, Vector3::up * 2.f},
        {{1, 1e-4f, 0}, {-1, 0, 0}},   {{0.3f, -0.4f, 0.5f}, {-0.3f, 0.4f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.f, 1e-5f);
        EXPECT_TRUE(VectorNear(q * c.from.normalized(), c.to.normalized(), 1e-5f));
        // The turn must be no larger than the angle between the vectors. The tolerance leaves room
        // for Angle reading very small turns as 0.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 0.2f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::forward, Vector3::right), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::right), Quaternion::identity);
}

TEST(Quaternion, EqualityIsDotAbove1Minus1e6) {
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_EQ(q, negated);
    // These two lines straddle the limit: 1 - cos(0.05 deg) is about 3.8e-7, below 1e-6, while 1 -
    // cos(0.1 deg) is about 1.5e-6, above it.
    EXPECT_EQ(q, q * Quaternion::AngleAxis(0.1f, Vector3::up));  // dot = cos(0.05 deg)
    EXPECT_NE(q, q * Quaternion::AngleAxis(0.2f, Vector3::up));  // dot = cos(0.1 deg)
    EXPECT_NE(Quaternion(), Quaternion());                       // zeros are not a rotation
    EXPECT_EQ(Quaternion::Angle(q, q * Quaternion::AngleAxis(0.1f, Vector3::up)), 0.f);
    EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::AngleAxis(30.f, Vector3::up)), 30.f, 1e-2f);
}

TEST(Quaternion, DefaultIsZerosAndNormalizeFallsBackToIdentity) {
    Quaternion q;
    EXPECT_EQ(q.x + q.y + q.z + q.w, 0.f);
    EXPECT_EQ(q.normalized(), Quaternion::identity);
    // Length is about 2.83, so normalizing gives (0, 0.7071, 0, 0.7071), a quarter turn about y.
    Quaternion big{0, 2, 0, 2};
    big.Normalize();
    EXPECT_NEAR(Quaternion::Dot(big, big), 1.f, 1e-6f);
    EXPECT_EQ(big, Quaternion::Euler(0, 90, 0));
}

TEST(Quaternion, InverseAndAngleAxis) {
    Quaternion q = Quaternion::Euler(25, -60, 110);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity);
    EXPECT_TRUE(VectorNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3), 1e-5f));

    // The axis is passed in with length 1.414 and must be read back as a unit vector.
    Quaternion turn = Quaternion::AngleAxis(72.f, Vector3(1, 1, 0));
    float angle = 0.f;
    Vector3 axis;
    turn.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 72.f, 1e-3f);
    EXPECT_TRUE(VectorNear(axis, Vector3(1, 1, 0).normalized(), 1e-5f));
    // angle and axis still hold the 72 degree result, so this also shows that both outputs are
    // overwritten for identity.
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.f);
    EXPECT_EQ(axis, Vector3::right);
    EXPECT_EQ(Quaternion::AngleAxis(45.f, Vector3::zero), Quaternion::identity);
}

TEST(Quaternion, InterpolationTakesTheShortArc) {
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::Euler(0, 90, 0);
    // The same rotation as b but with a negative dot against a. Without the sign flip the halfway
    // point would be the long way round, at 225 degrees instead of 45.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.f), b);
    // Unclamped t keeps turning at the same rate, so twice 90 degrees is 180.
    EXPECT_EQ(Quaternion::SlerpUnclamped(a, b, 2.f), Quaternion::Euler(0, 180, 0));
    // Rotations this close take the linear path, where the sine formula would divide by nearly
    // zero.
    EXPECT_EQ(Quaternion::Slerp(a, Quaternion::Euler(0, 0.01f, 0), 0.5f), Quaternion::Euler(0, 0.005f, 0));

    Quaternion step = Quaternion::RotateTowards(a, b, 10.f);
    EXPECT_NEAR(Quaternion::Angle(a, step), 10.f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(step, b), 80.f, 1e-2f);
    Quaternion q = a;
    // Nine steps cover the 90 degrees; the tenth shows that a finished turn stays on the target.
    for (int i = 0; i < 10; ++i) q = Quaternion::RotateTowards(q, b, 10.f);
    EXPECT_EQ(q, b);
}

}  // namespace
TEST(Quaternion, EulerZIsEulerAboutZAlone) {
    for (float z : {0.f, 1e-6f, 0.5f, 33.3f, 90.f, -90.f, 179.999f, 180.f, -180.f, 270.f, 359.9f, 721.25f, -1e5f}) {
        SCOPED_TRACE(z);
        Quaternion a = Quaternion::EulerZ(z), b = Quaternion::Euler(0, 0, z);
        // Bits are compared because 0 and -0 are equal as floats, and at 270 degrees y is -0.
        // Quaternion equality would hide far larger differences.
        EXPECT_EQ(std::bit_cast<uint32_t>(a.x), std::bit_cast<uint32_t>(b.x));
        EXPECT_EQ(std::bit_cast<uint32_t>(a.y), std::bit_cast<uint32_t>(b.y));
        EXPECT_EQ(std::bit_cast<uint32_t>(a.z), std::bit_cast<uint32_t>(b.z));
        EXPECT_EQ(std::bit_cast<uint32_t>(a.w), std::bit_cast<uint32_t>(b.w));
    }
}

}  // namespace engine
