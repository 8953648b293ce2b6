/*
 * Plays the recharge toy through simulated pointers and keys, and checks the meter's state,
 * banners, haptic pulses and saved settings. The fixture enters from the home tile and finds the
 * meter in the tree; tests then press both pads and run frames until a state is reached, with a
 * frame limit so that a stuck meter fails instead of hanging. The first charge has no band, so
 * tests of band attempts finish it before anything else. Several tests write the meter's value or
 * band directly to reach a state quickly.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/format.h"
#include "games/common/testing/game_test.h"
#include "games/toys/recharge/recharge_yourself.h"

namespace games::recharge {
namespace {

using namespace engine;

constexpr int kLeftThumb = 0;  // the primary pointer
constexpr int kRightThumb = 1;

class RechargeTest : public ::testing::Test {
protected:
    RechargeTest() : world(toy.world()) {
        tree = toy.EnterFromTile("Recharge Yourself");
        EXPECT_NE(tree, nullptr) << toy.failure();
        meter = tree ? tree->GetComponentInChildren<RechargeYourself>() : nullptr;
    }

    // The path starts below Canvas/Screen, so pads are "Content/LeftPad". The middle comes from
    // two opposite corners; a path that is not found fails the test and yields the origin.
    Vector2 Center(const std::string& path) {
        Transform* t = tree->transform()->Find("Canvas/Screen/" + path);
        EXPECT_NE(t, nullptr) << path;
        if (!t) return {};
        Vector3 c[4];
        t->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    // The extra frame lets the meter see both presses before the caller looks at it.
    void HoldBoth() {
        world.input().PointerDown(kLeftThumb, Center("Content/LeftPad"));
        world.input().PointerDown(kRightThumb, Center("Content/RightPad"));
        world.Frame();
    }
    // The thumbs leave in separate frames, so charging has already stopped when the last one lifts
    // and the meter may have drained a little by then.
    void LiftBoth() {
        world.input().PointerUp(kRightThumb, Center("Content/RightPad"));
        world.Frame();
        world.input().PointerUp(kLeftThumb, Center("Content/LeftPad"));
        world.Frame();
    }
    // The first attempt: both thumbs until the meter is full, then the next attempt is set up.
    void FinishFirstAttempt() {
        HoldBoth();
        // A failed ASSERT leaves just this helper. The calling test goes on, so its later checks
        // may fail as well.
        ASSERT_TRUE(world.RunUntil([&] { return meter->isGameEnded; }, 600));
        LiftBoth();
        ASSERT_TRUE(world.RunUntil([&] { return !meter->isGameEnded && !meter->isFirstTime; }, 600));
    }
    float BannerScale(const Ref<GameObject>& banner) const { return banner->transform()->localScale().x; }
    // Counts the pulses since the simulated haptics began, so a test that has already charged must
    // compare with an earlier count.
    size_t Pulses() { return platform::Services::Get().simHaptics()->pulses.size(); }

    // Must stay above world: members are built in the order they are declared, and world is bound
    // to a reference taken from toy.
    kit::testing::GameWorld toy;
    engine::testing::World& world;
    GameObject* tree = nullptr;
    RechargeYourself* meter = nullptr;
};

TEST_F(RechargeTest, TheFirstChargeFillsTheMeterWithPulsesAndNeedsBothThumbsCounted) {
    // Lifting one thumb before its pad has filled never starts charging.
    HoldBoth();
    // Five frames are too few for a pad to fill. The left thumb then stays down for 60 more, which
    // shows that one full pad does not start charging.
    world.RunFrames(5);
    world.input().PointerUp(kRightThumb, Center("Content/RightPad"));
    world.RunFrames(60);
    EXPECT_FALSE(meter->currentParticles->activeSelf());
    EXPECT_FLOAT_EQ(meter->meter(), 0.f);
    world.input().PointerUp(kLeftThumb, Center("Content/LeftPad"));
    world.Frame();

    HoldBoth();
    ASSERT_TRUE(world.RunUntil([&] { return meter->currentParticles->activeSelf(); }, 60));
    EXPECT_FALSE(meter->placeYourThumbText->activeSelf());
    ASSERT_TRUE(world.RunUntil([&] { return meter->isGameEnded; }, 600));
    EXPECT_GT(meter->meter(), 0.99f);
    EXPECT_GT(Pulses(), 150u);  // one per charging frame
    // The default of -1 tells a setting that was not written apart from one written as 0, which
    // here means haptics are on.
    EXPECT_EQ(PlayerPrefs::GetInt("GlimmoraVibration", -1), 0);
    world.RunFor(0.6f);
    EXPECT_FLOAT_EQ(BannerScale(meter->rechargedText), 0.5f);
    EXPECT_EQ(meter->rechargedText->GetComponentInChildren<Text>(true)->text, "100%") << "a full cell reads full";
    EXPECT_TRUE(meter->isCellTheme);  // the first charge does not switch the theme
}

TEST_F(RechargeTest, AttemptsDrawTheirBandsFromTheTableAndAReleaseInsideTheBandSucceeds) {
    // Cut before the first attempt ends, because the next attempt picks its kind while it is being
    // set up.
    meter->precentagesText.resize(1);  // every attempt a band attempt
    FinishFirstAttempt();
    const RechargeBand rows[4] = {{55, 59, 65, 74}, {60, 64, 70, 74}, {65, 69, 75, 84}, {75, 79, 85, 94}};
    bool cell = true;
    for (int attempt = 0; attempt < 8; ++attempt) {
        SCOPED_TRACE(attempt);
        // The eight attempts go through the table twice, so attempt 4 must be back on the first
        // row.
        const RechargeBand& row = rows[attempt % 4];
        EXPECT_GE(meter->lowerPercentageValue, row.lowerMin);
        EXPECT_LE(meter->lowerPercentageValue, row.lowerMax);
        EXPECT_GE(meter->higherPercentageValue, row.higherMin);
        EXPECT_LE(meter->higherPercentageValue, row.higherMax);
        EXPECT_EQ(meter->isCellTheme, cell);
        EXPECT_EQ(meter->showCell->activeSelf(), cell);
        EXPECT_EQ(meter->percentageText->text,
                  std::string(cell ? "Recharge cell between " : "Recharge yourself between ") +
                      fmt::Int(meter->lowerPercentageValue) + "% to " + fmt::Int(meter->higherPercentageValue) + "%");

        HoldBoth();
        // Dividing by 200 averages the two ends and turns percent into the meter's 0 to 1 scale:
        // 57 and 69 give 126 / 200 = 0.63.
        const float middle = (meter->lowerPercentageValue + meter->higherPercentageValue) / 200.f;
        ASSERT_TRUE(world.RunUntil([&] { return meter->meter() >= middle; }, 1200));
        EXPECT_TRUE(meter->blinkingAnim->enabled());
        LiftBoth();
        EXPECT_TRUE(meter->isGameEnded);
        EXPECT_FALSE(meter->blinkingAnim->enabled());
        world.RunFor(0.6f);
        EXPECT_FLOAT_EQ(BannerScale(meter->rechargedText), 0.5f);
        // The banner reads the charge reached, inside the band, not a full cell.
        const std::string shown = meter->rechargedText->GetComponentInChildren<engine::Text>()->text;
        int reached = -1;
        // Drops the percent sign before parsing, so "63%" is read as 63.
        ASSERT_TRUE(fmt::TryParseInt(shown.substr(0, shown.size() - 1), reached)) << shown;
        EXPECT_EQ(shown.back(), '%');
        EXPECT_GE(reached, meter->lowerPercentageValue);
        EXPECT_LE(reached, meter->higherPercentageValue);
        cell = !cell;
        ASSERT_TRUE(world.RunUntil([&] { return !meter->isGameEnded; }, 600));
        EXPECT_FLOAT_EQ(meter->meter(), 0.f);
        EXPECT_FLOAT_EQ(BannerScale(meter->rechargedText), 0.f);
    }
}

TEST_F(RechargeTest, HoldingPastTheBandBlowsTheCellAndShakesTheScreen) {
    meter->precentagesText.resize(1);
    FinishFirstAttempt();
    HoldBoth();
    world.RunFrames(30);
    // The highest end a row allows is 94%, so 0.95 is over the band whichever row is in use.
    meter->rechargingBar->SetValue(0.95f);  // well above every band
    world.Frame();
    EXPECT_TRUE(meter->isOverRecharge);
    EXPECT_EQ(meter->beam1->startColor(), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(meter->steamParticles->isPlaying());
    // Neither thumb is lifted: over the band, holding on is what ends the attempt.
    ASSERT_TRUE(world.RunUntil([&] { return meter->isGameEnded; }, 120));
    EXPECT_TRUE(meter->cellBlastParticles->isPlaying());
    EXPECT_FALSE(meter->cellBar->gameObject()->activeSelf());
    EXPECT_FALSE(meter->isCellTheme);
    world.RunFor(0.25f);
    // The shake is read while it runs and again half a second later, when the content must be
    // level; a leftover angle would tilt the next attempt.
    EXPECT_NE(meter->canvasObj->transform()->localEulerAngles().z, 0.f);
    world.RunFor(0.5f);
    EXPECT_FLOAT_EQ(BannerScale(meter->overRechargedText), 0.5f);
    EXPECT_NEAR(meter->canvasObj->transform()->localEulerAngles().z, 0.f, 1e-3f);
    LiftBoth();
    ASSERT_TRUE(world.RunUntil([&] { return !meter->isGameEnded; }, 600));
    EXPECT_TRUE(meter->cellBar->gameObject()->activeSelf());
    EXPECT_FALSE(meter->showCell->activeSelf());  // the self theme
    EXPECT_TRUE(meter->percentageText->text.rfind("Recharge yourself between ", 0) == 0);
}

TEST_F(RechargeTest, LettingGoAboveTheBandDrainsBackAndALaterReleaseInsideSucceeds) {
    meter->precentagesText.resize(1);
    FinishFirstAttempt();
    HoldBoth();
    world.RunFrames(30);
    // The attempt after the first charge uses the first row, whose band ends at 74% at most, so
    // 0.9 is over it.
    meter->rechargingBar->SetValue(0.9f);
    world.Frame();
    ASSERT_TRUE(meter->isOverRecharge);
    LiftBoth();
    EXPECT_FALSE(meter->isGameEnded);
    // Waits until the meter is 0.03 below the band's top, clear of the edge. The narrowest band of
    // this row is 59 to 65, so about 0.03 is still left beneath, or six frames of draining at
    // 0.005 each, for the tap to land inside.
    ASSERT_TRUE(world.RunUntil(
        [&] { return meter->InsideBand() && meter->meter() < meter->higherPercentageValue / 100.f - 0.03f; }, 600));
    EXPECT_FALSE(meter->isOverRecharge);
    world.Tap(Center("Content/ChargingMachine"));
    world.Frame();
    EXPECT_TRUE(meter->isGameEnded);
    world.RunFor(0.6f);
    EXPECT_FLOAT_EQ(BannerScale(meter->rechargedText), 0.5f);
    EXPECT_FLOAT_EQ(BannerScale(meter->overRechargedText), 0.f);
}

TEST_F(RechargeTest, LiftingAThumbStopsChargingAndTheMeterDrains) {
    FinishFirstAttempt();
    HoldBoth();
    // Charging past 0.1 first leaves room for the drain measured below, which would otherwise stop
    // short at an empty meter.
    ASSERT_TRUE(world.RunUntil([&] { return meter->meter() > 0.1f; }, 600));
    world.input().PointerUp(kRightThumb, Center("Content/RightPad"));
    world.Frame();
    EXPECT_FALSE(meter->currentParticles->activeSelf());
    EXPECT_FALSE(meter->particle1->enabled());
    EXPECT_FALSE(meter->energyBars[0]->GetComponent<LightningEffect>()->lightning());
    const float before = meter->meter();
    world.RunFrames(10);
    // Ten frames take 0.05 off, which is 0.005 a frame.
    EXPECT_NEAR(meter->meter(), before - 0.05f, 1e-4f);
}

TEST_F(RechargeTest, AnyReleaseOnTheScreenCountsAndTheBandEndsAreInside) {
    meter->precentagesText.resize(1);
    FinishFirstAttempt();
    // Replaces the drawn band, so the edge values below are known exactly.
    meter->lowerPercentageValue = 60;
    meter->higherPercentageValue = 70;
    for (float v : {0.6f, 0.7f}) {
        meter->rechargingBar->SetValue(v);
        EXPECT_TRUE(meter->InsideBand()) << v;
    }
    meter->rechargingBar->SetValue(0.71f);
    EXPECT_FALSE(meter->InsideBand());
    // Well inside the band, so the few frames of the tap cannot drain the meter below 0.6.
    meter->rechargingBar->SetValue(0.66f);
    world.Tap(Center("Content/ChargingMachine"));
    world.Frame();
    EXPECT_TRUE(meter->isGameEnded);
    EXPECT_FALSE(meter->isCellTheme);
}

TEST_F(RechargeTest, TheVibrationSwitchSilencesThePulsesAndIsWrittenToTheSharedSetting) {
    // Switched before the first press, so the count of pulses can be compared with zero and not
    // with an earlier count.
    meter->_vibrate->SetIsOn(true);
    HoldBoth();
    world.RunFrames(60);
    EXPECT_EQ(Pulses(), 0u);
    EXPECT_EQ(PlayerPrefs::GetInt("GlimmoraVibration", -1), 1);
}

TEST_F(RechargeTest, TheBandSentenceKeepsItsNumbersInReadingOrderInArabic) {
    auto& table = shell::LocalizationTable::Shared();
    ASSERT_TRUE(table.EnsureLoaded());
    // The language table is shared by the whole process, so the end of the test puts English and
    // the language id back for the tests that follow.
    ASSERT_TRUE(table.SetCurrentLanguage("Arabic"));
    shell::Localizationmanager::languageid = 0;
    meter->lowerPercentageValue = 0;
    meter->updatePercentages();
    const std::string& text = meter->percentageText->text;
    EXPECT_EQ(text.rfind(std::string(shell::Localizationmanager::kRightToLeftMark), 0), 0u);
    const std::string lower = "\xE2\x81\xA6" + fmt::Int(meter->lowerPercentageValue) + "%\xE2\x81\xA9";
    const std::string higher = "\xE2\x81\xA6" + fmt::Int(meter->higherPercentageValue) + "%\xE2\x81\xA9";
    ASSERT_NE(text.find(lower), std::string::npos) << text;
    // Compares positions in the stored string: the lower number, with its marks and percent sign,
    // must come before the higher one.
    EXPECT_LT(text.find(lower), text.find(higher));
    table.SetCurrentLanguage("English");
    shell::Localizationmanager::languageid = -1;
}

TEST_F(RechargeTest, AFreeAttemptHasNoBandNoPulsesAndIgnoresReleases) {
    FinishFirstAttempt();
    // The kind of attempt is drawn anew on each restart, so this keeps restarting until a free one
    // comes up. The limit of 40 ends the loop, and the check after it fails if none was drawn.
    for (int i = 0; i < 40 && meter->percentageTempIndex == 0; ++i) {
        meter->restartBtn();
        // The next screen draws its sentence after 0.5 s and lifts its cover 1 s later.
        ASSERT_TRUE(world.RunUntil([&] { return !meter->blackLayer->activeSelf(); }, 600));
    }
    ASSERT_NE(meter->percentageTempIndex, 0);
    EXPECT_TRUE(meter->precentagesText[1]->activeSelf());
    EXPECT_FALSE(meter->precentagesText[0]->activeSelf());
    meter->lowerPercentageValue = 60;
    meter->higherPercentageValue = 70;
    // 0.64 lies inside the band set above, so a release here would succeed if a free attempt
    // looked at its band.
    meter->rechargingBar->SetValue(0.64f);
    const size_t pulses = Pulses();
    HoldBoth();
    ASSERT_TRUE(world.RunUntil([&] { return meter->currentParticles->activeSelf(); }, 60));
    world.RunFrames(30);
    LiftBoth();
    EXPECT_EQ(Pulses(), pulses);
    EXPECT_FALSE(meter->isGameEnded);
    EXPECT_FALSE(meter->blinkingAnim->enabled());
}

TEST_F(RechargeTest, MultiTouchIsOnWhileTheToyRunsAndTheMouseChargesWithAnArrowKey) {
    EXPECT_TRUE(Input::multiTouchEnabled());
    world.input().PointerDown(kLeftThumb, Center("Content/LeftPad"));
    // The arrow key stands in for the right thumb, because a mouse gives just one pointer. Letting
    // go of the key alone must stop the charge.
    world.input().KeyDown(KeyCode::RightArrow);
    world.Frame();
    ASSERT_TRUE(world.RunUntil([&] { return meter->currentParticles->activeSelf(); }, 60));
    world.input().KeyUp(KeyCode::RightArrow);
    world.Frame();
    EXPECT_FALSE(meter->currentParticles->activeSelf());
    world.input().PointerUp(kLeftThumb, Center("Content/LeftPad"));
    world.Frame();
    tree->SetActive(false);
    EXPECT_FALSE(Input::multiTouchEnabled());
}

TEST_F(RechargeTest, TheHomeButtonLeavesThroughTheShellAndRestoresMultiTouch) {
    EXPECT_TRUE(Input::multiTouchEnabled());  // both thumbs while the meter runs
    ASSERT_TRUE(toy.PressHome()) << toy.failure();
    EXPECT_FALSE(Input::multiTouchEnabled());  // as the home screen left it
}

TEST_F(RechargeTest, Screenshot) {
    if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    using kit::testing::AroundUI;
    using kit::testing::RegionIs;
    meter->precentagesText.resize(1);
    HoldBoth();
    world.RunFrames(90);
    auto charging = toy.Screenshot("recharge.png");
    ASSERT_TRUE(charging);
    // The cell glows green as it charges; the pads glow cyan under the thumbs.
    EXPECT_TRUE(kit::testing::NotBlank(*charging));
    EXPECT_TRUE(RegionIs(*charging, {"the background", kit::testing::AroundScreen({540, 1700}, 20),
                                     Color(0.09f, 0.1f, 0.2f), 0.15f, 0.5f}));
    ASSERT_TRUE(world.RunUntil([&] { return meter->isGameEnded; }, 600));
    LiftBoth();
    ASSERT_TRUE(world.RunUntil([&] { return !meter->isGameEnded; }, 600));
    HoldBoth();
    world.RunFrames(30);
    // Over the highest end a row allows, 94%, so the picture shows the over-recharge whichever
    // band was drawn.
    meter->rechargingBar->SetValue(0.96f);
    world.RunFrames(10);
    ASSERT_TRUE(toy.Screenshot("recharge_band.png"));
    ASSERT_TRUE(world.RunUntil([&] { return meter->isGameEnded; }, 600));
    // Twelve frames into the blast its pictures are on screen; a later shot could miss them.
    world.RunFrames(12);
    ASSERT_TRUE(toy.Screenshot("recharge_blast.png"));
}

// The band sentence's box keeps clear of the kit's buttons at the top: the next game's name under
// its button and the vibration toggle below it, and its sentence stays inside the box.
TEST_F(RechargeTest, TheBandSentenceStaysClearOfTheNextGameNameAndTheVibrationToggle) {
    if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    meter->precentagesText.resize(1);
    FinishFirstAttempt();
    GameObject* band = meter->precentagesText[0].get();
    ASSERT_TRUE(band->activeInHierarchy());
    // Turns world corners into a rectangle, taking corners 0 and 2 as the lower left and upper
    // right, so that boxes from different parents can be compared.
    auto rectOf = [](const Component* c) {
        Vector3 w[4];
        RectTransform::Of(c)->GetWorldCorners(w);
        return Rect(w[0].x, w[0].y, w[2].x - w[0].x, w[2].y - w[0].y);
    };
    world.RunFrames(2);
    auto shot = toy.Screenshot("recharge_band_box.png");
    ASSERT_TRUE(shot);
    const Rect box = rectOf(band->transform());
    const Rect toggle = rectOf(meter->_vibrate.get());
    const Rect name = rectOf(tree->transform()->Find("Canvas/btnNextGame/NextGameNameBack"));
    const Rect home = rectOf(tree->transform()->Find("Canvas/btnHome"));
    for (auto [what, r] : {std::pair{"the vibration toggle", toggle}, std::pair{"the next game's name", name},
                           std::pair{"the home button", home}})
        EXPECT_FALSE(box.Overlaps(r)) << what;
    auto* sentence = meter->percentageText.get();
    // The label may shrink to fit, so this fails when the sentence is too long for the box even at
    // the smallest size.
    EXPECT_FALSE(sentence->layout().truncated());
    // The box's own dark panel shows between its sentence and the toggle, the toggle's white face beside it.
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot,
        {"the box's right end", {box.xMax() - 14, box.center().y - 4, 6, 8}, Color(0.09f, 0.11f, 0.2f), 0.1f, 0.8f}));
}

}  // namespace
}  // namespace games::recharge
