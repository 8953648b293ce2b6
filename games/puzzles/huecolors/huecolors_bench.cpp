// Hue Colors' frame at its busiest: a selected tile pulsing while swaps run across the board.
#include "engine/ui/rect_transform.h"
#include "games/common/testing/frame_bench.h"
#include "games/puzzles/huecolors/huecolors.h"

namespace games::huecolors {
namespace {

PLENIVO_FRAME_BENCH(
    "Hue Colors", "swapping tiles", [](kit::testing::GameWorld& w) { w.RunFor(6.f); },
    [](kit::testing::GameWorld& w, int frame) {
        HueColorScript* gm = HueColorScript::ins.get();
        if (!gm || gm->unlockedTiles.size() < 2 || frame % 20 != 0) return;
        const size_t n = gm->unlockedTiles.size();
        engine::GameObject* tile = gm->unlockedTiles[static_cast<size_t>(frame / 20) % n].get();
        if (tile) w.TapRect(tile->GetComponent<engine::RectTransform>());
    });

}  // namespace
}  // namespace games::huecolors
