// The squishy toy's frame under a finger held on it and kneading in small circles.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/squishy/squishy.h"

namespace games::squishy {
namespace {

// The centre is read again each frame from the toy shown. The circle has a radius of 60 and
// advances 0.2 radians a frame, about 31 frames a turn, so the finger never rests and a spring toy
// stays on its moving path.
void Knead(kit::testing::GameWorld& w, int frame) {
    auto* gm = GameManager_SquishyToys::ins.get();
    if (!gm || !gm->Levels) return;
    engine::Vector2 c = kit::testing::GameWorld::ScreenOf(gm->Levels->transform()->position());
    engine::Vector2 at = c + engine::Vector2(60.f * std::cos(frame * 0.2f), 60.f * std::sin(frame * 0.2f));
    if (frame == 0)
        w.Press(at);
    else
        w.Move(at);
}

PLENIVO_FRAME_BENCH("Squish Toys", "peach bun kneaded by a held finger", {}, Knead);
PLENIVO_FRAME_BENCH(
    "Squish Toys", "donut kneaded by a held finger",
    [](kit::testing::GameWorld&) {
        // Calling LoadLevel directly skips the button, so the locked donut can be measured without
        // an unlock.
        if (auto* gm = GameManager_SquishyToys::ins.get()) gm->LoadLevel(2);
    },
    Knead);
PLENIVO_FRAME_BENCH(
    "Squish Toys", "pressure cube held down",
    [](kit::testing::GameWorld&) {
        if (auto* gm = GameManager_SquishyToys::ins.get()) gm->LoadLevel(1);
    },
    Knead);

}  // namespace
}  // namespace games::squishy
