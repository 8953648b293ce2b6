// The wall's busiest frame: the roller dragged in rows over the wall, erasing and measuring.
#include <cmath>

#include "games/cleaning/wallroller/wallroller.h"
#include "games/common/testing/frame_bench.h"

namespace games::WallPaint {
namespace {

using kit::testing::GameWorld;

PLENIVO_FRAME_BENCH(
    "Wall Paint", "roller dragged over the wall",
    [](GameWorld& w) {
        w.RunFor(0.3f);
        if (GameGenerator* g = GameGenerator::Instance.get())
            w.Press(GameWorld::ScreenOf(g->Rollar->transform()->position()));
    },
    [](GameWorld& w, int frame) {
        float x = 1.8f * std::sin(frame * 0.12f), y = -0.05f + 2.3f * std::sin(frame * 0.011f);
        w.input().PointerMove(0, GameWorld::ScreenOf(engine::Vector3(x, y, 0)));
        // The wall never completes, so every frame erases.
        if (GameGenerator* g = GameGenerator::Instance.get())
            if (Manager* m = g->paintWall1.get()) m->completed = true;
    });

}  // namespace
}  // namespace games::WallPaint
