// Hammer and nails at its busiest: a tap every twelve frames on the nails and the wall around them,
// the hammer swinging, sparks and dust flying, levels changing.
#include "games/action/hammernail/hammernail.h"
#include "games/common/testing/frame_bench.h"

namespace games::hammernail {
namespace {

PLENIVO_FRAME_BENCH("Hammer Nail", "a blow every twelve frames", {}, [](kit::testing::GameWorld& w, int frame) {
    const engine::Vector2 at{540.f + 120.f * static_cast<float>((frame / 12) % 3 - 1), 1000};
    if (frame % 12 == 0)
        w.input().PointerDown(0, at);
    else if (frame % 12 == 1)
        w.input().PointerUp(0, at);
});

}  // namespace
}  // namespace games::hammernail
