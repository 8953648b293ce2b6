// Copy The Lines' rules without a world: keys, which connections may still be drawn, the checks on a
// level, and every figure of the game drawn to its end.
#include "games/puzzles/copythelines/copythelines_rules.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "games/common/spoken_clips.h"
#include "games/puzzles/copythelines/copythelines.h"

namespace games::copythelines {
namespace {

// Puts each dot at the origin and leaves the clip unset, so a test built on this level can depend
// only on the number of dots and the index pairs.
ConnectTheDotsLevelData Level(int dots, std::vector<LinePair> lines) {
    ConnectTheDotsLevelData level;
    level.name = "test";
    level.dotPositions.assign(static_cast<size_t>(dots), {0, 0});
    level.validConnections = std::move(lines);
    return level;
}

TEST(CopyTheLinesRules, AConnectionCountsOnceWhicheverWayItIsDrawn) {
    EXPECT_EQ(ConnectionKey(3, 1), "1-3");
    EXPECT_EQ(ConnectionKey(1, 3), "1-3");
    // The ends are ordered as numbers. Ordered as text, "10" would come before "2" and the key
    // would be "10-2".
    EXPECT_EQ(ConnectionKey(10, 2), "2-10");
    const auto level = Level(6, {{2, 5}, {1, 2}});
    std::set<std::string> done;
    EXPECT_TRUE(IsValidConnection(level, done, 5, 2));
    done.insert(ConnectionKey(2, 5));
    EXPECT_FALSE(IsValidConnection(level, done, 2, 5)) << "2 to 5 after 5 to 2";
    EXPECT_FALSE(IsValidConnection(level, done, 5, 2));
    // The pair is listed as 1 to 2 and only "2-5" is done, so drawing it from the far end is still
    // accepted.
    EXPECT_TRUE(IsValidConnection(level, done, 2, 1));
    EXPECT_FALSE(IsValidConnection(level, done, 1, 5)) << "not a connection of the level";
    // Dot 3 exists among the six, but a dot joined to itself is refused.
    EXPECT_FALSE(IsValidConnection(level, done, 3, 3));
}

TEST(CopyTheLinesRules, LevelsThatCouldNeverBeFinishedAreFound) {
    struct Case {
        const char* what;
        ConnectTheDotsLevelData level;
        // The exact number of entries LevelProblems returns, so one fault must not be reported
        // twice.
        size_t problems;
        // Counts distinct connections that can be drawn: 0-1, 1-0 and 1-2 give 2, because the
        // first two share a key.
        int drawable;
    };
    // With three dots the valid indices are 0 to 2, which is why {1, 3} is a fault and leaves one
    // drawable line.
    const Case cases[] = {
        {"sound", Level(3, {{0, 1}, {1, 2}}), 0, 2},
        {"a pair listed twice", Level(3, {{0, 1}, {1, 0}, {1, 2}}), 1, 2},
        {"a dot past the list", Level(3, {{0, 1}, {1, 3}}), 1, 1},
        {"a dot joined to itself", Level(3, {{0, 1}, {2, 2}}), 1, 1},
        {"nothing to draw", Level(3, {}), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LevelProblems(c.level).size(), c.problems);
        EXPECT_EQ(DrawableConnectionCount(c.level), c.drawable);
    }
}

TEST(CopyTheLinesRules, EveryFigureFromThreeDotsUpIsDrawnToItsEnd) {
    const auto levels = Levels();
    // An assertion rather than an expectation, since front() on an empty vector is undefined.
    ASSERT_GE(levels.size(), 20u);
    EXPECT_EQ(levels.front().dotPositions.size(), 3u);
    size_t largest = 0;
    for (const auto& level : levels) {
        SCOPED_TRACE(level.name);
        largest = std::max(largest, level.dotPositions.size());
        EXPECT_TRUE(LevelProblems(level).empty()) << testing::PrintToString(LevelProblems(level));
        // Drawn backwards, each connection once: every one is taken, and the last completes the level.
        std::set<std::string> done;
        // A figure that listed a pair twice would fail here on the second one, its key being in
        // the set already.
        for (const LinePair& pair : level.validConnections) {
            EXPECT_TRUE(IsValidConnection(level, done, pair.endDotIndex, pair.startDotIndex));
            done.insert(ConnectionKey(pair.endDotIndex, pair.startDotIndex));
        }
        // The two counts together show that no listed line is a duplicate or undrawable.
        EXPECT_EQ(static_cast<int>(done.size()), DrawableConnectionCount(level));
        EXPECT_EQ(done.size(), level.validConnections.size());
        // The dots stay apart on the board (a dot is 76 pixels wide).
        for (size_t i = 0; i < level.dotPositions.size(); ++i)
            for (size_t j = i + 1; j < level.dotPositions.size(); ++j)
                EXPECT_GT((level.dotPositions[i] - level.dotPositions[j]).magnitude(), 90.f) << i << " and " << j;
        ASSERT_NE(level.levelAnnouncementClip, nullptr);
        // Has to be spelled exactly as Levels() builds it, for example "Draw the tick!", because
        // the file name is derived from the phrase.
        const std::string phrase = "Draw the " + level.name + "!";
        EXPECT_TRUE(
            std::filesystem::exists(kit::SpokenClipsFolder() / "copythelines" / kit::SpokenClipFileName(phrase)))
            << "\"" << phrase << "\" is not spoken at build time";
    }
    EXPECT_GE(largest, 10u);
}

}  // namespace
}  // namespace games::copythelines
