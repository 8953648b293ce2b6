#include "engine/core/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/frame_driver.h"
#include "engine/core/core.h"

namespace engine {
namespace {

struct Listener : Behaviour {
    std::vector<std::string> heard;
    void OnApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

TEST(Application, NotificationsReachLiveBehavioursOnly) {
    World world;
    auto* live = GameObject::Create("Live")->AddComponent<Listener>();
    auto* asleep = GameObject::Create("Asleep")->AddComponent<Listener>();
    asleep->gameObject()->SetActive(false);
    Application::NotifyPause(true);
    Application::NotifyFocus(false);
    Application::NotifyFocus(true);
    Application::NotifyPause(false);
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::ResetQuit();
    EXPECT_EQ(live->heard, (std::vector<std::string>{"pause", "blur", "focus", "resume", "quit"}));
    EXPECT_TRUE(asleep->heard.empty());
    EXPECT_TRUE(Application::isFocused());
}

TEST(FrameDriver, RunUntilStopsAtTheConditionOrTheCap) {
    World world;
    FrameDriver driver(world);
    EXPECT_TRUE(driver.RunUntil([&] { return world.time().frameCount >= 10; }, 100));
    EXPECT_EQ(world.time().frameCount, 10);
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 5));
    EXPECT_EQ(world.time().frameCount, 15);
    driver.RunFrames(60, 0.5f);
    EXPECT_NEAR(world.time().unscaledTime, 15 / 60.0 + 30.0, 1e-6);
}

TEST(FrameDriver, FixedRunsCallTheHooksAroundEachFrameAndStopWhenAsked) {
    World world;
    FrameDriver driver(world);
    std::vector<std::string> calls;
    FrameDriver::Hooks hooks;
    hooks.keepGoing = [&] { return world.time().frameCount < 3; };
    hooks.before = [&](int i) { calls.push_back("before " + std::to_string(i) + " at " + std::to_string(world.time().frameCount)); };
    hooks.after = [&] { calls.push_back("after " + std::to_string(world.time().frameCount)); };
    EXPECT_EQ(driver.RunFixed(-1, 1.f / 60.f, hooks), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"before 0 at 0", "after 1", "before 1 at 1", "after 2", "before 2 at 2", "after 3"}));
    EXPECT_EQ(driver.RunFixed(2, 1.f / 60.f, {}), 2);  // a frame count ends it too
    Application::Quit();
    EXPECT_EQ(driver.RunFixed(5, 1.f / 60.f, {}), 0);  // and a quit
    Application::ResetQuit();
}

}  // namespace
}  // namespace engine
