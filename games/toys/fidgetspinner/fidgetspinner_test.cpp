// The fidget spinner played on the fixed clock: a circular drag turns it with the finger, it spins
// on after release and slows at its decay rate, the whirr starts over after a slow spell, a grab
// stops it, and the design button cycles the seven designs.
#include "games/toys/fidgetspinner/fidgetspinner.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics2d/physics2d.h"
#include "games/common/testing/game_test.h"

namespace games::fidgetspinner {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class FidgetSpinnerTest : public ::testing::Test {
protected:
    explicit FidgetSpinnerTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}), world_(&toy.world()) {}
    void SetUp() override {
        tree_ = toy.EnterFromTile("Fidget Spinner");
        ASSERT_NE(tree_, nullptr) << toy.failure();
        spin_ = tree_->GetComponentInChildren<SpinObject>();
        ASSERT_NE(spin_, nullptr);
    }
    // A screen point at a clockwise angle from the top, radius world units from the spinner's centre.
    Vector2 Around(float clockwiseFromTop, float radius = 2.5f) const {
        float a = clockwiseFromTop * engine::Mathf::Deg2Rad;
        Vector3 c = spin_->transform()->position();
        return kit::testing::GameWorld::ScreenOf(c + Vector3(std::sin(a), std::cos(a), 0) * radius);
    }
    // Presses at `from` and circles to `to` (degrees clockwise from the top) in steps of `step`;
    // the finger stays down.
    void CircleDrag(float from, float to, float step) {
        toy.Press(Around(from));
        float dir = to >= from ? 1.f : -1.f;
        for (float a = from + dir * step; dir * (to - a) >= -1e-3f; a += dir * step) toy.Move(Around(a));
    }
    // The spinner's angle, clockwise degrees from where it started.
    float ClockwiseAngle() const {
        float z = spin_->transform()->eulerAngles().z;
        return z > 0.f ? 360.f - z : 0.f;
    }

    kit::testing::GameWorld toy;
    engine::testing::World* world_;
    GameObject* tree_ = nullptr;
    SpinObject* spin_ = nullptr;
};

TEST_F(FidgetSpinnerTest, ACircularDragTurnsItWithTheFingerThenItSlowsAtItsDecayRate) {
    CircleDrag(0, 120, 10);
    EXPECT_NEAR(ClockwiseAngle(), 120.f, 0.5f);
    EXPECT_NEAR(spin_->glPrFltDeltaRotation, 10.f, 1e-3f);
    toy.Release(Around(120));
    // Free spin: each frame turns by the last turn, which shrinks by reduce x frame time.
    float k = spin_->glPlFltDeltaReduce / 60.f;
    float before = spin_->glPrFltDeltaRotation;
    world_->RunFrames(60);
    EXPECT_NEAR(spin_->glPrFltDeltaRotation, before * std::pow(1.f - k, 60.f), 0.02f);
    // A counter-clockwise drag spins it the other way.
    CircleDrag(300, 200, 10);
    EXPECT_NEAR(spin_->glPrFltDeltaRotation, -10.f, 1e-3f);
    toy.Release(Around(200));
    world_->Frame();
    EXPECT_LT(spin_->glPrFltDeltaRotation, 0.f);
}

TEST_F(FidgetSpinnerTest, TheTurnPerFrameTakesTheShortWayAndStopsAtTheLimit) {
    // Across the top (0/360) the turn is small, not a whole turn back.
    CircleDrag(340, 380, 10);
    EXPECT_NEAR(spin_->glPrFltDeltaRotation, 10.f, 1e-3f);
    EXPECT_NEAR(ClockwiseAngle(), 40.f, 0.5f);
    // A flick of 80 degrees in one frame turns by the limit only.
    toy.Move(Around(460));
    EXPECT_FLOAT_EQ(spin_->glPrFltDeltaRotation, spin_->glPlFltDeltaLimit);
    EXPECT_NEAR(ClockwiseAngle(), 40.f + spin_->glPlFltDeltaLimit, 0.5f);
    toy.Release(Around(460));
}

TEST_F(FidgetSpinnerTest, AGrabStopsTheSpinAtOnce) {
    CircleDrag(0, 150, 25);
    toy.Release(Around(150));
    world_->RunFrames(10);
    ASSERT_GT(spin_->glPrFltDeltaRotation, 10.f);
    toy.Press(Around(90));
    EXPECT_FLOAT_EQ(spin_->glPrFltDeltaRotation, 0.f);
    EXPECT_FALSE(spin_->_fidgetSound->isPlaying());
    float angle = ClockwiseAngle();
    world_->RunFrames(5);
    EXPECT_NEAR(ClockwiseAngle(), angle, 1e-3f);
    toy.Release(Around(90));
}

TEST_F(FidgetSpinnerTest, AFullDecayInOneFrameStopsTheSpin) {
    spin_->glPlFltDeltaReduce = 60.f;  // reduce x frame time x moving speed = 1
    spin_->glPrFltDeltaRotation = 25.f;
    world_->Frame();
    EXPECT_FLOAT_EQ(spin_->glPrFltDeltaRotation, 0.f);
}

TEST_F(FidgetSpinnerTest, TheWhirrStartsOverOnceAFastSpinFollowsASlowOne) {
    auto* whirr = spin_->_fidgetSound.get();
    struct Case {
        const char* what;
        bool slowFirst;
        float spin;
        bool restarts;
    };
    for (Case c : {Case{"a fast spin after the quiet band", true, 20.f, true},
                   Case{"-6 after the band", true, -6.f, true}, Case{"+1.5 after the band", true, 1.5f, true},
                   Case{"a spin that never slowed", false, 20.f, false}, Case{"-4 stays quiet", true, -4.f, false}}) {
        SCOPED_TRACE(c.what);
        spin_->glPlFltDeltaReduce = 0.f;  // the spin keeps its speed
        spin_->shouldPlaySound = c.slowFirst;
        whirr->Stop();
        spin_->glPrFltDeltaRotation = c.spin;
        world_->Frame();
        EXPECT_EQ(whirr->isPlaying(), c.restarts);
        EXPECT_FALSE(spin_->shouldPlaySound && c.restarts);
    }
}

TEST_F(FidgetSpinnerTest, TheDesignButtonCyclesTheSevenDesigns) {
    auto* button = toy.Find("btnSpinner")->GetComponent<engine::Button>();
    for (int expected : {1, 2, 3, 4, 5, 6, 0}) {
        toy.TapRect(button);
        EXPECT_EQ(spin_->i, expected);
        EXPECT_EQ(spin_->CSpinner->sprite(), spin_->Spinners[expected]);
    }
}

TEST_F(FidgetSpinnerTest, ThePausePanelSwitchesTheSpinnerAndItsCollidersOff) {
    auto& spinning = shell::OptionsPanel::fidgetSpinnerSpinning;
    ASSERT_EQ(spinning.Count(), 1);
    spinning.Invoke(false);
    EXPECT_FALSE(spin_->enabled());
    EXPECT_FALSE(spin_->GetComponent<engine::CircleCollider2D>()->enabled());
    spin_->glPrFltDeltaRotation = 20.f;
    world_->RunFrames(3);
    EXPECT_FLOAT_EQ(spin_->glPrFltDeltaRotation, 20.f);  // it keeps its state while off
    spinning.Invoke(true);
    world_->Frame();
    EXPECT_LT(spin_->glPrFltDeltaRotation, 20.f);
    ASSERT_TRUE(toy.PressHome());
    EXPECT_EQ(spinning.Count(), 0);
}

TEST_F(FidgetSpinnerTest, SpinLogicTurnsAnObjectWithTheDrag) {
    auto* go = GameObject::Create("Knob", tree_->transform());
    go->transform()->SetPosition({0, -5, 0});
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(1.f);
    go->AddComponent<SpinLogic>();
    Vector2 at = kit::testing::GameWorld::ScreenOf({0, -5, 0});
    toy.Press(at);
    for (int i = 1; i <= 10; ++i) toy.Move(at + Vector2(20.f * i, 0));
    Vector3 e = go->transform()->localEulerAngles();
    EXPECT_GT(e.y, 180.f) << "a drag to the right turns it the other way about its up axis";
    toy.Release(at + Vector2(200, 0));
}

class FidgetSpinnerScreenshot : public FidgetSpinnerTest {
protected:
    FidgetSpinnerScreenshot() : FidgetSpinnerTest(360, 640) {}
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        FidgetSpinnerTest::SetUp();
    }
};

TEST_F(FidgetSpinnerScreenshot, TheSpinnerShowsItsLobesAndBearings) {
    world_->Frame();
    auto shot = toy.Screenshot("fidget_spinner.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    Vector3 c = spin_->transform()->position();
    // Design 0: red lobes with steel bearings at 0.3 of the diameter from the centre, straight up first.
    EXPECT_TRUE(RegionIs(*shot, {"the top bearing", AroundWorld(c + Vector3(0, 0.3f * 7.8f, 0), 3),
                                 engine::Color(0.8f, 0.82f, 0.86f), 0.2f, 0.6f}));
    EXPECT_TRUE(RegionIs(*shot, {"red body beside it", AroundWorld(c + Vector3(0, 0.3f * 7.8f + 0.95f, 0), 2),
                                 engine::Color(0.85f, 0.25f, 0.28f), 0.2f, 0.6f}));
    EXPECT_TRUE(RegionIs(*shot, {"the cap", AroundWorld(c, 3), engine::Color(0.8f, 0.82f, 0.86f), 0.2f, 0.6f}));
    EXPECT_TRUE(
        RegionIs(*shot, {"the dark desk", AroundScreen({25, 200}, 5), engine::Color(0.1f, 0.11f, 0.15f), 0.08f, 0.8f}));
}

}  // namespace
}  // namespace games::fidgetspinner
