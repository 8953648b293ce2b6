// Pinball at its busiest: the ball in play, both flippers worked in turn by the buttons.
#include "games/action/pinball/pinball.h"
#include "games/common/testing/frame_bench.h"

namespace games::pinball {
namespace {

PLENIVO_FRAME_BENCH("Pinball", "flippers worked in turn", {}, [](kit::testing::GameWorld& w, int frame) {
    const engine::Vector2 left{170, 230}, right{910, 230};
    const int k = frame % 30;
    if (k == 0) w.input().PointerDown(0, left);
    if (k == 8) w.input().PointerUp(0, left);
    if (k == 15) w.input().PointerDown(1, right);
    if (k == 23) w.input().PointerUp(1, right);
});

}  // namespace
}  // namespace games::pinball
