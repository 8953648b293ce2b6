/*
 * Holds the frame rate near a target by storing each frame's speed in a ring buffer and, at a set
 * interval, lowering quality when the average is low and raising it when it is high. One optimiser
 * walks a list of quality tiers, remembers the tier per device and turns to small render-scale
 * steps at the ends of the list; the other moves the render scale alone. Both write the same
 * process-wide settings, so the last writer wins. Awake sizes the ring and picks the start values
 * that Update and the evaluation work from. The rest sets a frame-rate target and shows a measured
 * rate.
 */
#include "shell/performance.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/lighting.h"
#include "engine/render/quality.h"
#include "engine/ui/ui.h"
#include "platform/services.h"

namespace shell {

using engine::Log;
namespace fmt = engine::fmt;

namespace {

// Real time, so evaluation intervals and cooldowns keep running while the game is paused at time
// scale 0.
float Now() { return engine::Time::realtimeSinceStartup(); }

// Frame pacing and power settings both optimisers start from.
void ApplyBaseSettings(int targetFPS) {
    engine::QualitySettings::vSyncCount = 0;
    engine::Application::SetTargetFrameRate(targetFPS);
    engine::QualitySettings::antiAliasing = 0;
    engine::QualitySettings::realtimeReflectionProbes = false;
    // Only a baseline: the advanced optimiser applies a tier later in its Awake and may switch
    // shadows back on, while the simple one leaves them off.
    engine::QualitySettings::shadows = engine::ShadowQuality::Disable;
    engine::Screen::SetSleepTimeout(-1);
}

void ApplyRenderScale(float scale) { engine::ScalableBufferManager::ResizeBuffers(scale, scale); }

std::string Lower(std::string s) { return fmt::ToLowerInvariant(s); }

// The search is case-sensitive, so callers pass a name through Lower first and write the needle in
// lower case.
bool Has(const std::string& haystack, std::string_view needle) { return haystack.find(needle) != std::string::npos; }

platform::DeviceInfoData Device() { return platform::Services::Get().deviceInfo().Get(); }

}  // namespace

// ---------------------------------------------------------------- advanced optimiser

std::vector<QualityTier> AdvancedDynamicPerformanceOptimizer::DefaultTiers() {
    // Order matters: the evaluation treats index - 1 as cheaper and index + 1 as costlier, and the
    // hardware estimate maps weak devices to 0 and strong ones to the last entry.
    return {
        {"Low", 0.65f, 0.f, false, 0, false, 0},
        {"Medium", 0.85f, 25.f, true, 0, true, 1},
        {"High", 1.0f, 70.f, true, 2, true, 2},
    };
}

std::string AdvancedDynamicPerformanceOptimizer::HashDeviceId(const platform::DeviceInfoData& d) {
    // Any change in these six values, such as a system update that alters operatingSystem, gives a
    // new key and so a new estimate instead of the stored tier.
    const std::string id = fmt::Format("{0}_{1}_{2}_{3}_{4}_{5}", d.deviceModel, d.operatingSystem,
                                       d.graphicsDeviceName, d.processorType, d.processorCount, d.systemMemorySizeMB);
    // FNV-1a: the same text gives the same key at every launch.
    uint32_t h = 2166136261u;
    for (unsigned char c : id) {
        // XOR before multiply is what makes this the 1a variant; swapping the two would change the
        // keys and orphan stored tiers. The unsigned product wraps modulo 2^32 by definition.
        h ^= c;
        h *= 16777619u;
    }
    // Read as signed 32-bit, then widened so that negating -2147483648 cannot overflow. The key
    // therefore has no minus sign: a hash of 4294967295 becomes -1 and is written as "1".
    const int64_t signedHash = static_cast<int32_t>(h);
    return std::to_string(signedHash < 0 ? -signedHash : signedHash);
}

std::string AdvancedDynamicPerformanceOptimizer::HashDeviceId() const { return HashDeviceId(Device()); }

int AdvancedDynamicPerformanceOptimizer::EstimateDeviceTier(const platform::DeviceInfoData& d, int tierCount) {
    const std::string gpu = Lower(d.graphicsDeviceName);
    // Both memory limits are exclusive: a device with exactly 512 MB of graphics memory is not
    // capable here.
    const bool capable =
        d.systemMemorySizeMB > 3000 && d.graphicsMemorySizeMB > 512 && !Has(gpu, "mali-400") && !Has(gpu, "adreno 3");
    const bool highEnd = (d.systemMemorySizeMB >= 6000 && d.graphicsMemorySizeMB >= 2000) || Has(gpu, "adreno 7") ||
                         Has(gpu, "mali-g7") || Has(gpu, "adreno 8");
    const int last = std::max(0, tierCount - 1);
    // Tested before highEnd, so a strong GPU name cannot lift a device that is short of memory.
    if (!capable) return 0;
    if (highEnd) return last;
    // Three tiers give index 1. With two tiers the result is also 1, the same as high-end; with
    // one or none, the limit brings it to 0.
    return std::min(tierCount / 2, last);
}

int AdvancedDynamicPerformanceOptimizer::EstimateDeviceTier() const {
    return EstimateDeviceTier(Device(), static_cast<int>(qualityTiers.size()));
}

// The order counts: base settings come first because the tier overwrites shadows and
// anti-aliasing, and the cache key and log path must exist before the profiling block uses them.
void AdvancedDynamicPerformanceOptimizer::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    ApplyBaseSettings(targetFPS);
    fpsSampleCount = std::max(1, fpsSampleCount);
    // Filled with the target so that the first averages are neutral. At a target of 60 with ten
    // samples, one early 30 fps frame gives 57, still inside the tolerance band.
    fpsBuffer.assign(static_cast<size_t>(fpsSampleCount), static_cast<float>(targetFPS));
    fpsBufferIdx = 0;
    deviceCacheKey = kCacheKeyPrefix + HashDeviceId();
    persistentLogPath = (std::filesystem::path(engine::Application::persistentDataPath()) / kLogFile).string();
    const int last = std::max(0, static_cast<int>(qualityTiers.size()) - 1);

    if (enableDeviceProfiling) {
        if (engine::PlayerPrefs::HasKey(deviceCacheKey)) {
            // The stored index may come from a longer tier list, so it is limited to the present
            // one: 9 with three tiers becomes 2.
            currentTierIndex = std::clamp(engine::PlayerPrefs::GetInt(deviceCacheKey, 1), 0, last);
            LogDebug(fmt::Format("[DPO] Loaded cached tier {0} for device.", currentTierIndex));
        } else {
            currentTierIndex = std::clamp(EstimateDeviceTier(), 0, last);
            // Stored at once, so the next launch skips the estimate. SetTierSafely later
            // overwrites it, so that launch resumes at the last tier reached.
            engine::PlayerPrefs::SetInt(deviceCacheKey, currentTierIndex);
            engine::PlayerPrefs::Save();
            LogDebug(fmt::Format("[DPO] Estimated tier {0} and cached it.", currentTierIndex));
        }
    }
    // Runs with profiling off too, using the field's own index. It also raises OnTierChanged, but
    // does not write the preference.
    ApplyQualityTierImmediate(currentTierIndex);

    if (enableAdaptivePerformance) {
        platform::AdaptivePerformance& service = platform::Services::Get().adaptivePerformance();
        // Checked once here. If the service is inactive, ap stays null and the evaluation applies
        // no thermal margin or enforcement.
        if (service.active()) {
            ap = &service;
            LogDebug("[DPO] Adaptive Performance active.");
            // The callback captures this, so OnDestroy has to remove it before the object goes
            // away.
            levelListener_ = service.performanceLevelChanged.Add(
                [this](const platform::PerformanceLevels& levels) { OnPerformanceLevelChange(levels); });
        } else {
            LogDebug("[DPO] Adaptive Performance not available.");
        }
    }
    // Starting both clocks now puts the first evaluation a full interval away and holds back any
    // step up for upCooldown.
    lastEvaluationTime = lastScaleChangeTime = Now();
}

void AdvancedDynamicPerformanceOptimizer::Start() { StartCoroutine(PostStart()); }

engine::Routine AdvancedDynamicPerformanceOptimizer::PostStart() {
    co_await engine::NextFrame();
    // Applied again one frame after Start, so limits changed since Awake take effect. No event is
    // raised for it.
    currentRenderScale = std::clamp(currentRenderScale, minRenderScale, maxRenderScale);
    ApplyRenderScale(currentRenderScale);
    LogDebug(fmt::Format("[DPO] Post-start RenderScale applied: {0:F2}", currentRenderScale));
}

void AdvancedDynamicPerformanceOptimizer::OnDestroy() {
    // Only a service that is still the run's own is told; a replaced one is gone already.
    if (ap && levelListener_ && ap == &platform::Services::Get().adaptivePerformance())
        ap->performanceLevelChanged.Remove(levelListener_);
    ap = nullptr;
    levelListener_ = 0;
}

void AdvancedDynamicPerformanceOptimizer::Update() {
    if (!fpsBuffer.empty()) {
        // The floor on the frame time caps a sample at 10000 fps and avoids division by zero.
        // Unscaled time keeps slow motion and pauses out of the measurement.
        fpsBuffer[static_cast<size_t>(fpsBufferIdx)] = 1.f / std::max(engine::Time::unscaledDeltaTime(), 0.0001f);
        fpsBufferIdx = (fpsBufferIdx + 1) % static_cast<int>(fpsBuffer.size());
    }
    if (engine::Input::GetKeyDown(debugToggleKey)) showDebugOverlay = !showDebugOverlay;
    if (Now() - lastEvaluationTime >= evaluationInterval) {
        // Restarts from the current time rather than adding the interval, so a long stall leads to
        // one evaluation and not a burst of them.
        lastEvaluationTime = Now();
        EvaluateAndAdapt();
    }
}

float AdvancedDynamicPerformanceOptimizer::GetAverageFPSPublic() const {
    if (fpsBuffer.empty()) return 0.f;
    double sum = 0;
    // This is the mean of per-frame rates, not frames over time, so a very short frame weighs
    // heavily: nine samples of 60 and one of 10000 average 1054.
    for (float f : fpsBuffer) sum += f;
    return static_cast<float>(sum / static_cast<double>(fpsBuffer.size()));
}

// Lowers the measured average by thermal and battery margins, counts consecutive results outside a
// band around the target, then steps the tier or, at the end of the list, the render scale.
// Throttling is enforced separately at the end.
void AdvancedDynamicPerformanceOptimizer::EvaluateAndAdapt() {
    const float average = GetAverageFPSPublic();
    float thermalMargin = 0.f;
    const bool throttling = ap && ap->thermal().warningLevel == platform::WarningLevel::Throttling;
    if (ap) {
        const platform::WarningLevel level = ap->thermal().warningLevel;
        if (level == platform::WarningLevel::Throttling)
            thermalMargin = -0.2f;
        else if (level == platform::WarningLevel::ThrottlingImminent)
            thermalMargin = -0.12f;
        LogDebug(fmt::Format("[DPO] AdaptivePerf: CPU={0} GPU={1} Bottleneck={2}", lastCpuLevel, lastGpuLevel,
                             platform::BottleneckName(ap->bottleneck())));
    }
    const float battery = Device().batteryLevel;
    const float batteryMargin = battery >= 0.f && battery <= 0.2f ? -0.08f : 0.f;
    // The margins are fractions of the target and add up. At 60, throttling plus a low battery
    // take off 16.8, so a measured 70 counts as 53.2 and is judged too slow.
    const float adjusted = average + (thermalMargin + batteryMargin) * static_cast<float>(targetFPS);

    if (adjusted < static_cast<float>(targetFPS - 6)) {
        ++lowStreak;
        highStreak = 0;
    } else if (adjusted > static_cast<float>(targetFPS + 6)) {
        ++highStreak;
        lowStreak = 0;
    } else {
        // A single result within 6 fps of the target, limits included, clears both streaks, so
        // only consecutive results lead to a change.
        lowStreak = highStreak = 0;
    }

    const int last = static_cast<int>(qualityTiers.size()) - 1;
    if (lowStreak >= stabilityRequiredConsecutiveChecks) {
        // Stepping down waits for no cooldown. At tier 0 the streak is kept, so each further low
        // evaluation trims another 0.05 until the minimum scale.
        if (currentTierIndex > 0) {
            SetTierSafely(currentTierIndex - 1);
            lowStreak = 0;
        } else {
            TryAdjustRenderScale(-0.05f);
        }
    } else if (highStreak >= stabilityRequiredConsecutiveChecks && Now() - lastScaleChangeTime >= upCooldown) {
        // highStreak keeps growing while the cooldown blocks this branch, so the step up comes at
        // the first evaluation after it ends.
        if (currentTierIndex < last) {
            SetTierSafely(currentTierIndex + 1);
            highStreak = 0;
        } else {
            TryAdjustRenderScale(0.05f);
        }
    }

    // Ignores the streaks and has its own cooldown, so it can lower quality even at a high frame
    // rate, or add a second reduction to one made above.
    if (throttling && Now() - lastThermalEnforcedTime >= thermalEnforceCooldown) {
        LogDebug("[DPO] Thermal throttling detected — enforcing reduction.");
        if (currentTierIndex > 0)
            SetTierSafely(currentTierIndex - 1);
        else
            TryAdjustRenderScale(-0.1f);
        lastThermalEnforcedTime = Now();
    }
}

void AdvancedDynamicPerformanceOptimizer::SetRenderScale(float scale) {
    currentRenderScale = std::clamp(scale, minRenderScale, maxRenderScale);
    // Raises no event and leaves the cooldown alone; the next tier change replaces this scale with
    // the tier's own.
    ApplyRenderScale(currentRenderScale);
}

void AdvancedDynamicPerformanceOptimizer::SetTierSafely(int index) {
    if (qualityTiers.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(qualityTiers.size()) - 1);
    // After clamping, a request beyond the list while at its end also stops here, without an
    // event, a store or a new cooldown.
    if (index == currentTierIndex) return;
    currentTierIndex = index;
    ApplyQualityTierImmediate(index);
    if (enableDeviceProfiling) {
        engine::PlayerPrefs::SetInt(deviceCacheKey, index);
        engine::PlayerPrefs::Save();
    }
    lastScaleChangeTime = Now();
}

void AdvancedDynamicPerformanceOptimizer::ApplyQualityTierImmediate(int index) {
    if (qualityTiers.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(qualityTiers.size()) - 1);
    currentTierIndex = index;
    const QualityTier& tier = qualityTiers[static_cast<size_t>(index)];
    // The tier's scale replaces any fine adjustment made before, and the limits still win: a tier
    // of 0.65 with a minimum of 0.7 gives 0.7.
    currentRenderScale = std::clamp(tier.renderScale, minRenderScale, maxRenderScale);
    ApplyRenderScale(currentRenderScale);
    if (tier.allowShadows) {
        engine::QualitySettings::shadows = engine::ShadowQuality::All;
        engine::QualitySettings::shadowDistance = tier.shadowDistance;
        // Changes the lights found at this moment; one created later keeps its own setting until a
        // tier with shadows is applied again.
        for (engine::Light* light : engine::FindObjectsOfType<engine::Light>(true))
            light->shadows = engine::LightShadows::Soft;
    } else {
        engine::QualitySettings::shadows = engine::ShadowQuality::Disable;
    }
    engine::QualitySettings::antiAliasing = tier.antiAliasing;
    // Raised after the settings are written, so listeners see the new state. When called from
    // SetTierSafely, the stored preference and the cooldown are updated only afterwards.
    OnTierChanged.Invoke(currentTierIndex);
    LogDebug(
        fmt::Format("[DPO] Applied Quality Tier {0} ({1}) renderScale={2:F2}", index, tier.name, tier.renderScale));
}

void AdvancedDynamicPerformanceOptimizer::TryAdjustRenderScale(float delta) {
    const float target = std::clamp(currentRenderScale + delta, minRenderScale, maxRenderScale);
    // At a limit nothing moves, so there is no event and the cooldown is not restarted.
    if (std::fabs(target - currentRenderScale) < 1e-5f) return;
    currentRenderScale = target;
    ApplyRenderScale(currentRenderScale);
    lastScaleChangeTime = Now();
    OnTierChanged.Invoke(currentTierIndex);
    LogDebug(fmt::Format("[DPO] RenderScale adjusted to {0:F2}", currentRenderScale));
}

void AdvancedDynamicPerformanceOptimizer::OnPerformanceLevelChange(const platform::PerformanceLevels& levels) {
    // Kept for the log only; the decisions read the warning level from the service.
    lastCpuLevel = levels.cpuLevel;
    lastGpuLevel = levels.gpuLevel;
    LogDebug(fmt::Format("[DPO] Level change event: CPU={0}, GPU={1}", lastCpuLevel, lastGpuLevel));
}

void AdvancedDynamicPerformanceOptimizer::LogDebug(const std::string& message) const {
    if (!enablePersistentLogging || persistentLogPath.empty()) return;
    const auto now = std::chrono::system_clock::now();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(now);
    // The fraction of the second in units of 100 ns, below 10000000, so seven zero-padded digits
    // always hold it: 0.0012 s is written as .0012000.
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now - seconds).count() / 100;
    const std::time_t t = std::chrono::system_clock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[64];
    const size_t n = std::strftime(stamp, sizeof(stamp), "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(stamp + n, sizeof(stamp) - n, ".%07lldZ", static_cast<long long>(ticks));
    // Opened in append mode and closed for each message, so a line is handed to the file before
    // the method returns. A failed open drops the message.
    std::ofstream out(persistentLogPath, std::ios::app);
    if (out) out << '[' << stamp << "] " << message << '\n';
}

// ---------------------------------------------------------------- simple optimiser

float DynamicPerformanceOptimizer::DetectScale(const platform::DeviceInfoData& d, float low, float mid, float high) {
    const std::string gpu = Lower(d.graphicsDeviceName);
    // Differs from the advanced estimate: exactly 512 MB of graphics memory is enough here, and a
    // mali-g7 name counts as high-end only on a capable device.
    const bool capable =
        d.systemMemorySizeMB > 3000 && d.graphicsMemorySizeMB >= 512 && !Has(gpu, "mali-400") && !Has(gpu, "adreno 3");
    const bool highEnd = (d.systemMemorySizeMB >= 6000 && d.graphicsMemorySizeMB >= 2000) || Has(gpu, "adreno 7") ||
                         (capable && Has(gpu, "mali-g7"));
    if (!capable) {
        Log::Info("[DynamicPerformanceOptimizer] Low-end device detected → Starting with lower render scale");
        return low;
    }
    if (highEnd) {
        Log::Info("[DynamicPerformanceOptimizer] High-end device detected → Full render scale");
        return high;
    }
    Log::Info("[DynamicPerformanceOptimizer] Mid-range device detected → Balanced render scale");
    return mid;
}

float DynamicPerformanceOptimizer::DetectDeviceTierAndSetRenderScale() {
    return std::clamp(DetectScale(Device(), lowEndScale, midEndScale, highEndScale), minRenderScale, maxRenderScale);
}

void DynamicPerformanceOptimizer::Awake() {
    ApplyBaseSettings(targetFPS);
    currentRenderScale = enableAutoDeviceTier ? DetectDeviceTierAndSetRenderScale() : maxRenderScale;
    ApplyRenderScale(currentRenderScale);
    Log::Info(fmt::Format("[DynamicPerformanceOptimizer] Initial Render Scale set to: {0:F2}", currentRenderScale));
    // Starts at zero, so the ring has to fill before the first check or the average reads low. Ten
    // samples at 60 fps take about 0.17 s, well within the default interval of 1 s.
    fpsSamples.assign(static_cast<size_t>(std::max(1, averageSampleCount)), 0.f);
    sampleIndex = 0;
}

void DynamicPerformanceOptimizer::Update() {
    // Registered once, at the first Update, so an fpsCheckInterval set after Awake is still used.
    if (!initialized) {
        initialized = true;
        InvokeRepeating("EvaluatePerformance", fpsCheckInterval, fpsCheckInterval, [this] { EvaluatePerformance(); });
    }
    if (fpsSamples.empty()) return;
    // A zero frame time would store infinity and hold the average up for a whole ring.
    fpsSamples[static_cast<size_t>(sampleIndex)] = 1.f / std::max(engine::Time::unscaledDeltaTime(), 0.0001f);
    sampleIndex = (sampleIndex + 1) % static_cast<int>(fpsSamples.size());
}

void DynamicPerformanceOptimizer::EvaluatePerformance() {
    if (fpsSamples.empty()) return;
    double sum = 0;
    for (float f : fpsSamples) sum += f;
    const float average = static_cast<float>(sum / static_cast<double>(fpsSamples.size()));
    float next = currentRenderScale;
    // No streak is needed: each check outside the band of 5 fps around the target moves the scale
    // one step. At 40 fps, 0.85 becomes 0.80, 0.75 and 0.70 over three checks.
    if (average < static_cast<float>(targetFPS - 5) && currentRenderScale > minRenderScale)
        next = currentRenderScale - adjustmentStep;
    else if (average > static_cast<float>(targetFPS + 5) && currentRenderScale < maxRenderScale)
        next = currentRenderScale + adjustmentStep;
    else
        return;
    currentRenderScale = std::clamp(next, minRenderScale, maxRenderScale);
    ApplyRenderScale(currentRenderScale);
    Log::Info(fmt::Format("[DynamicPerformanceOptimizer] Adjusted render scale: {0:F2}", currentRenderScale));
}

// ---------------------------------------------------------------- frame rate

void ForceFPS::Start() {
    engine::QualitySettings::vSyncCount = 0;
    engine::Application::SetTargetFrameRate(targetFrameRate);
}

void FPSDisplay::Start() {
    // Needs a Text on the same object; without one, Update still measures but writes nothing.
    uitext = GetComponent<engine::Text>();
    timeleft = updateInterval;
}

void FPSDisplay::Update() {
    const float dt = engine::Time::deltaTime();
    timeleft -= dt;
    // A paused frame (time scale 0) has no frame time to divide by: it is not counted.
    if (dt > 0.f) {
        // deltaTime is already scaled, so multiplying by the time scale cancels it: at half speed
        // a 60 fps frame has dt 1/120, and 0.5 / (1/120) is 60 again.
        accum += engine::Time::timeScale() / dt;
        ++frames;
    }
    // The countdown uses scaled time, so the last reading stays on screen while the game is
    // paused.
    if (timeleft > 0.f) return;
    if (frames > 0 && uitext) {
        const float fps = accum / static_cast<float>(frames);
        uitext->text = fmt::Format("{0:F2} FPS", fps);
        uitext->color = fps < 10.f   ? engine::Color::red
                        : fps < 30.f ? engine::Color(1.f, 0.92156863f, 0.015686275f, 1.f)
                                     : engine::Color(0.f, 1.f, 0.f, 1.f);
    }
    accum = 0.f;
    frames = 0;
    timeleft = updateInterval;
}

engine::GameObject* AddFpsOverlay() {
    engine::GameObject* go = engine::GameObject::Create("FPSOverlay");
    engine::DontDestroyOnLoad(go);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 30000;
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = engine::Vector2(1080, 1920);
    scaler->matchWidthOrHeight = 0.5f;
    engine::GameObject* label = engine::GameObject::Create("FPS", go->transform());
    auto* rt = label->AddComponent<engine::RectTransform>();
    // Anchors and pivot share the top-left corner, so the offset of (24, -24) moves the label
    // inward from it.
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({360, 80});
    rt->SetAnchoredPosition({24, -24});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 44;
    text->color = engine::Color(0.f, 1.f, 0.f, 1.f);
    text->alignment = engine::TextAnchor::UpperLeft;
    // Keeps the label from catching touches meant for the interface beneath it.
    text->raycastTarget = false;
    label->AddComponent<FPSDisplay>();
    return go;
}

}  // namespace shell
