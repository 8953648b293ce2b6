#pragma once
// The one table that maps a rewarded ad type to its unlock key and to the owner that must re-read its
// unlocks. A family row matches exactly its listed texts ("squid1" to "squid17"), nothing else.
#include <optional>
#include <string>
#include <string_view>

namespace ads {

struct RewardRow {
    bool writesKey = false;  // the ad type is also the integer preference set to 1
    bool callsOwner = true;  // "mysteryBox" has a row that does nothing
    const char* owner = "";  // for log lines
};

std::optional<RewardRow> FindRewardRow(std::string_view adType);

// Runs the row of the ad type: writes its key (durably) and then the owner's hook registered with
// shell::RewardHooks. An owner that is not running has no effect beyond the stored key.
void DispatchReward(const std::string& adType);

// The first rewarded unit serves the toys' unlocks; every other ad type loads the second.
bool UsesFirstRewardedUnit(std::string_view adType);

}  // namespace ads
