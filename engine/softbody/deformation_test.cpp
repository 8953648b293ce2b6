/*
 * Checks the vertex functions against values worked out by hand or by a second, literal
 * computation, and then feeds them extreme or invalid input to see that results stay finite or
 * unchanged. Meshes from the asset library supply discs and a sphere where real normals and
 * triangle indices are needed. The last test covers the separate Wobble spring, comparing many
 * short steps with one long step. Tests share no data and can run in any order.
 */
#include "engine/softbody/deformation.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/assets/meshes.h"
#include "engine/core/log.h"
#include "engine/softbody/wobble.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Runs the function beside a plain restatement of its law, then tries frame lengths that leave the
// single-step path. Here damping * dt is 0.25 and sqrt(30) / 60 is about 0.09, so the first part
// stays within one step per call.
TEST(DeformationTest, SpringStepIsTheLiteralLawAtFrameRateAndSettlesAtAnyDt) {
    // At 60 fps with toy-like settings, one call is exactly one step of the law.
    std::vector<Vector3> rest{{0, 1, 0}}, x{{0, 1.3f, 0.1f}}, v{{0.5f, 0, 0}};
    // Copied before the loop because the function updates x and v in place.
    Vector3 ex = x[0], ev = v[0];
    const float k = 60.f, c = 15.f, dt = 1.f / 60.f, travel = 0.5f;
    for (int i = 0; i < 30; ++i) {
        StepVertexSprings(rest, x, v, k, c, dt, travel);
        ev -= (ex - rest[0]) * k * dt;
        ev *= 1.f - c * dt;
        ex += ev * (dt * travel);
        // A small tolerance is needed since the function multiplies its factors in a different
        // order and rounds differently.
        ASSERT_NEAR((x[0] - ex).magnitude(), 0.f, 1e-6f) << "step " << i;
        ASSERT_NEAR((v[0] - ev).magnitude(), 0.f, 1e-6f) << "step " << i;
    }

    // Frame lengths the law cannot take in one step: finite, no growth, and at rest after a while.
    struct Case {
        float dt;
        // With travel 1, the first case needs about 5 from damping and the last sqrt(60) = 7.75
        // from the spring, its negative damping counting as 0, so both take sub-steps. The other
        // four need well over 64 and reach the implicit branch.
        float spring, damping;
    } cases[] = {{1.f / 3.f, 60.f, 15.f}, {1.f, 3000.f, 300.f}, {1e3f, 60.f, 15.f},
                 {1e30f, 1e30f, 1e30f},   {1.f, 1e30f, 0.f},    {1.f, 60.f, -50.f}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.dt);
        SCOPED_TRACE(cs.spring);
        std::vector<Vector3> px{{0, 1.5f, 0}}, pv{{0, 10, 0}};
        for (int i = 0; i < 200; ++i) {
            StepVertexSprings(rest, px, pv, cs.spring, cs.damping, cs.dt);
            ASSERT_TRUE(Finite(px[0]) && Finite(pv[0])) << "step " << i;
            // The vertex starts 0.5 from rest at speed 10, so an ordinary swing stays far below
            // 100 and only a growing one would reach it.
            ASSERT_LT((px[0] - rest[0]).magnitude(), 100.f) << "step " << i;
        }
    }

    // Steps that are no steps change nothing.
    for (float dt : {0.f, -1.f, NAN, INFINITY}) {
        // Fresh arrays for every dt, so a change made by one value cannot hide or cause a failure
        // in the next.
        std::vector<Vector3> px{{0, 1.5f, 0}}, pv{{0, 2, 0}};
        StepVertexSprings(rest, px, pv, 60.f, 15.f, dt);
        EXPECT_EQ(px[0], Vector3(0, 1.5f, 0)) << dt;
        EXPECT_EQ(pv[0], Vector3(0, 2, 0)) << dt;
    }
}

TEST(DeformationTest, PushesFadeWithDistanceAndSkipTheVertexAtThePoint) {
    std::vector<Vector3> at{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 4, 0}, {3, 0, 0}};
    std::vector<Vector3> vel(at.size());
    // Strength 6 times dt 0.5 gives 3, the numerator of the expected values below.
    PushFromPoint(at, vel, Vector3::zero, 6.f, 0.5f);
    EXPECT_EQ(vel[0], Vector3::zero);
    EXPECT_NEAR(vel[1].y, 3.f / 2.f, 1e-6f);  // strength * dt / (1 + d²)
    EXPECT_NEAR(vel[2].y, 3.f / 5.f, 1e-6f);
    EXPECT_GT(vel[2].y, vel[3].y);
    EXPECT_NEAR(vel[4].x, 3.f / 10.f, 1e-6f);
    // The distance scale stretches the falloff.
    std::vector<Vector3> scaled(at.size());
    PushFromPoint(at, scaled, Vector3::zero, 6.f, 0.5f, 2.f);
    EXPECT_NEAR(scaled[1].y, 3.f / 5.f, 1e-6f);

    LogCapture log;
    PushFromPoint(at, vel, Vector3(NAN, 0, 0), 1.f, 0.1f);
    std::vector<Vector3> shorter(2);
    PushFromPoint(at, shorter, Vector3::zero, 1.f, 0.1f);
    // One message comes from the NaN point and one from the arrays of 5 and 2 entries.
    EXPECT_EQ(log.Count("[Deformation]"), 2);
    EXPECT_EQ(shorter[0], Vector3::zero);
}

// Tests the weight curves alone first, then through a displaced disc, where the same decrease must
// show up in the heights.
TEST(DeformationTest, FalloffHeightsDecreaseWithDistance) {
    for (Falloff f : {Falloff::Smooth, Falloff::Linear, Falloff::Squared}) {
        SCOPED_TRACE(static_cast<int>(f));
        EXPECT_FLOAT_EQ(FalloffWeight(f, 0.f), 1.f);
        EXPECT_FLOAT_EQ(FalloffWeight(f, 1.f), 0.f);
        EXPECT_FLOAT_EQ(FalloffWeight(f, 7.f), 0.f);
        // NaN must weigh nothing, so that a broken distance leaves its vertex in place.
        EXPECT_FLOAT_EQ(FalloffWeight(f, NAN), 0.f);
        for (float t = 0.05f; t < 1.f; t += 0.05f) ASSERT_LT(FalloffWeight(f, t), FalloffWeight(f, t - 0.05f)) << t;
    }
    EXPECT_FLOAT_EQ(FalloffWeight(Falloff::Smooth, 0.25f), 1.f - 3.f * 0.0625f + 2.f * 0.015625f);

    // A bulge on a disc: heights along the normals fall with distance from the touch, none beyond.
    auto disc = Meshes::Disc(1.f, 10);
    // out starts as a copy of rest because the displacement is added to what it already holds.
    std::vector<Vector3> rest = disc->vertices(), out = rest;
    const Vector3 touch(0.2f, 0.f, 0.f);
    const float radius = 0.5f, height = 0.1f;
    AddRadialDisplacement(rest, disc->normals(), out, touch, radius, height);
    std::vector<std::pair<float, float>> byDistance;
    for (size_t i = 0; i < rest.size(); ++i) {
        float lift = Vector3::Dot(out[i] - rest[i], disc->normals()[i]);
        byDistance.emplace_back((rest[i] - touch).magnitude(), lift);
    }
    // Pairs sort by distance first, so neighbours in the list can be compared for falling height.
    // Equally distant vertices sort by rising lift, which the 1e-7 slack in the next check
    // absorbs.
    std::sort(byDistance.begin(), byDistance.end());
    for (size_t i = 1; i < byDistance.size(); ++i) ASSERT_LE(byDistance[i].second, byDistance[i - 1].second + 1e-7f);
    // More than 0.09 of the 0.1 height means a weight above 0.9, so this also requires a disc
    // vertex within roughly 0.1 of the touch.
    EXPECT_GT(byDistance.front().second, 0.09f);
    for (auto [d, lift] : byDistance) {
        if (d >= radius) {
            // Exact equality is right here: a zero weight skips the write, so out still holds the
            // copied rest position.
            ASSERT_EQ(lift, 0.f);
        }
    }
    // Two touches add up; a zero radius does nothing.
    std::vector<Vector3> twice = rest;
    AddRadialDisplacement(rest, disc->normals(), twice, touch, radius, height);
    // Both calls measure from rest, not from the already raised surface, so the second adds the
    // same amount and the total is exactly double apart from rounding.
    AddRadialDisplacement(rest, disc->normals(), twice, touch, radius, height);
    AddRadialDisplacement(rest, disc->normals(), twice, touch, 0.f, height);
    for (size_t i = 0; i < rest.size(); ++i)
        ASSERT_NEAR((twice[i] - rest[i]).magnitude(), 2.f * (out[i] - rest[i]).magnitude(), 1e-6f);
}

// Vertex 0 sits on the press point and vertex 1 is displaced by (0.2, 0, 0.3), which separates the
// lift, the outward push and the follow term from one another.
TEST(DeformationTest, PowerPressLiftsTheVertexAtThePointAndFollowsOnlyBelowItsCap) {
    std::vector<Vector3> rest{{0, 0, 0}, {1, 0, 0}}, current{{0, 0, 0}, {1.2f, 0, 0.3f}}, vel(2);
    PowerPress press;
    press.pressure = 5.f;
    press.targetElevation = 0.05f;
    press.aoe = 1.f;
    press.sum = 0.005f;
    press.follow = 0.f;
    press.maxFollow = 0.f;
    const float dt = 1.f / 60.f;
    ApplyPowerPress(rest, current, vel, Vector3::zero, press, dt);
    // p0 is 5 / 0.005 = 1000, giving a lift of 50 at the point. For vertex 1, d is about 1.237 and
    // p1 about 4.03.
    const float p0 = 5.f / 0.005f, p1 = 5.f / (std::sqrt(1.2f * 1.2f + 0.09f) + 0.005f);
    EXPECT_NEAR(vel[0].x, 0.f, 1e-6f);
    EXPECT_NEAR(vel[0].z, 0.05f * p0, 1e-3f);  // only the lift, not scaled by dt
    EXPECT_NEAR(vel[1].x, 1.2f * p1 * dt, 1e-4f);
    EXPECT_NEAR(vel[1].z, 0.3f * p1 * dt + 0.05f * p1, 1e-4f);

    // The follow term drags the displaced vertex along its offset across the axis, below the cap only.
    press.targetElevation = 0.f;
    // Zero pressure makes the press strength zero, which removes push and lift and leaves only the
    // follow term to measure.
    press.pressure = 0.f;
    press.follow = 0.5f;
    struct Case {
        float maxFollow;
        // The drag is 0.2 * 0.5 / 1.237, about 0.081: caps of 0 and 0.01 drop it altogether, a cap
        // of 1 lets it through whole.
        float expected;  // x of the drag: offset 0.2 * follow / d
    } cases[] = {{0.f, 0.f}, {0.01f, 0.f}, {1.f, 0.2f * 0.5f / std::sqrt(1.2f * 1.2f + 0.09f)}};
    for (const Case& c : cases) {
        press.maxFollow = c.maxFollow;
        std::vector<Vector3> v(2);
        ApplyPowerPress(rest, current, v, Vector3::zero, press, dt);
        EXPECT_NEAR(v[1].x, c.expected, 1e-6f) << c.maxFollow;
        EXPECT_EQ(v[1].z, 0.f);  // the offset along the axis is not followed
        // At distance 0 the follow term is skipped, since it divides by the distance.
        EXPECT_EQ(v[0], Vector3::zero);
    }

    // No softening at the point: strong but finite.
    press = PowerPress{};
    // The divisor at the point is then 0 and is raised to 1e-6, so the default pressure of 1 gives
    // a strength of 1e6 and a lift of 50000.
    press.sum = 0.f;
    press.targetElevation = 0.05f;
    std::vector<Vector3> v(2);
    ApplyPowerPress(rest, current, v, Vector3::zero, press, dt);
    EXPECT_TRUE(Finite(v[0]) && Finite(v[1]));
}

// Follows the dome sequence end to end: marks from the triangle indices, mean as centre,
// projection with the marks as fixed mask, then the morph.
TEST(DeformationTest, DomesKeepTheirBorderAndTheirCentre) {
    auto disc = Meshes::Disc(1.f, 4);
    auto border = FindBorderVertices(disc->indexBuffer(), disc->vertexCount());
    int marked = 0;
    for (int i = 0; i < disc->vertexCount(); ++i) {
        bool outer = std::fabs(disc->vertices()[i].magnitude() - 1.f) < 1e-5f;
        EXPECT_EQ(border[i] != 0, outer) << i;
        // Marks are 0 or 1, so their sum is the number of border vertices.
        marked += border[i];
    }
    EXPECT_EQ(marked, 24);
    auto closed = Meshes::IcoSphere(0.5f, 1);
    auto none = FindBorderVertices(closed->indexBuffer(), closed->vertexCount());
    int seam = 0;
    for (uint8_t b : none) seam += b;
    EXPECT_GT(seam, 0);  // split along its uv seam: border by index, as stored

    // The disc domed: the centre (the mean) stays put, the border stays put, the rest sits on the sphere.
    std::vector<Vector3> rest = disc->vertices(), dome(rest.size());
    Vector3 centre = MeanPosition(rest);
    EXPECT_EQ(centre, Vector3::zero);
    ProjectToSphere(rest, centre, 0.3f, border, dome);
    for (size_t i = 0; i < rest.size(); ++i) {
        if (border[i]) {
            EXPECT_EQ(dome[i], rest[i]);
        } else if (rest[i].magnitude() < 1e-5f) {
            EXPECT_EQ(dome[i], centre);
        } else {
            EXPECT_NEAR((dome[i] - centre).magnitude(), 0.3f, 1e-5f);
        }
    }

    // Halfway morph, progress clamped, border untouched.
    std::vector<Vector3> shown = rest;
    MorphVertices(rest, dome, 0.5f, border, shown);
    // The formula also holds on the border, where dome equals rest and the average is the rest
    // position.
    for (size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(shown[i], (rest[i] + dome[i]) * 0.5f);
    MorphVertices(rest, dome, 7.f, border, shown);
    EXPECT_EQ(shown, dome);
    // Progress -1 clamps to 0, and the empty mask lets the border be written too, so everything
    // returns to rest.
    MorphVertices(rest, dome, -1.f, {}, shown);
    EXPECT_EQ(shown, rest);
}

// Sixty steps of 1/60 s and one step of 1 s must agree in value and velocity, which a step whose
// error depends on its length would fail.
TEST(DeformationTest, WobbleRingsDownTheSameAtAnyFrameRate) {
    struct Case {
        float dampingRatio;
        bool overshoots;
    } cases[] = {{0.f, true}, {0.2f, true}, {1.f, false}, {3.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dampingRatio);
        Wobble<float> fine, coarse;
        fine.frequency = coarse.frequency = 2.f;
        fine.dampingRatio = coarse.dampingRatio = c.dampingRatio;
        fine.value = coarse.value = 1.f;
        float lowest = 1.f;
        for (int i = 0; i < 60; ++i) {
            fine.Step(0.f, 1.f / 60.f);
            // Tracks the lowest value on the fine run only; dropping clearly below the target 0
            // counts as an overshoot, which is expected for damping ratios under 1.
            lowest = std::min(lowest, fine.value);
        }
        coarse.Step(0.f, 1.f);
        EXPECT_NEAR(fine.value, coarse.value, 1e-4f);
        EXPECT_NEAR(fine.velocity, coarse.velocity, 1e-3f);
        EXPECT_EQ(lowest < -1e-3f, c.overshoots);
        // The undamped case is left out because it keeps swinging; the others get ten more seconds
        // to settle.
        if (c.dampingRatio > 0.f) {
            for (int i = 0; i < 600; ++i) fine.Step(0.f, 1.f / 60.f);
            EXPECT_NEAR(fine.value, 0.f, 1e-3f);
        }
    }
    // Huge and broken steps: lands on the target or stays, never NaN.
    Wobble<Vector3> w;
    w.Kick(Vector3(1e6f, 0, 0));
    // The kick gives a large velocity first, so landing exactly on the target shows that even this
    // has died out over the huge step.
    w.Step(Vector3(0, 1, 0), 1e30f);
    EXPECT_EQ(w.value, Vector3(0, 1, 0));
    w.Step(Vector3::zero, NAN);
    w.frequency = 0.f;
    w.dampingRatio = NAN;
    w.Step(Vector3::zero, 1.f);
    // After the NaN step and the unusable settings only finiteness is required, not a particular
    // position.
    EXPECT_TRUE(Finite(w.value) && Finite(w.velocity));
}

}  // namespace
}  // namespace engine
