/*
 * Solves, checks and generates levels in which paths drawn from start dots must cover a board. A
 * level goes through CheckLevel, then MakeBoard turns its lists into a Board, and a Play records
 * the coverage as heads step from dot to dot. The solver searches depth first over such steps,
 * while PlaysOut replays a finished answer under the same step rules. The generator works
 * backwards: it cuts an empty board into paths, joins some through multi dots and portals, and
 * keeps only the dots and starts. GenerateLevel then hands that level to the solver and returns it
 * only if the answer found also plays out.
 */
#include "games/puzzles/linkdots/linkdots_solver.h"

#include <algorithm>
#include <array>
#include <random>
#include <set>

#include "engine/core/format.h"

namespace games::CTemplate {

namespace fmt = engine::fmt;
using engine::Color;

namespace {

// Sizes the fixed arrays in Play and Reachable. CheckLevel accepts boards of up to 40 by 40, so
// whatever builds a Play must test this smaller limit itself, as SolveLevel and PlaysOut do.
constexpr int kMaxDots = 160;

// Multi dots must be passed twice, and stepping onto a Portal carries the head to its partner.
// Disabled and Removed are equally unplayable here; only the generator keeps them in separate
// lists.
enum class Kind : uint8_t { Plain, Disabled, Removed, Multi, Portal };

// The fixed part of a level. It does not change during a search, so copies of Play share it
// through a pointer and stay cheap.
struct Board {
    int cols = 0, rows = 0, count = 0;
    std::vector<Kind> kind;
    // Holds the other dot of a portal pair, set in both directions, and -1 for a dot that is no
    // portal. Read it only after checking the kind.
    std::vector<int> partner;
    std::vector<std::vector<int>> neighbours;  // the dots a step may go to, nearest first
    std::vector<int> starts;
};

// The board of a level that passed CheckLevel.
Board MakeBoard(const Level& level) {
    Board b;
    b.cols = level.Columns();
    b.rows = level.Rows();
    b.count = b.cols * b.rows;
    b.kind.assign(static_cast<size_t>(b.count), Kind::Plain);
    b.partner.assign(static_cast<size_t>(b.count), -1);
    for (int d : level.multiConnectorsXY) b.kind[static_cast<size_t>(d)] = Kind::Multi;
    for (const IntPair& p : level.portalsXY) {
        b.kind[static_cast<size_t>(p.x)] = b.kind[static_cast<size_t>(p.y)] = Kind::Portal;
        b.partner[static_cast<size_t>(p.x)] = p.y;
        b.partner[static_cast<size_t>(p.y)] = p.x;
    }
    for (int d : level.disabledDotsXY) b.kind[static_cast<size_t>(d)] = Kind::Disabled;
    // Runs last, so a dot listed as both disabled and removed, which CheckLevel lets through, ends
    // up Removed.
    for (int d : level.removedDotsXY) b.kind[static_cast<size_t>(d)] = Kind::Removed;
    b.neighbours.resize(static_cast<size_t>(b.count));
    for (int c = 0; c < b.cols; ++c)
        for (int r = 0; r < b.rows; ++r) {
            // Dots are numbered down the columns: with 5 rows, column 2 row 3 is dot 2 * 5 + 3 =
            // 13. Every dot list in a level uses this numbering.
            auto& list = b.neighbours[static_cast<size_t>(c * b.rows + r)];
            const int straight[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            const int diagonal[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
            auto add = [&](const int(&dirs)[4][2]) {
                for (const auto& d : dirs) {
                    const int nc = c + d[0], nr = r + d[1];
                    if (nc >= 0 && nc < b.cols && nr >= 0 && nr < b.rows) list.push_back(nc * b.rows + nr);
                }
            };
            add(straight);
            // With the level's YAxis flag the dot nearest the finger is taken, so a finger between two
            // neighbours reaches the diagonal one.
            if (level.SetOffset) add(diagonal);
        }
    b.starts = level.connectorsXY;
    return b;
}

// The coverage of a board while paths are drawn.
struct Play {
    // Not owned. The Board must outlive this Play and its copies.
    const Board* board = nullptr;
    // Counts visits. Step reads it only to tell the first pass over a multi dot from the second.
    std::array<uint8_t, kMaxDots> passes{};
    // True once a dot needs no more visits. Unplayable dots start out true, so AllLinked can test
    // the whole board without looking at kinds.
    std::array<bool, kMaxDots> linked{};
    // Blocks the dot under a head. This matters for a multi dot, which is not yet linked while the
    // head rests on it and would otherwise count as free.
    std::array<bool, kMaxDots> isHead{};

    explicit Play(const Board& b) : board(&b) {
        for (int d = 0; d < b.count; ++d) {
            const Kind k = b.kind[static_cast<size_t>(d)];
            linked[static_cast<size_t>(d)] = k == Kind::Disabled || k == Kind::Removed;
        }
        // Starts are covered before any path is drawn, so no path can run over the start of
        // another, and a path without steps still covers its own dot.
        for (int s : b.starts) {
            linked[static_cast<size_t>(s)] = true;
            passes[static_cast<size_t>(s)] = 1;
            isHead[static_cast<size_t>(s)] = true;
        }
    }
    Kind KindOf(int d) const { return board->kind[static_cast<size_t>(d)]; }
    bool Free(int d) const { return !linked[static_cast<size_t>(d)] && !isHead[static_cast<size_t>(d)]; }

    // Whether the head may step onto `to`, `previous` being the dot it came from (-1 at the start).
    bool CanStep(int head, int previous, int to) const {
        if (!Free(to)) return false;  // covered, unplayable or another path's head
        const Kind k = KindOf(to);
        // After A, M, B with M a multi dot, the head on B has `previous` equal to M and may not
        // return at once. After one more step elsewhere, M is open again for its second pass.
        if (k == Kind::Multi && to == previous) return false;  // straight back onto a multi dot cuts back
        if (k == Kind::Portal) {
            const int p = board->partner[static_cast<size_t>(to)];
            // A portal covers both of its dots in one step, so the exit must be free as well as
            // the entrance.
            if (!Free(p)) return false;
        }
        (void)head;
        return true;
    }
    // Steps and returns the new head; `previous` becomes the dot behind it.
    int Step(int head, int& previous, int to) {
        isHead[static_cast<size_t>(head)] = false;
        if (KindOf(head) == Kind::Multi && passes[static_cast<size_t>(head)] >= 2)
            linked[static_cast<size_t>(head)] = true;
        ++passes[static_cast<size_t>(to)];
        if (KindOf(to) == Kind::Portal) {
            const int p = board->partner[static_cast<size_t>(to)];
            linked[static_cast<size_t>(to)] = linked[static_cast<size_t>(p)] = true;
            ++passes[static_cast<size_t>(p)];
            // The head comes out at the partner, so the dot behind it is the entrance and not the
            // dot it stepped from.
            previous = to;
            isHead[static_cast<size_t>(p)] = true;
            return p;
        }
        if (KindOf(to) != Kind::Multi) linked[static_cast<size_t>(to)] = true;
        previous = head;
        isHead[static_cast<size_t>(to)] = true;
        return to;
    }
    bool AllLinked() const {
        for (int d = 0; d < board->count; ++d)
            if (!linked[static_cast<size_t>(d)]) return false;
        return true;
    }
};

// Good for one Run: after a win play_ keeps the final coverage, and nodes_ is never set back to
// zero.
class Solver {
public:
    Solver(const Board& b, const SolveLimits& limits) : board_(b), limits_(limits), play_(b) {}

    // Gives one list of steps for each start, in the order of the starts. An empty result means
    // that nothing was found within the node limit, which does not prove the level unsolvable.
    std::optional<std::vector<PathSteps>> Run() {
        steps_.assign(board_.starts.size(), {});
        // Guards the read of starts[0] below.
        if (board_.starts.empty()) return play_.AllLinked() ? std::optional(steps_) : std::nullopt;
        if (Search(0, board_.starts[0], -1)) return steps_;
        return std::nullopt;
    }

private:
    // Every dot still to cover must be reachable from the drawing head or from a path yet to draw.
    bool Reachable(size_t path, int head) const {
        std::array<bool, kMaxDots> seen{};
        std::vector<int> queue;
        auto from = [&](int d) {
            for (int n : board_.neighbours[static_cast<size_t>(d)])
                if (play_.Free(n) && !seen[static_cast<size_t>(n)]) {
                    seen[static_cast<size_t>(n)] = true;
                    queue.push_back(n);
                }
        };
        from(head);
        // Starts of later paths are linked and so never enter the queue through from(); they have
        // to be seeded here.
        for (size_t p = path + 1; p < board_.starts.size(); ++p) from(board_.starts[p]);
        for (size_t i = 0; i < queue.size(); ++i) {
            const int d = queue[i];
            // A path that enters a portal goes on from its partner, so the flood crosses too,
            // however far apart the two dots are.
            if (play_.KindOf(d) == Kind::Portal) {
                const int p = board_.partner[static_cast<size_t>(d)];
                if (play_.Free(p) && !seen[static_cast<size_t>(p)]) {
                    seen[static_cast<size_t>(p)] = true;
                    queue.push_back(p);
                }
            }
            from(d);
        }
        for (int d = 0; d < board_.count; ++d)
            if (play_.Free(d) && !seen[static_cast<size_t>(d)]) return false;
        return true;
    }

    int FreeNeighbours(int d) const {
        int n = 0;
        for (int m : board_.neighbours[static_cast<size_t>(d)]) n += play_.Free(m) ? 1 : 0;
        return n;
    }

    // Tries every step of the current path first, then ending the path here and drawing the next.
    // On success play_ and steps_ are left as they stand; on failure both are back as the caller
    // had them.
    bool Search(size_t path, int head, int previous) {
        if (play_.AllLinked()) return true;
        // Counted across the whole run, not per path. Once over the limit, every open call returns
        // false and the search unwinds.
        if (++nodes_ > limits_.maxNodes) return false;
        if (!Reachable(path, head)) return false;
        std::vector<int> moves;
        for (int n : board_.neighbours[static_cast<size_t>(head)])
            if (play_.CanStep(head, previous, n)) moves.push_back(n);
        // Tight corners first: a dot with few ways in is best covered now.
        std::stable_sort(moves.begin(), moves.end(),
                         [this](int a, int b) { return FreeNeighbours(a) < FreeNeighbours(b); });
        for (int n : moves) {
            // Step can change the old head, the new dot and a portal partner, so the whole
            // coverage is saved and put back rather than undone piece by piece.
            const Play saved = play_;
            // Step overwrites its `previous` argument. A copy keeps the original for the remaining
            // moves of this loop.
            int prev = previous;
            const int next = play_.Step(head, prev, n);
            // Records the dot stepped onto. For a portal that is the entrance and not the exit
            // where the head ends up, which is what PlaysOut expects.
            steps_[path].push_back(n);
            if (Search(path, next, prev)) return true;
            steps_[path].pop_back();
            play_ = saved;
            if (nodes_ > limits_.maxNodes) return false;
        }
        // This path ends here; a multi dot under a head would stay uncovered.
        if (play_.KindOf(head) == Kind::Multi || path + 1 >= board_.starts.size()) return false;
        return Search(path + 1, board_.starts[path + 1], -1);
    }

    const Board& board_;
    SolveLimits limits_;
    Play play_;
    std::vector<PathSteps> steps_;
    int64_t nodes_ = 0;
};

bool InRange(int d, int count) { return d >= 0 && d < count; }

}  // namespace

// Returns an empty string for a good level, otherwise the first problem met. The order matters:
// the size is checked before count is computed, and dot ranges before dots are used as indices
// into role.
std::string CheckLevel(const Level& level, int backgrounds) {
    if (level.dotsXY.size() < 2) return "the board needs a column and a row count";
    const int cols = level.Columns(), rows = level.Rows();
    if (cols < 1 || rows < 1) return "the board needs at least one column and one row";
    if (cols > 40 || rows > 40) return "the board is larger than 40 by 40";
    const int count = cols * rows;
    auto bad = [count](const std::vector<int>& list) {
        for (int d : list)
            if (!InRange(d, count)) return true;
        return false;
    };
    if (level.connectorsXY.empty()) return "the level has no path";
    if (bad(level.connectorsXY) || bad(level.multiConnectorsXY) || bad(level.disabledDotsXY) ||
        bad(level.removedDotsXY))
        return "a dot index is outside the " + fmt::Int(cols) + " by " + fmt::Int(rows) + " board";
    for (const IntPair& p : level.portalsXY) {
        if (!InRange(p.x, count) || !InRange(p.y, count))
            return "a portal dot is outside the " + fmt::Int(cols) + " by " + fmt::Int(rows) + " board";
        if (p.x == p.y) return "a portal joins a dot to itself";
    }
    if (level.colorsXY.size() < level.connectorsXY.size()) return "fewer colours than paths";
    if (level.BGIndex < 0 || level.BGIndex >= backgrounds)
        return "background " + fmt::Int(level.BGIndex) + " does not exist (there are " + fmt::Int(backgrounds) + ")";
    // Listing a dot twice under the same role passes, and disabled and removed share role 3. Only
    // a clash between different roles is refused.
    std::vector<int> role(static_cast<size_t>(count), 0);  // 1 multi, 2 portal, 3 unplayable
    auto mark = [&role](int d, int r) {
        int& at = role[static_cast<size_t>(d)];
        if (at != 0 && at != r) return false;
        at = r;
        return true;
    };
    for (int d : level.multiConnectorsXY)
        if (!mark(d, 1)) return "dot " + fmt::Int(d) + " has two special kinds";
    for (const IntPair& p : level.portalsXY)
        if (!mark(p.x, 2) || !mark(p.y, 2)) return "a portal dot has two special kinds or two partners";
    {
        // Marking cannot catch a shared portal dot, because the role is the same. With pairs 3-7
        // and 7-9 both marks of dot 7 succeed, and the second insert of 7 fails here.
        std::set<int> portalDots;
        for (const IntPair& p : level.portalsXY)
            if (!portalDots.insert(p.x).second || !portalDots.insert(p.y).second)
                return "a portal dot has two partners";
    }
    for (int d : level.disabledDotsXY)
        if (!mark(d, 3)) return "dot " + fmt::Int(d) + " has two special kinds";
    for (int d : level.removedDotsXY)
        if (!mark(d, 3)) return "dot " + fmt::Int(d) + " has two special kinds";
    std::set<int> starts;
    for (int d : level.connectorsXY) {
        if (role[static_cast<size_t>(d)] != 0) return "path start " + fmt::Int(d) + " is not an ordinary dot";
        if (!starts.insert(d).second) return "two paths start at dot " + fmt::Int(d);
    }
    return {};
}

std::optional<std::vector<PathSteps>> SolveLevel(const Level& level, const SolveLimits& limits) {
    // The number of backgrounds is not known here, so BGIndex + 1 is passed to satisfy the upper
    // bound: index 2 is tested against 3. A negative index is still refused.
    if (!CheckLevel(level, level.BGIndex + 1).empty()) return std::nullopt;
    if (level.Columns() * level.Rows() > kMaxDots) return std::nullopt;
    const Board board = MakeBoard(level);
    return Solver(board, limits).Run();
}

bool PlaysOut(const Level& level, const std::vector<PathSteps>& steps) {
    if (!CheckLevel(level, level.BGIndex + 1).empty() || level.Columns() * level.Rows() > kMaxDots) return false;
    // Fewer lists than starts are accepted; the paths left out count as drawn without steps.
    if (steps.size() > level.connectorsXY.size()) return false;
    const Board board = MakeBoard(level);
    Play play(board);
    for (size_t p = 0; p < steps.size(); ++p) {
        int head = board.starts[p], previous = -1;
        for (int to : steps[p]) {
            const auto& near = board.neighbours[static_cast<size_t>(head)];
            // The neighbour test comes first because CanStep does not check distance. It also
            // keeps an index from outside the board from reaching the arrays in Play.
            if (std::find(near.begin(), near.end(), to) == near.end() || !play.CanStep(head, previous, to))
                return false;
            head = play.Step(head, previous, to);
        }
    }
    // A path that stopped on a multi dot fails here, since that dot is linked only when the head
    // leaves it.
    return play.AllLinked();
}

// ---------------------------------------------------------------- the generator

namespace {

using Path = std::vector<int>;

// Record takes these in order and wraps round, so colours repeat only from the thirteenth path on.
const Color kPathColours[] = {
    Color(0.95f, 0.26f, 0.33f), Color(0.2f, 0.62f, 0.98f),  Color(1.f, 0.82f, 0.18f),   Color(0.3f, 0.85f, 0.42f),
    Color(0.7f, 0.4f, 0.95f),   Color(1.f, 0.55f, 0.18f),   Color(0.2f, 0.88f, 0.86f),  Color(1.f, 0.45f, 0.75f),
    Color(0.62f, 0.86f, 0.2f),  Color(0.55f, 0.36f, 0.24f), Color(0.92f, 0.92f, 0.95f), Color(0.3f, 0.34f, 0.8f),
};

// The two colours each background is painted in, top and bottom.
const Color kGradients[][2] = {
    {Color(0.16f, 0.2f, 0.42f), Color(0.05f, 0.06f, 0.16f)},
    {Color(0.1f, 0.36f, 0.4f), Color(0.03f, 0.12f, 0.16f)},
    {Color(0.38f, 0.16f, 0.36f), Color(0.12f, 0.05f, 0.14f)},
    {Color(0.4f, 0.26f, 0.12f), Color(0.14f, 0.08f, 0.05f)},
};

// Builds one candidate level and is then used up, since its lists only grow from the empty state.
// A nullopt from Make is an ordinary dead end, and GenerateLevel answers it with a new Maker and
// another seed.
class Maker {
public:
    Maker(const LevelRecipe& recipe, uint32_t seed) : r_(recipe), rng_(seed) {
        count_ = r_.columns * r_.rows;
        kind_.assign(static_cast<size_t>(count_), Kind::Plain);
    }

    std::optional<Level> Make() {
        PlaceUnplayable();
        // Each multi or portal join later merges two paths into one, so the cover starts with that
        // many extra. For 2 paths, 1 multi and 1 portal it cuts 4 paths, and the two joins bring
        // them down to 2.
        if (!Cover(r_.paths + r_.multis + r_.portals)) return std::nullopt;
        for (int i = 0; i < r_.multis; ++i)
            if (!JoinThroughMulti()) return std::nullopt;
        for (int i = 0; i < r_.portals; ++i)
            if (!JoinThroughPortal()) return std::nullopt;
        for (const Path& p : paths_)
            if (p.size() < 3) return std::nullopt;
        return Record();
    }

private:
    // Checks column and row separately, because index arithmetic alone would wrap: with 5 rows,
    // one below dot 4 would be dot 5, the top of the next column. Returns -1 off the board.
    int Neighbour(int d, int dc, int dr) const {
        const int c = d / r_.rows + dc, r = d % r_.rows + dr;
        if (c < 0 || c >= r_.columns || r < 0 || r >= r_.rows) return -1;
        return c * r_.rows + r;
    }
    // Gives straight neighbours only, even when the recipe sets yAxis, so the paths laid here
    // never need a diagonal step.
    std::vector<int> Near(int d) const {
        std::vector<int> out;
        for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int n = Neighbour(d, dc, dr);
            if (n >= 0) out.push_back(n);
        }
        return out;
    }
    // Needs n of at least 1, so callers test their lists for emptiness first. The standard leaves
    // the distribution's algorithm open, so one seed may give different boards with different
    // standard libraries.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Playable(int d) const {
        return kind_[static_cast<size_t>(d)] != Kind::Disabled && kind_[static_cast<size_t>(d)] != Kind::Removed;
    }

    void PlaceUnplayable() {
        for (int i = 0; i < r_.removed + r_.disabled; ++i) {
            int d = Pick(count_);
            while (!Playable(d)) d = Pick(count_);
            kind_[static_cast<size_t>(d)] = i < r_.removed ? Kind::Removed : Kind::Disabled;
            (i < r_.removed ? removed_ : disabled_).push_back(d);
        }
    }

    // Looks at path ends only; a dot inside a path gives -1, as does an unplayable one. The index
    // is good only until the next Join, which reorders paths_.
    int PathOf(int d) const {
        for (size_t p = 0; p < paths_.size(); ++p)
            if (paths_[p].front() == d || paths_[p].back() == d) return static_cast<int>(p);
        return -1;
    }
    // Joins path a (turned to end at `end`) to path b (turned to start at `begin`), with `between` in
    // the middle.
    void Join(int pa, int end, int pb, int begin, const Path& between) {
        Path a = paths_[static_cast<size_t>(pa)], b = paths_[static_cast<size_t>(pb)];
        if (a.back() != end) std::reverse(a.begin(), a.end());
        if (b.front() != begin) std::reverse(b.begin(), b.end());
        a.insert(a.end(), between.begin(), between.end());
        a.insert(a.end(), b.begin(), b.end());
        // The higher index goes first, since erasing the lower one would shift the other path down
        // by one.
        paths_.erase(paths_.begin() + std::max(pa, pb));
        paths_.erase(paths_.begin() + std::min(pa, pb));
        paths_.push_back(std::move(a));
    }

    // Cuts the playable dots into `target` paths: every dot starts as a path of its own and the
    // shortest neighbouring ends are joined at random.
    bool Cover(int target) {
        for (int d = 0; d < count_; ++d)
            if (Playable(d)) paths_.push_back({d});
        while (static_cast<int>(paths_.size()) > target) {
            std::vector<std::pair<int, int>> joins;
            size_t best = SIZE_MAX;
            for (size_t p = 0; p < paths_.size(); ++p)
                for (int end : {paths_[p].front(), paths_[p].back()})
                    for (int n : Near(end)) {
                        const int q = PathOf(n);
                        if (q < 0 || q == static_cast<int>(p) || !Playable(n)) continue;
                        const size_t len = paths_[p].size() + paths_[static_cast<size_t>(q)].size();
                        // Some slack keeps the board from filling in rows.
                        const size_t weight = len + static_cast<size_t>(Pick(3));
                        if (weight < best) {
                            best = weight;
                            joins.clear();
                        }
                        if (weight == best) joins.push_back({end, n});
                    }
            // Every end is shut in by unplayable dots, path interiors or its own path, so the
            // target can't be reached.
            if (joins.empty()) return false;
            const auto [a, b] = joins[static_cast<size_t>(Pick(static_cast<int>(joins.size())))];
            Join(PathOf(a), a, PathOf(b), b, {});
        }
        return true;
    }

    // A dot inside a path becomes a multi dot that another path end crosses on its way to a third.
    bool JoinThroughMulti() {
        std::vector<std::tuple<int, int, int>> options;  // multi, from end, to end
        for (const Path& p : paths_)
            for (size_t i = 1; i + 1 < p.size(); ++i) {
                const int m = p[i];
                // A dot that is already multi would be passed a third time, and a portal cannot be
                // crossed, so only plain dots qualify.
                if (kind_[static_cast<size_t>(m)] != Kind::Plain) continue;
                std::vector<int> ends;
                for (int n : Near(m))
                    if (n != p[i - 1] && n != p[i + 1] && Playable(n) && kind_[static_cast<size_t>(n)] == Kind::Plain &&
                        PathOf(n) >= 0)
                        ends.push_back(n);
                // Both orders of a pair are listed. The two ends must belong to different paths,
                // or the join would close a loop, but one of them may belong to the path being
                // crossed.
                for (size_t x = 0; x < ends.size(); ++x)
                    for (size_t y = 0; y < ends.size(); ++y)
                        if (x != y && PathOf(ends[x]) != PathOf(ends[y])) options.push_back({m, ends[x], ends[y]});
            }
        if (options.empty()) return false;
        const auto [m, from, to] = options[static_cast<size_t>(Pick(static_cast<int>(options.size())))];
        kind_[static_cast<size_t>(m)] = Kind::Multi;
        multis_.push_back(m);
        Join(PathOf(from), from, PathOf(to), to, {m});
        return true;
    }

    // The end of one path and the end of another, apart on the board, become a portal pair.
    bool JoinThroughPortal() {
        std::vector<std::pair<int, int>> options;
        for (size_t p = 0; p < paths_.size(); ++p)
            for (size_t q = 0; q < paths_.size(); ++q) {
                // The first path needs two dots so that its other end remains as a possible start.
                // The second may be a single dot, and the joined path then ends on a portal.
                if (p == q || paths_[p].size() < 2) continue;
                for (int a : {paths_[p].front(), paths_[p].back()})
                    for (int b : {paths_[q].front(), paths_[q].back()}) {
                        if (kind_[static_cast<size_t>(a)] != Kind::Plain ||
                            kind_[static_cast<size_t>(b)] != Kind::Plain)
                            continue;
                        const int dc = a / r_.rows - b / r_.rows, dr = a % r_.rows - b % r_.rows;
                        // The squared distance must reach 5: dots 2 columns apart in the same row
                        // give 4 and are refused, 2 columns and 1 row apart give 5 and pass.
                        if (dc * dc + dr * dr < 5) continue;  // a portal next door would be no portal
                        options.push_back({a, b});
                    }
            }
        if (options.empty()) return false;
        const auto [a, b] = options[static_cast<size_t>(Pick(static_cast<int>(options.size())))];
        kind_[static_cast<size_t>(a)] = kind_[static_cast<size_t>(b)] = Kind::Portal;
        portals_.push_back({a, b});
        Join(PathOf(a), a, PathOf(b), b, {});
        return true;
    }

    std::optional<Level> Record() {
        Level level;
        level.dotsXY = {r_.columns, r_.rows};
        if (r_.yAxis) level.AddOffsetOnYAxis();
        level.AddGradientColors(kGradients[r_.background % 4][0], kGradients[r_.background % 4][1]);
        level.BGIndex = r_.background;
        std::vector<Path> order = paths_;
        // Join appends its result at the back, so without the shuffle the order of paths and
        // colours would show which were joined last.
        std::shuffle(order.begin(), order.end(), rng_);
        for (size_t i = 0; i < order.size(); ++i) {
            const Path& p = order[i];
            std::vector<int> ends;
            // CheckLevel wants an ordinary dot as a start, and a portal join can leave a portal at
            // one end. If both ends are special, the candidate is dropped.
            for (int e : {p.front(), p.back()})
                if (kind_[static_cast<size_t>(e)] == Kind::Plain) ends.push_back(e);
            if (ends.empty()) return std::nullopt;
            level.AddConnector(ends[static_cast<size_t>(Pick(static_cast<int>(ends.size())))],
                               kPathColours[i % std::size(kPathColours)]);
        }
        for (int m : multis_) level.AddMultiConnector(m);
        for (const IntPair& p : portals_) level.AddPortal(p);
        for (int d : disabled_) level.AddDisabledDot(d);
        for (int d : removed_) level.AddRemovedDot(d);
        return level;
    }

    LevelRecipe r_;
    std::mt19937 rng_;
    int count_ = 0;
    std::vector<Kind> kind_;
    std::vector<Path> paths_;
    std::vector<int> multis_, disabled_, removed_;
    std::vector<IntPair> portals_;
};

}  // namespace

std::optional<Level> GenerateLevel(const LevelRecipe& recipe, uint32_t seed, int attempts) {
    // Also keeps the Maker's divisions by rows and its first Pick valid, as both need a board with
    // at least one dot.
    if (recipe.columns < 1 || recipe.rows < 1 || recipe.columns * recipe.rows > kMaxDots) return std::nullopt;
    for (int i = 0; i < attempts; ++i) {
        // Attempts use consecutive seeds from a base 7919 apart for neighbouring seeds: seed 3,
        // attempt 2 gives 23759. Unsigned arithmetic wraps harmlessly for large seeds.
        std::optional<Level> level = Maker(recipe, seed * 7919u + static_cast<uint32_t>(i)).Make();
        if (!level || !CheckLevel(*level, recipe.background + 1).empty()) continue;
        // The level ships only when the solver, knowing nothing of how it was made, wins it.
        const std::optional<std::vector<PathSteps>> solution = SolveLevel(*level, {.maxNodes = 2'000'000});
        // The replay starts from a fresh Play, so it does not rely on the solver's own state. A
        // level that the solver can't finish within its node limit is passed over like an
        // unsolvable one.
        if (solution && PlaysOut(*level, *solution)) return level;
    }
    return std::nullopt;
}

}  // namespace games::CTemplate
