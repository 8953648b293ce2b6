// The piano's frame with ten fingers sliding over the keys, striking and releasing as they go.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/piano/piano.h"

namespace games::piano {
namespace {

PLENIVO_FRAME_BENCH(
    "Piano", "ten fingers sliding over the keys", [](kit::testing::GameWorld& w) { w.RunFor(0.6f); },
    [](kit::testing::GameWorld& w, int frame) {
        for (int f = 0; f < PianoTouchScript::kFingers; ++f) {
            const engine::Vector2 p{100.f + 180.f * f + 90.f * std::sin(frame * 0.15f + f), 200.f + 30.f * f};
            if (frame == 0)
                w.input().PointerDown(f, p);
            else
                w.input().PointerMove(f, p);
        }
    });

}  // namespace
}  // namespace games::piano
