// The sharpener at its busiest: a finger circling clockwise, shavings flying and sawdust pouring,
// pencils wearing down and being replaced.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/pencilsharpener/pencilsharpener.h"

namespace games::pencilsharpener {
namespace {

PLENIVO_FRAME_BENCH("Pencil Sharpener", "clockwise grinding with shavings", {},
                    [](kit::testing::GameWorld& w, int frame) {
                        engine::Vector2 c = kit::testing::GameWorld::ScreenOf({0, 0, 0});
                        float a = -frame * 10.f * engine::Mathf::Deg2Rad;
                        engine::Vector2 p = c + engine::Vector2(std::cos(a), std::sin(a)) * 260.f;
                        if (frame == 0)
                            w.input().PointerDown(0, p);
                        else
                            w.input().PointerMove(0, p);
                    });

}  // namespace
}  // namespace games::pencilsharpener
