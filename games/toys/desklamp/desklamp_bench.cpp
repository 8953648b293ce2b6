// The desk lamp's frame with the light on and the switch clicked every half second.
#include "games/common/testing/frame_bench.h"
#include "games/toys/desklamp/desklamp.h"

namespace games::desklamp {
namespace {

PLENIVO_FRAME_BENCH("Desk Lamp", "light on, switch clicked", {}, [](kit::testing::GameWorld& w, int frame) {
    engine::GameObject* btn = w.Find("redbtn");
    if (!btn) return;
    engine::Vector2 at = kit::testing::GameWorld::ScreenOf(btn->transform()->position());
    if (frame % 30 == 0) w.input().PointerDown(0, at);
    if (frame % 30 == 1) w.input().PointerUp(0, at);
});

}  // namespace
}  // namespace games::desklamp
