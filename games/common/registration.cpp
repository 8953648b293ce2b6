/*
 * Turns a game's declaration into entries in the shell's and engine's registries. A spec without a
 * name or builder is logged and dropped before anything is registered. Otherwise the template goes
 * in under the name PrefabName gives, which the catalogue record repeats so the two match. Locks
 * and reward hooks follow, and the finished record is handed over last.
 */
#include "games/common/registration.h"

#include "engine/core/log.h"

namespace games::kit {

std::string PrefabName(const GameSpec& spec) {
    if (!spec.prefab.empty()) return spec.prefab;
    std::string out;
    // "Fruit-Crusher 2" gives "FruitCrusher2"; other characters stay as they are.
    for (char c : spec.name)
        if (c != ' ' && c != '-') out += c;
    return out;
}

void RegisterGame(GameSpec spec, const char* folder) {
    if (spec.name.empty() || !spec.build) {
        engine::Log::Error("[GameKit] a game in " + std::string(folder) + " registers without a name or template");
        return;
    }
    const std::string prefab = PrefabName(spec);
    engine::Assets::RegisterTemplate(prefab, spec.build);

    shell::GameRegistration registration;
    shell::MiniGameData& data = registration.data;
    data.gameName = spec.name;
    data.prefab = prefab;
    data.folder = folder;
    data.IamInCategory = spec.homeCategory;
    data.isNewGame = spec.isNewGame;
    data.assetbundleName = spec.package;
    data.IamAssetbundlegame = !spec.package.empty();
    registration.onHomeButton = spec.onHomeButton;
    if (spec.icon)
        registration.drawIcon = [icon = spec.icon](engine::Painter& p) {
            icon(p);
            // Every tile's picture has the same rounded corners, whatever the game drew.
            p.UseUnits();
            p.Mask([](engine::Vector2 q) {
                return engine::Painter::BoxDistance(q, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.16f);
            });
        };
    registration.unlockAllKeys = spec.unlockAllKeys;

    // Without a key prefix the whole block is skipped, including the table's all-unlock key.
    if (spec.locks.any()) {
        const LockTable& table = spec.locks.table;
        if (table.allUnlockKey && table.allUnlockKey[0])
            registration.unlockAllKeys.insert(registration.unlockAllKeys.begin(), table.allUnlockKey);
        // The default range, 0 to -1, is empty and registers no rewards; 0 to 0 passes.
        if (spec.locks.rewards.last >= spec.locks.rewards.first) {
            std::function<void()> onReward = spec.onReward;
            // Most games re-read their lock table's keys on the running game's buttons.
            if (!onReward)
                onReward = [table, live = spec.locks.liveButtons] {
                    // The buttons are looked up when the reward arrives, because the game may not
                    // be running then.
                    if (const Buttons* buttons = live ? live() : nullptr) UnlockByKey(table, *buttons);
                };
            RegisterRewardFamily(AdTypes(table.keyPrefix, spec.locks.rewards.first, spec.locks.rewards.last),
                                 std::move(onReward));
        }
        RegisterLockedGame({spec.name, table, spec.locks.liveButtons});
    }
    for (const RewardHook& hook : spec.rewards)
        shell::RewardHooks::Register(hook.adType, [run = hook.run](const std::string&) {
            if (run) run();
        });
    // The move empties the record that data refers to, so fill in fields above this line.
    shell::GameRegistry::Register(std::move(registration));
}

}  // namespace games::kit
