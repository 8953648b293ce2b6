// Tree Decoration's frame at its busiest: rain falling and a decoration dragged over the tree and back.
#include "games/common/testing/frame_bench.h"
#include "games/crafting/treedecoration/treedecoration.h"

namespace games::treedecoration {
namespace {

// One drag takes 40 frames: down at step 0, moves at 1 to 29, up at 30, then nine idle frames.
PLENIVO_FRAME_BENCH("Tree Decoration", "dragging in the rain", {}, [](kit::testing::GameWorld& w, int frame) {
    auto* screen = TreeDecorationHandler::instance.get();
    if (!screen) return;
    if (frame == 0) {
        screen->EnableRain();
        // Odd k makes a bauble and even k a star, six of each.
        for (int k = 0; k < 12; ++k) screen->CreateMoveableItem(k % 2 ? "bauble_red" : "star_gold");
    }
    // Both points are read again every frame, so a move is measured from where the palette item is
    // now.
    const engine::Vector2 item = kit::testing::GameWorld::ScreenOf(screen->draggableItems[0]->transform());
    const engine::Vector2 tree = kit::testing::GameWorld::ScreenOf(screen->treeArea.get());
    const int step = frame % 40;
    if (step == 0)
        w.input().PointerDown(0, item);
    else if (step < 30)
        w.input().PointerMove(0, item + (tree - item) * (static_cast<float>(step) / 30.f));
    else if (step == 30)
        w.input().PointerUp(0, tree);
});

}  // namespace
}  // namespace games::treedecoration
