// Brush painting's busiest frame: the brush drawn across the page, over part after part.
#include <cmath>

#include "games/cleaning/brushpainting/brushpainting.h"
#include "games/common/testing/frame_bench.h"

namespace games::brushpainting {
namespace {

using kit::testing::GameWorld;

PLENIVO_FRAME_BENCH(
    "Brush Painting", "brush drawn across the page",
    [](GameWorld& w) { w.Press(GameWorld::ScreenOf(engine::Vector3(-4.f, -5.f, 0))); },
    [](GameWorld& w, int frame) {
        // A zigzag over the whole page, so the brush keeps meeting new places and new parts.
        float t = static_cast<float>(frame);
        float x = -4.2f + 8.4f * (0.5f + 0.5f * std::sin(t * 0.11f));
        float y = -5.2f + 11.2f * std::fmod(t * 0.004f, 1.f);
        w.input().PointerMove(0, GameWorld::ScreenOf(engine::Vector3(x, y, 0)));
    });

}  // namespace
}  // namespace games::brushpainting
