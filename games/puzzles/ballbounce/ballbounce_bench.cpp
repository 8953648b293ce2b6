// Ball bounce at its busiest: a full crowd of 149 balls bouncing, a collector called every two
// seconds so its colour flies in while the rest keep bouncing.
#include "games/common/testing/frame_bench.h"
#include "games/puzzles/ballbounce/ballbounce.h"

namespace games::ballbounce {
namespace {

PLENIVO_FRAME_BENCH(
    "Ball Bounce", "149 balls in flight, a collector called every 2 s",
    [](kit::testing::GameWorld& w) {
        if (auto* gm = GameManager_BallBounce::instance.get()) gm->genBalls(49, "Left");
        w.RunFor(3.f);
    },
    [](kit::testing::GameWorld& w, int frame) {
        auto* gm = GameManager_BallBounce::instance.get();
        if (!gm || frame % 120 != 0 || gm->GeneratedButtons.empty()) return;
        const auto& shown = gm->GeneratedButtons[static_cast<size_t>(frame / 120) % gm->GeneratedButtons.size()];
        if (!shown) return;
        // Keep the crowd full: the called colour's balls are replaced as they are caught.
        if (gm->CrowdCount() < 130) gm->genBalls(149 - gm->CrowdCount(), frame % 240 ? "Left" : "Right");
        w.TapWorld(shown->transform()->position());
    });

}  // namespace
}  // namespace games::ballbounce
