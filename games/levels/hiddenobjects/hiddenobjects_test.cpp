// Hidden Objects played on the fixed clock, entered from its tile in the app's world.
#include "games/levels/hiddenobjects/hiddenobjects.h"

#include <algorithm>

#include "engine/input/key_code.h"
#include "games/common/testing/game_test.h"
#include "games/levels/hiddenobjects/hiddenobjects_rooms.h"
#include "games/levels/hiddenobjects/hiddenobjects_scenes.h"
#include "games/levels/hiddenobjects/hiddenobjects_store.h"
#include "games/levels/hiddenobjects/level_selection.h"
#include "games/levels/hiddenobjects/popups.h"
#include "games/levels/hiddenobjects/power_ups.h"

namespace games::hiddenobjects {
namespace {

using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// Reads the singleton afresh on each call. PlayRoom and the Retry test wait for the old controller
// to be destroyed, so a pointer taken before them must be fetched again. The switch to the next
// room after a win keeps the same controller, and tests that go through it can hold one pointer
// throughout.
GameController* Controller() { return GameController::Instance.get(); }

// The room is shown and its targets are listed.
bool Ready() {
    auto* gc = Controller();
    // The null test comes first because this is polled while screens load, before a controller
    // exists. The switching flag keeps a count left from the previous room from passing as the new
    // one.
    return gc && !gc->isSwitchingLevel && gc->ObjectsToCollect > 0;
}

// The live scenes' object of that name, an active one first.
engine::GameObject* Named(const std::string& name) {
    // The search takes in inactive objects, since panels are looked up while hidden. The first
    // match is kept until an active one replaces it, and a later active one replaces that: with
    // matches inactive, active A, active B, the result is B.
    engine::GameObject* found = nullptr;
    for (auto* t : engine::FindObjectsOfType<engine::Transform>(true))
        if (t->gameObject()->name == name && (!found || t->gameObject()->activeInHierarchy())) found = t->gameObject();
    return found;
}

// Null when no object has the name. A button on a hidden panel is found too, so a non-null result
// does not mean it is on screen.
engine::Button* ButtonNamed(const std::string& name) {
    auto* go = Named(name);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

// GoogleTest builds a new fixture for each test, so each has its own GameWorld. Tests that need a
// certain timer, coin or charge value write it through Database before EnterAndPlay, so that the
// room starts with it.
class HiddenObjectsPlay : public ::testing::Test {
protected:
    HiddenObjectsPlay() : w(GameWorld::Options{.drawOnlyScreenshots = true}) {}

    // Through the tile to the menu, then Play on the first room.
    void EnterAndPlay() {
        // A failed ASSERT returns from this helper only, not from the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on without a room.
        ASSERT_NE(w.EnterFromTile("Hidden Objects"), nullptr) << w.failure();
        ASSERT_TRUE(w.RunUntil([] { return LevelSelectorShown(); }, 120));
        ASSERT_NE(ButtonNamed("Play"), nullptr);
        w.TapRect(ButtonNamed("Play"));
        ASSERT_TRUE(w.RunUntil(Ready, 600)) << "the first room never came\n" << LogText();
    }
    std::string LogText() {
        std::string out;
        for (auto& l : w.log().lines()) out += l.text + "\n";
        return out;
    }
    // Static, so the captureless lambda in EnterAndPlay can call it without the fixture.
    static bool LevelSelectorShown() { return engine::FindObjectOfType<LevelSelector>() != nullptr; }

    // Straight into a room, as the menu's Play does for it.
    void PlayRoom(const std::string& id) {
        // LoadGameplay takes no room argument, so the name has to be stored before it is called.
        Database::SetLevelName(id);
        ASSERT_NE(SceneSwitcher::Instance.get(), nullptr);
        // A Ref turns false when its object is destroyed, which a raw pointer could not show.
        // Waiting for that matters when the room asked for is the one already shown: Ready and the
        // name would both hold at once, on the controller about to go.
        engine::Ref<GameController> old = Controller();
        SceneSwitcher::Instance->LoadGameplay();
        ASSERT_TRUE(
            w.RunUntil([id, old] { return !old && Ready() && Controller()->currentLoadedLevelSceneName == id; }, 600))
            << id;
    }

    // Returns a copy of the list, so a caller can tap its way through it while the finds change
    // the room. An object already reported is left out even if it is still active during its
    // vanishing animation.
    std::vector<HiddenObject*> Remaining() {
        std::vector<HiddenObject*> out;
        for (auto* h : Controller()->GetHiddenObjectsForSelectedLevel())
            if (h->gameObject()->activeInHierarchy() && !h->reported()) out.push_back(h);
        return out;
    }

    // Drags the room until the point is in the middle of the screen, as a player looks for a thing.
    void DragIntoView(Vector3 world) {
        const Vector2 centre{540, 960};
        // The offset is measured again on each pass because the last drag moved the camera. Near
        // the room's edge the view may stop before the point is centred; the loop then ends after
        // 12 drags without failing, and the caller taps the point where it is.
        for (int i = 0; i < 12; ++i) {
            Vector2 d = centre - GameWorld::ScreenOf(world);
            if (d.magnitude() < 40) return;
            // Long moves are cut to 500 pixels, which keeps both ends of the drag within 250
            // pixels of the centre.
            if (d.magnitude() > 500) d = d * (500 / d.magnitude());
            // The finger's path is laid evenly around the centre. For a point at (940, 960), d is
            // (-400, 0), so the finger goes from (740, 960) to (340, 960) and pulls the room 400
            // pixels left.
            w.Drag(centre - d * 0.5f, centre + d * 0.5f, 12);
        }
    }

    // The position is read once, before the drag, because dragging moves the camera and not the
    // object. Nothing is checked here; callers look at the counts afterwards.
    void FindByTap(HiddenObject* h) {
        Vector3 at = h->transform()->position();
        DragIntoView(at);
        w.TapWorld(at);
    }

    GameWorld w;
};

// Plays the first room to its win with real drags and taps, then lets the game move on by itself.
// The same controller pointer is used for both rooms, so its counters must start again in the
// second.
TEST_F(HiddenObjectsPlay, ARoomIsClearedByTapsAndTheNextRoomFollows) {
    ASSERT_NO_FATAL_FAILURE(EnterAndPlay());
    auto* gc = Controller();
    EXPECT_EQ(gc->currentLoadedLevelSceneName, "Level1");
    EXPECT_GE(gc->ObjectsToCollect, 12);
    EXPECT_GE(gc->targetObjects.size(), 4u);

    // A tap on the wall finds nothing.
    Vector3 wall{0, 0, 0};
    // Looks along y = 0.3 for a point without a collider, trying x = -4, -3.75 and so on up to
    // 3.75, and stops at the first free one. Tapping a fixed point could hit an object if the
    // room's layout changed.
    for (float x = -4; x < 4; x += 0.25f)
        if (!engine::Physics2D::OverlapPoint({x, 0.3f})) {
            wall = {x, 0.3f, 0};
            break;
        }
    DragIntoView(wall);
    w.TapWorld(wall);
    EXPECT_EQ(gc->ObjectsCollected, 0);

    auto* gm = GameManager::Instance.get();
    // Read before the first find, so the reward is checked as a difference of 3 whatever the
    // balance was at the start.
    float coins = Database::Coins();
    for (auto* h : Remaining()) FindByTap(h);
    w.RunFor(0.1f);
    EXPECT_EQ(gc->ObjectsCollected, gc->ObjectsToCollect);
    EXPECT_TRUE(LevelStateManager::IsLevelCompleted("Level1"));
    EXPECT_TRUE(Named("WinPanel")->activeSelf());
    // The count, the completed mark and the panel are expected 0.1 s after the last find; the
    // coins are given another 1.3 s to arrive.
    w.RunFor(1.3f);
    EXPECT_FLOAT_EQ(Database::Coins(), coins + 3);

    // The next room in the play order comes by itself, and its countdown runs.
    ASSERT_TRUE(w.RunUntil([] { return Ready() && Controller()->currentLoadedLevelSceneName == "Level2"; }, 600));
    // The controller is the one that counted the first room, so a zero here shows that the switch
    // reset it.
    EXPECT_EQ(gc->ObjectsCollected, 0);
    EXPECT_FALSE(gm->isLevelOver);
    w.RunFor(4.5f);  // the win panel closes by itself
    EXPECT_FALSE(Named("WinPanel")->activeSelf());
    EXPECT_EQ(gc->currentLoadedLevelSceneName, "Level2");
    float before = Database::timeRemaining();
    w.RunFor(1);
    EXPECT_LT(Database::timeRemaining(), before);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(HiddenObjectsPlay, EveryRoomCanBeWon) {
    // Each room, regular ones as roots of the gameplay screen and premium ones loaded beside it: every
    // object lies where the camera can centre it, answers a tap at its middle and counts.
    ASSERT_NO_FATAL_FAILURE(EnterAndPlay());
    // PlayRoom replaces the controller each time, so gc is fetched inside the loop. Going through
    // Rooms() means a newly listed room is tested without a change here.
    for (auto& room : Rooms()) {
        ASSERT_NO_FATAL_FAILURE(PlayRoom(room.id));
        auto* gc = Controller();
        EXPECT_GE(gc->ObjectsToCollect, 12) << room.id;
        EXPECT_EQ(gc->targetObjects.size(), 4u) << room.id;
        ASSERT_NE(gc->movementBounds.get(), nullptr) << room.id;
        if (room.premium) {
            EXPECT_TRUE(GameController::IsSceneLoaded(room.id));
        }
        for (auto* h : Remaining()) {
            Vector3 at = h->transform()->position();
            // The room is centred on the origin, so one limit on the absolute value covers both
            // sides. The 0.01 only absorbs rounding.
            EXPECT_LE(std::fabs(at.x), kRoomWidth / 2 - kEdgeX + 0.01f) << room.id;
            EXPECT_LE(std::fabs(at.y), kRoomHeight / 2 - kEdgeY + 0.01f) << room.id;
            // The collider is looked up before the tap, so a failure names the object at fault and
            // not just a wrong total. The search goes up through the parents because the collider
            // may sit on a child, and the comparison with h catches another object lying on top.
            auto* hit = engine::Physics2D::OverlapPoint({at.x, at.y});
            ASSERT_NE(hit, nullptr) << room.id << " " << h->gameObject()->name << " at " << at.x << "," << at.y
                                    << " active " << h->gameObject()->activeInHierarchy() << "\n"
                                    << LogText();
            EXPECT_EQ(hit->gameObject()->GetComponentInParent<HiddenObject>(), h)
                << room.id << " " << h->gameObject()->name;
            // Pinched in all the way, as a player looking closely does: every object can be centred.
            gc->mainCam->orthographicSize = gc->minZoom;
            // Only x and y change; the camera keeps its depth. The frame that follows gives the
            // game a chance to push the view back inside its limits, so an object still within 2
            // pixels of the centre is one the camera may really rest on.
            gc->mainCam->transform()->SetPosition({at.x, at.y, gc->mainCam->transform()->position().z});
            w.Frame();
            Vector2 screen = GameWorld::ScreenOf(at);
            EXPECT_LT((screen - Vector2{540, 960}).magnitude(), 2) << room.id << " " << h->gameObject()->name;
            w.TapWorld(at);
        }
        w.RunFor(0.1f);
        EXPECT_EQ(gc->ObjectsCollected, gc->ObjectsToCollect) << room.id;
        EXPECT_TRUE(LevelStateManager::IsLevelCompleted(room.id)) << room.id;
    }
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_TRUE(w.AtHome());
}

// Follows the losing path through its panels: out of time, coins refused, failed, then Retry. The
// timer is set to 2 before entering, so it runs out soon after the room appears.
TEST_F(HiddenObjectsPlay, TheTimerRunningOutFailsTheRoomAndRetryGivesTwoMinutes) {
    Database::SetTimeRemaining(2);
    ASSERT_NO_FATAL_FAILURE(EnterAndPlay());
    EXPECT_TRUE(w.RunUntil([] { return Named("OutOfTimePanel")->activeSelf(); }, 60 * 4));
    EXPECT_FLOAT_EQ(Database::timeRemaining(), 0);
    // Ten coins buy five minutes; without them only the error sound answers.
    w.TapRect(ButtonNamed("UseCoins"));
    EXPECT_TRUE(Named("OutOfTimePanel")->activeSelf());
    w.TapRect(ButtonNamed("No"));
    EXPECT_FALSE(Named("OutOfTimePanel")->activeSelf());
    EXPECT_TRUE(Named("LevelFailedPanel")->activeSelf());
    EXPECT_TRUE(GameManager::Instance->isLevelOver);
    // The two minutes are already stored when the player declines, before Retry is pressed. The
    // reloaded room then counts down from them.
    EXPECT_FLOAT_EQ(Database::timeRemaining(), 120);
    w.TapRect(ButtonNamed("Retry"));
    EXPECT_TRUE(Named("LoadingScreen")->activeSelf());
    engine::Ref<GameController> old = Controller();
    // The order of the tests matters: Ready makes sure a controller exists and the room is shown
    // before GameManager is dereferenced. Without the check on old, the wait could end on the
    // controller of the failed round.
    ASSERT_TRUE(w.RunUntil([old] { return !old && Ready() && !GameManager::Instance->isLevelOver; }, 600)) << LogText();
    EXPECT_EQ(Controller()->currentLoadedLevelSceneName, "Level1");
    EXPECT_FALSE(Named("LevelFailedPanel")->activeSelf());
    w.RunFor(1);
    EXPECT_LT(Database::timeRemaining(), 120);
    // The clock may have run a little before the wait ended, so after one more second anything
    // between 117 and 120 is accepted. Staying at 120 would mean the countdown never restarted.
    EXPECT_GT(Database::timeRemaining(), 117);
}

// The opposite case to the refused purchase: exactly ten coins are enough and leave a balance of
// 0. Time starts again from 0, so the five minutes read as 300, with 0.1 allowed for countdown
// after the tap.
TEST_F(HiddenObjectsPlay, ContinueForCoinsAddsFiveMinutes) {
    Database::SetTimeRemaining(1);
    Database::SetCoins(10);
    ASSERT_NO_FATAL_FAILURE(EnterAndPlay());
    ASSERT_TRUE(w.RunUntil([] { return Named("OutOfTimePanel")->activeSelf(); }, 60 * 3));
    w.TapRect(ButtonNamed("UseCoins"));
    EXPECT_FALSE(Named("OutOfTimePanel")->activeSelf());
    EXPECT_FLOAT_EQ(Database::Coins(), 0);
    EXPECT_NEAR(Database::timeRemaining(), 300, 0.1f);
}

// One long session in a single room, where each step builds on the last: the glass spends its only
// charge, a video refills it, the compass then works from wherever the camera was left, and the
// timer charge is used and bought back.
TEST_F(HiddenObjectsPlay, PowerUpsAndTheCompass) {
    ASSERT_NO_FATAL_FAILURE(EnterAndPlay());
    auto* gc = Controller();
    auto* glass = ButtonNamed("MagnifyingGlassButton");
    auto* count = glass->transform()->Find("Badge/Count")->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(count->text, "1");
    w.TapRect(glass);
    // The badge shows the number of charges while there are some and AD once the last is spent.
    EXPECT_EQ(count->text, "AD");
    EXPECT_FALSE(glass->interactable());
    EXPECT_TRUE(GameController::IsInputBlocked);
    // The two flags work as a pair: input is blocked during the flight, while clicks are let
    // through. The tap on the shown object below depends on the second one.
    EXPECT_TRUE(GameController::AllowClickWhileBlocked);
    // The camera flies to a thing still hidden; a tap still finds it while the glass holds the view.
    w.RunFor(2.6f);
    Vector3 cam = gc->mainCam->transform()->position();
    // Held inside the room, the view has the thing in it, near its middle.
    HiddenObject* shown = nullptr;
    for (auto* h : Remaining())
        if (std::fabs(h->transform()->position().x - cam.x) < 0.2f &&
            std::fabs(h->transform()->position().y - cam.y) < 2.5f)
            shown = h;
    ASSERT_NE(shown, nullptr) << "the camera is not over a hidden thing";
    EXPECT_NEAR(gc->mainCam->orthographicSize, 4, 0.05f);
    w.TapWorld(shown->transform()->position());
    EXPECT_EQ(gc->ObjectsCollected, 1);
    w.RunFor(0.6f);
    EXPECT_TRUE(glass->interactable());
    // The button comes back soon after the find, but the input block may last longer. The drags
    // and taps that follow need it gone.
    ASSERT_TRUE(w.RunUntil([] { return !GameController::IsInputBlocked; }, 60 * 10));
    // With no charge left the button asks for a video, which gives one.
    w.RunThroughAdsUntil([] { return false; }, 240);  // the entry ad and its cooldown
    w.TapRect(glass);
    ASSERT_TRUE(w.RunUntil(
        [] {
            const auto& ad = platform::AdOverlayModel::Get().fullScreen();
            // The kind is checked as well as the presence of an ad, since another full-screen ad
            // would not grant a charge.
            return ad && ad->kind == platform::OverlayKind::Rewarded;
        },
        600));
    ASSERT_TRUE(w.WatchAdsToTheEnd());
    w.RunFrames(5);
    EXPECT_EQ(count->text, "1");

    // The compass points from the middle of the screen to the nearest thing and stops once it is found.
    auto* compassButton = ButtonNamed("CompassButton");
    w.TapRect(compassButton);
    auto* compass = engine::FindObjectOfType<CompassController>();
    ASSERT_TRUE(compass->showing());
    HiddenObject* target = compass->target.get();
    ASSERT_NE(target, nullptr);
    // Read again because the glass has moved the camera since the last reading, and both the
    // nearest object and the arrow's angle are measured from the current view.
    cam = gc->mainCam->transform()->position();
    for (auto* h : Remaining())
        EXPECT_GE((h->transform()->position() - cam).magnitude() + 1e-4f,
                  (target->transform()->position() - cam).magnitude());
    // Gives the arrow time to turn before its angle is read.
    w.RunFrames(2);
    Vector3 to = target->transform()->position() - cam;
    // atan2 measures from the x axis, while the unturned arrow points up, hence the 90 taken off.
    // An object straight above gives 0 and one to the right gives -90.
    float expected = std::atan2(to.y, to.x) * 57.29578f - 90;
    float turned = compass->arrowTransform->localEulerAngles().z;
    // Angles a full turn apart are the same direction, so the difference is reduced modulo 360.
    // Adding 720 first keeps it positive: 270 against -90 becomes 1080, which leaves 0.
    EXPECT_NEAR(std::fmod(turned - expected + 720.f, 360.f), 0, 0.5f);
    FindByTap(target);
    w.RunFor(0.2f);
    // The find clears the compass's target at once, while the arrow itself may take up to the wait
    // below to go away.
    EXPECT_FALSE(compass->target);
    EXPECT_TRUE(w.RunUntil([compass] { return !compass->showing(); }, 60));
    EXPECT_TRUE(w.RunUntil([compassButton] { return compassButton->interactable(); }, 60 * 4));

    // Extra time: five more minutes.
    Database::SetTimeRemaining(30);
    w.TapRect(ButtonNamed("TimmerButton"));
    EXPECT_NEAR(Database::timeRemaining(), 330, 0.1f);
    EXPECT_EQ(Database::Timmer(), 0);
    // A charge bought for ten coins.
    Database::SetCoins(12);
    // BuyWithCoins takes no argument and buys whatever is selected, so the selection has to be set
    // first. Of the 12 coins, 10 are spent and 2 remain.
    PowerUpManager::Instance->selectedPowerUp = PowerUpType::Timmer;
    PowerUpManager::Instance->BuyWithCoins();
    EXPECT_EQ(Database::Timmer(), 1);
    EXPECT_FLOAT_EQ(Database::Coins(), 2);
}

// With no compass charge, the tap opens a rewarded video. The gameplay screen is then left with
// the video still up, so the reward arrives when there is no PowerUpManager to take it.
TEST_F(HiddenObjectsPlay, AVideoRewardThatComesBackAfterTheScreenWentGrantsNothing) {
    Database::SetCompass(0);
    ASSERT_NO_FATAL_FAILURE(EnterAndPlay());
    w.RunThroughAdsUntil([] { return false; }, 240);
    w.TapRect(ButtonNamed("CompassButton"));
    ASSERT_TRUE(w.RunUntil(
        [] {
            const auto& ad = platform::AdOverlayModel::Get().fullScreen();
            return ad && ad->kind == platform::OverlayKind::Rewarded;
        },
        600));
    SceneSwitcher::Instance->LoadMainMenuScene();
    // The manager must be gone before the video is finished; otherwise the reward would reach a
    // live screen and the case would not be tested.
    ASSERT_TRUE(w.RunUntil([] { return !PowerUpManager::Instance; }, 600));
    ASSERT_TRUE(w.WatchAdsToTheEnd());
    w.RunFrames(3);
    EXPECT_EQ(Database::Compass(), 0);
    EXPECT_TRUE(w.Errors().empty());
}

// Checks both zoom directions and their limits, then panning. The count of finds is read along the
// way, because neither a pinch nor a drag may be taken for a tap on an object.
TEST_F(HiddenObjectsPlay, PinchZoomsAndADragPansTheRoom) {
    ASSERT_NO_FATAL_FAILURE(EnterAndPlay());
    auto* gc = Controller();
    auto* cam = gc->mainCam.get();
    float size = cam->orthographicSize;
    // A second finger held with Ctrl+click, as on the desktop, and the first spreading away from it.
    w.input().SetMouseIsTouch(true);
    w.input().KeyDown(engine::KeyCode::LeftControl);
    w.input().MouseDown(0, {540, 800});
    w.input().MouseUp(0, {540, 800});
    w.input().KeyUp(engine::KeyCode::LeftControl);
    w.Frame();
    w.Press({540, 1000});
    for (int i = 1; i <= 20; ++i) {
        // The held finger stays at y = 800 while this one climbs from 1000 to 1300, so the gap
        // grows from 200 to 500 pixels and the view zooms in.
        w.Move({540, 1000.f + 15.f * static_cast<float>(i)});
        w.Frame();
    }
    EXPECT_LT(cam->orthographicSize, size);
    EXPECT_GE(cam->orthographicSize, gc->minZoom);
    for (int i = 20; i >= -60; --i) {
        // Now in steps of 3 pixels, from 1060 down to 820, which brings the finger almost back to
        // the held one.
        w.Move({540, 1000.f + 15.f * static_cast<float>(i) * 0.2f});
        w.Frame();
    }
    w.Release({540, 990});
    w.input().KeyDown(engine::KeyCode::LeftControl);
    w.input().MouseDown(0, {540, 800});
    w.input().MouseUp(0, {540, 800});
    w.input().KeyUp(engine::KeyCode::LeftControl);
    w.Frame();
    EXPECT_EQ(gc->ObjectsCollected, 0) << "a pinch is no tap";

    // Fingers together zoom out, never past the view that fits the room.
    w.Press({540, 700});
    w.Press({540, 1300}, 1);
    for (int i = 0; i < 60; ++i) {
        // Both fingers move 5 pixels per frame towards each other, from 600 pixels apart to 10.
        // That asks for far more zoom than the room allows, so the upper limit is reached.
        w.Move({540, 700.f + 5.f * static_cast<float>(i)});
        w.Move({540, 1300.f - 5.f * static_cast<float>(i)}, 1);
        w.Frame();
    }
    w.Release({540, 1000});
    w.Release({540, 1000}, 1);
    w.Frame();
    EXPECT_LE(cam->orthographicSize, gc->GetMaxAllowedOrthographicSize() + 1e-4f);
    EXPECT_GT(cam->orthographicSize, size);

    // A drag moves the room under the finger and the view stays inside the room.
    Vector3 before = cam->transform()->position();
    w.Drag({300, 1000}, {700, 1000}, 20);
    Vector3 after = cam->transform()->position();
    // The finger goes right and the room follows it, so the camera itself moves left.
    EXPECT_LT(after.x, before.x);
    for (int k = 0; k < 6; ++k) w.Drag({200, 1000}, {900, 1000}, 10);
    // The orthographic size is half the view's height, so multiplying by the aspect gives half its
    // width. With size 4 on a 1080 by 1920 screen that is 2.25, and the camera must stay at least
    // that far from the room's left edge.
    float half = cam->orthographicSize * cam->aspect();
    EXPECT_GE(cam->transform()->position().x, -kRoomWidth / 2 + half - 0.02f);
    EXPECT_EQ(gc->ObjectsCollected, 0);
    // A drag that starts on the list of things does not move the room.
    before = cam->transform()->position();
    w.Drag(GameWorld::ScreenOf(Named("TargetList")->GetComponent<engine::RectTransform>()), {540, 900}, 20);
    EXPECT_NEAR(cam->transform()->position().y, before.y, 1e-4f);
}

// The same find is reported four ways: two taps, MarkFound and a direct ObjectFound. Both the
// room's total and the counter of the object's type must rise by one only.
TEST_F(HiddenObjectsPlay, AnObjectTappedTwiceWhileItVanishesCountsOnce) {
    ASSERT_NO_FATAL_FAILURE(EnterAndPlay());
    auto* gc = Controller();
    HiddenObject* h = Remaining().front();
    Vector3 at = h->transform()->position();
    DragIntoView(at);
    w.TapWorld(at);
    w.TapWorld(at);  // still growing away
    h->MarkFound();  // and reported once more
    gc->ObjectFound(h->objectType, "", h);
    EXPECT_EQ(gc->ObjectsCollected, 1);
    EXPECT_EQ(FindTarget(gc->targetObjects, h->objectType)->currentCount, 1);
}

TEST_F(HiddenObjectsPlay, AFindStoredByAnEarlierPlayIsForgottenWhenTheRoomStarts) {
    ASSERT_NO_FATAL_FAILURE(EnterAndPlay());
    // Every object of the first room marked found, as a store written by an older build could hold it.
    for (auto* h : Remaining()) engine::PlayerPrefs::SetInt(h->GetPrefsKey(), 1);
    ASSERT_NO_FATAL_FAILURE(PlayRoom("Level1"));
    EXPECT_EQ(Controller()->ObjectsCollected, 0);
    EXPECT_EQ(static_cast<int>(Remaining().size()), Controller()->ObjectsToCollect);
}

TEST_F(HiddenObjectsPlay, ADuplicateSwitchIsRefusedAndLeavesTheRunningOneItsGuard) {
    ASSERT_NO_FATAL_FAILURE(EnterAndPlay());
    auto* gc = Controller();
    // The guard is set within this call, before any frame runs, which is why the two requests
    // below are refused without waiting.
    gc->RestartGameAndLoadNewLevel("Level2");
    EXPECT_TRUE(gc->isSwitchingLevel);
    gc->RestartGameAndLoadNewLevel("Level3");
    gc->RestartCurrentLevel();
    EXPECT_TRUE(gc->isSwitchingLevel) << "the refusals must not clear the running switch's guard";
    EXPECT_TRUE(w.log().Contains("Level switch already running"));
    // A find reported while the switch runs is ignored.
    gc->ObjectFound(gc->targetObjects.empty() ? "Key" : gc->targetObjects[0].objectType, "", nullptr);
    EXPECT_EQ(gc->ObjectsCollected, 0);
    ASSERT_TRUE(w.RunUntil([] { return Ready(); }, 600));
    EXPECT_EQ(gc->currentLoadedLevelSceneName, "Level2");
    // A refused switch that had only been queued would show up now as Level3.
    w.RunFor(1);
    EXPECT_EQ(gc->currentLoadedLevelSceneName, "Level2");
}

TEST_F(HiddenObjectsPlay, TheSafetyCallLeavesASlowFirstLoadItsGuard) {
    ASSERT_NE(w.EnterFromTile("Hidden Objects"), nullptr) << w.failure();
    Database::SetLevelName("Premium2");
    // A premium room that takes four seconds to load beside the gameplay screen.
    kit::LevelSceneGroup::Of(SceneSwitcher::Instance.get())->loadSeconds = 4;
    SceneSwitcher::Instance->LoadGameplay();
    // Waits for the controller only, not for Ready, because the guard has to be looked at while
    // the room is still loading. The 2.5 s that follow are past the safety call at 2 s but short
    // of the 4 s load.
    ASSERT_TRUE(w.RunUntil([] { return Controller() != nullptr; }, 600));
    w.RunFor(2.5f);
    EXPECT_TRUE(Controller()->isSwitchingLevel) << "the 2 s safety call cleared a running load's guard";
    ASSERT_TRUE(w.RunUntil(Ready, 600));
    EXPECT_EQ(Controller()->currentLoadedLevelSceneName, "Premium2");
}

TEST_F(HiddenObjectsPlay, TheWinPanelClosesByItselfAndItsReplayPlaysTheRoomJustWon) {
    ASSERT_NO_FATAL_FAILURE(EnterAndPlay());
    auto* gc = Controller();
    // Puts the camera on each object directly instead of dragging, which is quicker and leaves
    // panning to other tests. It is used for two wins with the same gc, which holds because the
    // controller stays through the switch between rooms.
    auto clear = [&] {
        for (auto* h : Remaining()) {
            gc->mainCam->transform()->SetPosition({h->transform()->position().x, h->transform()->position().y, -10});
            w.Frame();
            w.TapWorld(h->transform()->position());
        }
    };
    clear();
    ASSERT_TRUE(Named("WinPanel")->activeSelf());
    // Left alone, the panel closes after 4 s; the room after the next is never skipped to.
    w.RunFor(4.2f);
    EXPECT_FALSE(Named("WinPanel")->activeSelf());
    ASSERT_TRUE(w.RunUntil(Ready, 600));
    // The panel's closing and the switch both lead to the next room. Two more seconds show that
    // they do not add up to a second step, to Level3.
    w.RunFor(2);
    EXPECT_EQ(gc->currentLoadedLevelSceneName, "Level2");
    EXPECT_FALSE(LevelStateManager::IsLevelCompleted("Level2"));

    // Replay after a win: the same room again, every object back in its place, nothing completed again.
    clear();
    ASSERT_TRUE(Named("WinPanel")->activeSelf());
    // By now a win would normally lead on to Level3, so this checks that Replay returns to the
    // room just won and not to the one after it.
    w.TapRect(ButtonNamed("Replay"));
    EXPECT_TRUE(Named("FakeLoading")->activeSelf());
    ASSERT_TRUE(w.RunUntil([] { return Ready(); }, 600));
    w.RunFor(2);
    EXPECT_EQ(gc->currentLoadedLevelSceneName, "Level2");
    EXPECT_EQ(gc->ObjectsCollected, 0);
    EXPECT_EQ(static_cast<int>(Remaining().size()), gc->ObjectsToCollect);
    EXPECT_FALSE(LevelStateManager::IsLevelCompleted("Level3"));
    EXPECT_FALSE(GameManager::Instance->isLevelOver);
    EXPECT_FALSE(Named("FakeLoading")->activeSelf());  // gone 2 s after the replay, its bar full
    EXPECT_EQ(Named("FakeLoading")->transform()->Find("Percent")->gameObject()->GetComponent<engine::Text>()->text,
              "100%");
}

TEST_F(HiddenObjectsPlay, TheUnloadersOnlyEverTakeOutTheGamesRooms) {
    ASSERT_NO_FATAL_FAILURE(EnterAndPlay());
    auto* group = kit::LevelSceneGroup::Of(Controller());
    // Nothing but the gameplay screen is loaded: the unloader finds no room, releases input and goes.
    auto* host = engine::GameObject::Create("Unloader", Named("02_Gameplay")->transform());
    // No scene name is given here, so the unloader has to look for a room itself. With no premium
    // room loaded it must not settle for the gameplay screen.
    host->AddComponent<AdditiveSceneUnloadAndDestroy>()->UnloadAdditiveSceneAndDestroyHost();
    w.RunFrames(3);
    EXPECT_TRUE(w.log().Contains("No additive scene name found to unload"));
    EXPECT_TRUE(group->IsLoaded("02_Gameplay"));
    EXPECT_FALSE(GameController::IsInputBlocked);
    // Named, the gameplay screen is refused as well.
    auto* host2 = engine::GameObject::Create("Unloader2", group->KeepArea()->transform());
    auto* named = host2->AddComponent<AdditiveSceneUnloadAndDestroy>();
    named->SetAdditiveSceneName("02_Gameplay");
    named->UnloadAdditiveSceneAndDestroyHost();
    w.RunFrames(3);
    EXPECT_TRUE(group->IsLoaded("02_Gameplay"));

    ASSERT_NO_FATAL_FAILURE(PlayRoom("Premium1"));
    auto* listHost = engine::GameObject::Create("ListUnloader", group->KeepArea()->transform());
    auto* list = listHost->AddComponent<AdditiveSceneListUnloader>();
    list->AddScene("02_Gameplay");
    list->AddScene("");
    list->AddScene("Premium1");
    // Premium1 is added twice but held once, which keeps the list at three names.
    list->AddScene("Premium1");
    list->AddScene("Premium3");
    EXPECT_EQ(list->sceneNames.size(), 3u);
    // One call covers three outcomes: the gameplay screen is listed but stays, Premium1 is
    // unloaded, and Premium3, never loaded, is skipped with a log line.
    list->UnloadListedScenesIfLoaded();
    w.RunFrames(5);
    EXPECT_TRUE(group->IsLoaded("02_Gameplay"));
    EXPECT_FALSE(group->IsLoaded("Premium1"));
    EXPECT_TRUE(w.log().Contains("Scene not loaded, skipped: Premium3"));
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_TRUE(w.AtHome());
}

TEST_F(HiddenObjectsPlay, TheMenuLocksARoomUntilTheOneBeforeIsDone) {
    ASSERT_NE(w.EnterFromTile("Hidden Objects"), nullptr) << w.failure();
    ASSERT_TRUE(w.RunUntil([] { return Named("Level_Level2") != nullptr; }, 60));
    auto* second = Named("Level_Level2")->GetComponent<LevelItemUI>();
    EXPECT_FALSE(second->isUnlocked);
    EXPECT_TRUE(second->lockIcon->activeSelf());
    // The hint uses the title of the room before, not its id Level1.
    EXPECT_EQ(second->unlockHintText->text, "Complete Level Living Room to unlock");
    w.TapRect(second->button.get());
    EXPECT_TRUE(w.log().Contains("This level is locked."));
    // Premium rooms are open from the start.
    w.TapRect(ButtonNamed("PremiumTab"));
    w.Frame();
    auto* premium = Named("Level_Premium3")->GetComponent<LevelItemUI>();
    EXPECT_TRUE(premium->isUnlocked);
    w.TapRect(premium->button.get());
    w.TapRect(ButtonNamed("Play"));
    ASSERT_TRUE(w.RunUntil(Ready, 600));
    EXPECT_EQ(Controller()->currentLoadedLevelSceneName, "Premium3");
    // Once the first room is done, the second one opens.
    LevelStateManager::MarkLevelCompleted("Level1");
    w.TapRect(ButtonNamed("TimmerButton"));  // any play, then back to the menu
    SceneSwitcher::Instance->LoadMainMenuScene();
    ASSERT_TRUE(w.RunUntil(
        [] { return Named("Level_Level2") != nullptr && engine::FindObjectOfType<GameController>() == nullptr; }, 600));
    EXPECT_TRUE(Named("Level_Level2")->GetComponent<LevelItemUI>()->isUnlocked);
}

TEST_F(HiddenObjectsPlay, TheMenusBackKeyExitPanelAndSettings) {
    // Taken before the game is entered, since the menu sets its own rate of 60. The last line
    // compares against it after the exit.
    const int frameRate = engine::Application::targetFrameRate();
    ASSERT_NE(w.EnterFromTile("Hidden Objects"), nullptr) << w.failure();
    ASSERT_TRUE(w.RunUntil([] { return Named("Level_Level1") != nullptr; }, 60));
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    // The back key shows the exit panel and hides it again; the game is not left by it.
    w.input().KeyDown(engine::KeyCode::Escape);
    w.Frame();
    w.input().KeyUp(engine::KeyCode::Escape);
    w.Frame();
    EXPECT_TRUE(Named("ExitPanel")->activeSelf());
    EXPECT_NE(w.game(), nullptr);
    w.TapRect(ButtonNamed("Continue"));
    EXPECT_FALSE(Named("ExitPanel")->activeSelf());

    // Settings: music off is stored as -80 dB and shows its off switch.
    w.TapRect(ButtonNamed("SettingsButton"));
    ASSERT_TRUE(Named("SettingsPanel")->activeSelf());
    EXPECT_TRUE(Named("MusicOn")->activeSelf());
    w.TapRect(ButtonNamed("MusicOn"));
    EXPECT_FLOAT_EQ(Database::music(), -80);
    EXPECT_TRUE(Named("MusicOff")->activeSelf());
    EXPECT_FALSE(Named("MusicOn")->activeSelf());
    w.TapRect(ButtonNamed("Privacy"));
    EXPECT_TRUE(w.log().Contains("[LevelLinks] Would open:"));
    // Only the pixel check needs a renderer; the rest of the test runs without one.
    if (GameWorld::CanRender()) {
        auto shot = w.Screenshot("hiddenobjects_settings.png");
        EXPECT_TRUE(kit::testing::RegionIs(
            *shot, {"the settings card",
                    kit::testing::AroundScreen(
                        GameWorld::ScreenOf(
                            Named("SettingsPanel")->transform()->Find("Card")->GetComponent<engine::RectTransform>()) +
                            Vector2{-360, 0},
                        8),
                    engine::Color(0.99f, 0.96f, 0.9f)}));
    }
    // Prints what lies on top at the Close button, to help read a failed run. No check depends on
    // it.
    std::cerr << "CLOSE " << w.TopmostAt(GameWorld::ScreenOf(ButtonNamed("Close"))) << "\n";
    w.TapRect(ButtonNamed("Close"));
    EXPECT_FALSE(Named("SettingsPanel")->activeSelf());

    // The exit panel's exit leaves through the shell, back to the home, with the frame rate given back.
    w.input().KeyDown(engine::KeyCode::Escape);
    w.Frame();
    w.input().KeyUp(engine::KeyCode::Escape);
    w.Frame();
    w.TapRect(ButtonNamed("Exit"));
    // Ads may come up on the way out, so the wait has to get through them before the home appears.
    EXPECT_TRUE(w.RunThroughAdsUntil([&] { return w.AtHome(); }, 600));
    EXPECT_EQ(engine::Application::targetFrameRate(), frameRate);
}

TEST_F(HiddenObjectsPlay, TheRoomItsListAndItsButtonsOnScreen) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    ASSERT_NO_FATAL_FAILURE(EnterAndPlay());
    auto* gc = Controller();
    HiddenObject* apple = nullptr;
    for (auto* h : Remaining())
        if (h->objectType == "Apple") apple = h;
    ASSERT_NE(apple, nullptr);
    Vector3 at = apple->transform()->position();
    // Centring the apple puts it in the picture and fixes where its pixels are sampled. The half
    // second lets the view settle before the screenshot.
    gc->mainCam->transform()->SetPosition({at.x, at.y, -10});
    w.RunFor(0.5f);
    auto shot = w.Screenshot("hiddenobjects_room.png");
    using kit::testing::AroundScreen;
    // The samples below are taken to the left of each centre, on the plain part of the button or
    // card and off the picture or text in its middle.
    Vector2 glass = GameWorld::ScreenOf(ButtonNamed("MagnifyingGlassButton"));
    Vector2 row = GameWorld::ScreenOf(Named("Target_Key")->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(kit::testing::RegionsAre(
        *shot,
        {{"the hidden apple's red", AroundScreen(GameWorld::ScreenOf(at) + Vector2{-8, -6}, 6),
          engine::Color(0.8f, 0.12f, 0.12f), 0.25f, 0.5f},
         {"the magnifier button's face", AroundScreen(glass + Vector2{-82, 0}, 6), engine::Color(0.99f, 0.96f, 0.9f)},
         {"the key's row card", AroundScreen(row + Vector2{-90, 0}, 6), engine::Color(0.98f, 0.97f, 0.95f), 0.1f}}));
    // Compares the apple with a spot 1.5 units to its right, so an object that blends into the
    // room fails even if its own colour is right.
    EXPECT_TRUE(kit::testing::Differ(*shot, kit::testing::AroundWorld(at, 6),
                                     kit::testing::AroundWorld(at + Vector3{1.5f, 0, 0}, 6)));
}

TEST_F(HiddenObjectsPlay, TheWinPanelOnScreen) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    ASSERT_NO_FATAL_FAILURE(EnterAndPlay());
    auto* gc = Controller();
    for (auto* h : Remaining()) {
        gc->mainCam->transform()->SetPosition({h->transform()->position().x, h->transform()->position().y, -10});
        w.Frame();
        w.TapWorld(h->transform()->position());
    }
    // Time for the panel to settle, but well under the 4 s after which it closes by itself.
    w.RunFor(1.2f);
    ASSERT_TRUE(Named("WinPanel")->activeSelf());
    auto shot = w.Screenshot("hiddenobjects_won.png");
    using kit::testing::AroundScreen;
    Vector2 next = GameWorld::ScreenOf(ButtonNamed("NextLevel"));
    Vector2 card =
        GameWorld::ScreenOf(Named("WinPanel")->transform()->Find("Card")->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(kit::testing::RegionsAre(
        *shot, {{"the next-room button", AroundScreen(next + Vector2{-220, 0}, 8), engine::Color(0.3f, 0.7f, 0.35f)},
                {"the panel's card", AroundScreen(card + Vector2{-330, 0}, 10), engine::Color(0.99f, 0.96f, 0.9f)}}));
}

TEST_F(HiddenObjectsPlay, TheMenuOnScreen) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    ASSERT_NE(w.EnterFromTile("Hidden Objects"), nullptr) << w.failure();
    ASSERT_TRUE(w.RunUntil([] { return Named("Level_Level2") != nullptr; }, 60));
    w.RunFor(0.5f);
    auto shot = w.Screenshot("hiddenobjects_menu.png");
    // The two tiles are opposites on a fresh start: the second room shows its lock, while the
    // first has none and is the one highlighted for Play.
    auto* locked = Named("Level_Level2")->GetComponent<LevelItemUI>();
    auto* open = Named("Level_Level1")->GetComponent<LevelItemUI>();
    using kit::testing::AroundScreen;
    EXPECT_TRUE(kit::testing::RegionsAre(
        *shot, {{"the lock's body on the second room",
                 AroundScreen(GameWorld::ScreenOf(
                                  locked->lockIcon->transform()->Find("Lock")->GetComponent<engine::RectTransform>()) +
                                  Vector2{0, -22},
                              5),
                 engine::Color(0.95f, 0.75f, 0.2f)},
                {"the play button", AroundScreen(GameWorld::ScreenOf(ButtonNamed("Play")) + Vector2{-180, 0}, 8),
                 engine::Color(0.3f, 0.7f, 0.35f)}}));
    EXPECT_FALSE(open->lockIcon->activeSelf());
    EXPECT_TRUE(open->selectorHighlight->activeSelf());
}

}  // namespace
}  // namespace games::hiddenobjects
