/*
 * Treats the nine-place board as plain functions over a Layout value: finding the blank, testing
 * adjacency, sliding, shuffling, judging solvability and searching for the shortest way home.
 * Slide is the single step that both ShuffleSlides and Solve build on, and it refuses anything but
 * an orthogonal move into the blank. No state is kept between calls. The two list-returning
 * functions give places to replay with Slide, in order, from the same starting layout.
 */
#include "games/puzzles/slidingtiles/slidingtiles_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <unordered_map>

namespace games::slidingtiles {

namespace {

// Nine places of 0..8 (the blank as 8) packed four bits each.
uint64_t Key(const Layout& layout) {
    // Nine times four bits is 36, so two valid layouts never share a key. The blank must be mapped
    // first: -1 widened to 64 bits would set every bit and wipe out the places packed before it.
    uint64_t key = 0;
    for (int tile : layout) key = (key << 4) | static_cast<uint64_t>(tile == kBlank ? kBlankHome : tile);
    return key;
}

}  // namespace

Layout Solved() {
    Layout layout{};
    for (int k = 0; k < kPlaces; ++k) layout[static_cast<size_t>(k)] = k == kBlankHome ? kBlank : k;
    return layout;
}

bool IsSolved(const Layout& layout) { return layout == Solved(); }

int BlankOf(const Layout& layout) {
    const auto it = std::find(layout.begin(), layout.end(), kBlank);
    return it == layout.end() ? -1 : static_cast<int>(it - layout.begin());
}

bool AreNeighbours(int a, int b) {
    // A missing blank arrives here as -1 from BlankOf and so neighbours nothing, which lets Slide
    // return false before it indexes the layout.
    if (a < 0 || b < 0 || a >= kPlaces || b >= kPlaces) return false;
    // Rows and columns are compared apart: places 2 and 3 differ by one row and two columns,
    // giving 3, so consecutive numbers across a row's end do not touch.
    const int dr = std::abs(a / kSide - b / kSide), dc = std::abs(a % kSide - b % kSide);
    return dr + dc == 1;
}

std::vector<int> NeighboursOf(int place) {
    std::vector<int> out;
    for (int k = 0; k < kPlaces; ++k)
        if (AreNeighbours(place, k)) out.push_back(k);
    return out;
}

bool Slide(Layout& layout, int place) {
    const int blank = BlankOf(layout);
    if (!AreNeighbours(place, blank)) return false;
    std::swap(layout[static_cast<size_t>(place)], layout[static_cast<size_t>(blank)]);
    return true;
}

std::vector<int> ShuffleSlides(const Layout& from, int steps, const std::function<int(int)>& draw) {
    std::vector<int> slides;
    Layout layout = from;
    int previousBlank = -1;
    while (static_cast<int>(slides.size()) < steps || IsSolved(layout)) {
        const int blank = BlankOf(layout);
        if (blank < 0) break;
        std::vector<int> options = NeighboursOf(blank);
        // Never straight back: the tile just slid stays where it went.
        std::erase(options, previousBlank);
        // There is at least one option left, since a place has two or more neighbours and only one
        // is erased. The clamp keeps an out-of-range draw inside the list.
        const int pick = std::clamp(draw(static_cast<int>(options.size())), 0, static_cast<int>(options.size()) - 1);
        const int place = options[static_cast<size_t>(pick)];
        Slide(layout, place);
        slides.push_back(place);
        previousBlank = blank;
    }
    return slides;
}

bool IsSolvable(const Layout& layout) {
    if (BlankOf(layout) < 0) return false;
    std::array<bool, kPlaces> seen{};
    // Counts pairs where a larger tile stands before a smaller one. Home has none; tiles 0 and 1
    // exchanged give one, which is odd and cannot be slid away.
    int inversions = 0;
    for (int i = 0; i < kPlaces; ++i) {
        const int a = layout[static_cast<size_t>(i)];
        if (a == kBlank) continue;
        if (a < 0 || a >= kBlankHome || seen[static_cast<size_t>(a)]) return false;
        seen[static_cast<size_t>(a)] = true;
        for (int j = i + 1; j < kPlaces; ++j) {
            const int b = layout[static_cast<size_t>(j)];
            if (b != kBlank && b < a) ++inversions;
        }
    }
    // On an odd-width board a slide never changes the parity of the inversions.
    return inversions % 2 == 0;
}

std::vector<int> Solve(const Layout& layout) {
    if (IsSolved(layout) || !IsSolvable(layout)) return {};
    // Breadth first from the start; each state remembers the slide that reached it and its parent.
    struct Step {
        uint64_t parent;
        int place;
    };
    // Serves as both the visited set and the trail back. The first entry for a state is kept, and
    // breadth-first order makes that one a shortest route.
    std::unordered_map<uint64_t, Step> came;
    // Half of the 9! arrangements, 181440, can be reached from a start, so this room spares
    // rehashing in the search.
    came.reserve(200000);
    std::deque<Layout> frontier{layout};
    const uint64_t start = Key(layout), goal = Key(Solved());
    came[start] = {start, -1};
    while (!frontier.empty()) {
        const Layout current = frontier.front();
        frontier.pop_front();
        const uint64_t key = Key(current);
        if (key == goal) break;
        for (int place : NeighboursOf(BlankOf(current))) {
            Layout next = current;
            Slide(next, place);
            const uint64_t nextKey = Key(next);
            if (came.contains(nextKey)) continue;
            came[nextKey] = {key, place};
            frontier.push_back(next);
        }
    }
    if (!came.contains(goal)) return {};
    std::vector<int> slides;
    // The trail runs from the goal back to the start, so the slides come out last first and are
    // reversed below.
    for (uint64_t at = goal; at != start;) {
        const Step& step = came.at(at);
        slides.push_back(step.place);
        at = step.parent;
    }
    std::reverse(slides.begin(), slides.end());
    return slides;
}

}  // namespace games::slidingtiles
