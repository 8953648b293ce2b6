/*
 * Refreshes the menu on start and, while enabled, listens for coin updates to animate the labels
 * towards the stored balance.
 */
#include "games/levels/hiddenobjects/main_menu.h"

#include "engine/core/format.h"

namespace games::hiddenobjects {

void MainMenuManager::Start() {
    SetFPS();
    UpdateCoins();
    Invoke("EnableRateUs", 3, [this] { EnableRateUs(isRateusEnabled); });
}

void MainMenuManager::OnEnable() {
    coinListener_ = Database::OnCasUpdate.Add([this] { OnlyAnimateCoins(); });
}

void MainMenuManager::OnDisable() {
    Database::OnCasUpdate.Remove(coinListener_);
    coinListener_ = 0;
}

void MainMenuManager::OnlyAnimateCoins() {
    // Counts from the number on the first label; a missing label or unparsable text gives 0.
    float from = 0;
    if (!coinsTexts.empty() && coinsTexts[0])
        from = static_cast<float>(engine::fmt::ParseIntOr(coinsTexts[0]->text, 0));
    StartCoroutine(AnimateRewardNumber(from, Database::Coins(), 0.5f, 0.6666667f));
}

}  // namespace games::hiddenobjects
