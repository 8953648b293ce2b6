// The bubble wrap's frame while a finger sweeps the sheet row by row.
#include "games/common/testing/frame_bench.h"
#include "games/toys/bubblewrap/bubblewrap.h"

namespace games::bubblewrap {
namespace {

PLENIVO_FRAME_BENCH("Bubble Wrap", "finger sweeping the sheet", {}, [](kit::testing::GameWorld& w, int frame) {
    const float x = 60.f + static_cast<float>((frame * 23) % 960),
                y = 500.f + static_cast<float>((frame / 42) % 40) * 25.f;
    if (frame == 0)
        w.input().PointerDown(0, {x, y});
    else
        w.input().PointerMove(0, {x, y});
});

}  // namespace
}  // namespace games::bubblewrap
