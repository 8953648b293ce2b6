// The fish tank played on the fixed clock: fish come in at the spawn rate and circle their points, a
// tap drops the scare for 1.25 s, fish it touches dart off and calm 2 s later (or at once when they
// leave the tank), and fish that leave through the walls are gone so the tank stays bounded.
#include "games/toys/fishtank/fishtank.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "games/common/testing/game_test.h"

namespace games::fishtank {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class FishTankTest : public ::testing::Test {
protected:
    explicit FishTankTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}), world_(&toy.world()) {}
    void SetUp() override {
        tree_ = toy.EnterFromTile("Fish Tank");
        ASSERT_NE(tree_, nullptr) << toy.failure();
        m_ = tree_->GetComponentInChildren<FishManager>();
        ASSERT_NE(m_, nullptr);
        scare_ = m_->ScaryObjectPrefab.get();
    }
    std::vector<FishController*> Fish() const {
        std::vector<FishController*> out;
        for (GameObject* f : m_->LiveFish())
            if (auto* c = f->GetComponent<FishController>()) out.push_back(c);
        return out;
    }
    static Vector2 ScreenOf(Vector3 world) { return kit::testing::GameWorld::ScreenOf(world); }
    // A fish inside the tank that has calmed down, away from the walls.
    FishController* CalmFishInside() {
        FishController* found = nullptr;
        world_->RunUntil(
            [&] {
                for (FishController* f : Fish()) {
                    Vector3 p = f->transform()->position();
                    // Calm, with no calming left to come from an earlier fright.
                    if (!f->scared() && f->_moveSpeed == FishController::kCalmSpeed && !f->IsInvoking("Reset") &&
                        std::fabs(p.x) < 3.f && std::fabs(p.y) < 4.f)
                        return (found = f) != nullptr;
                }
                return false;
            },
            60 * 30);
        return found;
    }

    kit::testing::GameWorld toy;
    engine::testing::World* world_;
    GameObject* tree_ = nullptr;
    FishManager* m_ = nullptr;
    GameObject* scare_ = nullptr;
};

TEST_F(FishTankTest, FishComeInAtTheSpawnRateAndCircleTheirPoints) {
    world_->RunFor(0.1f);
    int before = m_->spawnedCount;
    world_->RunFor(m_->FishGenTime * 8);
    EXPECT_NEAR(m_->spawnedCount - before, 8, 1);  // a countdown lands on a frame
    for (FishController* f : Fish()) {
        ASSERT_TRUE(f->_myTarget);
        EXPECT_TRUE(f->_myTarget->gameObject()->CompareTag("FishTarget"));
        EXPECT_EQ(f->Targets.size(), 6u);
    }
    // Calm fish head first towards their point and keep circling near it.
    FishController* f = CalmFishInside();
    ASSERT_NE(f, nullptr);
    world_->RunFor(6.f);
    float nearest = 1e9f;
    for (int i = 0; i < 240; ++i) {
        world_->Frame();
        nearest = std::min(nearest, (f->transform()->position() - f->_myTarget->position()).magnitude());
        Vector2 v = f->rb->velocity();
        Vector3 up = f->transform()->up();
        ASSERT_NEAR(v.x, up.x * f->_moveSpeed, 1e-3f);
        ASSERT_NEAR(v.y, up.y * f->_moveSpeed, 1e-3f);
    }
    EXPECT_LT(nearest, 1.5f);
}

TEST_F(FishTankTest, ATapShowsTheScareForOneAndAQuarterSecondsAndASecondTapRestartsIt) {
    Vector3 at{1.f, -1.f, 0};
    toy.Tap(ScreenOf(at));
    ASSERT_TRUE(scare_->activeSelf());
    EXPECT_NEAR(scare_->transform()->position().x, 1.f, 0.02f);
    EXPECT_NEAR(scare_->transform()->position().y, -1.f, 0.02f);
    world_->RunFor(0.8f);
    toy.Tap(ScreenOf({-2.f, 2.f, 0}));
    EXPECT_NEAR(scare_->transform()->position().x, -2.f, 0.02f);
    world_->RunFor(1.1f);
    EXPECT_TRUE(scare_->activeSelf());
    world_->RunFor(0.2f);
    EXPECT_FALSE(scare_->activeSelf());
}

TEST_F(FishTankTest, FishTheScareTouchesDartOffAndCalmTwoSecondsLater) {
    FishController* f = CalmFishInside();
    ASSERT_NE(f, nullptr);
    toy.Tap(ScreenOf(f->transform()->position()));
    world_->RunFrames(2);
    ASSERT_TRUE(f->scared());
    EXPECT_FLOAT_EQ(f->_moveSpeed, FishController::kScaredSpeed);
    EXPECT_FLOAT_EQ(f->_turnSpeed, FishController::kScaredTurn);
    EXPECT_NEAR(f->rb->velocity().magnitude(), 5.f, 1e-3f);
    Vector3 from = f->transform()->position();
    float furthest = 0;
    bool leftTheTank = false;
    for (int i = 0; i < 108; ++i) {  // 1.8 s
        world_->Frame();
        Vector3 p = f->transform()->position();
        furthest = std::max(furthest, (p - from).magnitude());
        leftTheTank |= std::fabs(p.x) > 4.3f || p.y < -5.5f || p.y > 6.1f;
    }
    EXPECT_GT(furthest, 2.f) << "a scared fish darts away";
    if (!leftTheTank) {
        EXPECT_TRUE(f->scared()) << "calmed before its 2 s";
    }
    world_->RunFor(0.3f);
    EXPECT_FALSE(f->scared());
    EXPECT_FLOAT_EQ(f->_moveSpeed, FishController::kCalmSpeed);
    EXPECT_FLOAT_EQ(f->_turnSpeed, FishController::kCalmTurn);
}

TEST_F(FishTankTest, AScaredFishLeavingTheTankIsCalmedAtOnce) {
    FishController* f = CalmFishInside();
    ASSERT_NE(f, nullptr);
    f->Scare();
    // Straight out through the right side of the tank.
    f->transform()->SetPositionAndRotation({4.f, 0.5f, 0}, engine::Quaternion::Euler(0, 0, -90));
    f->_myTarget = m_->FishPos[2];
    ASSERT_TRUE(world_->RunUntil([&] { return !f->scared(); }, 60));
    EXPECT_GT(f->transform()->position().x, 4.2f);
    EXPECT_LT(f->transform()->position().x, 5.f);
}

// The fault: fish kept spawning without end and were only hidden when they left.
TEST_F(FishTankTest, FishLeavingThroughTheWallsAreGoneAndTheTankStaysBounded) {
    FishController* f = CalmFishInside();
    ASSERT_NE(f, nullptr);
    engine::Ref<GameObject> ref(f->gameObject());
    f->transform()->SetPositionAndRotation({-6.f, 0, 0}, engine::Quaternion::Euler(0, 0, 90));
    world_->RunFrames(3);  // out of the tank: calmed as it leaves the border
    f->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    f->_turnSpeed = 0;
    f->_moveSpeed = 3;
    ASSERT_TRUE(world_->RunUntil([&] { return !ref; }, 120));
    int most = 0;
    for (int s = 0; s < 60; ++s) {
        world_->RunFor(1.f);
        most = std::max(most, static_cast<int>(m_->LiveFish().size()));
        ASSERT_LE(static_cast<int>(m_->LiveFish().size()), m_->maxFish);
        if (s % 7 == 0) toy.Tap(ScreenOf({0, 0, 0}));
    }
    EXPECT_EQ(most, m_->maxFish);
    EXPECT_LE(tree_->transform()->childCount(), 10 + m_->maxFish);
}

// The fault: a fish darting up overshot its point and swam on through the sky above the tank. Its
// nose now stays under the water line (6.3), and one driven straight up turns along the surface.
TEST_F(FishTankTest, FishStayUnderTheWaterLine) {
    constexpr float kWaterLine = 6.3f;
    auto noseOf = [](FishController* f) {
        const Vector3 p = f->transform()->position(), up = f->transform()->up();
        return p.y + std::max(0.f, up.y) * (kWaterLine - f->ceiling);
    };
    FishController* f = CalmFishInside();
    ASSERT_NE(f, nullptr);
    f->Scare();
    f->transform()->SetPositionAndRotation({0.f, 3.f, 0}, engine::Quaternion::Euler(0, 0, 0));
    f->_turnSpeed = 0;
    world_->RunFor(2.f);
    EXPECT_LE(noseOf(f), kWaterLine + 0.05f);
    EXPECT_GT(f->transform()->position().y, 4.5f) << "held at the surface, not sent back down at once";

    float highest = -100.f;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        if (frame % 45 == 0) toy.Tap(ScreenOf({(frame / 45) % 2 ? 1.5f : -1.5f, 2.5f, 0}));
        world_->Frame();
        for (FishController* c : Fish())
            if (std::fabs(c->transform()->position().x) < 4.8f) highest = std::max(highest, noseOf(c));
    }
    EXPECT_LE(highest, kWaterLine + 0.05f);
}

class FishTankScreenshot : public FishTankTest {
protected:
    FishTankScreenshot() : FishTankTest(360, 640) {}
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        FishTankTest::SetUp();
    }
};

TEST_F(FishTankScreenshot, FishSwimInBlueWaterOverSand) {
    world_->RunFor(8.f);
    auto fish = Fish();
    ASSERT_GE(fish.size(), 3u);
    // One clownfish held still in open water.
    GameObject* clown = nullptr;
    for (FishController* f : fish)
        if (f->gameObject()->name.find("Clownfish") != std::string::npos) clown = f->gameObject();
    if (!clown) {
        clown = engine::Instantiate(m_->FishPrefab[0].get(), tree_->transform());
        clown->SetActive(true);
    }
    for (FishController* f : fish) f->transform()->SetPosition({6.2f, 7.f, 0});
    clown->transform()->SetPositionAndRotation({0.5f, 0.f, 0}, engine::Quaternion::Euler(0, 0, -90));
    clown->GetComponent<FishController>()->SetEnabled(false);
    clown->GetComponent<engine::Rigidbody2D>()->SetSimulated(false);
    shell::HideBanner();
    world_->RunFrames(2);
    auto shot = toy.Screenshot("fish_tank.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    EXPECT_TRUE(RegionIs(
        *shot, {"open water", AroundWorld({-2.f, 1.5f, 0}, 5), engine::Color(0.1f, 0.42f, 0.66f), 0.12f, 0.6f}));
    EXPECT_TRUE(RegionIs(*shot, {"the clownfish's orange", AroundWorld({0.5f + 0.35f, 0.05f, 0}, 2),
                                 engine::Color(1.f, 0.5f, 0.1f), 0.2f, 0.5f}));
    EXPECT_TRUE(RegionIs(
        *shot, {"the sand", AroundWorld({0.f, -6.8f, 0}, 4), engine::Color(0.78f, 0.66f, 0.45f), 0.12f, 0.6f}));
}

// The tank is not empty while the first fish swim in from the sides: fish are in view from the
// first frame.
TEST_F(FishTankTest, FishAreInViewFromTheFirstFrame) {
    world_->Frame();
    auto fish = Fish();
    ASSERT_GE(fish.size(), 3u);
    for (FishController* f : fish) {
        const Vector2 at = ScreenOf(f->transform()->position());
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, engine::Screen::width());
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, engine::Screen::height());
    }
}

class FishTankFullSizeScreenshot : public FishTankTest {
protected:
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        FishTankTest::SetUp();
    }
};

// On a full-size phone screen the sand's edge follows its curve within a pixel: no stair steps of
// the tank picture's texels.
TEST_F(FishTankFullSizeScreenshot, TheSandEdgeIsSmooth) {
    world_->Frame();
    ASSERT_TRUE(toy.Screenshot("fish_tank_first_frame.png"));
    for (FishController* f : Fish()) f->gameObject()->SetActive(false);
    world_->RunFrames(2);
    auto shot = toy.Screenshot("fish_tank_edges.png");
    ASSERT_TRUE(shot);
    // Where the sand's top crosses each column, found to a fraction of a pixel where the red channel
    // passes halfway from water to sand, against where the curve says.
    const auto sandTop = [](float x) { return -5.6f + 0.25f * std::sin(x * 1.1f) + 0.12f * std::sin(x * 3.7f + 1.f); };
    float worst = 0;
    int columns = 0;
    for (float x = -1.2f; x <= 1.2f; x += 0.01f) {
        const Vector2 top = ScreenOf({x, sandTop(x) + 0.25f, 0}), bottom = ScreenOf({x, sandTop(x) - 0.25f, 0});
        const int col = static_cast<int>(top.x);
        const float water = shot->GetPixel(col, static_cast<int>(top.y)).r;
        const float sand = shot->GetPixel(col, static_cast<int>(bottom.y)).r;
        const float half = (water + sand) * 0.5f;
        float crossing = -1;
        for (int y = static_cast<int>(bottom.y); y < static_cast<int>(top.y); ++y) {
            const float a = shot->GetPixel(col, y).r, b2 = shot->GetPixel(col, y + 1).r;
            if (a >= half && b2 < half) {
                crossing = y + (a - half) / (a - b2);
                break;
            }
        }
        if (crossing < 0) continue;
        ++columns;
        const float expected = ScreenOf({x, sandTop(x), 0}).y - 0.5f;
        worst = std::max(worst, std::fabs(crossing - expected));
    }
    EXPECT_GT(columns, 100);
    EXPECT_LT(worst, 1.2f) << "the sand's edge is stair-stepped";
}

}  // namespace
}  // namespace games::fishtank
