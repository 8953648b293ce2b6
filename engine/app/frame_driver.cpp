/*
 * Steps the world in a loop, with a fixed delta or with measured time. RunFixed and RunRealtime
 * share one stop test and the order before, Step, after, so a quit raised mid-frame still lets
 * that frame finish. RunUntil takes no hooks and does not look at quit requests.
 */
#include "engine/app/frame_driver.h"

#include <chrono>
#include <thread>

#include "engine/core/application.h"

namespace engine {

void FrameDriver::RunFrames(int frames, float frameSeconds) { RunFixed(frames, frameSeconds, {}); }

bool FrameDriver::RunUntil(const std::function<bool()>& condition, int maxFrames, float frameSeconds) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        world_.Step(frameSeconds);
    }
    // Tested once more so that a condition met by the last allowed step counts; with maxFrames 0
    // this is the sole test.
    return condition();
}

int FrameDriver::RunFixed(int frames, float frameSeconds, const Hooks& hooks) {
    int i = 0;
    for (; (frames < 0 || i < frames) && !Application::quitRequested() && (!hooks.keepGoing || hooks.keepGoing());
         ++i) {
        if (hooks.before) hooks.before(i);
        world_.Step(frameSeconds);
        if (hooks.after) hooks.after();
    }
    return i;
}

int FrameDriver::RunRealtime(int frames, const Hooks& hooks) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int i = 0;
    for (; (frames < 0 || i < frames) && !Application::quitRequested() && (!hooks.keepGoing || hooks.keepGoing());
         ++i) {
        if (hooks.before) hooks.before(i);
        auto now = Clock::now();
        // On frame 0 the clock has barely moved since last was set, so a nominal 1/60 s stands in.
        float dt = i == 0 ? 1.f / 60.f : std::chrono::duration<float>(now - last).count();
        last = now;
        world_.Step(dt);
        if (hooks.after) hooks.after();
        int fps = Application::targetFrameRate();
        bool waits = hooks.presentWaits && hooks.presentWaits();
        if (fps > 0 || !waits) {
            if (fps <= 0) fps = 60;
            // The deadline counts from the frame's start: at 60 fps, 10 ms of work leaves about
            // 6.7 ms to sleep, and a late frame does not sleep.
            std::this_thread::sleep_until(
                now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
        }
    }
    return i;
}

}  // namespace engine
