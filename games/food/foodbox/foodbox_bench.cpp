// The food box's frame at its busiest: a full box and an item dragged round it, its stencil tested
// against every other item each frame.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/food/foodbox/foodbox.h"

namespace games::foodbox {
namespace {

using kit::testing::GameWorld;

void Pack(GameWorld& w) {
    w.RunFor(1.f);
    GameMan_FoodPlate* gm = GameMan_FoodPlate::instance.get();
    if (!gm || !gm->CurrentSetForPlacement) return;
    const engine::Vector3 spots[] = {{-0.8f, 2.4f, 0}, {-0.8f, 1.6f, 0}, {0.4f, 2.6f, 0}, {0.2f, 1.8f, 0}};
    for (const engine::Vector3& to : spots) {
        engine::Transform* set = gm->CurrentSetForPlacement->transform();
        if (set->childCount() == 0) break;
        engine::Transform* item = set->GetChild(0);
        w.Drag(GameWorld::ScreenOf(item->position()), GameWorld::ScreenOf(to), 16);
        w.RunFor(1.f);
    }
}

PLENIVO_FRAME_BENCH("Food Box", "an item dragged round a packed box", Pack, [](GameWorld& w, int frame) {
    GameMan_FoodPlate* gm = GameMan_FoodPlate::instance.get();
    if (!gm || !gm->CurrentSetForPlacement) return;
    const float a = frame * 0.05f;
    const engine::Vector3 p(1.1f * std::cos(a), 2.f + 0.8f * std::sin(a), 0);
    if (frame == 0) {
        engine::Transform* set = gm->CurrentSetForPlacement->transform();
        if (set->childCount() > 0) w.input().PointerDown(0, GameWorld::ScreenOf(set->GetChild(0)->position()));
    } else {
        w.input().PointerMove(0, GameWorld::ScreenOf(p));
    }
});

}  // namespace
}  // namespace games::foodbox
