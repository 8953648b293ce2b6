// Luck Finder's frame at its busiest: the question mark spinning, the countdown bar draining and the
// clock ticking while the shutters bounce open.
#include "games/common/testing/frame_bench.h"
#include "games/puzzles/luckfinder/luckfinder.h"

namespace games::luckfinder {
namespace {

PLENIVO_FRAME_BENCH(
    "Luck Finder", "the last seconds of the countdown", [](kit::testing::GameWorld& w) { w.RunFor(1.5f); },
    [](kit::testing::GameWorld& w, int) {
        LuckFinderScript* gm = LuckFinderScript::ins.get();
        // Holds the countdown in its last seconds, so every frame drains, ticks and spins.
        if (gm && gm->Countdown() < 3 && gm->timeText) gm->timeText->text = "5";
        if (gm && gm->timerFillAmountImage && gm->remainingTime < 0.2f) {
            gm->remainingTime = 1.f;
            gm->timerFillAmountImage->fillAmount = 1.f;
        }
        (void)w;
    });

}  // namespace
}  // namespace games::luckfinder
