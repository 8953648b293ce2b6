#pragma once
// A reward that comes back after an interval (a day, unless the game says otherwise): the time of
// the last claim is a string preference, and the reward is ready once the interval has passed
// since then. "Now" comes from the engine's clock (injectable, so tests and the app's lockstep run
// decide it), in UTC or in local time as the game stores it. A missing, empty or damaged time, or
// one more than an interval ahead of now, counts as ready (logged once).
//
//   kit::DailyRewardTimer day2({.key = "TIME_DAY_2", .clock = kit::ClaimClock::Local,
//                               .text = kit::ClaimTimeText::SixParts});
//   claimTxt->text = day2.IsReady() ? "CLAIM" : kit::CountdownText(day2.Remaining().TotalSeconds());
//   day2.Claim();  // its interval starts now
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "games/common/stored_prefs.h"

namespace games::kit {

enum class ClaimClock { Utc, Local };
enum class ClaimTimeText {
    RoundTrip,  // 2024-03-05T07:09:04.0000000Z (no Z in local time)
    SixParts,   // 2024:3:5:7:9:4, year to second without leading zeros
};

struct DailyRewardSettings {
    std::string key{};
    engine::TimeSpan interval = engine::TimeSpan(24, 0, 0);
    ClaimClock clock = ClaimClock::Utc;
    ClaimTimeText text = ClaimTimeText::RoundTrip;
    bool saveEachWrite = false;  // make every write durable at once (PlayerPrefs::Save)
};

class DailyRewardTimer {
public:
    explicit DailyRewardTimer(DailyRewardSettings settings);

    bool IsReady() const { return Remaining() <= engine::TimeSpan::Zero(); }
    // Zero when ready; longer than the interval when the clock was set back since the claim.
    engine::TimeSpan Remaining() const;
    // Stores now as the last claim.
    void Claim();
    // Drops the last claim: ready at once.
    void Forget();
    // The stored claim time, when it reads as one.
    std::optional<engine::DateTime> LastClaim() const;

    const DailyRewardSettings& settings() const { return settings_; }

private:
    engine::DateTime Now() const;

    DailyRewardSettings settings_;
    mutable WarnOnce warning_;
};

std::string ClaimTimeToText(engine::DateTime time, ClaimTimeText form, ClaimClock clock);
std::optional<engine::DateTime> ClaimTimeFromText(std::string_view text, ClaimTimeText form);

// A countdown as hours:minutes:seconds without leading zeros (65.4 s gives "0:1:5"); hours and
// minutes count whole seconds, the seconds are the remainder rounded half to even.
std::string CountdownText(double seconds);

}  // namespace games::kit
