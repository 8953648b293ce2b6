// Dot Connect's rules without a world: the board's clears, breaks, water and refill, the path a drag
// builds, the mission counters and the shipped levels, each played to a win by a greedy player.
#include "games/levels/dotconnect/dotconnect_rules.h"

#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

namespace games::Pipweave {
namespace {

using K = BoardStep::Kind;
constexpr DotColor R = DotColor::Red, B = DotColor::Blue, G = DotColor::Green, Y = DotColor::Yellow;
constexpr TileType N = TileType::Normal, E = TileType::Empty, X = TileType::Breakable, W = TileType::WaterFiller;

LevelData Level(int columns, int rows, std::vector<DotColor> dots, std::vector<TileType> tiles = {}) {
    LevelData l;
    l.columns = columns;
    l.rows = rows;
    l.initialDots = std::move(dots);
    l.tileTypes = tiles.empty() ? std::vector<TileType>(l.initialDots.size(), N) : std::move(tiles);
    return l;
}

// Draws that always give the first allowed colour (or red), so the refill is predictable.
BoardModel Board(const LevelData& l, int colour = 0) {
    return BoardModel(l, [colour](int n) { return colour % n; });
}

std::vector<BoardStep> Of(const std::vector<BoardStep>& steps, K kind) {
    std::vector<BoardStep> out;
    std::copy_if(steps.begin(), steps.end(), std::back_inserter(out),
                 [kind](const BoardStep& s) { return s.kind == kind; });
    return out;
}

TEST(DotBoardRules, ATwoDotPathClearsDropsTheDotsAboveAndRefillsBottomCellFirst) {
    // 2 columns, 3 rows (top row first): the two reds at the bottom go, blue and green fall.
    BoardModel b = Board(Level(2, 3, {B, G, Y, Y, R, R}));
    const auto steps = b.ClearPath({{0, 0}, {1, 0}});
    const auto clears = Of(steps, K::Clear);
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_FLOAT_EQ(clears[0].waitAfter, 0.05f) << "the dots shrink one after the other";
    EXPECT_EQ(b.DotAt({0, 0})->color, Y);
    EXPECT_EQ(b.DotAt({0, 1})->color, B);
    EXPECT_EQ(b.DotAt({1, 1})->color, G);
    const auto spawns = Of(steps, K::Spawn);
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0].cell, (Cell{0, 2}));
    EXPECT_EQ(spawns[1].cell, (Cell{1, 2}));
    EXPECT_EQ(b.CountDots(), 6);
    // Fewer than two dots clear nothing.
    EXPECT_TRUE(b.ClearPath({{0, 0}}).empty());
}

TEST(DotBoardRules, BreakablesBreakOnceUnderOrBesideAClearAndHoldTheirDotsUp) {
    // Bottom row: red on a breakable, red, blue; the far breakable on the top row is no neighbour.
    BoardModel b = Board(Level(3, 2, {G, G, G, R, R, B}, {N, N, X, X, N, N}));
    const auto steps = b.ClearPath({{0, 0}, {1, 0}});
    int breaks = 0;
    for (const auto& s : steps) breaks += s.broke ? 1 : 0;
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(b.TileAt({0, 0})->type, N);
    EXPECT_EQ(b.TileAt({2, 1})->type, X);
    // A breakable beside three cleared cells is reported once.
    BoardModel c = Board(Level(3, 2, {R, G, R, R, R, R}, {N, X, N, N, N, N}));
    const auto more = c.ClearPath({{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}});
    EXPECT_EQ(std::count_if(more.begin(), more.end(), [](const BoardStep& s) { return s.broke; }), 1);
    // One column, bottom up: red, red, red, blue on a breakable, green. Blue falls out of its
    // breakable; green cannot pass it, and the emptied breakable gets a new dot.
    BoardModel d = Board(Level(1, 5, {G, B, R, R, R}, {N, X, N, N, N}));
    const int green = d.DotAt({0, 4})->id;
    d.ClearPath({{0, 0}, {0, 1}});
    EXPECT_EQ(d.DotAt({0, 4})->id, green);
    EXPECT_EQ(d.DotAt({0, 1})->color, B);
    EXPECT_EQ(d.TileAt({0, 3})->type, X);
    EXPECT_TRUE(d.DotAt({0, 3}).has_value());
    EXPECT_EQ(d.CountDots(), 5);
}

TEST(DotBoardRules, AGapInAColumnStopsTheFallAndNeverFills) {
    // One column, bottom up: red, red, empty, green.
    BoardModel b = Board(Level(1, 4, {G, B, R, R}, {N, E, N, N}), 2);
    b.ClearPath({{0, 0}, {0, 1}});
    EXPECT_EQ(b.DotAt({0, 3})->color, G) << "the dot above the gap stays";
    EXPECT_FALSE(b.DotAt({0, 2}).has_value());
    EXPECT_TRUE(b.DotAt({0, 0}).has_value());
    EXPECT_TRUE(b.DotAt({0, 1}).has_value());
}

TEST(DotBoardRules, WaterFloodsTheClearedCellsJoinedToItCellByCellAndNeverCountsItsSprings) {
    // Bottom row: water spring, then four reds; the row above blue.
    BoardModel b = Board(Level(5, 2, {B, B, B, B, B, G, R, R, R, R}, {N, N, N, N, N, W, N, N, N, N}));
    const auto steps = b.ClearPath({{1, 0}, {2, 0}, {3, 0}, {4, 0}});
    const auto water = Of(steps, K::Water);
    ASSERT_EQ(water.size(), 4u);
    EXPECT_EQ(water.front().cell, (Cell{1, 0})) << "the cell next to the spring first";
    for (const auto& s : water) EXPECT_TRUE(s.countsWater);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(b.TileAt({x, 0})->type, W);
    // A path not joined to water stays dry; a clear on the spring itself is not counted.
    BoardModel c = Board(Level(4, 2, {B, B, R, R, R, G, G, G}, {N, N, N, N, W, N, N, N}));
    const auto dry = c.ClearPath({{2, 1}, {3, 1}});
    EXPECT_TRUE(Of(dry, K::Water).empty());
    EXPECT_EQ(c.TileAt({2, 1})->type, N);
    const auto spring = c.ClearPath({{0, 0}, {0, 1}});
    EXPECT_FALSE(std::any_of(spring.begin(), spring.end(), [](const BoardStep& s) {
        return s.countsWater && s.cell == Cell{0, 0};
    }));
}

TEST(DotBoardRules, TheRefillDrawsFromTheAllowedColoursAndPrefersAColourThatMatches) {
    LevelData l = Level(3, 2, {R, R, R, B, B, B});
    l.allowedColors = {Y};
    BoardModel b = Board(l, 3);
    b.ClearPath({{0, 0}, {1, 0}, {2, 0}});
    for (int x = 0; x < 3; ++x) EXPECT_EQ(b.DotAt({x, 1})->color, Y);
    // An emptied board's first dot has no neighbours: all ten draws are made.
    int draws = 0;
    BoardModel r(Level(2, 2, {R, R, R, R}), [&draws](int n) {
        ++draws;
        return draws % n;
    });
    r.ResetGrid();
    EXPECT_GE(draws, 10);
}

TEST(DotBoardRules, TheColourClearFloodsFromWaterAndReturnsNothingWhenNoDotIsFree) {
    // Top row: green on a breakable, green, red; bottom row: yellow on a spring, green, green.
    BoardModel b = Board(Level(3, 2, {G, G, R, Y, G, G}, {X, N, N, W, N, N}), 1);
    const auto steps = b.ClearColor(G);
    EXPECT_EQ(Of(steps, K::Water).size(), 4u) << "every cell joined to the spring through greens";
    EXPECT_EQ(Of(steps, K::Clear).size(), 3u) << "the green on the breakable was left out";
    EXPECT_EQ(b.TileAt({0, 1})->type, W) << "but its cell was flooded, and its dot stays";
    EXPECT_EQ(b.DotAt({0, 1})->color, G);
    // Only greens on unbroken breakables: nothing to do.
    BoardModel c = Board(Level(2, 1, {G, R}, {X, N}));
    EXPECT_TRUE(c.ClearColor(G).empty());
    EXPECT_TRUE(c.DotAt({0, 0}).has_value());
}

TEST(DotBoardRules, RowAndColumnClearTheCrossOnceAndTheResetAndShuffleReportNothing) {
    std::vector<DotColor> dots(63, R);
    for (size_t i = 0; i < dots.size(); ++i) dots[i] = static_cast<DotColor>(i % 4);
    std::vector<TileType> tiles(63, N);
    tiles[static_cast<size_t>(Level(7, 9, dots).IndexOf(0, 4))] = X;
    BoardModel b = Board(Level(7, 9, dots, tiles));
    const auto steps = b.ClearRowAndColumn({3, 4});
    const auto clears = Of(steps, K::Clear);
    EXPECT_EQ(clears.size(), 15u);
    EXPECT_TRUE(std::any_of(clears.begin(), clears.end(), [](const BoardStep& s) {
        return s.cell == Cell{0, 4} && s.broke;
    }));
    EXPECT_EQ(b.CountDots(), 63);

    const auto reset = b.ResetGrid();
    EXPECT_TRUE(Of(reset, K::Clear).empty());
    EXPECT_EQ(Of(reset, K::Remove).size(), 63u);
    EXPECT_EQ(b.CountDots(), 63);

    std::map<int, int> before;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 9; ++y) ++before[static_cast<int>(b.DotAt({x, y})->color)];
    const auto moves = b.Shuffle();
    EXPECT_EQ(Of(moves, K::Move).size(), 63u);
    std::map<int, int> after;
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 9; ++y) {
            ASSERT_TRUE(b.DotAt({x, y}).has_value());
            ++after[static_cast<int>(b.DotAt({x, y})->color)];
        }
    EXPECT_EQ(before, after);
}

TEST(PathRules, PathsFollowNeighboursOfOneColourBacktrackAndCloseLoops) {
    PathBuilder p;
    EXPECT_EQ(p.TryAdd({0, 0}, R).soundIndex, 0);
    EXPECT_EQ(p.TryAdd({1, 1}, R).result, PathBuilder::Result::Ignored) << "a diagonal";
    EXPECT_EQ(p.TryAdd({2, 0}, R).result, PathBuilder::Result::Ignored) << "two cells away";
    EXPECT_EQ(p.TryAdd({0, 1}, B).result, PathBuilder::Result::Ignored) << "another colour";
    auto second = p.TryAdd({1, 0}, R);
    EXPECT_EQ(second.result, PathBuilder::Result::Extended);
    EXPECT_EQ(second.soundIndex, 2);
    auto back = p.TryAdd({0, 0}, R);
    EXPECT_EQ(back.result, PathBuilder::Result::Backtracked);
    EXPECT_EQ(back.soundIndex, 1);
    EXPECT_EQ(back.removed, (Cell{1, 0}));
    ASSERT_EQ(p.path().size(), 1u);
    // A 2 by 2 square closes at its first dot; the path itself does not change.
    p.TryAdd({1, 0}, R);
    p.TryAdd({1, 1}, R);
    p.TryAdd({0, 1}, R);
    auto loop = p.TryAdd({0, 0}, R);
    EXPECT_EQ(loop.result, PathBuilder::Result::LoopClosed);
    EXPECT_EQ(loop.soundIndex, 4);
    EXPECT_TRUE(p.loopCompleted());
    EXPECT_EQ(p.loopStartIndex(), 0);
    EXPECT_EQ(p.path().size(), 4u);
    EXPECT_EQ(p.TryAdd({0, 0}, R).result, PathBuilder::Result::Ignored) << "in the path while a loop is closed";
    // A backtrack opens it again.
    auto open = p.TryAdd({1, 1}, R);
    EXPECT_EQ(open.result, PathBuilder::Result::Backtracked);
    EXPECT_FALSE(p.loopCompleted());
    EXPECT_EQ(open.soundIndex, 3);
    p.Clear();
    EXPECT_TRUE(p.path().empty());
    EXPECT_FALSE(p.loopCompleted());
}

TEST(MissionRules, GoalsCountUpToTheirTargetAndLegacyTargetsDecideWithoutGoals) {
    MissionCounter m;
    m.missionGoals = {
        {MissionType::CollectColor, R, 10}, {MissionType::CollectColor, R, 3}, {MissionType::FillWater, R, 2}};
    m.ResetMissions();
    for (int i = 0; i < 12; ++i) m.AddColor(R);
    EXPECT_EQ(m.missionGoals[0].currentCount, 10) << "a completed goal stops counting";
    EXPECT_TRUE(m.missionGoals[1].isCompleted) << "two goals of one colour both count";
    EXPECT_FALSE(m.AreAllMissionsCompleted());
    EXPECT_TRUE(m.FillWaterTile({1, 1}));
    EXPECT_FALSE(m.FillWaterTile({1, 1})) << "a cell counts once";
    m.FillWaterTile({2, 1});
    EXPECT_TRUE(m.AreAllMissionsCompleted());
    m.SyncLegacyTargetsFromMissionGoals();
    EXPECT_EQ(m.targets[0], 3) << "a later goal of the same kind overwrites";
    EXPECT_EQ(m.targetWater, 2);
    m.ResetMissions();
    EXPECT_FALSE(m.missionGoals[0].isCompleted);

    MissionCounter legacy;
    EXPECT_TRUE(legacy.AreAllMissionsCompleted()) << "no goals and all targets 0";
    legacy.targetBreakable = 1;
    EXPECT_FALSE(legacy.AreAllMissionsCompleted());
    legacy.AddBreakable();
    EXPECT_TRUE(legacy.AreAllMissionsCompleted());
}

TEST(LevelRules, TheCatalogueIsOneBasedAndItsLayoutListsTheTopRowFirst) {
    const LevelCatalog& c = ShippedCatalog();
    ASSERT_EQ(c.LevelCount(), 100);
    EXPECT_EQ(c.GetLevel(0), nullptr);
    EXPECT_EQ(c.GetLevel(101), nullptr);
    EXPECT_EQ(c.GetLevel(1), &c.levels[0]);
    LevelData l = Level(3, 2, {R, R, R, B, B, B}, {N, E, X, W, N, N});
    BoardModel b = Board(l);
    EXPECT_EQ(b.TileAt({1, 1})->type, E) << "A B C on the top row";
    EXPECT_EQ(b.TileAt({0, 0})->type, W) << "D E F on the bottom";
    EXPECT_FALSE(b.DotAt({1, 1}).has_value()) << "an empty cell's colour is ignored";
    EXPECT_EQ(MovesForLevel(true, 15), 22);
    EXPECT_EQ(MovesForLevel(true, 1), 1);
    EXPECT_EQ(MovesForLevel(false, 15), 0);
}

TEST(LevelRules, TheLevelsGrowAndUseEveryTileAndMissionKindAndSomeRunOnTheClock) {
    const LevelCatalog& c = ShippedCatalog();
    std::map<TileType, int> tiles;
    std::map<MissionType, int> missions;
    int timers = 0;
    for (const LevelData& l : c.levels) {
        ASSERT_EQ(l.initialDots.size(), static_cast<size_t>(l.rows * l.columns));
        ASSERT_EQ(l.tileTypes.size(), l.initialDots.size());
        ASSERT_FALSE(l.missionGoals.empty());
        for (auto t : l.tileTypes) ++tiles[t];
        for (const auto& g : l.missionGoals) {
            ++missions[g.type];
            EXPECT_GT(g.count, 0);
        }
        timers += l.useTimer ? 1 : 0;
    }
    EXPECT_EQ(c.levels.front().rows * c.levels.front().columns, 25);
    EXPECT_EQ(c.levels.back().rows * c.levels.back().columns, 63);
    EXPECT_EQ(tiles.size(), 4u);
    EXPECT_EQ(missions.size(), 3u);
    EXPECT_GE(timers, 5);
}

// Every level is won by a player who takes the path that gains most, within its moves (the timed
// levels within a few dozen moves, seconds enough on the default countdown), whatever the refill draws.
TEST(LevelRules, EveryLevelIsWonByAGreedyPlayerWithinItsMoves) {
    constexpr int kTimedLevelMoves = 30;
    const LevelCatalog& c = ShippedCatalog();
    for (int n = 1; n <= c.LevelCount(); ++n) {
        const LevelData& l = *c.GetLevel(n);
        const int limit = l.useMoves ? MovesForLevel(true, l.maxMoves) : kTimedLevelMoves;
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            const auto moves = PlayGreedily(l, seed * 977u + static_cast<uint32_t>(n), limit);
            EXPECT_TRUE(moves.has_value()) << "level " << n << " seed " << seed << " not won in " << limit << " moves";
        }
    }
}

}  // namespace
}  // namespace games::Pipweave
