#include "engine/app/frame_driver.h"

#include <chrono>
#include <thread>

#include "engine/app/application.h"

namespace engine {

void FrameDriver::RunFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames && !Application::quitRequested(); ++i) world_.Step(frameSeconds);
}

bool FrameDriver::RunUntil(const std::function<bool()>& condition, int maxFrames, float frameSeconds) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        world_.Step(frameSeconds);
    }
    return condition();
}

void FrameDriver::RunRealtime(const std::function<bool()>& keepGoing, const std::function<void()>& beforeFrame) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!Application::quitRequested() && (!keepGoing || keepGoing())) {
        if (beforeFrame) beforeFrame();
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world_.Step(dt);
        int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(frameEnd);
    }
}

}  // namespace engine
