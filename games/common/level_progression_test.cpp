// The saved level: whatever the store holds, the level read is one that exists, and the walk past
// the last level stays or starts the cycle again.
#include "games/common/level_progression.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/world.h"

namespace games::kit {
namespace {

using engine::PlayerPrefs;

// Each test gets a fresh fixture, so its preferences and captured log lines start apart from those
// of the other tests.
class LevelProgressionTest : public ::testing::Test {
protected:
    engine::testing::World world;
    engine::LogCapture log;
};

TEST_F(LevelProgressionTest, AStoredValueReadsAsALevelThatExistsAndDamageIsReportedOnce) {
    // Five levels stored as 1-based numbers, as a game with numbered level buttons keeps them.
    struct Case {
        const char* what;
        std::function<void()> store;
        int index;
        bool warned;
    };
    // With the offset of 1, a stored 3 reads as index 2. INT_MIN is the delicate case: less 1 in
    // 32 bits it could wrap to a huge positive number and read as the last level. The float 3 is
    // refused for its type, though its value would be a real level.
    const std::vector<Case> cases = {
        {"nothing stored", [] {}, 0, false},
        {"level 3", [] { PlayerPrefs::SetInt("levelNumber", 3); }, 2, false},
        {"the last level", [] { PlayerPrefs::SetInt("levelNumber", 5); }, 4, false},
        {"zero, before the first", [] { PlayerPrefs::SetInt("levelNumber", 0); }, 0, true},
        {"negative", [] { PlayerPrefs::SetInt("levelNumber", -7); }, 0, true},
        {"the lowest int", [] { PlayerPrefs::SetInt("levelNumber", INT_MIN); }, 0, true},
        {"past the last level", [] { PlayerPrefs::SetInt("levelNumber", 99); }, 4, true},
        {"the highest int", [] { PlayerPrefs::SetInt("levelNumber", INT_MAX); }, 4, true},
        {"another game's level id", [] { PlayerPrefs::SetString("levelNumber", "Kitchen_02"); }, 0, true},
        {"a float", [] { PlayerPrefs::SetFloat("levelNumber", 3.f); }, 0, true},
    };
    for (const Case& c : cases) {
        // The cases share one world, so the store and the log are emptied before each.
        PlayerPrefs::DeleteAll();
        log.Clear();
        c.store();
        // The once-only warning is kept by the object, so each case builds a new progression that
        // is free to warn again.
        LevelProgression level({.key = "levelNumber", .levelCount = 5, .firstLevelStoredAs = 1});
        // Three reads stand for three frames; the log must still hold one line for a damaged
        // value.
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(level.Index(), c.index) << c.what;
        EXPECT_EQ(log.Count("[LevelProgression] \"levelNumber\""), c.warned ? 1 : 0) << c.what;
    }
}

TEST_F(LevelProgressionTest, WritesAreClampedAndEveryWriteTellsTheListeners) {
    LevelProgression level({.key = "levelNumber", .levelCount = 5, .firstLevelStoredAs = 1});
    std::vector<int> heard;
    level.changed.Add([&heard](int index) { heard.push_back(index); });
    // 40 is clamped to index 4 and stored as 5; the -2 below becomes index 0 and is stored as 1.
    level.Set(40);
    EXPECT_EQ(PlayerPrefs::GetInt("levelNumber"), 5);
    level.Set(-2);
    EXPECT_EQ(PlayerPrefs::GetInt("levelNumber"), 1);
    level.Set(0);  // the same level again is still a write
    EXPECT_EQ(heard, (std::vector<int>{4, 0, 0}));
    // Clamping a write is silent; warnings are kept for damaged values found in the store.
    EXPECT_FALSE(log.Contains("[LevelProgression]"));
}

TEST_F(LevelProgressionTest, PastTheLastLevelAGameEitherStaysOrStartsTheCycleAgain) {
    LevelProgression capped({.key = "levelNumber", .levelCount = 3, .firstLevelStoredAs = 1});
    // The empty store reads as index 0, so two steps reach index 2, the last of three, stored as
    // 3.
    EXPECT_EQ(capped.Advance(), LevelStep::Next);
    EXPECT_EQ(capped.Advance(), LevelStep::Next);
    int writes = 0;
    // The listener joins after the two real steps, so it counts only what the refused third step
    // writes.
    capped.changed.Add([&writes](int) { ++writes; });
    EXPECT_EQ(capped.Advance(), LevelStep::StayedAtLast);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("levelNumber"), 3);

    // A cycle of 30 stored 1..30: completing level 30 comes back to level 1.
    LevelProgression cycle({.key = "KORVEX_SAVED_NORMAL_LEVEL",
                            .levelCount = 30,
                            .firstLevelStoredAs = 1,
                            .afterLast = AfterLastLevel::Wrap});
    // The value is stored after the progression was built, which works because the index is read
    // from the store on each call. The 29 is index 28, one short of the last.
    PlayerPrefs::SetInt("KORVEX_SAVED_NORMAL_LEVEL", 29);
    EXPECT_EQ(cycle.Advance(), LevelStep::Next);
    EXPECT_EQ(PlayerPrefs::GetInt("KORVEX_SAVED_NORMAL_LEVEL"), 30);
    EXPECT_TRUE(cycle.AtLast());
    EXPECT_EQ(cycle.Advance(), LevelStep::Wrapped);
    EXPECT_EQ(PlayerPrefs::GetInt("KORVEX_SAVED_NORMAL_LEVEL"), 1);
}

TEST_F(LevelProgressionTest, AListThatShrankCanStartOverAndTheDamageIsMendedInTheStore) {
    // 0-based, as "currentLevel" is kept; the list now has 12 levels.
    struct Case {
        const char* what;
        std::function<void()> store;
        int index;
        bool written;
    };
    // The written flag says whether Mend has to replace the value. The string "4" is not parsed as
    // a number: its type alone makes it damage, and it is replaced by 0.
    const std::vector<Case> cases = {
        {"nothing stored", [] {}, 0, false},
        {"level 7", [] { PlayerPrefs::SetInt("currentLevel", 7); }, 7, false},
        {"past the last of a longer list", [] { PlayerPrefs::SetInt("currentLevel", 19); }, 0, true},
        {"the highest int", [] { PlayerPrefs::SetInt("currentLevel", INT_MAX); }, 0, true},
        {"negative", [] { PlayerPrefs::SetInt("currentLevel", -3); }, 0, true},
        {"a string", [] { PlayerPrefs::SetString("currentLevel", "4"); }, 0, true},
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        c.store();
        LevelProgression level({.key = "currentLevel", .levelCount = 12, .storedPastLast = StoredPastLast::StartsOver});
        int writes = 0;
        level.changed.Add([&writes](int) { ++writes; });
        EXPECT_EQ(level.Mend(), c.index) << c.what;
        EXPECT_EQ(writes, c.written ? 1 : 0) << c.what;
        // Only the empty store may end without a key, because Mend leaves a missing key missing;
        // level 7 keeps the key it already had.
        EXPECT_EQ(PlayerPrefs::HasKey("currentLevel"), c.written || c.index > 0) << c.what;
        if (c.written) {
            // The fallback of -1 tells a stored 0 from a value that could not be read as an int.
            EXPECT_EQ(PlayerPrefs::GetInt("currentLevel", -1), c.index) << c.what;
        }
        // The second call finds a stored value that matches the level read, so the write count
        // must not move.
        EXPECT_EQ(level.Mend(), c.index) << c.what;
        EXPECT_EQ(writes, c.written ? 1 : 0) << c.what << ": mended once";
    }
}

TEST_F(LevelProgressionTest, WithoutAKeyTheLevelLivesForTheVisitAndFollowsAShrinkingList) {
    LevelProgression level({.levelCount = 4, .afterLast = AfterLastLevel::Wrap});
    level.Set(3);
    EXPECT_EQ(level.Advance(), LevelStep::Wrapped);
    level.Set(3);
    // The remembered index stays 3 while the list drops to two levels, so the read below has to
    // clamp it to 1.
    level.SetCount(2);
    EXPECT_EQ(level.Index(), 1);
    // Nothing may reach the preferences when no key is given, whichever way the level was changed.
    EXPECT_EQ(world.prefs().size(), 0u);

    // A fresh progression is a fresh visit: the first level again.
    EXPECT_EQ(LevelProgression({.levelCount = 4}).Index(), 0);
}

}  // namespace
}  // namespace games::kit
