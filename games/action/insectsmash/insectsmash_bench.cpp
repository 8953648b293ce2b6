// Insect Smash at its busiest: a minute and more into the visit, past the ramp, the field full in
// the mixed mode, a tap every twentieth frame on an insect, squash marks showing while more come in.
#include "games/action/insectsmash/insectsmash.h"
#include "games/common/testing/frame_bench.h"

namespace games::insectsmash {
namespace {

PLENIVO_FRAME_BENCH(
    "Insect Smash", "a full field in the mixed mode, a tap every twentieth frame",
    [](kit::testing::GameWorld& w) {
        auto* spawner = w.game()->GetComponentInChildren<InsectSpawnerManager>();
        auto* modes = w.game()->GetComponentInChildren<InsectUIManager>();
        if (!spawner || !modes) return;
        modes->SetMode(InsectSpawnerManager::SpawnMode::Random);
        spawner->elapsedTime = spawner->difficultyRampTime;  // past the ramp
        for (int k = 0; k < 10 && spawner->activeCount < spawner->maxActive; ++k) spawner->SpawnInitialInsects(5);
        w.RunFor(1);
    },
    [](kit::testing::GameWorld& w, int frame) {
        auto* spawner = w.game() ? w.game()->GetComponentInChildren<InsectSpawnerManager>() : nullptr;
        if (!spawner) return;
        if (frame % 30 == 0)  // the field kept full
            for (int k = 0; k < 4; ++k) spawner->SpawnInitialInsects(spawner->maxActive - spawner->activeCount);
        static engine::Vector2 at;
        if (frame % 20 == 0) {
            for (InsectController* insect : spawner->LiveInsects())
                if (const engine::Vector2 p = kit::testing::GameWorld::ScreenOf(insect->rect.get());
                    !insect->isSmashed && w.TopmostObjectAt(p) == insect->gameObject()) {
                    w.input().PointerDown(0, at = p);
                    break;
                }
        } else if (frame % 20 == 1) {
            w.input().PointerUp(0, at);
        }
    });

}  // namespace
}  // namespace games::insectsmash
