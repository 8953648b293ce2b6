// The ball box at its fullest: twenty-four balls, two fingers dragging two of them in circles
// through the heap.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/ballbox/ballbox.h"

namespace games::ballbox {
namespace {

PLENIVO_FRAME_BENCH(
    "Ball Box", "24 balls, two fingers stirring",
    [](kit::testing::GameWorld& w) {
        // The slider adds 12 balls to the 12 that stay. The second that follows lets Update switch
        // them on and the heap settle.
        if (auto* game = w.game())
            if (auto* drag = game->GetComponentInChildren<DragRigidBody2D>()) drag->SliderBalls->SetValue(12);
        w.RunFor(1.f);
    },
    [](kit::testing::GameWorld& w, int frame) {
        float a = frame * 0.12f;
        // The fingers run on mirrored circles of radius 2, scaled by 3 like the box. At frame 0
        // they are at (1.5, -3) and (-1.5, -3).
        engine::Vector2 p0 = kit::testing::GameWorld::ScreenOf(
            engine::Vector3(-1.5f + std::cos(a) * 2.f, -1.f + std::sin(a) * 2.f, 0) * 3.f);
        engine::Vector2 p1 = kit::testing::GameWorld::ScreenOf(
            engine::Vector3(1.5f - std::cos(a) * 2.f, -1.f - std::sin(a) * 2.f, 0) * 3.f);
        // Each cycle of 120 frames presses on its first, lifts on its last and moves between, so
        // grabbing and releasing are measured too.
        if (frame % 120 == 0) {
            w.input().PointerDown(0, p0);
            w.input().PointerDown(1, p1);
        } else if (frame % 120 == 119) {
            w.input().PointerUp(0, p0);
            w.input().PointerUp(1, p1);
        } else {
            w.input().PointerMove(0, p0);
            w.input().PointerMove(1, p1);
        }
    });

}  // namespace
}  // namespace games::ballbox
