// Copy The Lines' frame at its busiest: the largest figure on the board, a stroke in progress running
// round its dots with the pencil following.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/puzzles/copythelines/copythelines.h"

namespace games::copythelines {
namespace {

PLENIVO_FRAME_BENCH(
    "Copy The Lines", "the largest figure, a stroke running round its dots",
    [](kit::testing::GameWorld& w) {
        auto* gm = ConnectTheDotsManager::instance.get();
        if (!gm) return;
        size_t largest = 0;
        for (size_t i = 0; i < gm->levels.size(); ++i)
            if (gm->levels[i].dotPositions.size() > gm->levels[largest].dotPositions.size()) largest = i;
        gm->currentLevelIndex = static_cast<int>(largest) - 1;
        gm->OnLevelComplete();
        w.RunUntil([gm] { return gm->playArea->gameObject()->activeSelf() && gm->pencilGroup->alpha() >= 1; }, 60 * 40);
        w.Press(kit::testing::GameWorld::ScreenOf(gm->spawnedDots[0]->transform()));
    },
    [](kit::testing::GameWorld& w, int frame) {
        auto* gm = ConnectTheDotsManager::instance.get();
        if (!gm) return;
        const engine::Vector2 centre = kit::testing::GameWorld::ScreenOf(gm->playArea.get());
        const float a = frame * 0.06f;
        w.Move(centre + engine::Vector2(260 * std::cos(a), 230 * std::sin(a)));
    });

}  // namespace
}  // namespace games::copythelines
