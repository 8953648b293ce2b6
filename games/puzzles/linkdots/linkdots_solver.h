#pragma once
// Link The Dots' rules as plain code: which steps a path may take on a level's board, a solver that
// proves a level winnable by finding the drags that cover every dot, the limits a level must keep to
// be shown at all, and the generator that made the shipped levels.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/puzzles/linkdots/linkdots_levels.h"

namespace games::CTemplate {

// Why a level cannot be shown on a board (an index outside the board, fewer colours than paths, a
// background that does not exist, a path starting on a special dot, ...); empty when it can.
std::string CheckLevel(const Level& level, int backgrounds);

// One path's drag: the dots the finger steps the head onto, in order (for a portal, its entry dot;
// the head then stands on the partner).
using PathSteps = std::vector<int>;

struct SolveLimits {
    int64_t maxNodes = 20'000'000;
};
// The steps of every path, in the level's path order, that leave no dot uncovered; none when there are
// none (or the search gave up at its limit).
std::optional<std::vector<PathSteps>> SolveLevel(const Level& level, const SolveLimits& limits = {});

// Plays steps on the board by the game's rules; true when every step was allowed and the board ends
// covered.
bool PlaysOut(const Level& level, const std::vector<PathSteps>& steps);

struct LevelRecipe {
    int columns = 4, rows = 4;
    int paths = 3;
    int removed = 0, disabled = 0, multis = 0, portals = 0;
    int background = 0;
    bool yAxis = false;
};
// A level made from the recipe by cutting the board into random paths and joining some of them
// through multi dots and portals; proven winnable by the solver. None when the recipe could not be
// met within `attempts` seeds.
std::optional<Level> GenerateLevel(const LevelRecipe& recipe, uint32_t seed, int attempts = 400);

}  // namespace games::CTemplate
