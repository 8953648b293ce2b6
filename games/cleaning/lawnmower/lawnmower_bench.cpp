// Go farming's busiest frame: the mower steered through a full field, cutting tile after tile.
#include <cmath>

#include "games/cleaning/lawnmower/lawnmower.h"
#include "games/common/testing/frame_bench.h"

namespace games::lawnmower {
namespace {

using kit::testing::GameWorld;

PLENIVO_FRAME_BENCH(
    "Go Farming", "mower cutting through a full field",
    [](GameWorld& w) { w.Press(GameWorld::ScreenOf(engine::Vector3(0, 0, -4))); },
    [](GameWorld& w, int frame) {
        // Up and down the field in columns; fields are laid out afresh as they empty.
        float column = std::floor(frame / 90.f);
        float t = std::fmod(frame / 90.f, 1.f);
        float x = -3.6f + std::fmod(column, 8.f);
        float z = static_cast<int>(column) % 2 ? 6.8f - 11.f * t : -4.2f + 11.f * t;
        w.input().PointerMove(0, GameWorld::ScreenOf(engine::Vector3(x, 0, z)));
    });

}  // namespace
}  // namespace games::lawnmower
