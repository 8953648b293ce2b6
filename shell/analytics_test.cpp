#include "shell/analytics.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/testing/world.h"
#include "platform/backend.h"
#include "platform/design_analytics.h"
#include "platform/services.h"
#include "shell/launch_controller.h"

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
        {"abcdefghijabcdefghijabcdefghijabcd\xF0\xA0\x80\x80z",
         "Ref_abcdefghijabcdefghijabcdefghijabcd\xF0\xA0\x80\x80"},
        // Overlong and other invalid sequences are no characters: dropped, never copied.
        {"Pop\xC1\x81It", "Ref_PopIt"},  // 'A' in two bytes
        {"\xE0\x81\x81x\xF0\x80\x80\x81", "Ref_x"},
        {"a\xED\xA0\x80"
         "b\x80\xFF",
         "Ref_ab"},                      // a surrogate, a stray continuation, 0xFF
        {"\xF4\x90\x80\x80z", "Ref_z"},  // above U+10FFFF
        // No-break, ideographic and other spaces trim at the ends as they are replaced inside.
        {"\xC2\xA0Pop\xC2\xA0It\xE3\x80\x80", "Ref_Pop_It"},
        {"\xE3\x80\x80\xE2\x80\xA8 \xC2\x85", ""},
        {"\xE2\x80\x83Slime\xE2\x80\x89toy\xC2\xA0", "Ref_Slime_toy"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(AnalyticsEventName(c.text), c.name) << c.text;
        EXPECT_TRUE(engine::fmt::IsValidUtf8(AnalyticsEventName(c.text))) << c.text;
    }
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
