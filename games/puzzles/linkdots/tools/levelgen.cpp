// Writes Link The Dots' level text: every level of the recipe table below, each proven winnable by the
// solver before it is written, every record with its "BGIndex:[n]" line.
//
//   build/games/puzzles/linkdots/linkdots_levelgen games/puzzles/linkdots/Levels.txt
#include <cstdio>
#include <vector>

#include "games/puzzles/linkdots/linkdots_solver.h"

using games::CTemplate::Level;
using games::CTemplate::LevelRecipe;

namespace {

// From small boards to large ones; the special dots come in one kind at a time, then together.
const LevelRecipe kRecipes[] = {
    {.columns = 3, .rows = 3, .paths = 2, .background = 0},
    {.columns = 3, .rows = 4, .paths = 2, .background = 1},
    {.columns = 4, .rows = 4, .paths = 3, .background = 2},
    {.columns = 4, .rows = 4, .paths = 2, .removed = 1, .background = 3},
    {.columns = 4, .rows = 5, .paths = 3, .disabled = 2, .background = 0},
    {.columns = 4, .rows = 5, .paths = 2, .multis = 1, .background = 1},
    {.columns = 5, .rows = 5, .paths = 3, .portals = 1, .background = 2},
    {.columns = 5, .rows = 5, .paths = 4, .removed = 2, .background = 3},
    {.columns = 5, .rows = 6, .paths = 3, .multis = 1, .background = 0},
    {.columns = 5, .rows = 6, .paths = 4, .disabled = 2, .portals = 1, .background = 1},
    {.columns = 5, .rows = 6, .paths = 3, .removed = 1, .multis = 1, .background = 2},
    {.columns = 5, .rows = 7, .paths = 4, .multis = 2, .background = 3},
    {.columns = 6, .rows = 6, .paths = 5, .removed = 2, .disabled = 1, .background = 0},
    {.columns = 6, .rows = 6, .paths = 4, .portals = 2, .background = 1},
    {.columns = 6, .rows = 7, .paths = 5, .multis = 1, .portals = 1, .background = 2},
    {.columns = 6, .rows = 7, .paths = 5, .removed = 2, .disabled = 2, .multis = 1, .background = 3},
    {.columns = 6, .rows = 8, .paths = 6, .multis = 2, .background = 0},
    {.columns = 6, .rows = 8, .paths = 5, .removed = 1, .portals = 2, .background = 1},
    {.columns = 7, .rows = 7, .paths = 6, .disabled = 3, .multis = 1, .background = 2},
    {.columns = 7, .rows = 8, .paths = 6, .removed = 2, .multis = 2, .portals = 1, .background = 3},
    {.columns = 7, .rows = 8, .paths = 7, .disabled = 2, .multis = 1, .portals = 2, .background = 0},
    {.columns = 7, .rows = 9, .paths = 7, .removed = 3, .multis = 2, .portals = 1, .background = 1},
    {.columns = 7, .rows = 9, .paths = 8, .removed = 1, .disabled = 2, .multis = 2, .portals = 2, .background = 2},
    {.columns = 7, .rows = 10, .paths = 8, .removed = 2, .disabled = 2, .multis = 3, .portals = 2, .background = 3},
};

}  // namespace

// Every level is generated in memory before the file is opened for writing, so a recipe that fails
// leaves an existing level file as it was. The exit code is 2 for wrong usage, 1 when a level or
// the write fails, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LEVELS_TXT\n", argv[0]);
        return 2;
    }
    std::vector<Level> levels;
    // Counts from 1, while the game's stored level counts from 0: the recipe numbered 24 here is
    // level 23 in the tests.
    int n = 0;
    for (const LevelRecipe& recipe : kRecipes) {
        ++n;
        // The position in the table doubles as the seed, so the first recipe starts from seed 1
        // and the last from 24. Inserting or moving a recipe reseeds the ones after it and can
        // change their boards; appending at the end leaves the earlier seeds alone. The tests also
        // lean on positions, such as a first board of 9 dots and a removed dot on the fourth
        // level.
        const auto level = games::CTemplate::GenerateLevel(recipe, static_cast<uint32_t>(n));
        // One failure ends the whole run, since skipping a level would shift the index of those
        // behind it.
        if (!level) {
            std::fprintf(stderr, "level %d (%dx%d) could not be made winnable\n", n, recipe.columns, recipe.rows);
            return 1;
        }
        levels.push_back(*level);
        // Progress goes to stderr, and the path count is taken from the finished level rather than
        // from its recipe.
        std::fprintf(stderr, "level %d: %dx%d, %zu paths\n", n, recipe.columns, recipe.rows,
                     level->connectorsXY.size());
    }
    if (!games::CTemplate::WriteTextFile(argv[1], games::CTemplate::LevelsToText(levels))) return 1;
    std::fprintf(stderr, "wrote %zu levels to %s\n", levels.size(), argv[1]);
    return 0;
}
