// Basketball at its busiest: a tap every twelve frames keeps the ball hopping and rolling, each hop
// puffing, the ball wrapping round the screen and meeting the hoop now and then.
#include "games/action/basketball/basketball.h"
#include "games/common/testing/frame_bench.h"

namespace games::basketball {
namespace {

PLENIVO_FRAME_BENCH("Basketball", "a tap every 12 frames", {}, [](kit::testing::GameWorld& w, int frame) {
    const engine::Vector2 at{540, 1100};
    if (frame % 12 == 0)
        w.input().PointerDown(0, at);
    else if (frame % 12 == 1)
        w.input().PointerUp(0, at);
});

}  // namespace
}  // namespace games::basketball
