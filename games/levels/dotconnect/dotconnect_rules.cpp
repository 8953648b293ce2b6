/*
 * Holds the rules of the dot board without drawing anything: clearing, breaking, water, falling
 * dots, refills, mission counts, the player's path and an automatic player. A board operation
 * changes the model at once and returns an ordered list of steps with waits, which can be replayed
 * at a visible pace. Missions are counted from such steps, not by the board itself. The automatic
 * player joins these parts: it scores possible clears, plays the best one and reports its steps
 * until the goals are met or it has to stop.
 */
#include "games/levels/dotconnect/dotconnect_rules.h"

#include <algorithm>
#include <deque>
#include <map>

namespace games::Pipweave {

namespace {

constexpr float kPathClearGap = 0.05f;   // between the dots of a path
constexpr float kBoardClearGap = 0.02f;  // between the dots of a board-wide clear
constexpr float kWaterGap = 0.05f;       // between two cells turning to water
constexpr float kSettle = 0.35f;         // after the collapse, before the refill
// Wait after each new dot.
constexpr float kSpawnGap = 0.05f;
constexpr float kRemoveGap = 0.01f;  // the grid reset's removals
constexpr float kResetPause = 0.3f;
constexpr float kShuffleSettle = 0.6f;
// A pause of one frame at 60 frames per second, used to mark the end of a stage.
constexpr float kOneFrame = 1.f / 60.f;

// DotAt returns a reference, so it needs a lasting empty slot to refer to when the cell is off the
// board.
const std::optional<DotState> kNoDot;

}  // namespace

const char* ColorName(DotColor c) {
    switch (c) {
        case DotColor::Red:
            return "Red";
        case DotColor::Blue:
            return "Blue";
        case DotColor::Green:
            return "Green";
        case DotColor::Yellow:
            return "Yellow";
        case DotColor::Purple:
            return "Purple";
        case DotColor::Orange:
            return "Orange";
    }
    // Reached when the value is none of the listed colours, for example one cast from an
    // out-of-range number.
    return "Unknown";
}

const char* MissionTypeName(MissionType t) {
    switch (t) {
        case MissionType::CollectColor:
            return "CollectColor";
        case MissionType::FillWater:
            return "FillWater";
        case MissionType::ClearBreakable:
            return "ClearBreakable";
    }
    return "Unknown";
}

const LevelData* LevelCatalog::GetLevel(int levelNumber) const {
    // Level numbers start at 1 and the list at 0; any number outside the catalogue gives null, so
    // callers must test the result.
    if (levelNumber < 1 || levelNumber > LevelCount()) return nullptr;
    return &levels[static_cast<size_t>(levelNumber - 1)];
}

LevelData* LevelCatalog::GetLevel(int levelNumber) {
    if (levelNumber < 1 || levelNumber > LevelCount()) return nullptr;
    return &levels[static_cast<size_t>(levelNumber - 1)];
}

// ---- missions ----

void MissionCounter::ResetMissions() {
    // Clears progress but leaves the goals and the targets, so the same missions can be played
    // again.
    std::fill(std::begin(collected), std::end(collected), 0);
    brokenBreakables = 0;
    filledWaterTiles = 0;
    // Without this, water cells counted in the last run would be refused in the next.
    countedWaterTiles.clear();
    for (auto& g : missionGoals) {
        g.currentCount = 0;
        g.isCompleted = false;
    }
}

// Advances each open goal that fits, so two goals for the same colour both gain from one dot.
// Finished goals are skipped, which stops their count at the target. A goal is marked complete
// nowhere else, so even one with a count of 0 needs one matching event.
void MissionCounter::CountUp(MissionType type, std::optional<DotColor> color) {
    for (auto& g : missionGoals) {
        if (g.type != type || g.isCompleted) continue;
        if (color && g.color != *color) continue;
        ++g.currentCount;
        if (g.currentCount >= g.count) g.isCompleted = true;
    }
}

void MissionCounter::AddColor(DotColor color) {
    const int i = static_cast<int>(color);
    if (i >= 0 && i < kDotColors) ++collected[i];
    CountUp(MissionType::CollectColor, color);
}

void MissionCounter::AddBreakable() {
    ++brokenBreakables;
    CountUp(MissionType::ClearBreakable, std::nullopt);
}

// Counts a cell once per run, however often it is reported, and returns whether it was new.
// ClearColor depends on this, as it can report the same water cell twice.
bool MissionCounter::FillWaterTile(Cell cell) {
    if (!countedWaterTiles.insert(cell).second) return false;
    ++filledWaterTiles;
    CountUp(MissionType::FillWater, std::nullopt);
    return true;
}

bool MissionCounter::AreAllMissionsCompleted() const {
    // Goals decide alone when there are any; the separate targets are compared only when the goal
    // list is empty.
    if (!missionGoals.empty())
        return std::all_of(missionGoals.begin(), missionGoals.end(),
                           [](const MissionGoal& g) { return g.isCompleted; });
    for (int i = 0; i < kDotColors; ++i)
        if (collected[i] < targets[i]) return false;
    return filledWaterTiles >= targetWater && brokenBreakables >= targetBreakable;
}

// Copies the goals into the separate targets. These are assigned, not added, so of two goals for
// the same thing the later one sets the target.
void MissionCounter::SyncLegacyTargetsFromMissionGoals() {
    for (const auto& g : missionGoals) {
        switch (g.type) {
            case MissionType::CollectColor:
                targets[static_cast<int>(g.color)] = g.count;
                break;
            case MissionType::FillWater:
                targetWater = g.count;
                break;
            case MissionType::ClearBreakable:
                targetBreakable = g.count;
                break;
        }
    }
}

// ---- the board ----

BoardModel::BoardModel(const LevelData& level, Draw draw)
    : allowedColors(level.allowedColors),
      rows_(level.rows),
      columns_(level.columns),
      tiles_(static_cast<size_t>(level.rows * level.columns)),
      dots_(static_cast<size_t>(level.rows * level.columns)),
      draw_(std::move(draw)) {
    // The tile list is used when its size matches the board exactly; otherwise every tile is
    // Normal. The dot list is read as far as it goes.
    const size_t cells = static_cast<size_t>(rows_ * columns_);
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < columns_; ++x) {
            // Level data is read through the level's own IndexOf and written through the board's
            // Index, so the two layouts need not agree.
            const size_t i = static_cast<size_t>(level.IndexOf(x, y));
            const TileType t =
                i < level.tileTypes.size() && level.tileTypes.size() == cells ? level.tileTypes[i] : TileType::Normal;
            TileState& tile = tiles_[static_cast<size_t>(Index({x, y}))];
            tile.type = t;
            // One hit breaks a breakable tile, because BreakWithReport and PerDotClear each take
            // one off this count.
            tile.breakCount = t == TileType::Breakable ? 1 : 0;
            if (t == TileType::Empty) continue;
            if (i < level.initialDots.size()) {
                const int c = static_cast<int>(level.initialDots[i]);
                // A colour value outside the range leaves the cell without a dot until a refill.
                if (c >= 0 && c < kDotColors)
                    dots_[static_cast<size_t>(Index({x, y}))] = DotState{nextId_++, level.initialDots[i]};
            }
            // Water present from the start is remembered, so that it is never reported as newly
            // filled.
            if (t == TileType::WaterFiller) initialWater_.insert({x, y});
        }
}

const std::optional<DotState>& BoardModel::DotAt(Cell c) const {
    return IsInBounds(c) ? dots_[static_cast<size_t>(Index(c))] : kNoDot;
}

// True for the four side neighbours; diagonals and the cell itself are not adjacent.
bool BoardModel::Adjacent(Cell a, Cell b) {
    return (a.x == b.x && std::abs(a.y - b.y) == 1) || (a.y == b.y && std::abs(a.x - b.x) == 1);
}

std::vector<Cell> BoardModel::GetAllDotsOfColor(DotColor color) const {
    std::vector<Cell> out;
    for (int x = 0; x < columns_; ++x)
        for (int y = 0; y < rows_; ++y) {
            const auto& d = DotAt({x, y});
            // Dots on unbroken breakable tiles are left out, so a colour clear does not take them.
            if (d && d->color == color && !TileAt({x, y})->IsUnbrokenBreakable()) out.push_back({x, y});
        }
    return out;
}

void BoardModel::Pause(std::vector<BoardStep>& out, float seconds) {
    BoardStep s;
    s.kind = BoardStep::Kind::Pause;
    s.waitAfter = seconds;
    out.push_back(s);
}

void BoardModel::BreakWithReport(Cell c, std::vector<BoardStep>& out) {
    TileState& t = tiles_[static_cast<size_t>(Index(c))];
    if (!t.IsUnbrokenBreakable()) return;
    // The tile turns Normal on its last hit, so a second call for the same cell returns early and
    // reports nothing.
    if (--t.breakCount <= 0) t.type = TileType::Normal;
    BoardStep s;
    s.kind = BoardStep::Kind::Break;
    s.cell = c;
    s.broke = true;
    out.push_back(s);
}

void BoardModel::PerDotClear(Cell c, float wait, std::vector<BoardStep>& out) {
    // This is a reference into the board, so the id and colour must be copied into the step before
    // the slot is reset.
    auto& slot = dots_[static_cast<size_t>(Index(c))];
    if (!slot) return;
    TileState& t = tiles_[static_cast<size_t>(Index(c))];
    BoardStep s;
    s.kind = BoardStep::Kind::Clear;
    s.dot = slot->id;
    s.cell = c;
    s.color = slot->color;
    slot.reset();
    // A dot cleared on a breakable tile breaks that tile too, and the step carries both facts, so
    // no separate Break step follows.
    if (t.IsUnbrokenBreakable()) {
        if (--t.breakCount <= 0) t.type = TileType::Normal;
        s.broke = true;
    }
    if (t.type == TileType::WaterFiller && !IsInitialWater(c)) s.countsWater = true;
    s.waitAfter = wait;
    out.push_back(s);
}

// Breaks the tiles beside the cleared cells. A tile with one hit left that touches two of them
// breaks once, because it is Normal by the time the second one looks at it.
void BoardModel::NeighbourBreakPass(const std::vector<Cell>& cells, std::vector<BoardStep>& out) {
    for (Cell c : cells)
        for (Cell d : kNeighbours) {
            const Cell n{c.x + d.x, c.y + d.y};
            if (IsInBounds(n) && TileAt(n)->IsUnbrokenBreakable()) BreakWithReport(n, out);
        }
}

void BoardModel::SetWater(Cell c, std::vector<BoardStep>& out, float wait) {
    TileState& t = tiles_[static_cast<size_t>(Index(c))];
    t.type = TileType::WaterFiller;
    t.breakCount = 0;
    BoardStep s;
    s.kind = BoardStep::Kind::Water;
    s.cell = c;
    // Starting water can pass through here without counting towards the water goal.
    s.countsWater = !IsInitialWater(c);
    s.waitAfter = wait;
    out.push_back(s);
}

// Turns the given cells to water where they touch water, repeating until a sweep changes nothing.
// For cells A, B, C in a row with water beyond C, the first sweep wets C, the second B and the
// third A; a fourth finds nothing and ends the loop.
void BoardModel::SpreadWater(const std::vector<Cell>& cells, std::vector<BoardStep>& out) {
    std::set<Cell> converted;
    auto isWater = [this](Cell n) { return IsInBounds(n) && TileAt(n)->type == TileType::WaterFiller; };
    bool changed = true;
    while (changed) {
        changed = false;
        for (Cell c : cells) {
            if (converted.count(c) || !IsInBounds(c) || TileAt(c)->type == TileType::WaterFiller) continue;
            const bool wet = (c.x >= 1 && isWater({c.x - 1, c.y})) || (c.x < columns_ - 1 && isWater({c.x + 1, c.y})) ||
                             (c.y >= 1 && isWater({c.x, c.y - 1})) || (c.y < rows_ - 1 && isWater({c.x, c.y + 1}));
            if (!wet) continue;
            // The wait comes before the change, so the cells turn one after another rather than
            // together.
            Pause(out, kWaterGap);
            SetWater(c, out, 0.f);
            converted.insert(c);
            changed = true;
        }
    }
    Pause(out, kOneFrame);
}

bool BoardModel::HasPotentialMatch(Cell c, DotColor color) const {
    int n = 0;
    for (Cell d : kNeighbours) {
        const auto& dot = DotAt({c.x + d.x, c.y + d.y});
        if (dot && dot->color == color) ++n;
    }
    // Two neighbours of the colour are enough for the new dot to join them in a path.
    return n >= 2;
}

void BoardModel::SpawnNewDot(Cell c, std::vector<BoardStep>& out) {
    DotColor color = DotColor::Red;
    // Draws up to ten times and stops at a colour that already has two neighbours of its kind,
    // which favours playable boards. If none fits, the tenth draw stands. draw_(n) has to return a
    // value from 0 to n - 1, since it is used as an index.
    for (int draw = 0; draw < 10; ++draw) {
        if (!allowedColors.empty())
            color = allowedColors[static_cast<size_t>(draw_(static_cast<int>(allowedColors.size())))];
        else
            color = static_cast<DotColor>(draw_(kDotColors));
        if (HasPotentialMatch(c, color)) break;
    }
    dots_[static_cast<size_t>(Index(c))] = DotState{nextId_, color};
    BoardStep s;
    s.kind = BoardStep::Kind::Spawn;
    // The id is advanced here, after the board has taken the same value, so the dot and its step
    // agree.
    s.dot = nextId_++;
    s.cell = c;
    s.color = color;
    s.waitAfter = kSpawnGap;
    out.push_back(s);
}

// Fills row by row from row 0. With collapseRule on, available cells that hold a dot are left
// alone; with it off they get a new one regardless, which suits ResetGrid because it has just
// emptied the board.
void BoardModel::Refill(std::vector<BoardStep>& out, bool collapseRule) {
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < columns_; ++x) {
            const TileState& t = *TileAt({x, y});
            if (t.IsAvailableForDot() && (!collapseRule || !DotAt({x, y}))) SpawnNewDot({x, y}, out);
            // Breakable tiles get a dot even while unbroken. The first test may have filled the
            // cell already, hence the fresh look at the slot.
            if (!DotAt({x, y}) && t.IsUnbrokenBreakable()) SpawnNewDot({x, y}, out);
        }
}

// Lets dots fall towards row 0, then fills the gaps. Rows are taken from low to high, so lower
// dots make room first: with dots at rows 2 and 3 above two empty cells, 2 lands on 0 and then 3
// on 1. Sweeps repeat until no dot moves.
void BoardModel::CollapseAndRefill(std::vector<BoardStep>& out) {
    bool moved = true;
    while (moved) {
        moved = false;
        for (int x = 0; x < columns_; ++x)
            for (int y = 1; y < rows_; ++y) {
                auto& slot = dots_[static_cast<size_t>(Index({x, y}))];
                if (!slot) continue;
                int landing = y;
                for (int r = y - 1; r >= 0; --r) {
                    // A dot or a tile that cannot take one stops the fall; dots do not pass
                    // through to free cells beneath it.
                    if (DotAt({x, r}) || !TileAt({x, r})->IsAvailableForDot()) break;
                    landing = r;
                }
                if (landing == y) continue;
                BoardStep s;
                s.kind = BoardStep::Kind::Move;
                s.dot = slot->id;
                s.cell = {x, y};
                s.to = {x, landing};
                // The dot is copied to its landing cell before the old slot is emptied, as slot
                // still refers to the old place.
                dots_[static_cast<size_t>(Index({x, landing}))] = slot;
                slot.reset();
                out.push_back(s);
                moved = true;
            }
    }
    Pause(out, kSettle);
    Refill(out, true);
}

// Clears the dots on a path and settles the board. Cells without a dot and repeats are dropped
// first, so a closed loop may name its first cell twice. With fewer than two dots left, the board
// stays untouched and the list is empty.
std::vector<BoardStep> BoardModel::ClearPath(const std::vector<Cell>& cells) {
    std::vector<BoardStep> out;
    std::vector<Cell> matched;
    for (Cell c : cells)
        if (DotAt(c) && std::find(matched.begin(), matched.end(), c) == matched.end()) matched.push_back(c);
    if (matched.size() < 2) return out;
    for (Cell c : matched) PerDotClear(c, kPathClearGap, out);
    NeighbourBreakPass(matched, out);
    // Water can spread over the path's own cells, not over neighbours that were broken just above,
    // and it must do so before new dots fall in.
    SpreadWater(matched, out);
    CollapseAndRefill(out);
    return out;
}

// Clears a whole colour, letting water in first. The flood starts at listed dots beside water and
// runs on through neighbours of the same colour, so it needs the dots still in place; that is why
// the clearing comes after it.
std::vector<BoardStep> BoardModel::ClearColor(DotColor color) {
    std::vector<BoardStep> out;
    const std::vector<Cell> list = GetAllDotsOfColor(color);
    if (list.empty()) return out;
    auto isWater = [this](Cell n) { return IsInBounds(n) && TileAt(n)->type == TileType::WaterFiller; };
    std::deque<Cell> queue;
    for (Cell c : list)
        for (Cell d : kNeighbours)
            if (isWater({c.x + d.x, c.y + d.y})) {
                queue.push_back(c);
                break;
            }
    std::set<Cell> visited;
    while (!queue.empty()) {
        const Cell c = queue.front();
        queue.pop_front();
        // A cell can be queued by several neighbours before its turn comes; the later copies are
        // dropped here.
        if (!visited.insert(c).second) continue;
        // Cells that are water already are not changed, but the flood still passes through them.
        if (TileAt(c)->type != TileType::WaterFiller) SetWater(c, out, kWaterGap);
        for (Cell d : kNeighbours) {
            const Cell n{c.x + d.x, c.y + d.y};
            const auto& dot = DotAt(n);
            if (IsInBounds(n) && !visited.count(n) && dot && dot->color == color) queue.push_back(n);
        }
    }
    // Cells just flooded report water again as their dots clear; MissionCounter counts each cell
    // once.
    for (Cell c : list) PerDotClear(c, kBoardClearGap, out);
    NeighbourBreakPass(list, out);
    Pause(out, kOneFrame);
    CollapseAndRefill(out);
    return out;
}

std::vector<BoardStep> BoardModel::ClearRowAndColumn(Cell through) {
    std::vector<BoardStep> out;
    if (!IsInBounds(through)) return out;
    std::vector<Cell> collected;
    for (int x = 0; x < columns_; ++x)
        if (DotAt({x, through.y})) collected.push_back({x, through.y});
    // The crossing cell was taken with the row, so it is skipped here: on a full board of 6
    // columns and 7 rows, 6 + 7 - 1 = 12 dots are cleared.
    for (int y = 0; y < rows_; ++y)
        if (y != through.y && DotAt({through.x, y})) collected.push_back({through.x, y});
    for (Cell c : collected) PerDotClear(c, kBoardClearGap, out);
    NeighbourBreakPass(collected, out);
    SpreadWater(collected, out);
    CollapseAndRefill(out);
    return out;
}

// Replaces every dot without touching the tiles. The steps are of kind Remove, not Clear, so the
// dots taken away do not count towards missions.
std::vector<BoardStep> BoardModel::ResetGrid() {
    std::vector<BoardStep> out;
    for (int x = 0; x < columns_; ++x)
        for (int y = 0; y < rows_; ++y) {
            auto& slot = dots_[static_cast<size_t>(Index({x, y}))];
            if (!slot) continue;
            BoardStep s;
            s.kind = BoardStep::Kind::Remove;
            s.dot = slot->id;
            s.cell = {x, y};
            s.color = slot->color;
            s.waitAfter = kRemoveGap;
            slot.reset();
            out.push_back(s);
        }
    Pause(out, kResetPause);
    Refill(out, false);
    return out;
}

// Moves the existing dots among the cells they occupy, on tiles available for dots. Ids and
// colours are kept, and dots on other tiles stay put.
std::vector<BoardStep> BoardModel::Shuffle() {
    std::vector<BoardStep> out;
    std::vector<Cell> places;
    std::vector<DotState> dots;
    for (int x = 0; x < columns_; ++x)
        for (int y = 0; y < rows_; ++y)
            if (TileAt({x, y})->IsAvailableForDot() && DotAt({x, y})) {
                places.push_back({x, y});
                dots.push_back(*DotAt({x, y}));
            }
    const int n = static_cast<int>(places.size());
    // Swaps each place with one drawn from itself onwards, so every cell is used exactly once. A
    // dot may draw its own cell, and its Move step then starts and ends there.
    for (int i = 0; i < n; ++i)
        std::swap(places[static_cast<size_t>(i)], places[static_cast<size_t>(i + draw_(n - i))]);
    // The places list is now mixed, so the original cells are gathered again. The scan order is
    // the same and the board has not changed yet, so from[k] is where dots[k] stood.
    std::vector<Cell> from;
    for (int x = 0; x < columns_; ++x)
        for (int y = 0; y < rows_; ++y)
            if (TileAt({x, y})->IsAvailableForDot() && DotAt({x, y})) from.push_back({x, y});
    // Every old cell is emptied before any dot is placed; doing both in one loop would wipe dots
    // that had already landed.
    for (Cell c : from) dots_[static_cast<size_t>(Index(c))].reset();
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        dots_[static_cast<size_t>(Index(places[k]))] = dots[k];
        BoardStep s;
        s.kind = BoardStep::Kind::Move;
        s.dot = dots[k].id;
        s.cell = from[k];
        s.to = places[k];
        out.push_back(s);
    }
    Pause(out, kShuffleSettle);
    return out;
}

int BoardModel::CountTiles(TileType type) const {
    return static_cast<int>(
        std::count_if(tiles_.begin(), tiles_.end(), [type](const TileState& t) { return t.type == type; }));
}

int BoardModel::CountUnbrokenBreakables() const {
    return static_cast<int>(
        std::count_if(tiles_.begin(), tiles_.end(), [](const TileState& t) { return t.IsUnbrokenBreakable(); }));
}

int BoardModel::CountDots() const {
    return static_cast<int>(std::count_if(dots_.begin(), dots_.end(), [](const auto& d) { return d.has_value(); }));
}

// ---- the path ----

void PathBuilder::Clear() {
    // The colour is left as it was, since TryAdd sets it when the next path starts.
    path_.clear();
    loopCompleted_ = false;
    loopStartIndex_ = 0;
}

// Decides what a touched cell does to the path. The first cell starts it and fixes the colour;
// after that a cell must be a side neighbour of the last one, and backtracking, closing a loop and
// extending are tried in that order. If none applies, the offer goes back unfilled and the path is
// unchanged.
PathBuilder::Offer PathBuilder::TryAdd(Cell cell, DotColor color) {
    Offer offer;
    if (path_.empty()) {
        path_.push_back(cell);
        color_ = color;
        offer.result = Result::Started;
        offer.soundIndex = 0;
        return offer;
    }
    if (!BoardModel::Adjacent(cell, path_.back())) return offer;
    const auto at = std::find(path_.begin(), path_.end(), cell);
    // Touching the cell before the last undoes the last step and reopens a closed loop. This must
    // come before the loop test, because that cell is in the path too and would otherwise close a
    // loop.
    if (path_.size() >= 2 && cell == path_[path_.size() - 2]) {
        loopCompleted_ = false;
        offer.removed = path_.back();
        path_.pop_back();
        offer.result = Result::Backtracked;
        offer.soundIndex = static_cast<int>(path_.size());
        return offer;
    }
    // The closing cell is noted by its index and not added again. After A, B, C, D round a square,
    // touching A gives start index 0 and sound index 4, with four cells still in the path.
    if (!loopCompleted_ && path_.size() >= 3 && at != path_.end()) {
        loopStartIndex_ = static_cast<int>(at - path_.begin());
        loopCompleted_ = true;
        offer.result = Result::LoopClosed;
        offer.soundIndex = static_cast<int>(path_.size());
        return offer;
    }
    // The colour matters just for new cells, as those already in the path have passed this test or
    // set the colour.
    if (at == path_.end() && color == color_) {
        path_.push_back(cell);
        offer.result = Result::Extended;
        offer.soundIndex = static_cast<int>(path_.size());
    }
    return offer;
}

// ---- the greedy player ----

namespace {

// Feeds a move's steps into the mission counts. The three tests are independent because one Clear
// step can also carry a broken tile or a water cell.
void Report(MissionCounter& m, const std::vector<BoardStep>& steps) {
    for (const BoardStep& s : steps) {
        if (s.kind == BoardStep::Kind::Clear) m.AddColor(s.color);
        if (s.broke) m.AddBreakable();
        if (s.countsWater) m.FillWaterTile(s.cell);
    }
}

// The largest amount still open among matching goals, not their sum, since one dot advances them
// all: goals of 10 and 20 with 4 collected leave 16.
int Remaining(const MissionCounter& m, MissionType type, std::optional<DotColor> color) {
    int left = 0;
    for (const auto& g : m.missionGoals)
        if (g.type == type && !g.isCompleted && (!color || g.color == *color))
            left = std::max(left, g.count - g.currentCount);
    return left;
}

// What clearing `cells` gains towards the goals still open.
int Score(const BoardModel& b, const MissionCounter& m, const std::vector<Cell>& cells) {
    // Each cell must hold a dot, as its colour is read without a test.
    std::map<DotColor, int> colours;
    // A set, so a breakable tile that touches several cleared cells counts once.
    std::set<Cell> breaks;
    std::set<Cell> set(cells.begin(), cells.end());
    for (Cell c : cells) {
        ++colours[b.DotAt(c)->color];
        if (b.TileAt(c)->IsUnbrokenBreakable()) breaks.insert(c);
        for (Cell d : kNeighbours) {
            const Cell n{c.x + d.x, c.y + d.y};
            if (b.IsInBounds(n) && b.TileAt(n)->IsUnbrokenBreakable()) breaks.insert(n);
        }
    }
    int gain = 0;
    // Gain stops at what the goals still need: four red dots with three wanted score 30, not 40.
    for (auto [colour, n] : colours) gain += 10 * std::min(n, Remaining(m, MissionType::CollectColor, colour));
    gain += 20 * std::min(static_cast<int>(breaks.size()), Remaining(m, MissionType::ClearBreakable, std::nullopt));
    const int waterLeft = Remaining(m, MissionType::FillWater, std::nullopt);
    if (waterLeft > 0) {
        std::set<Cell> wet;
        std::deque<Cell> queue;
        for (Cell c : cells) {
            if (b.TileAt(c)->type == TileType::WaterFiller) continue;
            for (Cell d : kNeighbours) {
                const Cell n{c.x + d.x, c.y + d.y};
                if (b.IsInBounds(n) && b.TileAt(n)->type == TileType::WaterFiller) {
                    queue.push_back(c);
                    break;
                }
            }
        }
        // Follows the same spread as SpreadWater, but on a set of its own, so the board is not
        // changed while moves are compared.
        while (!queue.empty()) {
            const Cell c = queue.front();
            queue.pop_front();
            if (!wet.insert(c).second) continue;
            for (Cell d : kNeighbours) {
                const Cell n{c.x + d.x, c.y + d.y};
                if (set.count(n) && !wet.count(n) && b.TileAt(n)->type != TileType::WaterFiller) queue.push_back(n);
            }
        }
        gain += 30 * std::min(static_cast<int>(wet.size()), waterLeft);
        // Lean towards the water: a path that reaches low on the board brings dots down to it.
        for (Cell c : cells)
            if (b.TileAt(c)->type == TileType::WaterFiller) gain += 1;
    }
    // Goal progress outweighs size, which mainly settles ties: three dots that all serve a goal,
    // with nothing else gained, score 30 * 4 + 3 = 123.
    return gain * 4 + static_cast<int>(cells.size());
}

// Depth-first search for the best open path. The best score is kept across calls to Walk, so a
// path from a new start must beat those found from earlier ones.
struct Search {
    const BoardModel& b;
    const MissionCounter& m;
    std::vector<Cell> path;
    std::vector<Cell> best;
    int bestScore = -1;

    void Walk(DotColor colour, int depth) {
        if (path.size() >= 2) {
            const int s = Score(b, m, path);
            // Strictly greater, so the first path found keeps its place on a tie.
            if (s > bestScore) {
                bestScore = s;
                best = path;
            }
        }
        if (depth == 0) return;
        // Copied by value, because push_back below may move the path's storage.
        const Cell last = path.back();
        for (Cell d : kNeighbours) {
            const Cell n{last.x + d.x, last.y + d.y};
            const auto& dot = b.DotAt(n);
            if (!dot || dot->color != colour || std::find(path.begin(), path.end(), n) != path.end()) continue;
            path.push_back(n);
            Walk(colour, depth - 1);
            // Puts the path back as it was before the next direction is tried.
            path.pop_back();
        }
    }
};

}  // namespace

// Compares short open paths and 2 by 2 loops from every dot and returns the best. The path is what
// would be drawn; clears is what would vanish, which for a loop is the list of that colour. Both
// are empty if no two dots can be joined.
GreedyChoice ChooseGreedily(const BoardModel& board, const MissionCounter& missions) {
    GreedyChoice choice;
    Search search{board, missions, {}, {}, -1};
    for (int x = 0; x < board.columns(); ++x)
        for (int y = 0; y < board.rows(); ++y) {
            const auto& dot = board.DotAt({x, y});
            if (!dot) continue;
            search.path = {{x, y}};
            const int before = search.bestScore;
            // Five further steps, so open paths of up to six cells are considered.
            search.Walk(dot->color, 5);
            if (search.bestScore > before) {
                choice.path = search.best;
                choice.loop = false;
            }
            // A closed square clears the whole colour.
            const Cell sq[3] = {{x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
            bool square = true;
            for (Cell c : sq) square = square && board.DotAt(c) && board.DotAt(c)->color == dot->color;
            if (!square) continue;
            const auto all = board.GetAllDotsOfColor(dot->color);
            // Fewer than four is possible here, since dots on unbroken breakable tiles are not in
            // the list.
            if (all.size() < 2) continue;
            const int s = Score(board, missions, all);
            if (s > search.bestScore) {
                // Score and cells are updated together, so later paths are measured against the
                // loop and clears below picks up the right list.
                search.bestScore = s;
                search.best = all;
                choice.path = {{x, y}, sq[0], sq[1], sq[2], {x, y}};
                choice.loop = true;
            }
        }
    choice.clears = choice.loop ? search.best : choice.path;
    return choice;
}

// Plays a level with the greedy choice and returns the number of moves it took, or nothing if it
// gets stuck or reaches the limit. The same level and seed give the same game.
std::optional<int> PlayGreedily(const LevelData& level, uint32_t seed, int moveLimit) {
    std::mt19937 rng(seed);
    // The board's draw function refers to rng, which therefore has to be declared before the board
    // and outlive it.
    BoardModel board(level, [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); });
    MissionCounter missions;
    missions.missionGoals = level.missionGoals;
    // Comes after the goals are copied, so that any progress stored in the level data is wiped.
    missions.ResetMissions();
    missions.SyncLegacyTargetsFromMissionGoals();
    for (int move = 1; move <= moveLimit; ++move) {
        const GreedyChoice choice = ChooseGreedily(board, missions);
        if (choice.clears.size() < 2) return std::nullopt;  // no move at all
        // Loops go through ClearPath as well, with the colour's whole list as cells, so every move
        // here spreads water and breaks tiles by the path rules.
        Report(missions, board.ClearPath(choice.clears));
        if (missions.AreAllMissionsCompleted()) return move;
    }
    return std::nullopt;
}

}  // namespace games::Pipweave
