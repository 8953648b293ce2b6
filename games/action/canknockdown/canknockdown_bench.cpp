// Can knock-down at its busiest: the big stack with its bombs, a throw every second into it, the cans
// tumbling off the stall while the aim follows the finger.
#include "games/action/canknockdown/canknockdown.h"
#include "games/common/testing/frame_bench.h"

namespace games::canknockdown {
namespace {

PLENIVO_FRAME_BENCH("Can Knock Down", "throws into the big stack", {}, [](kit::testing::GameWorld& w, int frame) {
    const int step = frame % 60;
    const engine::Vector2 at =
        kit::testing::GameWorld::ScreenOf({0.3f * static_cast<float>((frame / 60) % 5 - 2), 1.2f, 0});
    if (step == 0)
        w.input().PointerDown(0, at);
    else if (step == 2)
        w.input().PointerUp(0, at);
});

}  // namespace
}  // namespace games::canknockdown
