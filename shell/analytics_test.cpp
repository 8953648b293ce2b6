#include "shell/analytics.h"

#include <gtest/gtest.h>

#include "engine/testing/world.h"

#include "shell/launch_controller.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "platform/backend.h"
#include "platform/design_analytics.h"
#include "platform/services.h"

namespace shell {
namespace {

TEST(Analytics, EventNamesAreSanitisedAndCut) {
    struct Case {
        const char* text;
        std::string name;
    } cases[] = {
        {"  Pop It!  ", "Ref_Pop_It"},
        {"", ""},
        {"   ", ""},
        {"!?.,", "Ref_"},
        {"Slime_exit", "Ref_Slime_exit"},
        {"Zipper\tToy\n", "Ref_Zipper_Toy"},
        {"Лизун игра", "Ref_Лизун_игра"},
        {"لعبة السلايم", "Ref_لعبة_السلايم"},
        {"スライム(Clone)", "Ref_スライムClone"},
        {"abcdefghijabcdefghijabcdefghijabcdefghij", "Ref_abcdefghijabcdefghijabcdefghijabcdef"},
        // 35 letters then a letter outside the basic plane (two UTF-16 units): it would end at
        // unit 41, so it is left out rather than split.
        {"abcdefghijabcdefghijabcdefghijabcde\xF0\xA0\x80\x80", "Ref_abcdefghijabcdefghijabcdefghijabcde"},
        {"abcdefghijabcdefghijabcdefghijabcd\xF0\xA0\x80\x80z", "Ref_abcdefghijabcdefghijabcdefghijabcd\xF0\xA0\x80\x80"},
    };
    for (auto& c : cases) EXPECT_EQ(AnalyticsEventName(c.text), c.name) << c.text;
}

TEST(Analytics, BackendGetsEventsOnlyOnceReady) {
    engine::Application::SetPersistentDataPath(::testing::TempDir());
    platform::Services::Reset();
    engine::LogCapture log;
    auto& services = platform::Services::Get();
    int designBefore = services.simDesignAnalytics()->eventsLogged;
    engine::testing::World world;
    Analytics::LogEvent("Slime_enter");
    Analytics::LogEvent("");
    EXPECT_EQ(services.simDesignAnalytics()->eventsLogged, designBefore + 1);
    EXPECT_TRUE(log.Contains("Logging Event → Ref_Slime_enter"));
    auto* launch = engine::GameObject::Create("LaunchController")->AddComponent<LaunchController>();
    launch->isFirebaseReady = true;
    Analytics::LogEvent("Slime_exit");
    EXPECT_EQ(services.simDesignAnalytics()->eventsLogged, designBefore + 2);
    platform::Services::Reset();
}

}  // namespace
}  // namespace shell
