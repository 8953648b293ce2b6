// Looper's frame at its busiest: the largest level on the board, a piece turned every few frames.
#include "games/common/testing/frame_bench.h"
#include "games/puzzles/looper/looper.h"

namespace games::looper {
namespace {

PLENIVO_FRAME_BENCH(
    "Looper", "the largest level, pieces turning",
    [](kit::testing::GameWorld& w) {
        w.PressHome();
        w.EditTemplate("Looper", [](engine::GameObject* root) {
            auto* gm = root->GetComponent<LooperGameScript>();
            size_t largest = 0;
            for (size_t i = 0; i < gm->myLevels.size(); ++i)
                if (gm->myLevels[i].colliders.size() > gm->myLevels[largest].colliders.size()) largest = i;
            gm->myLevels = {gm->myLevels[largest]};
        });
        w.EnterFromTile("Looper");
        w.RunFor(0.8f);
    },
    [](kit::testing::GameWorld& w, int frame) {
        auto* gm = LooperGameScript::instance.get();
        if (!gm || gm->myLevels.empty()) return;
        const auto& pieces = gm->myLevels[0].colliders;
        auto* piece = pieces.empty() ? nullptr : pieces[static_cast<size_t>(frame / 4) % pieces.size()].get();
        if (!piece) return;
        if (frame % 4 == 0) w.Press(kit::testing::GameWorld::ScreenOf(piece));
        if (frame % 4 == 1) w.Release(kit::testing::GameWorld::ScreenOf(piece));
    });

}  // namespace
}  // namespace games::looper
