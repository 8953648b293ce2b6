// Screwdriver played on the fixed clock, entered from its tile in the app's world: the driver dragged
// onto screws, driven in and out with its buttons, and the sockets changed.
#include "games/crafting/screwdriver/screwdriver.h"

#include <cmath>

#include "engine/prefs/prefs.h"
#include "games/common/testing/game_test.h"
#include "games/crafting/screwdriver/screwdriver_rules.h"

namespace games::screwdriver {
namespace {

using engine::PlayerPrefs;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// The offset is in world units from the driver's pivot, so the press lands 3.5 below it.
// TakeDriver adds it to the driver's current position, so the grip follows the driver wherever it
// has been moved.
const Vector3 kGrip{0, -3.5f, 0};  // where the finger takes the driver: the housing under its buttons

// Fixture that plays the game through touches on a simulated world. The helpers share `finger`,
// the last screen position of the dragging touch: TakeDriver sets it, SteerTo and PullSideways
// advance it, and the caller or SnapOnto releases it. Hold presses at its own point and leaves
// `finger` alone.
class ScrewdriverTest : public ::testing::Test {
protected:
    // The index is stored before the tile is opened because entry reads it to choose a socket.
    // Returns null when the tile can't be entered, so each test asserts on the result before using
    // it.
    ScrewdriverGameplayMan* Enter(int stored = 0) {
        PlayerPrefs::SetInt(ScrewdriverGameplayMan::kLevelKey, stored);
        if (!w.EnterFromTile("Screwdriver")) return nullptr;
        w.RunFrames(2);
        return ScrewdriverGameplayMan::instance.get();
    }
    // Looks the socket up afresh on each call. After a change of socket an earlier result still
    // points at the old one, so call it again.
    SocketManager* Shown(ScrewdriverGameplayMan* gm) {
        return gm->Sockets[static_cast<size_t>(gm->CurrentSocket())]->GetComponent<SocketManager>();
    }
    PlayerMovement* Driver(ScrewdriverGameplayMan* gm) { return gm->ScrewDriver->GetComponent<PlayerMovement>(); }

    // Takes the driver by its housing and steers the finger until the driver's pivot is at goal.
    void TakeDriver(ScrewdriverGameplayMan* gm) {
        // The grip is worked out from where the driver is now, so a second take starts a new drag
        // and forgets any offset left from the last one.
        finger = GameWorld::ScreenOf(gm->ScrewDriver->position() + kGrip);
        w.Press(finger);
        w.Frame();
    }
    // Steers by feedback: each frame the finger moves by the screen distance that covers half of
    // the remaining gap. If the driver follows exactly, a gap of 10 shrinks to 5, 2.5 and so on,
    // and is under 0.05 after eight frames. Running out of frames is not reported, so callers must
    // check where the driver ended up.
    void SteerTo(ScrewdriverGameplayMan* gm, Vector3 goal, int frames = 60) {
        for (int i = 0; i < frames; ++i) {
            const Vector3 at = gm->ScrewDriver->position();
            // Once a screw takes the driver the finger stops: dragging on would pull it off again.
            if ((goal - at).magnitude() < 0.05f || gm->CurrentScrewTriggered) break;
            const Vector3 step = at + (goal - at) * 0.5f;
            // Only the difference of two projected points is added, so the finger keeps its place
            // on the housing instead of jumping to the pivot.
            finger = finger + (GameWorld::ScreenOf(step) - GameWorld::ScreenOf(at));
            w.Move(finger);
            w.Frame();
        }
    }
    // Lowers the driver's tip onto a screw's head and lets the snap settle.
    void SnapOnto(ScrewdriverGameplayMan* gm, Screw* screw) {
        TakeDriver(gm);
        const Vector3 head = screw->transform()->position();
        // The sideways move comes first, at the present height. On a slanted path the driver could
        // meet another screw's zone, and SteerTo would stop there.
        SteerTo(gm, {head.x, gm->ScrewDriver->position().y, 0});
        // The goal lies 10 above the head, but the steering normally ends sooner, as soon as a
        // screw has taken the driver.
        SteerTo(gm, {head.x, head.y + 9.f + 1.f, 0});
        w.Release(finger);
        w.RunFor(0.5f);
    }
    // Holds a driver button (0 drives in, 1 out) for a time.
    void Hold(ScrewdriverGameplayMan* gm, int button, float seconds) {
        // The button rides on the driver, so its screen position is read just before the press.
        // The release uses the same point, as the finger doesn't move during the hold.
        const Vector2 at = GameWorld::ScreenOf(gm->Buttons[static_cast<size_t>(button)]->transform()->position());
        w.Press(at);
        w.RunFor(seconds);
        w.Release(at);
        w.Frame();
    }
    // Pulls the driver off its screw: a press on the housing and a sideways drag of `pixels`.
    void PullSideways(ScrewdriverGameplayMan* gm, float pixels) {
        TakeDriver(gm);
        // Five equal moves make a drag rather than a jump: a pull of 60 goes through 12, 24, 36,
        // 48 and 60 pixels. `finger` stays at the start until the loop ends, because every offset
        // is measured from there.
        for (int i = 1; i <= 5; ++i) {
            w.Move(finger + Vector2(pixels * i / 5.f, 0));
            w.Frame();
        }
        // The touch is still down here. The caller releases at `finger`, which lets a test look at
        // the state in the middle of a drag.
        finger = finger + Vector2(pixels, 0);
    }

    GameWorld w;
    Vector2 finger;
};

TEST_F(ScrewdriverTest, EnteringShowsASocketOtherThanTheLastOneAndSavesIt) {
    // With 1 stored before each entry, only sockets 0 and 2 may come up. Four entries give a wrong
    // repeat of socket 1 more chances to show.
    for (int run = 0; run < 4; ++run) {
        auto* gm = Enter(1);
        ASSERT_NE(gm, nullptr) << w.failure();
        const int shown = PlayerPrefs::GetInt(ScrewdriverGameplayMan::kLevelKey);
        EXPECT_NE(shown, 1);
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* s = gm->Sockets[static_cast<size_t>(i)].get();
            EXPECT_EQ(s->activeSelf(), i == shown) << "socket " << i;
        }
        EXPECT_FLOAT_EQ(gm->Sockets[static_cast<size_t>(shown)]->transform()->localPosition().x, 0.f);
        EXPECT_FALSE(gm->SocketChangeButton->activeSelf());
        // Leaving the game lets the next pass enter from the tile again instead of finding it
        // already open.
        ASSERT_TRUE(w.PressHome()) << w.failure();
    }
}

TEST_F(ScrewdriverTest, EveryScrewDrivenInShowsTheChangeButtonWhichBringsTheNextSocket) {
    auto* gm = Enter(0);
    ASSERT_NE(gm, nullptr) << w.failure();
    SocketManager* socket = Shown(gm);
    // Kept now because CurrentSocket() gives the new index after the change, and the old socket is
    // checked later by this number.
    const int first = gm->CurrentSocket();
    for (size_t i = 0; i < socket->_Screws.size(); ++i) {
        Screw* screw = socket->_Screws[i].get();
        // From the second screw on, the driver still sits on the previous one. It has to come off
        // first, since SteerTo stops at once while any screw holds the driver.
        if (i > 0) {
            PullSideways(gm, 60);
            w.Release(finger);
            w.Frame();
            EXPECT_FALSE(Driver(gm)->IsLockedIntoScrew) << "a 60 pixel pull frees the driver";
        }
        SnapOnto(gm, screw);
        ASSERT_TRUE(screw->m_ScrewCollider->issnapped) << "screw " << i;
        EXPECT_EQ(gm->CurrentScrewTriggered.get(), screw);
        // A local position is measured from the parent, so a length near zero means the driver
        // lies exactly on the origin of whatever holds it.
        EXPECT_NEAR(gm->ScrewDriver->localPosition().magnitude(), 0.f, 1e-3f) << "the driver sits on the head";
        Hold(gm, 0, 2.5f);
        EXPECT_LE(screw->height(), kScrewIn + 1e-3f);
        EXPECT_TRUE(screw->IsScrewFullTight);
        // Checked after every screw, so the button must stay hidden until the last. With four
        // screws, the passes for 0, 1 and 2 expect it hidden and only pass 3 expects it shown.
        EXPECT_EQ(gm->SocketChangeButton->activeSelf(), i + 1 == socket->_Screws.size());
    }
    // Out again a little: the button goes at the next physics step; back in, it returns.
    Hold(gm, 1, 0.3f);
    EXPECT_GT(socket->_Screws.back()->height(), kScrewIn);
    EXPECT_FALSE(gm->SocketChangeButton->activeSelf());
    // Driving in lasts longer than the 0.3 s out, so the screw is fully in again and the button
    // has to come back.
    Hold(gm, 0, 1.f);
    ASSERT_TRUE(gm->SocketChangeButton->activeSelf());

    w.TapRect(gm->SocketChangeButton->transform());
    // The sockets need time to trade places. Read too early, their x positions would not yet be
    // the final 45 and 0.
    w.RunFor(1.f);
    const int next = gm->CurrentSocket();
    EXPECT_NE(next, first);
    EXPECT_EQ(PlayerPrefs::GetInt(ScrewdriverGameplayMan::kLevelKey), next);
    EXPECT_FALSE(gm->Sockets[static_cast<size_t>(first)]->activeSelf());
    EXPECT_FLOAT_EQ(gm->Sockets[static_cast<size_t>(first)]->transform()->localPosition().x, 45.f);
    EXPECT_NEAR(gm->Sockets[static_cast<size_t>(next)]->transform()->localPosition().x, 0.f, 1e-3f);
    // Shown() now gives the new socket, while `socket` above still points at the old one. The new
    // screws must all start fully out.
    for (auto& s : Shown(gm)->_Screws) EXPECT_FLOAT_EQ(s->height(), kScrewOut);
    EXPECT_TRUE(Driver(gm)->IsMoveAllowed);
    EXPECT_FALSE(Driver(gm)->IsLockedIntoScrew);
    // The driver must hang under the game's root again. Left under the old screw, it would be
    // hidden along with that socket.
    EXPECT_EQ(gm->ScrewDriver->parent(), gm->transform());
    EXPECT_FALSE(gm->SocketChangeButton->activeSelf());
    // The new socket's screws take the driver again.
    SnapOnto(gm, Shown(gm)->_Screws.front().get());
    EXPECT_TRUE(Shown(gm)->_Screws.front()->m_ScrewCollider->issnapped);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(ScrewdriverTest, AShortPullKeepsTheDriverOnItsScrewAndAHeldButtonKeepsItStill) {
    auto* gm = Enter(0);
    ASSERT_NE(gm, nullptr) << w.failure();
    Screw* screw = Shown(gm)->_Screws.front().get();
    SnapOnto(gm, screw);
    ASSERT_TRUE(screw->m_ScrewCollider->issnapped);
    PullSideways(gm, 40);
    EXPECT_TRUE(screw->m_ScrewCollider->isTriggered) << "40 pixels keep it";
    // This pull presses the housing anew, so its 50 pixels count from the driver's present place
    // and not from the end of the first drag.
    PullSideways(gm, 50);
    EXPECT_FALSE(screw->m_ScrewCollider->isTriggered) << "50 more free it";
    // The zone has to be off right after the pull, or the screw would take back a driver that is
    // still close to it.
    EXPECT_FALSE(screw->m_ScrewCollider->zoneEnabled());
    w.RunFor(0.3f);
    EXPECT_TRUE(screw->m_ScrewCollider->zoneEnabled()) << "the zone takes the driver again 0.25 s later";
    w.Release(finger);
    w.Frame();

    // While a button is held the driver cannot be dragged; the bit spins freely off a screw.
    SteerTo(gm, {gm->ScrewDriver->position().x, 22.f, 0});
    w.Release(finger);
    w.RunFor(0.3f);
    // Precondition for the next part: the driver must be free, because a held driver would stand
    // still for another reason and the check would prove nothing.
    ASSERT_EQ(gm->CurrentScrewTriggered.get(), nullptr);
    const Vector3 before = gm->ScrewDriver->position();
    const Quaternion bitBefore = gm->ScrewDriver->Find("Bit")->localRotation();
    const Vector2 button = GameWorld::ScreenOf(gm->Buttons[0]->transform()->position());
    w.Press(button);
    // The finger wanders 200 pixels right and 100 down from the button without lifting. The press
    // still belongs to the button, so the driver must neither move nor drop the press.
    for (int i = 1; i <= 10; ++i) {
        w.Move(button + Vector2(20.f * i, -10.f * i));
        w.Frame();
    }
    EXPECT_TRUE(gm->CheckIfAnyButtonOfScrewdriverPressed());
    EXPECT_LT((gm->ScrewDriver->position() - before).magnitude(), 1e-4f);
    EXPECT_GT(std::abs(Quaternion::Angle(gm->ScrewDriver->Find("Bit")->localRotation(), bitBefore)), 10.f)
        << "the bit spins freely";
    w.Release(button + Vector2(200, -100));
    w.Frame();
    EXPECT_FALSE(gm->CheckIfAnyButtonOfScrewdriverPressed());

    // Dragged far past the limits, the driver stops at them.
    TakeDriver(gm);
    // The offsets grow from a fixed start, up to 4000 pixels left and up. That is far enough for
    // the driver to reach its lowest x and its highest y, and the exact comparison below holds
    // because it stops on the limit itself.
    for (int i = 1; i <= 20; ++i) {
        w.Move(finger + Vector2(-200.f * i, 200.f * i));
        w.Frame();
    }
    w.Release(finger + Vector2(-4000, 4000));
    EXPECT_FLOAT_EQ(gm->ScrewDriver->position().x, Driver(gm)->PlayerLimit_X.x);
    EXPECT_FLOAT_EQ(gm->ScrewDriver->position().y, Driver(gm)->PlayerLimit_Y.y);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(ScrewdriverTest, AFullScrewSilencesTheMotorUntilTheButtonIsLetGo) {
    auto* gm = Enter(0);
    ASSERT_NE(gm, nullptr) << w.failure();
    Screw* screw = Shown(gm)->_Screws.front().get();
    SnapOnto(gm, screw);
    const Vector2 in = GameWorld::ScreenOf(gm->Buttons[0]->transform()->position());
    // Pressed by hand instead of through Hold, which would release before the checks. The silence
    // has to be seen while the button is still down.
    w.Press(in);
    w.RunFor(2.5f);
    EXPECT_TRUE(screw->IsScrewFullTight);
    EXPECT_FALSE(gm->IsPlay_ScrewdriverRotationSound);
    EXPECT_FALSE(gm->Buttons[0]->ScrewingSound->isPlaying());
    w.Release(in);
    w.Frame();
    // Letting go sets the flag again, so the next press can sound.
    EXPECT_TRUE(gm->IsPlay_ScrewdriverRotationSound);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

// A stored index from outside the list (an older build had more sockets) is read within it: entry and
// the change both land on a real socket.
TEST_F(ScrewdriverTest, AStoredIndexOutsideTheSocketsIsClamped) {
    for (int stored : {9, -4}) {
        auto* gm = Enter(stored);
        ASSERT_NE(gm, nullptr) << w.failure();
        const int shown = PlayerPrefs::GetInt(ScrewdriverGameplayMan::kLevelKey);
        EXPECT_TRUE(shown >= 0 && shown < 3) << shown;
        // Entry has saved a valid index by now. The bad one is put back so that the change, too,
        // has to cope with it.
        PlayerPrefs::SetInt(ScrewdriverGameplayMan::kLevelKey, stored);
        gm->ChangeLevel();
        w.RunFor(1.f);
        const int next = PlayerPrefs::GetInt(ScrewdriverGameplayMan::kLevelKey);
        EXPECT_TRUE(next >= 1 && next < 3) << next << ": moved on from socket 0";
        EXPECT_TRUE(gm->Sockets[static_cast<size_t>(next)]->activeSelf());
        EXPECT_TRUE(w.Errors().empty()) << (w.Errors().empty() ? "" : w.Errors()[0]);
        ASSERT_TRUE(w.PressHome()) << w.failure();
    }
}

// With one socket there is no other to draw: entering and the change keep that socket.
TEST_F(ScrewdriverTest, OneSocketAloneIsShownAndKept) {
    // The template is edited before Enter, because the game in the world is made from it on entry.
    ASSERT_TRUE(w.EditTemplate("Screwdriver", [](engine::GameObject* root) {
        auto* gm = root->GetComponent<ScrewdriverGameplayMan>();
        gm->Sockets.resize(1);
    }));
    auto* gm = Enter(0);
    ASSERT_NE(gm, nullptr) << w.failure();
    ASSERT_EQ(gm->Sockets.size(), 1u);
    EXPECT_TRUE(gm->Sockets[0]->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(ScrewdriverGameplayMan::kLevelKey), 0);
    SnapOnto(gm, Shown(gm)->_Screws.front().get());
    // The screw is driven in first. Otherwise finding it fully out after the change would not show
    // that the socket was reset.
    Hold(gm, 0, 2.5f);
    gm->ChangeLevel();
    w.RunFor(1.f);
    EXPECT_TRUE(gm->Sockets[0]->activeSelf());
    EXPECT_NEAR(gm->Sockets[0]->transform()->localPosition().x, 0.f, 1e-3f);
    EXPECT_FLOAT_EQ(Shown(gm)->_Screws.front()->height(), kScrewOut) << "the socket starts over";
    EXPECT_TRUE(Driver(gm)->IsMoveAllowed);
    ASSERT_TRUE(w.PressHome()) << w.failure();
}

TEST_F(ScrewdriverTest, TheDriverHangsOverTheSocketWithItsButtonsAndShadow) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    auto* gm = Enter(1);
    ASSERT_NE(gm, nullptr) << w.failure();
    w.RunFor(0.2f);
    auto shot = w.Screenshot("screwdriver_socket.png");
    using kit::testing::AroundWorld;
    using kit::testing::RegionIs;
    // Sample points are taken from the live transforms, so the colour checks follow the driver and
    // its buttons if the layout moves.
    const Vector3 in = gm->Buttons[0]->transform()->position() + Vector3(0, 0, -0.4f);
    const Vector3 out = gm->Buttons[1]->transform()->position() + Vector3(0, 0, -0.4f);
    EXPECT_TRUE(RegionIs(*shot, {"the green drive-in button", AroundWorld(in + Vector3(0.7f, 0.45f, 0), 5),
                                 engine::Color(0.2f, 0.7f, 0.3f), 0.25f}));
    EXPECT_TRUE(RegionIs(*shot, {"the red drive-out button", AroundWorld(out + Vector3(0.7f, 0.45f, 0), 5),
                                 engine::Color(0.85f, 0.25f, 0.2f), 0.25f}));
    EXPECT_TRUE(
        RegionIs(*shot, {"the yellow housing", AroundWorld(gm->ScrewDriver->position() + Vector3(0, 5.5f, -1.6f), 6),
                         engine::Color(1.f, 0.76f, 0.12f), 0.3f}));
    EXPECT_TRUE(RegionIs(*shot, {"the white socket plate", AroundWorld(Vector3(-2.5f, 0.75f, -3.f), 6),
                                 engine::Color(0.95f, 0.95f, 0.93f), 0.2f}));
    EXPECT_TRUE(RegionIs(
        *shot, {"the wooden bench", AroundWorld(Vector3(0, 0, -8.5f), 8), engine::Color(0.7f, 0.5f, 0.3f), 0.2f}));

    // On a screw and driven in: the driver stands on its head, its shadow at its foot, the change
    // button waiting for the other screws.
    Screw* screw = Shown(gm)->_Screws.front().get();
    SnapOnto(gm, screw);
    Hold(gm, 0, 2.5f);
    ASSERT_TRUE(screw->IsScrewFullTight);
    auto driven = w.Screenshot("screwdriver_driven.png");
    // Read after the drive, so the samples sit where the screw ended up and not where it started.
    const Vector3 head = screw->transform()->position();
    EXPECT_TRUE(RegionIs(*driven, {"the steel bit on the head", AroundWorld(head + Vector3(0, 1.5f, 0), 2),
                                   engine::Color(0.75f, 0.77f, 0.8f), 0.25f, 0.5f}));
    // Compares two patches of the same picture rather than a fixed colour, so overall lighting
    // matters little and only the difference made by the shadow counts.
    EXPECT_TRUE(kit::testing::Differ(*driven, AroundWorld(head + Vector3(0, 0, 1.2f), 3),
                                     AroundWorld(head + Vector3(0, 0.8f, 3.8f), 3), 0.08f))
        << "the shadow darkens the plate behind the screw";
}

}  // namespace
}  // namespace games::screwdriver
