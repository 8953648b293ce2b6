// The desk lamp played on the fixed clock: a click on the red switch turns the light on and off with
// a click sound, a click elsewhere changes nothing, and the screen's sleep time-out the lamp sets to
// never comes back when the toy is left.
#include "games/toys/desklamp/desklamp.h"

#include <gtest/gtest.h>

#include "games/common/testing/game_test.h"

namespace games::desklamp {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class DeskLampTest : public ::testing::Test {
protected:
    explicit DeskLampTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}), world_(&toy.world()) {}
    void SetUp() override {
        engine::Screen::SetSleepTimeout(45);
        tree_ = toy.EnterFromTile("Desk Lamp");
        ASSERT_NE(tree_, nullptr) << toy.failure();
        lamp_ = scripforbuttonlamp::instance.get();
        ASSERT_NE(lamp_, nullptr);
    }
    void ClickSwitch() { toy.TapWorld(toy.Find("redbtn")->transform()->position()); }
    bool Lit() const { return lamp_->_light->activeSelf(); }

    kit::testing::GameWorld toy;
    engine::testing::World* world_;
    GameObject* tree_ = nullptr;
    scripforbuttonlamp* lamp_ = nullptr;
};

TEST_F(DeskLampTest, TheRedSwitchTurnsTheLightOnAndOffWithAClick) {
    EXPECT_FALSE(Lit());
    EXPECT_TRUE(lamp_->anmatr->GetBool("off"));
    engine::Transform* cap = toy.Find("Cap")->transform();
    struct Step {
        bool lit;
        float capBelow;  // the cap is pressed in while the light is on
    };
    for (Step s : {Step{true, -0.03f}, Step{false, 1.f}, Step{true, -0.03f}}) {
        SCOPED_TRACE(s.lit);
        ClickSwitch();
        EXPECT_EQ(Lit(), s.lit);
        EXPECT_EQ(lamp_->anmatr->GetBool("on"), s.lit);
        EXPECT_EQ(lamp_->anmatr->GetBool("off"), !s.lit);
        EXPECT_TRUE(lamp_->asource->isPlaying());
        EXPECT_EQ(lamp_->hit.collider->gameObject()->name, "redbtn");
        world_->RunFor(0.3f);
        EXPECT_EQ(cap->localPosition().y < -0.03f, s.lit);
    }
    auto* spot = lamp_->_light->GetComponent<engine::Light>();
    EXPECT_FLOAT_EQ(spot->intensity, 1.f);
    EXPECT_EQ(spot->color, engine::Color::white);
}

TEST_F(DeskLampTest, AClickAnywhereElseLeavesTheLampAsItWas) {
    for (Vector3 at : {Vector3(2.5f, 4.f, 0), Vector3(-1.6f, -3.6f, 0), Vector3(2.2f, -3.5f, 0)}) {
        toy.TapWorld(at);
        EXPECT_FALSE(Lit());
        EXPECT_FALSE(lamp_->asource->isPlaying());
    }
    ClickSwitch();
    EXPECT_TRUE(Lit());
}

// The fault: the lamp set the screen never to sleep and left it so for the rest of the app.
TEST_F(DeskLampTest, TheScreenNeverSleepsInTheToyAndGetsItsTimeOutBackAfter) {
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
    ASSERT_TRUE(toy.PressHome()) << toy.failure();
    EXPECT_EQ(engine::Screen::sleepTimeout(), 45);
    EXPECT_EQ(scripforbuttonlamp::instance.get(), nullptr);
    // Left by the next-game button with the light on, too.
    engine::Screen::SetSleepTimeout(120);
    ASSERT_NE(toy.EnterFromTile("Desk Lamp"), nullptr) << toy.failure();
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
    lamp_ = scripforbuttonlamp::instance.get();
    ClickSwitch();
    ASSERT_TRUE(toy.PressNextGame()) << toy.failure();
    EXPECT_EQ(engine::Screen::sleepTimeout(), 120);
}

class DeskLampScreenshot : public DeskLampTest {
protected:
    DeskLampScreenshot() : DeskLampTest(360, 640) {}
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        DeskLampTest::SetUp();
    }
};

TEST_F(DeskLampScreenshot, TheLampLightsUpTheDesk) {
    using namespace kit::testing;
    auto dark = toy.Screenshot("desk_lamp_off.png");
    ClickSwitch();
    world_->RunFor(0.3f);
    auto lit = toy.Screenshot("desk_lamp_on.png");
    ASSERT_TRUE(dark && lit);
    engine::Rect pool = AroundWorld({2.6f, -3.5f, 0}, 6);
    engine::Color before = MeanColour(*dark, pool), after = MeanColour(*lit, pool);
    EXPECT_GT(after.r, before.r + 0.25f) << "the desk under the shade should light up";
    EXPECT_GT(after.r, after.b + 0.15f) << "with a warm light";
    EXPECT_TRUE(
        RegionIs(*lit, {"the bulb", AroundWorld({1.3f, 1.6f, 0}, 3), engine::Color(1.f, 0.98f, 0.9f), 0.12f, 0.7f}));
    EXPECT_TRUE(RegionIs(
        *lit, {"the red switch", AroundWorld({-0.55f, -3.6f, 0}, 2), engine::Color(0.85f, 0.15f, 0.13f), 0.2f, 0.5f}));
    EXPECT_TRUE(RegionIs(
        *dark, {"the night wall", AroundWorld({3.5f, 5.5f, 0}, 4), engine::Color(0.12f, 0.13f, 0.2f), 0.08f, 0.8f}));
}

}  // namespace
}  // namespace games::desklamp
