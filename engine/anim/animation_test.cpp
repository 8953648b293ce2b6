/*
 * Plays clips through the legacy player in a simulated world and checks the values, events and
 * playing state that result. The fixture builds an object with two clips: one drives a plain field
 * and fires an event, the other drives the transform's scale. Tests start playback, advance the
 * world by a span of time and compare with the curve's value at that time.
 */
#include "engine/anim/animation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/core/core.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

// Serves as both track target and event receiver: famount takes the animated value and calls
// records each event answered.
struct Mould : Behaviour, AnimationEventReceiver {
    float famount = 0.f;
    std::vector<std::string> calls;
    bool OnAnimationEvent(std::string_view fn, const AnimationEvent&) override {
        if (fn != "PunchNail") return false;
        calls.emplace_back(fn);
        return true;
    }
};

class LegacyAnimationTest : public ::testing::Test {
protected:
    // Field names must be registered before a player binds the clip, since an unknown property is
    // skipped; once for the whole suite is enough.
    static void SetUpTestSuite() { AnimProperties::RegisterField<Mould>("famount", &Mould::famount); }

    void SetUp() override {
        go_ = GameObject::Create("Filler");
        mould_ = go_->AddComponent<Mould>();
        fill_ = AnimationClip::Create("fill");
        // The value rises by 2 per second, so famount reads as twice the clip time.
        fill_->SetCurve<Mould>("", "famount", AnimationCurve::Linear(0.f, 0.f, 0.5f, 1.f));
        fill_->AddEvent(AnimationEvent(0.25f, "PunchNail"));
        wobble_ = AnimationClip::Create("wobble");
        // The scale grows by 5 per second, from 1 to 2 in 0.2 s.
        wobble_->SetCurve<Transform>("", "localScale", AnimationCurve::Linear(0.f, 1.f, 0.2f, 2.f));
        anim_ = go_->AddComponent<Animation>();
        anim_->playAutomatically = false;
        anim_->AddClip(fill_, "fill");
        anim_->AddClip(wobble_, "wobble");
    }

    testing::World world_;
    GameObject* go_ = nullptr;
    Mould* mould_ = nullptr;
    Animation* anim_ = nullptr;
    std::shared_ptr<AnimationClip> fill_, wobble_;
};

TEST_F(LegacyAnimationTest, OnceEndsExactlyOnItsLastValueAndStops) {
    EXPECT_TRUE(anim_->Play("fill"));
    EXPECT_TRUE(anim_->isPlaying());
    EXPECT_TRUE(anim_->IsPlaying("fill"));
    EXPECT_FALSE(anim_->IsPlaying("wobble"));
    // At 0.2 s the value is 0.4 and the event at 0.25 is still ahead; the next 0.1 s crosses it
    // once.
    world_.RunFor(0.2f);
    EXPECT_NEAR(mould_->famount, 0.4f, 1e-4f);
    EXPECT_TRUE(mould_->calls.empty());
    world_.RunFor(0.1f);
    EXPECT_EQ(mould_->calls.size(), 1u);

    // 0.5 is not a whole number of frames: the last step overshoots and is sampled at the end.
    anim_->GetState("fill")->speed = 0.7f;
    // The remaining 0.2 s of clip takes about 0.286 s at speed 0.7, so this run goes past the end.
    world_.RunFor(0.4f);
    EXPECT_EQ(mould_->famount, 1.f);
    EXPECT_FALSE(anim_->isPlaying());
    EXPECT_FLOAT_EQ(anim_->GetState("fill")->time, 0.f) << "a finished clip rewinds";
    // Keeps running after the end: sampling the rewound clip would pull famount back to 0, and
    // replaying it could fire the event again.
    world_.RunFor(0.2f);
    EXPECT_EQ(mould_->famount, 1.f);
    EXPECT_EQ(mould_->calls.size(), 1u);
}

TEST_F(LegacyAnimationTest, WrapModesSpeedRewindStopAndPause) {
    struct Case {
        WrapMode mode;
        float seconds;
        float expectedScale;
        bool playing;
    };
    // The clip lasts 0.2 s. At 0.3 s both Loop and PingPong stand at clip time 0.1, scale 1.5; at
    // 0.35 s PingPong is back at 0.05, scale 1.25. ClampForever and Once both show 2, but only
    // ClampForever is still playing.
    const Case cases[] = {
        {WrapMode::Loop, 0.3f, 1.5f, true},       {WrapMode::PingPong, 0.3f, 1.5f, true},
        {WrapMode::PingPong, 0.35f, 1.25f, true}, {WrapMode::ClampForever, 0.3f, 2.f, true},
        {WrapMode::Once, 0.3f, 2.f, false},
    };
    for (const Case& c : cases) {
        // Stopping leaves the pose as it was, so the scale is reset by hand. Stop is needed too,
        // because Play on a clip that is still playing would keep the time of the previous case.
        go_->transform()->SetLocalScale(Vector3::one);
        anim_->Stop();
        anim_->wrapMode = c.mode;
        anim_->Play("wobble");
        world_.RunFor(c.seconds);
        EXPECT_NEAR(go_->transform()->localScale().y, c.expectedScale, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_EQ(anim_->isPlaying(), c.playing) << static_cast<int>(c.mode);
    }

    anim_->wrapMode = WrapMode::Loop;
    anim_->Play("wobble");
    anim_->Rewind("wobble");
    anim_->GetState("wobble")->speed = 2.f;
    // At speed 2, 0.05 s of world time is 0.1 s of clip time, hence scale 1.5.
    world_.RunFor(0.05f);
    EXPECT_NEAR(go_->transform()->localScale().x, 1.5f, 1e-4f);

    // Disabling the player pauses it; playing another clip stops this one.
    anim_->SetEnabled(false);
    world_.RunFor(0.1f);
    EXPECT_NEAR(go_->transform()->localScale().x, 1.5f, 1e-4f);
    anim_->SetEnabled(true);
    // One sixtieth of a second at speed 2 adds 1/30 s of clip time, or 1/6 of scale. Continuing
    // from 1.5 shows that the pause kept the time; a restart would give about 1.17.
    world_.RunFor(1.f / 60.f);
    EXPECT_NEAR(go_->transform()->localScale().x, 1.5f + 1.f / 6.f, 1e-4f);
    // Both clips are on layer 0, so the default mode stops the other one.
    anim_->Play("fill");
    EXPECT_FALSE(anim_->IsPlaying("wobble"));
    anim_->Stop();
    EXPECT_FALSE(anim_->isPlaying());
}

TEST_F(LegacyAnimationTest, PlaysAutomaticallyWhenItsObjectIsActivated) {
    GameObject* go = GameObject::Create("Auto");
    auto* mould = go->AddComponent<Mould>();
    auto* anim = go->AddComponent<Animation>();
    // The default clip is set after the component was added, and automatic play must still pick it
    // up.
    anim->clip = fill_;
    world_.RunFor(0.1f);
    EXPECT_TRUE(anim->IsPlaying("fill"));
    EXPECT_NEAR(mould->famount, 0.2f, 1e-4f);

    go->SetActive(false);
    world_.Frame();
    go->SetActive(true);
    // No frame runs between activation and these checks, so the restart has to happen during
    // activation itself.
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->GetState("fill")->time, 0.f) << "reactivation starts the default clip over";

    // The capture is created before the call so that it sees the message Play logs for an unknown
    // name.
    LogCapture log;
    EXPECT_FALSE(anim->Play("nope"));
    EXPECT_TRUE(log.Contains("no clip named 'nope'"));
}

}  // namespace
}  // namespace engine
