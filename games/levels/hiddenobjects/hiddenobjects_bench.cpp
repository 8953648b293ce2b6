// Hidden Objects' frame at its busiest: a room on screen, the finger dragging it around and tapping.
#include <cmath>

#include "engine/core/log.h"
#include "games/common/testing/frame_bench.h"
#include "games/levels/hiddenobjects/hiddenobjects.h"

namespace games::hiddenobjects {
namespace {

// Setup taps Play and waits for a room; the second callback then scripts one finger purely from
// the frame number, so the input repeats exactly between runs.
PLENIVO_FRAME_BENCH(
    "Hidden Objects", "dragging a room and tapping in it",
    [](kit::testing::GameWorld& w) {
        w.RunFrames(5);
        for (auto* t : engine::FindObjectsOfType<engine::Transform>(false))
            if (t->gameObject()->name == "Play") w.TapRect(t->GetComponent<engine::RectTransform>());
        // Instance is tested first because it can be null while waiting; a timeout is only logged
        // and setup carries on.
        if (!w.RunUntil([] { return GameController::Instance && GameController::Instance->ObjectsToCollect > 0; }, 600))
            engine::Log::Error("[HiddenObjectsBench] The first room never came");
        w.RunFor(1);
    },
    [](kit::testing::GameWorld& w, int frame) {
        // Frame 74 gives step 34, the tap's press; the drag's release at step 30 frees pointer 0
        // first.
        const int step = frame % 40;
        // x swings between 280 and 800 about every 126 frames, so successive 40-frame cycles drag
        // differently.
        const engine::Vector2 at{540.f + 260.f * std::sin(static_cast<float>(frame) * 0.05f), 960.f};
        if (step == 0) w.input().PointerDown(0, at);
        if (step > 0 && step < 30) w.input().PointerMove(0, at);
        if (step == 30) w.input().PointerUp(0, at);
        if (step == 34) w.input().PointerDown(0, {540, 900});
        if (step == 35) w.input().PointerUp(0, {540, 900});
    });

}  // namespace
}  // namespace games::hiddenobjects
