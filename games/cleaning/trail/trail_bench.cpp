// The finger trail's busiest frame: a finger drawing fast spirals with the fullest style.
#include <cmath>

#include "games/cleaning/trail/trail.h"
#include "games/common/testing/frame_bench.h"

namespace games::trail {
namespace {

PLENIVO_FRAME_BENCH("Spiral Painting", "finger drawing fast spirals", {}, [](kit::testing::GameWorld& w, int frame) {
    float t = std::fmod(frame / 120.f, 1.f);
    float a = frame * 0.15f;
    engine::Vector2 at(540.f + std::cos(a) * (120.f + 300.f * t), 1000.f + std::sin(a) * (120.f + 300.f * t));
    if (frame == 0)
        w.input().PointerDown(0, at);
    else
        w.input().PointerMove(0, at);
});

}  // namespace
}  // namespace games::trail
