// The conveyor games at their busiest: the knife chopping through a full line of fruit, and the
// opener flinging caps as fast as the belt brings them.
#include "games/common/testing/frame_bench.h"
#include "games/food/conveyor/conveyor.h"

namespace games::conveyor {
namespace {

PLENIVO_FRAME_BENCH(
    "Fruit Slicing", "knife chopping a full line",
    [](kit::testing::GameWorld& w) {
        if (auto* gm = fruitSlicingGame::instance.get()) gm->startCutting();
        w.RunFor(2.f);
    },
    [](kit::testing::GameWorld&, int frame) {
        if (frame % 120 == 0)
            if (auto* gm = fruitSlicingGame::instance.get()) gm->startCutting();
    });

PLENIVO_FRAME_BENCH(
    "Bottle Opener", "caps flung as they come", [](kit::testing::GameWorld& w) { w.RunFor(2.f); },
    [](kit::testing::GameWorld&, int) {
        if (auto* gm = bottleOpeningGame::instance.get())
            if (gm->bottleCap) gm->openBottleNow(gm->bottleOpenBtn.get());
    });

}  // namespace
}  // namespace games::conveyor
