// Punch bag on the fixed clock, entered from its tile: taps on the bag punch it towards the tapped
// side with the count, the thump, the jolt and a hit effect that goes by itself; taps that miss do
// nothing; the skin's springs swing and settle; the frame rate and vertical sync are given back.
#include "games/action/punchbag/punchbag.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "games/action/punchbag/punchbag_art.h"
#include "games/common/settings.h"
#include "games/common/testing/game_test.h"

namespace games::punchbag {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// ---- the skin's spring, without a world

TEST(PunchBagSpring, OvershootsWithShrinkingSwingsThenSnapsOntoItsTarget) {
    UpdaterMesh::Vertex v;
    v.Position = {0, 0, 0};
    const Vector3 target{1, 0, 0};
    // The error's largest size over each window of seven steps (about a full swing) shrinks.
    float window = 0, lastWindow = 10;
    int crossings = 0, steps = 0;
    bool beyond = false;
    while (v.Position != target && steps < 500) {
        v.Shake(target, 1, 1, 0.75f);
        ++steps;
        window = std::max(window, std::abs(v.Position.x - 1));
        if ((v.Position.x > 1) != beyond) beyond = !beyond, ++crossings;
        if (steps % 7 == 0 && v.Position != target) {
            EXPECT_LT(window, lastWindow) << "by step " << steps;
            lastWindow = window;
            window = 0;
        }
    }
    EXPECT_EQ(v.Position, target) << "snapped once the test passes";
    EXPECT_LT(steps, 500);
    EXPECT_GE(crossings, 3) << "it swings back and forth";
    // A vertex already on its target stays there.
    UpdaterMesh::Vertex still;
    still.Position = target;
    still.Shake(target, 1, 1, 0.75f);
    EXPECT_EQ(still.Position, target);
}

class PunchBagTest : public ::testing::Test {
protected:
    explicit PunchBagTest(GameWorld::Options o = {}) : w(o) {}
    void SetUp() override {
        before = kit::SettingsSnapshot::Capture();
        ASSERT_NE(w.EnterFromTile("Punch Bag"), nullptr) << w.failure();
        bag = w.game()->GetComponentInChildren<BagPunchUsingForce>();
        ASSERT_NE(bag, nullptr);
        score = bag->m_ScoreManager.get();
        w.Frame();
    }
    Vector2 OnBag(float dx, float dy) const {
        return GameWorld::ScreenOf(bag->transform()->position() + Vector3{dx, dy, -0.7f});
    }
    int Effects() const { return static_cast<int>(w.Find("HitPoint")->transform()->childCount()); }

    GameWorld w;
    BagPunchUsingForce* bag = nullptr;
    ScoreManager* score = nullptr;
    kit::SettingsSnapshot before;
};

TEST_F(PunchBagTest, PunchesKnockTheBagTowardsTheTappedSideAndCountUp) {
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);
    EXPECT_EQ(score->CurrentScore, 0);
    EXPECT_EQ(score->ScoreDisplay->text, "0");
    auto* thump = bag->m_SoundManager->BagHitSource.get();
    auto* shake = bag->m_CameraShake->impulse.get();

    w.Tap(OnBag(0.4f, 0));
    EXPECT_EQ(score->CurrentScore, 1);
    EXPECT_EQ(score->ScoreDisplay->text, "1");
    EXPECT_TRUE(thump->isPlaying());
    EXPECT_GT(shake->shakeDuration, 0.f) << "the camera jolts";
    EXPECT_EQ(Effects(), 1);
    EXPECT_NEAR(w.Find("HitPoint")->transform()->localPosition().z, -1.1f, 1e-4f);
    const Vector3 v = bag->Rb->velocity();
    EXPECT_GT(v.x, 1.5f) << "knocked to the right";
    EXPECT_NEAR(v.magnitude(), bag->ForceIntensity, 0.1f);

    // It swings out and back; a punch on its left while it swings stops it, then knocks it left.
    w.RunFor(0.4f);
    EXPECT_GT(bag->transform()->position().x, 0.2f);
    w.Tap(OnBag(-0.45f, 0.2f));
    EXPECT_EQ(score->CurrentScore, 2);
    EXPECT_LT(bag->Rb->velocity().x, -1.f);
    EXPECT_NEAR(bag->Rb->velocity().magnitude(), bag->ForceIntensity, 0.1f) << "stopped first, then pushed";
    EXPECT_EQ(Effects(), 2);

    // The effects go by themselves.
    w.RunFor(1.5f);
    EXPECT_EQ(Effects(), 0);
    // The skin wobbles: its top vertices leave their rigid places while the bag swings.
    auto* skin = w.game()->GetComponentInChildren<UpdaterMesh>();
    ASSERT_NE(skin, nullptr);
    w.Tap(OnBag(0.4f, 0.5f));
    w.RunFrames(6);
    float top = 0, bottom = 0;
    const auto& rest = skin->orignalMesh->vertices();
    const auto& now = skin->meshClone->vertices();
    for (size_t i = 0; i < rest.size(); ++i) {
        const float moved = (now[i] - rest[i]).magnitude();
        if (rest[i].y > 1.3f) top = std::max(top, moved);
        if (rest[i].y < -1.5f) bottom = std::max(bottom, moved);
    }
    EXPECT_GT(top, 0.01f) << "the top wobbles";
    EXPECT_LT(bottom, top / 4) << "the bottom keeps its rigid shape";

    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(before.Differences(kit::SettingsSnapshot::Capture()), std::vector<std::string>{})
        << "the frame rate and vertical sync are given back";
}

TEST_F(PunchBagTest, TapsThatMissTheBagOrHitAnotherLayerDoNothing) {
    w.RunFor(1.5f);  // hanging still
    auto* thump = bag->m_SoundManager->BagHitSource.get();
    w.Tap(GameWorld::ScreenOf(Vector3{2.2f, 0, 0}));    // the wall beside it
    w.Tap(GameWorld::ScreenOf(Vector3{0, -2.5f, -2}));  // the floor
    // Something on the default layer in front of the bag.
    auto* shield = GameObject::Create("Shield", w.game()->transform());
    shield->transform()->SetPosition({0, 0, -2});
    shield->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 0.1f});
    w.RunFrames(3);
    w.Tap(GameWorld::ScreenOf(Vector3{0, 0, -2}));
    w.Frame();
    EXPECT_EQ(score->CurrentScore, 0);
    EXPECT_FALSE(thump->isPlaying());
    EXPECT_EQ(Effects(), 0);
    EXPECT_LT(bag->Rb->velocity().magnitude(), 0.1f);
    // The bag beside the shield still counts.
    w.Tap(OnBag(0.55f, -0.8f));
    EXPECT_EQ(score->CurrentScore, 1);
}

class PunchBagPictureTest : public PunchBagTest {
protected:
    PunchBagPictureTest() : PunchBagTest({.drawOnlyScreenshots = true}) {}
};

TEST_F(PunchBagPictureTest, TheBagInTheGymWithItsCount) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    for (int k = 0; k < 3; ++k) {
        w.Tap(OnBag(k % 2 ? -0.4f : 0.4f, 0.3f));
        w.RunFor(0.3f);
    }
    w.Tap(OnBag(0.3f, -0.2f));
    w.RunFrames(3);
    auto shot = w.Screenshot("punchbag.png");
    using kit::testing::AroundScreen;
    using kit::testing::AroundWorld;
    using kit::testing::RegionIs;
    const Vector3 middle = bag->transform()->position() + Vector3{-0.2f, -0.3f, -0.72f};
    EXPECT_TRUE(RegionIs(*shot, {"the red leather", AroundWorld(middle, 12), art::kLeather, 0.2f, 0.5f}));
    EXPECT_TRUE(RegionIs(*shot, {"the bricks", AroundWorld({-2.6f, 1.6f, 3.5f}, 12), art::kBrick, 0.2f, 0.5f}));
    EXPECT_TRUE(RegionIs(*shot, {"the count", AroundScreen(GameWorld::ScreenOf(score->ScoreDisplay.get()), 16),
                                 art::kCount, 0.2f, 0.3f}));
    EXPECT_EQ(score->ScoreDisplay->text, "4");
}

}  // namespace
}  // namespace games::punchbag
