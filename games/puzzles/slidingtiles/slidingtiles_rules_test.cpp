// The sliding board's rules without a world: slides, shuffles that always come home, the solver.
#include "games/puzzles/slidingtiles/slidingtiles_rules.h"

#include <random>

#include <gtest/gtest.h>

namespace games::slidingtiles {
namespace {

TEST(SlidingTilesRulesTest, OnlyATileBesideTheBlankSlides) {
    Layout layout = Solved();  // the blank in the bottom right
    struct Case {
        int place;
        bool slides;
    };
    for (const Case c : {Case{7, true}, Case{5, true}, Case{4, false}, Case{6, false}, Case{2, false}, Case{8, false},
                         Case{-1, false}, Case{9, false}}) {
        Layout copy = layout;
        EXPECT_EQ(Slide(copy, c.place), c.slides) << c.place;
        EXPECT_EQ(copy == layout, !c.slides) << c.place;
    }
    // Places at a row's end are no neighbours of the next row's start.
    EXPECT_FALSE(AreNeighbours(2, 3));
    EXPECT_FALSE(AreNeighbours(5, 6));
    EXPECT_EQ(NeighboursOf(4), (std::vector<int>{1, 3, 5, 7}));
}

TEST(SlidingTilesRulesTest, EveryShuffleFromAnyBoardEndsUnsolvedAndComesHome) {
    std::mt19937 rng(36);
    auto draw = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Layout layout = Solved();
    for (int round = 0; round < 40; ++round) {
        // Shuffle from wherever the blank stands, as after a tap in the completion's half second.
        const std::vector<int> slides = ShuffleSlides(layout, round % 2 ? 60 : 1, draw);
        for (int place : slides) ASSERT_TRUE(Slide(layout, place)) << "every step is a legal slide";
        EXPECT_FALSE(IsSolved(layout));
        EXPECT_TRUE(IsSolvable(layout));
        const std::vector<int> way = Solve(layout);
        ASSERT_FALSE(way.empty());
        Layout played = layout;
        for (int place : way) ASSERT_TRUE(Slide(played, place));
        EXPECT_TRUE(IsSolved(played));
        EXPECT_LE(way.size(), 31u) << "no 3 x 3 board needs more";
        if (round % 3 == 0) layout = played;
    }
}

TEST(SlidingTilesRulesTest, TheSolverKnowsTheBoardsThatCannotComeHome) {
    // Two tiles swapped by hand, as a random exchange of places leaves half the boards.
    Layout swapped = Solved();
    std::swap(swapped[0], swapped[1]);
    EXPECT_FALSE(IsSolvable(swapped));
    EXPECT_TRUE(Solve(swapped).empty());
    EXPECT_TRUE(Solve(Solved()).empty());
    Layout noBlank = Solved();
    noBlank[8] = 0;
    EXPECT_FALSE(IsSolvable(noBlank));
    // The hardest boards take 31 slides.
    const Layout hardest = {7, 5, 6, 1, 4, 3, 2, kBlank, 0};
    ASSERT_TRUE(IsSolvable(hardest));
    EXPECT_EQ(Solve(hardest).size(), 31u);
}

}  // namespace
}  // namespace games::slidingtiles
