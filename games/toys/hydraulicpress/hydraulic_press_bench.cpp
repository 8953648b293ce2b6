// The press's frames at their busiest: an item bursts every two seconds (its chunks live two), so
// each measured frame has a full set of fragments flying or settling, and the burst frames, which
// build every chunk's mesh and body, are among them.
#include "engine/physics3d/physics3d.h"
#include "games/common/testing/frame_bench.h"
#include "games/toys/hydraulicpress/hydraulic_press.h"

namespace games::hydraulicpress {
namespace {

PLENIVO_FRAME_BENCH(
    "Hydraulic Press", "an item bursting every two seconds", [](kit::testing::GameWorld& w) { w.RunFor(0.2f); },
    [](kit::testing::GameWorld& w, int frame) {
        auto* press = w.game()->GetComponentInChildren<HydraulicPressController>();
        if (frame % 120 == 0) {
            if (!press->currentItem) press->SpawnNextItem();
            press->BreakItem(press->currentItem.get());
            press->currentItem = nullptr;
        }
    });

// The burst frame alone: the item's mesh split into chunks, their meshes, colliders and bodies.
PLENIVO_FRAME_BENCH(
    "Hydraulic Press", "the burst frame", [](kit::testing::GameWorld& w) { w.RunFor(0.2f); },
    [](kit::testing::GameWorld& w, int) {
        auto* press = w.game()->GetComponentInChildren<HydraulicPressController>();
        for (auto* rb : w.game()->GetComponentsInChildren<engine::Rigidbody>())
            engine::DestroyImmediate(rb->gameObject());
        if (!press->currentItem) press->SpawnNextItem();
        press->BreakItem(press->currentItem.get());
        press->currentItem = nullptr;
    });

}  // namespace
}  // namespace games::hydraulicpress
