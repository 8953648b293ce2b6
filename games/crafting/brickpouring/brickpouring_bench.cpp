// Brick pouring's frame while a finger holds the bowl tilted and the mould fills.
#include "games/common/testing/frame_bench.h"
#include "games/crafting/brickpouring/brickpouring.h"

namespace games::brickpouring {
namespace {

PLENIVO_FRAME_BENCH("Brick Pouring", "pouring into the mould", {}, [](kit::testing::GameWorld& w, int frame) {
    const engine::Vector2 at{540.f, 900.f};
    // Held for four seconds of every five: the stream, the drops and the fill all run.
    if (frame % 300 == 0) w.input().PointerDown(0, at);
    if (frame % 300 == 240) w.input().PointerUp(0, at);
});

}  // namespace
}  // namespace games::brickpouring
