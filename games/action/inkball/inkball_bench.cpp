// Ink ball at its busiest: a swipe every fifteen frames, so balls fly, splat and pile up on the wall
// while the next one waits and the finger's trail follows.
#include "games/action/inkball/inkball.h"
#include "games/common/testing/frame_bench.h"

namespace games::inkball {
namespace {

PLENIVO_FRAME_BENCH("Ink Ball", "a swipe every 15 frames", {}, [](kit::testing::GameWorld& w, int frame) {
    const int step = frame % 15;
    const float x = 540.f + 160.f * static_cast<float>((frame / 15) % 5 - 2);
    if (step == 0)
        w.input().PointerDown(0, {540, 500});
    else if (step < 6)
        w.input().PointerMove(0, {540 + (x - 540) * step / 5.f, 500 + 140.f * step});
    else if (step == 6)
        w.input().PointerUp(0, {x, 1200});
});

}  // namespace
}  // namespace games::inkball
