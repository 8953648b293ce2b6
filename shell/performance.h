#pragma once
// Performance tiers: two alternative optimisers that keep the frame rate near its target by trading
// picture quality (render scale, shadows, anti-aliasing) for speed, a fixed frame-rate target, and the
// frame-rate readout that also serves as the app's debug overlay.
//
//   GameObject::Create("Performance")->AddComponent<AdvancedDynamicPerformanceOptimizer>();  // kept across loads
//   AddFpsOverlay();                                                                          // --fps
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/key_code.h"
#include "engine/ui/text.h"
#include "platform/adaptive_performance.h"
#include "platform/device_info.h"

namespace shell {

struct QualityTier {
    std::string name;
    float renderScale = 1.f;
    float shadowDistance = 0.f;
    bool allowShadows = false;
    int antiAliasing = 0;
    bool postFX = false;      // carried for the games; the shell applies it nowhere
    int particleQuality = 0;  // likewise
};

class AdvancedDynamicPerformanceOptimizer : public engine::Behaviour {
public:
    static constexpr const char* kCacheKeyPrefix = "advPerf_tier_";
    static constexpr const char* kLogFile = "perf_log.txt";

    int targetFPS = 60;
    float evaluationInterval = 1.f;  // real time
    float upCooldown = 3.f;
    int stabilityRequiredConsecutiveChecks = 3;
    float minRenderScale = 0.6f;
    float maxRenderScale = 1.0f;
    std::vector<QualityTier> qualityTiers = DefaultTiers();
    bool enableDeviceProfiling = true;
    bool enableAdaptivePerformance = true;
    bool showDebugOverlay = true;  // toggled by the key; nothing draws from it
    engine::KeyCode debugToggleKey = engine::KeyCode::F9;
    bool enablePersistentLogging = false;
    int fpsSampleCount = 10;
    float thermalEnforceCooldown = 2.f;

    std::vector<float> fpsBuffer;
    int fpsBufferIdx = 0;
    int currentTierIndex = 1;
    float currentRenderScale = 1.f;
    float lastEvaluationTime = 0.f;
    float lastScaleChangeTime = 0.f;
    int lowStreak = 0;
    int highStreak = 0;
    float lastThermalEnforcedTime = -10.f;
    int lastCpuLevel = -1;
    int lastGpuLevel = -1;
    platform::AdaptivePerformance* ap = nullptr;
    std::string deviceCacheKey;
    std::string persistentLogPath;

    // Raised with the tier index whenever a tier is applied or the render scale is adjusted.
    static inline engine::Event<int> OnTierChanged;

    static std::vector<QualityTier> DefaultTiers();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ForceSetTier(int index) { SetTierSafely(index); }
    int GetCurrentTier() const { return currentTierIndex; }
    float GetCurrentRenderScale() const { return currentRenderScale; }
    float GetAverageFPSPublic() const;
    void SetRenderScale(float scale);
    void ApplyQualityTierImmediate(int index);
    void SetTierSafely(int index);
    void TryAdjustRenderScale(float delta);
    void EvaluateAndAdapt();
    int EstimateDeviceTier() const;
    static int EstimateDeviceTier(const platform::DeviceInfoData& device, int tierCount);
    static std::string HashDeviceId(const platform::DeviceInfoData& device);
    std::string HashDeviceId() const;
    void LogDebug(const std::string& message) const;

private:
    void OnPerformanceLevelChange(const platform::PerformanceLevels& levels);
    engine::Routine PostStart();
    int levelListener_ = 0;
};

class DynamicPerformanceOptimizer : public engine::Behaviour {
public:
    int targetFPS = 60;
    float minRenderScale = 0.6f;
    float maxRenderScale = 1.0f;
    float adjustmentStep = 0.05f;
    float fpsCheckInterval = 1.f;
    int averageSampleCount = 10;
    bool enableAutoDeviceTier = true;
    float lowEndScale = 0.7f;
    float midEndScale = 0.85f;
    float highEndScale = 1.0f;

    float currentRenderScale = 1.f;
    std::vector<float> fpsSamples;
    int sampleIndex = 0;
    bool initialized = false;

    void Awake() override;
    void Update() override;
    float DetectDeviceTierAndSetRenderScale();
    static float DetectScale(const platform::DeviceInfoData& device, float low, float mid, float high);
    void EvaluatePerformance();
};

class ForceFPS : public engine::Behaviour {
public:
    int targetFrameRate = 90;
    void Start() override;
};

// Shows the measured frame rate on the text of its own object.
class FPSDisplay : public engine::Behaviour {
public:
    float updateInterval = 0.5f;
    float accum = 0.f;
    int frames = 0;
    float timeleft = 0.f;
    engine::Ref<engine::Text> uitext;

    void Start() override;
    void Update() override;
};

// The frame-rate readout in a corner of the screen, above every scene, for the whole run.
engine::GameObject* AddFpsOverlay();

}  // namespace shell
