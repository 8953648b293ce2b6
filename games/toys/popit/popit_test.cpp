// The pop-it on the fixed clock: entry (locks, palette, saved model, root), sliding over bubbles,
// popping them back after a flip, model choice, and how it looks.
#include "games/toys/popit/popit.h"

#include <gtest/gtest.h>

#include "engine/physics3d/physics3d.h"
#include "games/common/testing/game_test.h"

namespace games::popit {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector2;

// Enter has to come first in each test, because it opens the toy through its home tile and brings
// the manager to life. Prefs and the static palette index must be set before that call, since the
// checks expect entry to have used them.
class PopItTest : public ::testing::Test {
protected:
    explicit PopItTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}) {}
    // The flag is written before the tile is opened, so that entry already sees it. A failed entry
    // is reported here with EXPECT, as this function returns a value and cannot use ASSERT;
    // callers then stop on a null manager.
    PopItManager* Enter(const std::string& flag = "false") {
        if (auto* m = DynamicControl::DynamicGames::ins.get()) m->isGamerewardtoshow = flag;
        tree = toy.EnterFromTile("Popit Deluxe");
        EXPECT_NE(tree, nullptr) << toy.failure();
        toy.RunFrames(1);
        return PopItManager::ins.get();
    }
    Vector2 ScreenOf(const engine::Ref<GameObject>& go) {
        return kit::testing::GameWorld::ScreenOf(go->transform()->position());
    }
    // Asks for the lock marker and not for interactable(), because the two can differ: a locked
    // button may still be interactable behind its marker.
    bool Locked(int i) { return kit::IsLocked(PopItManager::kLocks, PopItManager::ins->popModelsButtons[i].get()); }

    kit::testing::GameWorld toy;
    GameObject* tree = nullptr;
};

TEST_F(PopItTest, EntryLocksFromTheThirdModelRestoresTheSavedOneAndMovesTheRoot) {
    PlayerPrefs::SetInt("selectedmodel", 3);
    PlayerPrefs::SetInt("popItdeluxe3", 1);
    // Entry paints with the palette at the current index and then steps the index, wrapping at
    // four. Starting at 3, the materials take palette 3 and the index becomes 0, so the old value
    // must be kept here for both checks.
    const int palette = PopItManager::colorIndex;
    PopItManager* m = Enter();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->currentpopModel.get(), m->popModels[3].get())
        << "the saved model comes back even though entry locks it";
    EXPECT_TRUE(Locked(3));
    EXPECT_TRUE(Locked(2));
    EXPECT_EQ(PlayerPrefs::GetInt("popItdeluxe3"), 0);
    EXPECT_FALSE(m->popModelsButtons[3]->interactable()) << "the shown model's button";
    EXPECT_TRUE(m->popModelsButtons[2]->interactable())
        << "the selection makes other buttons interactable; the marker stands in front";
    EXPECT_NEAR(m->modelscale.z, 4.451503f, 1e-5f);
    EXPECT_EQ(PopItManager::colorIndex, (palette + 1) % 4);
    EXPECT_EQ(m->materials[1]->color(), m->ColorsList[palette].Colors[1]);
    engine::Vector3 root = tree->transform()->position();
    EXPECT_NEAR(root.x, -2.96f, 1e-4f);
    EXPECT_NEAR(root.y, 0.86f, 1e-4f);
    EXPECT_NEAR(root.z, 0.5f, 1e-4f);
    // A reward opens models from index 2 only; index 1 is never locked.
    PlayerPrefs::SetInt("popItdeluxe2", 1);
    ASSERT_TRUE(shell::RewardHooks::Run("popItdeluxe2"));
    EXPECT_FALSE(Locked(2));
    // The toy is left through the home button so that the next Enter is a fresh entry that reads
    // the prefs again.
    ASSERT_TRUE(toy.PressHome());

    PlayerPrefs::SetInt("selectedmodel", 9);  // no such model: model 0, with a log line
    PlayerPrefs::SetInt("PopDeluxeUnlock", 1);
    // Both the unlock pref and the flag are set for this entry, so the check below covers the two
    // together and does not tell which one lifts the locks.
    m = Enter("true");
    EXPECT_EQ(m->currentpopModel.get(), m->popModels[0].get());
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(Locked(i)) << i;
}

TEST_F(PopItTest, SlidingPushesEachBubbleThroughOnceAndAFlipLetsThemPopBack) {
    PlayerPrefs::SetInt("selectedmodel", 0);
    PopItManager* m = Enter();
    ASSERT_NE(m, nullptr);
    Pops* pops = m->CurrentPops();
    // An ASSERT, because the loops below index both lists up to 24.
    ASSERT_EQ(pops->frontpops.size(), 25u);
    // Along the bottom row and back again.
    toy.Press(ScreenOf(pops->frontpops[0]));
    for (int k = 1; k < 5; ++k) toy.Move(ScreenOf(pops->frontpops[k]));
    // The way back crosses bubbles 3 to 0 a second time. If a touch toggled a bubble, these four
    // would be up again and the k < 5 checks would fail.
    for (int k = 3; k >= 0; --k) toy.Move(ScreenOf(pops->frontpops[k]));
    toy.Release(ScreenOf(pops->frontpops[0]));
    toy.RunFor(0.2f);
    for (int k = 0; k < 25; ++k) {
        SCOPED_TRACE(k);
        // A front bubble and its back twin are opposites: a pushed one hides the front object and
        // shows the back one.
        EXPECT_EQ(pops->frontpops[k]->activeSelf(), k >= 5);
        EXPECT_EQ(pops->backpops[k]->activeSelf(), k < 5);
    }
    // Flip: while it turns touches do nothing; then the pushed bubbles face the player and pop back.
    m->Rotate();
    EXPECT_TRUE(m->isrotating);
    // The manager's side changes as soon as Rotate is called, while the turn itself is still
    // running; the 0.4 s below is enough for it to finish.
    EXPECT_FALSE(m->isFront);
    toy.RunFor(0.4f);
    EXPECT_FALSE(m->isrotating);
    EXPECT_FALSE(pops->statefront);
    EXPECT_TRUE(pops->backpops[2]->GetComponent<engine::Collider>()->enabled());
    // Bubble 10 was not pushed, so its front object is still active. Its collider has to be off,
    // or it could take touches from behind.
    EXPECT_FALSE(pops->frontpops[10]->GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(pops->backpops[10]->activeSelf()) << "never pushed: nothing to pop from this side";
    toy.Tap(ScreenOf(pops->backpops[2]));
    toy.RunFor(0.1f);
    EXPECT_FALSE(pops->backpops[2]->activeSelf());
    EXPECT_TRUE(pops->frontpops[2]->activeSelf());
    // Another model and back: each keeps its own side and bubbles.
    m->ChangePopModel(1);
    EXPECT_TRUE(m->isFront);
    m->ChangePopModel(0);
    // The manager's side follows the shown model: model 1 was not flipped and faces front, while
    // model 0 comes back as it was left, turned over.
    EXPECT_FALSE(m->isFront);
    EXPECT_EQ(PlayerPrefs::GetInt("selectedmodel"), 0);
}

class PopItScreenshot : public PopItTest {
protected:
    PopItScreenshot() : PopItTest(360, 640) {}
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    }
};

TEST_F(PopItScreenshot, ARainbowPopItWithARowPushedIn) {
    PlayerPrefs::SetInt("selectedmodel", 0);
    // The index is static and outlives a visit to the toy, so it is pinned before entry; otherwise
    // the red sample below would depend on which tests ran earlier.
    PopItManager::colorIndex = 0;
    PopItManager* m = Enter();
    ASSERT_NE(m, nullptr);
    Pops* pops = m->CurrentPops();
    auto rest = toy.Screenshot("popit_rest.png");
    ASSERT_TRUE(rest);
    using kit::testing::AroundScreen;
    Vector2 red = ScreenOf(pops->frontpops[2]);
    EXPECT_TRUE(
        kit::testing::RegionIs(*rest, {"a red bubble", AroundScreen(red, 4), Color(1.f, 0.4f, 0.45f), 0.25f, 0.6f}));
    toy.Press(ScreenOf(pops->frontpops[0]));
    for (int k = 1; k < 5; ++k) toy.Move(ScreenOf(pops->frontpops[k]));
    toy.Release(ScreenOf(pops->frontpops[4]));
    toy.RunFor(0.3f);
    auto pressed = toy.Screenshot("popit_pushed.png");
    ASSERT_TRUE(pressed);
    Color a = kit::testing::MeanColour(*rest, AroundScreen(red, 8)),
          b = kit::testing::MeanColour(*pressed, AroundScreen(red, 8));
    // Takes the largest change in a single channel, so a shift in one of red, green or blue is
    // enough.
    EXPECT_GT(std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}), 0.05f)
        << "the pushed bubble looks pushed in";
    // The swipe's pace keeps its figures and reads as part of the toy: bold purple on a white pill with
    // a pink bubble, not small grey text on the backdrop.
    ASSERT_TRUE(m->deltaTime);
    EXPECT_EQ(m->deltaTime->text.size(), 6u) << m->deltaTime->text;  // 0.0000: four places
    auto* badge = m->deltaTime->transform()->parent();
    ASSERT_NE(badge, nullptr);
    engine::Vector3 c[4];
    engine::RectTransform::Of(badge)->GetWorldCorners(c);
    const engine::Rect pill(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
    // Samples a strip 4 pixels wide and 6 high that starts 8 pixels in from the right edge, clear
    // of the figures and the rounded end.
    EXPECT_TRUE(kit::testing::RegionIs(
        *pressed, {"the pill's right end", {pill.xMax() - 8, pill.center().y - 3, 4, 6}, Color(1, 1, 1), 0.06f, 0.8f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *pressed, {"the pill's bubble", AroundScreen({pill.x + pill.width * 0.16f, pill.center().y}, 2),
                   Color(0.85f, 0.3f, 0.45f), 0.15f, 0.7f}));
    EXPECT_GT(kit::testing::ShareOf(*pressed, pill, Color(0.45f, 0.4f, 0.8f), 0.12f), 0.02f) << "bold purple figures";
}

}  // namespace
}  // namespace games::popit
