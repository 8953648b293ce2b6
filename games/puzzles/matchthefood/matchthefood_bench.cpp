// Match The Food's frame at its busiest: a food dragged towards the plate while the hint hand moves and
// confetti falls.
#include "games/common/testing/frame_bench.h"
#include "games/puzzles/matchthefood/matchthefood.h"

namespace games::matchthefood {
namespace {

PLENIVO_FRAME_BENCH(
    "Match The Food", "a food dragged under the hint hand and confetti",
    [](kit::testing::GameWorld& w) { w.RunFor(7.5f); },
    [](kit::testing::GameWorld& w, int frame) {
        static engine::Vector2 from, to;
        auto* gm = MatchTheFoodManager::ins.get();
        if (!gm || gm->currentFoods.empty() || !gm->currentFoods[0]) return;
        const int step = frame % 90;
        if (step == 0) {
            if (gm->confettiEffect) gm->confettiEffect->Play();
            gm->tutorialActive = true;
            gm->ShowTutorial();
            from = kit::testing::GameWorld::ScreenOf(gm->currentFoods[0].get());
            to = kit::testing::GameWorld::ScreenOf(gm->plateArea.get());
            w.Press(from);
        } else if (step < 40) {
            w.Move(from + (to - from) * (step / 40.f) * 0.7f);
        } else if (step == 40) {
            w.Release(from + (to - from) * 0.7f);
        }
    });

}  // namespace
}  // namespace games::matchthefood
