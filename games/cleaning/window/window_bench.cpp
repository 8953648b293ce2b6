// The window's busiest frames: a finger spreading foam over the panes, and the sponge wiping them.
#include <cmath>

#include "games/cleaning/window/window.h"
#include "games/common/testing/frame_bench.h"

namespace games::window {
namespace {

using kit::testing::GameWorld;

// x runs from -4 to 4 at 0.12 units a frame, then wraps to the left after about 67 frames, while y
// swings between -2.5 and 4.5, so the path stays within the panes' height.
engine::Vector2 Zigzag(int frame) {
    float x = -4.f + std::fmod(frame * 0.12f, 8.f);
    float y = 1.f + 3.5f * std::sin(frame * 0.09f);
    return GameWorld::ScreenOf(engine::Vector3(x, y, 0));
}

// Only frame 0 puts the finger down, so the rest is one unbroken stroke.
PLENIVO_FRAME_BENCH("Window Cleaning", "finger spreading foam over the panes", {}, [](GameWorld& w, int frame) {
    if (frame == 0)
        w.input().PointerDown(0, Zigzag(frame));
    else
        w.input().PointerMove(0, Zigzag(frame));
});

PLENIVO_FRAME_BENCH(
    "Window Cleaning", "sponge wiping the panes",
    [](GameWorld& w) {
        // The press happens in the setup, so the measured frames hold nothing but the drag.
        if (engine::GameObject* sponge = w.Find("Sponge")) {
            w.Press(GameWorld::ScreenOf(sponge->transform()->position()));
            w.RunFrames(2);
        }
    },
    [](GameWorld& w, int frame) { w.input().PointerMove(0, Zigzag(frame)); });

}  // namespace
}  // namespace games::window
