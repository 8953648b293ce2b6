/*
 * Runs both optimisers and the frame-rate readout in a simulated world, feeding frames of a fixed
 * length and checking the tier, render scale, stored preference, events and text that result. The
 * fixture resets the shared services and quality settings around each test, because the code under
 * test writes process-wide state. Device, battery and thermal values are set on simulated
 * services, usually before the optimiser is created, since its Awake reads the hardware and
 * subscribes. Run lengths are chosen around the one-second evaluation interval.
 */
#include "shell/performance.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "engine/render/quality.h"
#include "engine/testing/world.h"
#include "engine/ui/ui.h"
#include "platform/services.h"

namespace shell {
namespace {

using platform::DeviceInfoData;

// A capable device below the high-end limits, so it starts at tier 1 with room to move both ways.
// The 0.8 charge adds no battery margin.
DeviceInfoData MidPhone() {
    DeviceInfoData d;
    d.deviceModel = "Phone";
    d.operatingSystem = "Android 13";
    d.graphicsDeviceName = "Adreno 640";
    d.processorType = "ARM64";
    d.processorCount = 8;
    d.systemMemorySizeMB = 4096;
    d.graphicsMemorySizeMB = 1024;
    d.batteryLevel = 0.8f;
    return d;
}

class PerformanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Services::Reset();
        engine::QualitySettings::Reset();
        // device() returns a reference into the simulated service, so this assignment changes what
        // the optimisers read. It must follow the reset.
        device() = MidPhone();
    }
    void TearDown() override {
        // These settings outlive the world, so they are put back here for whichever test runs
        // next.
        engine::QualitySettings::Reset();
        engine::Application::SetTargetFrameRate(-1);
    }
    // Looked up on each call rather than kept, so it still refers to the current service after a
    // reset in mid-test.
    static DeviceInfoData& device() { return platform::Services::Get().simDeviceInfo()->data; }
    static platform::SimAdaptivePerformance& thermal() { return *platform::Services::Get().simAdaptivePerformance(); }

    AdvancedDynamicPerformanceOptimizer* MakeAdvanced() {
        // Awake has run by the time this returns, so tests can check the starting tier at once,
        // but must set device and service values beforehand.
        return engine::GameObject::Create("Performance")->AddComponent<AdvancedDynamicPerformanceOptimizer>();
    }
    // Frames at a steady rate for that many seconds of real time.
    void RunAt(float fps, float seconds) {
        // The frame count is rounded: 3.05 s at 57 fps is 173.85, so 174 frames. The extra 0.05 s
        // in many calls makes sure the last evaluation falls inside the run.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * fps)); i < n; ++i) world.Step(1.f / fps);
    }
    static float Scale() { return engine::ScalableBufferManager::widthScaleFactor(); }

    // Each test gets a new fixture and so a new world, built before SetUp and destroyed after
    // TearDown.
    engine::testing::World world;
};

TEST_F(PerformanceTest, DeviceTierIsEstimatedFromMemoryAndGraphicsDevice) {
    // Gives the same device to both optimisers: advanced is the expected index among three tiers,
    // simple the expected choice between 0.7, 0.85 and 1.0. The rows include devices on which the
    // two disagree.
    struct Case {
        int memory, graphicsMemory;
        const char* gpu;
        int advanced;
        float simple;
    } cases[] = {
        // clang-format off
        {4096, 1024, "Adreno 640",  1, 0.85f},
        {4096, 512,  "Adreno 640",  0, 0.85f},  // exactly 512: not capable here, capable for the simple one
        {8192, 4096, "Adreno 640",  2, 1.0f},
        {4096, 1024, "Adreno 740",  2, 1.0f},
        {4096, 1024, "Mali-G78",    2, 1.0f},
        {2048, 1024, "Mali-G78",    0, 0.7f},   // not capable: the simple one's mali-g7 rule needs capable
        {4096, 1024, "Mali-400 MP", 0, 0.7f},
        {4096, 1024, "Adreno 330",  0, 0.7f},
        {4096, 1024, "Adreno 830",  2, 0.85f},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gpu);
        DeviceInfoData d = MidPhone();
        d.systemMemorySizeMB = c.memory;
        d.graphicsMemorySizeMB = c.graphicsMemory;
        d.graphicsDeviceName = c.gpu;
        EXPECT_EQ(AdvancedDynamicPerformanceOptimizer::EstimateDeviceTier(d, 3), c.advanced);
        EXPECT_FLOAT_EQ(DynamicPerformanceOptimizer::DetectScale(d, 0.7f, 0.85f, 1.f), c.simple);
    }
    // The device key is the same text's hash at every launch, and differs between devices.
    DeviceInfoData other = MidPhone();
    // One differing field must be enough to change the key.
    other.systemMemorySizeMB = 8192;
    EXPECT_EQ(AdvancedDynamicPerformanceOptimizer::HashDeviceId(MidPhone()),
              AdvancedDynamicPerformanceOptimizer::HashDeviceId(MidPhone()));
    EXPECT_NE(AdvancedDynamicPerformanceOptimizer::HashDeviceId(MidPhone()),
              AdvancedDynamicPerformanceOptimizer::HashDeviceId(other));
    // Negative hash values are negated before printing, so no key contains a minus sign.
    EXPECT_EQ(AdvancedDynamicPerformanceOptimizer::HashDeviceId(MidPhone()).find('-'), std::string::npos);
}

TEST_F(PerformanceTest, TheTierIsRememberedPerDeviceAndAppliedAtCreation) {
    // Starts from a non-zero value so that the later check for 0 shows that Awake wrote it.
    engine::QualitySettings::vSyncCount = 1;
    auto* dpo = MakeAdvanced();
    const std::string key = "advPerf_tier_" + AdvancedDynamicPerformanceOptimizer::HashDeviceId(MidPhone());
    EXPECT_EQ(dpo->deviceCacheKey, key);
    // The fallback of -1 tells a missing entry apart from a stored tier.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), 1);
    EXPECT_EQ(dpo->GetCurrentTier(), 1);
    EXPECT_FLOAT_EQ(Scale(), 0.85f);
    EXPECT_EQ(engine::QualitySettings::shadows, engine::ShadowQuality::All);
    EXPECT_FLOAT_EQ(engine::QualitySettings::shadowDistance, 25.f);
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), -1);
    // Removed before the next one is created, so that a single optimiser writes the shared
    // settings.
    engine::DestroyImmediate(dpo->gameObject());

    // The next launch loads the stored tier, even where an estimate would now give another.
    engine::PlayerPrefs::SetInt(key, 2);
    device().systemMemorySizeMB = 4096 + 0;  // same device, same key
    device().graphicsDeviceName = MidPhone().graphicsDeviceName;
    dpo = MakeAdvanced();
    EXPECT_EQ(dpo->GetCurrentTier(), 2);
    EXPECT_EQ(engine::QualitySettings::antiAliasing, 2);
    EXPECT_FLOAT_EQ(Scale(), 1.f);
    engine::DestroyImmediate(dpo->gameObject());

    // An unreadable or out-of-range stored tier is clamped into the presets.
    engine::PlayerPrefs::SetInt(key, 9);
    dpo = MakeAdvanced();
    EXPECT_EQ(dpo->GetCurrentTier(), 2);
    engine::DestroyImmediate(dpo->gameObject());
    // The key exists but holds text, so the integer read yields its default of 1, the Medium tier.
    engine::PlayerPrefs::SetString(key, "x");
    dpo = MakeAdvanced();
    EXPECT_EQ(dpo->GetCurrentTier(), 1);
}

TEST_F(PerformanceTest, SlowFramesStepTheTierDownThenTheScaleAndFastFramesClimbBackAfterTheCooldown) {
    auto* dpo = MakeAdvanced();
    std::vector<int> events;
    // Added after creation, so the event raised by Awake is not recorded.
    int listener = AdvancedDynamicPerformanceOptimizer::OnTierChanged.Add([&](int tier) { events.push_back(tier); });
    world.Frame();
    world.Frame();  // the post-start step applies the scale once more
    ASSERT_EQ(dpo->GetCurrentTier(), 1);

    // 30 fps: two evaluations are not enough, the third steps Medium down to Low.
    RunAt(30, 2.05f);
    EXPECT_EQ(dpo->GetCurrentTier(), 1);
    RunAt(30, 1.f);
    EXPECT_EQ(dpo->GetCurrentTier(), 0);
    EXPECT_FLOAT_EQ(Scale(), 0.65f);
    EXPECT_EQ(engine::QualitySettings::shadows, engine::ShadowQuality::Disable);
    const std::string key = dpo->deviceCacheKey;
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), 0);

    // At Low the streak must build again; then every further low second takes 0.05 off, down to 0.6.
    RunAt(30, 3.f);
    // Three more low evaluations rebuild the streak, and the third takes Low's 0.65 down to 0.6,
    // the minimum scale.
    EXPECT_NEAR(dpo->GetCurrentRenderScale(), 0.6f, 1e-4f);
    RunAt(30, 3.f);
    EXPECT_NEAR(dpo->GetCurrentRenderScale(), 0.6f, 1e-4f);
    EXPECT_NEAR(Scale(), 0.6f, 1e-4f);

    // 120 fps: three high evaluations in a row, and 3 s since the last change, before going up.
    const size_t before = events.size();
    RunAt(120, 2.5f);
    EXPECT_EQ(dpo->GetCurrentTier(), 0);
    RunAt(120, 1.f);
    EXPECT_EQ(dpo->GetCurrentTier(), 1);
    // Longer than the three evaluations a streak needs, so now the cooldown alone decides when the
    // next step comes.
    dpo->upCooldown = 4.5f;
    RunAt(120, 3.2f);
    EXPECT_EQ(dpo->GetCurrentTier(), 1);  // streak rebuilt, but the cooldown has not passed
    // With evaluations a second apart, the first one at least 4.5 s after the last change is the
    // fifth, and it falls in this run.
    RunAt(120, 1.6f);
    EXPECT_EQ(dpo->GetCurrentTier(), 2);
    RunAt(120, 3.f);
    EXPECT_FLOAT_EQ(dpo->GetCurrentRenderScale(), 1.f);  // at the top and at the largest scale: nothing moves
    // Two tier steps and nothing else: at the top tier with scale 1.0 the adjustment has no room
    // and raises no event.
    EXPECT_EQ(std::vector<int>(events.begin() + static_cast<long>(before), events.end()), (std::vector<int>{1, 2}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, -1), 2);
    // The event is static while the callback refers to the local vector, so it must be removed
    // before the vector goes out of scope.
    AdvancedDynamicPerformanceOptimizer::OnTierChanged.Remove(listener);
}

TEST_F(PerformanceTest, BatteryAndThermalMarginsLowerTheAdjustedRate) {
    struct Case {
        float battery;
        platform::WarningLevel warning;
        bool serviceActive;
        float fps;
        bool stepsDown;
    } cases[] = {
        {0.8f, platform::WarningLevel::NoWarning, false, 57, false},
        {0.15f, platform::WarningLevel::NoWarning, false, 57, true},   // 57 - 4.8 < 54
        {0.15f, platform::WarningLevel::NoWarning, false, 60, false},  // 55.2 is inside the band
        {-1.f, platform::WarningLevel::NoWarning, false, 57, false},   // unknown battery: no margin
        {0.8f, platform::WarningLevel::ThrottlingImminent, true, 61, true},
        {0.8f, platform::WarningLevel::ThrottlingImminent, false, 61, false},  // no service: no thermal margin
    };
    // The band around 60 is 54 to 66. With throttling imminent the margin is 7.2, so 61 fps counts
    // as 53.8 and steps down; without the service the same 61 stays inside.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.battery << " " << c.fps << " " << static_cast<int>(c.warning));
        platform::Services::Reset();
        device() = MidPhone();
        device().batteryLevel = c.battery;
        // Must be set before the optimiser is created, because Awake checks only once whether the
        // service is active.
        thermal().isActive = c.serviceActive;
        thermal().metrics.warningLevel = c.warning;
        // The cases share one device key, so a tier 0 stored by an earlier case would otherwise be
        // loaded as the start of the next.
        engine::PlayerPrefs::DeleteAll();
        auto* dpo = MakeAdvanced();
        // Just long enough for three evaluations, the streak needed for one step.
        RunAt(c.fps, 3.05f);
        EXPECT_EQ(dpo->GetCurrentTier(), c.stepsDown ? 0 : 1);
        engine::DestroyImmediate(dpo->gameObject());
    }
}

TEST_F(PerformanceTest, ThermalThrottlingEnforcesAReductionAtMostEveryTwoSeconds) {
    // Raises the estimate to the High tier, which leaves two steps for the enforcement to take.
    device().systemMemorySizeMB = 8192;
    device().graphicsMemorySizeMB = 4096;
    thermal().isActive = true;
    thermal().metrics.warningLevel = platform::WarningLevel::Throttling;
    // The log is opened for appending, so lines from an earlier run could satisfy the searches
    // below.
    std::filesystem::remove(std::filesystem::path(engine::Application::persistentDataPath()) /
                            AdvancedDynamicPerformanceOptimizer::kLogFile);
    auto* dpo = MakeAdvanced();
    // Switched on after Awake, so the messages written during creation are not in the file.
    dpo->enablePersistentLogging = true;
    thermal().ChangeLevels(3, 2);
    EXPECT_EQ(dpo->lastCpuLevel, 3);
    EXPECT_EQ(dpo->lastGpuLevel, 2);
    ASSERT_EQ(dpo->GetCurrentTier(), 2);
    // Even with the 12 fps throttling margin, 120 counts as 108, well above the band, so only the
    // enforcement can lower the tier here.
    RunAt(120, 1.02f);  // fast frames, yet throttled: the first evaluation steps down at once
    EXPECT_EQ(dpo->GetCurrentTier(), 1);
    RunAt(120, 1.f);  // one second later: still within the cooldown
    EXPECT_EQ(dpo->GetCurrentTier(), 1);
    RunAt(120, 1.f);
    EXPECT_EQ(dpo->GetCurrentTier(), 0);
    // 0.65 - 0.1 is limited to 0.6. The fast frames cannot raise the tier meanwhile, since each
    // reduction restarts the 3 s upCooldown.
    RunAt(120, 2.f);  // at Low the enforcement takes 0.1 off the scale
    EXPECT_NEAR(dpo->GetCurrentRenderScale(), 0.6f, 1e-4f);

    std::ifstream in(dpo->persistentLogPath);
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find("[DPO] Level change event: CPU=3, GPU=2"), std::string::npos);
    EXPECT_NE(log.str().find("[DPO] Thermal throttling detected — enforcing reduction."), std::string::npos);
    EXPECT_NE(log.str().find("[DPO] AdaptivePerf: CPU=3 GPU=2 Bottleneck=Unknown"), std::string::npos);
    EXPECT_NE(log.str().find("Z] [DPO] "), std::string::npos);  // each line opens with its UTC time
    engine::DestroyImmediate(dpo->gameObject());
    // The service outlives the optimiser here, so a count of 0 shows that OnDestroy removed its
    // callback.
    EXPECT_EQ(thermal().performanceLevelChanged.Count(), 0);  // unsubscribed
}

TEST_F(PerformanceTest, AZeroFrameTimeCountsAsTenThousandFramesAndTheKeyTogglesTheOverlayFlag) {
    auto* dpo = MakeAdvanced();
    // Puts evaluations out of reach, so only the sampling is tested.
    dpo->evaluationInterval = 1000.f;
    // One step per slot replaces all the initial target values, leaving an average made of
    // zero-length frames alone.
    for (int i = 0; i < dpo->fpsSampleCount; ++i) world.Step(0.f);
    EXPECT_NEAR(dpo->GetAverageFPSPublic(), 10000.f, 1.f);
    EXPECT_TRUE(dpo->showDebugOverlay);
    world.input().KeyDown(engine::KeyCode::F9);
    world.Frame();
    // The second frame, after the release, shows that one press toggles the flag just once.
    world.input().KeyUp(engine::KeyCode::F9);
    world.Frame();
    EXPECT_FALSE(dpo->showDebugOverlay);
}

TEST_F(PerformanceTest, TheSimpleOptimiserMovesOnlyTheRenderScale) {
    auto* go = engine::GameObject::Create("Simple");
    auto* simple = go->AddComponent<DynamicPerformanceOptimizer>();
    EXPECT_FLOAT_EQ(simple->currentRenderScale, 0.85f);
    EXPECT_FLOAT_EQ(Scale(), 0.85f);
    // Three checks below 55 fps take three steps of 0.05 from 0.85.
    RunAt(40, 3.05f);
    EXPECT_NEAR(simple->currentRenderScale, 0.7f, 1e-4f);
    RunAt(40, 10.f);
    EXPECT_NEAR(simple->currentRenderScale, 0.6f, 1e-4f);
    // From 0.6 to 1.0 takes eight steps, and ten seconds allow for them; the scale then stays at
    // its maximum.
    RunAt(90, 10.f);
    EXPECT_NEAR(simple->currentRenderScale, 1.f, 1e-4f);
    RunAt(60, 3.f);
    EXPECT_NEAR(Scale(), 1.f, 1e-4f);
}

TEST_F(PerformanceTest, FpsDisplayShowsTheAverageInColourAndKeepsItsLastReadingWhilePaused) {
    auto* go = engine::GameObject::Create("Fps");
    auto* text = go->AddComponent<engine::Text>();
    go->AddComponent<FPSDisplay>();
    auto* force = engine::GameObject::Create("Force")->AddComponent<ForceFPS>();
    (void)force;
    RunAt(60, 0.55f);
    EXPECT_EQ(text->text, "60.00 FPS");
    EXPECT_EQ(text->color, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(engine::Application::targetFrameRate(), 90);
    // The first 0.5 s reading after the change may still hold some 60 fps frames, so the run is
    // long enough for a second one made of 20 fps frames only.
    RunAt(20, 1.05f);
    EXPECT_EQ(text->text, "20.00 FPS");
    EXPECT_EQ(text->color, engine::Color(1.f, 0.92156863f, 0.015686275f, 1.f));
    RunAt(5, 1.f);
    EXPECT_EQ(text->color, engine::Color::red);

    RunAt(60, 1.05f);
    const std::string before = text->text;
    world.time().timeScale = 0;  // the options panel's pause
    // With time scale 0 the frame time is 0, so no frame is counted and the countdown stands
    // still.
    RunAt(60, 2.f);
    EXPECT_EQ(text->text, before);
    world.time().timeScale = 1;
    // Counting resumes with no trace of the pause, so the average is again exactly the frame rate.
    RunAt(60, 1.05f);
    EXPECT_EQ(text->text, "60.00 FPS");
    EXPECT_EQ(text->text.find("NaN"), std::string::npos);
}

}  // namespace
}  // namespace shell
