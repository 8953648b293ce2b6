// Punch bag at its busiest: a punch every eighth frame, the bag swinging, its skin wobbling and hit
// effects in the air.
#include "games/action/punchbag/punchbag.h"
#include "games/common/testing/frame_bench.h"

namespace games::punchbag {
namespace {

PLENIVO_FRAME_BENCH("Punch Bag", "a punch every eighth frame", {}, [](kit::testing::GameWorld& w, int frame) {
    const engine::Vector2 at{540.f + 140.f * static_cast<float>((frame / 8) % 3 - 1), 900};
    if (frame % 8 == 0)
        w.input().PointerDown(0, at);
    else if (frame % 8 == 1)
        w.input().PointerUp(0, at);
});

}  // namespace
}  // namespace games::punchbag
