// The conveyor games on the fixed clock: the colour steps every visit, the belt replaces what
// reaches its end without the line growing, the knife slices fruit while held, hurdles stop it and
// drain the bar, the opener flings a cap only while one is in its catch zone, and a belt missing from
// the template is reported in both games.
#include "games/food/conveyor/conveyor.h"

#include "engine/render/lighting.h"
#include "games/common/testing/game_test.h"

namespace games::conveyor {
namespace {

using engine::GameObject;
using engine::Vector2;
using kit::testing::GameWorld;

// The stored index names the colour of the next visit, so it runs one ahead of the one on screen.
// Five visits over four colours show 0, 1, 2, 3, 0, and the last leaves 1 in the preferences.
TEST(ConveyorVisits, EachVisitStepsTheBackgroundColourAndWrapsAfterTheLast) {
    struct Game {
        const char* tile;
        const char* key;
    };
    for (Game g :
         {Game{"Fruit Slicing", "fruitSliceBGColorIndex"}, Game{"Bottle Opener", "bottleOpenerBGColorIndex"}}) {
        SCOPED_TRACE(g.tile);
        GameWorld w;
        for (int visit = 0; visit < 5; ++visit) {
            ASSERT_NE(w.EnterFromTile(g.tile), nullptr) << w.failure();
            auto* gm = w.game()->GetComponent<ConveyorGame>();
            EXPECT_EQ(gm->barIndex, visit % 4);
            EXPECT_EQ(gm->Background->color, gm->BGColors[visit % 4]);
            EXPECT_EQ(engine::PlayerPrefs::GetInt(g.key), (visit + 1) % 4);
            ASSERT_TRUE(w.PressHome()) << w.failure();
        }
        // A stored index out of range falls back to the first colour.
        engine::PlayerPrefs::SetInt(g.key, 17);
        ASSERT_NE(w.EnterFromTile(g.tile), nullptr) << w.failure();
        EXPECT_EQ(w.game()->GetComponent<ConveyorGame>()->barIndex, 0);
        EXPECT_TRUE(w.log().Contains("is out of range"));
    }
}

// Opens the game afresh for each test. The pointers gm and blade are borrowed from the running
// game and are good only while it stays open in w.
class FruitSlicingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may use gm
        // without checking it again.
        ASSERT_NE(w.EnterFromTile("Fruit Slicing"), nullptr) << w.failure();
        gm = fruitSlicingGame::instance.get();
        ASSERT_NE(gm, nullptr);
        blade = w.Find("Edge")->GetComponent<fruitDestroyCollider>();
    }
    Vector2 CutButton() const {
        return GameWorld::ScreenOf(w.Find("CutButton")->GetComponent<engine::RectTransform>());
    }
    // Copies the first belt template tagged as a hurdle, or returns null if there is none. The
    // copy is parked at x = 30 because tests hand its collider to the blade themselves and don't
    // wait for the belt to bring it.
    engine::Collider2D* Hurdle() {
        for (auto& t : gm->objects)
            if (t->CompareTag("woodenHurdle")) {
                GameObject* h = engine::Instantiate(t.get(), gm->parentObj.get());
                h->SetActive(true);
                h->transform()->SetPosition({30, 0, 0});
                return h->GetComponent<engine::Collider2D>();
            }
        return nullptr;
    }
    int Flying() const { return w.Find("Flying")->transform()->childCount(); }

    GameWorld w;
    fruitSlicingGame* gm = nullptr;
    fruitDestroyCollider* blade = nullptr;
};

TEST_F(FruitSlicingTest, HoldingTheCutControlSlicesFruitOffTheBeltAndFillsTheBar) {
    w.Press(CutButton());
    w.RunFor(4.f);
    // The belt may bring a real hurdle within these four seconds, and that lifts the knife while
    // the control is still held. Either state is therefore accepted.
    EXPECT_TRUE(gm->knifeController->cutting() || gm->isCollidedWithHurdle);
    EXPECT_GT(Flying(), 0) << "slices flew off the fruit";
    EXPECT_GT(gm->fill(), 0.f);
    // The added 1e-4 carries a fill that rounding left just below a multiple over it. For example
    // 0.0059999 alone leaves a remainder of 0.0019999 and would fail, while 0.0060999 leaves about
    // 0.0001, inside the tolerance.
    EXPECT_NEAR(std::fmod(gm->fill() + 1e-4f, 0.002f), 0.f, 3e-4f) << "each slice adds 0.002";
    w.Release(CutButton());
    w.RunFor(1.f);
    EXPECT_FALSE(gm->knifeController->cutting());
    int flown = Flying();
    w.RunFor(0.5f);
    // The count may fall as earlier slices disappear, but it must not rise.
    EXPECT_LE(Flying(), flown) << "no slice is cut with the knife up";
    EXPECT_TRUE(w.log().Contains("Vib"));
}

TEST_F(FruitSlicingTest, AHurdleStopsTheKnifeAndDrainsTheBarWhileCuttingIsRefused) {
    struct Case {
        float fill, after;
        bool settles;  // a drain that empties the bar ends without settling the knife
    };
    // A hurdle costs 0.05 of the bar, so 0.3 ends at 0.25. A fill of 0.02 is less than that cost
    // and must stop at 0, not go negative.
    for (Case c : {Case{0.3f, 0.25f, true}, Case{0.02f, 0.f, false}}) {
        SCOPED_TRACE(c.fill);
        gm->SetFill(c.fill);
        gm->startCutting();
        // The handler is called directly, so the hit falls exactly here and the frames counted
        // below start from it.
        blade->OnTriggerEnter2D(Hurdle());
        EXPECT_FALSE(gm->knifeController->cutting());
        EXPECT_TRUE(gm->isCollidedWithHurdle);
        // Three frames are far fewer than the drain needs, so the next attempt to cut lands in the
        // middle of it.
        w.RunFrames(3);
        gm->startCutting();
        EXPECT_FALSE(gm->knifeController->cutting()) << "refused during the drain";
        gm->stopCutting();
        w.RunFor(1.2f);
        EXPECT_NEAR(gm->fill(), c.after, 0.002f);
        EXPECT_EQ(gm->isBarUpdated, c.settles);
        if (c.settles) {
            EXPECT_EQ(gm->knifeObject->transform()->localEulerAngles().z, 0.f);
        }
        gm->startCutting();
        EXPECT_TRUE(gm->knifeController->cutting()) << "cutting works again after the drain";
        gm->stopCutting();
        // Both cases share one game, so the knife gets half a second at rest before the next one
        // sets its fill.
        w.RunFor(0.5f);
    }
}

TEST_F(FruitSlicingTest, TheSliceThatFillsTheBarPlaysTheEndingAndEmptiesIt) {
    // One slice adds 0.002 and takes the bar to about 0.991, so the ending has to come before the
    // fill reaches a full 1.
    gm->SetFill(0.989f);
    auto* slice = gm->objectClones.back()->transform()->GetChild(0)->GetComponent<engine::Collider2D>();
    blade->OnTriggerEnter2D(slice);
    EXPECT_EQ(gm->fill(), 0.f);
    EXPECT_TRUE(gm->endingParticles->isPlaying());
}

TEST_F(FruitSlicingTest, ItemsAtTheBeltsEndAreReplacedAndTheLineStaysBounded) {
    const int start = gm->liveItems();
    // A fast belt over 20 seconds sends items past the end, so the counts below test replacement
    // and not just the opening line.
    gm->speed = 6.f;
    w.RunFor(20.f);
    // One item either way is allowed, since the count can be read between a removal and its
    // replacement.
    EXPECT_LE(gm->liveItems(), start + 1) << "items that left are gone, not kept inactive";
    EXPECT_GE(gm->liveItems(), start - 1);
    EXPECT_LE(gm->objectClones.size(), ConveyorGame::kMaxClones);
    EXPECT_GT(gm->knifeController->speed, 1.f) << "the knife's rhythm rises during the visit";
}

TEST_F(FruitSlicingTest, WithVibrationSwitchedOffNoPulsePlaysAndTheSettingReadsOne) {
    // The toggle works in reverse: on means no vibration, and it is stored as 1.
    gm->_vibrate->SetIsOn(true);
    gm->startCutting();
    w.RunFor(0.5f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GlimmoraVibration"), 1);
    EXPECT_FALSE(w.log().Contains("Vib"));
}

TEST(ConveyorSetup, LeavingPutsTheFogColourBack) {
    GameWorld w;
    // The colour is set before entering because the game has to give back whatever it found on
    // arrival.
    engine::RenderSettings::fogColor = engine::Color(0.1f, 0.2f, 0.3f);
    ASSERT_NE(w.EnterFromTile("Fruit Slicing"), nullptr) << w.failure();
    // Without this check the last one would also pass for a game that never touched the fog.
    EXPECT_NE(engine::RenderSettings::fogColor, engine::Color(0.1f, 0.2f, 0.3f));
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(engine::RenderSettings::fogColor, engine::Color(0.1f, 0.2f, 0.3f));
}

TEST(ConveyorSetup, ABeltMissingFromTheTemplateIsReportedInBothGames) {
    for (const char* tile : {"Fruit Slicing", "Bottle Opener"}) {
        SCOPED_TRACE(tile);
        GameWorld w;
        // The template is edited before the game is entered, so the belt is absent from the first
        // physics step on.
        ASSERT_TRUE(
            w.EditTemplate(tile, [](GameObject* root) { root->GetComponent<ConveyorGame>()->objectsItem.reset(); }));
        ASSERT_NE(w.EnterFromTile(tile), nullptr) << w.failure();
        w.RunFor(0.5f);
        EXPECT_TRUE(w.log().Contains("The belt (objectsItem) is missing; physics step skipped."));
        ASSERT_TRUE(w.PressHome()) << w.failure();
        w.ClearLog();
    }
}

class BottleOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(w.EnterFromTile("Bottle Opener"), nullptr) << w.failure();
        gm = bottleOpeningGame::instance.get();
        ASSERT_NE(gm, nullptr);
    }
    engine::Button* Open() const { return gm->bottleOpenBtn.get(); }

    GameWorld w;
    bottleOpeningGame* gm = nullptr;
};

TEST_F(BottleOpenerTest, TheOpenButtonWorksOnlyWithACapInTheCatchZoneAndOpensOnce) {
    w.Frame();
    ASSERT_FALSE(gm->bottleCap);
    // This tap comes while no cap is in reach and must leave the counter alone.
    w.TapRect(Open());
    w.RunFor(0.4f);
    EXPECT_EQ(gm->opened, 0) << "no cap in the zone";
    ASSERT_TRUE(w.RunUntil([&] { return gm->bottleCap.get() != nullptr; }, 60 * 10));
    EXPECT_TRUE(Open()->interactable());
    // The cap is kept as a Ref of its own, since the game's reference may move on after the
    // opening. A Ref also turns false once its object is destroyed, which the last check relies
    // on.
    engine::Ref<engine::Rigidbody2D> cap = gm->bottleCap;
    w.TapRect(Open());
    // A second tap on the same cap must not count as another opening.
    w.TapRect(Open());
    w.RunFor(0.4f);
    EXPECT_EQ(gm->opened, 1);
    ASSERT_TRUE(cap);
    EXPECT_EQ(cap->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_GT(cap->transform()->position().y, 1.f) << "the cap flew up";
    EXPECT_TRUE(w.log().Contains("Vib"));
    w.RunFor(3.f);
    EXPECT_FALSE(cap) << "flung caps do not stay";
}

TEST_F(BottleOpenerTest, TheBeltSpeedsUpAndTheCameraCyclesThroughItsViews) {
    float start = gm->speed;
    w.RunFor(7.f);
    // A faster belt shows as a smaller speed value in this game, hence the less-than.
    EXPECT_LT(gm->speed, start);
    engine::Transform* cam = gm->cameraPosObject.get();
    // The first tap goes to view 0, so cameraIndex names the view that the next tap will choose.
    // After one tap for each view it has wrapped back to 0.
    for (size_t i = 0; i < gm->cameraPositions.size(); ++i) {
        w.TapRect(w.Find("CameraButton")->GetComponent<engine::RectTransform>());
        // The wait lets the camera finish its move, as the position is compared to within a
        // thousandth.
        w.RunFor(0.6f);
        EXPECT_NEAR((cam->localPosition() - gm->cameraPositions[i]).magnitude(), 0.f, 1e-3f);
    }
    EXPECT_EQ(gm->cameraIndex, 0);
}

TEST(ConveyorLook, FruitOnTheBeltUnderTheKnife) {
    // Pixel checks need a machine that can draw, so elsewhere the test is skipped and not failed.
    if (!GameWorld::CanRender()) GTEST_SKIP();
    using namespace kit::testing;
    GameWorld w({.drawOnlyScreenshots = true});
    {
        ASSERT_NE(w.EnterFromTile("Fruit Slicing"), nullptr) << w.failure();
        w.RunFor(1.f);
        auto shot = w.Screenshot("fruitslicing.png");
        auto* gm = fruitSlicingGame::instance.get();
        EXPECT_TRUE(NotBlank(*shot));
        EXPECT_TRUE(RegionIs(
            *shot, {"the belt", AroundWorld({0, -2.4f, 0}, 10), engine::Color(0.12f, 0.12f, 0.14f), 0.12f, 0.6f}));
        // The sample point is taken from the knife's current position because the knife moves. No
        // frame runs between the screenshot and this read, so the two agree.
        EXPECT_TRUE(
            RegionIs(*shot, {"the knife's handle",
                             AroundWorld(gm->knifeController->transform()->position() + engine::Vector3(0, 1.1f, 0), 8),
                             engine::Color(0.65f, 0.16f, 0.12f), 0.18f, 0.5f}));
    }
}

TEST(ConveyorLook, BottlesUnderTheOpener) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    using namespace kit::testing;
    GameWorld w({.drawOnlyScreenshots = true});
    {
        ASSERT_NE(w.EnterFromTile("Bottle Opener"), nullptr) << w.failure();
        w.RunFor(1.f);
        auto shot = w.Screenshot("bottleopener.png");
        auto* gm = bottleOpeningGame::instance.get();
        EXPECT_TRUE(NotBlank(*shot));
        // The point is offset from the opener's own origin, so the check follows the opener if its
        // place in the scene changes.
        EXPECT_TRUE(RegionIs(
            *shot,
            {"the opener", AroundWorld(gm->bottleOpener->transform()->position() + engine::Vector3(0.7f, 0.1f, 0), 5),
             engine::Color(0.72f, 0.74f, 0.79f), 0.2f, 0.5f}));
    }
}

}  // namespace
}  // namespace games::conveyor
