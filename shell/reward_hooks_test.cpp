/*
 * Exercises both callback tables in one pass: exact lookup, replacement, a throwing hook, removal,
 * fragment matching and the stored unlock key.
 */
#include "shell/reward_hooks.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/testing/world.h"

namespace shell {
namespace {

TEST(RewardHooks, HooksRunByExactAdTypeAndAThrowingHookIsContained) {
    engine::testing::World world;
    engine::LogCapture log;
    // The tables are static and outlive a test, so hooks left by an earlier one are dropped first.
    RewardHooks::Clear();
    std::vector<std::string> ran;
    RewardHooks::RegisterFamily({"tooth0", "tooth1"}, [&](const std::string& t) { ran.push_back("a " + t); });
    RewardHooks::Register("tooth1", [&](const std::string& t) { ran.push_back("b " + t); });  // replaces
    RewardHooks::Register("boom", [](const std::string&) { throw std::runtime_error("hook fault"); });
    EXPECT_TRUE(RewardHooks::Run("tooth0"));
    EXPECT_TRUE(RewardHooks::Run("tooth1"));
    // "tooth" is only a prefix of registered types, and Run needs the whole string.
    EXPECT_FALSE(RewardHooks::Run("tooth"));
    EXPECT_TRUE(RewardHooks::Run("boom"));
    EXPECT_EQ(ran, (std::vector<std::string>{"a tooth0", "b tooth1"}));
    EXPECT_TRUE(log.Contains("hook fault"));
    RewardHooks::Unregister("tooth0");
    EXPECT_FALSE(RewardHooks::Has("tooth0"));

    int squid = 0, other = 0;
    RewardHooks::RegisterOffline("squid", [&] { ++squid; });
    RewardHooks::RegisterOffline("Xray", [&] { ++other; });
    // Here part of the string is enough: "squid12" contains "squid" but not "Xray", so one action
    // runs.
    EXPECT_EQ(RewardHooks::RunOffline("squid12"), 1);
    EXPECT_EQ(RewardHooks::RunOffline("popItdeluxe1"), 0);
    EXPECT_EQ(squid, 1);
    EXPECT_EQ(other, 0);

    RewardHooks::WriteUnlockKey("tooth2");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tooth2"), 1);
    // The hooks hold references to locals of this test and must not outlive it.
    RewardHooks::Clear();
}

}  // namespace
}  // namespace shell
