/*
 * Runs the motion behaviours in a simulated world whose clock the tests advance by frames or by
 * seconds. Expected positions and angles are computed from speed times elapsed time, with
 * tolerances where a result depends on frame boundaries. Delays are checked just before and just
 * after they are due. Static state such as GlobalSpeedup and isFirst outlives a single test, so
 * the tests that use it set it back themselves.
 */
#include "shell/motion.h"

#include <gtest/gtest.h>

#include "engine/physics3d/physics3d.h"
#include "engine/testing/world.h"

namespace shell {
namespace {

using engine::Quaternion;
using engine::Vector3;

class MotionTest : public ::testing::Test {
protected:
    template <class T>
    T* Make(const char* name = "Mover") {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    engine::testing::World world;
};

TEST_F(MotionTest, TheObjectMoverSwingsScaleAndHeightWithinItsRange) {
    auto* mover = Make<ObjectMover>();
    mover->transform()->SetPosition(Vector3(0, 2, 0));
    // The mover takes its centre from the position at Start, so the height of 2 is set before this
    // first frame.
    world.Frame();
    float minScale = 10, maxScale = -10, minY = 10, maxY = -10;
    // At speed 1 a full swing over the 0.2 range and back takes 0.4 s, so about four seconds of
    // frames reach both bounds many times.
    for (int i = 0; i < 60 * 4; ++i) {
        world.Frame();
        const Vector3 s = mover->transform()->localScale();
        const float y = mover->transform()->position().y;
        EXPECT_FLOAT_EQ(s.x, s.y);
        minScale = std::min(minScale, s.x), maxScale = std::max(maxScale, s.x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    EXPECT_NEAR(minScale, 0.9f, 0.02f);
    EXPECT_NEAR(maxScale, 1.1f, 0.02f);
    EXPECT_NEAR(minY, 1.9f, 0.02f);
    EXPECT_NEAR(maxY, 2.1f, 0.02f);
    // One unit per second: from the top to the bottom of the height range in 0.2 s.
    world.RunUntil([&] { return mover->transform()->position().y >= 2.099f; });
    // Half of that time brings it back to the start height of 2.
    world.RunFor(0.1f);
    EXPECT_NEAR(mover->transform()->position().y, 2.f, 0.02f);
}

TEST_F(MotionTest, OneLongFrameDoesNotLeaveTheObjectMoverOutsideItsRange) {
    auto* mover = Make<ObjectMover>();
    world.Frame();
    world.Step(0.75f);  // a hitch: far past both bounds in one step
    // Each following frame is checked, because a value that only reversed its direction after the
    // hitch would stay out of range for many frames before coming back.
    for (int i = 0; i < 120; ++i) {
        world.Frame();
        const Vector3 s = mover->transform()->localScale();
        ASSERT_GE(s.x, 0.9f - 0.02f);
        ASSERT_LE(s.x, 1.1f + 0.02f);
        // Holds only if the correction at the bound is applied to y as well as x.
        ASSERT_FLOAT_EQ(s.x, s.y);
        ASSERT_LE(std::abs(mover->transform()->position().y), 0.1f + 0.02f);
    }
}

TEST_F(MotionTest, RotatorsAndMoversTurnAndMoveOnTheirOwnAxes) {
    auto* rotator = Make<MyRotator>("Rotator");
    rotator->Speed = 90.f;
    auto* planet = Make<PlanetRotate>("Planet");
    planet->InitialOrientation = Vector3(0, 0, 30);
    planet->RotationOrientation = Vector3(0, 45, 0);
    auto* move = Make<NewGamesAutoMove>("Mover");
    move->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // its forward is the world's right
    move->speed = Vector3(0, 0, 2);
    auto* spin = Make<NewGamesAutoRotate>("Spin");
    spin->speed = Vector3(0, 0, -30);
    auto* target = engine::GameObject::Create("Target");
    auto* follow = Make<CameraFollow>("Camera");
    follow->transform()->SetPosition(Vector3(0, 0, -10));
    follow->target = target->transform();

    struct At {
        float seconds;
    } times[] = {{0.5f}, {1.f}, {2.f}};
    float elapsed = 0;
    for (At at : times) {
        SCOPED_TRACE(at.seconds);
        // The listed times are totals since the start, so only the difference is run: 0.5 s, 0.5
        // s, then 1 s.
        world.RunFor(at.seconds - elapsed);
        elapsed = at.seconds;
        EXPECT_TRUE(rotator->transform()->localRotation() == Quaternion::Euler(0, 0, 90.f * at.seconds));
        EXPECT_TRUE(planet->transform()->localRotation() ==
                    Quaternion::Euler(0, 0, 30) * Quaternion::Euler(0, 45.f * at.seconds, 0));
        EXPECT_NEAR(move->transform()->position().x, 2.f * at.seconds, 1e-3f);
        EXPECT_NEAR(move->transform()->position().z, 0.f, 1e-3f);
        EXPECT_TRUE(spin->transform()->localRotation() == Quaternion::Euler(0, 0, -30.f * at.seconds));
    }
    PlanetRotate::GlobalSpeedup = 2.f;
    world.RunFor(1.f);
    // Two seconds at 45 degrees made 90, and one second at double speed adds another 90, giving 45
    // * 4 = 180. The new factor does not rescale the angle already gathered.
    EXPECT_TRUE(planet->transform()->localRotation() ==
                Quaternion::Euler(0, 0, 30) * Quaternion::Euler(0, 45.f * 4.f, 0));
    // The factor is static and would otherwise carry over into other tests.
    PlanetRotate::GlobalSpeedup = 1.f;

    target->transform()->SetPosition(Vector3(3, 1, 7));
    world.Frame();
    // x and y come from the target, with y raised by 4 from 1 to 5. The camera keeps its own z of
    // -10 and ignores the target's 7.
    EXPECT_EQ(follow->transform()->position(), Vector3(3, 5, -10));

    // Paused time holds them all.
    const Quaternion held = rotator->transform()->localRotation();
    world.time().timeScale = 0;
    world.RunFor(1.f);
    EXPECT_TRUE(rotator->transform()->localRotation() == held);
    world.time().timeScale = 1;
}

TEST_F(MotionTest, TheZSpinnerTurnsOnlyWhileSwitchedOn) {
    auto* spin = Make<RotateZController>("Spinner");
    spin->rotationSpeed = 90.f;
    // Nobody calls StartRotation here: enabling the component starts the spin.
    world.RunFor(1.f);
    EXPECT_TRUE(spin->transform()->localRotation() == Quaternion::Euler(0, 0, 90.f))
        << spin->transform()->localEulerAngles();
    spin->SetEnabled(false);
    EXPECT_FALSE(spin->spinning());
    world.RunFor(1.f);
    EXPECT_TRUE(spin->transform()->localRotation() == Quaternion::Euler(0, 0, 90.f));
    spin->SetEnabled(true);
    spin->StartRotation();  // a second start while one runs changes nothing
    world.RunFor(0.5f);
    // Half a second adds 45 to the held 90. Had the extra start launched a second spin, the angle
    // would be 180.
    EXPECT_TRUE(spin->transform()->localRotation() == Quaternion::Euler(0, 0, 135.f))
        << spin->transform()->localEulerAngles();
    spin->gameObject()->SetActive(false);
    world.RunFor(0.5f);
    spin->gameObject()->SetActive(true);
    world.RunFor(0.5f);
    // The inactive half second adds nothing, and the active one takes 135 to 180. Deactivating the
    // object stops the spin just as disabling the component does.
    EXPECT_TRUE(spin->transform()->localRotation() == Quaternion::Euler(0, 0, 180.f))
        << spin->transform()->localEulerAngles();
}

TEST_F(MotionTest, TheThrowStartTiltsPushesAndSwitchesItsForceOn) {
    auto* go = engine::GameObject::Create("Ball");
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Without gravity, the velocity checked below comes from the push and the constant force
    // alone.
    body->SetUseGravity(false);
    auto* force = go->AddComponent<engine::ConstantForce>();
    force->SetEnabled(false);
    go->AddComponent<hellow>();
    world.Frame();
    EXPECT_TRUE(go->transform()->rotation() == Quaternion::Euler(-21, 2, 0));
    EXPECT_TRUE(force->enabled());
    EXPECT_GT(Vector3::Dot(body->velocity(), go->transform()->forward()), 0.f);
}

TEST_F(MotionTest, DelaysDestroyOrHideTheirObjectsOnTime) {
    // A Ref is kept because it turns false once the object is destroyed, which a plain pointer
    // could not show.
    engine::Ref<engine::GameObject> doomed = Make<NewGamesAutoDestroy>("Doomed")->gameObject();
    // Start reads the delay when it schedules the destruction, so it is set before the first
    // frame.
    doomed->GetComponent<NewGamesAutoDestroy>()->delay = 1.f;
    world.Frame();
    world.RunFor(0.9f);
    EXPECT_TRUE(doomed);
    world.RunFor(0.2f);
    EXPECT_FALSE(doomed);

    // Reusable effects hide again 0.5 s after every switch-on; others are destroyed.
    auto* reuse = engine::GameObject::Create("Effect");
    reuse->SetActive(false);
    reuse->AddComponent<CFX_AutoDestructShuriken_PV>()->OnlyDeactivate = true;
    // The second round shows that each enable arms the timer afresh.
    for (int round = 0; round < 2; ++round) {
        reuse->SetActive(true);
        world.RunFor(0.45f);
        EXPECT_TRUE(reuse->activeSelf());
        world.RunFor(0.1f);
        EXPECT_FALSE(reuse->activeSelf());
    }
    // OnlyDeactivate keeps its default of false here, so the same timer destroys the object.
    engine::Ref<engine::GameObject> once = Make<CFX_AutoDestructShuriken_PV>("Once")->gameObject();
    world.RunFor(0.6f);
    EXPECT_FALSE(once);

    auto* hides = engine::GameObject::Create("Hides");
    // Kept inactive while it is set up, since OnEnable reads time at the moment it arms the timer.
    hides->SetActive(false);
    hides->AddComponent<AutoDissable>()->time = 2.f;
    hides->SetActive(true);
    world.RunFor(1.9f);
    EXPECT_TRUE(hides->activeSelf());
    world.RunFor(0.2f);
    EXPECT_FALSE(hides->activeSelf());

    // The loading splash: 5 s the first time in the run, then 3.5 s.
    loadingHide::isFirst = false;
    auto* splash = engine::GameObject::Create("Splash");
    // Adding the component to an active object would enable it at once and use up the longer first
    // wait.
    splash->SetActive(false);
    splash->AddComponent<loadingHide>();
    // The first pass finds isFirst false and waits 5 s, and it leaves the flag true for the 3.5 s
    // of the second.
    for (float seconds : {5.f, 3.5f}) {
        SCOPED_TRACE(seconds);
        splash->SetActive(true);
        world.RunFor(seconds - 0.1f);
        EXPECT_TRUE(splash->activeSelf());
        world.RunFor(0.2f);
        EXPECT_FALSE(splash->activeSelf());
    }
}

TEST_F(MotionTest, TriggersStartAnimatorsAndTweens) {
    auto* go = engine::GameObject::Create("Intro");
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetEnabled(false);
    go->AddComponent<startanimation>();
    // 3.4 s and then 0.2 s more bracket the 3.5 s delay.
    world.RunFor(3.4f);
    EXPECT_FALSE(animator->enabled());
    world.RunFor(0.2f);
    EXPECT_TRUE(animator->enabled());

    auto* box = engine::GameObject::Create("Box");
    auto* tests = box->AddComponent<tweenTests>();
    // No frame has run yet, so Instance was already set in Awake while the component was being
    // added.
    EXPECT_EQ(tweenTests::Instance.get(), tests);
    tests->animation = [box] { return engine::DO::MoveX(box->transform(), 10.f, 1.f).SetEase(engine::Ease::Linear); };
    engine::LogCapture log;
    tests->StartTweenAnimation();
    EXPECT_TRUE(log.Contains("Play Tweening=  True"));
    world.RunFor(0.5f);
    // Linear motion over 10 units in 1 s stands at 5 after half a second, and the tolerance allows
    // for a frame or so of movement.
    EXPECT_NEAR(box->transform()->position().x, 5.f, 0.3f);
    tests->StopAnimation();
    EXPECT_TRUE(log.Contains("Stopping Tween"));
    world.RunFor(0.3f);
    // Had the tween kept running, x would be near 8 by now.
    EXPECT_NEAR(box->transform()->position().x, 5.f, 0.3f);
    tests->StartTweenAnimation();
    EXPECT_TRUE(log.Contains("Restart Tweening=  True"));
    world.Frame();
    // A resumed tween would still be past 5, so a value below 1 shows that it started over.
    EXPECT_LT(box->transform()->position().x, 1.f);
}

}  // namespace
}  // namespace shell
