// The tank at its fullest: every fish in, a finger scaring them again and again.
#include "games/common/testing/frame_bench.h"
#include "games/toys/fishtank/fishtank.h"

namespace games::fishtank {
namespace {

PLENIVO_FRAME_BENCH(
    "Fish Tank", "full tank, scared every half second",
    [](kit::testing::GameWorld& w) {
        auto* m = w.game() ? w.game()->GetComponentInChildren<FishManager>() : nullptr;
        if (m) w.RunUntil([m] { return static_cast<int>(m->LiveFish().size()) >= m->maxFish; }, 60 * 60);
    },
    [](kit::testing::GameWorld& w, int frame) {
        engine::Vector2 p =
            kit::testing::GameWorld::ScreenOf({-2.f + 0.5f * (frame / 30 % 8), -2.f + 0.6f * (frame / 30 % 5), 0});
        if (frame % 30 == 0) w.input().PointerDown(0, p);
        if (frame % 30 == 1) w.input().PointerUp(0, p);
    });

}  // namespace
}  // namespace games::fishtank
