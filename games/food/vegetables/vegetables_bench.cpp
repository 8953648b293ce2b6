// Vegetable cutting at its busiest: a cut every few frames with a heap of slices tumbling.
#include "games/common/testing/frame_bench.h"
#include "games/food/vegetables/vegetables.h"

namespace games::vegetables {
namespace {

PLENIVO_FRAME_BENCH(
    "Vegetable Cutting", "cutting with slices tumbling",
    [](kit::testing::GameWorld& w) {
        for (int i = 0; i < 6; ++i)
            if (auto* gm = gravityscale::instance.get()) gm->startCuttingFun(), w.RunFrames(20);
    },
    [](kit::testing::GameWorld&, int frame) {
        if (frame % 20 == 0)
            if (auto* gm = gravityscale::instance.get()) gm->startCuttingFun();
    });

}  // namespace
}  // namespace games::vegetables
