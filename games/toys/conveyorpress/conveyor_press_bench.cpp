// The conveyor press at its busiest: the press comes down every half second, so crushed items with
// flying fragments, splats and juice ride the belt beside the whole line.
#include "games/common/testing/frame_bench.h"
#include "games/toys/conveyorpress/conveyor_press.h"

namespace games::conveyorpress {
namespace {

void PressEveryHalfSecond(kit::testing::GameWorld&, int frame) {
    if (frame % 30 != 0) return;
    if (auto* press = hydrolicPress::instance.get()) press->pressingFun(press->pressButton.get());
}

PLENIVO_FRAME_BENCH(
    "Destructor", "pressing every half second", [](kit::testing::GameWorld& w) { w.RunFor(1.f); },
    PressEveryHalfSecond);
PLENIVO_FRAME_BENCH(
    "Fruit Crusher", "pressing every half second", [](kit::testing::GameWorld& w) { w.RunFor(1.f); },
    PressEveryHalfSecond);

}  // namespace
}  // namespace games::conveyorpress
