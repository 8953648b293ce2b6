#pragma once
// One-line drawing's figures as data: a figure is written as the walk that draws it in one stroke
// (points in grid units, visited in order), and becomes a level of numbered points and edges kept in
// that walk's order. The checks here say whether a level can be drawn in one stroke at all, and
// whether its edge list is itself such a stroke.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/math.h"

namespace games::onelinedraw {

namespace OneLineDraw {

// A level as the game plays it.
struct Level {
    std::string name;
    int Row = 0, Col = 0;                   // the figure's grid size; the game does not read them
    std::vector<engine::Vector4> Points;    // x, y, z: the point's world position; w: its id
    std::vector<engine::Vector2Int> Edges;  // the ids of each edge's two end points
};

}  // namespace OneLineDraw

// A figure as designed: its name and the walk that draws it, in grid units.
struct Figure {
    const char* name;
    std::vector<engine::Vector2> walk;
};

// The level of a figure: each place the walk visits becomes one point (numbered in the order first
// visited) and each step one edge, in walk order; the figure is scaled by unit and centred on centre.
OneLineDraw::Level LevelOf(const Figure& figure, float unit, engine::Vector2 centre);

// The world unit that fits a figure into a box of that size, at most largest.
float UnitToFit(const Figure& figure, engine::Vector2 box, float largest);

// What is wrong with a level's data, or empty: ids that name no point, an edge from a point to itself,
// an edge listed twice (either way round), a point lying inside an edge it does not end.
std::string LevelProblem(const OneLineDraw::Level& level);
// Whether some single stroke draws every edge once: the edges are connected and at most two points
// have an odd number of them.
bool HasEulerTrail(const OneLineDraw::Level& level);
// Whether the edge list in its own order is such a stroke: each edge starts where the last one ended.
bool EdgesFormATrail(const OneLineDraw::Level& level);

}  // namespace games::onelinedraw
