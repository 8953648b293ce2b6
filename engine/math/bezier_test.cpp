#include "engine/math/bezier.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/math.h"

namespace engine {
namespace {

// A quarter of a circle of radius r per segment, the handles of the usual four-arc circle.
BezierPath Circle(float r, bool closed) {
    const float k = 0.5522847f * r;
    std::vector<BezierPoint> pts = {
        {{r, 0, 0}, {0, 0, -k}, {0, 0, k}},
        {{0, 0, r}, {k, 0, 0}, {-k, 0, 0}},
        {{-r, 0, 0}, {0, 0, k}, {0, 0, -k}},
        {{0, 0, -r}, {-k, 0, 0}, {k, 0, 0}},
    };
    if (!closed) pts.push_back({{r, 0, 0}, {0, 0, -k}, {0, 0, k}});
    return BezierPath(pts, closed);
}

TEST(BezierPath, DistancesAreMeasuredAlongTheCurveNotItsParameter) {
    // A straight segment whose handles crowd the parameter towards the start.
    BezierPath line({{{0, 0, 0}, {}, {0.1f, 0, 0}}, {{3, 0, 0}, {-0.1f, 0, 0}, {}}});
    EXPECT_NEAR(line.length(), 3.f, 1e-4f);
    EXPECT_GT(std::fabs(line.Evaluate(0, 0.25f).x - 0.75f), 0.2f);  // the parameter is far from even
    for (float t : {0.f, 0.1f, 0.25f, 0.5f, 0.9f, 1.f}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(line.PointAtNormalized(t).x, 3.f * t, 0.01f);
        EXPECT_NEAR(line.PointAtDistance(3.f * t).x, 3.f * t, 0.01f);
        EXPECT_TRUE(line.TangentAtNormalized(t) == Vector3(1, 0, 0));
    }
}

TEST(BezierPath, ACircleOfFourArcsHasItsCircumferenceAndEvenSteps) {
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        BezierPath c = Circle(2.f, closed);
        EXPECT_EQ(c.segmentCount(), 4);
        EXPECT_NEAR(c.length(), 2.f * Mathf::PI * 2.f, 0.01f);
        // Equal steps of length give equal chords and stay on the circle.
        float chord = -1.f;
        for (int k = 0; k < 40; ++k) {
            Vector3 a = c.PointAtNormalized(k / 40.f), b = c.PointAtNormalized((k + 1) / 40.f);
            EXPECT_NEAR(a.magnitude(), 2.f, 0.002f);
            float d = Vector3::Distance(a, b);
            if (chord < 0) chord = d;
            EXPECT_NEAR(d, chord, 0.003f) << k;
        }
        EXPECT_TRUE(c.PointAtNormalized(1.f) == Vector3(2, 0, 0));
    }
}

TEST(BezierPath, EndsAndDegeneratePathsAreClamped) {
    BezierPath empty;
    EXPECT_EQ(empty.length(), 0.f);
    EXPECT_TRUE(empty.PointAtNormalized(0.5f) == Vector3::zero);
    EXPECT_TRUE(empty.TangentAtNormalized(0.5f) == Vector3::zero);
    BezierPath one({{{1, 2, 3}, {}, {}}});
    EXPECT_EQ(one.segmentCount(), 0);
    EXPECT_TRUE(one.PointAtDistance(5.f) == Vector3(1, 2, 3));

    BezierPath line({{{0, 0, 0}, {}, {}}, {{0, 4, 0}, {}, {}}});
    EXPECT_TRUE(line.PointAtDistance(-1.f) == Vector3(0, 0, 0));
    EXPECT_TRUE(line.PointAtDistance(9.f) == Vector3(0, 4, 0));
    EXPECT_TRUE(line.PointAtDistance(std::nanf("")) == Vector3(0, 0, 0));
    EXPECT_TRUE(line.PointAtNormalized(2.f) == Vector3(0, 4, 0));
    // Handles folded onto their anchors still give a direction at the very ends.
    EXPECT_TRUE(line.TangentAtNormalized(0.f) == Vector3(0, 1, 0));
    EXPECT_TRUE(line.TangentAtNormalized(1.f) == Vector3(0, 1, 0));

    // Changing the points rebuilds the table.
    line.SetPoints({{{0, 0, 0}, {}, {}}, {{0, 0, 10}, {}, {}}});
    EXPECT_NEAR(line.length(), 10.f, 1e-4f);
    line.SetClosed(true);
    EXPECT_NEAR(line.length(), 20.f, 1e-3f);
}

TEST(BezierPath, ThroughPassesItsPointsSmoothly) {
    const std::vector<Vector3> pts = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    BezierPath p = BezierPath::Through(pts);
    ASSERT_EQ(p.segmentCount(), 3);
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(p.Evaluate(s, 0.f) == pts[s]);
        EXPECT_TRUE(p.Evaluate(s, 1.f) == pts[s + 1]);
    }
    // The direction does not jump where two segments meet.
    for (int s = 0; s < 2; ++s) {
        Vector3 out = p.Derivative(s, 1.f).normalized(), in = p.Derivative(s + 1, 0.f).normalized();
        EXPECT_GT(Vector3::Dot(out, in), 0.9999f);
    }
    BezierPath ring = BezierPath::Through({{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}}, 1.f, true);
    EXPECT_EQ(ring.segmentCount(), 4);
    EXPECT_TRUE(ring.PointAtNormalized(1.f) == Vector3(1, 0, 0));
}

}  // namespace
}  // namespace engine
