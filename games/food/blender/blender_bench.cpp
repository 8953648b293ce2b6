// Frames of the fruit blender at its busiest: twenty fruit and the ice tumbling in the jug while
// the blend control is held, the blade, the swirl and the bar all running; and the juice streaming
// from the tipped jug into the glass.
#include "engine/anim/animator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "games/common/testing/frame_bench.h"
#include "games/food/blender/blender.h"

namespace games::blender {
namespace {

using kit::testing::GameWorld;

FruitSpawner* S() { return FruitSpawner::instance.get(); }

PLENIVO_FRAME_BENCH("Fruit Blender", "blending a jug of twenty fruit", [](GameWorld& w) {
    w.RunFor(0.5f);
    w.Press({540.f, 700.f});
    w.RunFor(5.f);
    w.Release({540.f, 700.f});
    w.RunFor(1.f);
    w.TapRect(S()->GameItems[kGrindButton]->GetComponent<engine::Button>());
    w.RunFor(1.2f);
    // The blend never ends here: the bar and the juice rise too slowly to fill, so every frame keeps working.
    for (int item : {kProgressBar, kJugJuice}) S()->GameItems[item]->GetComponent<engine::Animator>()->speed = 1e-4f;
    w.Press(GameWorld::ScreenOf(S()->GameItems[kBlendControl]->GetComponent<engine::RectTransform>()));
    w.RunFrames(2);
});

PLENIVO_FRAME_BENCH("Fruit Blender", "pouring the juice into the glass", [](GameWorld& w) {
    w.RunFor(0.5f);
    w.Press({540.f, 700.f});
    w.RunFor(3.f);
    w.Release({540.f, 700.f});
    w.TapRect(S()->GameItems[kGrindButton]->GetComponent<engine::Button>());
    w.RunFor(1.2f);
    w.Press(GameWorld::ScreenOf(S()->GameItems[kBlendControl]->GetComponent<engine::RectTransform>()));
    w.RunUntil([] { return S()->GameItems[kPourButton]->activeSelf(); }, 60 * 10);
    w.Release({540.f, 250.f});
    w.TapRect(S()->GameItems[kPourButton]->GetComponent<engine::Button>());
    w.RunFor(1.f);
    // The glass never fills here, so the stream keeps falling.
    S()->GameItems[kGlassJuice]->GetComponent<engine::Animator>()->speed = 1e-4f;
});

}  // namespace
}  // namespace games::blender
