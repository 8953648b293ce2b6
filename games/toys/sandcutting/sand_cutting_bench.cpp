// Sand cutting at its busiest: four slices cut and dropped (forty bones on springs heaped on the
// table), the fifth peeling, and a finger pushing the fallen pieces about.
#include <cmath>

#include "games/common/testing/frame_bench.h"
#include "games/toys/sandcutting/sand_cutting.h"

namespace games::sandcutting {
namespace {

// Cuts a slice band by band, as the knife's edge would, a few frames apart.
void CutSliceByHand(kit::testing::GameWorld& w, int bands) {
    auto* knife = NewKnifeController::ins.get();
    engine::Collider* blade = knife->knife->GetComponent<engine::Collider>();
    if (auto* next = knife->sandparent->GetComponent<NextSlice>()) next->OnTriggerEnter(blade);
    w.RunFrames(6);
    auto* group = knife->bonesCollider[knife->deleteIt]->transform();
    for (int i = 0; i < bands && i < group->childCount(); ++i) {
        group->GetChild(i)->gameObject()->GetComponent<SandController>()->OnTriggerEnter(blade);
        w.RunFrames(8);
    }
}

PLENIVO_FRAME_BENCH(
    "Sand Cutting", "four slices down, one peeling, a finger pushing the heap",
    [](kit::testing::GameWorld& w) {
        for (int s = 0; s < 4; ++s) {
            CutSliceByHand(w, 6);
            w.RunFor(0.5f);
        }
        CutSliceByHand(w, 4);
        w.Press(kit::testing::GameWorld::ScreenOf({0, 0.3f, -18.f}));
    },
    [](kit::testing::GameWorld& w, int frame) {
        const float a = frame * 0.08f;
        w.Move(kit::testing::GameWorld::ScreenOf({0.8f * std::sin(a), 0.3f, -18.f + 0.6f * std::cos(a)}));
    });

}  // namespace
}  // namespace games::sandcutting
