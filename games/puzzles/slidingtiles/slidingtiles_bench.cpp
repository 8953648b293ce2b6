// Sliding Tiles' frame at its busiest: a tile slid every other frame, the last ones still gliding.
#include "games/common/testing/frame_bench.h"
#include "games/puzzles/slidingtiles/slidingtiles.h"

namespace games::slidingtiles {
namespace {

PLENIVO_FRAME_BENCH("Sliding Tiles", "sliding", {}, [](kit::testing::GameWorld& w, int frame) {
    auto* board = w.game() ? w.game()->GetComponentInChildren<SliderManager>() : nullptr;
    if (!board) return;
    const std::vector<int> options = NeighboursOf(board->emptySpaceIndex);
    if (frame % 2 == 1 || options.empty()) {
        w.input().PointerUp(0, {540, 100});
        return;
    }
    TilesManager* tile =
        board->tiles[static_cast<size_t>(options[static_cast<size_t>(frame / 2) % options.size()])].get();
    if (tile) w.input().PointerDown(0, kit::testing::GameWorld::ScreenOf(tile->targetPosition));
});

}  // namespace
}  // namespace games::slidingtiles
