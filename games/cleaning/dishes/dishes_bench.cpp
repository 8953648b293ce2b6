// Dish washing at its busiest: the sponge rubbing circles over the dish (kept in the rubbing phase),
// and a bottle tilting and pouring its gel again and again.
#include <cmath>

#include "games/cleaning/dishes/dishes.h"
#include "games/common/testing/frame_bench.h"

namespace games::dishes {
namespace {

using engine::Vector3;
using kit::testing::GameWorld;

// Sets up two frame benches by driving the real game with synthetic touches. Poured builds on
// SpongeTapped to reach the rubbing phase, while the pouring bench starts right after the sponge
// tap. From there the lambdas feed touches frame by frame, finding the bottle through Pointed and
// the rest through the Instance singletons, and give up the frame when one is null.
SoapBottle* Pointed() {
    auto* m = DishSelectionAndWashing::Instance.get();
    if (!m) return nullptr;
    return m->indicatedBottle ? static_cast<SoapBottle*>(BottleDragSmall::Instance.get())
                              : static_cast<SoapBottle*>(BottleDrag::Instance.get());
}

void SpongeTapped(GameWorld& w) {
    w.RunFor(2.f);  // the dish is up
    if (auto* sponge = SpongeMove::Instance.get()) w.TapWorld(sponge->transform()->position());
}

void Poured(GameWorld& w) {
    SpongeTapped(w);
    if (auto* bottle = Pointed()) w.TapWorld(bottle->transform()->position());
    w.RunFor(3.f);
}

PLENIVO_FRAME_BENCH("Dish Washing", "rubbing the dish with the sponge", Poured, [](GameWorld& w, int frame) {
    auto* m = DishSelectionAndWashing::Instance.get();
    auto* sponge = SpongeMove::Instance.get();
    if (!m || !sponge || !m->ChosenDish()) return;
    auto* dish = m->ChosenDish()->GetComponent<DirtyDishMechanics>();
    // Entry counts near 18 finish the washing, so the count falls back to 4, where the foam is
    // still on.
    if (dish->Dirtvalue >= 14) dish->Dirtvalue = 4;  // stay in the rubbing phase
    const Vector3 c = m->ChosenDish()->transform()->position();
    const float a = frame * 0.35f;
    // The factor 1.3 keeps the path from closing on itself, so the sponge crosses different spots.
    const Vector3 at = c + Vector3(std::cos(a) * 0.8f, std::sin(a * 1.3f) * 0.6f, 0);
    if (frame == 0)
        w.input().PointerDown(0, GameWorld::ScreenOf(sponge->transform()->position()));
    else
        w.input().PointerMove(0, GameWorld::ScreenOf(at));
});

PLENIVO_FRAME_BENCH("Dish Washing", "a bottle tilting and pouring gel", SpongeTapped, [](GameWorld& w, int) {
    auto* bottle = Pointed();
    if (!bottle) return;
    if (w.input().touchCount() > 0) {
        w.input().PointerUp(0, GameWorld::ScreenOf(bottle->transform()->position()));
        return;
    }
    if (!bottle->moveBottle && !bottle->rotateBottle && !bottle->IsInvoking("GelStop")) {
        // A bottle without this flag ignores taps, so it is raised again before another pour.
        bottle->bottleIndication = true;
        w.input().PointerDown(0, GameWorld::ScreenOf(bottle->transform()->position()));
    }
});

}  // namespace
}  // namespace games::dishes
