// The slime toy on the fixed clock: kinds and their locks, the press and its sounds, the menu (also
// across visits), the delayed tray inside the tree, the ambient rows' unlocks and how it looks.
#include "games/toys/slime/slime.h"

#include <gtest/gtest.h>

#include "engine/core/instantiate.h"
#include "games/common/testing/game_test.h"

namespace games::slime {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;

// Plays the toy through its home tile on a simulated screen and checks it from outside, by pointer
// input, direct component calls, saved keys, sound sources and pictures. Every test starts with
// Enter, which stores the tree and creates the manager that the small accessors read, so none of
// them may be used before it. Several tests go home and enter again, because saved keys and static
// state outlive a visit.
class SlimeTest : public ::testing::Test {
protected:
    explicit SlimeTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}) {}

    // The flag is set before the tile is pressed so that it is in place when the toy reads it on
    // entry. The single frame afterwards lets the components start, which is when the buttons come
    // into being. A failed entry is reported here, yet the manager is still returned, so callers
    // assert on it.
    SlimeManager* Enter(const std::string& flag = "false") {
        if (auto* m = DynamicControl::DynamicGames::ins.get()) m->isGamerewardtoshow = flag;
        tree = toy.EnterFromTile("Slime");
        EXPECT_NE(tree, nullptr) << toy.failure();
        toy.RunFrames(1);
        return SlimeManager::ins.get();
    }
    bool Locked(int k) { return kit::IsLocked(SlimeManager::kLocks, SlimeManager::ins->slimesButton[k].get()); }
    JellyfierTickle* Jelly() { return SlimeManager::ins->slime.get(); }
    Vector2 SlimeOnScreen() { return kit::testing::GameWorld::ScreenOf(Jelly()->transform()->position()); }
    // The raycaster's source list is read by position: 0 is the looping squelch, 1 the release.
    engine::AudioSource* Loop() { return SlimeManager::ins->raycaster->loopReleaseSounds[0].get(); }
    engine::AudioSource* ReleaseSound() { return SlimeManager::ins->raycaster->loopReleaseSounds[1].get(); }
    GameController* Controller() { return SlimeManager::ins->gameController.get(); }

    kit::testing::GameWorld toy;
    GameObject* tree = nullptr;
};

TEST_F(SlimeTest, EntryBuildsOneButtonPerKindAndLocksFromTheThirdWhileTheFlagIsFalse) {
    PlayerPrefs::SetInt("UnlockedSlime5", 1);  // earned before: the flag "false" takes it back
    SlimeManager* m = Enter();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->slimesButton.size(), 17u);
    EXPECT_EQ(m->currentSlime, 0);
    EXPECT_EQ(m->slimeRenderer->sharedMaterial(), m->slimes[0].material);
    EXPECT_FALSE(Locked(0));
    EXPECT_FALSE(Locked(1));
    // Kinds 0 and 1 stay open. From 2 on, each key must exist and hold 0; the default of -1 tells
    // a missing key from one written as 0, and kind 5 proves that an earned 1 is overwritten.
    for (int k = 2; k < 17; ++k) {
        EXPECT_TRUE(Locked(k)) << k;
        EXPECT_TRUE(m->slimesButton[k]->interactable()) << "the slime's marker locks, never the button";
        EXPECT_EQ(PlayerPrefs::GetInt("UnlockedSlime" + std::to_string(k), -1), 0);
    }
    // A reward opens its slime at once (unlock by key from 1).
    PlayerPrefs::SetInt("UnlockedSlime7", 1);
    // Writing the key alone doesn't touch the open toy; running the hook is what refreshes button
    // 7. Button 8 must stay locked, which would catch an index off by one.
    ASSERT_TRUE(shell::RewardHooks::Run("UnlockedSlime7"));
    EXPECT_FALSE(Locked(7));
    EXPECT_TRUE(Locked(8));
    // The marker asks for the slime's ad, logging its key.
    engine::LogCapture log;
    kit::Marker(SlimeManager::kLocks, m->slimesButton[9].get())->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(log.Contains("slimeShape = UnlockedSlime9"));
}

TEST_F(SlimeTest, OtherFlagValuesKeepEarnedSlimesAndTheAllUnlockKeyOpensEveryOne) {
    PlayerPrefs::SetInt("UnlockedSlime5", 1);
    // The capital F matters: only the exact text "false" takes earned slimes back.
    SlimeManager* m = Enter("False");
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(Locked(5));
    EXPECT_TRUE(Locked(6));
    EXPECT_FALSE(PlayerPrefs::HasKey("SlimeUnlock"));
    ASSERT_TRUE(toy.PressHome());

    // Written between the visits, since the keys are applied on entry.
    PlayerPrefs::SetInt("SlimeUnlock", 1);
    m = Enter("true");
    for (int k = 0; k < 17; ++k) EXPECT_FALSE(Locked(k)) << k;
    // Opening everything also stores each slime's own key, checked here on the last one.
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedSlime16"), 1);
}

TEST_F(SlimeTest, PressingDentsTheSlimeWithASquelchAndLiftingPlaysTheRelease) {
    ASSERT_NE(Enter(), nullptr);
    Vector2 at = SlimeOnScreen();
    toy.Press(at);
    toy.RunFor(0.3f);
    EXPECT_GT(Jelly()->Deformation(), 0.08f);
    EXPECT_TRUE(Loop()->isPlaying());
    EXPECT_TRUE(Loop()->loop);
    // The vertex nearest the finger sank into the puddle (away from the camera, along +z).
    JellyfierTickle* j = Jelly();
    // The body's own position in its own space is the origin, so the search below looks for the
    // vertex nearest the middle of the puddle.
    Vector3 local = j->transform()->InverseTransformPoint(j->transform()->position());
    size_t nearest = 0;
    for (size_t i = 0; i < j->initialVertices.size(); ++i) {
        Vector3 a = j->initialVertices[i] - local, b = j->initialVertices[nearest] - local;
        // Depth is left out of the distance, because the dome's middle lies 0.5 in front of the
        // origin and would otherwise count as far away.
        if (a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y) nearest = i;
    }
    EXPECT_GT(j->currentMeshVertices[nearest].z, j->initialVertices[nearest].z + 0.05f);

    // Slid off the slime the finger keeps the loop going; lifting it plays the release.
    toy.Move({40, 1700});
    toy.RunFor(0.2f);
    EXPECT_TRUE(Loop()->isPlaying());
    toy.Release({40, 1700});
    toy.RunFrames(1);
    // One frame after lifting, the loop must have stopped and the release begun; the release is
    // short, so a longer wait could miss it.
    EXPECT_FALSE(Loop()->isPlaying());
    EXPECT_TRUE(ReleaseSound()->isPlaying());
    toy.RunFor(2.f);
    EXPECT_LT(Jelly()->Deformation(), 0.01f) << "the jelly settles back";

    // Another kind: its softness, look and voice; the shape is kept as it is.
    SlimeManager::ins->SetSlime(1);
    // Softness, both clips and the material are compared with entry 1, so a kind that changes only
    // in part fails.
    EXPECT_EQ(Jelly()->bounceSpeed, SlimeManager::ins->slimes[1].bounceSpeed);
    EXPECT_EQ(Loop()->clip, SlimeManager::ins->slimes[1].loop);
    EXPECT_EQ(ReleaseSound()->clip, SlimeManager::ins->slimes[1].release);
    EXPECT_EQ(SlimeManager::ins->slimeRenderer->sharedMaterial(), SlimeManager::ins->slimes[1].material);
}

TEST_F(SlimeTest, TheMenuStopsTheSquelchAndAVisitLeftWithItOpenStartsWithItClosed) {
    ASSERT_NE(Enter(), nullptr);
    Vector2 at = SlimeOnScreen();
    toy.Press(at);
    toy.RunFrames(3);
    ASSERT_TRUE(Loop()->isPlaying());
    Controller()->ShowMenu();
    // Lets one update see the new state before the loop is checked.
    toy.RunFrames(1);
    EXPECT_EQ(GameController::gameState, 1);
    EXPECT_FALSE(Loop()->isPlaying());
    // Taken with the menu already open and the finger still down, so any fall from here shows that
    // the press is ignored.
    const float before = Jelly()->Deformation();
    toy.RunFor(1.5f);
    EXPECT_LT(Jelly()->Deformation(), before) << "the held finger no longer presses";
    Controller()->ShowGameFromMenu();
    toy.RunFrames(2);
    EXPECT_TRUE(Loop()->isPlaying()) << "closing the menu lets the held finger squelch again";
    toy.Release(at);

    // Left with the menu open, the next visit takes touches at once.
    Controller()->ShowMenu();
    ASSERT_TRUE(toy.PressHome()) << toy.failure();
    ASSERT_NE(Enter(), nullptr);
    // gameState is static and was left at 1 by the last visit, so entry has to put it back to 0 or
    // touches stay blocked.
    EXPECT_EQ(GameController::gameState, 0);
    toy.Press(SlimeOnScreen());
    toy.RunFor(0.2f);
    EXPECT_TRUE(Loop()->isPlaying());
    EXPECT_GT(Jelly()->Deformation(), 0.03f);
    toy.Release(SlimeOnScreen());
}

// Counts copies in the whole world by their clone name, so a tray left outside the toy's tree is
// found as well.
int TraysInWorld() {
    int n = 0;
    for (auto* go : engine::World::Current()->objects())
        if (go->name == "SlimeTray(Clone)") ++n;
    return n;
}

TEST_F(SlimeTest, TheDelayedTrayIsMadeInsideTheToyAndGoesWithIt) {
    // Repeated visits show whether trays pile up, which a single visit might hide.
    for (int visit = 0; visit < 3; ++visit) {
        ASSERT_NE(Enter(), nullptr);
        EXPECT_EQ(TraysInWorld(), 0) << "not before 0.1 s";
        toy.RunFor(0.2f);
        ASSERT_EQ(TraysInWorld(), 1);
        GameObject* tray = toy.Find("SlimeTray(Clone)");
        ASSERT_NE(tray, nullptr) << "the copy is not in the toy's tree";
        ASSERT_TRUE(toy.PressHome()) << toy.failure();
        // Gives the closed toy time to be destroyed before the count.
        toy.RunFrames(2);
        EXPECT_EQ(TraysInWorld(), 0) << "visit " << visit << " left its tray behind";
    }
}

TEST_F(SlimeTest, AmbientRowsReadAndWriteTheirUnlockByOneIndex) {
    ASSERT_NE(Enter(), nullptr);
    Controller()->ShowMenu();
    // Longer than the menu's 0.3 s slide, so it has come to rest.
    toy.RunFor(0.5f);
    AmbientManager* mixer = Controller()->soundsManager.get();
    ASSERT_EQ(mixer->sources.size(), 5u);
    ASSERT_EQ(mixer->volumeSliders.size(), 5u);
    // Captures mixer by reference on purpose of use: once mixer is assigned again for the second
    // visit, the same lambda reads the new rows instead of destroyed ones.
    auto row = [&](int i) {
        return mixer->soundsParentContent->transform()->GetChild(i)->gameObject()->GetComponent<SoundContainer>();
    };
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(row(i)->locked()) << i;
    // A press of the access button asks for the ad; the row stays locked until a reward.
    row(3)->vipAccessButton->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(row(3)->locked());
    // A reward comes in two steps, the saved key and then the hook that opens the row on screen.
    // Key 2 must stay absent, which catches a row and a key that differ by one.
    shell::RewardHooks::WriteUnlockKey("SOUNDUNLOCKED3");
    ASSERT_TRUE(shell::RewardHooks::Run("SOUNDUNLOCKED3"));
    EXPECT_FALSE(row(3)->locked());
    EXPECT_EQ(PlayerPrefs::GetInt("SOUNDUNLOCKED3"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("SOUNDUNLOCKED2"));
    // Called directly, without a reward, the unlock still has to save its key.
    mixer->UnlockSound(1);
    EXPECT_EQ(PlayerPrefs::GetInt("SOUNDUNLOCKED1"), 1);

    // A volume slider starts its sound; the fade takes every slider to 0 in about 44 frames.
    mixer->volumeSliders[1]->SetValue(1.f);
    mixer->volumeSliders[3]->SetValue(1.f);
    EXPECT_TRUE(mixer->sources[1]->isPlaying());
    EXPECT_EQ(mixer->sources[1]->volume, 1.f);
    mixer->ClearSounds();
    // Brackets the fade: after 40 frames the slider is still above 0, and after 46 it has reached
    // it. Checking the slider of sound 1 and the source of sound 3 shows that both ends of the
    // link follow.
    toy.RunFrames(40);
    EXPECT_GT(mixer->volumeSliders[1]->value(), 0.f);
    toy.RunFrames(6);
    EXPECT_EQ(mixer->volumeSliders[1]->value(), 0.f);
    EXPECT_EQ(mixer->sources[3]->volume, 0.f);

    // The next visit reads the same keys back.
    ASSERT_TRUE(toy.PressHome()) << toy.failure();
    ASSERT_NE(Enter(), nullptr);
    Controller()->ShowMenu();
    toy.RunFrames(2);
    // The old mixer went with the first visit, so the pointer has to be fetched again before any
    // row is read.
    mixer = Controller()->soundsManager.get();
    EXPECT_FALSE(row(3)->locked());
    EXPECT_FALSE(row(1)->locked());
    EXPECT_TRUE(row(2)->locked());
}

class SlimeScreenshot : public SlimeTest {
protected:
    // A third of the usual size in each direction, so the pictures hold a ninth of the pixels.
    SlimeScreenshot() : SlimeTest(360, 640) {}
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running on machines that can't render.
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    }
};

TEST_F(SlimeScreenshot, ATranslucentPuddleAtRestAndUnderAFinger) {
    ASSERT_NE(Enter(), nullptr);
    toy.RunFor(0.3f);
    Vector2 at = SlimeOnScreen();
    auto rest = toy.Screenshot("slime_rest.png");
    ASSERT_TRUE(rest);
    using kit::testing::AroundScreen;
    using kit::testing::RegionIs;
    EXPECT_TRUE(
        RegionIs(*rest, {"pink slime", AroundScreen(at + Vector2(30, -40), 6), Color(0.95f, 0.55f, 0.7f), 0.2f, 0.8f}));
    EXPECT_TRUE(kit::testing::NotBlank(*rest));
    toy.Press(at);
    toy.RunFor(0.3f);
    auto pressed = toy.Screenshot("slime_pressed.png");
    ASSERT_TRUE(pressed);
    engine::Color a = kit::testing::MeanColour(*rest, AroundScreen(at, 14)),
                  c = kit::testing::MeanColour(*pressed, AroundScreen(at, 14));
    // Takes the largest change among the three channels, since a dent may shift one colour more
    // than the others; 0.02 is about 5 steps out of 255.
    EXPECT_GT(std::max({std::fabs(a.r - c.r), std::fabs(a.g - c.g), std::fabs(a.b - c.b)}), 0.02f) << "the dent shows";
    toy.Release(at);
}

}  // namespace
}  // namespace games::slime
