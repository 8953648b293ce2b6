// Ink ball on the fixed clock, entered from its tile: swipes throw the waiting ball the way the finger
// went and it splats on the wall in its colour, each splat above the last; releases that throw
// nothing leave no trail; the colour panel tints the waiting ball; the picture, clean and reveal
// buttons; and leaving gives the balls' layer setting back while the shared fields stay.
#include "games/action/inkball/inkball.h"

#include <gtest/gtest.h>

#include "engine/physics3d/physics3d.h"
#include "engine/prefs/prefs.h"
#include "games/action/inkball/inkball_art.h"
#include "games/common/families/ball_colour.h"
#include "games/common/ink_ball.h"
#include "games/common/settings.h"
#include "games/common/testing/game_test.h"

namespace games::inkball {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// Each test builds this fixture anew, so it gets its own GameWorld and enters the game from the
// tile itself. State carried in static fields is the exception, and a test that changes such
// fields has to put them back.
class InkBallTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before the game is entered, since entering changes the layer collision setting. A
        // later capture would already hold the changed value, and the comparison in the leaving
        // test would prove nothing.
        before = kit::SettingsSnapshot::Capture();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies can use gm
        // and wall without checking them again.
        ASSERT_NE(w.EnterFromTile("Ink Ball"), nullptr) << w.failure();
        gm = GameManager::instance();
        ASSERT_NE(gm, nullptr);
        wall = w.Find("Wall");
        ASSERT_NE(wall, nullptr);
        w.Frame();
    }
    // Looks the splats up afresh on each call, so the count follows them as they come and go. The
    // pointers belong to the game and must not be used once the wall has been cleaned.
    std::vector<engine::SpriteRenderer*> Splats() const {
        std::vector<engine::SpriteRenderer*> out;
        for (GameObject* s : GameObject::FindGameObjectsWithTag("Fish"))
            out.push_back(s->GetComponent<engine::SpriteRenderer>());
        return out;
    }
    // Counts by tag, so a thrown ball still in flight is counted along with the waiting one. To
    // ask whether a ball waits, look at gm->ball instead.
    size_t Balls() const { return GameObject::FindGameObjectsWithTag("ball").size(); }
    size_t Trails() const { return w.game()->GetComponentsInChildren<engine::TrailRenderer>().size(); }
    // Reads the material on the ball's own _ballTex object, not gm->ballMat, so a test can check
    // that the two agree. The ball must exist and carry an AutoDestroy.
    Color BallColour(GameObject* ball) const {
        return ball->GetComponent<AutoDestroy>()->_ballTex->GetComponent<engine::MeshRenderer>()->material()->color();
    }
    // A swipe from the bottom of the screen by (dx, dy) pixels; the splat it makes, or null.
    engine::SpriteRenderer* Throw(Vector2 by, Vector2 from = {540, 420}) {
        // Earlier splats stay on the wall, so the wait below has to look for a higher count and
        // not just for a splat.
        const size_t had = Splats().size();
        w.Drag(from, from + by, 12);
        // Null means no new splat came within the limit, either because nothing was thrown or
        // because the ball missed the wall. Callers that need the splat assert on the result.
        if (!w.RunUntil([&] { return Splats().size() > had; }, 90)) return nullptr;
        // Relies on the tag lookup listing the newest object last.
        return Splats().back();
    }
    // The next ball, once the thrown one has left.
    void WaitForBall() {
        // A ball leaves a moment after its release, so gm->ball may still name the old one.
        // Without this short run the wait below could be met at once by the ball just thrown.
        w.RunFor(0.1f);
        // A failed assertion here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(w.RunUntil([&] { return gm->ball.get() != nullptr; }, 90));
    }

    GameWorld w;
    // Both pointers are borrowed from the running game and are good only while it is open. The
    // leaving test touches neither after PressHome.
    GameManager* gm = nullptr;
    GameObject* wall = nullptr;
    kit::SettingsSnapshot before;
};

TEST_F(InkBallTest, SwipesThrowTheBallWhichSplatsInItsColourEachSplatAboveTheLast) {
    EXPECT_EQ(kit::InkBallService::instance(), gm) << "the shared field names the live manager";
    ASSERT_NE(gm->ball.get(), nullptr) << "a ball waits";
    EXPECT_EQ(kit::InkBallService::ballMat(), gm->ballMat);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kLayerKey), kFirstLayer);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(kBallLayer, kBallLayer)) << "balls fly through each other";

    GameObject* ball = gm->ball.get();
    // Copied now because the ball is destroyed when it splats, so its colour could not be read
    // afterwards.
    const Color colour = BallColour(ball);
    // Emptied so that the length and angle looked for below can only come from this throw.
    w.ClearLog();
    engine::SpriteRenderer* first = Throw({0, 600});  // straight up, 600 px: L = 24, A = 90
    ASSERT_NE(first, nullptr) << "the ball reached the wall";
    EXPECT_TRUE(w.log().Contains("GetLength()24"));
    EXPECT_TRUE(w.log().Contains("GetAngle()90"));
    EXPECT_EQ(first->color, colour) << "the splat takes the ball's colour";
    EXPECT_EQ(first->sortingOrder, kFirstLayer);
    // The stored number is the order the next splat will take, one past the last used: the first
    // splat took kFirstLayer, and the second is expected at kFirstLayer + 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kLayerKey), kFirstLayer + 1);
    EXPECT_EQ(first->transform()->parent(), wall->transform());
    EXPECT_NEAR(first->transform()->position().x, 0.f, 0.2f) << "straight ahead";
    EXPECT_NEAR(first->transform()->localScale().x, 0.4f, 1e-3f);
    EXPECT_NEAR(first->transform()->localScale().z, 1.3f, 1e-3f);
    // Held to a range and not to one value, so the test does not depend on which turn the splat
    // gets.
    const float turn = first->transform()->localEulerAngles().z;
    EXPECT_GE(turn, 14.5f);
    EXPECT_LE(turn, 359.5f);
    // Without a way to render, visibility says nothing, so the second half lets the check pass
    // there.
    EXPECT_TRUE(first->isVisible() || !GameWorld::CanRender());

    // The next ball comes a second after the throw; a longer swipe up and to the right lands higher
    // and to the right, above the first splat.
    WaitForBall();
    // This swipe is about 1030 pixels long at about 61 degrees, against 600 pixels at 90 degrees
    // for the first, so both the sideways and the upward shift can be compared.
    engine::SpriteRenderer* second = Throw({500, 900});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->sortingOrder, kFirstLayer + 1) << "drawn above the earlier splat";
    EXPECT_GT(second->transform()->position().x, first->transform()->position().x + 0.5f);
    EXPECT_GT(second->transform()->position().y, first->transform()->position().y + 0.5f);
    EXPECT_EQ(Balls(), 0u) << "both balls went with their splats, the next one not yet here";
    WaitForBall();
    EXPECT_EQ(Balls(), 1u);
}

TEST_F(InkBallTest, ReleasesThatThrowNothingLeaveNoTrailAndAtMostOneBallWaits) {
    // Short taps: each press makes a trail, and its release takes it away.
    for (int k = 0; k < 6; ++k) {
        // Each tap moves 10 pixels across and 5 up, about 11 pixels in all, which is too short to
        // throw. The presses start 60 pixels apart, from 300 to 600.
        w.Press({300.f + 60 * k, 800});
        w.Frame();
        // Exactly one also shows that the tap before cleaned up after itself, since a trail left
        // behind would make this two on the second round.
        EXPECT_EQ(Trails(), 1u) << "the finger's trail";
        w.Release({310.f + 60 * k, 805});
        w.RunFrames(2);
    }
    EXPECT_EQ(Trails(), 0u);
    EXPECT_EQ(Balls(), 1u) << "nothing was thrown";
    // The ball count alone could mislead, because a ball just thrown is still counted. A pending
    // createAnotherBall would give the throw away.
    EXPECT_FALSE(gm->IsInvoking("createAnotherBall"));

    // A press that began on a button is the button's, however far the finger then goes.
    const Vector2 button = GameWorld::ScreenOf(w.Find("btnPicture")->GetComponent<engine::RectTransform>());
    w.Drag(button, {540, 500}, 10);
    w.RunFrames(5);
    EXPECT_EQ(Trails(), 0u);
    EXPECT_FALSE(gm->IsInvoking("NightMare"));
    EXPECT_NE(gm->ball.get(), nullptr) << "the ball still waits";

    // At another time scale a release counts nothing either, and its trail goes too.
    kit::Settings(gm).TimeScale(0.5f);
    // These 800 pixels would throw at normal speed, as 600 do elsewhere, so only the time scale
    // can be what stops the ball.
    w.Drag({540, 400}, {540, 1200}, 10);
    w.RunFrames(30);
    EXPECT_EQ(Trails(), 0u);
    ASSERT_NE(gm->ball.get(), nullptr) << "the ball still waits";
    // Put back before the swipes below, which would otherwise throw nothing and make the rest of
    // the test meaningless.
    kit::Settings(gm).TimeScale(1);

    // A second swipe within a second of a throw finds no ball: it throws nothing, and new-ball steps
    // never make a second waiting ball.
    w.Drag({540, 400}, {540, 1000}, 6);
    w.RunFrames(6);
    EXPECT_EQ(gm->ball.get(), nullptr);
    w.Drag({540, 400}, {540, 1000}, 6);
    // Two seconds outlast the one-second wait for a new ball, so a step wrongly started by the
    // second swipe would have run by now as well.
    w.RunFor(2.f);
    ASSERT_NE(gm->ball.get(), nullptr);
    // Called by hand while a ball already waits, which must leave the count at one.
    gm->createAnotherBall();
    EXPECT_EQ(Balls(), 1u) << "one ball waits at most";
    EXPECT_EQ(Trails(), 0u);
}

TEST_F(InkBallTest, TwoSwipesWithinTheThrowsPauseThrowOnceTheSecondWay) {
    // The second swipe's aim replaces the first before the ball leaves; its own throw finds no ball.
    w.Press({540, 400});
    w.Release({540, 1000});  // straight ahead
    w.Press({540, 400});
    // The move is 425 pixels each way, about 601 in length. That nearly matches the 600 of the
    // first swipe, so the two differ in direction alone.
    w.Release({965, 825});  // up and to the right at 45 degrees
    ASSERT_TRUE(w.RunUntil([&] { return !Splats().empty(); }, 90));
    // A straight throw lands within 0.2 of the middle, as the first test checks, so anything past
    // 2 must come from the second aim.
    EXPECT_GT(Splats().back()->transform()->position().x, 2.f) << "thrown the second swipe's way";
    // Long enough for both swipes' new-ball steps to have run, a second after each.
    w.RunFor(1.5f);
    EXPECT_EQ(Splats().size(), 1u);
    EXPECT_EQ(Balls(), 1u) << "two new-ball steps, one waiting ball";
}

TEST_F(InkBallTest, ABallThatMeetsNoWallGoesAfterItsLifeTime) {
    // 500 pixels across and 10 up is an angle of about 1 degree, so the ball hardly moves towards
    // the wall.
    w.Drag({540, 400}, {1040, 410}, 8);  // hard right: along the wall, never onto it
    w.RunFor(0.1f);
    ASSERT_EQ(gm->ball.get(), nullptr) << "thrown";
    w.RunFor(1.f);
    ASSERT_NE(gm->ball.get(), nullptr) << "the next one waits";
    EXPECT_EQ(Balls(), 2u) << "the thrown one still flies";
    EXPECT_TRUE(Splats().empty());
    // The runs add up to about 4.9 seconds here and 5.1 after the next one, so the two counts
    // stand on either side of the five-second life.
    w.RunFor(3.8f);
    EXPECT_EQ(Balls(), 2u);
    w.RunFor(0.2f);
    EXPECT_EQ(Balls(), 1u) << "five seconds after its throw it is gone; the waiting one stays";
}

TEST_F(InkBallTest, TheColourPanelTintsTheWaitingBallAndClosingItStartsTheCounterAgain) {
    // One throw moves the counter off its starting value. Without it, the restart checked after
    // the panel closes could not be told from a counter that never moved.
    Throw({0, 600});
    WaitForBall();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kLayerKey), kFirstLayer + 1);
    // Cleared by hand so that finding it true later can only be the picker's doing.
    kit::InkBallService::isPianoGame = false;

    w.TapRect(w.Find("btnColor")->GetComponent<engine::RectTransform>());
    auto* panel = paintSplashGameScript::instance.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->colorPicker->activeSelf());
    EXPECT_FALSE(gm->enabled()) << "swipes stop while the panel is open";
    EXPECT_TRUE(panel->selectBtn->activeSelf());
    for (auto& b : panel->gamePlayBtns) EXPECT_FALSE(b->activeSelf());
    // Opening the panel does not set the flag by itself. The picker has to run for a frame first.
    w.Frame();
    EXPECT_TRUE(kit::InkBallService::isPianoGame) << "the picker marks the flag when it first runs";

    // The loupe slides onto a swatch: the waiting ball takes its colour, and so does the big drop.
    std::vector<GameObject*> swatches;
    for (auto* sr : panel->colorPicker->GetComponentsInChildren<engine::SpriteRenderer>())
        if (sr->gameObject()->name == "Color") swatches.push_back(sr->gameObject());
    ASSERT_EQ(swatches.size(), 12u);
    GameObject* pick = swatches[6];
    const Color picked = pick->GetComponent<engine::SpriteRenderer>()->color;
    // The drag is given in world positions, since the swatches are sprites in the scene, while the
    // buttons are tapped through their RectTransform.
    w.DragWorld(swatches[0]->transform()->position(), pick->transform()->position(), 12);
    w.RunFrames(3);
    EXPECT_EQ(kit::_myColorPicker::instance->TheColorPicked, picked);
    EXPECT_EQ(gm->ballMat->color(), picked);
    EXPECT_EQ(BallColour(gm->ball.get()), picked);
    EXPECT_EQ(Balls(), 1u) << "a drag on the panel throws nothing";

    w.TapRect(panel->selectBtn->GetComponent<engine::RectTransform>());
    EXPECT_FALSE(panel->colorPicker->activeSelf());
    EXPECT_TRUE(gm->enabled());
    EXPECT_FALSE(panel->selectBtn->activeSelf());
    for (auto& b : panel->gamePlayBtns) EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kLayerKey), kFirstLayer) << "the counter starts again";
    EXPECT_EQ(Balls(), 1u) << "the waiting ball stays; no second one";
    // The manager takes swipes again as soon as the panel closes, so the release of this very tap
    // might be mistaken for one. Three frames give such a throw time to show.
    w.RunFrames(3);
    EXPECT_EQ(Balls(), 1u) << "the tap on OK threw nothing";

    engine::SpriteRenderer* splat = Throw({0, 700});
    ASSERT_NE(splat, nullptr);
    EXPECT_EQ(splat->color, picked) << "the splat in the picked colour";
    EXPECT_EQ(splat->sortingOrder, kFirstLayer);
}

TEST_F(InkBallTest, PictureRevealAndCleanButtons) {
    auto* mask = gm->WallMask->GetComponent<engine::SpriteRenderer>();
    // The starting state is read and not assumed, so the test only requires that each press flips
    // the mask and that two presses restore it.
    const bool maskOn = mask->enabled();
    w.TapRect(w.Find("btnPicture")->GetComponent<engine::RectTransform>());
    EXPECT_EQ(mask->enabled(), !maskOn);
    w.TapRect(w.Find("btnPicture")->GetComponent<engine::RectTransform>());
    EXPECT_EQ(mask->enabled(), maskOn);

    auto* reveal = w.Find("btnReveal")->GetComponent<engine::RectTransform>();
    // Runs from 1 to 19, which leaves the picture one press short. The tap after the loop is the
    // twentieth, and the one after that shows that the button does not toggle.
    for (int k = 1; k < 20; ++k) w.TapRect(reveal);
    EXPECT_FALSE(gm->_cPic->activeSelf());
    w.TapRect(reveal);
    EXPECT_TRUE(gm->_cPic->activeSelf()) << "the picture at the twentieth press";
    w.TapRect(reveal);
    EXPECT_TRUE(gm->_cPic->activeSelf()) << "and it stays";
    EXPECT_EQ(Balls(), 1u) << "button taps throw nothing";
    EXPECT_EQ(Trails(), 0u);

    ASSERT_NE(Throw({0, 600}), nullptr);
    WaitForBall();
    ASSERT_NE(Throw({-200, 800}), nullptr);
    EXPECT_EQ(Splats().size(), 2u);
    w.TapRect(w.Find("btnClean")->GetComponent<engine::RectTransform>());
    w.Frame();
    EXPECT_TRUE(Splats().empty()) << "the wall is clean";
}

TEST_F(InkBallTest, LeavingTakesTheBallsAndGivesTheLayerSettingBackWhileTheSharedFieldsStay) {
    // Known values, so that the checks after leaving can tell fields that were kept from fields
    // that were reset.
    kit::InkBallService::luckFinderLevelIndex = 3;
    kit::InkBallService::correctPoints = 2;
    ASSERT_NE(Throw({0, 600}), nullptr);
    // Home is pressed in the middle of things: a splat on the wall, two more swipes just made and
    // a finger still down. Leaving has to cope with all of it.
    w.Drag({540, 400}, {800, 1000}, 6);
    w.Drag({540, 400}, {540, 800}, 4);  // a press still held when the game goes
    w.Press({540, 400});
    w.Frame();
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(Balls(), 0u);
    EXPECT_TRUE(Splats().empty());
    EXPECT_EQ(kit::InkBallService::instance(), nullptr) << "a destroyed manager counts as absent";
    EXPECT_EQ(kit::InkBallService::ballMat(), nullptr);
    // Compares with the snapshot from before entry. An empty list means that no captured setting
    // differs, and a failure prints the names of those that do.
    EXPECT_EQ(before.Differences(kit::SettingsSnapshot::Capture()), std::vector<std::string>{})
        << "the balls' layer collides with itself again";
    EXPECT_EQ(kit::InkBallService::luckFinderLevelIndex, 3) << "the run's shared fields outlive the game";
    EXPECT_EQ(kit::InkBallService::correctPoints, 2);
    // These fields are static and would carry over into later tests in the same process.
    kit::InkBallService::ResetForTests();
}

TEST_F(InkBallTest, SplatsOnThePlasterWallAndInsideThePictureMask) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    auto* mask = gm->WallMask->GetComponent<engine::SpriteRenderer>();
    // btnShowPic toggles, so it is called only when the mask is on. The toggle further down counts
    // on the mask being off from here.
    if (mask->enabled()) gm->btnShowPic();
    std::vector<engine::SpriteRenderer*> splats;
    // Left, right and far up, so that the three splats land apart and each can be sampled in its
    // own colour.
    const Vector2 swipes[] = {{-250, 560}, {200, 900}, {0, 1150}};
    for (Vector2 s : swipes) {
        WaitForBall();
        engine::SpriteRenderer* splat = Throw(s);
        ASSERT_NE(splat, nullptr);
        splats.push_back(splat);
    }
    WaitForBall();
    // Kept beyond the splat checks, because the last check of this test uses it as the picture
    // without a mask.
    auto free = w.Screenshot("inkball_splats.png");
    for (auto* s : splats)
        EXPECT_TRUE(kit::testing::RegionIs(
            *free, {"a splat in its ball's colour", kit::testing::AroundWorld(s->transform()->position(), 4), s->color,
                    0.25f, 0.5f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *free, {"the plaster", kit::testing::AroundWorld({2.8f, 2.5f, 10}, 10), Color(0.82f, 0.8f, 0.76f), 0.1f}));

    // The finger's trail follows it over the wall.
    w.Press({300, 700});
    // The finger goes from (300, 700) to (540, 1060) in steps of 40 across and 60 up. The fourth
    // step is at (460, 940), which is where the streak is sampled below.
    for (int k = 1; k <= 6; ++k) w.Move({300.f + 40 * k, 700.f + 60 * k});
    auto trail = w.Screenshot("inkball_trail.png");
    const Color streak = kit::testing::MeanColour(*trail, kit::testing::AroundScreen({460, 940}, 2));
    // At the same height but 100 pixels to the right of the path, so it shows bare wall close to
    // the streak.
    const Color wallBeside = kit::testing::MeanColour(*trail, kit::testing::AroundScreen({560, 940}, 2));
    // Compares two spots in one picture and not with a fixed colour, so the wall's exact shade
    // does not matter. The sums run from 0 to 3, and the streak must be darker by at least 0.6.
    EXPECT_LT(streak.r + streak.g + streak.b, wallBeside.r + wallBeside.g + wallBeside.b - 0.6f)
        << "the trail shows dark behind the finger on the pale wall";
    w.Release({540, 1060});
    w.Frame();

    // With the mask on, the fish's outline is drawn round its window.
    gm->btnShowPic();
    w.Frame();
    auto masked = w.Screenshot("inkball_masked.png");
    // Worked out from the art's own fish centre and width, so the sampled patch moves along if
    // those constants change.
    const engine::Rect nose =
        kit::testing::AroundWorld({art::kFishCentre.x + 0.4475f * art::kFishWidth, 1.5f + art::kFishCentre.y, 9.5f}, 3);
    const Color pencil(0.2f, 0.22f, 0.28f);
    EXPECT_TRUE(kit::testing::RegionIs(*masked, {"the fish's outline", nose, pencil, 0.15f, 0.3f}));
    // The same patch in the picture taken with the mask off must not match, which shows that the
    // outline comes with the mask and is not there anyway.
    EXPECT_FALSE(kit::testing::RegionIs(*free, {"no outline without the mask", nose, pencil, 0.15f, 0.3f}));
}

TEST_F(InkBallTest, TheColourPanelAndTheRevealedFish) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    auto* reveal = w.Find("btnReveal")->GetComponent<engine::RectTransform>();
    // Twenty presses bring the fish out, but it is only looked at in the second picture, after the
    // panel has closed.
    for (int k = 0; k < 20; ++k) w.TapRect(reveal);
    w.TapRect(w.Find("btnColor")->GetComponent<engine::RectTransform>());
    auto* panel = paintSplashGameScript::instance.get();
    GameObject* swatch = nullptr;
    for (auto* sr : panel->colorPicker->GetComponentsInChildren<engine::SpriteRenderer>())
        if (sr->gameObject()->name == "Color") swatch = sr->gameObject();  // the last, at the bottom right
    ASSERT_NE(swatch, nullptr);
    // Starts a little left of and above the swatch and slides onto it, so the pick comes from a
    // drag and not from a tap.
    w.DragWorld(swatch->transform()->position() + Vector3{-0.4f, 0.2f, 0}, swatch->transform()->position(), 8);
    w.RunFrames(2);
    auto shot = w.Screenshot("inkball_panel.png");
    const Color picked = swatch->GetComponent<engine::SpriteRenderer>()->color;
    EXPECT_EQ(gm->ballMat->color(), picked);
    GameObject* drop = w.Find("Shown");
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(kit::testing::RegionsAre(
        *shot, {{"the panel's card",
                 kit::testing::AroundWorld(panel->colorPicker->transform()->position() + Vector3{0.7f, 0.4f, 0}, 8),
                 art::kPanel, 0.08f},
                {"the big drop in the picked colour", kit::testing::AroundWorld(drop->transform()->position(), 6),
                 picked, 0.15f},
                {"the waiting ball in it too", kit::testing::AroundWorld(gm->ball->transform()->position(), 6), picked,
                 0.3f, 0.3f}}));
    w.TapRect(panel->selectBtn->GetComponent<engine::RectTransform>());
    w.Frame();
    auto fish = w.Screenshot("inkball_fish.png");
    // The point lies 5 percent of the fish's width to the right of its centre and 8 percent above
    // it, again taken from the art's constants.
    EXPECT_TRUE(kit::testing::RegionIs(
        *fish, {"the revealed fish's orange body",
                kit::testing::AroundWorld({art::kFishCentre.x + 0.05f * art::kFishWidth,
                                           1.5f + art::kFishCentre.y + 0.08f * art::kFishWidth, 9.55f},
                                          5),
                Color(1, 0.55f, 0.12f), 0.2f, 0.5f}));
}

}  // namespace
}  // namespace games::inkball
