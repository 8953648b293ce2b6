// The pump's frame with a press every 18 frames (just past the pump's rest, so each press lands).
#include "games/common/testing/frame_bench.h"
#include "games/toys/balloonpump/balloon_pump.h"

namespace games::balloonpump {
namespace {

PLENIVO_FRAME_BENCH("Balloon Pump", "pumping", {}, [](kit::testing::GameWorld& w, int frame) {
    engine::GameObject* tree = w.game();
    auto* pump = tree ? tree->GetComponent<balloonPumping>() : nullptr;
    if (!pump) return;
    engine::Vector2 at = kit::testing::GameWorld::ScreenOf(pump->fillTheBalloon.get());
    int phase = frame % 18;
    if (phase == 0) w.input().PointerDown(0, at);
    if (phase == 1) w.input().PointerUp(0, at);
});

}  // namespace
}  // namespace games::balloonpump
