// Clay shaping's frame while a finger drags sideways over a ring, the clay morphing on the turning wheel.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/crafting/clayshaping/clayshaping.h"

namespace games::clayshaping {
namespace {

PLENIVO_FRAME_BENCH("Clay Shaping", "shaping a ring", {}, [](kit::testing::GameWorld& w, int frame) {
    engine::Vector2 at = kit::testing::GameWorld::ScreenOf({-0.5f, 1.2f, -1.25f});
    at.x += 150.f * std::sin(static_cast<float>(frame) * 0.2f);
    if (frame % 40 == 0)
        w.input().PointerDown(0, at);
    else if (frame % 40 == 39)
        w.input().PointerUp(0, at);
    else
        w.input().PointerMove(0, at);
});

}  // namespace
}  // namespace games::clayshaping
