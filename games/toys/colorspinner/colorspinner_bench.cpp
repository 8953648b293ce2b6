// The colour spinner at full speed with the hum running, and the picker sliding over the palette.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/colorspinner/colorspinner.h"

namespace games::colorspinner {
namespace {

PLENIVO_FRAME_BENCH("Color Spinner", "circling finger, hum and picker", {}, [](kit::testing::GameWorld& w, int frame) {
    int phase = frame % 160;
    float a = frame * 0.5f;
    engine::Vector2 p = phase < 100
                            ? kit::testing::GameWorld::ScreenOf({std::sin(a) * 2.5f, 1.5f + std::cos(a) * 2.5f, 0})
                            : kit::testing::GameWorld::ScreenOf({-3.3f + 0.1f * (phase - 100), -3.7f, 0});
    if (phase == 0 || phase == 100)
        w.input().PointerDown(0, p);
    else if (phase == 40 || phase == 159)
        w.input().PointerUp(0, p);
    else if (phase < 40 || phase > 100)
        w.input().PointerMove(0, p);
});

}  // namespace
}  // namespace games::colorspinner
