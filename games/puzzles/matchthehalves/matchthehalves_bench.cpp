// Match The Halves' frame at its busiest: a half dragged round and round over the rows while the
// hand glides and the other halves pop in.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/puzzles/matchthehalves/matchthehalves.h"

namespace games::matchthehalves {
namespace {

PLENIVO_FRAME_BENCH(
    "Match The Halves", "dragging a half over the rows",
    [](kit::testing::GameWorld& w) {
        w.RunFor(3.f);
        w.input().PointerDown(0, kit::testing::GameWorld::ScreenOf(
                                     MatchHalvesGameManager::Instance->levelManager->topParts[0]->RectTransform.get()));
        w.Frame();
    },
    [](kit::testing::GameWorld& w, int frame) {
        const float a = frame * 0.05f;
        w.input().PointerMove(0, {540.f + 300.f * std::cos(a), 1100.f + 300.f * std::sin(a)});
    });

}  // namespace
}  // namespace games::matchthehalves
