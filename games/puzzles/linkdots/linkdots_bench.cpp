// Link The Dots' frame at its busiest: the largest board, a finger dragging the longest path out step
// by step and back again, every step tested for completion.
#include <algorithm>
#include <vector>

#include "games/common/testing/frame_bench.h"
#include "games/puzzles/linkdots/linkdots.h"
#include "games/puzzles/linkdots/linkdots_solver.h"

namespace games::CTemplate {
namespace {

std::vector<engine::Vector2> route;  // the finger's way along the path and back

engine::Vector2 ScreenOfDot(GameManager* gm, int index) {
    return kit::testing::GameWorld::ScreenOf(gm->DotAt(index)->GetDotObject()->GetComponent<engine::RectTransform>());
}

PLENIVO_FRAME_BENCH(
    "Link The Dots", "dragging a path over the largest board",
    [](kit::testing::GameWorld& w) {
        GameManager* gm = GameManager::instance.get();
        gm->m_CurLevel = static_cast<int>(gm->m_Levels.size()) - 1;
        const Level& level = gm->m_Levels.back();
        gm->LoadLevel(level);
        const auto solution = SolveLevel(level);
        size_t longest = 0;
        for (size_t p = 0; p < solution->size(); ++p)
            if ((*solution)[p].size() > (*solution)[longest].size()) longest = p;
        // Up to the first portal, so the way back retraces the way out.
        std::vector<int> dots = {level.connectorsXY[longest]};
        for (int d : (*solution)[longest]) {
            if (gm->DotAt(d)->isPortal()) break;
            dots.push_back(d);
        }
        route.clear();
        for (int d : dots) route.push_back(ScreenOfDot(gm, d));
        for (size_t i = dots.size(); i-- > 1;) route.push_back(ScreenOfDot(gm, dots[i - 1]));
        w.Press(route.front());
        w.Move(route.front() + engine::Vector2(12, 0));
    },
    [](kit::testing::GameWorld& w, int frame) {
        w.input().PointerMove(0, route[static_cast<size_t>(frame) % route.size()]);
    });

}  // namespace
}  // namespace games::CTemplate
