// The spinner at full speed: a finger circling it fast, then the free spin.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/fidgetspinner/fidgetspinner.h"

namespace games::fidgetspinner {
namespace {

PLENIVO_FRAME_BENCH("Fidget Spinner", "circling finger and free spin", {}, [](kit::testing::GameWorld& w, int frame) {
    float a = frame * 0.5f;
    engine::Vector2 p = kit::testing::GameWorld::ScreenOf({std::sin(a) * 2.5f, 0.6f + std::cos(a) * 2.5f, 0});
    int phase = frame % 120;
    if (phase == 0)
        w.input().PointerDown(0, p);
    else if (phase < 40)
        w.input().PointerMove(0, p);
    else if (phase == 40)
        w.input().PointerUp(0, p);
});

}  // namespace
}  // namespace games::fidgetspinner
