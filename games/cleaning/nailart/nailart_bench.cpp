// Nail art's busiest frame: the polish brush drawn to and fro over the nails, painting every frame.
#include <cmath>

#include "games/cleaning/nailart/nailart.h"
#include "games/cleaning/nailart/nailart_art.h"
#include "games/common/testing/frame_bench.h"

namespace games::nailart {
namespace {

using kit::testing::GameWorld;

const engine::Vector3 kGrab(0, 2.2f, 0);

PLENIVO_FRAME_BENCH(
    "Nail Art", "polish brush painting across the nails",
    [](GameWorld& w) {
        BrushHandler* brush = w.game()->GetComponentInChildren<BrushHandler>();
        w.Press(GameWorld::ScreenOf(brush->transform()->position() + kGrab));
        w.RunFrames(1);
    },
    [](GameWorld& w, int frame) {
        // Nail after nail, the tip swept across each one.
        int k = (frame / 40) % art::kFingers;
        float t = std::fmod(frame / 8.f, 2.f);
        engine::Vector2 c = art::NailCentre(k), s = art::NailSize(k);
        float x = c.x + (t < 1.f ? t - 0.5f : 1.5f - t) * s.x * 0.7f, y = c.y + std::sin(frame * 0.3f) * s.y * 0.3f;
        w.input().PointerMove(0, GameWorld::ScreenOf(engine::Vector3(x, y, -1.f) + kGrab));
    });

}  // namespace
}  // namespace games::nailart
