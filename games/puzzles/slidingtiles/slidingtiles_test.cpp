// Sliding Tiles played on the fixed clock, entered from its tile in the app's world.
#include "games/puzzles/slidingtiles/slidingtiles.h"

#include "games/common/testing/game_test.h"

namespace games::slidingtiles {
namespace {

using engine::Color;
using engine::Vector3;
using kit::testing::GameWorld;

class SlidingTilesTest : public ::testing::Test {
protected:
    // Runs before every test, so each one starts in a new world with a board that has already been
    // shuffled once.
    void SetUp() override {
        ASSERT_NE(w.EnterFromTile("Sliding Tiles"), nullptr) << w.failure();
        board = w.game()->GetComponentInChildren<SliderManager>();
        ASSERT_NE(board, nullptr);
        w.RunFrames(30);  // the tiles glide to their shuffled places
    }
    // Taps the tile standing in a place (through its target: where it is going).
    void TapPlace(int place) {
        // The slot is looked up at the moment of the tap, so after a slide the same place number
        // may mean another tile, or none.
        TilesManager* tile = board->tiles[static_cast<size_t>(place)].get();
        ASSERT_NE(tile, nullptr) << "no tile in place " << place;
        w.TapWorld(tile->targetPosition);
    }
    // Solve is asked once and its list stays valid only while each tap makes exactly the slide
    // expected, so the blank is checked after every tap. A failed assertion here leaves this
    // helper but does not by itself stop the calling test.
    void SlideHome() {
        for (int place : Solve(board->CurrentLayout())) {
            const int blank = board->emptySpaceIndex;
            TapPlace(place);
            ASSERT_EQ(board->emptySpaceIndex, place) << "the tile of place " << place << " slid into " << blank;
        }
    }

    GameWorld w;
    SliderManager* board = nullptr;
};

// Follows one completion along the clock: chime at once, the same board through the half second,
// then exactly one new shuffle.
TEST_F(SlidingTilesTest, ABoardShuffledOnEntrySolvedByTapsChimesOnceAndShufflesOnceAgain) {
    ASSERT_EQ(board->shuffles, 1);
    const Layout start = board->CurrentLayout();
    EXPECT_FALSE(IsSolved(start));
    EXPECT_TRUE(IsSolvable(start));
    SlideHome();
    EXPECT_TRUE(IsSolved(board->CurrentLayout()));
    w.RunFrames(2);
    EXPECT_TRUE(board->complete->isPlaying());
    // Two frames plus 0.4 s is still short of the half second; the 0.2 s run below carries the
    // clock past it.
    w.RunFor(0.4f);
    EXPECT_EQ(board->shuffles, 1) << "half a second before the new board";
    EXPECT_GT(board->complete->time(), 0.35f) << "the chime is not started again while the board waits";
    w.RunFor(0.2f);
    EXPECT_EQ(board->shuffles, 2);
    // A further second would bring out a second shuffle if the completion were handled more than
    // once.
    w.RunFor(1.f);
    EXPECT_EQ(board->shuffles, 2) << "one completion, one new shuffle";
    EXPECT_FALSE(IsSolved(board->CurrentLayout()));
    // Two shuffles have happened by now, yet the count equals the taps alone, so shuffling must
    // not write this log line.
    EXPECT_EQ(w.log().Count("Move box"), static_cast<int>(Solve(start).size()));
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

// Disturbs the solved board while the next shuffle is pending, so that shuffle has to start with
// the blank in place 5 instead of its home.
TEST_F(SlidingTilesTest, ATapInTheHalfSecondAfterACompletionLeavesABoardThatComesHome) {
    SlideHome();
    w.RunFrames(2);
    TapPlace(5);  // the blank is home in place 8: the tile above slides down
    ASSERT_EQ(board->emptySpaceIndex, 5);
    w.RunFor(0.6f);
    EXPECT_EQ(board->shuffles, 2);
    const Layout after = board->CurrentLayout();
    EXPECT_FALSE(IsSolved(after));
    EXPECT_TRUE(IsSolvable(after));
    EXPECT_EQ(w.Errors().size(), 0u);
    // Slots, targets and the marker stay in step.
    for (int k = 0; k < kPlaces; ++k) {
        TilesManager* tile = board->tiles[static_cast<size_t>(k)].get();
        // Slot k, the target of the tile in it and places()[k] must agree exactly; the blank's
        // slot is null and the marker stands there in its stead.
        const Vector3 place = board->places()[static_cast<size_t>(k)];
        if (k == board->emptySpaceIndex) {
            EXPECT_EQ(tile, nullptr);
            EXPECT_EQ(board->emptySpace->position(), place);
            continue;
        }
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->targetPosition, place) << "place " << k;
    }
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(SlidingTilesTest, DiagonalAndFarTilesStayAndATileTurnsGreenAsItHeadsHome) {
    const int blank = board->emptySpaceIndex;
    const Layout before = board->CurrentLayout();
    for (int k = 0; k < kPlaces; ++k) {
        // The blank is skipped too, since its slot is null and TapPlace would fail on it.
        if (k == blank || AreNeighbours(k, blank)) continue;
        TapPlace(k);  // diagonal or two away
    }
    EXPECT_EQ(board->CurrentLayout(), before);
    EXPECT_EQ(w.log().Count("Move box"), 0);
    // The last slide of the way home: that tile is green from the frame it starts to glide.
    const std::vector<int> way = Solve(before);
    ASSERT_FALSE(way.empty());
    for (size_t i = 0; i + 1 < way.size(); ++i) TapPlace(way[i]);
    // Fetched only after the earlier taps, because those slides may have changed which tile stands
    // in this place.
    TilesManager* last = board->tiles[static_cast<size_t>(way.back())].get();
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->correctPos);
    TapPlace(way.back());
    EXPECT_TRUE(last->correctPos);
    EXPECT_EQ(last->_sprite->color, Color(0, 1, 0, 1));
    EXPECT_FALSE(last->transform()->position() == last->targetPosition) << "still gliding";
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

// Checks rendered pixels, so it is skipped where no OpenGL context can be made.
TEST_F(SlidingTilesTest, TheShuffledPictureLiesInItsTrayWithHomeTilesGreen) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    // Gives the tiles time to come to rest, since the samples below are taken around their
    // targets.
    w.RunFrames(30);
    auto shot = w.Screenshot("slidingtiles.png");
    EXPECT_TRUE(kit::testing::NotBlank(*shot));
    const Vector3 blank = board->emptySpace->position();
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the dark floor of the tray in the blank place",
                                               kit::testing::AroundWorld(blank, 30), Color(0.24f, 0.15f, 0.08f)}));
    EXPECT_TRUE(
        kit::testing::RegionIs(*shot, {"the warm wash above the tray", kit::testing::AroundWorld({0, 7.f, 0}, 20),
                                       Color(0.75f, 0.75f, 0.9f), 0.12f}));
    for (int k = 0; k < kPlaces; ++k) {
        TilesManager* tile = board->tiles[static_cast<size_t>(k)].get();
        if (!tile) continue;
        const Color mean = kit::testing::MeanColour(*shot, kit::testing::AroundWorld(tile->targetPosition, 60));
        // The green tint (0, 1, 0) multiplies red and blue away, so their sum tells a home tile
        // from one showing the picture's own colours.
        if (tile->correctPos)
            EXPECT_LT(mean.r + mean.b, 0.15f) << "tile " << tile->home << " is home and green";
        else
            EXPECT_GT(mean.r + mean.b, 0.3f) << "tile " << tile->home << " shows its picture";
    }
}

}  // namespace
}  // namespace games::slidingtiles
