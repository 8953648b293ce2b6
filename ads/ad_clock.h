#pragma once
// The ad layer's clock and its run-wide state. Cooldowns, waits and retries of the ad layer count real
// time since start-up, which pausing or scaling game time does not touch. The full-screen guards'
// state lives as long as the world (the whole run), across scene loads.
#include <exception>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ads {

// Real seconds since start-up of the current world; 0 without one.
inline double RealNow() {
    engine::World* w = engine::World::Current();
    return w ? w->time().realtimeSinceStartup : 0.0;
}

// Runs a caller's callback (when present); one that throws is logged and goes no further, so the
// network event that carried it stays intact.
inline void RunCallback(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[AdmobAds] An ad callback threw: ") + e.what());
    } catch (...) {
        engine::Log::Error("[AdmobAds] An ad callback threw.");
    }
}

// "True" / "False", as the status lines print flags.
inline const char* TrueFalse(bool b) { return b ? "True" : "False"; }

class AdRunState : public engine::WorldSystem {
public:
    // The facade's guard: no full-screen ad may start before this real time.
    double nextFullscreenAdAllowedRealtime = -1;
    std::string lastFullscreenAdBlockReason;

    // The mediation manager's guard, shared by all its instances.
    bool globalFullscreenAdShowing = false;
    double globalNextFullscreenAdAllowedRealtime = -1;
    std::string globalFullscreenAdBlockReason;

    // The state of the current world (created on first use).
    static AdRunState& Get() {
        static AdRunState detached;
        engine::World* w = engine::World::Current();
        return w ? w->System<AdRunState>() : detached;
    }
};

}  // namespace ads
