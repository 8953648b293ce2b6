/*
 * Keeps one claim time in the preferences and works out from it how long the reward still has to
 * wait. Claim writes the time as text, LastClaim reads it back, and Remaining compares it with the
 * present. The time is not cached, so every question reads the preference again. Text form and
 * clock come from the settings and must stay the same for a key, since stored text is read in the
 * configured form.
 */
#include "games/common/daily_reward.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/format.h"
#include "engine/prefs/prefs.h"

namespace games::kit {

using engine::DateTime;
using engine::PlayerPrefs;
using engine::TimeSpan;

namespace {

constexpr const char* kRoundTripPattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";

// Parts beyond the sixth are ignored. Year and month are checked before DaysInMonth is called with
// them; 2024:2:30:0:0:0 is refused because that February has 29 days.
std::optional<DateTime> FromSixParts(std::string_view text) {
    const std::vector<std::string> parts = engine::fmt::Split(text, ':');
    if (parts.size() < 6) return std::nullopt;
    int v[6];
    for (int i = 0; i < 6; ++i)
        if (!engine::fmt::TryParseInt(parts[static_cast<size_t>(i)], v[i])) return std::nullopt;
    // Checked here, so that a damaged date is ours to report and never reaches the calendar's own error.
    if (v[0] < 1 || v[0] > 9999 || v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > DateTime::DaysInMonth(v[0], v[1]) ||
        v[3] < 0 || v[3] > 23 || v[4] < 0 || v[4] > 59 || v[5] < 0 || v[5] > 59)
        return std::nullopt;
    return DateTime(v[0], v[1], v[2], v[3], v[4], v[5]);
}

}  // namespace

// SixParts drops fractions of a second and does not record which clock was used.
std::string ClaimTimeToText(DateTime time, ClaimTimeText form, ClaimClock clock) {
    if (form == ClaimTimeText::SixParts)
        return engine::fmt::Format("{0}:{1}:{2}:{3}:{4}:{5}", time.Year(), time.Month(), time.Day(), time.Hour(),
                                   time.Minute(), time.Second());
    return time.ToString(kRoundTripPattern) + (clock == ClaimClock::Utc ? "Z" : "");
}

std::optional<DateTime> ClaimTimeFromText(std::string_view text, ClaimTimeText form) {
    if (form == ClaimTimeText::SixParts) return FromSixParts(text);
    DateTime time;
    if (!DateTime::TryParse(text, time)) return std::nullopt;
    return time;
}

DailyRewardTimer::DailyRewardTimer(DailyRewardSettings settings) : settings_(std::move(settings)) {}

DateTime DailyRewardTimer::Now() const {
    return settings_.clock == ClaimClock::Utc ? engine::Clock::UtcNow() : engine::Clock::Now();
}

// A missing or empty value is the normal state before a first claim and gives no warning; a value
// of another type or unreadable text does.
std::optional<DateTime> DailyRewardTimer::LastClaim() const {
    const StoredType type = StoredTypeOf(settings_.key);
    if (type == StoredType::Missing) return std::nullopt;
    if (type != StoredType::String) {
        warning_.Warn(engine::fmt::Format("[DailyReward] \"{0}\" holds {1}, not a claim time; the reward is ready",
                                          settings_.key, StoredTypeName(type)));
        return std::nullopt;
    }
    const std::string text = PlayerPrefs::GetString(settings_.key);
    if (text.empty()) return std::nullopt;
    auto time = ClaimTimeFromText(text, settings_.text);
    if (!time)
        warning_.Warn(engine::fmt::Format("[DailyReward] \"{0}\" holds \"{1}\", not a claim time; the reward is ready",
                                          settings_.key, text));
    return time;
}

TimeSpan DailyRewardTimer::Remaining() const {
    const auto last = LastClaim();
    if (!last) return TimeSpan::Zero();
    // Read once, so the check and the subtraction use the same moment.
    const DateTime now = Now();
    // A claim further ahead than one interval is no clock set back by a little: it would lock the reward for good.
    if (*last - now > settings_.interval) {
        warning_.Warn(engine::fmt::Format("[DailyReward] \"{0}\" was claimed at {1}, after {2}; the reward is ready",
                                          settings_.key, ClaimTimeToText(*last, settings_.text, settings_.clock),
                                          ClaimTimeToText(now, settings_.text, settings_.clock)));
        return TimeSpan::Zero();
    }
    // With a 24 hour interval, a claim 10 hours ago leaves 14. A claim 5 hours ahead makes the
    // difference negative and leaves 29, while one 30 hours ahead was already treated as ready
    // above.
    const TimeSpan remaining = settings_.interval - (now - *last);
    return remaining > TimeSpan::Zero() ? remaining : TimeSpan::Zero();
}

// Does not check readiness: a call during the wait starts the interval again, so ask IsReady
// first.
void DailyRewardTimer::Claim() {
    PlayerPrefs::SetString(settings_.key, ClaimTimeToText(Now(), settings_.text, settings_.clock));
    if (settings_.saveEachWrite) PlayerPrefs::Save();
}

void DailyRewardTimer::Forget() {
    PlayerPrefs::DeleteKey(settings_.key);
    if (settings_.saveEachWrite) PlayerPrefs::Save();
}

std::string CountdownText(double seconds) {
    // Written as a negation because every comparison with NaN is false.
    if (!(seconds > 0)) seconds = 0;    // NaN too
    seconds = std::min(seconds, 1e15);  // whole seconds stay exact in a double and fit a long long
    // For 3725.4 whole is 3725, which gives 1 hour, 125 / 60 = 2 minutes and 5 seconds: "1:2:5".
    const long long whole = static_cast<long long>(seconds);
    const long long hours = whole / 3600;
    const long long minutes = whole % 3600 / 60;
    const long long secs = engine::fmt::RoundToLong(std::fmod(seconds, 60.0));
    return engine::fmt::Format("{0}:{1}:{2}", hours, minutes, secs);
}

}  // namespace games::kit
