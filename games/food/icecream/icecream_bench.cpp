// The parlour's frame at its busiest: a long hold of the machine, pieces flying and wobbling as the
// swirl builds up; and a drag of sprinkles over a full swirl.
#include "engine/math/math.h"
#include "games/common/testing/frame_bench.h"
#include "games/food/icecream/icecream.h"
#include "games/food/icecream/icecream_bar.h"

namespace games::icecream {
namespace {

using kit::testing::GameWorld;

engine::Vector2 Wall() { return GameWorld::ScreenOf(engine::Vector3(-2.2f, 6.5f, 11.f)); }

// Holds the wall; a finished swirl is reset and the hold goes on, so the machine never idles.
void HoldOn(GameWorld& w, int) {
    GM_IceCream* gm = GM_IceCream::Instance.get();
    if (!gm || !gm->iceCreamMachine || !gm->iceCreamMachine->iceCreamFinished) return;
    w.Release(Wall());
    gm->ResetGameState();
    w.input().PointerDown(0, Wall());
}

PLENIVO_FRAME_BENCH(
    "Ice Cream", "long hold of the machine, swirl half built",
    [](GameWorld& w) {
        w.Press(Wall());
        w.RunFor(4.f);
    },
    HoldOn);

PLENIVO_FRAME_BENCH(
    "Ice Cream", "sprinkles dragged over a full swirl",
    [](GameWorld& w) {
        w.Press(Wall());
        w.RunFor(10.f);
        w.Release(Wall());
        w.RunFor(3.f);
        if (BottomBarManager* bar = BottomBarManager::Instance.get()) {
            GM_IceCream::Instance->currentSprinkleItem = w.Find("RainbowSprinkle");
            bar->currentSelectedButton = static_cast<int>(BottomButtonType::Sprinkles);
        }
    },
    [](GameWorld& w, int frame) {
        engine::GameObject* base = w.Find("SwirlBase");
        if (!base) return;
        const engine::Vector3 p =
            base->transform()->position() + engine::Vector3(engine::Mathf::Sin(frame * 0.08f) * 0.8f, 0.7f, 0);
        if (frame == 0)
            w.input().PointerDown(0, GameWorld::ScreenOf(p));
        else
            w.input().PointerMove(0, GameWorld::ScreenOf(p));
    });

}  // namespace
}  // namespace games::icecream
