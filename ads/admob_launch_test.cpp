// The ad system's launch with each network and with app-open ads on and off, the loading overlay's
// hide, and the first network's banners, interstitial slots and native overlay.
#include "ads/ad_system.h"
#include "ads/ads_test_support.h"
#include "ads/app_open_ad_controller.h"

namespace ads {
namespace {

using testing_support::AdsTest;
using testing_support::HostedAdsTest;

int Loads(platform::SimPrimaryAdNetwork& p, const std::string& format, const std::string& unit = "") {
    return static_cast<int>(std::count_if(p.loads.begin(), p.loads.end(), [&](const auto& l) {
        return l.format == format && (unit.empty() || l.adUnitId == unit);
    }));
}

class LaunchTest : public HostedAdsTest {
protected:
    // The home scene's parts, then the ad object switched on as the start-up sequence does.
    void Launch() {
        if (!manifest) MakeManifest();
        MakeLoading();
        auto* go = CreateAdsObject(nullptr, nullptr);
        facade = go->GetComponent<AdmobAds>();
        go->SetActive(true);
        ASSERT_TRUE(Settle([&] { return facade->launchDone(); }));
        decidedAt = world.time().unscaledTime;
    }
    double decidedAt = 0;
};

TEST_F(LaunchTest, FirstNetworkWithABannerAndNoAppOpen) {
    Launch();
    EXPECT_EQ(primary().initializeCalls, 1);
    Pass(0.95f);
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    Pass(0.1f);
    EXPECT_FALSE(loading->gameObject()->activeSelf());  // 1 s after the start was asked for
    ASSERT_TRUE(Settle([&] { return facade->bannerAdloaded; }, 120));
    EXPECT_EQ(Loads(primary(), "banner"), 1);  // requested at SDK start, shown again by the hide
    EXPECT_EQ(primary().loads[0].keywords, std::vector<std::string>{AdmobAds::kBannerKeyword});
    EXPECT_EQ(overlay().banners().size(), 1u);
    EXPECT_EQ(Loads(primary(), "appOpen"), 0);
    // Interstitials preload 1.5 s after the SDK started; native overlays are off.
    ASSERT_TRUE(Settle([&] { return facade->interstitial1 && facade->interstitial2 && facade->interstitial3; }, 300));
    EXPECT_EQ(Loads(primary(), "interstitial"), 3);
    EXPECT_EQ(Loads(primary(), "native"), 0);
    EXPECT_TRUE(secondary().isInitialized());
    EXPECT_EQ(secondary().gameId, facade->secondNetworkGameId);
    EXPECT_FALSE(MaxAds::Instance);
}

TEST_F(LaunchTest, FirstNetworkWithAppOpenShowsItFirstAndRequestsTheBannerOnlyFromTheHide) {
    MakeManifest()->isopenAppAdToShow = "true";
    manifest->isNativeAdtoshow = "true";
    Launch();
    auto* appOpen = AppOpenAdController_Seperate::instance.get();
    ASSERT_NE(appOpen, nullptr);
    ASSERT_TRUE(Settle([&] { return fullScreenShowing(); }));
    EXPECT_EQ(overlay().fullScreen()->kind, platform::OverlayKind::AppOpen);
    EXPECT_EQ(overlay().fullScreen()->adUnit, appOpen->_adUnitId1);
    EXPECT_TRUE(appOpen->isShowingAd);
    Pass(1.2f);
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_EQ(Loads(primary(), "banner"), 1);  // from the hide; the SDK start asked for the app-open ad instead

    // The app-open ad takes part in the guard: no interstitial opens over it.
    int failed = 0;
    facade->ShowInterstitialOnGameStart(nullptr, [&] { ++failed; });
    EXPECT_EQ(failed, 1);

    loading->ShowLoading();
    overlay().PressClose();
    Pass(0.1f);
    EXPECT_FALSE(appOpen->isShowingAd);
    EXPECT_FALSE(loading->gameObject()->activeSelf());  // the close hides the overlay
    EXPECT_FALSE(appOpen->isFirstInstanceofAppopen);
    // The slot reloads 1 s later without showing.
    ASSERT_TRUE(Settle([&] { return Loads(primary(), "appOpen", appOpen->_adUnitId1) == 2; }, 120));
    Pass(2);
    EXPECT_FALSE(fullScreenShowing());
}

TEST_F(LaunchTest, WithTheFirstNetworksFormatsOffNothingAppearsAtLaunch) {
    MakeManifest()->AlladmobAdsON = "false";
    manifest->isopenAppAdToShow = "true";
    manifest->isNativeAdtoshow = "true";
    Launch();
    Pass(4);
    EXPECT_TRUE(primary().initialized());
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_TRUE(primary().loads.empty());
    EXPECT_FALSE(fullScreenShowing());
    EXPECT_TRUE(overlay().banners().empty());
}

TEST_F(LaunchTest, TheMediationNetworkServesEverythingWhenChosen) {
    ChooseMediation();
    server.SetStatus(tools::ContentServer::kRemoteConfigPath, 500);  // the cached choice stands
    Launch();
    ASSERT_TRUE(AdmobAds::ShouldUseMaxAds());
    ASSERT_TRUE(MaxAds::Instance);
    Pass(1.05f);
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    ASSERT_TRUE(Settle([&] { return MaxAds::Instance->initialized; }));
    Pass(1);
    std::vector<std::string> loads;
    for (const auto& c : mediation().calls)
        if (c.what.rfind("load", 0) == 0) loads.push_back(c.what + " " + c.adUnitId);
    auto* max = MaxAds::Instance.get();
    for (const auto& expected : {"load APPOPEN " + max->GetAppOpenId(), "load INTER " + max->GetInterstitialId(1),
                                 "load INTER " + max->GetInterstitialId(3), "load REWARDED " + max->GetRewardedId(2)})
        EXPECT_NE(std::find(loads.begin(), loads.end(), expected), loads.end()) << expected;
    // The hide's banner request reached the mediation network.
    EXPECT_TRUE(max->bannerCreated);
    ASSERT_TRUE(Settle([&] { return !overlay().banners().empty(); }, 120));
    EXPECT_EQ(overlay().banners()[0].network, mediation().displayName());
    EXPECT_FALSE(primary().initialized());
    EXPECT_FALSE(secondary().isInitialized());
    EXPECT_EQ(max->legacyAdmobOwner.get(), facade);
}

TEST_F(AdsTest, BannerViewsFailOverOneToThreeAndStayForTheRun) {
    primary().config.banner.script = {false, true};
    StartFirstNetwork();  // the SDK start asks for the banner
    ASSERT_TRUE(world.RunUntil([&] { return facade->bannerAd2loaded; }, 120));
    EXPECT_FALSE(facade->bannerAdloaded);
    EXPECT_EQ(Loads(primary(), "banner", facade->bannerId1), 1);
    EXPECT_EQ(Loads(primary(), "banner", facade->bannerId2), 1);
    EXPECT_EQ(Loads(primary(), "banner", facade->bannerId3), 0);
    // A request while views exist shows view 1 (that failed); ShowBannerad shows the loaded view 2.
    facade->RequestBanner();
    EXPECT_EQ(Loads(primary(), "banner"), 2);
    facade->HideBannerad();
    EXPECT_TRUE(overlay().banners().empty());
    facade->ShowBannerad();
    ASSERT_EQ(overlay().banners().size(), 1u);
    EXPECT_EQ(overlay().banners()[0].adUnit, facade->bannerId2);
}

TEST_F(AdsTest, WhenEveryBannerViewFailsThereIsNoBannerForTheRun) {
    primary().config.banner.fill = false;
    StartFirstNetwork();
    world.RunFor(3);
    EXPECT_EQ(Loads(primary(), "banner"), 3);
    EXPECT_FALSE(facade->bannerAdloaded || facade->bannerAd2loaded || facade->bannerAd3loaded);
    world.RunFor(3);
    EXPECT_EQ(Loads(primary(), "banner"), 3);
}

TEST_F(AdsTest, TestModeReplacesBannerAndInterstitialUnitsButNotRewarded) {
    MakeManifest();
    MakeLoading();
    MakeFacade()->isTesting = true;
    ASSERT_TRUE(world.RunUntil([&] { return facade->interstitial1 != nullptr; }, 60 * 10));
    facade->ShowRewardedAd("squid2", nullptr, nullptr, nullptr);
    world.Frame();
    for (const auto& l : primary().loads) {
        std::string expected = l.format == "banner"         ? platform::PrimaryAdNetwork::kTestBannerUnit
                               : l.format == "interstitial" ? platform::PrimaryAdNetwork::kTestInterstitialUnit
                               : l.format == "rewarded"     ? facade->RewardedId1
                                                            : l.adUnitId;
        EXPECT_EQ(l.adUnitId, expected) << l.format;
    }
    EXPECT_TRUE(secondary().testMode);
}

TEST_F(AdsTest, AnInterstitialThatFailsToOpenReportsAndReloadsItsSlot) {
    StartFirstNetwork();
    ASSERT_TRUE(world.RunUntil([&] { return facade->interstitial2 != nullptr; }, 300));
    primary().config.showFails = true;
    int before = Loads(primary(), "interstitial", facade->InterstitialId2);
    // Slot 2's ad was loaded before the switch; the network fails it at show time.
    auto& ad = facade->interstitial2;
    ad->Destroy();  // an ad that cannot show leaves the slot to fail at the network
    facade->interstitial2.reset();
    facade->RequestInterstitial2();
    ASSERT_TRUE(world.RunUntil([&] { return facade->interstitial2 != nullptr; }, 300));
    int failed = 0;
    facade->ShowInterstitialOnGameBack(nullptr, [&] { ++failed; });
    world.RunFrames(3);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(facade->InterstitialisShowingFlag);
    EXPECT_EQ(Loads(primary(), "interstitial", facade->InterstitialId2), before + 2);
}

TEST_F(AdsTest, TheNativeOverlayTriesItsFallbackUnitOnce) {
    MakeManifest()->isNativeAdtoshow = "true";
    primary().config.native.script = {false, true};
    StartFirstNetwork();
    ASSERT_TRUE(world.RunUntil([&] { return facade->_nativeOverlayAd != nullptr; }, 600));
    EXPECT_TRUE(facade->_isFallbackAttempt);
    EXPECT_EQ(Loads(primary(), "native", facade->nativeOverlayPrimaryUnit), 1);
    EXPECT_EQ(Loads(primary(), "native", facade->nativeOverlayFallbackUnit), 1);
    auto natives = [&] {
        auto bars = overlay().banners();
        return std::count_if(bars.begin(), bars.end(), [](const auto& b) { return b.native; });
    };
    facade->RenderNativeOverlayAd();
    EXPECT_EQ(natives(), 1);
    facade->HideNativeOverlayAd();
    EXPECT_EQ(natives(), 0);

    facade->_nativeOverlayAd.reset();
    primary().config.native.script = {false, false};
    log.Clear();
    facade->RequestNativeOverlayAd(false);
    world.RunFor(2);
    EXPECT_TRUE(log.Contains("[AdmobAds] Both primary and fallback NativeOverlayAds failed to load."));
    EXPECT_EQ(facade->_nativeOverlayAd, nullptr);
    EXPECT_EQ(Loads(primary(), "native"), 4);
}

}  // namespace
}  // namespace ads
