/*
 * Turns the warning levels and bottlenecks into strings spelled like their enumerators. Neither
 * switch has a default, so compilers that warn about unhandled enumerators can point at a missing
 * case; a value outside the enum gives "?".
 */
#include "platform/adaptive_performance.h"

namespace platform {

const char* WarningLevelName(WarningLevel level) {
    switch (level) {
        case WarningLevel::NoWarning:
            return "NoWarning";
        case WarningLevel::ThrottlingImminent:
            return "ThrottlingImminent";
        case WarningLevel::Throttling:
            return "Throttling";
    }
    return "?";
}

const char* BottleneckName(PerformanceBottleneck bottleneck) {
    switch (bottleneck) {
        case PerformanceBottleneck::Unknown:
            return "Unknown";
        case PerformanceBottleneck::CPU:
            return "CPU";
        case PerformanceBottleneck::GPU:
            return "GPU";
        case PerformanceBottleneck::TargetFrameRate:
            return "TargetFrameRate";
    }
    return "?";
}

}  // namespace platform
