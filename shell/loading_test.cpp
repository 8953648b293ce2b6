// The loading overlay's hide: the mystery panel, the overlay itself and the banner the manifest allows.
#include "shell/loading.h"

#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "shell/ad_gateway.h"
#include "shell/dynamic_games.h"

namespace shell {
namespace {

// Takes the place of the ad layer and counts banner requests. The interstitial overrides are empty
// because HideLoading does not call them.
struct BannerCounter : AdGateway {
    int banners = 0;
    void ShowInterstitialOnGameStart(Callback, Callback) override {}
    void ShowInterstitialOnGameBack(Callback, Callback) override {}
    void ShowInterstitialOnSpecificGameBackandStart(Callback, Callback) override {}
    void RequestBanner() override { ++banners; }
};

TEST(LoadingOverlay, HidesAndAsksForABannerOnlyWhenBothFlagsAllowAndTheAdsExist) {
    // In the fourth row " true," and "xtruex" both contain "true", so one banner is expected. The
    // last row has both flags set but installs no gateway, so its count stays 0.
    struct Case {
        const char* allAdmob;
        const char* banner;
        bool gateway;
        int banners;
    } cases[] = {{"true", "true", true, 1},
                 {"true", "false", true, 0},
                 {"false", "true", true, 0},
                 {" true,", "xtruex", true, 1},
                 {"true", "true", false, 0}};
    for (const auto& c : cases) {
        // Created inside the loop, so each row gets its own world, manifest and overlay.
        engine::testing::World world;
        engine::LogCapture log;
        auto* manifest = engine::GameObject::Create("manifest")->AddComponent<DynamicControl::DynamicGames>();
        manifest->AlladmobAdsON = c.allAdmob;
        manifest->isBannerToShow = c.banner;
        auto* loading = engine::GameObject::Create("Loading")->AddComponent<Loading>();
        EXPECT_EQ(Loading::ins.get(), loading);
        BannerCounter ads;
        if (c.gateway) AdGateway::Install(&ads);
        int mystery = 0;
        // The event is static and outlives the row, while this listener captures a local by
        // reference, so it has to be removed before the row ends.
        int listener = Loading::hiding.Add([&] { ++mystery; });

        loading->HideLoading();
        EXPECT_FALSE(loading->gameObject()->activeSelf());
        EXPECT_EQ(mystery, 1);
        EXPECT_EQ(ads.banners, c.banners) << c.allAdmob << " / " << c.banner;
        EXPECT_TRUE(log.Contains("Hiding Loading Screen"));
        loading->ShowLoading();
        EXPECT_TRUE(loading->gameObject()->activeSelf());

        // The gateway was given a pointer to the local ads, so it is withdrawn before ads goes out
        // of scope.
        AdGateway::Uninstall(&ads);
        Loading::hiding.Remove(listener);
    }
    // Without a manifest holder the overlay still hides.
    engine::testing::World world;
    auto* loading = engine::GameObject::Create("Loading")->AddComponent<Loading>();
    loading->HideLoading();
    EXPECT_FALSE(loading->gameObject()->activeSelf());
}

}  // namespace
}  // namespace shell
