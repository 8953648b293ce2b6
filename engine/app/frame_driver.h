#pragma once
// Drives a world's frames: at a fixed step for tests and headless runs, or on the wall clock.
#include <functional>

#include "engine/core/world.h"

namespace engine {

class FrameDriver {
public:
    explicit FrameDriver(World& world) : world_(world) {}

    // Fixed-step frames, no sleeping: deterministic.
    void RunFrames(int frames, float frameSeconds = 1.f / 60.f);
    // Steps until the condition holds or the frame cap is reached; true if it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames, float frameSeconds = 1.f / 60.f);
    // Wall-clock frames paced to Application::targetFrameRate (60 when unset) until keepGoing
    // answers false or the application quits. beforeFrame runs first in every frame (events).
    void RunRealtime(const std::function<bool()>& keepGoing, const std::function<void()>& beforeFrame = {});

private:
    World& world_;
};

}  // namespace engine
