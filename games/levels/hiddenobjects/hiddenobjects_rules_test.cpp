// Hidden Objects' rules without a world.
#include "games/levels/hiddenobjects/hiddenobjects_rules.h"

#include <gtest/gtest.h>

namespace games::hiddenobjects {
namespace {

TEST(HiddenObjectsRules, ObjectsAreGroupedByKindInOrderOfFirstAppearance) {
    // Five objects, one without a kind: index 2 is skipped, and the other four are counted.
    Registration r = RegisterObjects({{"key", false}, {"cup", false}, {"", false}, {"cup", true}, {"cup", false}});
    ASSERT_EQ(r.targets.size(), 2u);
    EXPECT_EQ(r.targets[0].objectType, "key");
    EXPECT_EQ(r.targets[0].requiredCount, 1);
    EXPECT_EQ(r.targets[1].objectType, "cup");
    EXPECT_EQ(r.targets[1].requiredCount, 3);
    EXPECT_EQ(r.targets[1].currentCount, 1);  // its found key said so
    EXPECT_EQ(r.objectsToCollect, 4);
    EXPECT_EQ(r.objectsCollected, 1);
    EXPECT_EQ(r.skipped, std::vector<int>{2});
    EXPECT_FALSE(AllComplete(r.targets));
    // With no targets there is nothing left to find.
    EXPECT_TRUE(AllComplete({}));
}

TEST(HiddenObjectsRules, KeysAndTexts) {
    // Both coordinates are padded or cut to two decimals, and the sign stays in the key.
    EXPECT_EQ(FoundKey("Level3", "Cup", 1.25f, -0.4f), "Level3_HiddenObject_Cup_1.25_-0.40");
    EXPECT_EQ(CollectedCountKey("Level3", "Cup"), "Level3_CollectedCount_Cup");
    EXPECT_EQ(CompletedKey("Premium1"), "Completed_Premium1");
    struct {
        // 3600 shows that minutes run past 59, and 59.9 that seconds are cut, not rounded up.
        float seconds;
        const char* shown;
    } times[] = {{600, "10:00"}, {59.9f, "00:59"}, {3600, "60:00"}, {0, "00:00"}, {330, "05:30"}};
    for (auto& t : times) EXPECT_EQ(FormatTime(t.seconds), t.shown) << t.seconds;
}

TEST(HiddenObjectsRules, ProgressFraction) {
    EXPECT_FLOAT_EQ(Normalize(3, 0, 12), 0.25f);
    EXPECT_FLOAT_EQ(Normalize(0, 0, 0), 0);  // an empty room shows an empty bar
    // Values outside the range are held at its ends, here 20 of 12 and then -1.
    EXPECT_FLOAT_EQ(Normalize(20, 0, 12), 1);
    EXPECT_FLOAT_EQ(Normalize(-1, 0, 12), 0);
}

TEST(HiddenObjectsRules, TheNextRoomFollowsThePlayOrderAndWraps) {
    std::vector<std::string> order{"A", "B", "C"};
    std::string warning;
    EXPECT_EQ(NextLevelName(order, "A", &warning), "B");
    EXPECT_EQ(NextLevelName(order, "C", &warning), "A");
    // NextLevelName writes the warning only when something is wrong and never clears it, so this
    // check must come before the failing calls below. It also shows that wrapping from C to A
    // gives no warning.
    EXPECT_TRUE(warning.empty());
    EXPECT_EQ(NextLevelName(order, "X", &warning), "A");
    EXPECT_NE(warning.find("not found in levelSceneNames"), std::string::npos);
    EXPECT_EQ(NextLevelName({}, "A", &warning), "");
    EXPECT_NE(warning.find("is empty"), std::string::npos);
}

TEST(HiddenObjectsRules, TheViewFitsInsideItsBounds) {
    // Half the width is 6, over aspect 2 gives 3, which is less than half the height, 5.
    EXPECT_FLOAT_EQ(MaxOrthographicSize(true, {12, 10}, 2, 2, 8), 3);
    EXPECT_FLOAT_EQ(MaxOrthographicSize(true, {4, 2}, 2, 2, 8), 2);  // raised to the closest zoom
    // Half the height is 9 and 7 / 0.5625 is about 12.4, so 9 would fit, but the limit of 8 holds.
    EXPECT_FLOAT_EQ(MaxOrthographicSize(true, {14, 18}, 0.5625f, 2, 8), 8);
    EXPECT_FLOAT_EQ(MaxOrthographicSize(false, {}, 1, 2, 8), 8);
    // A side of 0.005 counts as no bounds, so the result is the upper limit, not a fit raised to
    // 2.
    EXPECT_FLOAT_EQ(MaxOrthographicSize(true, {0.005f, 10}, 1, 2, 8), 8);
    // The centre may move within 0 +- (7 - 2), so 9 is pulled back to 5.
    EXPECT_FLOAT_EQ(ClampAxis(9, 0, 7, 2), 5);
    EXPECT_FLOAT_EQ(ClampAxis(-9, 0, 7, 2), -5);
    EXPECT_FLOAT_EQ(ClampAxis(9, 0, 1, 2), 9);  // a view wider than the bounds is left alone
}

TEST(HiddenObjectsRules, ARoomOpensWithTheOneItNames) {
    auto done = [](const std::string& id) { return id == "Level1"; };
    EXPECT_TRUE(LevelPlayable(false, "", done));
    EXPECT_TRUE(LevelPlayable(false, "Level1", done));
    EXPECT_FALSE(LevelPlayable(false, "Level2", done));
    EXPECT_FALSE(LevelPlayable(false, "level1", done));  // ids are exact
    EXPECT_TRUE(LevelPlayable(true, "Level2", done));    // premium rooms are always open
}

}  // namespace
}  // namespace games::hiddenobjects
