/*
 * Turns the text of a rewarded ad type into its effects. DispatchReward looks the text up through
 * FindRewardRow in a constant table, then stores the unlock key and calls the owner's hook as the
 * row's two flags say. UsesFirstRewardedUnit does not consult that table but searches for name
 * fragments, so a new family may need an entry in both places.
 */
#include "ads/reward_dispatch.h"

#include <map>

#include "engine/core/log.h"
#include "shell/reward_hooks.h"

namespace ads {

namespace {

// Built on the first call and constant afterwards; std::less<> lets find take a string_view
// without building a std::string.
const std::map<std::string, RewardRow, std::less<>>& Table() {
    static const auto table = [] {
        std::map<std::string, RewardRow, std::less<>> t;
        // Both ends are included: from 0 to 3 with the prefix tooth gives tooth0, tooth1, tooth2
        // and tooth3.
        auto family = [&t](const char* prefix, int from, int to, const char* owner) {
            for (int i = from; i <= to; ++i) t[prefix + std::to_string(i)] = RewardRow{true, true, owner};
        };
        t["mysteryBox"] = RewardRow{false, false, ""};
        t["main"] = RewardRow{false, true, "fortune cookie"};
        t["MysteryBoxHandler"] = RewardRow{false, true, "mystery box"};
        family("popItdeluxe", 1, 3, "pop-it");
        family("squid", 1, 17, "dalgona");
        family("UnlockedSlime", 1, 16, "slime");
        family("Xray", 0, 8, "x-ray");
        family("squish", 0, 2, "squishy toys");
        family("tooth", 0, 3, "tooth toy");
        family("flower", 0, 1, "flower toy");
        t["money2"] = RewardRow{true, true, "money gun"};
        family("balloon", 0, 4, "balloon patterns");
        family("gungame", 0, 10, "gun simulator");
        family("videos", 2, 9, "video clips");
        t["ActivateHint"] = RewardRow{false, true, "one-line drawing"};
        t["SkipLevel"] = RewardRow{false, true, "one-line drawing"};
        return t;
    }();
    return table;
}

}  // namespace

std::optional<RewardRow> FindRewardRow(std::string_view adType) {
    auto it = Table().find(adType);
    if (it == Table().end()) return std::nullopt;
    return it->second;
}

void DispatchReward(const std::string& adType) {
    engine::Log::Info("[AdmobAds] Reward for ad type: " + adType);
    auto row = FindRewardRow(adType);
    if (!row) return;
    // The key is written before the hook runs, so an owner that re-reads its unlocks there finds
    // the new one.
    if (row->writesKey) shell::RewardHooks::WriteUnlockKey(adType);
    if (row->callsOwner) shell::RewardHooks::Run(adType);
}

// The fragment may stand anywhere and case counts: money2 matches through money, and squid99
// matches although it has no row.
bool UsesFirstRewardedUnit(std::string_view adType) {
    for (const char* part :
         {"videos", "money", "gungame", "popItdeluxe", "UnlockedSlime", "squid", "squish", "tooth", "Xray", "flower"})
        if (adType.find(part) != std::string_view::npos) return true;
    return false;
}

}  // namespace ads
