// Scripted tests of the three ad networks' stand-ins and the overlay they drive: callback order,
// threads and timing on the world clock.
#include <mutex>
#include <thread>

#include "platform/test_support.h"

namespace platform {
namespace {

using testing_support::PlatformTest;

// The network is looked up on every call, so a test that resets the services goes on with
// whichever one they hold afterwards.
class PrimaryAdsTest : public PlatformTest {
protected:
    SimPrimaryAdNetwork& ads() { return *Services::Get().simPrimaryAds(); }
};

TEST_F(PrimaryAdsTest, StartsOnceAndReportsEveryAdapterLater) {
    int calls = 0;
    InitializationStatus status;
    ads().config.initSeconds = 0.3;
    ads().Initialize([&](const InitializationStatus& s) {
        ++calls;
        status = s;
    });
    // This call arrives while the first start is still pending, and its callback is owed too: the
    // count goes from 0 straight to 2.
    ads().Initialize([&](const InitializationStatus&) { ++calls; });
    EXPECT_EQ(calls, 0);
    // 0.25 s is short of the configured 0.3 s; the next 0.1 s takes the clock to 0.35 s, past it.
    world.RunFor(0.25f);
    EXPECT_EQ(calls, 0);
    world.RunFor(0.1f);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(ads().initialized());
    ASSERT_EQ(status.adapters.size(), 2u);  // from the settings file
    EXPECT_EQ(status.adapters.at("PrimaryAds.Core").state, AdapterState::Ready);
}

TEST_F(PrimaryAdsTest, InterstitialEventsArriveInOrderToListenersInAttachOrder) {
    std::shared_ptr<InterstitialAd> ad;
    std::thread::id loadedOn;
    ads().LoadInterstitial("unit-1", AdRequest{{"Admob-Interstitial"}},
                           [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError> e) {
                               EXPECT_FALSE(e);
                               loadedOn = std::this_thread::get_id();
                               ad = std::move(a);
                           });
    ASSERT_TRUE(world.RunUntil([&] { return ad != nullptr; }, 120));
    // An interstitial load answers on the thread that runs the world, unlike the app-open loads
    // tested further down.
    EXPECT_EQ(loadedOn, std::this_thread::get_id());
    ASSERT_EQ(ads().loads.size(), 1u);
    EXPECT_EQ(ads().loads[0].keywords, std::vector<std::string>{"Admob-Interstitial"});

    std::vector<std::string> events;
    // Listeners go on after the load and before Show, so the list records the whole showing from
    // its first event.
    ad->OnAdFullScreenContentOpened.Add([&] { events.push_back("opened"); });
    ad->OnAdImpressionRecorded.Add([&] { events.push_back("impression"); });
    ad->OnAdPaid.Add(
        [&](AdValue v) { events.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode); });
    ad->OnAdClicked.Add([&] { events.push_back("clicked"); });
    ad->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed A"); });
    ad->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed B"); });

    ASSERT_TRUE(ad->CanShowAd());
    ad->Show();
    // Show uses the ad up at once, before anything is on screen, so a second Show in the same
    // frame is ruled out by CanShowAd.
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_TRUE(events.empty());  // shows at the next frame, as the SDK does
    world.Frame();
    ASSERT_TRUE(overlay().showing());
    EXPECT_EQ(overlay().fullScreen()->network, "Primary Ads");
    EXPECT_EQ(overlay().fullScreen()->kind, OverlayKind::Interstitial);
    world.RunFor(2);
    // The countdown is 5 s long and 2 s have run; the tolerance allows for the clock moving in
    // whole frames.
    EXPECT_NEAR(overlay().fullScreen()->secondsLeft, 3, 0.05);
    overlay().PressAd();
    // An interstitial may be closed with time left. The closed listeners run inside this call, so
    // the list can be compared without another frame.
    overlay().PressClose();
    EXPECT_FALSE(overlay().showing());
    EXPECT_EQ(events,
              (std::vector<std::string>{"opened", "impression", "paid 1200 USD", "clicked", "closed A", "closed B"}));
}

TEST_F(PrimaryAdsTest, RewardedPaysWhenTheCountdownEndsAndNotWhenClosedEarly) {
    // The same steps run twice: 5.05 s passes the 5 s countdown, 2 s does not.
    for (bool watchToEnd : {true, false}) {
        std::shared_ptr<RewardedAd> ad;
        ads().LoadRewarded("rewarded-1", {},
                           [&](std::shared_ptr<RewardedAd> a, std::optional<AdError>) { ad = std::move(a); });
        ASSERT_TRUE(world.RunUntil([&] { return ad != nullptr; }, 120));
        std::vector<std::string> events;
        ad->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed"); });
        ad->Show([&](AdReward r) { events.push_back("reward " + r.type); });
        // Show takes effect on the next frame, so this frame puts the view up before the watching
        // time is measured.
        world.Frame();
        world.RunFor(watchToEnd ? 5.05f : 2.f);
        overlay().PressClose();
        std::vector<std::string> expected = {"closed"};
        // The reward goes in front of the close because it is paid when the countdown ends, while
        // the view is still up.
        if (watchToEnd) expected.insert(expected.begin(), "reward coins");
        EXPECT_EQ(events, expected);
    }
}

TEST_F(PrimaryAdsTest, SimulatedPlayerClosesAfterTheCountdown) {
    // The delay counts from the end of the countdown: 5 s plus 1 s closes the ad at 6 s. The test
    // looks at about 5.9 s, when it must still be open, and again at about 6.05 s.
    ads().config.autoCloseSeconds = 1;
    std::shared_ptr<InterstitialAd> ad;
    ads().LoadInterstitial("u", {}, [&](auto a, auto) { ad = a; });
    ASSERT_TRUE(world.RunUntil([&] { return ad != nullptr; }, 120));
    bool closed = false;
    ad->OnAdFullScreenContentClosed.Add([&] { closed = true; });
    ad->Show();
    world.Frame();
    world.RunFor(5.9f);
    EXPECT_FALSE(closed);
    world.RunFor(0.15f);
    EXPECT_TRUE(closed);
}

TEST_F(PrimaryAdsTest, FailuresAreScripted) {
    // Each load takes one entry of the script, in call order. The third load finds none left and
    // fills as usual.
    ads().config.interstitial.script = {false, true};
    std::vector<std::string> results;
    auto load = [&] {
        ads().LoadInterstitial("u", {}, [&](std::shared_ptr<InterstitialAd> a, std::optional<AdError> e) {
            // The error is read only when there is no ad; a filled load comes without one.
            results.push_back(a ? "ad" : "error " + std::to_string(e->code) + " " + e->message);
        });
    };
    load();
    load();
    load();
    world.RunFor(1);
    EXPECT_EQ(results, (std::vector<std::string>{"error 3 No fill.", "ad", "ad"}));

    // Only showing is made to fail, so the load below still delivers an ad and the failure arrives
    // through the ad's own event after Show.
    ads().config.showFails = true;
    std::shared_ptr<InterstitialAd> ad;
    ads().LoadInterstitial("u", {}, [&](auto a, auto) { ad = a; });
    world.RunFor(1);
    std::optional<AdError> failed;
    ad->OnAdFullScreenContentFailed.Add([&](AdError e) { failed = e; });
    ad->Show();
    world.Frame();
    ASSERT_TRUE(failed);
    EXPECT_FALSE(overlay().showing());
}

// Both ads load side by side, since the limit applies to showing. The overlay holds a single view,
// so the second ad reports a failure and the first stays up.
TEST_F(PrimaryAdsTest, OnlyOneFullScreenAdAtATime) {
    std::shared_ptr<InterstitialAd> first, second;
    ads().LoadInterstitial("a", {}, [&](auto a, auto) { first = a; });
    ads().LoadInterstitial("b", {}, [&](auto a, auto) { second = a; });
    world.RunFor(1);
    bool secondFailed = false;
    second->OnAdFullScreenContentFailed.Add([&](AdError) { secondFailed = true; });
    first->Show();
    world.Frame();
    second->Show();
    world.Frame();
    EXPECT_TRUE(secondFailed);
    EXPECT_EQ(overlay().fullScreen()->adUnit, "a");
}

TEST_F(PrimaryAdsTest, AppOpenLoadsReportOffTheMainThreadAndCallersQueueThem) {
    ads().config.appOpen.script = {false, true};
    ads().config.appOpen.latencySeconds = 1.0;
    // The load callbacks run on another thread, so this mutex guards the queue and the flags they
    // write.
    std::mutex m;
    std::vector<std::function<void()>> queue;  // the caller's own main-thread queue
    std::vector<std::string> handled;
    std::vector<bool> onMain;
    auto load = [&](const std::string& unit) {
        // unit is captured by value because the callback runs long after load has returned and its
        // parameter is gone.
        ads().LoadAppOpen(unit, {}, [&, unit](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> e) {
            std::lock_guard lock(m);
            onMain.push_back(OnMainThread());
            // The queued function owns copies of the unit, the outcome and the error, so it needs
            // nothing from the callback that made it. It touches handled only when the test runs
            // it on the main thread.
            queue.push_back([&, unit, ok = ad != nullptr, e] {
                handled.push_back(unit + (ok ? " loaded" : " failed: " + e->message));
            });
        });
    };
    load("slot1");
    load("slot2");
    // 0.9 s is short of the 1 s latency, and the 0.15 s that follows passes it.
    world.RunFor(0.9f);
    EXPECT_TRUE(queue.empty());
    world.RunFor(0.15f);
    std::vector<std::function<void()>> drained;
    {
        std::lock_guard lock(m);
        // The queue is emptied under the lock but its functions run after the lock is released, so
        // the mutex is not held while they work.
        drained.swap(queue);
    }
    for (auto& fn : drained) fn();
    // Both callbacks were off the main thread. The script's first entry fails slot1 and its second
    // fills slot2.
    EXPECT_EQ(onMain, (std::vector<bool>{false, false}));
    EXPECT_EQ(handled, (std::vector<std::string>{"slot1 failed: No fill.", "slot2 loaded"}));
}

TEST_F(PrimaryAdsTest, BannersShowAsABottomBarOnceLoaded) {
    // At 480 dpi one dp is 3 pixels, which the rectangle below depends on. The resolution is
    // shared by the whole process, so the test sets another density again at its end.
    engine::Screen::SetResolution(1080, 1920, 480);
    auto banner = ads().CreateBanner("banner-1", AdSize::Banner(), AdPosition::Bottom);
    std::vector<std::string> events;
    banner->OnBannerAdLoaded.Add([&] { events.push_back("loaded"); });
    banner->OnAdImpressionRecorded.Add([&] { events.push_back("impression"); });
    banner->OnAdClicked.Add([&] { events.push_back("clicked"); });
    banner->LoadAd(AdRequest{{"Plenivo-banner"}});
    EXPECT_TRUE(overlay().banners().empty());
    world.RunFor(0.55f);
    ASSERT_EQ(overlay().banners().size(), 1u);
    // banners() returns a new vector each time, so the bar is copied out; a reference into that
    // temporary would dangle.
    BannerBar bar = overlay().banners()[0];
    EXPECT_EQ(bar.rect, engine::Rect(60, 0, 960, 150));  // 320x50 dp at 3x, bottom centre
    overlay().PressBanner(bar.id);
    // A hidden bar leaves banners(), which lists visible ones only. Showing it again records no
    // second impression, as the single entry in the final list proves.
    banner->Hide();
    EXPECT_TRUE(overlay().banners().empty());
    EXPECT_FALSE(banner->visible());
    banner->Show();
    EXPECT_TRUE(banner->visible());
    banner->Destroy();
    EXPECT_TRUE(overlay().banners().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "impression", "clicked"}));

    // From here loads find no ad: the failure reaches the load-failed event and the banner never
    // becomes visible.
    ads().config.banner.fill = false;
    auto failing = ads().CreateBanner("banner-2", AdSize::Banner(), AdPosition::Bottom);
    std::optional<AdError> error;
    failing->OnBannerAdLoadFailed.Add([&](AdError e) { error = e; });
    failing->LoadAd({});
    world.RunFor(0.55f);
    EXPECT_TRUE(error);
    EXPECT_FALSE(failing->visible());
    engine::Screen::SetResolution(1080, 1920, 326);
}

TEST_F(PrimaryAdsTest, NativeOverlayShowsAsATallBottomBox) {
    std::shared_ptr<NativeOverlayAd> ad;
    ads().LoadNativeOverlay("native", AdRequest{{"plenivo-native-overlay"}}, {}, [&](auto a, auto) { ad = a; });
    world.RunFor(0.7f);
    ASSERT_TRUE(ad);
    int impressions = 0;
    ad->OnAdImpressionRecorded.Add([&] { ++impressions; });
    // The template is on screen as soon as this returns, with no frame in between.
    ad->RenderTemplate(NativeTemplateStyle{}, AdPosition::Bottom);
    ASSERT_EQ(overlay().banners().size(), 1u);
    EXPECT_TRUE(overlay().banners()[0].native);
    ad->Hide();
    EXPECT_TRUE(overlay().banners().empty());
    ad->Show();
    // Hiding and showing the same ad again does not count as another impression.
    EXPECT_EQ(impressions, 1);
}

TEST_F(PrimaryAdsTest, AppStateChangesAreReportedOncePerChange) {
    std::vector<AppState> states;
    ads().OnAppStateChanged.Add([&](AppState s) { states.push_back(s); });
    Services::Get().NotifyApplicationPause(true);
    // The application is already paused, so the repeat adds nothing: three notifications give two
    // states.
    Services::Get().NotifyApplicationPause(true);
    Services::Get().NotifyApplicationPause(false);
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

class SecondaryAdsTest : public PlatformTest {
protected:
    SimSecondaryAdNetwork& ads() { return *Services::Get().simSecondaryAds(); }
    std::vector<std::string> events;
    // The callbacks are given by position: failure, start, click, complete. They capture the
    // fixture, so every show in a test writes to the same events list, in the order things happen.
    SecondaryShowListener Listener() {
        return {[this](const std::string& p, SecondaryShowError e, const std::string&) {
                    events.push_back("failure " + p + " " + SecondaryShowErrorName(e));
                },
                [this](const std::string& p) { events.push_back("start " + p); },
                [this](const std::string& p) { events.push_back("click " + p); },
                [this](const std::string& p, ShowCompletionState s) {
                    events.push_back("complete " + p + " " + ShowCompletionStateName(s));
                }};
    }
};

TEST_F(SecondaryAdsTest, LoadsAndShowsPlacementsWithTheirListeners) {
    bool ready = false;
    ads().Initialize("game-id", true, {[&] { ready = true; }, {}});
    world.RunFor(0.5f);
    ASSERT_TRUE(ready);
    EXPECT_TRUE(ads().testMode);
    std::vector<std::string> loaded;
    ads().Load(SecondaryAdNetwork::kRewardedPlacement, {[&](const std::string& p) { loaded.push_back(p); }, {}});
    // Showing a placement that was not loaded reports NOT_READY instead of waiting for a load, and
    // leaves the pending rewarded load alone.
    ads().Show(SecondaryAdNetwork::kInterstitialPlacement, Listener());  // not loaded
    world.RunFor(0.8f);
    EXPECT_EQ(loaded, std::vector<std::string>{"Android_Rewarded"});

    ads().Show(SecondaryAdNetwork::kRewardedPlacement, Listener());
    world.Frame();
    EXPECT_EQ(overlay().fullScreen()->network, "Secondary Ads");
    overlay().PressAd();
    // This passes the 5 s countdown, so the close that follows counts as COMPLETED rather than
    // SKIPPED.
    world.RunFor(5.05f);
    overlay().PressClose();
    // Showing uses up the load; the placement has to be loaded again before its next show.
    EXPECT_FALSE(ads().isLoaded(SecondaryAdNetwork::kRewardedPlacement));
    EXPECT_EQ(events, (std::vector<std::string>{"failure Android_Interstitial NOT_READY", "start Android_Rewarded",
                                                "click Android_Rewarded", "complete Android_Rewarded COMPLETED"}));
}

TEST_F(SecondaryAdsTest, ClosingEarlyIsASkipAndStartUpCanFail) {
    ads().Initialize("g", false, {});
    world.RunFor(0.5f);
    ads().Load(SecondaryAdNetwork::kInterstitialPlacement, {});
    world.RunFor(0.8f);
    ads().Show(SecondaryAdNetwork::kInterstitialPlacement, Listener());
    // About 4 s of the countdown are left at the close, which makes it a skip.
    world.RunFor(1);
    overlay().PressClose();
    EXPECT_EQ(events.back(), "complete Android_Interstitial SKIPPED");

    // The first half left the network started, so the services are reset before a failing start is
    // tried. The flag is set after the reset, on the network that the next Initialize uses.
    Services::Reset();
    ads().config.initFails = true;
    bool failed = false;
    ads().Initialize("g", false, {[] {}, [&](SecondaryInitError, const std::string&) { failed = true; }});
    world.RunFor(0.5f);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(ads().isInitialized());
}

class MediationAdsTest : public PlatformTest {
protected:
    SimMediationNetwork& ads() { return *Services::Get().simMediationAds(); }
    // The start takes about half a second, so 0.55 s is enough to finish it before a test makes
    // its loads.
    void Start() {
        ads().InitializeSdk();
        world.RunFor(0.55f);
        ASSERT_TRUE(ads().IsInitialized());
    }
};

TEST_F(MediationAdsTest, StartsWithTheCountryAndRefusesLoadsBeforeIt) {
    std::vector<std::string> log;
    ads().OnSdkInitialized.Add([&](SdkConfiguration c) { log.push_back("started " + c.countryCode); });
    ads().Interstitial.OnAdLoadFailed.Add([&](std::string id, MediationError) { log.push_back("load failed " + id); });
    // Whether the network has started is judged when a load resolves, not when it is requested.
    // This one keeps the longer default latency and so does not fail.
    ads().LoadInterstitial("early");  // resolves after the start, which takes longer
    // The shorter latency applies only to loads requested after it: the next one resolves at 0.1
    // s, before the start is complete, and fails.
    ads().config.interstitial.latencySeconds = 0.1;
    ads().LoadInterstitial("too-early");
    ads().InitializeSdk();
    world.RunFor(1);
    EXPECT_EQ(log, (std::vector<std::string>{"load failed too-early", "started US"}));
}

TEST_F(MediationAdsTest, RewardedReportsTheRewardBeforeItIsHidden) {
    Start();
    std::vector<std::string> events;
    auto& r = ads().Rewarded;
    r.OnAdLoaded.Add(
        [&](std::string id, MediationAdInfo info) { events.push_back("loaded " + id + " " + info.networkName); });
    r.OnAdDisplayed.Add([&](std::string, MediationAdInfo) { events.push_back("displayed"); });
    r.OnAdRevenuePaid.Add([&](std::string, MediationAdInfo) { events.push_back("revenue"); });
    r.OnAdClicked.Add([&](std::string, MediationAdInfo) { events.push_back("clicked"); });
    r.OnAdHidden.Add([&](std::string, MediationAdInfo) { events.push_back("hidden"); });
    r.OnAdDisplayFailed.Add([&](std::string, MediationError e, MediationAdInfo) {
        events.push_back(std::string("display failed ") + MediationErrorCodeName(e.code));
    });
    ads().OnRewardedAdReceivedReward.Add([&](std::string, MediationReward w, MediationAdInfo) {
        events.push_back("reward " + std::to_string(w.amount) + " " + w.label);
    });

    // With nothing loaded the show ends in a display failure, which is why that entry comes first
    // in the list below.
    ads().ShowRewardedAd("r1");  // nothing loaded yet
    world.Frame();
    ads().LoadRewardedAd("r1");
    world.RunFor(1.05f);
    EXPECT_TRUE(ads().IsRewardedAdReady("r1"));
    ads().ShowRewardedAd("r1");
    world.Frame();
    // The ad stops being ready once it is shown, so each show needs its own load.
    EXPECT_FALSE(ads().IsRewardedAdReady("r1"));
    overlay().PressAd();
    world.RunFor(5.05f);
    overlay().PressClose();
    EXPECT_EQ(events, (std::vector<std::string>{"display failed FullscreenAdNotReady", "loaded r1 SimNetwork",
                                                "displayed", "revenue", "clicked", "reward 1 coins", "hidden"}));

    events.clear();
    ads().LoadRewardedAd("r1");
    world.RunFor(1.05f);
    ads().ShowRewardedAd("r1");
    // The time includes the frame on which the ad appears. It stops well short of 5 s, so the
    // second round ends with no reward entry.
    world.RunFor(2);
    overlay().PressClose();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded r1 SimNetwork", "displayed", "revenue", "hidden"}));
}

TEST_F(MediationAdsTest, InterstitialAndAppOpenUseTheirOwnEvents) {
    Start();
    // The one entry fails the first load of "i1"; the second load of the same id has no entry left
    // and fills.
    ads().config.interstitial.script = {false};
    std::vector<std::string> events;
    ads().Interstitial.OnAdLoadFailed.Add([&](std::string id, MediationError e) {
        events.push_back("inter failed " + id + " " + MediationErrorCodeName(e.code));
    });
    ads().Interstitial.OnAdLoaded.Add([&](std::string id, MediationAdInfo) { events.push_back("inter loaded " + id); });
    ads().AppOpen.OnAdLoaded.Add([&](std::string id, MediationAdInfo) { events.push_back("app-open loaded " + id); });
    ads().AppOpen.OnAdHidden.Add([&](std::string id, MediationAdInfo) { events.push_back("app-open hidden " + id); });
    ads().LoadInterstitial("i1");
    ads().LoadInterstitial("i1");
    ads().LoadAppOpenAd("ao");
    world.RunFor(0.85f);
    ads().ShowAppOpenAd("ao");
    world.Frame();
    EXPECT_EQ(overlay().fullScreen()->kind, OverlayKind::AppOpen);
    // An app-open ad can be closed right after it appears, and its hidden event does not wait for
    // the countdown.
    overlay().PressClose();
    EXPECT_EQ(events, (std::vector<std::string>{"inter failed i1 NoFill", "inter loaded i1", "app-open loaded ao",
                                                "app-open hidden ao"}));
}

TEST_F(MediationAdsTest, BannerIsCreatedShownAndHidden) {
    Start();
    int loaded = 0;
    ads().Banner.OnAdLoaded.Add([&](std::string, MediationAdInfo) { ++loaded; });
    ads().CreateBanner("b", BannerPosition::BottomCenter);
    ads().SetBannerBackgroundColor("b", engine::Color(0, 0, 0, 0));
    // The banner is still loading, so the request to show it is remembered: it is invisible now
    // and appears by itself once the load finishes, within 0.55 s.
    ads().ShowBanner("b");
    EXPECT_FALSE(ads().bannerVisible("b"));
    world.RunFor(0.55f);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ads().bannerVisible("b"));
    // at() throws on an empty list, so a missing banner fails the test instead of reading past the
    // end.
    EXPECT_EQ(overlay().banners().at(0).network, "Mediation");
    ads().HideBanner("b");
    EXPECT_TRUE(overlay().banners().empty());
    ads().DestroyBanner("b");
    EXPECT_FALSE(ads().bannerVisible("b"));
}

TEST_F(PrimaryAdsTest, SettingsConfigureTheStandIns) {
    ScopedSettings s(nlohmann::json::parse(R"({"ads": {"primary": {"displayName": "Desk Ads",
                                                   "rewarded": {"fill": false, "latencySeconds": 2.5}}}})"));
    Services::Reset();
    EXPECT_EQ(ads().displayName(), "Desk Ads");
    EXPECT_FALSE(ads().config.rewarded.fill);
    EXPECT_DOUBLE_EQ(ads().config.rewarded.latencySeconds, 2.5);
    // The settings above name only the rewarded format, so the interstitial keeps its default of
    // filling.
    EXPECT_TRUE(ads().config.interstitial.fill);
}

}  // namespace
}  // namespace platform
