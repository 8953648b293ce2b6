#pragma once
// Looper's rules: pieces on a grid, each a hub with arms; a tap turns a piece a quarter turn
// anticlockwise, and two neighbours overlap where their arms meet. A level is solved when no piece
// overlaps another. Shapes are convex parts in the level's local units, tested for overlap at any
// angle, so the game can ask about pieces while they turn.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace games::looper {

// The arms a piece has at rest, as directions 0 right, 1 up, 2 left, 3 down.
enum class Kind { End, Straight, Corner, Tee, Cross };

struct PieceDesign {
    Kind kind = Kind::End;
    int column = 0, row = 0;  // row 0 is the top row
    int turns = 0;            // quarter turns anticlockwise from rest, 0..3
};

struct LevelDesign {
    int columns = 0, rows = 0;
    std::vector<PieceDesign> pieces;
};

// One level from its rows, top row first, one token a cell separated by spaces: "." for no piece, or a
// kind letter (E end, I straight, L corner, T tee, X cross) and its quarter turns 0..3 ("T2"). Nothing,
// with the reason in problem, for text that is no level.
std::optional<LevelDesign> ReadLevel(const std::vector<std::string_view>& rows, std::string& problem);

// The arms' directions of a kind after some quarter turns.
std::vector<int> Arms(Kind kind, int turns);

// A convex polygon, its corners anticlockwise.
using ConvexPart = std::vector<engine::Vector2>;

// The parts of a piece's shape at rest, for a grid of cells of that size.
struct PieceMeasures {
    float hub = 0.26f;   // radius, in cells
    float reach = 0.6f;  // from the centre to an arm's tip, in cells
    float arm = 0.11f;   // half an arm's width, in cells
};
std::vector<ConvexPart> PieceShape(Kind kind, float cell, const PieceMeasures& measures = {});

// Where a piece's centre is in its level, the level centred on the origin, y up.
engine::Vector2 CellCentre(const LevelDesign& level, int column, int row, float cell);

// Whether two shapes, each placed at a point and turned by an angle (degrees anticlockwise), overlap by
// more than a hair: pieces that only touch are free.
bool Overlap(const std::vector<ConvexPart>& a, engine::Vector2 aAt, float aDegrees, const std::vector<ConvexPart>& b,
             engine::Vector2 bAt, float bDegrees);

// The level's pieces at some quarter turns: which of them overlap another.
std::vector<bool> Overlapping(const LevelDesign& level, const std::vector<int>& turns);
// Every piece free at these turns.
bool Solved(const LevelDesign& level, const std::vector<int>& turns);
// Some turns that solve the level, if any do.
std::optional<std::vector<int>> Solve(const LevelDesign& level);

}  // namespace games::looper
