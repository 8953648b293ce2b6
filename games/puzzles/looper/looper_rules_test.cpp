// Looper's rules without a world: the level text, the arms, the overlap of shapes and every level of
// the game solvable from a start that is not.
#include "games/puzzles/looper/looper_rules.h"

#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "games/puzzles/looper/looper.h"

namespace games::looper {
namespace {

// Pieces are listed row by row with empty cells left out, so the dot at column 1 takes no index:
// L3 is pieces[1] at column 2, and the second row holds pieces[2] to pieces[4].
TEST(LooperRules, ReadsALevelAndSaysWhyTextIsNone) {
    std::string problem;
    const auto level = ReadLevel({"E0 . L3", "X1 I2 T0"}, problem);
    ASSERT_TRUE(level) << problem;
    EXPECT_EQ(level->columns, 3);
    EXPECT_EQ(level->rows, 2);
    ASSERT_EQ(level->pieces.size(), 5u);
    EXPECT_EQ(level->pieces[1].kind, Kind::Corner);
    EXPECT_EQ(level->pieces[1].column, 2);
    EXPECT_EQ(level->pieces[1].turns, 3);
    EXPECT_EQ(level->pieces[4].row, 1);

    // Pairs a faulty text with a fragment its problem must contain. E4 fails because turns run
    // from 0 to 3; the last case has a second row shorter than the first.
    const std::pair<std::vector<std::string_view>, const char*> bad[] = {
        {{}, "no rows"},
        {{". ."}, "no pieces"},
        {{"E0 Q1"}, "\"Q1\""},
        {{"E4"}, "\"E4\""},
        {{"E0 E1", "E0"}, "1 cells, not 2"},
    };
    for (const auto& [rows, why] : bad) {
        // Cleared so that a message left by the case before cannot satisfy the search below.
        problem.clear();
        EXPECT_FALSE(ReadLevel(rows, problem));
        EXPECT_NE(problem.find(why), std::string::npos) << problem;
    }
}

// Arms are sorted directions in quarter turns, 0 to the right, and turning adds to each modulo 4:
// a corner has arms 0 and 1, so three turns give 3 and 4, which wraps to {0, 3}.
TEST(LooperRules, ArmsTurnAnticlockwise) {
    EXPECT_EQ(Arms(Kind::End, 0), (std::vector<int>{0}));
    EXPECT_EQ(Arms(Kind::End, 1), (std::vector<int>{1}));
    EXPECT_EQ(Arms(Kind::Corner, 3), (std::vector<int>{0, 3}));
    EXPECT_EQ(Arms(Kind::Straight, 1), Arms(Kind::Straight, 3));
    EXPECT_EQ(Arms(Kind::Tee, 2), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Arms(Kind::Cross, 1).size(), 4u);
}

TEST(LooperRules, OnlyArmsThatMeetOverlap) {
    const float cell = 100;
    const auto end = PieceShape(Kind::End, cell);
    // The diagonal case puts b one cell right and one down, so a's arm at 0 and b's at 90 both
    // point into the same cell and still must not count as meeting.
    const engine::Vector2 a{0, 0}, right{cell, 0}, diagonal{cell, -cell};
    struct Case {
        const char* what;
        engine::Vector2 b;
        float aDegrees, bDegrees;
        bool overlap;
    };
    const Case cases[] = {
        {"arms facing", right, 0, 180, true},
        {"an arm at the other's hub", right, 0, 90, false},
        {"arms parallel", right, 90, 90, false},
        {"arms turned away", right, 180, 0, false},
        {"a diagonal neighbour", diagonal, 0, 90, false},
        {"half way through a turn", right, 45, 180, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Overlap(end, a, c.aDegrees, end, c.b, c.bDegrees), c.overlap) << c.what;

    std::string problem;
    const auto level = ReadLevel({"E0 E2"}, problem);
    ASSERT_TRUE(level);
    EXPECT_EQ(Overlapping(*level, {0, 2}), (std::vector<bool>{true, true}));
    // Solved asks for no overlap: at {1, 2} the second end still points at the first one's hub,
    // and that counts as free.
    EXPECT_FALSE(Solved(*level, {0, 2}));
    EXPECT_TRUE(Solved(*level, {1, 2}));
    const auto crosses = ReadLevel({"X0 X0"}, problem);
    ASSERT_TRUE(crosses);
    EXPECT_FALSE(Solve(*crosses)) << "two crosses side by side always meet";
}

TEST(LooperRules, EveryLevelReadsStartsUnsolvedAndHasASolution) {
    const auto& texts = LevelTexts();
    EXPECT_GE(texts.size(), 20u);
    // Compares the text itself, so two levels with equal rows clash even when written as separate
    // literals.
    std::set<std::vector<std::string_view>> seen;
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_TRUE(seen.insert(texts[i]).second) << "the same level twice";
        std::string problem;
        const auto level = ReadLevel(texts[i], problem);
        ASSERT_TRUE(level) << problem;
        std::vector<int> start;
        for (const PieceDesign& p : level->pieces) start.push_back(p.turns);
        EXPECT_FALSE(Solved(*level, start));
        const auto turns = Solve(*level);
        ASSERT_TRUE(turns);
        EXPECT_TRUE(Solved(*level, *turns));
        EXPECT_LE(level->columns, 5);
        EXPECT_LE(level->rows, 6);
    }
}

}  // namespace
}  // namespace games::looper
