// The fidget cube with a finger circling on the dial (every part casts its ray each frame, the dial
// turns and its clicks restart) and, alternately, turning the cube by its body.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/fidgetcube/fidget_controls.h"

namespace games::fidgetcube {
namespace {

PLENIVO_FRAME_BENCH(
    "Fidget Cube", "a finger turning the dial",
    [](kit::testing::GameWorld& w) {
        w.Press(kit::testing::GameWorld::ScreenOf(w.Find("Dial")->transform()->position() +
                                                  engine::Vector3(0.2f, 0.25f, 0)));
        w.Frame();
    },
    [](kit::testing::GameWorld& w, int frame) {
        const engine::Vector3 dial = w.Find("Dial")->transform()->position();
        const float a = frame * 0.15f;
        w.Move(
            kit::testing::GameWorld::ScreenOf(dial + engine::Vector3(0.2f, 0.35f * std::cos(a), 0.35f * std::sin(a))));
    });

PLENIVO_FRAME_BENCH(
    "Fidget Cube", "a finger turning the cube",
    [](kit::testing::GameWorld& w) {
        auto* cube = w.Find("Cube")->transform();
        w.Press(kit::testing::GameWorld::ScreenOf(cube->TransformPoint({-0.85f, -0.9f, -1.2f})));
        w.Frame();
    },
    [](kit::testing::GameWorld& w, int frame) {
        w.Move(engine::Vector2(400.f + 200.f * std::sin(frame * 0.05f), 700.f + 100.f * std::cos(frame * 0.07f)));
    });

}  // namespace
}  // namespace games::fidgetcube
