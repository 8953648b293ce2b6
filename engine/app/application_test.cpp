#include "engine/app/application.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
