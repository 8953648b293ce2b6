#pragma once
// Drives a world's frames: at a fixed step for tests and headless runs, or on the wall clock.
#include <functional>

#include "engine/core/world.h"

namespace engine {

class FrameDriver {
public:
    explicit FrameDriver(World& world) : world_(world) {}

    // What a run does around each frame; every hook may be empty.
    struct Hooks {
        std::function<bool()> keepGoing;             // checked before each frame; false ends the run
        std::function<void(int frameIndex)> before;  // events, input, captures
        std::function<void()> after;                 // presenting the frame
        // True while presenting waits for the display; the driver then sleeps only to hold a target
        // frame rate the game asked for.
        std::function<bool()> presentWaits;
    };

    // Fixed-step frames, no sleeping: deterministic.
    void RunFrames(int frames, float frameSeconds = 1.f / 60.f);
    // Steps until the condition holds or the frame cap is reached; true if it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames, float frameSeconds = 1.f / 60.f);
    // frames frames (-1: until a hook or a quit ends it) of a fixed step; the frames run.
    int RunFixed(int frames, float frameSeconds, const Hooks& hooks);
    // Wall-clock frames, paced to Application::targetFrameRate (60 when unset) unless presenting
    // waits for the display; the first frame is one frame long. The frames run.
    int RunRealtime(int frames, const Hooks& hooks);

private:
    World& world_;
};

}  // namespace engine
