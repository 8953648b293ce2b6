// The rubik cube at its busiest: a scramble turning layers while a finger orbits the camera, a new
// cube and its scramble every two seconds.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/puzzles/rubikcube/rubikcube.h"

namespace games::rubikcube {
namespace {

PLENIVO_FRAME_BENCH(
    "Rubik Cube", "scrambling while the camera orbits", [](kit::testing::GameWorld& w) { w.RunFor(0.6f); },
    [](kit::testing::GameWorld& w, int frame) {
        if (frame % 120 == 0)
            if (auto* gm = RubikCube_GM::Instance.get()) gm->ResetGame();
        const engine::Vector2 p(150.f + 60.f * std::sin(frame * 0.1f), 500.f + 40.f * std::cos(frame * 0.1f));
        if (frame % 60 == 0)
            w.input().PointerDown(0, p);
        else if (frame % 60 == 59)
            w.input().PointerUp(0, p);
        else
            w.input().PointerMove(0, p);
    });

}  // namespace
}  // namespace games::rubikcube
