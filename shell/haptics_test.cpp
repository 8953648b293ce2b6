/*
 * Checks the haptics code by running frames in a test world and counting the pulses that the
 * simulated haptics service records. The services are reset before and after each test, so counts
 * start from an empty list. Burst tests advance frames because pulses after the first come from a
 * waiting coroutine, while timed vibrations and single presets are recorded at once.
 */
#include "shell/haptics.h"

#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "engine/testing/world.h"
#include "platform/services.h"

namespace {

using platform::HapticPreset;

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Services::Reset(); }
    void TearDown() override { platform::Services::Reset(); }

    static std::vector<platform::HapticPulse>& pulses() { return platform::Services::Get().simHaptics()->pulses; }
    // Timed vibrations share the list with impact pulses and are left out here.
    static int Count(HapticPreset preset) {
        int n = 0;
        for (const auto& p : pulses()) n += (!p.timed && p.preset == preset) ? 1 : 0;
        return n;
    }
};

TEST_F(HapticsTest, BurstPulsesByFrameRateAndBlocksOnlyItsOwnStrength) {
    struct Case {
        float frame;
        int pulses;
    };
    // A burst ends once its added frame times reach 0.05 s: three frames of 1/60 s, two of 1/30 s,
    // or a single frame of 0.05 s.
    for (Case c : {Case{1.f / 60.f, 3}, Case{1.f / 30.f, 2}, Case{0.05f, 1}}) {
        SCOPED_TRACE(c.frame);
        platform::Services::Reset();
        engine::testing::World world(c.frame);
        world.Frame();
        auto* h = shell::HypticCalling::Ensure();
        ASSERT_NE(h, nullptr);
        h->CallHapticLight();
        h->CallHapticLight();  // ignored: a light burst is running
        h->CallHapticHeavy();  // its own strength: starts at once
        EXPECT_TRUE(h->isRunningLight);
        EXPECT_TRUE(h->isRunningHeavy);
        // The flags fall after the wait that follows the last pulse, so the frames have to cover
        // that wait as well.
        world.RunFrames(12);
        EXPECT_EQ(Count(HapticPreset::LightImpact), c.pulses);
        EXPECT_EQ(Count(HapticPreset::HeavyImpact), c.pulses);
        EXPECT_FALSE(h->isRunningLight);
        EXPECT_FALSE(h->isRunningHeavy);
        h->CallHapticLight();  // free again once the burst ended
        world.RunFrames(12);
        // The list still holds the first burst, hence twice the count.
        EXPECT_EQ(Count(HapticPreset::LightImpact), 2 * c.pulses);
    }
}

TEST_F(HapticsTest, BurstEndsWhileTheGameIsPaused) {
    engine::testing::World world;
    world.Frame();
    engine::Time::SetTimeScale(0);
    shell::HypticCalling::Medium();
    world.RunFrames(30);
    EXPECT_EQ(Count(HapticPreset::MediumImpact), 3);
    ASSERT_NE(shell::HypticCalling::instance.get(), nullptr);
    EXPECT_FALSE(shell::HypticCalling::instance->isRunningMedium);
    // The time scale is static and would carry over into later tests.
    engine::Time::SetTimeScale(1);
}

TEST_F(HapticsTest, FirstInstanceIsKept) {
    engine::testing::World world;
    auto* first = shell::HypticCalling::Ensure();
    auto* other = engine::GameObject::Create("second");
    // A raw pointer could not tell that the object was destroyed; the Ref reads as null
    // afterwards.
    engine::Ref<engine::GameObject> otherRef(other);
    other->AddComponent<shell::HypticCalling>();
    world.Frame();
    EXPECT_EQ(shell::HypticCalling::instance.get(), first);
    EXPECT_EQ(otherRef.get(), nullptr);
    EXPECT_EQ(shell::HypticCalling::Ensure(), first);
}

TEST_F(HapticsTest, StoppedBurstDoesNotBlockItsStrength) {
    engine::testing::World world;
    world.Frame();
    auto* h = shell::HypticCalling::Ensure();
    h->CallHapticLight();
    // Disabling stops the coroutine before it can lower its own flag, so OnDisable has to do it.
    h->gameObject()->SetActive(false);
    h->gameObject()->SetActive(true);
    EXPECT_FALSE(h->isRunningLight);
    h->CallHapticLight();
    world.RunFrames(10);
    EXPECT_EQ(Count(HapticPreset::LightImpact), 4);  // one from the stopped burst, three from the new
}

TEST_F(HapticsTest, VibrateRecordsTimedPulse) {
    engine::testing::World world;
    shell::Vibration::Vibrate(40);
    shell::Vibration::Vibrate(0);  // nothing to do
    ASSERT_EQ(pulses().size(), 1u);
    EXPECT_TRUE(pulses()[0].timed);
    EXPECT_EQ(pulses()[0].milliseconds, 40);
}

TEST_F(HapticsTest, ToggleWritesSettingAtEachHapticMoment) {
    engine::testing::World world;
    EXPECT_FALSE(shell::VibrationSetting::SwitchedOff());  // missing reads as vibration on
    EXPECT_FALSE(shell::VibrationSetting::HapticMoment(true, HapticPreset::LightImpact));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GlimmoraVibration"), 1);
    EXPECT_TRUE(shell::VibrationSetting::SwitchedOff());
    EXPECT_TRUE(pulses().empty());
    EXPECT_TRUE(shell::VibrationSetting::HapticMoment(false, HapticPreset::LightImpact));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GlimmoraVibration"), 0);
    EXPECT_EQ(Count(HapticPreset::LightImpact), 1);
    // Stores 1 again and starts no burst, so the count below stays at the one pulse from the
    // earlier preset call.
    EXPECT_FALSE(shell::VibrationSetting::LightBurstMoment(true));
    world.RunFrames(10);
    EXPECT_EQ(Count(HapticPreset::LightImpact), 1);
}

}  // namespace
