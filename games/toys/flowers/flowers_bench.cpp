// The flower's frame under a tap every other frame across its petals.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/flowers/flowers.h"

namespace games::flowers {
namespace {

PLENIVO_FRAME_BENCH("Flower Petals", "tapping petals", {}, [](kit::testing::GameWorld& w, int frame) {
    engine::Vector2 at =
        kit::testing::GameWorld::ScreenOf({0, 4.2f, 0}) + engine::Vector2{200 * std::sin(frame * 0.1f), 0};
    if (frame % 2 == 0)
        w.input().PointerDown(0, at);
    else
        w.input().PointerUp(0, at);
});

}  // namespace
}  // namespace games::flowers
