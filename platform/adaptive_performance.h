#pragma once
// The phone's thermal and performance service. The desktop has none: the stand-in is inactive and
// reports no thermal data until a test (or a developer) switches it on and scripts its readings.
//
//   auto& ap = platform::Services::Get().adaptivePerformance();
//   if (ap.active() && ap.thermal().warningLevel == platform::WarningLevel::Throttling) ...
#include "engine/core/event.h"

namespace platform {

enum class WarningLevel { NoWarning, ThrottlingImminent, Throttling };
enum class PerformanceBottleneck { Unknown, CPU, GPU, TargetFrameRate };

struct ThermalMetrics {
    WarningLevel warningLevel = WarningLevel::NoWarning;
    float temperatureLevel = -1.f;  // 0..1, -1 unknown
};

struct PerformanceLevels {
    int cpuLevel = -1;
    int gpuLevel = -1;
};

class AdaptivePerformance {
public:
    virtual ~AdaptivePerformance() = default;
    // False where the device has no such service; callers then treat it as absent.
    virtual bool active() const = 0;
    virtual ThermalMetrics thermal() const = 0;
    virtual PerformanceBottleneck bottleneck() const = 0;
    // Raised on the main thread when the device changes its CPU or GPU level.
    engine::Event<PerformanceLevels> performanceLevelChanged;
};

class SimAdaptivePerformance : public AdaptivePerformance {
public:
    bool isActive = false;
    ThermalMetrics metrics;
    PerformanceBottleneck reportedBottleneck = PerformanceBottleneck::Unknown;

    bool active() const override { return isActive; }
    ThermalMetrics thermal() const override { return metrics; }
    PerformanceBottleneck bottleneck() const override { return reportedBottleneck; }
    // Scripts a level change as the device would report it.
    void ChangeLevels(int cpu, int gpu) { performanceLevelChanged.Invoke(PerformanceLevels{cpu, gpu}); }
};

const char* WarningLevelName(WarningLevel level);
const char* BottleneckName(PerformanceBottleneck bottleneck);

}  // namespace platform
