// The click pen writing loops across the sheet, its strokes piling up.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/clickpen/clickpen.h"

namespace games::clickpen {
namespace {

PLENIVO_FRAME_BENCH("Click Pen", "writing loops over a full sheet", {}, [](kit::testing::GameWorld& w, int frame) {
    float t = (frame % 240) / 240.f;
    engine::Vector3 at{-3.f + 6.f * t + 0.6f * std::cos(t * 40.f), 0,
                       -3.f + 0.6f * std::sin(t * 40.f) + 0.5f * (frame / 240 % 8)};
    engine::Vector2 p = kit::testing::GameWorld::ScreenOf(at);
    if (frame % 240 == 0)
        w.input().PointerDown(0, p);
    else if (frame % 240 == 239)
        w.input().PointerUp(0, p);
    else
        w.input().PointerMove(0, p);
});

}  // namespace
}  // namespace games::clickpen
