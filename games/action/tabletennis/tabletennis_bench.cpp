// Table tennis at its busiest: a rally, the finger following the ball, the computer's paddle chasing
// it, the ball's trail and marker moving and the time scale raised.
#include "games/action/tabletennis/tabletennis.h"
#include "games/common/testing/frame_bench.h"

namespace games::tabletennis {
namespace {

PLENIVO_FRAME_BENCH("Table Tennis", "a rally", {}, [](kit::testing::GameWorld& w, int frame) {
    TennisManager* gm = TennisManager::instance();
    if (!gm || !gm->Ball) return;
    const engine::Vector3 b = gm->Ball->transform()->position();
    const engine::Vector2 at = kit::testing::GameWorld::ScreenOf({b.x, 0, -11.5f});
    if (frame == 0)
        w.input().PointerDown(0, at);
    else
        w.input().PointerMove(0, at);
});

}  // namespace
}  // namespace games::tabletennis
