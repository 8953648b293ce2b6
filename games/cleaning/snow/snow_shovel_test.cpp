// The snow shovel on the fixed clock: the mask's brush, the progress and its display, the cleared
// announcement raised once, and the driveway cleared by dragging the shovel over it.
#include "games/cleaning/snow/snow_shovel.h"

#include <cmath>

#include "games/cleaning/snow/snow_art.h"
#include "games/common/testing/game_test.h"

namespace games::snow {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

class SnowShovelTest : public ::testing::Test {
protected:
    // Runs before each test body; if one of the asserts fails, gtest leaves the body out, so the
    // tests can use the three pointers freely.
    void SetUp() override {
        ASSERT_NE(w.EnterFromTile("Snow Shovel"), nullptr) << w.failure();
        painter = w.game()->GetComponentInChildren<SnowRemovalPainter>();
        shovel = w.game()->GetComponentInChildren<ShovelMouseDigController>();
        ui = w.game()->GetComponentInChildren<SnowProgressUI>();
        ASSERT_TRUE(painter && shovel && ui);
        cleared = 0;
        // Added after the game has been entered, so it counts announcements from this point on.
        painter->OnSnowFullyCleared.Add([this] { ++cleared; });
    }
    int Res() const { return painter->maskResolution; }
    // The mask is stored row by row, so the row number is multiplied by the width; widening it
    // first keeps the index in size_t.
    uint8_t At(int x, int y) const { return painter->maskPixels[static_cast<size_t>(y) * Res() + x]; }
    // Counts from the bytes themselves and not from the painter's running total, which makes it an
    // independent check of that total.
    long Cleared() const {
        return static_cast<long>(std::count(painter->maskPixels.begin(), painter->maskPixels.end(), uint8_t{0}));
    }
    // The shovel pushed back and forth over the whole driveway, row after row.
    void ShovelEverything() {
        // Thirty-eight rows, 0.3 apart, from z = -5.55 to 5.55. Rows change direction in turn, so
        // each drag starts at the side where the one before it ended.
        for (int row = 0; row * 0.3f <= 11.2f; ++row) {
            float z = -5.55f + row * 0.3f;
            Vector3 a{-3.7f, 0, z}, b{3.7f, 0, z};
            if (row % 2) std::swap(a, b);
            w.DragWorld(a, b, 36);
        }
    }

    GameWorld w;
    SnowRemovalPainter* painter = nullptr;
    ShovelMouseDigController* shovel = nullptr;
    SnowProgressUI* ui = nullptr;
    int cleared = 0;
};

TEST_F(SnowShovelTest, AFreshSurfaceIsAllSnowAndShowsNoProgress) {
    EXPECT_TRUE(painter->isInitialized);
    EXPECT_EQ(painter->GetMaskTexture()->name, "SnowMask_Runtime");
    EXPECT_EQ(painter->GetMaskTexture()->format(), engine::TextureFormat::R8);
    EXPECT_EQ(painter->Progress01(), 0.f);
    // This line comes from the forced refresh that ends the painter's setup, so it also shows that
    // the setup ran through.
    EXPECT_TRUE(w.log().Contains("[SnowRemovalPainter] Progress: 0.0%"));
    EXPECT_EQ(ui->percentageText->text, "0%");
    EXPECT_FALSE(ui->completePanel->activeSelf());
}

TEST_F(SnowShovelTest, TheBrushClearsItsCentreSoftensItsRimAndStopsAtTheMasksEdges) {
    const int r = painter->brushRadius;
    painter->PaintAtUV({0.5f, 0.5f});
    // Repeats the painter's own mapping and rounding to find the centre pixel; at a mask of 1024
    // that is 512.
    const int c = static_cast<int>(std::nearbyint(0.5f * (Res() - 1)));
    EXPECT_EQ(At(c, c), 0);
    // Half the radius gives half the strength: 127.5 goes to the even 128, which leaves 127. The
    // sum is exact for an even radius, as r / 2 is a whole-number division.
    EXPECT_EQ(At(c + r / 2, c), 255 - static_cast<int>(std::nearbyint(255.f * 0.5f)));
    EXPECT_EQ(At(c + r + 1, c), 255);
    // A stamp that changes nothing raises nothing.
    int events = 0;
    painter->OnProgressChanged.Add([&](float) { ++events; });
    // A radius of 0 touches the centre pixel alone, and the first stamp has already brought that
    // to 0.
    painter->brushRadius = 0;
    painter->PaintAtUV({0.5f, 0.5f});
    EXPECT_EQ(events, 0);
    // A hard brush in the corner clears exactly the quarter disc inside the mask.
    painter->ResetSnow();
    // The radius was set to 0 above, so it is restored before the corner stamp.
    painter->brushRadius = r;
    painter->useSoftBrush = false;
    painter->PaintAtUV({0, 0});
    long quarter = 0;
    // The comparison adds 1 for each pixel within the disc, using the brush's own rule that the
    // rim itself belongs to it.
    for (int y = 0; y <= r; ++y)
        for (int x = 0; x <= r; ++x) quarter += x * x + y * y <= r * r;
    EXPECT_EQ(Cleared(), quarter);
    // The running total, kept stamp by stamp, must agree with the fresh count above.
    EXPECT_EQ(painter->removedPixelCount, quarter);
}

TEST_F(SnowShovelTest, ClearedIsAnnouncedOnceUntilTheSnowComesBack) {
    painter->ClearAllSnow();
    EXPECT_EQ(painter->Progress01(), 1.f);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(ui->completePanel->activeSelf());
    EXPECT_EQ(ui->percentageText->text, "100%");
    // Further stamps on a cleared surface raise nothing and schedule no second display.
    painter->ResetSnow();
    painter->useSoftBrush = false;
    // A hard brush as wide as the mask clears it in one stamp: the farthest corner is about 0.71
    // of the width from the centre. This goes through painting, where the first clearing used
    // ClearAllSnow.
    painter->brushRadius = Res();
    painter->PaintAtUV({0.5f, 0.5f});
    EXPECT_EQ(cleared, 2) << "snowed over and cleared again: announced again";
    painter->brushRadius = 40;
    // Stamps along the diagonal find nothing but cleared pixels, so they end before the progress
    // is refreshed.
    for (float u = 0; u < 1.f; u += 0.05f) painter->PaintAtUV({u, u});
    EXPECT_EQ(cleared, 2);
    EXPECT_EQ(painter->completions(), 2);
    // Reset: no progress and nothing raised until the share is back at the threshold.
    painter->ResetSnow();
    EXPECT_EQ(painter->Progress01(), 0.f);
    EXPECT_EQ(cleared, 2);
}

TEST_F(SnowShovelTest, ThePercentageLabelRoundsTheProgress) {
    struct Case {
        float progress;
        const char* text;
    };
    // The two middle values tell rounding to even apart from other ways: 12.5 goes down to 12 and
    // 13.5 goes up to 14. Rounding halves up would give 13 for the first.
    for (Case c : {Case{0.f, "0%"}, Case{0.95f, "95%"}, Case{0.125f, "12%"}, Case{0.135f, "14%"}, Case{1.f, "100%"}}) {
        ui->HandleProgressChanged(c.progress);
        EXPECT_EQ(ui->percentageText->text, c.text) << c.progress;
    }
}

TEST_F(SnowShovelTest, DraggingTheShovelOverTheDrivewayClearsItOnce) {
    Vector2 start = GameWorld::ScreenOf(Vector3{0, 0, 0});
    w.Press(start);
    // Ten frames are enough for several stamps, since the press also has to start the particles
    // and the sound.
    w.RunFrames(10);
    EXPECT_TRUE(shovel->isDragging);
    EXPECT_TRUE(shovel->digging());
    EXPECT_TRUE(shovel->digLoopAudio->isPlaying());
    EXPECT_GT(painter->Progress01(), 0.f);
    w.Release(start);
    // The way back to the rest pose takes 0.12 seconds, so 0.15 lets it finish before the pose is
    // checked.
    w.RunFor(0.15f);
    EXPECT_FALSE(shovel->digging());
    EXPECT_FALSE(shovel->digLoopAudio->isPlaying());
    EXPECT_FALSE(shovel->digParticles->isPlaying());
    EXPECT_LT(shovel->shovelVisual->localPosition().magnitude(), 1e-3f) << "the shovel settled at its start pose";

    ShovelEverything();
    // Outlasts the one-second delay of the painter's completion signal, so its effects fall within
    // the test.
    w.RunFor(1.5f);
    EXPECT_GE(painter->Progress01(), painter->completeThreshold);
    EXPECT_TRUE(painter->IsComplete());
    // The drags go on being stamped after the threshold is passed, and the count must still stand
    // at one.
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(ui->completePanel->activeSelf());
    // Shovelling on after the driveway is clear announces nothing more.
    w.DragWorld({-3, 0, 0}, {3, 0, 2}, 30);
    w.RunFor(1.5f);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(painter->completions(), 1);
}

TEST_F(SnowShovelTest, TheSimpleStamperPaintsAtItsTipWhileTheFingerIsDown) {
    // Turned off so that the stamper is the one source of paint and the progress below can be put
    // down to it.
    shovel->SetEnabled(false);
    auto* tip = GameObject::Create("StamperTip", w.game()->transform());
    // Placed well away from the finger, which is held at (-3, -5): paint must appear here and not
    // there.
    tip->transform()->SetPosition({1.f, 0.1f, 1.f});
    auto* stamper = tip->AddComponent<ShovelSnowInteractor>();
    stamper->snowPainter = painter;
    stamper->shovelTip = tip->transform();
    w.Hold(GameWorld::ScreenOf(Vector3{-3, 0, -5}), 0.2f);
    float held = painter->Progress01();
    EXPECT_GT(held, 0.f);
    EXPECT_EQ(stamper->timer, 0.f) << "the timer resets once the finger is up";
    // Only around the tip: the far corner under the finger stays snow.
    EXPECT_EQ(At(2, 2), 255);
    // The tip still rests on the snow, so an unchanged progress shows that it is the finger that
    // makes it stamp.
    w.RunFor(0.5f);
    EXPECT_EQ(painter->Progress01(), held);
}

TEST(SnowShovelSetup, MissingPartsOfTheTemplateAreReportedAndNothingPaints) {
    struct Case {
        const char* error;
        std::function<void(GameObject*)> edit;
    };
    // Pairs a change to the template with the message it must lead to; a further missing part
    // needs just another entry.
    const Case cases[] = {
        {"[SnowRemovalPainter] Snow Removal Shader is missing.",
         [](GameObject* root) {
             root->GetComponentInChildren<SnowRemovalPainter>(true)->snowRemovalShader = "NoSuchShader";
         }},
        {"[ShovelMouseDigController] Snow surface collider is missing.",
         [](GameObject* root) {
             root->GetComponentInChildren<ShovelMouseDigController>(true)->snowSurfaceCollider.reset();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // A new world for each case keeps one case's log and changed template from showing up in
        // the next.
        GameWorld w;
        ASSERT_TRUE(w.EditTemplate("Snow Shovel", c.edit));
        ASSERT_NE(w.EnterFromTile("Snow Shovel"), nullptr) << w.failure();
        EXPECT_TRUE(w.log().Contains(c.error));
        // In the second case the painter itself is set up, so the zero below also means that it
        // takes no paint straight from the finger.
        w.DragWorld({-2, 0, 0}, {2, 0, 0}, 20);
        auto* painter = w.game()->GetComponentInChildren<SnowRemovalPainter>();
        EXPECT_EQ(painter->Progress01(), 0.f);
        // Leaving by the home button shows that the incomplete game can still be closed in the
        // normal way.
        ASSERT_TRUE(w.PressHome()) << w.failure();
    }
}

TEST(SnowShovelLook, AHalfClearedDriveway) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    GameWorld w;
    ASSERT_NE(w.EnterFromTile("Snow Shovel"), nullptr) << w.failure();
    auto* painter = w.game()->GetComponentInChildren<SnowRemovalPainter>();
    // The near half of the driveway cleared, and the shovel pushed along its edge.
    for (float v = 0; v < 0.47f; v += 0.02f)
        for (float u = 0; u <= 1.f; u += 0.02f) painter->PaintAtUV({u, v});
    // Runs close to the border between cleared and snowy ground, so the shovel stands there in the
    // picture.
    w.DragWorld({-3.f, 0, -0.5f}, {2.5f, 0, -0.3f}, 24);
    w.RunFor(0.3f);
    // The stamps cover v up to 0.46 plus the brush's reach, so the share lies near a half; the
    // bounds leave room for the last drag.
    EXPECT_GT(painter->Progress01(), 0.3f);
    EXPECT_LT(painter->Progress01(), 0.7f);
    auto shot = w.Screenshot("snowshovel.png");
    using namespace kit::testing;
    EXPECT_TRUE(NotBlank(*shot));
    // Low v is the near side, with negative z, so ice is expected at z = -3 and snow at z = 3.5.
    // Both patches share x = -1.5.
    EXPECT_TRUE(RegionIs(*shot, {"ice where the shovel went", AroundWorld({-1.5f, 0, -3.f}, 14),
                                 engine::Color(0.45f, 0.52f, 0.6f), 0.2f, 0.6f}));
    EXPECT_TRUE(RegionIs(*shot, {"snow still on the far half", AroundWorld({-1.5f, 0, 3.5f}, 14),
                                 engine::Color(0.93f, 0.95f, 1.f), 0.12f, 0.6f}));
}

// The bottom quarter of a small portrait screen, between the banner and the field's near edge: the
// scene's ground goes on there, not a plain white plane.
void ExpectGroundBelowTheField(GameWorld& w, const std::string& picture) {
    // The banner decides where the patch starts, and without one the lower edge would be
    // meaningless, so the helper gives up here.
    ASSERT_TRUE(w.RunUntil([] { return GameWorld::BannerTop() > 0; }, 60 * 5)) << "no banner came";
    const float bannerTop = GameWorld::BannerTop();
    auto shot = w.Screenshot(picture);
    ASSERT_TRUE(shot);
    // The banner's height cancels out of the upper edge: bannerTop + 8 + 200 - bannerTop is 208,
    // so a taller banner narrows the patch and does not push it up into the field.
    const engine::Rect below(60, bannerTop + 8, 420, 200 - bannerTop);
    // Some near-white is allowed, up to 35 percent of the patch, so pale details in the ground do
    // not fail the test.
    EXPECT_LT(kit::testing::ShareOf(*shot, below, engine::Color(0.95f, 0.96f, 0.99f), 0.07f), 0.35f)
        << "the ground below the field is plain white";
    const engine::Color mean = kit::testing::MeanColour(*shot, below);
    // The message prints all three channels, so a failure shows which colour was drawn there.
    EXPECT_LT(mean.r, 0.8f) << mean.r << " " << mean.g << " " << mean.b;
}

TEST(SnowShovelLook, TheStreetGoesOnBelowTheDriveway) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    // Portrait and small, as the helper's fixed pixel patch expects.
    GameWorld w({.width = 540, .height = 960});
    ASSERT_NE(w.EnterFromTile("Snow Shovel"), nullptr) << w.failure();
    ExpectGroundBelowTheField(w, "snowshovel_small.png");
}

}  // namespace
}  // namespace games::snow
