// Vegetable cutting on the fixed clock: each press drops the outermost slice, a vegetable of N
// slices is finished after N - 2 cuts and the next kind follows, presses during the change do
// nothing, the vibration toggle silences the pulse, and leaving puts the world's gravity back.
#include "games/food/vegetables/vegetables.h"

#include "engine/physics2d/physics2d.h"
#include "games/common/testing/game_test.h"

namespace games::vegetables {
namespace {

using engine::GameObject;
using kit::testing::GameWorld;

// Enters the game through its tile, as a player would, and lets half a second pass before each
// test so that the first vegetable is in place.
class VegetablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(w.EnterFromTile("Vegetable Cutting"), nullptr) << w.failure();
        gm = gravityscale::instance.get();
        ASSERT_NE(gm, nullptr);
        w.RunFor(0.5f);
    }
    // Counts the slices still on the vegetable, so the result shrinks with each cut.
    int Slices() const { return gm->carr->transform()->childCount(); }
    // Taps the real button, so its wiring is tested as well. The default wait of 0.4 s outlasts
    // the 0.35 s set as the component's time.
    void Cut(float settle = 0.4f) {
        w.TapRect(w.Find("CutButton")->GetComponent<engine::RectTransform>());
        w.RunFor(settle);
    }

    GameWorld w;
    gravityscale* gm = nullptr;
};

TEST_F(VegetablesTest, AVegetableOfNSlicesIsFinishedAfterNMinusTwoCutsAndTheNextKindFollows) {
    // Two rounds over every kind: the first kind is random, then they follow in order and wrap.
    const int kinds = static_cast<int>(gm->carrotprefab.size());
    // One round more than there are kinds, so the step from the last kind back to the first is
    // covered wherever the random start falls.
    for (int round = 0; round < kinds + 1; ++round) {
        SCOPED_TRACE(gm->carr->tag());
        const int index = gm->vegetableIndex;
        const int n = Slices();
        EXPECT_EQ(gm->no, n - 1);
        EXPECT_NEAR(gm->plane->transform()->position().x, gm->positionsForKnife[0].x, 0.02f);
        GameObject* veg = gm->carr.get();
        // With ten slices this makes eight cuts, taking slices 9 down to 2 and leaving 0 and 1.
        for (int cut = 1; cut <= n - 2; ++cut) {
            EXPECT_TRUE(gm->check);
            // Fetched before the cut, because afterwards the slice is no longer a child of the
            // vegetable.
            GameObject* slice = veg->transform()->GetChild(n - cut)->gameObject();
            Cut(0);
            EXPECT_NE(slice->transform()->parent(), veg->transform()) << "the outermost slice dropped off";
            EXPECT_EQ(slice->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
            w.RunFor(0.4f);
            // After the last cut the board already serves the next vegetable, so its position is
            // not compared.
            if (cut < n - 2) {
                EXPECT_NEAR(gm->plane->transform()->position().x, gm->positionsForKnife[n - cut].x, 0.02f);
            }
        }
        EXPECT_FALSE(gm->check) << "the change of vegetable is under way";
        EXPECT_EQ(gm->slicesCount->text, std::to_string(round + 1));
        EXPECT_EQ(gm->vegetableIndex, (index + 1) % kinds);
        // Presses while the new vegetable comes do nothing; it is ready 1.36 s after the change began.
        int before = gm->no;
        // This press falls within the change. Its 0.4 s, the 0.4 s after the last cut and the 1 s
        // below add up to 1.8 s, past the 1.36 s needed.
        Cut();
        EXPECT_EQ(gm->no, before);
        w.RunFor(1.f);
        EXPECT_TRUE(gm->check);
        EXPECT_NEAR(gm->plane->transform()->position().x, gm->positionsForKnife[0].x, 0.02f);
    }
    EXPECT_TRUE(w.Errors().empty());
}

TEST_F(VegetablesTest, SlicesFallUnderTheGamesGravityAndGoWithTheirVegetable) {
    EXPECT_NEAR(engine::Physics2D::gravity().y, gm->gravityValue, 1e-4f);
    GameObject* veg = gm->carr.get();
    GameObject* slice = veg->transform()->GetChild(Slices() - 1)->gameObject();
    float top = slice->transform()->position().y;
    Cut();
    w.RunFor(1.f);
    EXPECT_LT(slice->transform()->position().y, top + 0.5f);
    // The Ref turns empty when the object is destroyed, which the raw pointer could not show.
    engine::Ref<GameObject> fallen(slice);
    while (gm->check) Cut();
    w.Frame();
    EXPECT_FALSE(fallen) << "the fallen slices went with the old vegetable";
}

// The toggle works in reverse: on stores 1 and silences the pulse, off stores 0 and lets it
// through. The silent case must come first, because the log keeps earlier entries.
TEST_F(VegetablesTest, WithVibrationSwitchedOffACutGivesNoPulseAndWritesTheSetting) {
    gm->_vibrate->SetIsOn(true);
    Cut();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GlimmoraVibration"), 1);
    EXPECT_FALSE(w.log().Contains("Vib"));
    gm->_vibrate->SetIsOn(false);
    Cut();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GlimmoraVibration"), 0);
    EXPECT_TRUE(w.log().Contains("Vib"));
}

TEST(VegetablesSetup, LeavingPutsTheWorldsGravityBackEvenHalfWayThroughAChange) {
    GameWorld w;
    // An unusual gravity, with a sideways part, cannot be mistaken for the engine's default or the
    // game's own value.
    engine::Physics2D::SetGravity({0.5f, -3.f});
    ASSERT_NE(w.EnterFromTile("Vegetable Cutting"), nullptr) << w.failure();
    w.RunFrames(2);
    EXPECT_NE(engine::Physics2D::gravity().y, -3.f);
    auto* gm = gravityscale::instance.get();
    while (gm->check) gm->startCuttingFun(), w.RunFor(0.1f);
    ASSERT_TRUE(w.PressHome()) << w.failure();
    // Compared exactly, since the saved vector is expected back unchanged.
    EXPECT_EQ(engine::Physics2D::gravity().x, 0.5f);
    EXPECT_EQ(engine::Physics2D::gravity().y, -3.f);
    // Gravity is shared by the whole process, so it is reset for the tests that follow.
    engine::Physics2D::SetGravity({0, -9.81f});
}

TEST(VegetablesLook, AVegetableOnTheBoardWithSlicesCutOff) {
    if (!GameWorld::CanRender()) GTEST_SKIP();
    GameWorld w({.drawOnlyScreenshots = true});
    ASSERT_NE(w.EnterFromTile("Vegetable Cutting"), nullptr) << w.failure();
    auto* gm = gravityscale::instance.get();
    w.RunFor(0.5f);
    for (int i = 0; i < 3; ++i) gm->startCuttingFun(), w.RunFor(0.4f);
    w.RunFor(1.f);
    auto shot = w.Screenshot("vegetables.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    EXPECT_TRUE(NotBlank(*shot));
    GameObject* mid = gm->carr->transform()->GetChild(3)->gameObject();
    auto* sr = mid->GetComponent<engine::SpriteRenderer>();
    // The expected colour is read from the slice's own texture, so the check holds whichever kind
    // the random start picked.
    engine::Color skin = sr->sprite()->texture()->GetPixelBilinear(0.5f, 0.5f);
    EXPECT_TRUE(RegionIs(
        *shot, {"the vegetable on the board", AroundWorld(mid->transform()->position(), 4), skin, 0.22f, 0.4f}));
    EXPECT_TRUE(RegionIs(
        *shot, {"the wooden board", AroundWorld(gm->plane->transform()->position() + engine::Vector3(0, -0.2f, 0), 8),
                engine::Color(0.8f, 0.6f, 0.37f), 0.15f, 0.6f}));
}

}  // namespace
}  // namespace games::vegetables
