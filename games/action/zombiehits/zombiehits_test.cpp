// Zombie hits on the fixed clock, entered from its tile: a thrown ball reacts on each body part, a
// headshot shakes the camera and pops up its label, each ball hits once, other objects do nothing,
// the pop-ups go by themselves, and the camera's settings are given back on leaving.
#include "games/action/zombiehits/zombiehits.h"

#include <gtest/gtest.h>

#include "engine/physics3d/physics3d.h"
#include "games/common/camera_shake.h"
#include "games/common/settings.h"
#include "games/common/testing/game_test.h"

namespace games::zombiehits {
namespace {

using engine::GameObject;
using engine::Vector3;
using kit::testing::GameWorld;

// Each test gets a fresh world with the game opened from its tile. The raw pointers lead into that
// game's tree, so they must not be used after the home button has closed it.
class ZombieHitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before the game opens, or the game's own changes would be part of the baseline and
        // the comparison on leaving would prove nothing.
        before = kit::SettingsSnapshot::Capture();
        ASSERT_NE(w.EnterFromTile("Zombie Hits"), nullptr) << w.failure();
        set = w.game()->GetComponentInChildren<AnimSet>();
        ASSERT_NE(set, nullptr);
        animator = set->gameObject()->GetComponent<engine::Animator>();
        shake = w.game()->GetComponentInChildren<kit::CameraShake>();
        ASSERT_NE(shake, nullptr);
        // One frame lets the components start before a test touches them.
        w.Frame();
    }
    GameObject* PartNamed(const std::string& name) { return w.Find(name); }
    Vector3 CentreOf(GameObject* part) {
        // The pivots are joints, so a tap on them would miss the middle of the zone: the Leg pivot
        // is at the hips and its box centre half a unit lower. The head has a sphere centred on
        // its pivot and takes the fallback.
        if (auto* box = part->GetComponent<engine::BoxCollider>())
            return part->transform()->TransformPoint(box->center());
        return part->transform()->position();
    }
    std::vector<ScorePopUp*> PopUps() { return w.game()->GetComponentsInChildren<ScorePopUp>(); }
    // A ball that touches a part, as the physics reports it.
    GameObject* Touch(GameObject* part, GameObject* ball) {
        // Calls the handlers directly, so a test can choose the part and the moment without
        // waiting for a flight. It reaches the components on this very part, not those on its
        // children.
        engine::Collision c;
        c.collider = ball->GetComponent<engine::Collider>();
        for (auto* z : part->GetComponents<ZombieAnim>()) z->OnCollisionEnter(c);
        return ball;
    }
    GameObject* NewBall() {
        auto* thrower = w.game()->GetComponent<BallThrower>();
        // A copy of the real template, tag included. It is kinematic and lies below the ground, so
        // gravity and stray contacts cannot hit the zombie before Touch does.
        GameObject* b = engine::Instantiate(thrower->ball.get(), Vector3{0, -5, 1}, engine::Quaternion::identity);
        b->SetActive(true);
        b->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        return b;
    }

    GameWorld w;
    AnimSet* set = nullptr;
    engine::Animator* animator = nullptr;
    kit::CameraShake* shake = nullptr;
    kit::SettingsSnapshot before;
};

// The member pointer lets one loop compare the animator with whichever controller belongs to the
// zone. The flag says whether a hit moves the zombie back to kHitSpot; for the legs it does not.
struct Zone {
    const char* part;
    std::shared_ptr<engine::AnimatorController> AnimSet::*controller;
    bool repositioned;
};
// The head comes first on purpose of the last checks: the later reactions take longer than its 3 s
// shake, so the camera has come to rest when the loop ends.
const Zone kZones[] = {{"Head", &AnimSet::HeadHit, true},
                       {"Body", &AnimSet::BodyHit, true},
                       {"ShoulderRight", &AnimSet::ShoulderHitRight, true},
                       {"ShoulderLeft", &AnimSet::ShoulderHitLeft, true},
                       {"Leg", &AnimSet::LegsHit, false}};

TEST_F(ZombieHitsTest, ABallThrownAtEachBodyPartPlaysItsReaction) {
    EXPECT_EQ(animator->runtimeAnimatorController(), set->Walk) << "it comes walking";
    w.RunFor(2.f);
    EXPECT_LT(set->transform()->position().z, ZombieAnim::kHitSpot.z - 1.f) << "towards the player";
    for (const Zone& zone : kZones) {
        SCOPED_TRACE(zone.part);
        GameObject* part = PartNamed(zone.part);
        ASSERT_NE(part, nullptr);
        w.RunFor(0.5f);
        Vector3 was = set->transform()->position();
        const size_t popUps = PopUps().size();
        // The player taps the part; the ball flies there and hits it.
        w.Tap(GameWorld::ScreenOf(CentreOf(part)));
        ASSERT_TRUE(w.RunUntil(
            [&] {
                // The test for the controller comes before the position is noted, so when the wait
                // ends the variable still holds the place from the last check before the hit. That
                // keeps the leg's tolerance of 0.02 down to about a frame of movement.
                if (animator->runtimeAnimatorController() == set->*zone.controller) return true;
                was = set->transform()->position();  // where it was when the ball arrived
                return false;
            },
            90))
            << "the ball reached the " << zone.part;
        EXPECT_TRUE(part->GetComponent<ZombieAnim>()->_hit);
        // Root motion is off while a reaction plays at the fixed spot and on for the leg hit,
        // which plays where the zombie stands.
        EXPECT_EQ(animator->applyRootMotion, !zone.repositioned);
        if (zone.repositioned) {
            EXPECT_EQ(set->transform()->position(), ZombieAnim::kHitSpot);
            EXPECT_EQ(set->transform()->rotation(), engine::Quaternion(0, 1, 0, 0));
        } else {
            EXPECT_LT((set->transform()->position() - was).magnitude(), 0.02f) << "a leg hit leaves it where it is";
        }
        auto pops = PopUps();
        ASSERT_EQ(pops.size(), popUps + 1);
        // The newest label is the last child of the canvas, so the last one found belongs to this
        // hit.
        auto* label = pops.back()->GetComponent<engine::Text>();
        EXPECT_EQ(label->text, zone.repositioned && std::string(zone.part) == "Head" ? "Headshot\n+5" : "+1");
        EXPECT_EQ(pops.back()->transform()->parent(), set->canvas.get());
        if (std::string(zone.part) == "Head") {
            // Slightly under 3 s, because the shake may already have counted down a little when
            // the wait ends.
            EXPECT_GT(shake->shakeDuration, 2.8f) << "a headshot shakes the camera for 3 s";
        }
        // At the end of its reaction it walks again.
        ASSERT_TRUE(w.RunUntil([&] { return animator->runtimeAnimatorController() == set->Walk; }, 120));
        // The shortest reaction takes 1 s, so a label has at most about 1.3 s to rise and remove
        // itself.
        w.RunFor(0.3f);
        EXPECT_TRUE(PopUps().empty()) << "the labels are gone after their animation";
    }
    EXPECT_EQ(shake->shakeDuration, 0.f);
    EXPECT_EQ(shake->transform()->localPosition(), shake->restPosition()) << "the camera settles";
    ASSERT_TRUE(w.PressHome()) << w.failure();
    EXPECT_EQ(before.Differences(kit::SettingsSnapshot::Capture()), std::vector<std::string>{})
        << "the shake's anti-aliasing is given back";
}

TEST_F(ZombieHitsTest, EachBallHitsOnceAndOtherObjectsDoNothing) {
    GameObject* ball = NewBall();
    Touch(PartNamed("Body"), ball);
    EXPECT_EQ(animator->runtimeAnimatorController(), set->BodyHit);
    EXPECT_FALSE(ball->CompareTag("ball"));
    // The same ball on a zone with a different reaction: had it still counted, the controller, the
    // number of labels and the shake would all show it.
    Touch(PartNamed("Head"), ball);
    EXPECT_EQ(animator->runtimeAnimatorController(), set->BodyHit) << "its tag is gone after the first hit";
    EXPECT_EQ(PopUps().size(), 1u);
    EXPECT_EQ(shake->shakeDuration, 0.f);

    // A hit during a reaction starts the new one from its beginning at the fixed spot.
    w.RunFor(0.3f);
    // Moved away by hand, so that standing on kHitSpot afterwards can only come from the second
    // hit.
    set->transform()->SetPosition({1, 0, 12});
    Touch(PartNamed("ShoulderLeft"), NewBall());
    EXPECT_EQ(animator->runtimeAnimatorController(), set->ShoulderHitLeft);
    EXPECT_EQ(set->transform()->position(), ZombieAnim::kHitSpot);
    w.Frame();
    // The first reaction was already 0.3 s into its 1 s clip. A value under 0.1 shows that the new
    // one began at zero and did not take over the old time.
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);

    GameObject* stone = NewBall();
    // Everything but the tag matches a real ball, so the tag alone decides.
    stone->SetTag("Untagged");
    Touch(PartNamed("Head"), stone);
    EXPECT_EQ(animator->runtimeAnimatorController(), set->ShoulderHitLeft) << "only balls count";
    EXPECT_EQ(shake->shakeDuration, 0.f);
}

TEST_F(ZombieHitsTest, TapsOnTheButtonsThrowNothingAndBallsGoAway) {
    // Finds active objects only. The tagged template under its inactive holder stays out of the
    // count, which would otherwise never reach zero.
    auto balls = [] { return engine::GameObject::FindGameObjectsWithTag("ball").size(); };
    for (int k = 0; k < 5; ++k) {
        w.Tap({150.f + 40 * k, 1650});  // up into the sky, over the zombie's head
        w.RunFrames(3);
    }
    EXPECT_EQ(balls(), 5u);
    w.RunFor(3.2f);
    EXPECT_EQ(balls(), 0u) << "every ball is gone after its flight";
    w.Tap(GameWorld::ScreenOf(w.Find("btnHome")->GetComponent<engine::RectTransform>()));
    EXPECT_EQ(balls(), 0u) << "the home button leaves and throws nothing";
}

TEST_F(ZombieHitsTest, TheZombieInTheGraveyardAndAHeadshotLabel) {
    if (!GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
    w.RunFor(3.f);
    GameObject* head = PartNamed("Head");
    Touch(head, NewBall());
    // HeadHit holds close to its full pose from about 0.1 s to 0.42 s, so the picture is taken
    // while the head is thrown back and the label is up.
    w.RunFor(0.35f);
    auto shot = w.Screenshot("zombiehits_headshot.png");
    EXPECT_TRUE(kit::testing::RegionIs(*shot, {"the night sky", kit::testing::AroundScreen({200, 1500}, 20),
                                               engine::Color(0.1f, 0.11f, 0.22f), 0.1f}));
    EXPECT_TRUE(kit::testing::RegionIs(
        *shot,
        {"the headshot label",
         kit::testing::AroundScreen(
             GameWorld::ScreenOf(PopUps().back()->GetComponent<engine::RectTransform>()) + engine::Vector2{0, 75}, 50),
         engine::Color(1, 0.86f, 0.2f), 0.2f, 0.2f}));
    // Long enough for both the 1.2 s reaction and the 3 s shake to end, so the second picture has
    // a steady camera.
    w.RunFor(3.f);
    auto walking = w.Screenshot("zombiehits_walking.png");
    // Compares the torso with a patch 2.5 units beside it at the same height and depth, so the
    // check does not depend on exact colours.
    const Vector3 torso = CentreOf(PartNamed("Body"));
    EXPECT_TRUE(kit::testing::Differ(*walking, kit::testing::AroundWorld(torso, 12),
                                     kit::testing::AroundWorld(torso + Vector3{2.5f, 0, 0}, 12), 0.05f))
        << "the zombie stands out of the graveyard";
}

}  // namespace
}  // namespace games::zombiehits
