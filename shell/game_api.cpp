/*
 * Passes a game's requests on to the shell's managers, which are looked up at the time of the
 * call, so no pointer outlives its manager. Where the manager is missing, queries return a neutral
 * value and commands do nothing, except that RequestRewarded reports through its failed callback.
 * RestartCurrentGame does its own work on the tree and template that GameLoopManager holds.
 */
#include "shell/game_api.h"

#include "engine/core/log.h"
#include "shell/ad_gateway.h"
#include "shell/dynamic_games.h"
#include "shell/game_loop.h"
#include "shell/localization_manager.h"
#include "shell/ui_manager.h"

namespace shell {

std::string LocalizeText(std::string_view key) { return Localizationmanager::LocalizeText(key); }

bool RequestRewarded(const std::string& adType, std::function<void()> rewarded, std::function<void()> closed,
                     std::function<void()> failed) {
    AdGateway* gateway = AdGateway::Current();
    if (!gateway) {
        if (failed) failed();
        return false;
    }
    gateway->ShowRewardedAd(adType, std::move(rewarded), std::move(closed), std::move(failed));
    // True means that the request was handed over, not that an ad was shown; the outcome arrives
    // through the callbacks.
    return true;
}

bool IsRewardedLoaded() {
    AdGateway* gateway = AdGateway::Current();
    return gateway && gateway->isRewardedLoaded();
}

void ShowBanner() {
    if (AdGateway* gateway = AdGateway::Current()) gateway->ShowBannerad();
}

void HideBanner() {
    if (AdGateway* gateway = AdGateway::Current()) gateway->HideBannerad();
}

bool IsTabletScreen() { return UIManager::IsTablet(); }

std::string ShapeLockFlag() {
    auto* manifest = DynamicControl::DynamicGames::ins.get();
    return manifest ? manifest->isGamerewardtoshow : std::string("false");
}

engine::GameObject* CurrentGame() {
    auto* loop = GameLoopManager::ins.get();
    return loop ? loop->currentGame.get() : nullptr;
}

engine::GameObject* CurrentGameTemplate() {
    auto* loop = GameLoopManager::ins.get();
    return loop ? loop->currentGamePrefab.get() : nullptr;
}

bool GameSwitchUnderWay() {
    auto* loop = GameLoopManager::ins.get();
    return loop && loop->switching();
}

// Only the record changes. The previous tree is not destroyed here, so the caller has to deal with
// it.
void ReplaceCurrentGame(engine::GameObject* tree) {
    if (auto* loop = GameLoopManager::ins.get()) loop->currentGame = tree;
}

void ShowInterstitialOnGameBack() {
    if (AdGateway* gateway = AdGateway::Current()) gateway->ShowInterstitialOnGameBack({}, {});
}

bool RestartCurrentGame() {
    auto* loop = GameLoopManager::ins.get();
    engine::GameObject* prefab = loop ? loop->currentGamePrefab.get() : nullptr;
    if (!loop || !loop->currentGame || !prefab) {
        engine::Log::Warning("[GameLoopManager] no running game to restart");
        return false;
    }
    if (loop->switching()) {
        engine::Log::Warning("[GameLoopManager] a game switch is under way; the restart is skipped");
        return false;
    }
    engine::Destroy(loop->currentGame.get());
    // Cleared before the copy is made, so a failed Instantiate leaves no game recorded instead of
    // a destroyed one.
    loop->currentGame = nullptr;
    engine::GameObject* fresh = engine::Instantiate(prefab, engine::Vector3::zero, engine::Quaternion::identity);
    if (!fresh) {
        engine::Log::Error("Instantiate failed " + prefab->name);
        return false;
    }
    // CurrentGame() is still null during this activation; the new tree is recorded on the next
    // line.
    fresh->SetActive(true);
    loop->currentGame = fresh;
    return true;
}

}  // namespace shell
