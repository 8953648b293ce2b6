/*
 * Checks how application notifications and the frame driver behave against a live world.
 * Behaviours and a fake prefs store write into string logs, so the tests compare the order of
 * calls as well as their presence. The quit request is static state that outlives a world, which
 * is why the tests that call Quit also call ResetQuit.
 */
#include "engine/core/application.h"

#include <filesystem>
#include <stdlib.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/frame_driver.h"
#include "engine/core/core.h"
#include "engine/prefs/prefs.h"

namespace engine {
namespace {

// Logs one word per callback, with the flag folded into the word, so a single vector comparison
// covers order and arguments.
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
    // Deactivated before the first notification, so its log must stay empty through the whole
    // sequence.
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

// Pausing and quitting make the prefs durable (after the behaviours had their say), and never open a store.
TEST(Application, PauseAndQuitSaveTheOpenPrefsStore) {
    // Shares its log with Writer below; a separate save counter could not show that the save
    // follows the callback.
    struct CountingStore : MemoryPrefsStore {
        std::vector<std::string>* heard = nullptr;
        void Save() override { heard->push_back("save"); }
    };
    struct Writer : Behaviour {
        std::vector<std::string>* heard = nullptr;
        void OnApplicationPause(bool p) override { heard->push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { heard->push_back("quit"); }
    };
    World world;
    std::vector<std::string> heard;
    auto store = std::make_shared<CountingStore>();
    store->heard = &heard;
    PlayerPrefs::SetStore(store);
    GameObject::Create("Writer")->AddComponent<Writer>()->heard = &heard;
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    Application::Quit();
    Application::ResetQuit();
    // Resume adds no "save": of the two pause notifications, just the one with true writes the
    // prefs.
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "save", "resume", "quit", "save"}));

    // Leaves no store open while Writer stays alive, so the next pause and quit are still logged
    // but must not save.
    PlayerPrefs::SetStore(nullptr);
    heard.clear();
    std::string pattern = (std::filesystem::temp_directory_path() / "plenivo-app-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, hence the writable buffer from
    // pattern.data().
    std::filesystem::path dataHome = mkdtemp(pattern.data());
    const char* oldHome = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the text getenv returned; afterwards oldHome
    // serves just to tell unset from set.
    std::string kept = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    Application::NotifyPause(true);  // no store open: nothing is opened, nothing saved
    Application::Quit();
    Application::ResetQuit();
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "quit"}));
    // The data home points at a fresh directory, so a store opened by mistake there would leave
    // something behind.
    EXPECT_TRUE(std::filesystem::is_empty(dataHome));
    if (oldHome)
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(dataHome);
}

TEST(FrameDriver, RunUntilStopsAtTheConditionOrTheCap) {
    World world;
    FrameDriver driver(world);
    // The condition is tested before each step: ten steps run, and the next test sees frameCount
    // 10 and stops.
    EXPECT_TRUE(driver.RunUntil([&] { return world.time().frameCount >= 10; }, 100));
    EXPECT_EQ(world.time().frameCount, 10);
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 5));
    EXPECT_EQ(world.time().frameCount, 15);
    driver.RunFrames(60, 0.5f);
    // 15 frames of 1/60 s make 0.25 s and 60 frames of 0.5 s make 30 s, so 30.25 s is expected.
    EXPECT_NEAR(world.time().unscaledTime, 15 / 60.0 + 30.0, 1e-6);
}

TEST(FrameDriver, FixedRunsCallTheHooksAroundEachFrameAndStopWhenAsked) {
    World world;
    FrameDriver driver(world);
    std::vector<std::string> calls;
    FrameDriver::Hooks hooks;
    hooks.keepGoing = [&] { return world.time().frameCount < 3; };
    hooks.before = [&](int i) {
        calls.push_back("before " + std::to_string(i) + " at " + std::to_string(world.time().frameCount));
    };
    hooks.after = [&] { calls.push_back("after " + std::to_string(world.time().frameCount)); };
    // With -1 there is no frame limit, so keepGoing alone ends this run, after frameCount reaches
    // 3.
    EXPECT_EQ(driver.RunFixed(-1, 1.f / 60.f, hooks), 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"before 0 at 0", "after 1", "before 1 at 1", "after 2", "before 2 at 2",
                                               "after 3"}));
    EXPECT_EQ(driver.RunFixed(2, 1.f / 60.f, {}), 2);  // a frame count ends it too
    Application::Quit();
    // The quit request is tested before the first step, so not even one frame runs.
    EXPECT_EQ(driver.RunFixed(5, 1.f / 60.f, {}), 0);  // and a quit
    Application::ResetQuit();
}

}  // namespace
}  // namespace engine
