// Zombie hits at its busiest: a ball thrown at the zombie every few frames, balls in flight, the
// camera shaking after a headshot and score labels rising.
#include "games/action/zombiehits/zombiehits.h"
#include "games/common/testing/frame_bench.h"

namespace games::zombiehits {
namespace {

PLENIVO_FRAME_BENCH("Zombie Hits", "a ball every sixth frame", {}, [](kit::testing::GameWorld& w, int frame) {
    const engine::Vector2 at{540.f + 120.f * static_cast<float>((frame / 6) % 3 - 1),
                             960.f + 60.f * static_cast<float>((frame / 18) % 3)};
    if (frame % 6 == 0)
        w.input().PointerDown(0, at);
    else if (frame % 6 == 1)
        w.input().PointerUp(0, at);
});

}  // namespace
}  // namespace games::zombiehits
