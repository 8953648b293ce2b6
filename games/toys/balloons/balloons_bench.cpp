// The balloon field's frame while a finger slides over it, popping balloons row by row.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/balloons/balloons.h"

namespace games::balloons {
namespace {

PLENIVO_FRAME_BENCH("Balloon Burst", "finger sliding over the field", {}, [](kit::testing::GameWorld& w, int frame) {
    auto* gm = GameManager_Baloon::ins.get();
    if (!gm) return;
    engine::Vector3 origin = gm->parentObject->transform()->position();
    float x = gm->minX + std::fmod(frame * 0.4f, gm->maxX - gm->minX);
    float y = gm->minY + std::fmod(std::floor(frame * 0.4f / (gm->maxX - gm->minX)) * 0.5f, gm->maxY - gm->minY);
    if (frame == 0)
        w.input().PointerDown(0, kit::testing::GameWorld::ScreenOf(origin + engine::Vector3(x, y, 0)));
    else
        w.input().PointerMove(0, kit::testing::GameWorld::ScreenOf(origin + engine::Vector3(x, y, 0)));
});

}  // namespace
}  // namespace games::balloons
