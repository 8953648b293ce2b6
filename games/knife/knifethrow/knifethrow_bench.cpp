// Knife Throw at its busiest: a knife thrown every half second, so targets fill, shatter into their
// pieces and fling their knives over and over.
#include "games/common/testing/frame_bench.h"
#include "games/knife/knifethrow/knifethrow.h"

namespace games::knifethrow {
namespace {

PLENIVO_FRAME_BENCH(
    "Knife Throw", "throwing, filling and shattering targets", [](kit::testing::GameWorld& w) { w.RunFor(0.5f); },
    [](kit::testing::GameWorld& w, int frame) {
        const engine::Vector2 at{540, 500};
        if (frame % 30 == 0)
            w.input().PointerDown(0, at);
        else if (frame % 30 == 1)
            w.input().PointerUp(0, at);
    });

}  // namespace
}  // namespace games::knifethrow
