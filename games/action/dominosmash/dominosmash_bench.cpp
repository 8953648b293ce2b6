// Domino Smash at its busiest: the big tree of dominoes, every tile thrown up and tumbling onto the
// others every two seconds while the character's aim line is cast each frame.
#include "engine/prefs/prefs.h"
#include "games/action/dominosmash/dominosmash.h"
#include "games/common/testing/frame_bench.h"

namespace games::dominosmash {
namespace {

PLENIVO_FRAME_BENCH(
    "Domino Smash", "all dominoes moving",
    [](kit::testing::GameWorld& w) {
        auto* gm = GameManager_DominoSmash::instance.get();
        if (!gm) return;
        engine::PlayerPrefs::SetInt(kLevelKey, static_cast<int>(gm->gameLevels.size()) - 1);
        gm->restartMyLevel();
        w.RunFor(1.5f);
    },
    [](kit::testing::GameWorld&, int frame) {
        auto* gm = GameManager_DominoSmash::instance.get();
        if (!gm || !gm->currentLevel || frame % 120 != 0) return;
        int k = 0;
        for (auto* body : gm->currentLevel->GetComponentsInChildren<engine::Rigidbody>()) {
            body->AddForce({0, 9, 0}, engine::ForceMode::VelocityChange);
            body->AddTorque({static_cast<float>(k % 3) - 1, 0, 1}, engine::ForceMode::VelocityChange);
            ++k;
        }
    });

}  // namespace
}  // namespace games::dominosmash
