// Soap cutting's frame while a finger sweeps the cutter to and fro across the soap, pieces breaking loose.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/crafting/soapcutting/soapcutting.h"

namespace games::soapcutting {
namespace {

PLENIVO_FRAME_BENCH("Soap Cutting", "sweeping the cutter", {}, [](kit::testing::GameWorld& w, int frame) {
    const float t = static_cast<float>(frame % 120) / 120.f;
    const float x = std::sin(t * 6.2832f) * 7.f;
    const float z = -4.f + 8.f * std::abs(std::sin(static_cast<float>(frame) * 0.013f));
    engine::Vector2 at = kit::testing::GameWorld::ScreenOf({x, -3.f + 0.3f * z, z});
    if (frame == 0)
        w.input().PointerDown(0, at);
    else
        w.input().PointerMove(0, at);
});

}  // namespace
}  // namespace games::soapcutting
