// The facade's routing of interstitials and banners under the manifest flags, the country rule and
// the network choice, and the full-screen guard with its cooldown.
#include "ads/ad_clock.h"
#include "ads/ads_test_support.h"

namespace ads {
namespace {

using testing_support::AdsTest;

// The flags are the manifest's own strings, not bools, so a row feeds the facade exactly what it
// would parse. An empty line means the log is not checked for that row.
struct InterstitialCase {
    const char* name;
    const char* interstitialFlag;
    bool russian;
    const char* russiaRule;
    bool slotLoaded;
    bool secondReady;
    int slot;
    const char* servedBy;  // "first", "second" or "none"
    const char* line;      // logged when nothing serves
};

class InterstitialRouting : public AdsTest, public ::testing::WithParamInterface<InterstitialCase> {};

// Each row runs one request from a fresh start: it sets the rules, loads the slots, asks once,
// then works out from the screen which network answered.
TEST_P(InterstitialRouting, ServesFromTheExpectedNetwork) {
    const auto& c = GetParam();
    MakeManifest();
    manifest->isInterstitialToShow = c.interstitialFlag;
    manifest->isRussiaCheckTrue = c.russiaRule;
    // The second network is switched on or off through its manifest flag, not through a fill
    // setting as the first one is.
    manifest->AllUnityAdsON = c.secondReady ? "true" : "false";
    if (c.russian) SetCountry("Russia");
    // Set before the network starts, so the start-up preload and the explicit requests below get
    // the same answer.
    primary().config.interstitial.fill = c.slotLoaded;
    StartFirstNetwork();
    // Only slots 1 and 3 are requested because the table uses no other.
    facade->RequestInterstitial1();
    facade->RequestInterstitial3();
    world.RunFor(3);  // past the start-up preload, which loads the slots again

    int closed = 0, failed = 0;
    // Drops the start-up and loading lines, so a match below can only come from the show request.
    log.Clear();
    if (c.slot == 1)
        facade->ShowInterstitialOnGameStart([&] { ++closed; }, [&] { ++failed; });
    else
        facade->ShowInterstitialOnSpecificGameBackandStart([&] { ++closed; }, [&] { ++failed; });
    world.RunFrames(3);
    // Anything on screen that is not the first network's counts as "second". That is enough here
    // because no row chooses mediation.
    std::string served = !fullScreenShowing()                                         ? "none"
                         : overlay().fullScreen()->network == primary().displayName() ? "first"
                                                                                      : "second";
    EXPECT_EQ(served, c.servedBy);
    if (served == "none") {
        // Exactly one call: the failure callback must neither be lost nor run twice when both
        // networks are tried.
        EXPECT_EQ(failed, 1);
        if (*c.line) {
            EXPECT_TRUE(log.Contains(c.line));
        }
        return;
    }
    // A served request must leave the failure callback alone, raise the flag while the ad is up,
    // and lower it again on close.
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(facade->InterstitialisShowingFlag);
    EXPECT_TRUE(facade->isInterstitialisShowing());
    overlay().PressClose();
    world.Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(facade->InterstitialisShowingFlag);
}

// Rows are best read in pairs. With slot and second network both ready, SlotFirst expects "first"
// and RussiaPrefersSecond "second"; RussiaRuleOff differs from the latter only in the rule being
// "false" and goes back to "first". With the interstitial flag "false" a loaded slot is ignored,
// yet the second network may still serve.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialRouting,
    ::testing::Values(InterstitialCase{"SlotFirst", "true", false, "true", true, true, 1, "first", ""},
                      InterstitialCase{"SecondWhenSlotEmpty", "true", false, "true", false, true, 1, "second", ""},
                      InterstitialCase{"NothingReady", "true", false, "true", false, false, 1, "none",
                                       "Interstitial ad is not ready yet."},
                      InterstitialCase{"RussiaPrefersSecond", "true", true, "true", true, true, 1, "second", ""},
                      InterstitialCase{"RussiaSlotWithoutSecond", "true", true, "true", true, false, 1, "first", ""},
                      InterstitialCase{"RussiaSlot3NothingReady", "true", true, "true", false, false, 3, "none",
                                       "Interstitial ad 3 is not ready yet."},
                      InterstitialCase{"RussiaRuleOff", "true", true, "false", true, true, 1, "first", ""},
                      InterstitialCase{"FlagFalseFailsDespiteSlot", "false", false, "true", true, false, 1, "none", ""},
                      InterstitialCase{"FlagFalseUsesSecond", "false", false, "true", true, true, 1, "second", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class GuardTest : public AdsTest {
protected:
    // First network with its three slots loaded.
    void StartWithSlots() {
        StartFirstNetwork();
        // The slots are filled by load callbacks, so the tests wait for all three pointers before
        // asking for an ad.
        ASSERT_TRUE(world.RunUntil(
            [&] { return facade->interstitial1 && facade->interstitial2 && facade->interstitial3; }, 600));
    }
};

// Checks both sides of the cooldown: a request inside it fails during the call itself, and the
// same request just after it shows an ad.
TEST_F(GuardTest, ARequestWithinTwoSecondsOfACloseIsRefusedAndFailsAtOnce) {
    StartWithSlots();
    int closed = 0;
    facade->ShowInterstitialOnGameStart([&] { ++closed; }, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return fullScreenShowing(); }, 10));
    overlay().PressClose();
    world.Frame();
    ASSERT_EQ(closed, 1);
    // The slot reloads after its close.
    EXPECT_EQ(std::count_if(
                  primary().loads.begin(), primary().loads.end(),
                  [&](const auto& l) { return l.format == "interstitial" && l.adUnitId == facade->InterstitialId1; }),
              2);

    // 1.37 s left of 2 s means about 0.63 s has passed, which fits 38 frames of 1/60 s: the one
    // run after PressClose and these 37. Changing either count changes the expected text.
    world.RunFrames(37);
    int failed = 0;
    log.Clear();
    // This asks for another slot than the ad just closed, so the refusal shows that the cooldown
    // is shared by the slots and is not a missing ad.
    facade->ShowInterstitialOnGameBack(nullptr, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(
        log.Contains("[AdmobAds] Blocked fullscreen ad by 2s cooldown. Placement: Primary Ads/Secondary Ads game-back "
                     "interstitial | Remaining: 1.37s | Last reason: Ad fullscreen closed"));
    // 1.4 s is just over the 1.37 s that remained, so the second request passes and failed stays
    // at 1.
    world.RunFor(1.4f);
    facade->ShowInterstitialOnGameBack(nullptr, [&] { ++failed; });
    world.RunFrames(2);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(fullScreenShowing());
}

// The second request is made from inside the first ad's closed callback, the earliest moment a
// game could ask again.
TEST_F(GuardTest, ACallbackAskingForAnotherAdAtCloseIsRefused) {
    StartWithSlots();
    int refused = 0;
    facade->ShowInterstitialOnGameStart([&] { facade->ShowInterstitialOnGameBack(nullptr, [&] { ++refused; }); },
                                        nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return fullScreenShowing(); }, 10));
    log.Clear();
    overlay().PressClose();
    world.Frame();
    EXPECT_EQ(refused, 1);
    // The expected refusal is the "showing" one, not the cooldown line: during the callback the
    // closing ad still counts as on screen.
    EXPECT_TRUE(log.Contains("another fullscreen ad is showing"));
    EXPECT_FALSE(fullScreenShowing());
}

// The 2 s block must not pull the 5 s deadline forward, but it does replace the stored reason. The
// reason is therefore the latest one given, not the one that set the deadline.
TEST_F(GuardTest, CooldownsNeverShortenAndTheMediationShowingFlagsBlock) {
    StartFirstNetwork();
    double now = RealNow();
    AdmobAds::BlockNextFullscreenAdsForSeconds(5, "long");
    AdmobAds::BlockNextFullscreenAdsForSeconds(2, "short");
    EXPECT_NEAR(AdmobAds::nextFullscreenAdAllowedRealtime(), now + 5, 1e-6);
    EXPECT_EQ(AdmobAds::lastFullscreenAdBlockReason(), "short");
    EXPECT_TRUE(log.Contains("[AdmobAds] Fullscreen ad cooldown active for 2.0s. Reason: short"));
    // Outlasts the 5 s block, so the next refusal can only come from the showing flag.
    world.RunFor(5.1f);

    MaxAds::EnsureExists();
    // No mediation ad is really on screen; the flag alone has to block a request.
    MaxAds::Instance->isRewardedShowing = true;
    int failed = 0;
    log.Clear();
    facade->ShowInterstitialOnSpecificGameBackandStart(nullptr, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(
        log.Contains("Blocked fullscreen ad because another fullscreen ad is showing. Placement: Primary Ads/Secondary "
                     "Ads specific-game interstitial"));
    MaxAds::Instance->isRewardedShowing = false;
}

TEST_F(AdsTest, UntilTheChoiceIsReadyEveryCallTakesTheFirstNetwork) {
    ChooseMediation();
    // Holds the choice back for 5 s. After the 1 s run below, mediation is already selected but
    // not ready, which is the gap this test is about.
    backend().config.dependencySeconds = 5;
    MakeManifest();
    MakeLoading();
    MakeFacade();
    world.RunFor(1);
    ASSERT_TRUE(AdNetworkExperimentManager::Instance->IsMaxSelected());
    ASSERT_FALSE(AdmobAds::ShouldUseMaxAds());
    int failed = 0;
    facade->ShowInterstitialOnGameStart(nullptr, [&] { ++failed; });
    EXPECT_EQ(failed, 1);  // the first network has nothing yet
    // A request made in the gap must not create the mediation manager or reach its network as a
    // side effect.
    EXPECT_FALSE(MaxAds::Instance);
    EXPECT_TRUE(mediation().calls.empty());

    ASSERT_TRUE(world.RunUntil([&] { return AdmobAds::ShouldUseMaxAds(); }, 60 * 30));
    world.RunFor(3);
    EXPECT_FALSE(primary().initialized());  // the first network is never started
    int closed = 0;
    facade->ShowInterstitialOnGameStart([&] { ++closed; }, [&] { ++failed; });
    ASSERT_TRUE(world.RunUntil([&] { return fullScreenShowing(); }, 600));
    EXPECT_EQ(overlay().fullScreen()->network, mediation().displayName());
    EXPECT_TRUE(facade->isInterstitialisShowing());
    overlay().PressClose();
    world.Frame();
    EXPECT_EQ(closed, 1);
    // Still the one failure from the early request; the mediated ad added none.
    EXPECT_EQ(failed, 1);
}

TEST_F(AdsTest, BannerRequestsFollowTheRoute) {
    // First network: three views, view 1 loads.
    StartFirstNetwork();
    facade->RequestBanner();
    ASSERT_TRUE(facade->bannerView1 && facade->bannerView2 && facade->bannerView3);
    ASSERT_TRUE(world.RunUntil([&] { return facade->bannerAdloaded; }, 120));
    // Three views exist, but the other two load only after a failure, so one banner is on screen.
    EXPECT_EQ(overlay().banners().size(), 1u);
    facade->HideBannerad();
    EXPECT_TRUE(overlay().banners().empty());
    facade->ShowBannerad();
    EXPECT_EQ(overlay().banners().size(), 1u);
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    // Hiding works without a connection while showing does not, so the banner goes and stays away.
    facade->HideBannerad();
    facade->ShowBannerad();  // offline: nothing
    EXPECT_TRUE(overlay().banners().empty());
}

TEST_F(AdsTest, OnTheMediationRouteHidingABannerCreatesNoManager) {
    ChooseMediation();
    // The choice is made ready before the facade exists, so every facade call below takes the
    // mediation route.
    auto* choice = engine::GameObject::Create("choice")->AddComponent<AdNetworkExperimentManager>();
    ASSERT_TRUE(world.RunUntil([&] { return choice->IsReady; }, 60 * 30));
    ASSERT_TRUE(AdmobAds::ShouldUseMaxAds());
    MakeManifest();
    MakeFacade();  // its launch starts with the next frame
    // Runs before the launch sequence gets its first frame, so a manager found afterwards could
    // only have come from this call.
    facade->HideBannerad();
    EXPECT_FALSE(MaxAds::Instance);
    facade->RequestBanner();
    ASSERT_TRUE(MaxAds::Instance);
    ASSERT_TRUE(world.RunUntil([&] { return !overlay().banners().empty(); }, 600));
    EXPECT_EQ(overlay().banners()[0].network, mediation().displayName());
    facade->HideBannerad();
    EXPECT_TRUE(overlay().banners().empty());
}

}  // namespace
}  // namespace ads
