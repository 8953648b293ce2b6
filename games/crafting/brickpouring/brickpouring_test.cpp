// Brick pouring on the fixed clock, entered from its tile: a brick poured, set and counted; a short
// hold that leaves the star fill still; the vibration switch; the restart's fresh copy inside the host;
// stored progress outside the targets; the scene light given back; what a look at the pour shows.
#include "games/crafting/brickpouring/brickpouring.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/ui/selectable.h"
#include "games/common/haptics.h"
#include "games/common/testing/game_test.h"
#include "games/crafting/brickpouring/brickpouring_rules.h"

namespace games::brickpouring {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;
using kit::testing::GameWorld;

const Vector2 kField{540.f, 900.f};  // on the scene, clear of every control

// Gives each test a fresh world with no stored progress and vibration unmuted. Tests set the
// progress they need before calling Enter, because the stored keys are read when the game starts,
// and they drive it with presses and the fixed clock.
class BrickPouringTest : public ::testing::Test {
protected:
    explicit BrickPouringTest(bool drawOnlyScreenshots = false) : w({.drawOnlyScreenshots = drawOnlyScreenshots}) {
        for (const char* key : {"Target1", "Target2", "Target3", "CurrentTarget"}) PlayerPrefs::DeleteKey(key);
        PlayerPrefs::SetInt(kit::kVibrationKey, 0);
    }
    // Opens the game the way a player does and runs two frames so that it has set itself up. It
    // can return null, so callers assert on the result before going on.
    BrickRandomization* Enter() {
        tree = w.EnterFromTile("Brick Pouring");
        EXPECT_NE(tree, nullptr) << w.failure();
        w.RunFrames(2);
        return G();
    }
    // Looked up on each call and not kept, because a restart replaces the copy and a stored
    // pointer would be left pointing at the old one.
    static BrickRandomization* G() { return BrickRandomization::Instance.get(); }
    static BowlController* B() { return BowlController::Instance.get(); }
    static UpdateFluid* F() { return G() ? G()->GetComponentInChildren<UpdateFluid>() : nullptr; }
    static platform::SimHaptics* Sim() {
        return dynamic_cast<platform::SimHaptics*>(&platform::Services::Get().haptics());
    }
    // Counts only pulses with a set length, which leaves other haptics out of the comparison.
    static int Timed() {
        int n = 0;
        for (const auto& p : Sim()->pulses) n += p.timed ? 1 : 0;
        return n;
    }
    // Holds the finger down until the mould is full, then lifts it.
    void PourFull() {
        w.Press(kField);
        // Waits at most 60 * 12 = 720 frames. A failed assertion here leaves only this helper, not
        // the calling test, so the finger then stays down.
        ASSERT_TRUE(w.RunUntil([] { return F()->Ended; }, 60 * 12)) << "famount " << F()->famount;
        w.Release(kField);
        w.RunFrames(1);
    }
    static bool Shown(int target) { return G()->Targets[static_cast<size_t>(target - 1)]->activeSelf(); }

    GameWorld w;
    GameObject* tree = nullptr;
};

TEST_F(BrickPouringTest, ABrickPouredSetsOnceWithStarsAndFillsItsPlace) {
    ASSERT_NE(Enter(), nullptr);
    // The default of -1 tells a stored 0 from a missing key, so this proves that the first run
    // wrote it.
    EXPECT_EQ(PlayerPrefs::GetInt("Target1", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentTarget"), 1);
    EXPECT_EQ(BrickRandomization::CurrentBrick, 7);
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_FALSE(G()->Element(19)->activeSelf()) << "target 1 shows empty";
    EXPECT_TRUE(B()->EnableTilt);

    // Lifting the finger pauses the fill; the bowl swings back.
    w.Press(kField);
    w.RunFor(3.f);
    EXPECT_TRUE(B()->Rotated);
    EXPECT_TRUE(B()->Fluid1->GetComponent<StreamPlayer>()->enabled()) << "the stream runs";
    w.Release(kField);
    w.RunFrames(2);
    // Read two frames after the release, once the fill has had time to notice it; a second later
    // the value must be the same.
    const float paused = F()->famount;
    EXPECT_GT(paused, 0.f);
    w.RunFor(1.f);
    EXPECT_FLOAT_EQ(F()->famount, paused);
    EXPECT_FALSE(B()->Rotated);
    EXPECT_EQ(PlayerPrefs::GetInt("Target1"), 0) << "nothing is stored before the mould is full";

    PourFull();
    EXPECT_FALSE(B()->EnableTilt) << "a full mould takes no more";
    // Taken once the mould is full, so that only the buzzes of the finish are counted from here
    // on.
    const int before = Timed();
    w.RunFor(0.45f);
    EXPECT_TRUE(G()->Bricks[7]->activeSelf()) << "the brick sets";
    // Held on: the finish runs once however long the mould stays full.
    w.Press(kField);
    w.RunFor(2.8f);
    EXPECT_FALSE(F()->Bowl->activeSelf());
    EXPECT_EQ(Timed(), before + 2) << "two buzzes of the finish, once each";
    EXPECT_TRUE(F()->Stars->activeSelf()) << "kind 7 ends with the small stars";
    w.RunFor(1.6f);
    EXPECT_EQ(PlayerPrefs::GetInt("Target1"), 1);
    EXPECT_TRUE(G()->Element(19)->activeSelf());
    EXPECT_FALSE(G()->Element(20)->activeSelf());
    w.RunFor(2.f);
    EXPECT_TRUE(G()->Element(kAppreciation)->activeSelf());
    EXPECT_NEAR(G()->Element(kAppreciation)->transform()->localScale().x, 1.f, 0.05f) << "the praise springs up";
    // Eight more seconds with the finger still down, long enough for a repeated finish to show up
    // as a second count or a further buzz.
    w.RunFor(8.f);
    EXPECT_EQ(PlayerPrefs::GetInt("Target1"), 1) << "counted once";
    EXPECT_EQ(Timed(), before + 2);
    w.Release(kField);
    EXPECT_TRUE(w.Errors().empty()) << w.Errors().front();
    ASSERT_TRUE(w.PressHome());
}

TEST_F(BrickPouringTest, TheThirdBrickCelebratesAndTheNextStartOpensTargetTwo) {
    // Two stored bricks open the last place of target 1, whose kind is 6; the brick poured here
    // fills the target.
    PlayerPrefs::SetInt("Target1", 2);
    PlayerPrefs::SetInt("CurrentTarget", 1);
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(BrickRandomization::CurrentBrick, 6);
    EXPECT_TRUE(G()->Element(20)->activeSelf());
    PourFull();
    w.RunFor(5.f);
    EXPECT_EQ(PlayerPrefs::GetInt("Target1"), 3);
    for (int p = 19; p <= 21; ++p) EXPECT_TRUE(G()->Element(p)->activeSelf()) << p;
    w.RunFor(1.f);
    // Child 0 of the camera is the celebration, which the template moves to the front.
    EXPECT_TRUE(engine::Camera::main()->transform()->GetChild(0)->gameObject()->activeSelf()) << "the celebration";

    w.TapRect(w.Find("Restart")->GetComponent<engine::Button>());
    w.RunFrames(2);
    // Target 1 is now full, so the restart plans target 2 from its first brick, which is kind 4.
    EXPECT_EQ(BrickRandomization::CurrentBrick, 4);
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentTarget"), 2);
    ASSERT_TRUE(w.PressHome());
}

TEST_F(BrickPouringTest, AHoldUnderTwoAndAHalfSecondsLeavesTheStarFillStill) {
    PlayerPrefs::SetInt("Target1", 3);
    // One brick in target 2 leads to kind 1, the star, whose fill waits longer than the stream
    // does.
    PlayerPrefs::SetInt("Target2", 1);
    PlayerPrefs::SetInt("CurrentTarget", 2);
    ASSERT_NE(Enter(), nullptr);
    ASSERT_EQ(BrickRandomization::CurrentBrick, 1);
    w.Press(kField);
    w.RunFor(2.f);
    EXPECT_TRUE(B()->Fluid1->GetComponent<StreamPlayer>()->enabled()) << "the stream runs";
    EXPECT_FALSE(B()->FluidStar->activeSelf());
    EXPECT_FLOAT_EQ(F()->famount, 0.f);
    w.Release(kField);
    w.RunFrames(2);
    w.Press(kField);
    // This hold is 3.5 seconds by itself, past the 2.5 needed, so the result does not depend on
    // whether the first hold counts toward it.
    w.RunFor(3.5f);
    EXPECT_TRUE(B()->FluidStar->activeSelf());
    EXPECT_GT(F()->famount, 0.f) << "past 2.5 s the star fills";
    w.Release(kField);
    ASSERT_TRUE(w.PressHome());
}

TEST_F(BrickPouringTest, TheVibrationSwitchMutesEveryMomentAndIsStored) {
    ASSERT_NE(Enter(), nullptr);
    G()->_vibrate->SetIsOn(true);
    EXPECT_EQ(PlayerPrefs::GetInt(kit::kVibrationKey), 1);
    // Counts every pulse and not just the timed ones, so a short haptic during the pour would fail
    // the test too.
    const size_t pulses = Sim()->pulses.size();
    PourFull();
    w.RunFor(5.f);
    EXPECT_EQ(Sim()->pulses.size(), pulses) << "no haptic and no vibration while muted";
    EXPECT_EQ(PlayerPrefs::GetInt(kit::kVibrationKey), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Target1"), 1);
    G()->_vibrate->SetIsOn(false);
    // Unmuted, a slider value of 3 has to come out as one timed pulse of 3 * 100 = 300
    // milliseconds.
    G()->vibrationSliderValue->SetValue(3.f);
    G()->VibrationMoment();
    ASSERT_FALSE(Sim()->pulses.empty());
    EXPECT_TRUE(Sim()->pulses.back().timed);
    EXPECT_EQ(Sim()->pulses.back().milliseconds, 300);
    ASSERT_TRUE(w.PressHome());
}

TEST_F(BrickPouringTest, SettingsPauseTheBowlAndAControlPressPoursNothing) {
    ASSERT_NE(Enter(), nullptr);
    w.TapRect(w.Find("Settings")->GetComponent<engine::Button>());
    w.RunFor(0.3f);
    EXPECT_TRUE(G()->settingPanel->activeSelf());
    // The bowl's component is disabled and not its object, so the bowl stays in view behind the
    // panel but no longer reacts to a hold.
    EXPECT_FALSE(B()->enabled());
    w.TapRect(w.Find("Close")->GetComponent<engine::Button>());
    w.RunFrames(2);
    EXPECT_FALSE(G()->settingPanel->activeSelf());
    EXPECT_TRUE(B()->enabled());
    // A finger held on the restart control does not tilt the bowl.
    w.Press(GameWorld::ScreenOf(w.Find("Restart")->GetComponent<engine::Button>()));
    w.RunFor(1.f);
    EXPECT_FALSE(B()->Rotated);
    ASSERT_TRUE(w.PressHome());
}

TEST_F(BrickPouringTest, ARestartReplacesTheCopyInsideTheHostAndLeavingTakesEveryCopyAndTheLight) {
    // Saved before the game is entered, because it changes the ambient colours; the end of the
    // test compares against these values.
    const engine::Color sky = engine::RenderSettings::ambientSkyColor;
    const engine::Color ground = engine::RenderSettings::ambientGroundColor;
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(engine::RenderSettings::ambientGroundColor, engine::Color(1, 1, 1, 1));
    // A Ref goes empty when its object is destroyed, which lets the test see that the first copy
    // is really gone.
    engine::Ref<BrickRandomization> first(G());
    // A restart before the mould is full stores nothing and sets up the same kind.
    w.Press(kField);
    w.RunFor(3.f);
    w.Release(kField);
    for (int i = 0; i < 3; ++i) {
        w.TapRect(w.Find("Restart")->GetComponent<engine::Button>());
        // Lets each replacement finish before the next pass looks up the Restart button, which
        // belongs to the new copy.
        w.RunFrames(2);
    }
    EXPECT_FALSE(first) << "the replaced copy is gone";
    ASSERT_NE(G(), nullptr);
    EXPECT_EQ(G()->transform()->parent(), tree->transform()) << "the new copy lives in the host";
    // The true includes inactive objects, so an old copy that was hidden but not destroyed would
    // be counted as well.
    EXPECT_EQ(engine::FindObjectsOfType<BrickRandomization>(true).size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("Target1"), 0);
    EXPECT_EQ(BrickRandomization::CurrentBrick, 7);
    EXPECT_FLOAT_EQ(F()->famount, 0.f);
    ASSERT_TRUE(w.PressHome());
    w.RunFrames(2);
    EXPECT_TRUE(engine::FindObjectsOfType<BrickRandomization>(true).empty());
    EXPECT_EQ(engine::RenderSettings::ambientSkyColor, sky);
    EXPECT_EQ(engine::RenderSettings::ambientGroundColor, ground);
}

TEST_F(BrickPouringTest, StoredProgressOutsideTheTargetsStartsOver) {
    PlayerPrefs::SetInt("Target1", 3);
    // A target has only three places, so 9 is out of range and the whole progress is dropped,
    // including the valid 3 in Target1.
    PlayerPrefs::SetInt("Target2", 9);
    PlayerPrefs::SetInt("CurrentTarget", 2);
    ASSERT_NE(Enter(), nullptr);
    EXPECT_TRUE(Shown(1)) << "a target shows";
    EXPECT_EQ(BrickRandomization::CurrentBrick, 7);
    EXPECT_EQ(PlayerPrefs::GetInt("Target1"), 0);
    // The stale key is deleted and not set to 0; Target1 alone is written again, with
    // CurrentTarget.
    EXPECT_FALSE(PlayerPrefs::HasKey("Target2"));
    PourFull();
    w.RunFor(5.f);
    EXPECT_EQ(PlayerPrefs::GetInt("Target1"), 1) << "and the next brick counts";
    ASSERT_TRUE(w.PressHome());
}

// Runs the same fixture in the mode that draws only when a screenshot is taken.
class BrickPouringScreenshot : public BrickPouringTest {
protected:
    BrickPouringScreenshot() : BrickPouringTest(true) {}
};

TEST_F(BrickPouringScreenshot, PinkLiquidPoursIntoTheHeartMould) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    // One brick in target 1 makes the next one kind 0, the heart, and leaves a finished brick in
    // the first place for the opening picture to show.
    PlayerPrefs::SetInt("Target1", 1);
    PlayerPrefs::SetInt("CurrentTarget", 1);
    ASSERT_NE(Enter(), nullptr);
    ASSERT_EQ(BrickRandomization::CurrentBrick, 0);
    auto still = w.Screenshot("brickpouring_start.png");
    w.Press(kField);
    w.RunFor(4.5f);
    auto pouring = w.Screenshot("brickpouring_pouring.png");
    ASSERT_TRUE(w.RunUntil([] { return F()->Ended; }, 60 * 10));
    w.Release(kField);
    w.RunFor(3.f);
    auto done = w.Screenshot("brickpouring_brick.png");
    // Checked before the pictures are dereferenced below.
    ASSERT_TRUE(still && pouring && done);
    using namespace kit::testing;
    // Entry 8 is the liquid of kind 0, so the stream and the finished brick are both held to the
    // same colour.
    const engine::Color pink = G()->ColorsToMake[8];
    EXPECT_TRUE(NotBlank(*still));
    // Samples 1.2 below the top of the stream, which starts at y = 2.7, so the spot lies in
    // mid-air between the bowl and the mould.
    EXPECT_TRUE(RegionIs(*pouring, {"the pink stream",
                                    AroundWorld(B()->Fluid1->transform()->position() + engine::Vector3(0, -1.2f, 0), 6),
                                    pink, 0.3f, 0.5f}));
    EXPECT_TRUE(RegionIs(*done, {"the pink heart brick",
                                 AroundWorld(G()->Bricks[0]->transform()->position() + engine::Vector3(0, 0.3f, 0), 20),
                                 pink, 0.3f, 0.5f}));
    // Uses the picture taken before the pour, so the brick seen here comes from the stored
    // progress; the colour is that of target 1's pictures.
    EXPECT_TRUE(RegionIs(
        *still, {"the made brick in target 1", AroundUI(G()->Element(19)->GetComponent<engine::RectTransform>(), 20),
                 engine::Color(0.95f, 0.6f, 0.3f), 0.25f, 0.4f}));
}

}  // namespace
}  // namespace games::brickpouring
