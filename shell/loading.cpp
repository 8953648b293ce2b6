/*
 * Switches the overlay object on and off; hiding tells the listeners first, then may request a
 * banner.
 */
#include "shell/loading.h"

#include "engine/core/format.h"
#include "shell/ad_gateway.h"
#include "shell/dynamic_games.h"

namespace shell {

engine::Ref<Loading> Loading::ins;

void Loading::ShowLoading() { gameObject()->SetActive(true); }

void Loading::HideLoading() {
    engine::Log::Info("Hiding Loading Screen");
    hiding.Invoke();
    gameObject()->SetActive(false);
    auto* manifest = DynamicControl::DynamicGames::ins.get();
    // Both flags are matched as substrings, so " true," counts as set.
    if (manifest && engine::fmt::Contains(manifest->AlladmobAdsON, "true") &&
        engine::fmt::Contains(manifest->isBannerToShow, "true") && AdGateway::Current())
        AdGateway::Current()->RequestBanner();
}

}  // namespace shell
