// The candy bar cutter at its busiest: a full tray, floating texts and a finger tapping as fast as
// frames come, so every few frames a piece is cut and flung.
#include "games/common/testing/frame_bench.h"
#include "games/food/candybar/candybar.h"

namespace games::candybar {
namespace {

PLENIVO_FRAME_BENCH(
    "Candy Bar Cutting", "fast chopping over a full tray",
    [](kit::testing::GameWorld& w) {
        for (int i = 0; i < 24; ++i) w.Tap({540, 800}), w.RunFrames(4);
    },
    [](kit::testing::GameWorld& w, int frame) {
        if (frame % 4 == 0)
            w.input().PointerDown(0, {540, 800});
        else if (frame % 4 == 1)
            w.input().PointerUp(0, {540, 800});
    });

}  // namespace
}  // namespace games::candybar
