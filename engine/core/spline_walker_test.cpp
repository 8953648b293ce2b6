// The spline walker on the fixed-step clock: steady speed along the path's length, the three travel
// modes, the one completion report of a one-way walk, the path's frame and the look mode.
#include "engine/core/spline_walker.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace engine {
namespace {

class SplineWalkerTest : public ::testing::Test {
protected:
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.f / 60.f);
    }
    SplineWalker* Walker(BezierPath path, float speed, SplineWalker::TravelMode mode) {
        auto* w = GameObject::Create("Walker")->AddComponent<SplineWalker>();
        w->path = std::move(path);
        w->speed = speed;
        w->travelMode = mode;
        w->onPathCompleted.Add([this] { ++completions; });
        return w;
    }
    World world;
    int completions = 0;
};

// An S curve whose control points are unevenly spaced along it.
BezierPath Wiggle() {
    return BezierPath(
        {{{0, 0, 0}, {}, {0.2f, 2, 0}}, {{2, 1, 0}, {-1.5f, 0, 0}, {0.3f, 0, 0}}, {{4, 0, 0}, {-0.2f, 2.5f, 0}, {}}});
}

TEST_F(SplineWalkerTest, EveryFrameCoversTheSameLengthAndAOneWayWalkReportsItsEndOnce) {
    SplineWalker* w = Walker(Wiggle(), 3.f, SplineWalker::TravelMode::Once);
    const float length = w->WorldLength();
    ASSERT_GT(length, 5.f);
    Frame();
    std::vector<Vector3> trail{w->transform()->position()};
    while (!w->completed() && trail.size() < 1000) {
        Frame();
        trail.push_back(w->transform()->position());
    }
    ASSERT_TRUE(w->completed());
    // The chord of a 0.05 unit step is its arc within a small fraction: no speed ripple.
    for (size_t i = 1; i + 1 < trail.size(); ++i)
        EXPECT_NEAR(Vector3::Distance(trail[i - 1], trail[i]), 3.f / 60.f, 0.003f) << i;
    EXPECT_NEAR(static_cast<float>(trail.size()), length / (3.f / 60.f), 1.5f);
    EXPECT_TRUE(trail.back() == Vector3(4, 0, 0));
    EXPECT_EQ(w->normalizedT(), 1.f);
    Frame(30);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(w->transform()->position() == Vector3(4, 0, 0));

    // Moving t back rearms the walk and its report.
    w->SetNormalizedT(0.5f);
    EXPECT_FALSE(w->completed());
    Frame();
    EXPECT_NEAR(w->normalizedT(), 0.5f + 3.f / 60.f / length, 1e-4f);
    Frame(200);
    EXPECT_EQ(completions, 2);
}

TEST_F(SplineWalkerTest, LoopAndPingPongWalkOnWithoutReporting) {
    BezierPath line({{{0, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}});
    SplineWalker* loop = Walker(line, 0.6f, SplineWalker::TravelMode::Loop);
    SplineWalker* pong = Walker(line, 0.6f, SplineWalker::TravelMode::PingPong);
    Frame(105);  // 1.05 units: past the end once
    EXPECT_NEAR(loop->normalizedT(), 0.05f, 0.002f);
    EXPECT_NEAR(pong->normalizedT(), 0.95f, 0.002f);
    Frame(45);
    EXPECT_NEAR(loop->normalizedT(), 0.5f, 0.002f);
    EXPECT_NEAR(pong->normalizedT(), 0.5f, 0.002f);
    EXPECT_TRUE(pong->goingBack());
    EXPECT_NEAR(pong->transform()->position().x, 0.5f, 0.002f);
    Frame(100);
    EXPECT_FALSE(pong->goingBack());
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(loop->completed());
}

TEST_F(SplineWalkerTest, ThePathLiesInItsFrameAndTheWalkerCanFaceAhead) {
    auto* frame = GameObject::Create("Frame")->transform();
    frame->SetPosition({10, 0, 0});
    frame->SetLocalScale({2, 2, 2});
    frame->SetRotation(Quaternion::Euler(0, 90, 0));
    SplineWalker* w =
        Walker(BezierPath({{{0, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}}), 1.f, SplineWalker::TravelMode::Once);
    w->pathSpace = frame;
    w->lookMode = SplineWalker::LookMode::Forward;
    EXPECT_NEAR(w->WorldLength(), 2.f, 1e-4f);
    Frame(60);  // one unit of the two
    EXPECT_NEAR(w->normalizedT(), 0.5f, 1e-3f);
    // Local +x is world -z after the turn about y.
    EXPECT_TRUE(w->transform()->position() == frame->TransformPoint({0.5f, 0, 0}));
    EXPECT_NEAR(w->transform()->position().z, -1.f, 1e-3f);
    EXPECT_TRUE(w->transform()->forward() == Vector3(0, 0, -1));

    // Stepped by its owner only.
    w->walkEveryFrame = false;
    Frame(30);
    EXPECT_NEAR(w->normalizedT(), 0.5f, 1e-3f);
    w->Walk(0.5f);
    EXPECT_NEAR(w->normalizedT(), 0.75f, 1e-3f);
    w->SetNormalizedT(-3.f);
    EXPECT_EQ(w->normalizedT(), 0.f);
    w->Place();
    EXPECT_TRUE(w->transform()->position() == Vector3(10, 0, 0));
}

}  // namespace
}  // namespace engine
