// The balloon pump played on the fixed clock: presses grow the balloon, the press after its limit
// bursts it with particles and a haptic moment, and a random balloon takes its place.
#include "games/toys/balloonpump/balloon_pump.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "games/common/testing/game_test.h"

namespace games::balloonpump {
namespace {

using engine::GameObject;
using engine::Vector2;
using P = balloonPumping;

class BalloonPumpTest : public ::testing::Test {
protected:
    explicit BalloonPumpTest(int w = 1080, int h = 1920) : toy({.width = w, .height = h}), world_(&toy.world()) {}
    void SetUp() override {
        tree_ = toy.EnterFromTile("Balloon Pump");
        ASSERT_NE(tree_, nullptr) << toy.failure();
        pump_ = tree_->GetComponent<P>();
        world_->RunFrames(1);
    }

    // Switches the toy off and on until balloon k is the one in play.
    void BringUp(int k) {
        for (int i = 0; i < 200 && (i == 0 || pump_->balloonIndex != k); ++i) {
            tree_->SetActive(false);
            tree_->SetActive(true);
        }
        ASSERT_EQ(pump_->balloonIndex, k);
        world_->Frame();
    }

    void PressPump() {
        engine::Vector3 c[4];
        engine::RectTransform::Of(pump_->fillTheBalloon.get())->GetWorldCorners(c);
        world_->Tap({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
    }
    engine::Vector3 Scale(int k) const { return pump_->balloons[k]->transform()->localScale(); }
    int Active() const {
        int found = -1, count = 0;
        for (int k = 0; k < P::kBalloons; ++k)
            if (pump_->balloons[k]->activeSelf()) found = k, ++count;
        return count == 1 ? found : -1;
    }
    std::vector<platform::HapticPulse>& Pulses() { return platform::Services::Get().simHaptics()->pulses; }

    kit::testing::GameWorld toy;
    engine::testing::World* world_;
    GameObject* tree_ = nullptr;
    P* pump_ = nullptr;
};

TEST_F(BalloonPumpTest, SwitchingOnShowsOneBalloonAtItsStartingSize) {
    ASSERT_NE(pump_, nullptr);
    int k = Active();
    ASSERT_GE(k, 0);
    EXPECT_EQ(k, pump_->balloonIndex);
    ASSERT_EQ(pump_->balloonSizes.size(), 9u);
    for (int j = 0; j < P::kBalloons; ++j) {
        EXPECT_FLOAT_EQ(Scale(j).x, P::kStartScale[j]);
        EXPECT_FLOAT_EQ(Scale(j).z, P::kStartScale[j]);
        EXPECT_FLOAT_EQ(pump_->balloonSizes[j].y, P::kStartScale[j]);
    }
    EXPECT_TRUE(pump_->sceneImage->sprite != nullptr);
}

// Every balloon grows by its step per press and bursts on the press after its x scale reaches
// its limit; the next balloon starts from its own size (pumped once at once when it comes later).
TEST_F(BalloonPumpTest, EachBalloonBurstsOnThePressAfterItsLimit) {
    for (int k = 0; k < P::kBalloons; ++k) {
        SCOPED_TRACE("balloon " + std::to_string(k));
        BringUp(k);
        float expected = P::kStartScale[k];
        int grows = 0;
        while (expected < P::kBurstLimit[k]) expected += P::kGrowth[k], ++grows;
        for (int i = 0; i < grows; ++i) {
            PressPump();
            world_->RunFor(2.6f);  // the springy growth settles
            ASSERT_EQ(Active(), k) << "burst early at press " << i + 1;
        }
        EXPECT_NEAR(Scale(k).x, expected, 1e-5f);
        EXPECT_NEAR(Scale(k).y, expected, 1e-5f);
        EXPECT_NEAR(Scale(k).z, P::kStartScale[k], 1e-6f);

        size_t pulsesBefore = Pulses().size();
        PressPump();
        world_->Frame();
        int next = pump_->balloonIndex;
        EXPECT_EQ(Active(), next);
        EXPECT_TRUE(pump_->balloonBlastParticles[k]->isPlaying());
        EXPECT_GT(pump_->balloonBlastParticles[k]->particleCount(), 0);
        EXPECT_EQ(Pulses().size(), pulsesBefore + 1);
        world_->RunFor(2.6f);
        float start = P::kStartScale[next];
        float grown = next > k ? start + P::kGrowth[next] : start;
        EXPECT_NEAR(Scale(next).x, grown, 1e-5f) << "next " << next;
        EXPECT_NEAR(Scale(next).y, grown, 1e-5f);
        EXPECT_EQ(Scale(next).z, 0.f);
    }
}

TEST_F(BalloonPumpTest, PressesQuickerThanTheGrowthThenABurstLeaveTheBalloonAtItsStartingSize) {
    // Balloon 0 grows 0.07 a press towards its 0.3 limit; each press starts a 2.5 s growth tween,
    // and the pump takes a press every 0.25 s, so the tweens overlap.
    BringUp(0);
    const engine::Vector3 start = Scale(0);
    for (int i = 0; i < 12 && pump_->balloonIndex == 0 && pump_->balloons[0]->activeSelf(); ++i) {
        PressPump();
        world_->RunFor(0.3f);
    }
    ASSERT_FALSE(pump_->balloons[0]->activeSelf()) << "balloon 0 never burst";
    // The burst balloon is back at its starting size and stays there: none of its earlier growth
    // tweens runs on (the balloon drawn next may take the burst's press, as designed).
    EXPECT_NEAR(Scale(0).x, start.x, 1e-4f);
    world_->RunFor(3.f);
    EXPECT_NEAR(Scale(0).x, start.x, 1e-4f);
}

TEST_F(BalloonPumpTest, ThePumpRestsAQuarterSecondAfterEachPress) {
    BringUp(0);
    PressPump();
    world_->Frame();
    EXPECT_FALSE(pump_->fillTheBalloon->interactable());
    float afterOne = P::kStartScale[0] + P::kGrowth[0];
    // A press while it rests does nothing.
    PressPump();
    world_->RunFor(0.1f);
    EXPECT_FALSE(pump_->fillTheBalloon->interactable());
    world_->RunFor(0.15f);
    EXPECT_TRUE(pump_->fillTheBalloon->interactable());
    world_->RunFor(2.6f);
    EXPECT_NEAR(Scale(0).x, afterOne, 1e-5f);
    // Presses during a running growth build on the scale reached so far.
    PressPump();
    world_->RunFor(0.3f);
    float mid = Scale(0).x;
    PressPump();
    world_->RunFor(2.6f);
    // (mid is read two frames before the press lands; the previous target would give 0.26)
    EXPECT_NEAR(Scale(0).x, mid + P::kGrowth[0], 2e-3f);
}

TEST_F(BalloonPumpTest, TheVibrationToggleDecidesThePulseAndIsWrittenAtEachBurst) {
    engine::LogCapture log;
    struct Case {
        bool toggleOn;
        int written;
        size_t pulses;
    };
    for (Case c : {Case{false, 0, 1}, Case{true, 1, 0}}) {
        SCOPED_TRACE(c.toggleOn);
        pump_->_vibrate->SetIsOn(c.toggleOn);
        BringUp(0);
        Pulses().clear();
        log.Clear();
        for (int i = 0; i < 5; ++i) {
            PressPump();
            world_->RunFor(2.6f);
        }
        EXPECT_NE(Active(), -1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("GlimmoraVibration", -1), c.written);
        ASSERT_EQ(Pulses().size(), c.pulses);
        if (c.pulses) {
            EXPECT_EQ(Pulses()[0].preset, platform::HapticPreset::LightImpact);
            EXPECT_TRUE(log.Contains("Vib"));
        }
    }
}

class BalloonPumpScreenshot : public BalloonPumpTest {
protected:
    BalloonPumpScreenshot() : BalloonPumpTest(360, 640) {}
    void SetUp() override {
        if (!kit::testing::GameWorld::CanRender()) GTEST_SKIP() << "no headless OpenGL context";
        BalloonPumpTest::SetUp();
    }
};

TEST_F(BalloonPumpScreenshot, BalloonOnTheHoseBesideThePump) {
    BringUp(3);
    for (int i = 0; i < 4; ++i) {
        PressPump();
        world_->RunFor(0.6f);
    }
    world_->RunFor(2.f);
    auto shot = toy.Screenshot("balloon_pump.png");
    ASSERT_TRUE(shot);
    using kit::testing::AroundScreen;
    using kit::testing::RegionIs;
    // The green balloon fills the middle above the nozzle; the red pump stands at the right.
    EXPECT_TRUE(RegionIs(
        *shot, {"the green balloon", AroundScreen({160, 380}, 8), engine::Color(0.35f, 0.8f, 0.45f), 0.25f, 0.6f}));
    EXPECT_TRUE(RegionIs(*shot, {"the pump's barrel",
                                 kit::testing::AroundUI(toy.Find("Barrel")->GetComponent<engine::RectTransform>(), 4),
                                 engine::Color(0.9f, 0.22f, 0.25f), 0.2f, 0.6f}));
    EXPECT_TRUE(kit::testing::NotBlank(*shot));
}

}  // namespace
}  // namespace games::balloonpump
