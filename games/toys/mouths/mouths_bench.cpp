// The mouths' frame under a tap every other frame across the teeth.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/mouths/mouths.h"

namespace games::mouths {
namespace {

PLENIVO_FRAME_BENCH("Biting Mouths", "tapping teeth", {}, [](kit::testing::GameWorld& w, int frame) {
    engine::Vector2 at{540 + 250 * std::sin(frame * 0.1f), 1000};
    if (frame % 2 == 0)
        w.input().PointerDown(0, at);
    else
        w.input().PointerUp(0, at);
});

}  // namespace
}  // namespace games::mouths
