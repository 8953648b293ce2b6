/*
 * Checks the matrix code by reaching each answer a second way: through quaternion arithmetic,
 * hand-worked corner points or the inverse. Expected points are built by scaling, then rotating,
 * then translating, so a swapped order or a transposed layout shows up as a misplaced point.
 * Results that carry rounding mostly go through two tolerance helpers that print both values on
 * failure. The tests change no shared state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/math/math.h"

namespace engine {
namespace {

::testing::AssertionResult VectorNear(const Vector3& actual, const Vector3& expected, float tol) {
    // Measures the length of the difference rather than each axis apart. A NaN makes the
    // comparison false, so it fails.
    if ((actual - expected).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tol << " of " << expected;
}

::testing::AssertionResult MatrixNear(const Matrix4x4& a, const Matrix4x4& b, float tol) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > tol) return ::testing::AssertionFailure() << a << " vs " << b;
    return ::testing::AssertionSuccess();
}

struct TrsCase {
    Vector3 t, euler, s;
};

// The cases strain different parts: a mirrored x scale with determinant -1, a pitch of exactly 90
// degrees, and scales from 0.05 to 20 within one matrix.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {30, 45, 60}, {1, 1, 1}},
    {{-5, 0.5f, 100}, {-80, 10, 170}, {2, 3, 0.5f}},
    {{0, -7, 2}, {0, 270, 0}, {-1, 1, 1}},
    {{3, 3, 3}, {90, 20, 0}, {0.05f, 20, 4}},
};

TEST(Matrix4x4, TrsMatchesQuaternionRotationAndInvertsToIdentity) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 7}, {-3, 4, -5}};
    for (const TrsCase& c : kTrsCases) {
        SCOPED_TRACE(testing::Message() << c.t << " " << c.euler << " " << c.s);
        Quaternion r = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.t, r, c.s);
        EXPECT_TRUE(MatrixNear(m * m.inverse(), Matrix4x4::identity, 1e-4f));
        EXPECT_TRUE(MatrixNear(m.inverse() * m, Matrix4x4::identity, 1e-4f));
        for (const Vector3& p : points) {
            Vector3 expected = c.t + r * Vector3::Scale(c.s, p);
            EXPECT_TRUE(VectorNear(m.MultiplyPoint(p), expected, 1e-4f));
            EXPECT_TRUE(VectorNear(m.MultiplyPoint3x4(p), expected, 1e-4f));
            EXPECT_TRUE(VectorNear(m.MultiplyVector(p), r * Vector3::Scale(c.s, p), 1e-4f));
            // The round trip gathers the rounding of two transforms, and the inverse magnifies it
            // where a scale is small, hence the looser tolerance.
            EXPECT_TRUE(VectorNear(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f));
        }
        EXPECT_NEAR(m.determinant(), c.s.x * c.s.y * c.s.z, 1e-3f);
        EXPECT_TRUE(m.ValidTRS());
        EXPECT_EQ(m.GetPosition(), c.t);
        // A mirrored case fits here only with its negative scale on x, since that is where
        // lossyScale puts the sign.
        EXPECT_TRUE(VectorNear(m.lossyScale(), c.s, 1e-4f));
        EXPECT_EQ(m.rotation(), r);
    }
}

TEST(Matrix4x4, StorageIsColumnMajor) {
    Matrix4x4 t = Matrix4x4::Translate({4, 5, 6});
    EXPECT_EQ(t.m[12], 4.f);
    EXPECT_EQ(t.m[13], 5.f);
    EXPECT_EQ(t.m[14], 6.f);
    EXPECT_EQ(t(0, 3), 4.f);
    EXPECT_EQ(t.GetColumn(3), Vector4(4, 5, 6, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 4));
    Matrix4x4 m;
    m.SetRow(2, {1, 2, 3, 4});
    EXPECT_EQ(m.m[2 + 4 * 3], 4.f);
    m.SetColumn(1, {9, 8, 7, 6});
    EXPECT_EQ(m(3, 1), 6.f);
    EXPECT_EQ(t.transpose().GetRow(3), Vector4(4, 5, 6, 1));
}

TEST(Matrix4x4, CompositionAppliesTheRightFactorFirst) {
    Matrix4x4 a = Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    Matrix4x4 b = Matrix4x4::TRS({0, 3, 0}, Quaternion::Euler(45, 0, 0), {1, 0.5f, 1});
    for (const Vector3& p : {Vector3(1, 2, 3), Vector3(-4, 0, 1)})
        EXPECT_TRUE(VectorNear((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f));
    EXPECT_TRUE(MatrixNear(Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(Quaternion::Euler(10, 20, 30)) *
                               Matrix4x4::Scale({2, 3, 4}),
                           Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4}), 1e-5f));
    Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(33, -12, 70));
    EXPECT_TRUE(MatrixNear(r.transpose(), r.inverse(), 1e-5f));
}

TEST(Matrix4x4, SingularAndProjectiveMatricesAreNotTrs) {
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0.f);
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero);
    EXPECT_FALSE(flat.ValidTRS());
    EXPECT_FALSE(Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000).ValidTRS());
    Matrix4x4 skew = Matrix4x4::identity;
    // Adds half of y to x. The determinant stays 1, so ValidTRS has to notice that columns (1, 0,
    // 0) and (0.5, 1, 0) are not perpendicular.
    skew(0, 1) = 0.5f;
    EXPECT_FALSE(skew.ValidTRS());
    EXPECT_TRUE(Matrix4x4::identity.isIdentity());
    EXPECT_FALSE(skew.isIdentity());
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToGlClipSpace) {
    const float fov = 60.f, aspect = 16.f / 9.f, n = 0.3f, f = 1000.f;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, n, f);
    // Half the view height at distance 1, about 0.577. At depth d the edges lie at ty * d
    // vertically and ty * aspect * d horizontally.
    const float ty = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    struct Case {
        Vector3 view, clip;
    };
    // Depth is not spread evenly between -1 and 1: a point 10 units away, with the far plane at
    // 1000, already lands at about 1.0006 - 0.0600 = 0.9406.
    const Case cases[] = {
        {{0, 0, -n}, {0, 0, -1}},
        {{0, 0, -f}, {0, 0, 1}},
        {{ty * aspect * n, ty * n, -n}, {1, 1, -1}},
        {{-ty * aspect * f, ty * f, -f}, {-1, 1, 1}},
        {{ty * aspect * 10, -ty * 10, -10}, {1, -1, (f + n) / (f - n) - 2 * f * n / ((f - n) * 10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_TRUE(VectorNear(p.MultiplyPoint(c.view), c.clip, 1e-4f));
    }
    // Before the divide, w holds the distance in front of the camera, 5 for z = -5.
    EXPECT_EQ(p * Vector4(0, 0, -5, 1), Vector4(0, 0, p(2, 2) * -5 + p(2, 3), 5));
}

TEST(Matrix4x4, OrthoMapsTheBoxToGlClipSpace) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 6, -2, 3, 0.5f, 100);
    struct Case {
        Vector3 view, clip;
    };
    // The third point is the middle of the box: x = (-4 + 6) / 2 = 1, y = 0.5, depth = (0.5 + 100)
    // / 2 = 50.25.
    const Case cases[] = {
        {{-4, -2, -0.5f}, {-1, -1, -1}},
        {{6, 3, -100}, {1, 1, 1}},
        {{1, 0.5f, -50.25f}, {0, 0, 0}},
        {{6, -2, -0.5f}, {1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_TRUE(VectorNear(o.MultiplyPoint(c.view), c.clip, 1e-5f));
    }
    EXPECT_EQ(o.GetRow(3), Vector4(0, 0, 0, 1));
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    // The offset is (3, 0, 4), of length 5, so five units along local forward must land on the
    // target.
    Vector3 from{1, 2, 3}, to{4, 2, 7};
    Matrix4x4 m = Matrix4x4::LookAt(from, to);
    EXPECT_TRUE(VectorNear(m.MultiplyPoint(Vector3::forward * 5.f), to, 1e-4f));
    EXPECT_TRUE(VectorNear(m.MultiplyPoint(Vector3::zero), from, 1e-6f));
    EXPECT_NEAR(m.MultiplyVector(Vector3::right).y, 0.f, 1e-6f);
    EXPECT_TRUE(VectorNear(m.inverse().MultiplyPoint(to), Vector3(0, 0, 5), 1e-4f));
}

}  // namespace
}  // namespace engine
