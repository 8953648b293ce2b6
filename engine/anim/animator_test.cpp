/*
 * Runs animators frame by frame in a test world and checks which state they are in, how far it has
 * played and what reached the animated objects. A typical test builds clips and a controller,
 * attaches it through MakeAnimator, then mixes animator calls with Frame and compares normalized
 * times worked out from 60 updates a second. Frame also counts updates, and EventLog stores that
 * count with each event, so an event can be pinned to an exact update.
 */
#include "engine/anim/animator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

// Stands in for a UI image: a float that animation drives by name.
struct FillBar : Behaviour {
    float fillAmount = 0.f;
    bool ended = false;
};

// Accepts OnHit and OnStep and returns false for other names, which is how the "Missing" event
// ends up without a receiver. The counter belongs to the fixture; with none attached, calls are
// recorded with update -1.
struct EventLog : Behaviour, AnimationEventReceiver {
    struct Call {
        std::string function;
        int update;
        int intParameter;
    };
    std::vector<Call> calls;
    int* updateCounter = nullptr;
    bool OnAnimationEvent(std::string_view fn, const AnimationEvent& e) override {
        if (fn != "OnHit" && fn != "OnStep") return false;
        calls.push_back({std::string(fn), updateCounter ? *updateCounter : -1, e.intParameter});
        return true;
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    // The property registry is static and outlives a single test, so registering once before the
    // first test is enough. "m_FillAmount" is also stored as "fillAmount", so a track may use
    // either spelling.
    static void SetUpTestSuite() {
        AnimProperties::RegisterField<FillBar>("m_FillAmount", &FillBar::fillAmount);
        AnimProperties::RegisterField<FillBar>("ended", &FillBar::ended);
    }

    // A straight line on the x channel, which lets a test read the clip time back from the
    // position. The empty path binds the curve to the animator's own object, and y and z are left
    // alone.
    static std::shared_ptr<AnimationClip> MoveX(const char* name, float length, float from, float to,
                                                bool loop = false) {
        auto clip = AnimationClip::Create(name);
        clip->loop = loop;
        clip->SetCurve<Transform>("", "localPosition.x", AnimationCurve::Linear(0.f, from, length, to));
        return clip;
    }

    // log_ follows the newest actor, so after a second call it no longer refers to the first one's
    // events.
    Animator* MakeAnimator(std::shared_ptr<AnimatorController> ctrl, const char* name = "Actor") {
        GameObject* go = GameObject::Create(name);
        log_ = go->AddComponent<EventLog>();
        log_->updateCounter = &updates_;
        auto* animator = go->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(std::move(ctrl));
        return animator;
    }
    // Counts before the world runs, so events raised in the first update carry 1. Tests that call
    // world_.Frame or RunFor directly leave updates_ unchanged.
    void Frame() {
        ++updates_;
        world_.Frame();
    }

    testing::World world_;
    EventLog* log_ = nullptr;
    int updates_ = 0;
};

TEST_F(AnimatorTest, TriggerMovesThroughTransitionAndFiresEventAtItsFrame) {
    auto hit = MoveX("hit", 1.f, 0.f, 10.f);
    AnimationEvent onHit(0.51f, "OnHit");
    onHit.intParameter = 7;
    hit->AddEvent(onHit);
    auto ctrl = AnimatorController::Create("Hammer");
    ctrl->AddParameter("Hit", AnimatorControllerParameterType::Trigger);
    // Added first and no defaultState is named, so the animator starts in Idle.
    auto& idle = ctrl->AddState("Idle", MoveX("idle", 1.f, 0.f, 0.f, true));
    auto& hitState = ctrl->AddState("Hit", hit);
    // Duration is in seconds here: 0.1 s is six updates, so the blend is still running after the
    // first update and over by the eighth.
    idle.AddTransition("Hit").When("Hit").Duration(0.1f);
    // No duration is given, so this transition cuts back to Idle without a blend.
    hitState.AddTransition("Idle").ExitTime(1.f);
    Animator* animator = MakeAnimator(ctrl);

    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->SetTrigger("Hit");
    // A pending trigger reads as true through GetBool until a transition takes it.
    EXPECT_TRUE(animator->GetBool("Hit"));
    int start = updates_;

    Frame();
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Hit"));
    EXPECT_FALSE(animator->GetBool("Hit")) << "the transition consumes its trigger";

    for (int i = 0; i < 7; ++i) Frame();
    EXPECT_FALSE(animator->IsInTransition(0));
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Hit"));
    EXPECT_TRUE(info.IsName("Base Layer.Hit"));
    EXPECT_FLOAT_EQ(info.length, 1.f);
    // Hit has played in all eight updates since the trigger, those of the blend included; with a
    // clip of 1 s the normalized time is 8/60.
    EXPECT_NEAR(info.normalizedTime, 8.f / 60.f, 1e-4f);

    while (updates_ - start < 40) Frame();
    ASSERT_EQ(log_->calls.size(), 1u);
    // Hit's clock starts with the trigger's update; 0.51 s falls in its 31st frame.
    EXPECT_EQ(log_->calls[0].update - start, 31);
    EXPECT_EQ(log_->calls[0].intParameter, 7);

    while (updates_ - start < 62) Frame();
    // Hit reaches its exit time at the 60th update after the trigger, so by the 62nd Idle is in
    // charge again and its curve holds x at 0.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(animator->transform()->localPosition().x, 0.f);
    EXPECT_EQ(log_->calls.size(), 1u);
}

// Each row gives the update in which B must take over from A. An exit time is met in the first
// update that reaches or passes it: 0.52 s * 60 = 31.2 gives 32, half of it 15.6 gives 16, and
// twice it 62.4 gives 63. With the bool set at update 20 the first half has gone by, so the next
// one counts: 0.78 s * 60 = 46.8 gives 47. Once a one-shot is past its exit time the condition
// alone decides, hence 40.
TEST_F(AnimatorTest, ExitTimeTransitionsFireWhereTheSourceReachesIt) {
    struct Case {
        const char* what;
        bool loop;
        float exitTime;
        bool needsBool;
        int setBoolAt;  // update index; 0 from the start
        int expectedUpdate;
    };
    // Source clip 0.52 s at 60 updates a second.
    const Case cases[] = {
        {"end of a one-shot", false, 1.f, false, 0, 32},
        {"half of a loop", true, 0.5f, true, 0, 16},
        {"condition late: next loop's half", true, 0.5f, true, 20, 47},
        {"exit time past one", false, 2.f, true, 0, 63},
        {"condition after a one-shot ended", false, 1.f, true, 40, 40},
    };
    for (const Case& c : cases) {
        auto ctrl = AnimatorController::Create("ExitTimes");
        ctrl->AddParameter("go", AnimatorControllerParameterType::Bool);
        auto& a = ctrl->AddState("A", MoveX("a", 0.52f, 0.f, 1.f, c.loop));
        ctrl->AddState("B", MoveX("b", 1.f, 5.f, 6.f));
        // No Duration call follows, so the switch is a cut and B is the current state in the very
        // update that fires.
        auto& t = a.AddTransition("B").ExitTime(c.exitTime);
        if (c.needsBool) t.When("go");
        Animator* animator = MakeAnimator(ctrl);
        int begin = updates_;
        int switched = -1;
        for (int k = 1; k <= 100 && switched < 0; ++k) {
            // k starts at 1, so the max turns a setBoolAt of 0 into "before the first update".
            if (c.needsBool && k == std::max(1, c.setBoolAt)) animator->SetBool("go", true);
            Frame();
            if (animator->GetCurrentAnimatorStateInfo(0).IsName("B")) switched = updates_ - begin;
        }
        // switched stays -1 when B is not reached within 100 updates, which then shows up as the
        // actual value.
        EXPECT_EQ(switched, c.expectedUpdate) << c.what;
        if (c.expectedUpdate == 32) {
            // The update that crosses the exit time hands its remaining time to the destination.
            EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 32.f / 60.f - 0.52f, 1e-4f);
        }
        Destroy(animator->gameObject());
        Frame();
    }
}

// The clip sits on the root and reaches the child through the path "Bar". Half of its 0.7 s gives
// a fill near 0.5, and the wide bounds leave room for frame rounding.
TEST_F(AnimatorTest, ClipDrivesFillToExactlyOneAndDisablingPauses) {
    GameObject* root = GameObject::Create("Blender");
    GameObject* bar = GameObject::Create("Bar", root->transform());
    auto* fill = bar->AddComponent<FillBar>();
    auto clip = AnimationClip::Create("fill");
    clip->SetCurve<FillBar>("Bar", "m_FillAmount", AnimationCurve::EaseInOut(0.f, 0.f, 0.7f, 1.f));
    // A bool field driven by a float curve: the value turns true from 0.5 up, which this curve
    // does not reach before its last hundredth of a second.
    clip->SetCurve<FillBar>("Bar", "ended",
                            AnimationCurve({Keyframe(0.f, 0.f), Keyframe(0.69f, 0.f), Keyframe(0.7f, 1.f)}));
    auto ctrl = AnimatorController::Create("Bar");
    ctrl->AddState("Fill", clip);
    auto* animator = root->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(ctrl);

    world_.RunFor(0.35f);
    float paused = fill->fillAmount;
    float pausedTime = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_GT(paused, 0.3f);
    EXPECT_LT(paused, 0.7f);
    animator->SetEnabled(false);
    // Longer than the 0.35 s left in the clip, so an animator that kept running would have reached
    // 1 here.
    world_.RunFor(0.5f);
    EXPECT_EQ(fill->fillAmount, paused);
    animator->SetEnabled(true);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, pausedTime);

    // Brings the played time to about 0.75 s, past the end at 0.7 s. Normalized time keeps growing
    // beyond 1 although the pose no longer changes.
    world_.RunFor(0.4f);
    EXPECT_EQ(fill->fillAmount, 1.f);
    EXPECT_TRUE(fill->ended);
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f);
    world_.RunFor(1.f);
    EXPECT_EQ(fill->fillAmount, 1.f) << "a finished one-shot holds its last frame";
}

TEST_F(AnimatorTest, ActivityAndColourTracksAndDefaultsRestoredByOtherStates) {
    GameObject* root = GameObject::Create("Pop");
    GameObject* star = GameObject::Create("Star", root->transform());
    auto* sprite = star->AddComponent<SpriteRenderer>();
    // An alpha of 0.2 and an inactive star differ from the clip's final values, so the checks
    // after Rest can tell restored values from leftover ones.
    sprite->color = Color(1.f, 1.f, 1.f, 0.2f);
    star->SetActive(false);

    auto show = AnimationClip::Create("show");
    show->SetCurve<GameObject>("Star", "m_IsActive", AnimationCurve::Linear(0.f, 0.f, 0.5f, 1.f));
    show->SetCurve<SpriteRenderer>("Star", "m_Color.a", AnimationCurve::Linear(0.f, 0.f, 0.5f, 1.f));
    auto ctrl = AnimatorController::Create("Pop");
    ctrl->AddState("Show", show);
    // Has no clip, so it animates nothing, and writeDefaultValues is left on, which makes entering
    // it put back what Show changed.
    ctrl->AddState("Rest");
    auto* animator = root->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(ctrl);

    world_.RunFor(0.1f);
    // At 0.1 s the activity curve is at 0.2, below the 0.5 a bool needs; at 0.4 s it is at 0.8 and
    // the star is active.
    EXPECT_FALSE(star->activeSelf());
    EXPECT_NEAR(sprite->color.a, 0.2f, 0.02f);
    world_.RunFor(0.3f);
    EXPECT_TRUE(star->activeSelf());
    world_.RunFor(0.2f);
    EXPECT_EQ(sprite->color.a, 1.f);
    // The track names just the alpha channel, so red must keep the value it had before.
    EXPECT_EQ(sprite->color.r, 1.f);

    animator->Play("Rest");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Show")) << "Play waits for the next update";
    world_.Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Rest"));
    EXPECT_FALSE(star->activeSelf());
    EXPECT_FLOAT_EQ(sprite->color.a, 0.2f);
}

// Tilt lasts 2 s, so one update at speed 1 adds (1/60)/2 = 1/120 to its normalized time. The
// expected values below are sums of such steps.
TEST_F(AnimatorTest, PlayAtTimeSpeedParameterAndRebind) {
    auto ctrl = AnimatorController::Create("Jug");
    ctrl->AddParameter("Dir", AnimatorControllerParameterType::Float).defaultFloat = 1.f;
    ctrl->AddState("Idle");
    auto& tilt = ctrl->AddState("Tilt", MoveX("tilt", 2.f, 0.f, 20.f));
    tilt.speedParameter = "Dir";
    Animator* animator = MakeAnimator(ctrl, "Jug");
    // Set before the first update so that -3 is the value from before animation, which Rebind and
    // the clipless Idle have to bring back.
    animator->transform()->SetLocalPosition(Vector3(-3.f, 0.f, 0.f));
    Frame();

    animator->Play("Tilt", 0, 0.5f);
    Frame();
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Tilt"));
    EXPECT_NEAR(info.normalizedTime, 0.5f + 1.f / 120.f, 1e-4f);
    // The curve rises 20 over the clip: 0.5 gives 10, and the one update played adds 20/120 = 1/6.
    EXPECT_NEAR(animator->transform()->localPosition().x, 10.f + 1.f / 6.f, 1e-3f);

    animator->SetFloat("Dir", -2.f);
    // 30 updates are 0.5 s; at speed -2 that is -1 s of a 2 s clip, or -0.5 normalized, which
    // leaves 1/120.
    for (int i = 0; i < 30; ++i) Frame();
    info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 0.5f + 1.f / 120.f - 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(info.speedMultiplier, -2.f);

    animator->speed = 0.f;
    Frame();
    // The animator's own speed scales on top of the state's, so 0 freezes the time whatever Dir
    // holds.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f / 120.f, 1e-4f);

    // Playing the current state without a time keeps its time; with one it restarts.
    animator->speed = 1.f;
    animator->SetFloat("Dir", 1.f);
    animator->Play("Tilt");
    Frame();
    // The kept 1/120 plus one more update at speed 1.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.f / 120.f, 1e-4f);

    animator->Rebind();
    EXPECT_FLOAT_EQ(animator->transform()->localPosition().x, -3.f) << "values from before animation";
    EXPECT_FLOAT_EQ(animator->GetFloat("Dir"), 1.f);
    Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(animator->transform()->localPosition().x, -3.f);
}

// Fire lasts 0.5 s, so each update adds 1/30 to its normalized time. The any-state transition
// needs both the trigger and ammo above 0.
TEST_F(AnimatorTest, AnyStateTransitionsAndControllerSwap) {
    auto ctrl = AnimatorController::Create("Gun");
    ctrl->AddParameter("shoot", AnimatorControllerParameterType::Trigger);
    ctrl->AddParameter("ammo", AnimatorControllerParameterType::Int).defaultInt = 3;
    ctrl->AddState("Idle", MoveX("idle", 1.f, 0.f, 0.f, true));
    auto& fire = ctrl->AddState("Fire", MoveX("fire", 0.5f, 1.f, 1.f));
    fire.AddTransition("Idle").ExitTime(1.f);
    auto& toFire = ctrl->baseLayer().AddAnyStateTransition("Fire");
    toFire.When("shoot").AddCondition(AnimatorConditionMode::Greater, 0.f, "ammo");
    // Without this the second trigger would restart Fire and the time checked below would be
    // shorter.
    toFire.canTransitionToSelf = false;
    Animator* animator = MakeAnimator(ctrl, "Gun");
    Frame();

    animator->SetTrigger("shoot");
    Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Fire"));
    // A second trigger while in Fire stays pending: the any-state transition may not re-enter Fire.
    animator->SetTrigger("shoot");
    for (int i = 0; i < 10; ++i) Frame();
    // One update entered Fire and ten followed, so 11/30 shows that it ran on without a restart.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 11.f / 30.f, 1e-4f);
    EXPECT_TRUE(animator->GetBool("shoot"));

    animator->SetInteger("ammo", 0);
    // Cleared before Fire ends; a trigger still pending with ammo left would send the layer from
    // Idle straight back to Fire.
    animator->ResetTrigger("shoot");
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    auto other = AnimatorController::Create("Other");
    other->AddParameter("x", AnimatorControllerParameterType::Bool);
    other->AddState("Spin", MoveX("spin", 1.f, 4.f, 4.f, true));
    animator->SetRuntimeAnimatorController(other);
    Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Spin"));
    EXPECT_FLOAT_EQ(animator->transform()->localPosition().x, 4.f);
    // Must exist before SetTrigger, since the message is logged during that call.
    LogCapture log;
    animator->SetTrigger("shoot");
    EXPECT_TRUE(log.Contains("Parameter 'shoot' does not exist"));
}

// 0.5 s covers the 0.25 s loop twice, so both events come up twice: OnStep at 0.1 s and 0.35 s,
// Missing at 0.2 s and 0.45 s. The first must be delivered each time, the second reported once.
TEST_F(AnimatorTest, ClonesRunOnTheirOwnAndUnknownEventsAreLoggedOnce) {
    auto clip = MoveX("loop", 0.25f, 0.f, 1.f, true);
    clip->AddEvent(AnimationEvent(0.1f, "OnStep"));
    clip->AddEvent(AnimationEvent(0.2f, "Missing"));
    auto ctrl = AnimatorController::Create("Loop");
    ctrl->AddParameter("b", AnimatorControllerParameterType::Bool);
    ctrl->AddState("Loop", clip);
    Animator* original = MakeAnimator(ctrl, "Looper");
    LogCapture log;
    world_.RunFor(0.5f);
    EXPECT_EQ(log_->calls.size(), 2u) << "two loops, one OnStep each";
    EXPECT_EQ(log.Count("no receiver for animation event 'Missing'"), 1);

    // Changed on the original alone, so that a clone that copied live parameter values would be
    // noticed.
    original->SetBool("b", true);
    GameObject* copy = Instantiate(original->gameObject());
    auto* clone = copy->GetComponent<Animator>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->runtimeAnimatorController(), ctrl);
    EXPECT_FALSE(clone->GetBool("b")) << "a clone starts from the controller's defaults";
    world_.Frame();
    // The clone has played one update of a 0.25 s clip. The original is beyond 2 because
    // normalized time counts finished loops instead of wrapping.
    EXPECT_NEAR(clone->GetCurrentAnimatorStateInfo(0).normalizedTime, (1.f / 60.f) / 0.25f, 1e-4f);
    EXPECT_GT(original->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.f);
}

TEST_F(AnimatorTest, DeactivatingTheObjectStartsOverButDisablingPauses) {
    auto ctrl = AnimatorController::Create("Two");
    ctrl->AddParameter("next", AnimatorControllerParameterType::Trigger);
    auto& a = ctrl->AddState("A", MoveX("a", 1.f, 0.f, 1.f, true));
    ctrl->AddState("B", MoveX("b", 1.f, 5.f, 5.f, true));
    a.AddTransition("B").When("next");
    Animator* animator = MakeAnimator(ctrl, "Toggler");
    // Set before the first update: that update enters A by default and also takes the transition,
    // so B is current right after it.
    animator->SetTrigger("next");
    Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));

    animator->SetEnabled(false);
    Frame();
    animator->SetEnabled(true);
    Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));

    animator->gameObject()->SetActive(false);
    Frame();
    animator->gameObject()->SetActive(true);
    Frame();
    // The trigger was used up on the way to B, so after starting over nothing moves the layer out
    // of A.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
}

}  // namespace
}  // namespace engine
