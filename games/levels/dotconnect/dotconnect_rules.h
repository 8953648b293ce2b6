#pragma once
// Dot Connect's rules, plain code without a world: the board of tiles and dots, what a path or a
// board-wide clear does to it (clears, breaks, water, collapse and refill), the path a drag builds,
// the mission counters and the level records. Every change comes back as an ordered list of steps
// with the pause after each, so the behaviours play it with the timing the player sees and report
// each step to the missions when it is shown.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace games::Pipweave {

enum class DotColor { Red = 0, Blue = 1, Green = 2, Yellow = 3, Purple = 4, Orange = 5 };
enum class TileType { Normal = 0, Empty = 1, Breakable = 2, WaterFiller = 3 };
enum class MissionType { CollectColor = 0, FillWater = 1, ClearBreakable = 2 };

inline constexpr int kDotColors = 6;
const char* ColorName(DotColor c);
const char* MissionTypeName(MissionType t);

struct Cell {
    int x = 0, y = 0;
    auto operator<=>(const Cell&) const = default;
};

// The neighbour order every walk uses unless it says otherwise: up, down, left, right.
inline constexpr Cell kNeighbours[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};

struct MissionGoal {
    MissionType type = MissionType::CollectColor;
    DotColor color = DotColor::Red;
    int count = 0;
    int currentCount = 0;
    bool isCompleted = false;
    int targetCount() const { return count; }
};

struct LevelData {
    int rows = 0, columns = 0;
    std::vector<DotColor> initialDots;  // top row first, left to right
    std::vector<TileType> tileTypes;    // the same layout
    bool useMoves = true;
    int maxMoves = 20;
    bool useTimer = false;
    float timeLimitSeconds = 0.f;
    std::vector<MissionGoal> missionGoals;
    std::vector<DotColor> allowedColors;  // empty: every colour

    // Index of board cell (x, y), y counted from the bottom, in the two arrays.
    int IndexOf(int x, int y) const { return columns * (rows - 1 - y) + x; }
};

struct LevelCatalog {
    std::vector<LevelData> levels;
    int LevelCount() const { return static_cast<int>(levels.size()); }
    // Level numbers are 1-based; none outside the catalogue.
    const LevelData* GetLevel(int levelNumber) const;
    LevelData* GetLevel(int levelNumber);
};

// The hundred levels the game ships with.
const LevelCatalog& ShippedCatalog();

// The counters the board reports to; they decide when a level is won.
class MissionCounter {
public:
    std::vector<MissionGoal> missionGoals;
    // Legacy targets, used when a level has no goals.
    int targets[kDotColors] = {};
    int targetBreakable = 0, targetWater = 0;
    int collected[kDotColors] = {};
    int brokenBreakables = 0, filledWaterTiles = 0;
    std::set<Cell> countedWaterTiles;

    void ResetMissions();
    void AddColor(DotColor color);
    void AddBreakable();
    // False when the cell was counted before.
    bool FillWaterTile(Cell cell);
    bool AreAllMissionsCompleted() const;
    void SyncLegacyTargetsFromMissionGoals();

private:
    void CountUp(MissionType type, std::optional<DotColor> color);
};

// One step of a board sequence, in the order the player sees them.
struct BoardStep {
    enum class Kind {
        Clear,   // a dot's per-dot clear: counted for its colour; its tile may break or count as water
        Break,   // a neighbour's breakable broken
        Water,   // a cell turned to water
        Remove,  // a dot removed without a report (the grid reset)
        Move,    // a dot falls or is shuffled to another cell
        Spawn,   // a new dot falls in from above the top row
        Pause,   // nothing but the wait
    };
    Kind kind = Kind::Pause;
    int dot = -1;  // the dot's id
    Cell cell{};   // where it happens (a move's origin)
    Cell to{};     // a move's destination
    DotColor color = DotColor::Red;
    bool broke = false;        // a clear whose breakable tile broke
    bool countsWater = false;  // a clear or a conversion of a cell that was not water at the start
    float waitAfter = 0.f;
};

struct DotState {
    int id = -1;
    DotColor color = DotColor::Red;
};

struct TileState {
    TileType type = TileType::Normal;
    int breakCount = 0;
    bool IsUnbrokenBreakable() const { return type == TileType::Breakable && breakCount > 0; }
    bool IsAvailableForDot() const { return type != TileType::Empty && !IsUnbrokenBreakable(); }
};

// The grid: one tile per cell, at most one dot on it. Cell (x, y): x the column from the left, y the
// row from the bottom; dots fall towards row 0.
class BoardModel {
public:
    // Colour draws for the refill: a uniform integer in [0, n).
    using Draw = std::function<int(int n)>;

    BoardModel() = default;
    BoardModel(const LevelData& level, Draw draw);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool IsInBounds(Cell c) const { return c.x >= 0 && c.x < columns_ && c.y >= 0 && c.y < rows_; }
    const TileState* TileAt(Cell c) const { return IsInBounds(c) ? &tiles_[Index(c)] : nullptr; }
    const std::optional<DotState>& DotAt(Cell c) const;
    bool IsInitialWater(Cell c) const { return initialWater_.count(c) > 0; }
    std::vector<DotColor> allowedColors;

    // Every dot of the colour, column by column from the left and bottom-up within a column, leaving out
    // dots on unbroken breakables.
    std::vector<Cell> GetAllDotsOfColor(DotColor color) const;
    static bool Adjacent(Cell a, Cell b);

    // A path (or a closed loop's colour list) handed over on release; fewer than two dots do nothing.
    std::vector<BoardStep> ClearPath(const std::vector<Cell>& cells);
    // The colour clear; no steps when the colour has no dot outside unbroken breakables.
    std::vector<BoardStep> ClearColor(DotColor color);
    std::vector<BoardStep> ClearRowAndColumn(Cell through);
    std::vector<BoardStep> ResetGrid();
    std::vector<BoardStep> Shuffle();

    // Counts of what stands on the board (for level checks and the greedy player).
    int CountTiles(TileType type) const;
    int CountUnbrokenBreakables() const;
    int CountDots() const;

private:
    int Index(Cell c) const { return c.y * columns_ + c.x; }
    void PerDotClear(Cell c, float wait, std::vector<BoardStep>& out);
    void BreakWithReport(Cell c, std::vector<BoardStep>& out);
    void NeighbourBreakPass(const std::vector<Cell>& cells, std::vector<BoardStep>& out);
    void SpreadWater(const std::vector<Cell>& cells, std::vector<BoardStep>& out);
    void SetWater(Cell c, std::vector<BoardStep>& out, float wait);
    void CollapseAndRefill(std::vector<BoardStep>& out);
    void Refill(std::vector<BoardStep>& out, bool collapseRule);
    void SpawnNewDot(Cell c, std::vector<BoardStep>& out);
    bool HasPotentialMatch(Cell c, DotColor color) const;
    void Pause(std::vector<BoardStep>& out, float seconds);

    int rows_ = 0, columns_ = 0;
    std::vector<TileState> tiles_;
    std::vector<std::optional<DotState>> dots_;
    std::set<Cell> initialWater_;
    Draw draw_;
    int nextId_ = 0;
};

// The path a drag builds: same-colour dots, orthogonal neighbours, backtracking and closed loops.
class PathBuilder {
public:
    enum class Result { Started, Extended, Backtracked, LoopClosed, Ignored };
    struct Offer {
        Result result = Result::Ignored;
        int soundIndex = -1;  // the selection sound to play, -1 for none
        Cell removed{};       // the dot a backtrack left
    };

    Offer TryAdd(Cell cell, DotColor color);
    void Clear();
    const std::vector<Cell>& path() const { return path_; }
    bool loopCompleted() const { return loopCompleted_; }
    int loopStartIndex() const { return loopStartIndex_; }
    DotColor color() const { return color_; }

private:
    std::vector<Cell> path_;
    DotColor color_ = DotColor::Red;
    bool loopCompleted_ = false;
    int loopStartIndex_ = 0;
};

// What a continue, the moves and the coin count-up work out, kept apart from the level manager.
inline int MovesForLevel(bool useMoves, int maxMoves) { return useMoves ? static_cast<int>(1.5f * maxMoves) : 0; }

// The greedy player's choice for one move: the path (or, for a closed square, the square's four dots
// followed by the colour's every dot) that gains most towards the goals; empty when no path exists.
struct GreedyChoice {
    std::vector<Cell> path;    // the dots to drag through, in order
    bool loop = false;         // the path is a closed square: its colour clears
    std::vector<Cell> clears;  // what the release clears
};
GreedyChoice ChooseGreedily(const BoardModel& board, const MissionCounter& missions);

// A player that takes, move by move, the path that gains most towards the goals (paths up to a few
// dots long and closed squares). Returns the moves it needed, or none when it could not win within
// `moveLimit`.
std::optional<int> PlayGreedily(const LevelData& level, uint32_t seed, int moveLimit);

}  // namespace games::Pipweave
