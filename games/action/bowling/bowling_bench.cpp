// Bowling at its busiest: a flick straight at the pins, then the ten of them tumbling, resting and
// shrinking while the next ball slides in.
#include "games/action/bowling/bowling.h"
#include "games/common/testing/frame_bench.h"

namespace games::bowling {
namespace {

PLENIVO_FRAME_BENCH("Bowling", "all pins falling", {}, [](kit::testing::GameWorld& w, int frame) {
    // A throw every four seconds: settle, press on the ball, flick up.
    const int step = frame % 240;
    auto* gm = BowlingevelManager::Instance();
    if (!gm || !gm->currentBall) return;
    const engine::Vector2 at = kit::testing::GameWorld::ScreenOf(gm->currentBall->transform()->GetChild(0)->position());
    if (step == 80)
        w.input().PointerDown(0, at);
    else if (step > 80 && step < 88)
        w.input().PointerMove(0, at + engine::Vector2{0, 60.f * (step - 80)});
    else if (step == 88)
        w.input().PointerUp(0, at + engine::Vector2{0, 480});
    // Every pin standing is knocked at once, so all ten move together.
    if (step == 100 && gm->currentSet) {
        auto pins = gm->currentSet->GetComponentsInChildren<Pin>();
        for (size_t i = 1; i < pins.size(); ++i) pins[i]->OnTriggerEnter(pins[0]->_collider.get());
        if (pins.size() > 1) pins[0]->OnTriggerEnter(pins[1]->_collider.get());
    }
});

}  // namespace
}  // namespace games::bowling
