// Carpet washing played from its tile on the fixed clock: the carpet's entry, the swipe that unrolls
// it, each pass scrubbed by a scripted drag to its threshold, the finish and the next carpet, the
// queue's end, stale coverage answers, and what the carpet looks like dirty, half-way and clean.
#include "games/cleaning/carpet/carpet.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/assets/painter.h"
#include "engine/core/application.h"
#include "engine/render/lighting.h"
#include "engine/render/render_system.h"
#include "games/cleaning/carpet/carpet_art.h"
#include "games/cleaning/carpet/water_can.h"
#include "games/common/testing/game_test.h"

namespace games::carpet {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using Phase = CarpetGameController::Phase;
using kit::testing::GameWorld;

// Sets every texel of a layer to white with the given alpha, where keep(x, y) says so.
void FillLayer(
    engine::PaintableTexture* layer, uint8_t alpha = 255,
    const std::function<bool(int, int)>& where = [](int, int) { return true; }) {
    engine::PaintTexture& t = *layer->paintTexture();
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (where(x, y)) t.SetTexel(x, y, engine::Color32(255, 255, 255, alpha));
    t.MarkDirty(0, 0, t.width() - 1, t.height() - 1);
}

class CarpetWashingTest : public ::testing::Test {
protected:
    explicit CarpetWashingTest(int w = 1080, int h = 1920) : game({.width = w, .height = h}) {}

    CarpetGameController* Enter(const std::function<void(CarpetGameController&)>& edit = {}) {
        if (edit)
            game.EditTemplate("Carpet Washing",
                              [&](GameObject* root) { edit(*root->GetComponent<CarpetGameController>()); });
        tree = game.EnterFromTile("Carpet Washing");
        EXPECT_NE(tree, nullptr) << game.failure();
        game.RunFrames(1);
        gc = CarpetGameController::Instance.get();
        return gc;
    }

    // Keeps only the first `count` carpets of the queue (the others stay switched off).
    static void KeepCarpets(CarpetGameController& c, size_t count) {
        for (size_t i = count; i < c.carpets.size(); ++i) c.carpets[i].carpetRoll->gameObject()->SetActive(false);
        c.carpets.resize(count);
    }

    CarpetSet& Current() { return *gc->CurrentCarpet(); }
    CarpetMachine* MachineOf(Phase p) const {
        switch (p) {
            case Phase::Soap:
                return gc->soapMachine.get();
            case Phase::Brush:
                return gc->rubberMachine.get();
            case Phase::Water:
                return gc->waterMachine.get();
            case Phase::Wipe:
                return gc->wiperMachine.get();
            default:
                return nullptr;
        }
    }
    engine::PaintableTexture* LayerOf(Phase p) {
        CarpetSet& c = Current();
        switch (p) {
            case Phase::Soap:
                return c.soapLayer.get();
            case Phase::Brush:
                return c.brushedLayer.get();
            case Phase::Water:
                return c.wetLayer.get();
            case Phase::Wipe:
                return c.cleanLayer.get();
            default:
                return nullptr;
        }
    }

    bool SlideIn() {
        return game.RunUntil([&] { return !gc->isRollAnimationPlaying; }, 60 * 8);
    }
    void Swipe() { game.Drag({540, 560}, {560, 1200}, 8); }
    // The pass's machine has slid in and rests.
    bool MachineReady(Phase p) {
        return game.RunUntil(
            [&] {
                CarpetMachine* m = MachineOf(p);
                return gc->currentPhase == p && m && m->gameObject()->activeSelf() && !m->slideTween.IsActive();
            },
            60 * 8);
    }
    // Unrolls the carpet that has come in and waits for the soap machine.
    bool UnrollToSoap() {
        if (!SlideIn()) return false;
        Swipe();
        return MachineReady(Phase::Soap);
    }
    // Fills the pass's layer and waits for the next pass's machine (or the finish).
    bool SkipPass(Phase p) {
        FillLayer(LayerOf(p));
        if (p == Phase::Wipe) return game.RunUntil([&] { return gc->carpetCompleteTriggered; }, 120);
        return MachineReady(static_cast<Phase>(static_cast<int>(p) + 1));
    }

    // Drags the pass's machine over the whole carpet in rows, like a player, until the pass is over.
    bool Scrub(Phase p) {
        CarpetMachine* m = MachineOf(p);
        CarpetMeshVisualizer& frame = *Current().meshVisualizer;
        const bool follows = p == Phase::Water;  // the can heads for the finger; the others move by it
        const float speed = p == Phase::Wipe ? 0.04f : 0.06f;
        for (int sweep = 0; sweep < 3 && gc->currentPhase == p && !gc->carpetCompleteTriggered; ++sweep) {
            game.Press(GameWorld::ScreenOf(m->transform()->position()));
            Vector3 offset =
                follows ? Vector3::zero
                        : m->dragOffset - frame.worldPlaneNormal * Vector3::Dot(m->dragOffset, frame.worldPlaneNormal);
            auto finger = [&](float x, float z) { return GameWorld::ScreenOf(frame.FromCarpet({x, z}) - offset); };
            float x0 = frame.extentMinMaxX.x + 0.15f, x1 = frame.extentMinMaxX.y - 0.15f;
            int row = 0;
            for (float z = frame.extentMinMaxZ.x + 0.22f; z <= frame.extentMinMaxZ.y - 0.1f; z += 0.55f, ++row) {
                float from = row % 2 ? x1 : x0, to = row % 2 ? x0 : x1;
                int steps = static_cast<int>(std::abs(to - from) / speed);
                for (int i = 0; i <= steps && !PassOver(p); ++i) {
                    game.Move(finger(from + (to - from) * i / steps, z));
                    if (auto* can = dynamic_cast<WaterCanController*>(m))
                        mostDrops = std::max(mostDrops, can->waterParticle->particleCount());
                }
                for (int i = 0; i < 12 && !PassOver(p); ++i)
                    game.Move(finger(to, z));  // a lagging machine reaches the edge
                if (PassOver(p)) break;
            }
            game.Release(finger(x1, frame.extentMinMaxZ.y));
            game.RunUntil([&] { return PassOver(p); }, 150);
        }
        return PassOver(p);
    }
    bool PassOver(Phase p) const { return gc->currentPhase != p || gc->carpetCompleteTriggered; }

    GameWorld game;
    GameObject* tree = nullptr;
    CarpetGameController* gc = nullptr;
    int mostDrops = 0;  // the watering can's drops in the air at once while scrubbing
};

TEST_F(CarpetWashingTest, TheFirstCarpetSlidesInRolledAndTheHandShowsTheSwipe) {
    int frameRateBefore = engine::Application::targetFrameRate();
    engine::Color skyBefore = engine::RenderSettings::ambientSkyColor;
    engine::Light* sunBefore = engine::RenderSettings::sun.get();
    ASSERT_NE(Enter(), nullptr);
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);
    EXPECT_NE(engine::RenderSettings::sun.get(), sunBefore);  // the yard's own sun and ambient light
    EXPECT_EQ(gc->currentPhase, Phase::Rolled);
    ASSERT_EQ(gc->carpets.size(), 5u);
    for (size_t i = 0; i < gc->carpets.size(); ++i)
        EXPECT_EQ(gc->carpets[i].carpetRoll->gameObject()->activeSelf(), i == 0);
    // Parked just past the left edge for three seconds, then in over two.
    CarpetRollOptimized* roll = Current().carpetRoll.get();
    Vector3 rest = gc->carpetDefaultPosition;
    EXPECT_LT(GameWorld::ScreenOf(roll->transform()->position() + Vector3(1.9f, 0, 0)).x, 1.f);
    game.RunFor(2.9f);
    EXPECT_LT(roll->transform()->position().x, rest.x - 3.f);
    game.RunFor(1.2f);
    EXPECT_TRUE(gc->isRollAnimationPlaying);
    EXPECT_GT(roll->transform()->position().x, rest.x - 3.f);
    ASSERT_TRUE(SlideIn());
    EXPECT_EQ(roll->transform()->position(), rest);
    EXPECT_FALSE(gc->handTutorialImage->gameObject()->activeSelf());
    game.RunFor(1.1f);
    EXPECT_TRUE(gc->handTutorialImage->gameObject()->activeSelf());
    EXPECT_TRUE(Current().hasShownTutorial);
    // No machine is on screen yet, and nothing is measured while the carpet is rolled.
    for (CarpetMachine* m :
         {MachineOf(Phase::Soap), MachineOf(Phase::Brush), MachineOf(Phase::Water), MachineOf(Phase::Wipe)})
        EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_FALSE(gc->readbackPending);
    ASSERT_TRUE(game.PressHome()) << game.failure();
    EXPECT_EQ(engine::Application::targetFrameRate(), frameRateBefore);
    EXPECT_EQ(engine::RenderSettings::sun.get(), sunBefore);
    EXPECT_EQ(engine::RenderSettings::ambientSkyColor, skyBefore);
    EXPECT_TRUE(game.Errors().empty());
}

TEST_F(CarpetWashingTest, AnUpwardSwipeDuringTheSlideInStartsSoapOnlyAfterItArrives) {
    ASSERT_NE(Enter(), nullptr);
    CarpetRollOptimized* roll = Current().carpetRoll.get();
    // A sideways drag and a short one do nothing; the swipe unrolls while the carpet still moves in.
    game.RunFor(0.5f);
    game.Drag({300, 700}, {800, 760}, 8);
    game.Drag({540, 700}, {540, 760}, 8);
    EXPECT_FALSE(roll->isUnrolling);
    float parked = roll->transform()->position().x;
    ASSERT_TRUE(game.RunUntil([&] { return roll->transform()->position().x > parked + 0.05f; }, 60 * 4));
    ASSERT_TRUE(gc->isRollAnimationPlaying);
    Swipe();
    EXPECT_TRUE(roll->isUnrolling);
    game.RunFor(1.55f);
    EXPECT_EQ(roll->progress, 1.f);
    EXPECT_TRUE(gc->isRollAnimationPlaying);
    EXPECT_EQ(gc->currentPhase, Phase::Rolled);
    ASSERT_TRUE(SlideIn());
    game.Frame();
    EXPECT_EQ(gc->currentPhase, Phase::Soap);
    // The soap machine comes in a second later plus the machines' slides; the soap layer goes on with it.
    EXPECT_FALSE(Current().soapLayer->gameObject()->activeSelf());
    ASSERT_TRUE(MachineReady(Phase::Soap));
    EXPECT_TRUE(Current().soapLayer->gameObject()->activeSelf());
    EXPECT_EQ(gc->soapMachine->transform()->position(), gc->soapMachineDefaultPosition);
    EXPECT_FALSE(gc->handTutorialImage->gameObject()->activeSelf());
    EXPECT_TRUE(game.Errors().empty());
}

TEST_F(CarpetWashingTest, EachPassScrubbedToItsThresholdHandsOverToTheNextAndTheNextCarpetComes) {
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(UnrollToSoap());
    CarpetSet* first = &Current();
    const Phase passes[] = {Phase::Soap, Phase::Brush, Phase::Water, Phase::Wipe};
    const float thresholds[] = {gc->soapCoverageThreshold, gc->brushCoverageThreshold, gc->wetCoverageThreshold,
                                gc->cleanCoverageThreshold};
    for (int k = 0; k < 4; ++k) {
        Phase p = passes[k];
        SCOPED_TRACE(CarpetGameController::PhaseName(p));
        if (k > 0) {
            ASSERT_TRUE(MachineReady(p));
        }
        // Only this pass's machine is out, pointed at this pass's layer.
        for (Phase q : passes) EXPECT_EQ(MachineOf(q)->gameObject()->activeSelf(), q == p);
        EXPECT_EQ(MachineOf(p)->hitSphere->targetTexture.get(), LayerOf(p));
        engine::PaintableTexture* layer = LayerOf(p);
        EXPECT_LT(layer->paintTexture()->Coverage(), 0.01f);
        ASSERT_TRUE(Scrub(p)) << "coverage " << layer->paintTexture()->Coverage();
        EXPECT_GE(gc->latestCleanliness, thresholds[k]);
        if (p == Phase::Water) {
            EXPECT_GT(mostDrops, 300);
        }
        EXPECT_EQ(gc->downsampleSide, 64);  // a 256-texel layer through 64 x 64 cells
        // What the threshold switches on: the rest of the layer fades in.
        GameObject* fill = layer->transform()->GetChild(0)->gameObject();
        EXPECT_TRUE(fill->activeSelf());
    }
    // Finished: sparkles and the sound, then the clean carpet rolls up with the clean layer's look.
    EXPECT_TRUE(first->cleanCarpetParticlePrefab->activeSelf());
    EXPECT_EQ(gc->currentPhase, Phase::Wipe);
    auto ownLook = first->carpetRoll->GetComponent<engine::Renderer>()->sharedMaterial();
    game.RunFor(1.f);
    EXPECT_FALSE(first->cleanLayer->gameObject()->activeSelf());
    EXPECT_EQ(first->carpetRoll->GetComponent<engine::Renderer>()->sharedMaterial(),
              first->cleanLayer->GetComponent<engine::Renderer>()->sharedMaterial());
    game.RunFor(1.1f);
    EXPECT_EQ(first->carpetRoll->progress, 0.f);
    // Out to the right, then the next carpet comes in from the left, rolled, with fresh layers.
    game.RunFor(2.2f);
    EXPECT_GT(GameWorld::ScreenOf(first->carpetRoll->transform()->position() - Vector3(1.9f, 0, 0)).x, 1079.f);
    ASSERT_TRUE(
        game.RunUntil([&] { return gc->currentCarpetIndex == 1 && gc->currentPhase == Phase::Rolled; }, 60 * 3));
    game.RunFor(0.2f);
    EXPECT_EQ(first->carpetRoll->GetComponent<engine::Renderer>()->sharedMaterial(), ownLook);
    EXPECT_FALSE(first->carpetRoll->gameObject()->activeSelf());
    CarpetSet& second = Current();
    EXPECT_TRUE(second.carpetRoll->gameObject()->activeSelf());
    EXPECT_TRUE(gc->isRollAnimationPlaying);
    EXPECT_EQ(gc->soapMachine->hitSphere->targetTexture.get(), second.soapLayer.get());
    EXPECT_EQ(gc->wiperMachine->carpetVisualizer.get(), second.meshVisualizer.get());
    for (auto* layer :
         {first->soapLayer.get(), first->brushedLayer.get(), first->wetLayer.get(), first->cleanLayer.get()}) {
        EXPECT_EQ(layer->paintTexture()->Coverage(), 0.f);
        EXPECT_FALSE(layer->transform()->GetChild(0)->gameObject()->activeSelf());
    }
    EXPECT_FALSE(gc->carpetCompleteTriggered);
    EXPECT_TRUE(game.Errors().empty());
}

TEST_F(CarpetWashingTest, AtExactlyTheThresholdThePassEnds) {
    ASSERT_NE(Enter([](CarpetGameController& c) { c.soapCoverageThreshold = 0.5f; }), nullptr);
    ASSERT_TRUE(UnrollToSoap());
    engine::PaintableTexture* soap = Current().soapLayer.get();
    const int w = soap->paintTexture()->width(), h = soap->paintTexture()->height();
    // Half the texels but one: 0.5 is not reached.
    FillLayer(soap, 255, [&](int x, int y) { return x < w / 2 && !(x == 0 && y == 0); });
    game.RunFor(1.6f);
    EXPECT_EQ(gc->currentPhase, Phase::Soap);
    EXPECT_LT(gc->latestCleanliness, 0.5f);
    EXPECT_GT(gc->latestCleanliness, 0.49f);
    FillLayer(soap, 255, [&](int x, int) { return x < w / 2; });
    ASSERT_TRUE(game.RunUntil([&] { return gc->currentPhase == Phase::Brush; }, 100));
    EXPECT_EQ(gc->latestCleanliness, 0.5f);
    (void)h;
    // A fresh layer measures nothing, a full one everything.
    ASSERT_TRUE(MachineReady(Phase::Brush));
    game.RunFor(1.5f);
    EXPECT_EQ(gc->latestCleanliness, 0.f);
    FillLayer(Current().brushedLayer.get());
    ASSERT_TRUE(game.RunUntil([&] { return gc->currentPhase == Phase::Water; }, 100));
    EXPECT_EQ(gc->latestCleanliness, 1.f);
}

TEST_F(CarpetWashingTest, APhaseDueWhileTheGameIsPutAwayStartsNothing) {
    ASSERT_NE(Enter(), nullptr);
    Phase before = gc->currentPhase;
    tree->SetActive(false);
    game.ClearLog();
    gc->ActivatePhase();
    EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
    EXPECT_EQ(gc->currentPhase, before);
    tree->SetActive(true);
}

TEST_F(CarpetWashingTest, ResettingAMachinePutsItBackAtItsStoredRestPose) {
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(UnrollToSoap());
    struct Case {
        Phase phase;
        Vector3 CarpetGameController::*rest;
        bool endsTheDrag;
    };
    const Case cases[] = {{Phase::Soap, &CarpetGameController::soapMachineDefaultPosition, false},
                          {Phase::Brush, &CarpetGameController::rubberMachineDefaultPosition, true},
                          {Phase::Water, &CarpetGameController::waterMachineDefaultPosition, true},
                          {Phase::Wipe, &CarpetGameController::wiperMachineDefaultPosition, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CarpetGameController::PhaseName(c.phase));
        CarpetMachine* m = MachineOf(c.phase);
        m->gameObject()->SetActive(true);
        m->transform()->SetPosition(Vector3(1.1f, 0.05f, 1.3f));
        m->isDragging = true;
        m->activeTouchId = 3;
        m->ResetMachine();
        EXPECT_EQ(m->transform()->position(), gc->*c.rest);
        EXPECT_EQ(m->isDragging, !c.endsTheDrag);
        EXPECT_EQ(m->activeTouchId, c.endsTheDrag ? -1 : 3);
        m->StopInteraction();
        EXPECT_FALSE(m->isDragging);
        EXPECT_EQ(m->activeTouchId, -1);
    }
}

TEST_F(CarpetWashingTest, MeasurementsGoThroughAQuarterSizedGridOfThirtyTwoToAHundredAndTwentyEightCells) {
    struct Case {
        int width, side;
    };
    for (Case c : {Case{512, 128}, Case{100, 32}, Case{256, 64}, Case{2048, 128}, Case{64, 32}, Case{4, 32}})
        EXPECT_EQ(CarpetGameController::CoverageSide(c.width), c.side) << c.width;
}

TEST_F(CarpetWashingTest, TheWaterVisualGrowsWithTheWipedShare) {
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(UnrollToSoap());
    ASSERT_TRUE(SkipPass(Phase::Soap));
    ASSERT_TRUE(SkipPass(Phase::Brush));
    // The wet layer at 60 %: the last measure before the wipe.
    FillLayer(Current().wetLayer.get(), 153);
    game.RunFor(1.5f);
    FillLayer(Current().wetLayer.get());
    ASSERT_TRUE(game.RunUntil([&] { return gc->currentPhase == Phase::Wipe; }, 100));
    game.Frame();
    GameObject* water = Current().waterVisual.get();
    EXPECT_TRUE(water->activeSelf());
    EXPECT_NEAR(water->transform()->localScale().x, 1.f, 1e-5f);  // not reset between passes
    ASSERT_TRUE(MachineReady(Phase::Wipe));
    game.RunFor(1.f);
    EXPECT_NEAR(water->transform()->localScale().x, 0.f, 1e-5f);
    const int w = Current().cleanLayer->paintTexture()->width();
    FillLayer(Current().cleanLayer.get(), 255, [&](int x, int) { return x < w * 3 / 10; });
    game.RunFor(1.f);
    EXPECT_NEAR(water->transform()->localScale().x, 0.3f, 0.01f);
    EXPECT_EQ(gc->currentPhase, Phase::Wipe);
}

TEST_F(CarpetWashingTest, WithoutLoopingTheQueueRestsFinishedAfterItsLastCarpet) {
    engine::LogCapture log;
    ASSERT_NE(Enter([](CarpetGameController& c) {
                  c.loopGameplay = false;
                  KeepCarpets(c, 2);
              }),
              nullptr);
    for (int carpet = 0; carpet < 2; ++carpet) {
        SCOPED_TRACE(carpet);
        ASSERT_TRUE(game.RunUntil([&] { return gc->currentCarpetIndex == carpet && gc->currentPhase == Phase::Rolled; },
                                  60 * 8));
        ASSERT_TRUE(UnrollToSoap());
        for (Phase p : {Phase::Soap, Phase::Brush, Phase::Water, Phase::Wipe}) ASSERT_TRUE(SkipPass(p));
    }
    ASSERT_TRUE(game.RunUntil([&] { return log.Contains("All Carpets Cleaned!"); }, 60 * 8));
    EXPECT_TRUE(log.Contains("<color=#33ff33>\xF0\x9F\x8E\x89 All Carpets Cleaned!</color>"));
    // No carpet is current: nothing reads one, nothing is measured, no phase changes.
    EXPECT_EQ(gc->CurrentCarpet(), nullptr);
    EXPECT_EQ(gc->currentPhase, Phase::Complete);
    game.RunFor(6.f);
    EXPECT_FALSE(gc->readbackPending);
    EXPECT_EQ(gc->currentPhase, Phase::Complete);
    EXPECT_FALSE(gc->carpetCompleteTriggered);
    for (CarpetSet& c : gc->carpets) {
        EXPECT_FALSE(c.waterVisual->activeSelf());
        EXPECT_GT(GameWorld::ScreenOf(c.carpetRoll->transform()->position() - Vector3(1.9f, 0, 0)).x, 1079.f);
    }
    for (CarpetMachine* m :
         {MachineOf(Phase::Soap), MachineOf(Phase::Brush), MachineOf(Phase::Water), MachineOf(Phase::Wipe)})
        EXPECT_FALSE(m->gameObject()->activeSelf());
    // Touches change nothing either.
    game.Drag({540, 560}, {540, 1200}, 8);
    game.Drag({300, 900}, {800, 900}, 20);
    game.RunFor(2.f);
    EXPECT_EQ(gc->currentPhase, Phase::Complete);
    EXPECT_TRUE(game.Errors().empty());
    ASSERT_TRUE(game.PressHome()) << game.failure();
}

TEST_F(CarpetWashingTest, WithLoopingOneCarpetComesBackClearedRolledAndFromTheLeft) {
    ASSERT_NE(Enter([](CarpetGameController& c) { KeepCarpets(c, 1); }), nullptr);
    ASSERT_TRUE(UnrollToSoap());
    for (Phase p : {Phase::Soap, Phase::Brush, Phase::Water, Phase::Wipe}) ASSERT_TRUE(SkipPass(p));
    ASSERT_TRUE(game.RunUntil([&] { return gc->currentPhase == Phase::Rolled; }, 60 * 8));
    EXPECT_EQ(gc->currentCarpetIndex, 0);
    game.RunFor(0.2f);
    CarpetSet& c = Current();
    EXPECT_TRUE(c.carpetRoll->gameObject()->activeSelf());
    EXPECT_EQ(c.carpetRoll->progress, 0.f);
    EXPECT_FALSE(c.carpetRoll->hasRolledUp);
    EXPECT_LT(GameWorld::ScreenOf(c.carpetRoll->transform()->position() + Vector3(1.9f, 0, 0)).x, 1.f);
    EXPECT_FALSE(c.hasShownTutorial);
    EXPECT_EQ(c.cleanLayer->paintTexture()->Coverage(), 0.f);
    // It comes round again: in, unrolled, soaped.
    ASSERT_TRUE(UnrollToSoap());
    EXPECT_TRUE(c.soapLayer->gameObject()->activeSelf());
    EXPECT_FALSE(c.soapLayer->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(game.Errors().empty());
}

TEST_F(CarpetWashingTest, AnAnswerForAnEarlierCarpetOrPassIsDropped) {
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(UnrollToSoap());
    gc->cleanlinessCheckInterval = 1000.f;  // only the requests made here
    // Asked in Soap, answered after the pass has moved on: not applied to the new pass.
    FillLayer(Current().soapLayer.get());
    gc->RequestCleanlinessAsync(Current().soapLayer.get(), Phase::Brush, gc->soapCoverageThreshold);
    ASSERT_TRUE(gc->readbackPending);
    gc->TransitionToNextPhase(Phase::Brush);
    gc->latestCleanliness = 0.25f;
    game.RunFrames(3);
    EXPECT_FALSE(gc->readbackPending);
    EXPECT_EQ(gc->latestCleanliness, 0.25f);
    EXPECT_EQ(gc->currentPhase, Phase::Brush);
    ASSERT_TRUE(MachineReady(Phase::Brush));
    gc->cleanlinessCheckInterval = 0.7f;
    ASSERT_TRUE(SkipPass(Phase::Brush));
    ASSERT_TRUE(SkipPass(Phase::Water));
    gc->cleanlinessCheckInterval = 1000.f;
    game.RunFrames(2);

    // The clean layer's full measure comes back after the next carpet was loaded: the new carpet must
    // not finish on it.
    CarpetSet* first = &Current();
    FillLayer(first->cleanLayer.get());
    gc->RequestCleanlinessAsync(first->cleanLayer.get(), Phase::Complete, gc->cleanCoverageThreshold);
    gc->currentCarpetIndex = 1;
    gc->LoadNextCarpet();
    game.RunFor(0.5f);
    EXPECT_FALSE(gc->readbackPending);
    EXPECT_FALSE(gc->carpetCompleteTriggered);
    EXPECT_EQ(gc->currentPhase, Phase::Rolled);
    EXPECT_EQ(gc->latestCleanliness, 0.f);
    EXPECT_FALSE(gc->carpets[1].cleanCarpetParticlePrefab->activeSelf());
    game.RunFor(3.f);
    EXPECT_EQ(gc->currentCarpetIndex, 1);
    EXPECT_EQ(gc->currentPhase, Phase::Rolled);
    EXPECT_TRUE(game.Errors().empty());
}

// A player on a small portrait screen: the finger goes down on the carpet wherever it lands, far
// from the machine, and sweeps the whole carpet in rows, never aiming for where the machine is. Every
// pass must end that way, however far the machine sat from the finger when it was grabbed.
class CarpetWashingPlayer : public CarpetWashingTest {
protected:
    CarpetWashingPlayer() : CarpetWashingTest(540, 960) {}

    bool Sweep(Phase p) {
        CarpetMeshVisualizer& frame = *Current().meshVisualizer;
        auto finger = [&](float x, float z) { return GameWorld::ScreenOf(frame.FromCarpet({x, z})); };
        const float x0 = frame.extentMinMaxX.x, x1 = frame.extentMinMaxX.y;
        const float z0 = frame.extentMinMaxZ.x, z1 = frame.extentMinMaxZ.y;
        for (int sweep = 0; sweep < 3 && !PassOver(p); ++sweep) {
            // Down at the far corner, then rows towards the near side, left and right in turn.
            game.Press(finger(x0, z1));
            const int rows = static_cast<int>(std::ceil((z1 - z0) / 0.5f)) + 1;
            const float gap = (z1 - z0) / (rows - 1);
            for (int row = 0; row < rows && !PassOver(p); ++row) {
                const float z = z1 - gap * row, from = row % 2 ? x1 : x0, to = row % 2 ? x0 : x1;
                for (int i = 0; i <= 60 && !PassOver(p); ++i) game.Move(finger(from + (to - from) * i / 60.f, z));
                if (row + 1 < rows)
                    for (int i = 1; i <= 8 && !PassOver(p); ++i) game.Move(finger(to, z - gap * i / 8.f));
            }
            game.Release(finger(rows % 2 ? x1 : x0, z0));
            game.RunUntil([&] { return PassOver(p); }, 150);
        }
        return PassOver(p);
    }
};

TEST_F(CarpetWashingPlayer, SweepingTheWholeCarpetFinishesEveryPassAndBringsTheNextCarpet) {
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(SlideIn());
    game.Drag({270, 280}, {280, 600}, 8);
    for (Phase p : {Phase::Soap, Phase::Brush, Phase::Water, Phase::Wipe}) {
        SCOPED_TRACE(CarpetGameController::PhaseName(p));
        ASSERT_TRUE(MachineReady(p));
        ASSERT_TRUE(Sweep(p)) << "coverage " << LayerOf(p)->paintTexture()->Coverage() << ", measured "
                              << gc->latestCleanliness;
    }
    ASSERT_TRUE(gc->carpetCompleteTriggered);
    ASSERT_TRUE(
        game.RunUntil([&] { return gc->currentCarpetIndex == 1 && gc->currentPhase == Phase::Rolled; }, 60 * 8));
    EXPECT_TRUE(game.Errors().empty());
}

// ---- what it looks like ----

class CarpetWashingLook : public CarpetWashingTest {
protected:
    CarpetWashingLook() : CarpetWashingTest(540, 960) {}
    void SetUp() override {
        if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        Drawing(false);
    }
    // Frames between the pictures are played without drawing them.
    void Drawing(bool on) { game.world().System<engine::RenderSystem>().renderEnabled = on; }
    std::shared_ptr<engine::Texture2D> Shot(const std::string& name) {
        Drawing(true);
        auto shot = game.Screenshot(name);
        Drawing(false);
        return shot;
    }
    // A square of the screen around a point of the carpet (carpet coordinates).
    engine::Rect At(float x, float z, float radius = 9.f) {
        return kit::testing::AroundWorld(Current().meshVisualizer->FromCarpet({x, z}), radius);
    }
    static float Saturation(engine::Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
};

TEST_F(CarpetWashingLook, DirtyThenHalfWipedThenClean) {
    using kit::testing::MeanColour;
    ASSERT_NE(Enter([](CarpetGameController& c) { c.cleanlinessCheckInterval = 0.2f; }), nullptr);
    ASSERT_TRUE(UnrollToSoap());
    // Field points of the first rug (red ground) and its medallion (navy).
    const Vector2 fieldLeft(-1.05f, 0.45f), fieldRight(1.05f, 0.45f), medallion(0.f, 1.2f);
    gc->soapMachine->gameObject()->SetActive(false);
    game.RunFrames(2);
    auto dirty = Shot("carpet_dirty.png");
    ASSERT_TRUE(dirty);
    engine::Color dirtyField = MeanColour(*dirty, At(fieldLeft.x, fieldLeft.y));
    engine::Color dirtyMedallion = MeanColour(*dirty, At(medallion.x, medallion.y));
    // Dirty: a dull, brownish field, not the rug's red.
    EXPECT_LT(Saturation(dirtyField), 0.3f) << dirtyField.r << " " << dirtyField.g << " " << dirtyField.b;
    EXPECT_GT(dirtyField.r, dirtyField.b);
    EXPECT_TRUE(kit::testing::NotBlank(*dirty));
    gc->soapMachine->gameObject()->SetActive(true);

    ASSERT_TRUE(SkipPass(Phase::Soap));
    ASSERT_TRUE(SkipPass(Phase::Brush));
    ASSERT_TRUE(SkipPass(Phase::Water));
    // Half-way through the wipe: the left half wiped clean, the right still wet.
    const int w = Current().cleanLayer->paintTexture()->width();
    FillLayer(Current().cleanLayer.get(), 255, [&](int x, int) { return x < w / 2 - 20; });
    gc->wiperMachine->gameObject()->SetActive(false);
    game.RunFor(0.5f);
    auto half = Shot("carpet_half_wiped.png");
    ASSERT_TRUE(half);
    engine::Color wiped = MeanColour(*half, At(fieldLeft.x, fieldLeft.y));
    engine::Color wet = MeanColour(*half, At(fieldRight.x, fieldRight.y));
    EXPECT_GT(Saturation(wiped), Saturation(dirtyField) + 0.2f) << wiped.r << " " << wiped.g << " " << wiped.b;
    EXPECT_GT(wiped.r, wet.r + 0.08f) << "wet carpet is darker: " << wet.r;
    EXPECT_GT(wiped.r, 0.45f);
    EXPECT_TRUE(Current().waterVisual->activeSelf());
    gc->wiperMachine->gameObject()->SetActive(true);

    // Clean: the whole rug shows its colours, the field red and the border navy.
    FillLayer(Current().cleanLayer.get());
    ASSERT_TRUE(game.RunUntil([&] { return gc->carpetCompleteTriggered; }, 60));
    gc->wiperMachine->gameObject()->SetActive(false);
    game.RunFor(0.45f);
    auto clean = Shot("carpet_clean.png");
    ASSERT_TRUE(clean);
    engine::Color cleanField = MeanColour(*clean, At(fieldRight.x, fieldRight.y));
    engine::Color cleanMedallion = MeanColour(*clean, At(medallion.x, medallion.y));
    EXPECT_GT(Saturation(cleanField), 0.38f) << cleanField.r << " " << cleanField.g << " " << cleanField.b;
    EXPECT_GT(cleanField.r, 2.f * cleanField.g);
    EXPECT_GT(cleanMedallion.b, cleanMedallion.r + 0.08f)
        << cleanMedallion.r << " " << cleanMedallion.g << " " << cleanMedallion.b;
    // Under the grime the navy medallion was brown.
    EXPECT_GT(dirtyMedallion.r, dirtyMedallion.b)
        << dirtyMedallion.r << " " << dirtyMedallion.g << " " << dirtyMedallion.b;
    EXPECT_TRUE(kit::testing::Differ(*clean, At(fieldRight.x, fieldRight.y), At(medallion.x, medallion.y), 0.2f));

    // Rolling up, the carpet keeps its clean look: the layers are gone, the roll wears the clean one.
    game.RunFor(1.f);
    ASSERT_FALSE(Current().cleanLayer->gameObject()->activeSelf());
    auto rolling = Shot("carpet_rolling_up.png");
    ASSERT_TRUE(rolling);
    engine::Rect roll =
        kit::testing::AroundWorld(Current().carpetRoll->transform()->position() + Vector3(0, 0.3f, -2.4f), 60);
    int colourful = 0, all = 0;
    for (int y = static_cast<int>(roll.y); y < static_cast<int>(roll.y + roll.height); ++y)
        for (int x = static_cast<int>(roll.x); x < static_cast<int>(roll.x + roll.width); ++x, ++all)
            colourful += Saturation(rolling->GetPixel(x, y)) > 0.3f;
    EXPECT_GT(colourful, all / 3) << "the roll is not the clean rug's colours";
}

TEST_F(CarpetWashingLook, EachMachineAtWork) {
    ASSERT_NE(Enter(), nullptr);
    ASSERT_TRUE(UnrollToSoap());
    gc->soapCoverageThreshold = gc->brushCoverageThreshold = gc->wetCoverageThreshold = gc->cleanCoverageThreshold =
        2.f;
    const char* names[] = {"carpet_soap_machine.png", "carpet_rubber_machine.png", "carpet_watering_can.png",
                           "carpet_wiper.png"};
    const Phase passes[] = {Phase::Soap, Phase::Brush, Phase::Water, Phase::Wipe};
    for (int k = 0; k < 4; ++k) {
        Phase p = passes[k];
        SCOPED_TRACE(CarpetGameController::PhaseName(p));
        if (k > 0) {
            FillLayer(LayerOf(passes[k - 1]));
            gc->soapCoverageThreshold = gc->brushCoverageThreshold = gc->wetCoverageThreshold = 0.9f;
            ASSERT_TRUE(MachineReady(p));
            gc->soapCoverageThreshold = gc->brushCoverageThreshold = gc->wetCoverageThreshold = 2.f;
        }
        CarpetMachine* m = MachineOf(p);
        Vector2 start = GameWorld::ScreenOf(m->transform()->position());
        game.Press(start);
        for (int i = 1; i <= 50; ++i) {
            float a = i * 0.09f;
            game.Move(start + Vector2(110.f * std::sin(a), 140.f * (1.f - std::cos(a))));
        }
        auto shot = Shot(names[k]);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(kit::testing::NotBlank(*shot));
        // The machine is drawn where it is, over the carpet.
        Vector2 at = GameWorld::ScreenOf(m->transform()->position() + Vector3(0, 0.6f, 0));
        EXPECT_TRUE(kit::testing::Differ(*shot, kit::testing::AroundScreen(at, 6), At(1.6f, -2.4f, 6), 0.05f));
        game.Release(start);
    }
    // The can's drops in the air, the scrubbed lather, the wiped stripe: each layer took paint.
    for (Phase p : passes)
        EXPECT_GT(LayerOf(p)->paintTexture()->Coverage(), 0.05f) << CarpetGameController::PhaseName(p);
}

TEST(CarpetRugs, FiveRugsWithBordersMedallionsAndStripesEachTheirOwn) {
    std::vector<std::shared_ptr<engine::Texture2D>> rugs;
    for (int i = 0; i < art::kRugStyles; ++i) {
        rugs.push_back(art::RugPattern(i));
        rugs.back()->SaveToPNG(::testing::TempDir() + "carpet_rug" + std::to_string(i) + ".png");
        EXPECT_TRUE(kit::testing::NotBlank(*rugs.back())) << i;
    }
    ASSERT_GE(rugs.size(), 5u);
    // No two rugs alike: sampled over a coarse grid, they differ somewhere by a clear margin.
    for (size_t a = 0; a < rugs.size(); ++a)
        for (size_t b = a + 1; b < rugs.size(); ++b) {
            float most = 0.f;
            for (int y = 40; y < 768; y += 64)
                for (int x = 40; x < 512; x += 64) {
                    engine::Color p = rugs[a]->GetPixel(x, y), q = rugs[b]->GetPixel(x, y);
                    most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                }
            EXPECT_GT(most, 0.3f) << a << " and " << b;
        }
    // The same style is made once and shared.
    EXPECT_EQ(art::RugPattern(2), rugs[2]);
    // A dirty rug is its pattern under grime: most of the grime is there, nowhere fully opaque.
    auto grime = art::Grime(4);
    float sum = 0.f, top = 0.f;
    for (int y = 0; y < grime->height(); y += 4)
        for (int x = 0; x < grime->width(); x += 4)
            sum += grime->GetPixel(x, y).a, top = std::max(top, grime->GetPixel(x, y).a);
    float mean = sum / ((grime->height() / 4) * (grime->width() / 4));
    EXPECT_GT(mean, 0.45f);
    EXPECT_LE(top, 0.96f);
}

TEST(CarpetWashingIcon, ShowsARugHalfGrimyHalfClean) {
    const shell::GameRegistration* reg = shell::GameRegistry::Find("Carpet Washing");
    ASSERT_NE(reg, nullptr);
    ASSERT_TRUE(reg->drawIcon);
    engine::Painter p(256, 256);
    reg->drawIcon(p);
    auto icon = p.ToTexture();
    icon->SaveToPNG(::testing::TempDir() + "carpet_icon.png");
    using kit::testing::MeanColour;
    // The rug's red field on the clean right, dulled by grime on the left; the squeegee's yellow between.
    engine::Color clean = MeanColour(*icon, engine::Rect(168, 160, 8, 8));
    engine::Color grimy = MeanColour(*icon, engine::Rect(80, 160, 8, 8));
    EXPECT_GT(clean.r, 2.f * clean.g) << clean.r << " " << clean.g << " " << clean.b;
    EXPECT_LT(grimy.r, clean.r - 0.1f) << grimy.r;
    EXPECT_TRUE(kit::testing::RegionIs(
        *icon, {"the squeegee", engine::Rect(129, 100, 2, 6), engine::Color(0.98f, 0.78f, 0.15f), 0.2f, 0.5f}));
}

}  // namespace
}  // namespace games::carpet
