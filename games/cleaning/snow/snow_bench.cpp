// The snow games at their busiest: the shovel dragged over fresh snow, stamping the mask every
// paint interval.
#include <cmath>

#include "games/cleaning/snow/snow_shovel.h"
#include "games/common/testing/frame_bench.h"

namespace games::snow {
namespace {

PLENIVO_FRAME_BENCH("Snow Shovel", "shovel sweeping fresh snow", {}, [](kit::testing::GameWorld& w, int frame) {
    float t = frame * 0.05f;
    engine::Vector2 p =
        kit::testing::GameWorld::ScreenOf(engine::Vector3{3.f * std::sin(t), 0, 4.f * std::sin(t * 0.37f)});
    if (frame % 600 == 0) {
        w.input().PointerDown(0, p);
        if (auto* painter = w.game()->GetComponentInChildren<SnowRemovalPainter>()) painter->ResetSnow();
    } else {
        w.input().PointerMove(0, p);
    }
});

}  // namespace
}  // namespace games::snow

namespace games::snow {
namespace {

PLENIVO_FRAME_BENCH("Snow Plow", "plough pressing fresh snow", {}, [](kit::testing::GameWorld& w, int frame) {
    float t = frame * 0.03f;
    engine::Vector2 p =
        kit::testing::GameWorld::ScreenOf(engine::Vector3{3.f * std::sin(t), 0, 5.f * std::sin(t * 0.41f)});
    if (frame % 900 == 0)
        w.input().PointerDown(0, p);
    else
        w.input().PointerMove(0, p);
});

}  // namespace
}  // namespace games::snow
