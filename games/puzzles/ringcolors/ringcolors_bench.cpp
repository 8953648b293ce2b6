// Ring Colors' frame at its busiest: a finger turning the outer ring round and round, its edges
// clicking past the peg while the ring follows.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/puzzles/ringcolors/ringcolors.h"
#include "games/puzzles/ringcolors/ringcolors_art.h"

namespace games::RingColorMatch {
namespace {

engine::Vector2 OnOuterRing(float degrees) {
    const float a = degrees * engine::Mathf::Deg2Rad, r = art::MidRadius(4);
    return kit::testing::GameWorld::ScreenOf(engine::Vector3(std::cos(a) * r, 0.4f + std::sin(a) * r, 0));
}

PLENIVO_FRAME_BENCH(
    "Ring Colors", "turning the outer ring",
    [](kit::testing::GameWorld& w) {
        w.input().PointerDown(0, OnOuterRing(210.f));
        w.Frame();
    },
    [](kit::testing::GameWorld& w, int frame) { w.input().PointerMove(0, OnOuterRing(210.f + 4.f * frame)); });

}  // namespace
}  // namespace games::RingColorMatch
