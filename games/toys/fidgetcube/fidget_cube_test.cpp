/*
 * Plays the finished game with a scripted pointer: it enters from the home tile, turns world
 * positions into screen points, presses, moves and releases there, and then reads the controllers'
 * flags, sounds and rotations. A pointer change is followed by a frame before its effect is
 * checked, because the parts react during the frame. One table of accessors takes the four
 * sound-while-moving controls through the same script, while the switch, the dial's angle and the
 * cube's own turning have tests of their own. The last test compares rendered pictures and is
 * skipped where nothing can be rendered.
 */
#include <cmath>
#include <functional>
#include <string>

#include "games/common/testing/game_test.h"
#include "games/toys/fidgetcube/fidget_controls.h"

namespace games::fidgetcube {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using kit::testing::GameWorld;

// The framework builds a new fixture for each test, so a part turned or a camera moved in one test
// does not carry over into the next.
class FidgetCubeTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use cube without
    // checking it.
    void SetUp() override {
        ASSERT_NE(w.EnterFromTile("Fidget Cube"), nullptr) << w.failure();
        cube = w.Find("Cube");
        ASSERT_NE(cube, nullptr);
        w.Frame();
    }
    // The screen point of an object's origin plus an offset along the world's axes, not the
    // object's. It holds for the current pose only and has to be asked for again once the camera
    // or the cube has moved.
    Vector2 On(const std::string& name, Vector3 offset = Vector3::zero) {
        GameObject* go = w.Find(name);
        EXPECT_NE(go, nullptr) << name;
        return GameWorld::ScreenOf(go->transform()->position() + offset);
    }

    GameWorld w;
    GameObject* cube = nullptr;
};

// One sound-while-moving control: its flags, its sound and what turns when it moves.
struct MovingCase {
    const char* what;
    const char* object;
    Vector3 grip;  // from the object's origin to where the finger takes it (world)
    // The controls name their flags and sounds differently. These accessors hide that, so one
    // script can serve all four.
    std::function<bool(GameObject*)> active, grabbed;
    std::function<engine::AudioSource*(GameObject*)> sound;
    // The rotation the drag is expected to change, which need not be the object's own: for the
    // joystick it is the handle's.
    std::function<Quaternion(GameObject*)> turned;
};

// The accessors look the component up at each call, so the table holds no pointers into a game
// world. The dial's grip lies off its centre because the dial follows the direction in which the
// finger points.
std::vector<MovingCase> MovingCases() {
    return {
        {"gear",
         "Gear2",
         {0, 0, -0.1f},
         [](GameObject* g) { return g->GetComponent<GearsController>()->isRotating; },
         [](GameObject* g) { return g->GetComponent<GearsController>()->isGears; },
         [](GameObject* g) { return g->GetComponent<GearsController>()->gearSound.get(); },
         [](GameObject* g) { return g->transform()->localRotation(); }},
        {"track ball",
         "TrackBall",
         {0, 0, -0.2f},
         [](GameObject* g) { return g->GetComponent<TrackBallController>()->isRotating; },
         [](GameObject* g) { return g->GetComponent<TrackBallController>()->isTrackBall; },
         [](GameObject* g) { return g->GetComponent<TrackBallController>()->rollBallSound.get(); },
         [](GameObject* g) { return g->transform()->rotation(); }},
        {"joystick",
         "Joystick",
         {0, 0.55f, 0},
         [](GameObject* g) { return g->GetComponent<JoystickController>()->isDragging; },
         [](GameObject* g) { return g->GetComponent<JoystickController>()->isJoystick; },
         [](GameObject* g) { return g->GetComponent<JoystickController>()->joystick.get(); },
         [](GameObject* g) { return g->GetComponent<JoystickController>()->joystickHandle->localRotation(); }},
        {"dial",
         "Dial",
         {0.2f, 0.25f, 0},
         [](GameObject* g) { return g->GetComponent<RotatorController>()->isSpinning; },
         [](GameObject* g) { return g->GetComponent<RotatorController>()->isRotator; },
         [](GameObject* g) { return g->GetComponent<RotatorController>()->rotationSound.get(); },
         [](GameObject* g) { return g->transform()->localRotation(); }},
    };
}

// Each part turns under a scripted drag; its sound starts with the motion, stops 0.1 s after the
// finger stops, starts again from its beginning when it moves on, and stops on release.
TEST_F(FidgetCubeTest, EachPartTurnsUnderADragWithItsSoundOnlyWhileTheFingerMoves) {
    // The four controls run one after another in the same world. The resting rotation and the log
    // are therefore taken afresh for each, or an earlier control's messages could satisfy the
    // checks.
    for (const MovingCase& c : MovingCases()) {
        SCOPED_TRACE(c.what);
        GameObject* go = w.Find(c.object);
        ASSERT_NE(go, nullptr);
        const Quaternion rest = c.turned(go);
        const Vector2 at = GameWorld::ScreenOf(go->transform()->position() + c.grip);
        w.ClearLog();
        w.Press(at);
        w.Frame();
        ASSERT_TRUE(c.grabbed(go)) << "the press on the part takes it";
        EXPECT_TRUE(c.active(go));
        EXPECT_TRUE(c.sound(go)->isPlaying());
        // A slow circle keeps it moving (the dial turns where the finger points).
        Vector2 p = at;
        for (int i = 0; i < 12; ++i) {
            // The circle has a radius of 14 pixels and starts at the grip itself: i = 0 gives no
            // offset. The last step stands at 5.5 radians, short of the full 6.28, so the finger
            // does not end where it began and the part should not be back at rest.
            p = at + Vector2(14.f * std::cos(i * 0.5f) - 14.f, 14.f * std::sin(i * 0.5f));
            w.Move(p);
            w.Frame();
        }
        EXPECT_FALSE(c.turned(go) == rest) << "it turned";
        EXPECT_TRUE(c.sound(go)->isPlaying());
        // Still for 0.1 s: silent and holding.
        w.RunFor(0.15f);
        EXPECT_TRUE(w.log().Contains("Mouse is static"));
        EXPECT_FALSE(c.sound(go)->isPlaying());
        EXPECT_FALSE(c.active(go));
        EXPECT_TRUE(c.grabbed(go));
        const Quaternion held = c.turned(go);
        // Five more frames with the finger down but still: the part has to hold its angle.
        w.RunFrames(5);
        EXPECT_TRUE(c.turned(go) == held);
        // On again: the sound from its start.
        w.ClearLog();
        w.Move(p + Vector2(20, 12));
        w.Frame();
        EXPECT_TRUE(w.log().Contains("Mouse is moving"));
        EXPECT_TRUE(c.active(go));
        EXPECT_TRUE(c.sound(go)->isPlaying());
        // A sound that had merely been paused would resume from where the circle left it. A time
        // this close to zero shows a restart.
        EXPECT_LT(c.sound(go)->time(), 0.05f);
        // One more move just before letting go, so the sound is still running and it is the
        // release that stops it, not the idle time.
        w.Move(p + Vector2(34, 20));
        w.Frame();
        w.Release(p + Vector2(34, 20));
        w.Frame();
        EXPECT_FALSE(c.sound(go)->isPlaying());
        EXPECT_FALSE(c.active(go));
        EXPECT_FALSE(c.grabbed(go));
        // The joystick alone is checked for springing back. The other parts are not expected to
        // return.
        if (std::string(c.what) == "joystick") {
            EXPECT_TRUE(c.turned(go) == go->GetComponent<JoystickController>()->originalRotation)
                << "back to rest on release";
        }
    }
}

TEST_F(FidgetCubeTest, APressBesideAGearThatSlidesOverItTurnsNothing) {
    GameObject* gear = w.Find("Gear1");
    const Quaternion rest = gear->transform()->localRotation();
    // The gear's box reaches 0.3 from its centre to a side and 0.42 to a corner, so a press 0.45
    // above the centre misses it.
    const Vector2 beside = GameWorld::ScreenOf(gear->transform()->position() + Vector3(0, 0.45f, -0.05f));
    const Vector2 over = GameWorld::ScreenOf(gear->transform()->position());
    w.Press(beside);
    w.Frame();
    // Ten even steps, the last exactly on the gear's centre, so the held finger really does pass
    // over the gear.
    for (int i = 1; i <= 10; ++i) {
        w.Move(Vector2::Lerp(beside, over, i / 10.f));
        w.Frame();
    }
    // The grab is decided at the press, so reaching the gear later with the finger already down
    // must not take it.
    EXPECT_FALSE(gear->GetComponent<GearsController>()->isGears);
    EXPECT_TRUE(gear->transform()->localRotation() == rest);
    EXPECT_FALSE(gear->GetComponent<GearsController>()->gearSound->isPlaying());
    w.Release(over);
    w.Frame();
}

TEST_F(FidgetCubeTest, TheSwitchFlipsWithASoundOnlyWhenItsSideChanges) {
    auto* lever = w.Find("Switch")->GetComponent<SwitchController>();
    // Down (the switch reacts in that frame; its click is short), then up.
    bool sounded = false;
    // Stops any earlier click first, so that a playing sound can only come from this tap, and
    // reads it between press and release, before the short click can run out.
    auto tap = [&](const char* side) {
        lever->switchFlip->Stop();
        const Vector2 at = On(side, Vector3(0, 0.15f, 0));
        w.Press(at);
        w.Frame();
        sounded = lever->switchFlip->isPlaying();
        w.Release(at);
        w.Frame();
    };
    // Neither flag is set at the start, so the first tap counts as a change whichever half it
    // lands on.
    EXPECT_FALSE(lever->isUp);
    EXPECT_FALSE(lever->isDown);
    tap("SwitchUp");
    // The names pair up crosswise: a tap on the half tagged up sets isDown and moves the lever to
    // upRotation, and a tap on the other half sets isUp with downRotation. Code that reads the
    // flags relies on this pairing.
    EXPECT_TRUE(lever->isDown);
    EXPECT_FALSE(lever->isUp);
    EXPECT_TRUE(sounded) << "the first tap flips";
    EXPECT_TRUE(lever->transform()->localRotation() == lever->upRotation);
    tap("SwitchUp");
    EXPECT_FALSE(sounded) << "the same side again: no flip";
    tap("SwitchDown");
    EXPECT_TRUE(lever->isUp);
    EXPECT_TRUE(sounded);
    EXPECT_TRUE(lever->transform()->localRotation() == lever->downRotation);
    // The lever is built at -60, so it starts out in downRotation and the first tap on the up half
    // swings it by 40 degrees.
    EXPECT_TRUE(lever->upRotation == Quaternion::Euler(-100, 0, 0));
    EXPECT_TRUE(lever->downRotation == Quaternion::Euler(-60, 0, 0));
}

TEST_F(FidgetCubeTest, TheDialPointsWhereTheFingerIsLessItsParentsTilt) {
    GameObject* dial = w.Find("Dial");
    // Square to the camera, its parent tilted by 30 degrees about x.
    cube->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    w.Find("DialMount")->transform()->SetLocalRotation(Quaternion::Euler(30, 0, 0));
    w.Frame();
    // Taken after the frame that follows the new pose. Both finger points below are offsets from
    // it and stay within the dial's 0.46 half-width, because the dial moves only while the ray
    // hits a collider.
    const Vector3 centre = dial->transform()->position();
    w.Press(GameWorld::ScreenOf(centre + Vector3(0, 0.2f, 0)));
    w.Frame();
    ASSERT_TRUE(dial->GetComponent<RotatorController>()->isRotator);
    w.Move(GameWorld::ScreenOf(centre + Vector3(0.35f, 0, 0)));
    w.Frame();
    float angle = 0;
    Vector3 axis;
    dial->transform()->localRotation().ToAngleAxis(angle, axis);
    // One rotation can be given as an angle about an axis or as the negative angle about the
    // opposite axis, so both are compared without their sign.
    EXPECT_NEAR(std::fabs(angle), 130.f, 4.f);
    // The turn has to be purely about the dial's own x, the normal of its face, with no wobble
    // from the tilted mount.
    EXPECT_NEAR(std::fabs(axis.x), 1.f, 1e-3f);
    w.Release(GameWorld::ScreenOf(centre + Vector3(0.35f, 0, 0)));
    w.Frame();
}

TEST_F(FidgetCubeTest, ADragOnTheCubeTurnsItAndOnlyNearCamerasTurnItFromAPart) {
    const Quaternion rest = cube->transform()->rotation();
    // A spot low on the left of the front face, clear of the gears above and of the track ball in
    // the middle, so the press lands on the cube itself.
    const Vector2 body = GameWorld::ScreenOf(cube->transform()->TransformPoint({-0.85f, -0.9f, -1.2f}));
    ASSERT_EQ(w.TopmostObjectAt(body), nullptr);
    w.Press(body);
    w.Frame();
    for (int i = 1; i <= 10; ++i) {
        w.Move(body + Vector2(12.f * i, 0));
        w.Frame();
    }
    w.Release(body + Vector2(120, 0));
    w.Frame();
    EXPECT_FALSE(cube->transform()->rotation() == rest) << "dragged by its body";

    // A drag on a gear turns the gear; the cube's touch path needs a hit within ten units.
    cube->transform()->SetRotation(rest);
    w.Frame();
    // Recorded after the cube has been put back, so the comparisons below do not include the turn
    // from the first drag.
    const Quaternion before = cube->transform()->rotation();
    const Quaternion gearBefore = w.Find("Gear3")->transform()->localRotation();
    const Vector2 gear = On("Gear3", Vector3(0, 0, -0.1f));
    w.Drag(gear, gear + Vector2(60, 0), 10);
    w.Frame();
    EXPECT_FALSE(w.Find("Gear3")->transform()->localRotation() == gearBefore);
    EXPECT_TRUE(cube->transform()->rotation() == before) << "the camera is beyond ten units of any part";
    // From here the third gear is about 6.6 units away, where it was about 12.2 before, so the
    // same drag now falls within the cube's touch range.
    w.Find("Main Camera")->transform()->SetLocalPosition({0, 0.2f, -8.f});
    w.Frame();
    // The camera has moved, so the gear's earlier screen point no longer applies.
    const Vector2 nearGear = On("Gear3", Vector3(0, 0, -0.1f));
    w.Drag(nearGear, nearGear + Vector2(60, 0), 10);
    w.Frame();
    EXPECT_FALSE(cube->transform()->rotation() == before);
}

TEST_F(FidgetCubeTest, ScreenshotsBeforeAndAfterTurningTheParts) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    auto before = w.Screenshot("fidget_cube_before.png");
    ASSERT_TRUE(before);
    EXPECT_TRUE(kit::testing::RegionIs(
        *before, {"the red track ball",
                  kit::testing::AroundWorld(w.Find("TrackBall")->transform()->position() + Vector3(0, 0, -0.3f), 14),
                  engine::Color(0.85f, 0.15f, 0.2f), 0.25f, 0.6f}));
    // This spot is on the front plate, right of the track ball and below the gears, so the colour
    // to expect is the plate's darker teal and not the brighter body's.
    EXPECT_TRUE(kit::testing::RegionIs(
        *before,
        {"the teal cube", kit::testing::AroundWorld(cube->transform()->TransformPoint({0.72f, -0.3f, -1.22f}), 10),
         engine::Color(0.1f, 0.45f, 0.5f), 0.2f, 0.6f}));
    // Both world points are fixed before anything turns. The same patches of screen are compared
    // afterwards, and a part that has left its place shows up as a change of colour there.
    const Vector3 mark = w.Find("Dial")->transform()->TransformPoint({0.2f, 0.28f, 0});
    const Vector3 lever = w.Find("Switch")->transform()->TransformPoint({0, 0, 0.4f});
    // Turn the dial half round and flip the switch.
    const Vector2 dial = On("Dial", Vector3(0.2f, 0.25f, 0));
    w.Press(dial);
    w.Frame();
    for (int i = 1; i <= 12; ++i) {
        // Twelve equal steps, the last of which is the release point, so letting go adds no jump.
        w.Move(dial + Vector2(-10.f * i, -16.f * i));
        w.Frame();
    }
    w.Release(dial + Vector2(-120, -192));
    w.Frame();
    w.Tap(On("SwitchUp", Vector3(0, 0.15f, 0)));
    w.RunFrames(2);
    auto after = w.Screenshot("fidget_cube_after.png");
    ASSERT_TRUE(after);
    const engine::Rect markArea = kit::testing::AroundWorld(mark, 6), leverArea = kit::testing::AroundWorld(lever, 6);
    // The mark and the knob are almost equally red, 0.95 and 0.96, but differ in green, 0.3
    // against 0.96. The green half of the sum is what shows that the mark has gone.
    EXPECT_GT(
        std::fabs(kit::testing::MeanColour(*before, markArea).r - kit::testing::MeanColour(*after, markArea).r) +
            std::fabs(kit::testing::MeanColour(*before, markArea).g - kit::testing::MeanColour(*after, markArea).g),
        0.1f)
        << "the dial's mark has moved";
    EXPECT_GT(
        std::fabs(kit::testing::MeanColour(*before, leverArea).r - kit::testing::MeanColour(*after, leverArea).r) +
            std::fabs(kit::testing::MeanColour(*before, leverArea).b - kit::testing::MeanColour(*after, leverArea).b),
        0.1f)
        << "the switch has flipped";
}

}  // namespace
}  // namespace games::fidgetcube
