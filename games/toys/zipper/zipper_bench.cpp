// The zipper at its busiest: pulled down in one stroke again and again, every tooth moving, clicking,
// the zipper running down and being replaced.
#include "games/common/testing/frame_bench.h"
#include "games/toys/zipper/zipper.h"

namespace games::zipper {
namespace {

PLENIVO_FRAME_BENCH("Zipper", "pulling, opening and running down", {}, [](kit::testing::GameWorld& w, int frame) {
    int phase = frame % 90;
    float y = 3.5f - 0.1f * phase;
    engine::Vector2 p = kit::testing::GameWorld::ScreenOf({0, y, 0});
    if (phase == 0)
        w.input().PointerDown(0, p);
    else if (phase == 60)
        w.input().PointerUp(0, p);
    else if (phase < 60)
        w.input().PointerMove(0, p);
});

}  // namespace
}  // namespace games::zipper
