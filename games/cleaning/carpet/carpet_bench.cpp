// The carpet game's busiest frames: the roll bending while it unrolls, and each machine dragged over
// the carpet in circles while it paints its layer (the watering can pouring its thousands of drops).
#include <cmath>

#include "games/cleaning/carpet/carpet.h"
#include "games/common/testing/frame_bench.h"

namespace games::carpet {
namespace {

using Phase = CarpetGameController::Phase;
using kit::testing::GameWorld;

void Fill(engine::PaintableTexture* layer) {
    engine::PaintTexture& t = *layer->paintTexture();
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) t.SetTexel(x, y, engine::Color32(255, 255, 255, 255));
    t.MarkDirty(0, 0, t.width() - 1, t.height() - 1);
}

CarpetMachine* MachineOf(CarpetGameController& gc, Phase p) {
    switch (p) {
        case Phase::Soap:
            return gc.soapMachine.get();
        case Phase::Brush:
            return gc.rubberMachine.get();
        case Phase::Water:
            return gc.waterMachine.get();
        default:
            return gc.wiperMachine.get();
    }
}

// Brings the game to a pass with its machine resting on the carpet; that pass then never ends.
void ReachPass(GameWorld& w, Phase target) {
    CarpetGameController* gc = CarpetGameController::Instance.get();
    if (!gc) return;
    w.RunUntil([&] { return !gc->isRollAnimationPlaying; }, 60 * 8);
    w.Drag({540, 560}, {560, 1200}, 8);
    for (Phase p : {Phase::Soap, Phase::Brush, Phase::Water, Phase::Wipe}) {
        w.RunUntil(
            [&] {
                return gc->currentPhase == p && MachineOf(*gc, p)->gameObject()->activeSelf() &&
                       !MachineOf(*gc, p)->slideTween.IsActive();
            },
            60 * 8);
        if (p == target) break;
        CarpetSet& c = *gc->CurrentCarpet();
        Fill(p == Phase::Soap ? c.soapLayer.get() : p == Phase::Brush ? c.brushedLayer.get() : c.wetLayer.get());
    }
    gc->soapCoverageThreshold = gc->brushCoverageThreshold = gc->wetCoverageThreshold = gc->cleanCoverageThreshold =
        2.f;
    w.input().PointerDown(0, GameWorld::ScreenOf(MachineOf(*gc, target)->transform()->position()));
    w.Frame();
}

// A finger circling over the middle of the carpet, once every two seconds.
void Circle(GameWorld& w, int frame) {
    float a = frame * 3.14159265f / 60.f;
    w.input().PointerMove(0, engine::Vector2(540.f + 260.f * std::cos(a), 980.f + 320.f * std::sin(a)));
}

PLENIVO_FRAME_BENCH(
    "Carpet Washing", "carpet unrolling",
    [](GameWorld& w) {
        if (auto* gc = CarpetGameController::Instance.get())
            w.RunUntil([&] { return !gc->isRollAnimationPlaying; }, 60 * 8);
    },
    [](GameWorld&, int) {
        CarpetGameController* gc = CarpetGameController::Instance.get();
        CarpetRollOptimized* roll = gc ? gc->CurrentCarpet()->carpetRoll.get() : nullptr;
        if (!roll || roll->isUnrolling) return;
        roll->hasRolledUp = true;
        roll->ResetRollState();
        roll->StartUnrollAndDust();
    });

PLENIVO_FRAME_BENCH(
    "Carpet Washing", "soap sprayer foaming", [](GameWorld& w) { ReachPass(w, Phase::Soap); }, Circle);
PLENIVO_FRAME_BENCH(
    "Carpet Washing", "rubber machine scrubbing", [](GameWorld& w) { ReachPass(w, Phase::Brush); }, Circle);
PLENIVO_FRAME_BENCH(
    "Carpet Washing", "watering can pouring", [](GameWorld& w) { ReachPass(w, Phase::Water); }, Circle);
PLENIVO_FRAME_BENCH(
    "Carpet Washing", "wiper pushing the water off", [](GameWorld& w) { ReachPass(w, Phase::Wipe); }, Circle);

}  // namespace
}  // namespace games::carpet
