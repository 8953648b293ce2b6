// Frames of the cake maker and the car wash at their busiest: a finger icing and smoothing a cake
// covered in icing balls, and spraying foam and water over the turning car.
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "games/common/testing/frame_bench.h"
#include "games/food/cake/car_side.h"
#include "games/food/cake/controller.h"

namespace games::cake {
namespace {

using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;
using newGames::MouseClickInstantiate;

MouseClickInstantiate* C() { return MouseClickInstantiate::instance.get(); }

// Where the finger is at a frame so that the icing rays sweep the cake's top and front.
Vector2 OverCake(int f) {
    const int phase = (f / 300) % 2;
    const float t = (f % 300) / 300.f;
    Vector3 at;
    if (phase == 0) {
        const float a = f * 0.21f, r = 6.6f * std::sqrt(t);
        at = Vector3(r * std::cos(a), 5.3f, r * std::sin(a));
    } else {
        const float a = -2.8f + 2.4f * (0.5f + 0.5f * std::sin(f * 0.13f));
        at = Vector3(7.1f * std::cos(a), 0.6f + 4.4f * t, 7.1f * std::sin(a));
    }
    return GameWorld::ScreenOf(C()->currentcake->position() + at) - Vector2(0, 250);
}

void Ice(GameWorld& w, int frames) {
    w.RunFor(1.5f);
    w.Press(OverCake(0));
    for (int f = 1; f < frames; ++f) w.Move(OverCake(f));
}

void KeepSweeping(GameWorld& w, int frame) {
    // The bench plays the frame; the finger only moves.
    if (C() && C()->currentcake) w.input().PointerMove(0, OverCake(frame + 7));
}

PLENIVO_FRAME_BENCH(
    "Cake Maker", "icing a cake covered in icing balls", [](GameWorld& w) { Ice(w, 1500); }, KeepSweeping);
PLENIVO_FRAME_BENCH(
    "Cake Maker", "smoothing a cake covered in icing balls",
    [](GameWorld& w) {
        Ice(w, 1500);
        w.Release(OverCake(1500));
        w.RunFrames(2);
        C()->EnableSpatula();
        // Smoothing never completes here: the target is out of reach, so every frame keeps working.
        C()->smoothingTargetCount = 1 << 20;
        w.Press(OverCake(0));
    },
    KeepSweeping);

Vector2 OverCar(int f) {
    const float y = 8.5f + 4.5f * std::sin(f * 0.012f), x = 6.f * std::sin(f * 0.031f);
    return GameWorld::ScreenOf(Vector3(x, y, -4.f)) - Vector2(0, 170);
}

PLENIVO_FRAME_BENCH(
    "Car Wash", "spraying foam over the turning car",
    [](GameWorld& w) {
        w.RunFor(1.5f);
        w.Press(OverCar(0));
    },
    [](GameWorld& w, int frame) { w.input().PointerMove(0, OverCar(frame + 1)); });
PLENIVO_FRAME_BENCH(
    "Car Wash", "rinsing the foamed car",
    [](GameWorld& w) {
        w.RunFor(1.5f);
        w.Press(OverCar(0));
        for (int f = 1; f < 600; ++f) w.Move(OverCar(f));
        w.Release(OverCar(600));
        auto* side = newGames::carPaintingScript::instance.get();
        side->changeMyGun(side->waterBtn.get());
        w.RunFor(1.f);
        w.Press(OverCar(0));
    },
    [](GameWorld& w, int frame) { w.input().PointerMove(0, OverCar(frame + 1)); });

}  // namespace
}  // namespace games::cake
