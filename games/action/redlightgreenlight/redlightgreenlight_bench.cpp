// Red light, green light at its busiest: every runner running and animating, the doll turning and
// singing, run and stop pressed in turn.
#include "games/action/redlightgreenlight/redlightgreenlight.h"
#include "games/common/testing/frame_bench.h"

namespace games::redlightgreenlight {
namespace {

PLENIVO_FRAME_BENCH("Red Light Green Light", "run and stop in turn", {}, [](kit::testing::GameWorld& w, int frame) {
    const engine::Vector2 run{292, 230}, stop{788, 230};
    const int k = frame % 90;
    if (k == 0) w.input().PointerDown(0, run);
    if (k == 1) w.input().PointerUp(0, run);
    if (k == 60) w.input().PointerDown(0, stop);
    if (k == 61) w.input().PointerUp(0, stop);
});

}  // namespace
}  // namespace games::redlightgreenlight
