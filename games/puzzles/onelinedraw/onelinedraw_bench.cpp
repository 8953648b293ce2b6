// One Line Draw's frame at its busiest: the largest figure, a finger dragging the rubber band round it.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/puzzles/onelinedraw/onelinedraw.h"

namespace games::onelinedraw {
namespace {

PLENIVO_FRAME_BENCH(
    "One Line Draw", "the largest figure, a stroke in progress",
    [](kit::testing::GameWorld& w) {
        auto* gm = OneLineDrawGameManager::instance.get();
        if (!gm) return;
        size_t largest = 0;
        for (size_t i = 0; i < gm->levels.size(); ++i)
            if (gm->levels[i].Edges.size() > gm->levels[largest].Edges.size()) largest = i;
        gm->currentLevelIndex = static_cast<int>(largest) - 1;
        gm->NextLevel();
        w.RunFrames(2);
        const auto& p = gm->_level.Points[0];
        w.Press(kit::testing::GameWorld::ScreenOf({p.x, p.y, 0}));
    },
    [](kit::testing::GameWorld& w, int frame) {
        const float a = frame * 0.05f;
        w.Move(kit::testing::GameWorld::ScreenOf({3.5f * std::cos(a), 0.3f + 3.5f * std::sin(a), 0}));
    });

}  // namespace
}  // namespace games::onelinedraw
