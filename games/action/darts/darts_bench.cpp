// Darts at its busiest: a flick every 40 frames, so a dart is always in the air or sticking, the arc
// rebuilt and drawn every frame.
#include "games/action/darts/darts.h"
#include "games/common/testing/frame_bench.h"

namespace games::darts {
namespace {

PLENIVO_FRAME_BENCH("Darts", "a flick every 40 frames", {}, [](kit::testing::GameWorld& w, int frame) {
    const int k = frame % 40;
    const float x = 540.f + 150.f * static_cast<float>((frame / 40) % 3 - 1);
    if (k == 0) w.input().PointerDown(0, {540, 300});
    if (k > 0 && k < 8) w.input().PointerMove(0, {540 + (x - 540) * k / 8.f, 300 + 120.f * k});
    if (k == 8) w.input().PointerUp(0, {x, 1260});
});

}  // namespace
}  // namespace games::darts
