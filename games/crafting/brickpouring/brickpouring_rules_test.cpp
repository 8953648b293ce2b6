// Brick pouring's progress table and vibration length, without a world.
#include "games/crafting/brickpouring/brickpouring_rules.h"

#include <gtest/gtest.h>

namespace games::brickpouring {
namespace {

// One stored state and the plan it must give. The stored braces list the counts of Target1 to
// Target3 and then CurrentTarget, and empty braces mean a missing key, which is not the same as 0:
// a first run and an empty target 1 open the same target, but only the first run writes keys.
struct Row {
    const char* what;
    StoredProgress stored;
    // The draw decides only in the rows where all three targets are full: 0 opens target 1, 1
    // opens target 2 and 2 opens target 3.
    int random3;
    int target, places, kind;
    bool startedOver;
    // Compared as a whole vector, so order counts: the opened target's zero comes first and
    // CurrentTarget after it.
    std::vector<std::pair<std::string, int>> writes;
};

TEST(BrickPouringRules, EveryStoredProgressOpensItsTargetWithItsKind) {
    const std::vector<Row> rows = {
        {"first run", {}, 0, 1, 0, 7, false, {{"Target1", 0}, {"CurrentTarget", 1}}},
        {"target 1 empty", {0, {}, {}, 1}, 0, 1, 0, 7, false, {}},
        {"one brick", {1, {}, {}, 1}, 0, 1, 1, 0, false, {}},
        {"two bricks", {2, {}, {}, 1}, 0, 1, 2, 6, false, {}},
        {"target 1 full", {3, {}, {}, 1}, 0, 2, 0, 4, false, {{"Target2", 0}, {"CurrentTarget", 2}}},
        {"target 2, one", {3, 1, {}, 2}, 0, 2, 1, 1, false, {}},
        {"target 2, two", {3, 2, {}, 2}, 0, 2, 2, 5, false, {}},
        {"target 2 full", {3, 3, {}, 2}, 0, 3, 0, 6, false, {{"Target3", 0}, {"CurrentTarget", 3}}},
        {"target 3, one", {3, 3, 1, 3}, 0, 3, 1, 0, false, {}},
        {"target 3, two", {3, 3, 2, 3}, 0, 3, 2, 1, false, {}},
        {"all full, draw 2", {3, 3, 3, 3}, 2, 3, 0, 6, false, {{"Target3", 0}, {"CurrentTarget", 3}}},
        {"all full, draw 1", {3, 3, 5, 3}, 1, 2, 0, 4, false, {{"Target2", 0}, {"CurrentTarget", 2}}},
        {"all full, draw 0", {3, 3, 3, 3}, 0, 1, 0, 7, false, {{"Target1", 0}, {"CurrentTarget", 1}}},
        // Outside the table: a fresh start rather than no target at all.
        {"negative count", {-1, {}, {}, 1}, 0, 1, 0, 7, true, {{"Target1", 0}, {"CurrentTarget", 1}}},
        {"target 1 over", {7, {}, {}, 1}, 0, 1, 0, 7, true, {{"Target1", 0}, {"CurrentTarget", 1}}},
        {"target 2 over", {3, 4, {}, 2}, 0, 1, 0, 7, true, {{"Target1", 0}, {"CurrentTarget", 1}}},
        {"target 3 negative", {3, 3, -2, 3}, 0, 1, 0, 7, true, {{"Target1", 0}, {"CurrentTarget", 1}}},
        {"current target 0", {2, {}, {}, 0}, 0, 1, 0, 7, true, {{"Target1", 0}, {"CurrentTarget", 1}}},
        {"current target missing", {1, {}, {}, {}}, 0, 1, 0, 7, true, {{"Target1", 0}, {"CurrentTarget", 1}}},
        {"current target 9 while opening", {3, {}, {}, 9}, 0, 2, 0, 4, false, {{"Target2", 0}, {"CurrentTarget", 2}}},
    };
    for (const Row& r : rows) {
        // Names the row in a failure, since all rows run through the same checks.
        SCOPED_TRACE(r.what);
        const StartPlan plan = PlanStart(r.stored, r.random3);
        EXPECT_EQ(plan.target, r.target);
        EXPECT_EQ(plan.placesShown, r.places);
        EXPECT_EQ(plan.kind, r.kind);
        EXPECT_EQ(plan.startedOver, r.startedOver);
        EXPECT_EQ(plan.writes, r.writes);
    }
    // A draw re-opens the targets from its choice on; a fresh start clears every key.
    EXPECT_EQ(PlanStart({3, 3, 3, 3}, 1).deletes, (std::vector<std::string>{"Target2", "Target3"}));
    // Draw 0 re-opens all three targets and so deletes three keys; the count 9 below is out of
    // range, and that fresh start drops CurrentTarget as well, which makes four.
    EXPECT_EQ(PlanStart({3, 3, 3, 3}, 0).deletes.size(), 3u);
    EXPECT_EQ(PlanStart({9, {}, {}, 1}, 0).deletes.size(), 4u);
}

TEST(BrickPouringRules, ShapesStarsAndTheVibrationsLength) {
    EXPECT_EQ(FillOf(0), FillShape::Heart);
    EXPECT_EQ(FillOf(1), FillShape::Star);
    for (int k = 2; k < kKinds; ++k) EXPECT_EQ(FillOf(k), FillShape::Tile);
    EXPECT_TRUE(BigStars(4));
    EXPECT_FALSE(BigStars(6));
    // Places are numbered from 19, three to a target, so target 2 starts at 19 + 3 = 22; target 4
    // does not exist and gives -1.
    EXPECT_EQ(FirstPlace(2), 22);
    EXPECT_EQ(FirstPlace(4), -1);
    EXPECT_EQ(VibrationMilliseconds(1.4f), 100);
    // 2.5 rounds to 2 and gives 200, while 3.5 rounds to 4 and gives 400; rounding halves up would
    // give 300 here.
    EXPECT_EQ(VibrationMilliseconds(2.5f), 200) << "halves go to the even number";
    EXPECT_EQ(VibrationMilliseconds(3.5f), 400);
    EXPECT_EQ(VibrationMilliseconds(-2.f), 0);
}

}  // namespace
}  // namespace games::brickpouring
