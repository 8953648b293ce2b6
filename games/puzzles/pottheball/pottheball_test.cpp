// Pot the ball played on the fixed clock, entered from its tile in the app's world: the first run's
// tutorial pages snap, the start dialog's difficulties and slider set the rack, a ball potted in its own
// colour wins the rack and a wrong pocket ends it, the tilt and the pause are given back however the
// game is left, a stored background index of any value shows a background, and the camera and the table
// fit screens of other shapes.
#include "games/puzzles/pottheball/pottheball.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/prefs/prefs.h"
#include "games/common/testing/game_test.h"
#include "games/puzzles/pottheball/pottheball_art.h"

namespace games::pottheball {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

TEST(PotTheBallRules, CountsLabelsTagsAndBackgrounds) {
    EXPECT_EQ(BallsFor("easyToggle", 7), 1);
    EXPECT_EQ(BallsFor("mediumToggle", 7), 3);
    EXPECT_EQ(BallsFor("hardToggle", 7), 6);
    EXPECT_EQ(BallsFor("CustomToggle", 7), 7);
    EXPECT_EQ(CustomCountLabel(1), "Play with 1 ball");
    EXPECT_EQ(CustomCountLabel(2), "Play with 2 balls");
    EXPECT_EQ(CustomCountLabel(9), "Play with 9 balls");
    for (int c = 0; c < kColourCount; ++c) {
        EXPECT_EQ(ColourOfBallTag(kPoolColours[c].ballTag), c);
        EXPECT_EQ(ColourOfPocketTag(kPoolColours[c].pocketTag), c);
    }
    EXPECT_EQ(ColourOfBallTag("redPoolPocket"), -1);
    const struct {
        int stored, count, shown;
    } backgrounds[] = {{0, 4, 0}, {3, 4, 3}, {4, 4, 0}, {9, 4, 1}, {-1, 4, 3}, {-6, 4, 2}, {5, 0, 0}};
    for (const auto& b : backgrounds)
        EXPECT_EQ(WrapBackground(b.stored, b.count), b.shown) << b.stored << " of " << b.count;
}

class PotTheBallTest : public ::testing::Test {
protected:
    explicit PotTheBallTest(int w = 1080, int h = 1920) : game({.width = w, .height = h}) {}
    // Enters the game; with tutorialSeen the start dialog comes at once.
    void Enter(bool tutorialSeen = true) {
        if (tutorialSeen) engine::PlayerPrefs::SetInt(kTutorialShownKey, 1);
        ASSERT_NE(game.EnterFromTile("Pot The Ball"), nullptr) << game.failure();
        gm = poolGameFunctionalities::instance.get();
        ASSERT_NE(gm, nullptr);
        game.RunFor(0.1f);
    }
    GameObject* Ball(int i) const { return gm->instantiatedBalls[static_cast<size_t>(i)].get(); }
    int ColourOf(int i) const { return Ball(i)->GetComponent<poolGameScript>()->colour(); }
    engine::Rigidbody2D* Body(int i) const { return Ball(i)->GetComponent<engine::Rigidbody2D>(); }
    Vector3 PocketCentre(int colour) const {
        engine::CircleCollider2D* trigger = gm->_pocketColliders[static_cast<size_t>(colour)].get();
        const Vector2 o = trigger->offset();
        return trigger->transform()->TransformPoint({o.x, o.y, 0});
    }
    // Rolls ball i into the pocket of a colour: put beside it and let the tilt take it in.
    void RollInto(int i, int colour) {
        const Vector3 at = PocketCentre(colour);
        const Vector3 table = gm->ballParent->transform()->position();
        const Vector2 towards = Vector2(at.x - table.x, at.y - table.y).normalized();
        Body(i)->SetPosition(Vector2(at.x, at.y) - towards * 0.9f);
        game.input().SetAcceleration({towards.x, towards.y, -0.2f});
    }

    GameWorld game;
    poolGameFunctionalities* gm = nullptr;
};

TEST_F(PotTheBallTest, TheFirstRunShowsTheTutorialOnceAndItsLastPageOpensTheStart) {
    Enter(false);
    EXPECT_TRUE(gm->tutorialDialog->activeSelf());
    EXPECT_FALSE(gm->startingGameDialog->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kTutorialShownKey), 1);
    game.TapRect(game.Find("GotIt")->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(gm->tutorialDialog->activeSelf());
    EXPECT_TRUE(gm->startingGameDialog->activeSelf());
    // The custom count's play button sits in the dialog's frame, hidden until Custom is chosen.
    ASSERT_TRUE(gm->_playBtn);
    EXPECT_EQ(gm->_playBtn->transform()->parent()->gameObject()->name, "Dialog");
    EXPECT_FALSE(gm->_playBtn->activeSelf());
    ASSERT_TRUE(game.PressHome()) << game.failure();
    ASSERT_NE(game.EnterFromTile("Pot The Ball"), nullptr) << game.failure();
    gm = poolGameFunctionalities::instance.get();
    EXPECT_FALSE(gm->tutorialDialog->activeSelf());
    EXPECT_TRUE(gm->startingGameDialog->activeSelf());
}

TEST_F(PotTheBallTest, TutorialPagesSnapAfterASlowDragAFastSwipeAndTheButtons) {
    Enter(false);
    auto* pager = game.Find("Pager")->GetComponent<ScrollSnapRect_PoolGame>();
    ASSERT_NE(pager, nullptr);
    ASSERT_EQ(pager->_pageCount, 3);
    const float w = static_cast<float>(pager->_fastSwipeThresholdMaxLimit);
    ASSERT_GT(w, 0);
    auto settled = [&](int page) {
        game.RunFor(1.5f);
        EXPECT_EQ(pager->_currentPage, page);
        EXPECT_FALSE(pager->_lerp);
        EXPECT_EQ(pager->_container->anchoredPosition(), pager->_pagePositions[static_cast<size_t>(page)]);
    };
    const Vector2 centre = GameWorld::ScreenOf(pager->GetComponent<engine::RectTransform>());
    // A slow drag of most of a page: the next page is now the nearest.
    game.Drag(centre + Vector2(w * 0.35f, 0), centre - Vector2(w * 0.35f, 0), 60);
    settled(1);
    // A fast short swipe steps one page on, and the dots follow.
    game.Drag(centre + Vector2(100, 0), centre - Vector2(100, 0), 4);
    settled(2);
    EXPECT_TRUE(pager->circleDots[2]->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(pager->circleDots[0]->transform()->GetChild(0)->gameObject()->activeSelf());
    // Past the last page it stays; the previous button steps back.
    game.TapRect(pager->nextButton.get());
    settled(2);
    game.TapRect(pager->prevButton.get());
    settled(1);
    // A fast swipe longer than a page glides to the nearest page, two on, instead of stepping one.
    game.TapRect(pager->prevButton.get());
    settled(0);
    game.Drag(centre + Vector2(w * 0.45f, 0), centre - Vector2(w * 1.25f, 0), 12);
    settled(2);
}

TEST_F(PotTheBallTest, DifficultiesAndTheSliderSetTheRack) {
    Enter();
    ASSERT_EQ(gm->instantiatedBalls.size(), 9u);
    EXPECT_EQ(gm->ballsInPlay(), 1);
    const GameObject* first = Ball(0);
    game.TapRect(gm->myToggles[1].get());
    EXPECT_EQ(gm->ballsInPlay(), 3);
    EXPECT_NE(Ball(0), first) << "a new difficulty racks nine fresh balls";
    EXPECT_EQ(gm->instantiatedBalls.size(), 9u);
    game.TapRect(gm->myToggles[3].get());
    EXPECT_TRUE(gm->customSlider->activeSelf());
    EXPECT_TRUE(gm->_playBtn->activeSelf());
    EXPECT_FALSE(gm->gamePlayBtn->activeSelf());
    EXPECT_EQ(gm->ballsInPlay(), 1);
    gm->customSliderValue->SetValue(4);
    EXPECT_EQ(gm->ballsInPlay(), 4);
    EXPECT_EQ(gm->sliderTextValue->text, "Play with 4 balls");
    // The balls wait on their places until play is pressed.
    EXPECT_FALSE(Body(0)->simulated());
    game.TapRect(gm->_playBtn->GetComponent<engine::RectTransform>());
    EXPECT_EQ(gm->toggleName, "CustomToggle");
    EXPECT_FALSE(gm->startingGameDialog->activeSelf());
    EXPECT_TRUE(Body(0)->simulated());
    // The settings button pauses everything; closing on play resumes at full speed.
    game.TapRect(gm->settingsBtn->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(gm->startingGameDialog->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    game.TapRect(gm->myToggles[2].get());
    EXPECT_EQ(gm->ballsInPlay(), 6);
    game.TapRect(gm->gamePlayBtn->GetComponent<engine::RectTransform>());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(gm->toggleName, "hardToggle");
}

TEST_F(PotTheBallTest, TheTiltTurnsTheTablesGravity) {
    Enter();
    gm->playBtnFun();
    game.input().SetAcceleration({0.5f, -0.2f, -0.8f});
    game.RunFrames(2);
    EXPECT_NEAR(engine::Physics2D::gravity().x, 0.5f * kTiltGravity, 1e-3f);
    EXPECT_NEAR(engine::Physics2D::gravity().y, -0.2f * kTiltGravity, 1e-3f);
    const Vector3 before = Ball(0)->transform()->position();
    game.RunFor(0.3f);
    EXPECT_GT(Ball(0)->transform()->position().x, before.x + 0.2f) << "the ball rolls downhill";
}

TEST_F(PotTheBallTest, ABallInItsOwnPocketWinsTheRackAndTheNextRackRollsAtOnce) {
    Enter();
    gm->playBtnFun();
    const int shown = gm->backgroundShown;
    RollInto(0, ColourOf(0));
    ASSERT_TRUE(game.RunUntil([&] { return !Ball(0)->activeSelf(); }, 120)) << "the ball is potted";
    EXPECT_TRUE(gm->getChildState());
    EXPECT_TRUE(gm->levelCompleteParticles->activeSelf());
    EXPECT_TRUE(gm->tapToContinoueBtn->activeSelf());
    EXPECT_FALSE(gm->settingsBtn->activeSelf());
    EXPECT_FALSE(gm->oopsDialog->activeSelf());
    game.TapRect(gm->tapToContinoueBtn->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(gm->tapToContinoueBtn->activeSelf());
    // The screen dips to black and comes back on the next rack.
    game.RunFor(0.1f);
    EXPECT_TRUE(gm->fadeInScreen->gameObject()->activeSelf());
    EXPECT_GT(gm->fadeInScreen->cover->color.a, 0.5f);
    game.RunFor(0.6f);
    EXPECT_FALSE(gm->fadeInScreen->gameObject()->activeSelf());
    EXPECT_FALSE(gm->levelCompleteParticles->activeSelf());
    EXPECT_TRUE(gm->settingsBtn->activeSelf());
    ASSERT_EQ(gm->instantiatedBalls.size(), 9u);
    EXPECT_EQ(gm->ballsInPlay(), 1);
    EXPECT_TRUE(Body(0)->simulated());
    EXPECT_EQ(gm->backgroundShown, (shown + 1) % art::kBackgroundCount);
}

TEST_F(PotTheBallTest, ABallInAnotherColoursPocketEndsTheRackWithTheOopsDialog) {
    Enter();
    game.TapRect(gm->myToggles[1].get());
    gm->playBtnFun();
    const int wrong = (ColourOf(0) + 1) % kColourCount;
    RollInto(0, wrong);
    ASSERT_TRUE(game.RunUntil([&] { return gm->oopsDialog->activeSelf(); }, 120));
    EXPECT_FALSE(Ball(0)->activeSelf());
    EXPECT_FALSE(gm->settingsBtn->activeSelf());
    EXPECT_FALSE(gm->levelCompleteParticles->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Body(i)->simulated()) << "ball " << i << " is frozen";
    game.TapRect(game.Find("TryAgain")->GetComponent<engine::RectTransform>());
    game.RunFor(0.6f);
    EXPECT_FALSE(gm->oopsDialog->activeSelf());
    EXPECT_EQ(gm->ballsInPlay(), 3);
}

// A ball that meets its own pocket again before it drops keeps its pot: it drops first, and with it
// goes the step the second meeting began. Every meeting plays the pocket's sound.
TEST_F(PotTheBallTest, ABallMeetingItsOwnPocketAgainBeforeItDropsStaysPotted) {
    Enter();
    gm->playBtnFun();
    auto* ball = Ball(0)->GetComponent<poolGameScript>();
    engine::CircleCollider2D* own = gm->_pocketColliders[static_cast<size_t>(ColourOf(0))].get();
    ball->OnTriggerEnter2D(own);
    EXPECT_FALSE(ball->shouldCheckCollission);
    EXPECT_TRUE(own->GetComponent<engine::AudioSource>()->isPlaying());
    game.RunFrames(3);
    ball->OnTriggerEnter2D(own);
    game.RunFor(0.6f);
    EXPECT_FALSE(Ball(0)->activeSelf());
    EXPECT_TRUE(gm->levelCompleteParticles->activeSelf());
    EXPECT_FALSE(gm->oopsDialog->activeSelf());
}

// The tilt and the pause are the game's own: leaving gives the world's gravity and speed back, whether
// the player left mid-roll or from the paused start dialog.
TEST_F(PotTheBallTest, LeavingGivesTheGravityAndTheTimeScaleBackAlsoHalfWay) {
    const Vector2 gravity = engine::Physics2D::gravity();
    const float speed = engine::Time::timeScale();
    for (bool paused : {false, true}) {
        Enter();
        gm->playBtnFun();
        game.input().SetAcceleration({-0.7f, 0.4f, -0.5f});
        game.RunFor(0.2f);
        ASSERT_NE(engine::Physics2D::gravity(), gravity);
        if (paused) gm->settingBtnFun();
        ASSERT_TRUE(game.PressHome()) << game.failure();
        game.RunFrames(3);
        EXPECT_EQ(engine::Physics2D::gravity(), gravity) << (paused ? "paused" : "rolling");
        EXPECT_EQ(engine::Time::timeScale(), speed) << (paused ? "paused" : "rolling");
        game.input().SetAcceleration({0, -1, 0});
    }
}

// A stored background index outside the backgrounds (an older build's, a hand-edited one) shows the
// background it wraps to, and the next one is stored.
TEST_F(PotTheBallTest, AnyStoredBackgroundIndexShowsABackground) {
    engine::PlayerPrefs::SetInt(kBackgroundKey, 11);
    Enter();
    EXPECT_EQ(gm->backgroundShown, 11 % art::kBackgroundCount);
    EXPECT_EQ(gm->background->sprite(), gm->BGs[static_cast<size_t>(gm->backgroundShown)]);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kBackgroundKey), (11 + 1) % art::kBackgroundCount);
    ASSERT_TRUE(game.PressHome()) << game.failure();
    engine::PlayerPrefs::SetInt(kBackgroundKey, -1);
    Enter();
    EXPECT_EQ(gm->backgroundShown, art::kBackgroundCount - 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kBackgroundKey), 0);
}

// The camera fitted to three screen shapes: the 9:16 design, a taller phone, a tablet.
TEST(PotTheBallCamera, TheFieldOfViewWidensAndTheCameraMovesByTheScreensShape) {
    const struct {
        int w, h;
        float fov, z;
    } screens[] = {{1080, 1920, 55.f, -10.f},
                   {900, 1950, 55.f, -12.1875f},
                   {900, 1200, 73.333f, -7.5f},
                   {1000, 1600, 61.111f, -9.f}};
    for (const auto& s : screens) {
        GameWorld w({.width = s.w, .height = s.h, .launch = false});
        GameObject* rig = GameObject::Create("Rig");
        GameObject* camGo = GameObject::Create("Camera", rig->transform());
        auto* cam = camGo->AddComponent<engine::Camera>();
        auto* fit = rig->AddComponent<ResolutionBasedCameraHandler>();
        fit->mainCamera = cam;
        int completed = 0;
        fit->onComplete = [&completed] { ++completed; };
        w.RunFrames(1);
        EXPECT_NEAR(cam->fieldOfView, s.fov, 0.01f) << s.w << "x" << s.h;
        EXPECT_NEAR(camGo->transform()->localPosition().z, s.z, 0.01f) << s.w << "x" << s.h;
        EXPECT_EQ(completed, 1);
        engine::Destroy(rig);
        w.RunFrames(1);
    }
    // Without a camera it says so and raises nothing.
    GameWorld w({.launch = false});
    auto* fit = GameObject::Create("Rig")->AddComponent<ResolutionBasedCameraHandler>();
    bool completed = false;
    fit->onComplete = [&completed] { completed = true; };
    w.RunFrames(1);
    EXPECT_FALSE(completed);
    const auto errors = w.Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Camera reference is missing!"), errors.end());
    engine::Destroy(fit->gameObject());
    w.RunFrames(1);
}

class PotTheBallTablet : public PotTheBallTest {
protected:
    PotTheBallTablet() : PotTheBallTest(900, 1200) {}
};

TEST_F(PotTheBallTablet, TheTableShrinksIntoThePlayAreaAndTheRoomFillsTheView) {
    Enter();
    auto* table = gm->ballParent->transform()->parent();
    auto* area = game.Find("PlayArea")->GetComponent<engine::RectTransform>();
    Vector3 corners[4];
    area->GetWorldCorners(corners);
    const float half = art::kTableHalfHeight * table->localScale().y;
    EXPECT_LT(table->localScale().y, 1.55f) << "the table shrinks on a wide screen";
    EXPECT_GE(table->position().y - half, corners[0].y - 0.01f);
    EXPECT_LE(table->position().y + half, corners[2].y + 0.01f);
    auto* cam = game.Find("Main Camera")->GetComponent<engine::Camera>();
    EXPECT_NEAR(cam->fieldOfView, 73.333f, 0.01f);
    // The room is sized for the widened view, not the designed one: no bare edge shows beside it.
    const float d = (gm->background->transform()->position() - cam->transform()->position()).magnitude();
    const float visible = 2.f * d * std::tan(cam->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const Vector3 size = gm->background->sprite()->bounds().size();
    EXPECT_NEAR(size.y * gm->background->transform()->lossyScale().y, visible, 0.01f);
    EXPECT_NEAR(size.x * gm->background->transform()->lossyScale().x, visible * cam->aspect(), 0.01f);
}

class PotTheBallScreenshot : public PotTheBallTest {
protected:
    PotTheBallScreenshot() : PotTheBallTest(540, 960) {}
    void SetUp() override {
        if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    }
};

TEST_F(PotTheBallScreenshot, TheTableShowsItsSixColouredPocketsAndTheBallsOnTheFelt) {
    engine::PlayerPrefs::SetInt(kBackgroundKey, 0);
    Enter();
    game.TapRect(gm->myToggles[2].get());
    game.TapRect(gm->gamePlayBtn->GetComponent<engine::RectTransform>());
    game.RunFrames(2);
    auto shot = game.Screenshot("pottheball.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    EXPECT_TRUE(NotBlank(*shot));
    // Each pocket's ring, just inside its rim, on the side away from the felt.
    for (int c = 0; c < kColourCount; ++c) {
        const Vector3 centre = PocketCentre(c);
        const Vector3 table = gm->ballParent->transform()->position();
        const Vector3 out = Vector3(centre.x - table.x, centre.y - table.y, 0).normalized();
        const float radius = kPocketRadius * gm->_pocketColliders[static_cast<size_t>(c)]->transform()->lossyScale().x;
        EXPECT_TRUE(RegionIs(*shot, {kPoolColours[c].pocket, AroundWorld(centre + out * radius * 0.82f, 1),
                                     art::PoolColourOf(c), 0.3f, 0.5f}));
        EXPECT_TRUE(
            RegionIs(*shot, {"its dark drop", AroundWorld(centre, 3), engine::Color(0.03f, 0.03f, 0.04f), 0.1f}));
    }
    // A ball in play shows its colour around its white spot; the felt is green.
    const Vector3 ball = Ball(0)->transform()->position();
    const float r = art::kBallDiameter * 0.5f * Ball(0)->transform()->lossyScale().x;
    EXPECT_TRUE(RegionIs(*shot, {"the first ball", AroundWorld(ball + Vector3(-r * 0.55f, -r * 0.3f, 0), 1),
                                 art::PoolColourOf(ColourOf(0)), 0.3f, 0.5f}));
    EXPECT_TRUE(
        RegionIs(*shot, {"the felt", AroundWorld(gm->ballParent->transform()->position() + Vector3(0, -2.4f, 0), 6),
                         engine::Color(0.04f, 0.44f, 0.27f), 0.1f}));
}

TEST_F(PotTheBallScreenshot, APottedRackShowsTheRibbonConfettiAndTheCallToGoOn) {
    Enter();
    gm->playBtnFun();
    RollInto(0, ColourOf(0));
    ASSERT_TRUE(game.RunUntil([&] { return gm->levelCompleteParticles->activeSelf(); }, 120));
    game.RunFor(0.3f);
    auto shot = game.Screenshot("pottheball_win.png");
    ASSERT_TRUE(shot);
    using namespace kit::testing;
    auto* ribbon = game.Find("Ribbon")->GetComponent<engine::RectTransform>();
    const Vector2 at = GameWorld::ScreenOf(ribbon);
    EXPECT_TRUE(RegionIs(
        *shot, {"the ribbon", AroundScreen(at + Vector2(-180, 30), 4), engine::Color(0.14f, 0.62f, 0.3f), 0.12f}));
    EXPECT_TRUE(RegionIs(*shot, {"its white words", AroundScreen(at, 70), engine::Color::white, 0.15f, 0.05f}));
    EXPECT_TRUE(
        RegionIs(*shot, {"the call to go on", AroundUI(gm->tapToNextText->GetComponent<engine::RectTransform>(), 60),
                         engine::Color::white, 0.15f, 0.04f}));
}

}  // namespace
}  // namespace games::pottheball
