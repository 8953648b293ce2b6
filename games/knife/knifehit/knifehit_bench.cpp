// Knife Hit's frame while a player throws as fast as the knives come, through wins, losses and new attempts.
#include "games/common/testing/frame_bench.h"
#include "games/knife/knifehit/knifehit.h"

namespace games::PVKnifeHit {
namespace {

PLENIVO_FRAME_BENCH(
    "Knife Hit", "throwing at every ready knife", [](kit::testing::GameWorld& w) { w.RunFor(1.5f); },
    [](kit::testing::GameWorld& w, int frame) {
        const engine::Vector2 at{540, 700};
        if (frame % 3 == 0)
            w.input().PointerDown(0, at);
        else if (frame % 3 == 1)
            w.input().PointerUp(0, at);
    });

}  // namespace
}  // namespace games::PVKnifeHit
