// The slime's frame under two fingers kneading it at once.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/slime/slime.h"

namespace games::slime {
namespace {

// Drives the open slime toy with two held pointers that circle the puddle's screen position, and
// does nothing while no manager or slime exists.
PLENIVO_FRAME_BENCH("Slime", "two fingers kneading the slime", {}, [](kit::testing::GameWorld& w, int frame) {
    auto* m = SlimeManager::ins.get();
    if (!m || !m->slime) return;
    engine::Vector2 c = kit::testing::GameWorld::ScreenOf(m->slime->transform()->position());
    for (int f = 0; f < 2; ++f) {
        // The second finger runs half a turn behind, opposite the first; one lap takes about 42
        // frames.
        float a = frame * 0.15f + f * 3.14159f;
        engine::Vector2 at = c + engine::Vector2(160.f * std::cos(a), 120.f * std::sin(a));
        if (frame == 0)
            w.input().PointerDown(f, at);
        else
            w.input().PointerMove(f, at);
    }
});

}  // namespace
}  // namespace games::slime
