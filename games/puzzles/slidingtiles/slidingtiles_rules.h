#pragma once
// The sliding puzzle's board as plain data: nine places in reading order, eight tiles named by their
// home place and one blank. Shuffles are walks of the blank by legal slides, so every shuffled board
// can be brought home; a breadth-first solver proves it and gives the shortest way.
#include <array>
#include <functional>
#include <vector>

namespace games::slidingtiles {

inline constexpr int kSide = 3;
inline constexpr int kPlaces = kSide * kSide;
inline constexpr int kBlank = -1;
inline constexpr int kBlankHome = kPlaces - 1;

// Place -> the tile standing there (its home place), or kBlank.
using Layout = std::array<int, kPlaces>;

Layout Solved();
bool IsSolved(const Layout& layout);
int BlankOf(const Layout& layout);
bool AreNeighbours(int a, int b);
// The places one slide away from a place, in reading order.
std::vector<int> NeighboursOf(int place);
// Slides the tile of a place next to the blank into it; false (and nothing changes) otherwise.
bool Slide(Layout& layout, int place);

// A walk of the blank: the places whose tiles slide into it, in order. At least `steps` slides, never
// straight back, and on until the board is not solved. draw(n) gives an integer in 0 .. n-1.
std::vector<int> ShuffleSlides(const Layout& from, int steps, const std::function<int(int)>& draw);

// Whether the tiles can be slid home: the inversions of the tiles and the blank's row agree.
bool IsSolvable(const Layout& layout);
// The shortest list of places to slide home (empty when solved or not solvable; see IsSolvable).
std::vector<int> Solve(const Layout& layout);

}  // namespace games::slidingtiles
