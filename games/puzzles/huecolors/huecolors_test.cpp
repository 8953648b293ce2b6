// Hue Colors played on the fixed clock, entered from its tile in the app's world.
#include "games/puzzles/huecolors/huecolors.h"

#include "games/common/testing/game_test.h"

namespace games::huecolors {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using kit::testing::GameWorld;

// Each test sets or deletes the stored "initial" before Enter, because that value chooses the list
// the level comes from. The helpers holding ASSERT macros return void, as those macros require.
class HueColorsTest : public ::testing::Test {
protected:
    void Enter() {
        ASSERT_NE(w.EnterFromTile("Hue Colors"), nullptr) << w.failure();
        gm = HueColorScript::ins.get();
        ASSERT_NE(gm, nullptr);
        WaitForBoard();
    }
    void WaitForBoard() {
        ASSERT_TRUE(w.RunUntil([this] { return gm->isRevealed; }, 1200)) << "the board is revealed";
    }
    void Press(GameObject* tile) { w.TapRect(tile->GetComponent<engine::RectTransform>()); }
    // A tile's name is its build number, counted down each column in turn, so number / 8 is the
    // column and number % 8 the row: 46 is column 5, row 6. std::stoi throws on a name that is no
    // number.
    size_t HomeOf(const GameObject* tile) const { return static_cast<size_t>(std::stoi(tile->name)); }
    // The tile that stands on a tile's home place now.
    GameObject* TileAt(engine::Vector3 place) const {
        // Exact comparison works because tiles are expected to stand precisely on stored
        // positions; null means that no tile stands there.
        for (auto& t : gm->myTiles)
            if (t->transform()->localPosition() == place) return t.get();
        return nullptr;
    }
    bool AtHome(const GameObject* tile) const {
        return tile->transform()->localPosition() == gm->tilePositions[HomeOf(tile)];
    }
    // Swaps every movable tile into its home place with two presses each; returns the swaps made.
    int Solve() {
        // Each swap brings one tile home for good: a tile already home is skipped, and it cannot
        // be the occupant of another tile's home. Locked tiles are home from the start, so they
        // are not pressed.
        int swaps = 0;
        for (auto& ref : gm->myTiles) {
            GameObject* tile = ref.get();
            if (AtHome(tile)) continue;
            GameObject* occupant = TileAt(gm->tilePositions[HomeOf(tile)]);
            Press(tile);
            Press(occupant);
            // Presses during a swap are ignored, so the next pair has to wait until this one has
            // settled.
            w.RunFor(0.6f);
            ++swaps;
        }
        return swaps;
    }
    // A swap that leaves the board as it was: two movable tiles swapped there and back.
    void SwapTwiceSomePair() {
        GameObject* a = gm->unlockedTiles[0].get();
        GameObject* b = gm->unlockedTiles[1].get();
        for (int i = 0; i < 2; ++i) {
            Press(a);
            Press(b);
            w.RunFor(0.6f);
        }
    }

    GameWorld w;
    HueColorScript* gm = nullptr;
};

TEST_F(HueColorsTest, TheFirstLevelIsEasySortingItWinsAndATapBringsADifficultOneFromTheFourthOn) {
    // Without the stored value the game treats the player as new and picks the easy list.
    PlayerPrefs::DeleteKey(HueColorScript::kInitialKey);
    Enter();
    ASSERT_EQ(gm->CurrentLevel(), gm->simpleLevels[static_cast<size_t>(gm->levelIndex)].get());
    EXPECT_EQ(gm->myTiles.size(), 48u);
    // The easy level locks the tiles whose column and row add up to an even number, half of the
    // 48.
    EXPECT_EQ(gm->unlockedTiles.size(), 24u);
    for (auto& t : gm->myTiles) {
        const bool lockedTile = t->transform()->GetChild(0)->gameObject()->activeSelf();
        EXPECT_TRUE(!lockedTile || AtHome(t.get())) << "locked tiles stay home";
    }
    Solve();
    ASSERT_TRUE(gm->isLevelComplete);
    EXPECT_TRUE(gm->gameCompletedHeart->activeSelf());
    // Gives the timed effects of the win time to finish before their end values are checked.
    w.RunFor(1.1f);
    EXPECT_FALSE(gm->hueHue->activeSelf());
    EXPECT_NEAR(gm->tapToNext->transform()->localScale().x, 0.35f, 1e-4f);
    EXPECT_NEAR(gm->locks[0]->transform()->localScale().x, 0.f, 1e-4f) << "the lock markers shrink away";
    // Winning alone leaves the value at 0; the tap that follows stores 1, and from then on
    // CurrentLevel reads the difficult list.
    EXPECT_EQ(PlayerPrefs::GetInt(HueColorScript::kInitialKey), 0);
    w.Tap({540, 400});
    EXPECT_EQ(PlayerPrefs::GetInt(HueColorScript::kInitialKey), 1);
    // The level is drawn at random, so the test can check just the lower bound of its index.
    EXPECT_GE(gm->levelIndex, 3);
    EXPECT_FALSE(gm->simpleLevels[0]->activeSelf());
    ASSERT_EQ(gm->CurrentLevel(), gm->difficultLevels[static_cast<size_t>(gm->levelIndex)].get());
    EXPECT_TRUE(gm->CurrentLevel()->activeSelf());
    WaitForBoard();
    Solve();
    EXPECT_TRUE(gm->isLevelComplete);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(HueColorsTest, EveryDifficultLevelSortsToItsGradientAndAWonLevelDrawnAgainShowsItsLocks) {
    PlayerPrefs::SetInt(HueColorScript::kInitialKey, 1);
    Enter();
    const size_t levels = gm->difficultLevels.size();
    ASSERT_GE(levels, 10u);
    std::vector<size_t> locked;
    // One round more than there are levels: with twelve, i = 12 gives index 0 again, a board whose
    // lock markers were shrunk by its earlier win.
    for (size_t i = 0; i <= levels; ++i) {
        const size_t index = i % levels;  // the last round draws the first level again
        // CurrentLevel follows levelIndex, so the old level must be hidden before the index
        // changes and the new one shown after.
        gm->CurrentLevel()->SetActive(false);
        gm->levelIndex = static_cast<int>(index);
        gm->CurrentLevel()->SetActive(true);
        // Routines left from the previous level must not run on into the board that Build is about
        // to set up.
        gm->StopAllCoroutines();
        gm->isLevelComplete = false;
        gm->Build();
        WaitForBoard();
        const size_t locks = 48 - gm->unlockedTiles.size();
        EXPECT_GT(locks, 0u) << "level " << index;
        // A win shrinks the markers to nothing, so this fails if a level drawn again keeps them
        // that way.
        for (auto& m : gm->locks)
            if (m->activeSelf()) {
                EXPECT_EQ(m->transform()->localScale(), engine::Vector3::one) << "level " << index;
            }
        Solve();
        EXPECT_TRUE(gm->isLevelComplete) << "level " << index << " is winnable";
        w.RunFor(0.6f);
    }
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(HueColorsTest, SelectingDeselectingLockedShakesAndPressesDuringASwapAreIgnored) {
    PlayerPrefs::SetInt(HueColorScript::kInitialKey, 1);
    Enter();
    GameObject* a = gm->unlockedTiles[0].get();
    GameObject* b = gm->unlockedTiles[1].get();
    GameObject* c = gm->unlockedTiles[2].get();
    GameObject* lockedTile = nullptr;
    // No break, so the last locked tile is taken; any of them would do.
    for (auto& t : gm->myTiles)
        if (t->transform()->GetChild(0)->gameObject()->activeSelf()) lockedTile = t.get();
    ASSERT_NE(lockedTile, nullptr);
    // Pressing the selected tile again lets it go.
    Press(a);
    EXPECT_TRUE(gm->isSwapNow);
    EXPECT_EQ(a->transform()->parent(), gm->frontParent->transform());
    Press(a);
    EXPECT_FALSE(gm->isSwapNow);
    EXPECT_FALSE(gm->tileSwap1);
    // A locked tile lets the selection go and shakes; it takes no press until the shake ends.
    Press(a);
    Press(lockedTile);
    EXPECT_FALSE(gm->tileSwap1);
    // Letting go puts the tile back under its home column, found from its build number, wherever
    // it stands on the board.
    EXPECT_EQ(a->transform()->parent(), gm->tilesParent[HomeOf(a) / 8]->transform());
    EXPECT_EQ(lockedTile->transform()->parent(), gm->lockedTileParent->transform());
    EXPECT_FALSE(lockedTile->GetComponent<engine::Button>()->interactable());
    w.RunFor(0.8f);
    EXPECT_TRUE(lockedTile->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(lockedTile->transform()->parent(), gm->tilesParent[HomeOf(lockedTile) / 8]->transform());
    EXPECT_TRUE(AtHome(lockedTile));
    // During a swap a third press changes nothing: the two tiles trade places and nothing else moves.
    const engine::Vector3 pa = a->transform()->localPosition(), pb = b->transform()->localPosition(),
                          pc = c->transform()->localPosition();
    Press(a);
    Press(b);
    // Three frames put the next presses inside the swap. One of them is on a resting tile and one
    // on a tile that is moving.
    w.RunFrames(3);
    Press(c);
    Press(a);
    w.RunFor(0.8f);
    EXPECT_EQ(a->transform()->localPosition(), pb);
    EXPECT_EQ(b->transform()->localPosition(), pa);
    EXPECT_EQ(c->transform()->localPosition(), pc);
    EXPECT_FALSE(gm->tileSwap1);
    EXPECT_FALSE(gm->isSwapNow);
    EXPECT_NEAR(a->transform()->localScale().x, 1.f, 1e-4f);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(HueColorsTest, ABoardLeftSolvedByTheShuffleWaitsForASwap) {
    PlayerPrefs::SetInt(HueColorScript::kInitialKey, 1);
    Enter();
    // Moves the tiles directly, without tileButton, so the board becomes whole with no swap having
    // taken place.
    for (size_t i = 0; i < gm->myTiles.size(); ++i) gm->myTiles[i]->transform()->SetLocalPosition(gm->tilePositions[i]);
    w.RunFor(1.f);
    // A whole second passes without a win, which shows that standing sorted is not enough; the
    // swap pair below ends on the same board and does win.
    EXPECT_FALSE(gm->isLevelComplete);
    SwapTwiceSomePair();
    EXPECT_TRUE(gm->isLevelComplete);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(HueColorsTest, TheRevealedBoardShowsItsGradientWithLockedDots) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    PlayerPrefs::DeleteKey(HueColorScript::kInitialKey);
    Enter();
    w.RunFor(0.3f);
    auto shot = w.Screenshot("huecolors.png");
    // These are column 0 rows 1 and 3, and column 5 row 6; their sums 1, 3 and 11 are odd, so the
    // easy rule leaves them movable.
    for (int i : {1, 3, 46}) {  // movable tiles of the easy level
        GameObject* tile = gm->myTiles[static_cast<size_t>(i)].get();
        const engine::Vector2 at = GameWorld::ScreenOf(tile->GetComponent<engine::RectTransform>());
        const engine::Color colour = tile->GetComponent<engine::Image>()->color;
        // The tile may stand anywhere after the shuffle, so both the place and the colour are read
        // from the tile itself. The tolerance of 0.14 covers the sprite's shading, which darkens a
        // full channel by up to 0.12.
        EXPECT_TRUE(
            kit::testing::RegionIs(*shot, {"tile " + std::to_string(i) + " in its colour",
                                           kit::testing::AroundScreen(at + engine::Vector2(0, 40), 8), colour, 0.14f}));
    }
    // Column 0, row 0 has an even sum, so this tile is locked and still on its own place.
    GameObject* lockedTile = gm->myTiles[0].get();
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"a locked dot",
                kit::testing::AroundScreen(GameWorld::ScreenOf(lockedTile->GetComponent<engine::RectTransform>()), 4),
                engine::Color(0.15f, 0.15f, 0.17f), 0.15f}));
}

}  // namespace
}  // namespace games::huecolors
