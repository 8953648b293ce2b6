// Pot the ball at its busiest: nine balls rolling on the table while the tilt swings round, the next
// rack as soon as one ends.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/puzzles/pottheball/pottheball.h"

namespace games::pottheball {
namespace {

PLENIVO_FRAME_BENCH(
    "Pot The Ball", "nine balls rolling under a swinging tilt",
    [](kit::testing::GameWorld& w) {
        auto* gm = poolGameFunctionalities::instance.get();
        if (!gm) return;
        if (gm->tutorialDialog) gm->tutorialDialog->SetActive(false);
        gm->customSliderValue->SetValue(9);
        gm->toggleName = "CustomToggle";
        gm->playBtnFun();
        w.RunFor(0.2f);
    },
    [](kit::testing::GameWorld& w, int frame) {
        const float a = frame * 0.05f;
        w.input().SetAcceleration({0.8f * std::sin(a), 0.8f * std::cos(a * 0.7f), -0.3f});
        auto* gm = poolGameFunctionalities::instance.get();
        // A rack that ended, won or lost, is followed by the next one at once.
        if (gm && frame % 30 == 0 && (gm->oopsDialog->activeSelf() || gm->tapToContinoueBtn->activeSelf()))
            gm->TapToContinueBtn();
    });

}  // namespace
}  // namespace games::pottheball
