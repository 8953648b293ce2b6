// The leaf blower's busiest frame: the blower swept over a full lawn, pushing the leaves.
#include <cmath>

#include "games/cleaning/leafblower/leafblower.h"
#include "games/common/testing/frame_bench.h"

namespace games::leafblower {
namespace {

using kit::testing::GameWorld;

PLENIVO_FRAME_BENCH(
    "Leaf Blower", "blower sweeping a full lawn",
    [](GameWorld& w) {
        w.RunFor(0.2f);
        // The set never completes, so the lawn stays full of leaves.
        if (LeafBlowerManager* m = LeafBlowerManager::instance.get())
            if (m->_Currentleafs) m->_Currentleafs->GetComponent<LeafsManager>()->TotalLeafs = 1000;
        w.Press(GameWorld::ScreenOf(engine::Vector3(0, 0, -5)));
    },
    [](GameWorld& w, int frame) {
        float x = 3.5f * std::sin(frame * 0.05f), z = -5.f + 10.f * (0.5f + 0.5f * std::sin(frame * 0.013f));
        w.input().PointerMove(0, GameWorld::ScreenOf(engine::Vector3(x, 0, z)));
    });

}  // namespace
}  // namespace games::leafblower
