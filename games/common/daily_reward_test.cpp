// The daily reward on an injected clock: ready a day after the claim, counting down in between,
// stored in the text form its game reads back, and ready whenever the stored time cannot be trusted.
#include "games/common/daily_reward.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/testing/world.h"

namespace games::kit {
namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using engine::TimeSpan;

// The clock source captures this and reads now on each call, so a test moves time by assigning to
// now and needs no second SetClock.
class DailyRewardTest : public ::testing::Test {
protected:
    void SetUp() override { SetClock(DateTime(2024, 3, 5, 10, 0, 0), 0); }
    // The installed source holds a pointer to this fixture, so it has to go before the fixture is
    // destroyed, or later clock reads would use a dead object.
    void TearDown() override { engine::Clock::ResetSource(); }
    void SetClock(DateTime utc, int localOffsetMinutes) {
        now = utc;
        engine::Clock::SetSource([this] { return now; }, localOffsetMinutes);
    }

    engine::testing::World world;
    engine::LogCapture log;
    DateTime now;
};

TEST_F(DailyRewardTest, ReadyAtOnceThenADayAfterEachClaim) {
    DailyRewardTimer day({.key = "TIME_DAY_2"});
    EXPECT_TRUE(day.IsReady());
    day.Claim();
    EXPECT_FALSE(day.IsReady());
    EXPECT_EQ(day.Remaining(), TimeSpan(24, 0, 0));
    now = now.Add(TimeSpan(23, 59, 59));
    EXPECT_EQ(day.Remaining(), TimeSpan(0, 0, 1));
    // One more second makes exactly 24 hours, so this pins the boundary as inclusive: the timer is
    // ready when the wait reaches zero.
    now = now.AddSeconds(1);
    EXPECT_TRUE(day.IsReady());
    EXPECT_EQ(day.Remaining(), TimeSpan::Zero());

    DailyRewardTimer hourly({.key = "HourlyGift", .interval = TimeSpan(1, 0, 0)});
    hourly.Claim();
    now = now.AddMinutes(45);
    // 45 minutes into a one-hour interval leaves 900 seconds, and the text has no zero padding: 0
    // hours, 15 minutes, 0 seconds.
    EXPECT_EQ(CountdownText(hourly.Remaining().TotalSeconds()), "0:15:0");
    hourly.Forget();
    EXPECT_TRUE(hourly.IsReady());
    EXPECT_FALSE(log.Contains("[DailyReward]"));
}

TEST_F(DailyRewardTest, TheClaimIsStoredInTheFormAndClockItsGameReads) {
    SetClock(DateTime(2024, 3, 5, 5, 9, 4), 120);  // local time two hours ahead of UTC
    DailyRewardTimer local({.key = "TIME_DAY_3", .clock = ClaimClock::Local, .text = ClaimTimeText::SixParts});
    local.Claim();
    // 05:09:04 UTC plus 120 minutes is 07:09:04, written as unpadded parts; the timer below stores
    // the same moment in UTC under its own key.
    EXPECT_EQ(PlayerPrefs::GetString("TIME_DAY_3"), "2024:3:5:7:9:4");
    EXPECT_EQ(local.Remaining(), TimeSpan(24, 0, 0));

    DailyRewardTimer utc({.key = "LastGift"});
    utc.Claim();
    EXPECT_EQ(PlayerPrefs::GetString("LastGift"), "2024-03-05T05:09:04.0000000Z");
    EXPECT_EQ(utc.LastClaim(), now);

    // The local clock set back two hours after a claim makes the wait 26 hours.
    now = now.AddHours(-2).AddSeconds(1);
    EXPECT_EQ(CountdownText(local.Remaining().TotalSeconds()), "25:59:59");
}

TEST_F(DailyRewardTest, AStoredTimeThatCannotBeTrustedCountsAsReadyAndIsReportedOnce) {
    struct Case {
        const char* what;
        std::function<void()> store;
        bool warned;
    };
    // An empty string is ready without a warning, while the last case is well formed but lies
    // seven years after the clock's 2024, so a good form alone is not enough.
    const std::vector<Case> cases = {
        {"empty", [] { PlayerPrefs::SetString("TIME_DAY_2", ""); }, false},
        {"words", [] { PlayerPrefs::SetString("TIME_DAY_2", "yesterday"); }, true},
        {"too few parts", [] { PlayerPrefs::SetString("TIME_DAY_2", "2024:3:5"); }, true},
        {"month 13", [] { PlayerPrefs::SetString("TIME_DAY_2", "2024:13:5:7:9:4"); }, true},
        {"30 February", [] { PlayerPrefs::SetString("TIME_DAY_2", "2024:2:30:7:9:4"); }, true},
        {"an int", [] { PlayerPrefs::SetInt("TIME_DAY_2", 20240305); }, true},
        {"years ahead", [] { PlayerPrefs::SetString("TIME_DAY_2", "2031:3:5:7:9:4"); }, true},
    };
    for (const Case& c : cases) {
        // Every case uses the same key and tag, so leftovers of the previous one in the store or
        // the log would spoil the count below.
        PlayerPrefs::DeleteAll();
        log.Clear();
        c.store();
        DailyRewardTimer day({.key = "TIME_DAY_2", .clock = ClaimClock::Local, .text = ClaimTimeText::SixParts});
        // Asking three times shows that the warning is not repeated by each query of the same
        // timer.
        for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(day.IsReady()) << c.what;
        EXPECT_EQ(log.Count("[DailyReward] \"TIME_DAY_2\""), c.warned ? 1 : 0) << c.what;
        EXPECT_FALSE(log.Contains("[DateTime]")) << c.what;
    }
}

TEST(CountdownText, HoursAndMinutesOfWholeSecondsAndTheRestRounded) {
    // 65.4 is one minute and 5.4 seconds, and the rest rounds to 5.
    EXPECT_EQ(CountdownText(65.4), "0:1:5");
    EXPECT_EQ(CountdownText(86399.0), "23:59:59");
    EXPECT_EQ(CountdownText(3600.0), "1:0:0");
    EXPECT_EQ(CountdownText(-3.0), "0:0:0");
}

}  // namespace
}  // namespace games::kit
