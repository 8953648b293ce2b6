// Soap cutting played on the fixed clock, entered from its tile in the app's world: the soap cut
// through its three layers by scripted sweeps, a new soap of the next colour, the colours started over
// by the home button.
#include "games/crafting/soapcutting/soapcutting.h"

#include "engine/render/camera.h"
#include "games/common/testing/game_test.h"
#include "games/crafting/soapcutting/soapcutting_rules.h"

namespace games::soapcutting {
namespace {

using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

class SoapCuttingTest : public ::testing::Test {
protected:
    CuttingController* Enter() {
        if (!w.EnterFromTile("Soap Cutting")) return nullptr;
        w.RunFrames(2);
        return CuttingController::ins.get();
    }
    // The screen point whose world point at the cutter's pointer depth lies over (x, z).
    static Vector2 ScreenFor(const CuttingController* c, float x, float z) {
        engine::Camera* cam = engine::Camera::main();
        const Vector3 e = cam->transform()->position(), f = cam->transform()->forward();
        const float y = e.y + (c->camz - f.x * (x - e.x) - f.z * (z - e.z)) / f.y;
        const Vector3 s = cam->WorldToScreenPoint({x, y, z});
        return {s.x, s.y};
    }
    // The finger slides from one point of the soap's plane to another.
    // With a layer given, the slide stops as soon as that layer is done.
    void Slide(const CuttingController* c, float x0, float z0, float x1, float z1, int frames, int layer = -1) {
        for (int i = 0; i <= frames; ++i) {
            if (layer >= 0 && c->PositionDownCount != layer) return;
            const float t = static_cast<float>(i) / frames;
            w.Move(ScreenFor(c, x0 + (x1 - x0) * t, z0 + (z1 - z0) * t));
            w.Frame();
        }
    }
    // Sweeps the blade across the whole soap in rows until the layer is done, then takes it to the border.
    void CutLayer(CuttingController* c) {
        const int layer = c->PositionDownCount;
        w.Press(ScreenFor(c, -4, -7));
        w.Frame();
        // Forward and back through the soap in three lanes, the blade across each.
        for (int pass = 0; pass < 12 && c->PositionDownCount == layer; ++pass) {
            const float x = -4.f + 4.f * (pass % 3);
            Slide(c, x, -7, x, 6.5f, 60, layer);
            Slide(c, x, 6.5f, x, -7, 40, layer);
            Slide(c, x, -7, x + (pass % 3 == 2 ? -8.f : 4.f), -7, 10, layer);
        }
        if (c->PositionDownCount == layer + 1 && layer < 2) {
            // On to the border beyond the soap: the cutter goes one layer down.
            const float bz = c->border->transform()->position().z;
            Slide(c, 0, -7.f, 0, bz + 1.f, 60);
            Slide(c, 0, bz + 1.f, 0, -7.f, 60);
        }
        w.Release(ScreenFor(c, 0, -7));
        w.Frame();
    }

    GameWorld w;
};

TEST_F(SoapCuttingTest, ThreeLayersCutThroughBringANewSoapOfTheNextColourAndHomeStartsTheColoursOver) {
    CuttingController::colorcount = 0;
    auto* c = Enter();
    ASSERT_NE(c, nullptr) << w.failure();
    EXPECT_EQ(CuttingController::colorcount, 1);
    EXPECT_EQ(c->soapMaterial->color(), c->colors[0]);
    EXPECT_FLOAT_EQ(c->yPos, -3.8f);
    EXPECT_FALSE(c->border->activeSelf());

    for (int layer = 0; layer < 3; ++layer) {
        const float height = c->yPos;
        CutLayer(c);
        ASSERT_EQ(c->PositionDownCount, layer + 1)
            << "layer " << layer << ": " << CuttingController::pieceCount << " cut";
        EXPECT_GE(c->cutsSeen, kPiecesPerLayer * (layer + 1));
        if (layer < 2) {
            EXPECT_NEAR(c->yPos, height + c->dropPerLayer(), 1e-4f) << "one layer deeper";
            EXPECT_FALSE(c->border->activeSelf());
            // The next layer's pieces are cuttable now, the one after still not.
            const auto& next = layer == 0 ? c->secondlayer : c->thirdLayer;
            EXPECT_EQ(next.front()->tag, "soappart");
            if (layer == 0) {
                EXPECT_EQ(c->thirdLayer.front()->tag, "Untagged");
            }
        }
    }
    EXPECT_TRUE(c->border->activeSelf()) << "the border shows again after the third layer";
    const engine::GameObject* first = w.game();
    w.RunFor(2.2f);
    auto* next = CuttingController::ins.get();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, c) << "a new soap";
    EXPECT_NE(w.game(), first);
    EXPECT_EQ(next->soapMaterial->color(), next->colors[1]);
    EXPECT_FLOAT_EQ(next->yPos, -3.5f);
    EXPECT_EQ(CuttingController::colorcount, 2);
    EXPECT_EQ(CuttingController::pieceCount, 0);

    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(CuttingController::colorcount, 0) << "the home button starts the colours over";
    auto* again = Enter();
    ASSERT_NE(again, nullptr) << w.failure();
    EXPECT_EQ(again->soapMaterial->color(), again->colors[0]);
    EXPECT_TRUE(w.Errors().empty());
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(SoapCuttingTest, CutPiecesBreakLooseAndAFingerOnAButtonLeavesTheCutterStill) {
    CuttingController::colorcount = 0;
    auto* c = Enter();
    ASSERT_NE(c, nullptr) << w.failure();
    w.Press(ScreenFor(c, 0, -7));
    w.Frame();
    Slide(c, 0, -7, 0, 6.5f, 60);
    w.Release(ScreenFor(c, 0, 6.5f));
    w.Frame();
    int loose = 0;
    for (auto& p : c->firstLayer)
        if (p && p->tag == "seperate") ++loose;
    EXPECT_GT(loose, 10);
    EXPECT_EQ(CuttingController::pieceCount, loose);
    EXPECT_EQ(c->secondlayer.front()->tag, "Untagged");

    // A finger on the home button moves nothing under it; let go there, it leaves the game.
    engine::GameObject* home = w.Find("btnHome");
    ASSERT_NE(home, nullptr);
    const Vector3 before = c->cutter->position();
    const Vector2 at = GameWorld::ScreenOf(home->GetComponent<engine::RectTransform>());
    w.Press(at);
    w.Frame();
    w.Move(at + Vector2(-5, -5));
    w.Frame();
    EXPECT_LT((c->cutter->position() - before).magnitude(), 1e-4f);
    w.Release(at + Vector2(-5, -5));
    w.RunFor(1.f);
    EXPECT_TRUE(w.AtHome());
}

TEST_F(SoapCuttingTest, ThePinkSoapLiesOnTheTilesWithItsLooseCrumbs) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    CuttingController::colorcount = 0;
    auto* c = Enter();
    ASSERT_NE(c, nullptr) << w.failure();
    w.Press(ScreenFor(c, -3, -7));
    w.Frame();
    Slide(c, -3, -7, -3, 3, 60);
    Slide(c, -3, 3, -1, -2, 30);
    w.Release(ScreenFor(c, -1, -2));
    w.RunFor(0.5f);
    auto shot = w.Screenshot("soapcutting_cut.png");
    using kit::testing::AroundWorld;
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot, {"the pink soap's far uncut side", AroundWorld({4.f, -3.35f, 3.5f}, 12), c->colors[0], 0.25f}));
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the blue tiles and their grout", AroundWorld({-7.5f, -5.6f, 7.f}, 12),
                                               engine::Color(0.4f, 0.66f, 0.73f), 0.2f, 0.3f}));
}

}  // namespace
}  // namespace games::soapcutting
