// The first network's app-open controller: the load bound, the per-slot expiry, the alternating
// back-off, the main-thread queue, the background path and its place in the full-screen guard.
#include "ads/app_open_ad_controller.h"

#include <thread>

#include "ads/ads_test_support.h"
#include "engine/core/clock.h"

namespace ads {
namespace {

using testing_support::HostedAdsTest;

// Fixture that gives a test one AppOpenAdController_Seperate on its own object, driven by the fake
// network that primary() returns. Tests start loads through Load, advance the world with Settle,
// Pass or Frame, and then read the controller's public slot fields directly.
class AppOpenTest : public HostedAdsTest {
protected:
    // The app-open flag and the loading overlay are set up before the component is added, so both
    // already exist when the controller wakes.
    void SetUp() override {
        HostedAdsTest::SetUp();
        MakeManifest()->isopenAppAdToShow = "true";
        MakeLoading();
        auto* go = engine::GameObject::Create("AppOpen");
        controller = go->AddComponent<AppOpenAdController_Seperate>();
    }
    void TearDown() override {
        // A test may install a clock source that captures its own local variable by reference.
        // Resetting it here keeps later code from calling into a stack frame that has ended.
        engine::Clock::ResetSource();
        HostedAdsTest::TearDown();
    }
    void Load(int slot) {
        controller->StartCoroutine(slot == 1 ? controller->LoadAppOpenAd() : controller->LoadAppOpenAd2());
    }
    int Loads(const std::string& unit) {
        // Counts load requests sent to the network, whether or not they were filled. The format is
        // compared as well as the unit id, so loads of another ad kind are left out.
        return static_cast<int>(std::count_if(primary().loads.begin(), primary().loads.end(), [&](const auto& l) {
            return l.format == "appOpen" && l.adUnitId == unit;
        }));
    }
    AppOpenAdController_Seperate* controller = nullptr;
};

TEST_F(AppOpenTest, ALoadSlowerThanSixSecondsTimesOutAndItsLateResultIsStillKept) {
    // Seven seconds of latency against a bound of six: the timeout comes first and the answer
    // arrives about a second after it.
    primary().config.appOpen.latencySeconds = 7;
    Load(1);
    ASSERT_TRUE(Settle([&] { return Loads(controller->_adUnitId1) == 1; }));
    // Timing starts once the request has reached the network, so the connectivity check before it
    // does not count towards the six seconds. The tolerance of 0.1 absorbs frame steps.
    double started = world.time().time;
    ASSERT_TRUE(Settle([&] { return log.Contains("App Open Ad load timeout."); }, 60 * 8));
    EXPECT_NEAR(world.time().time - started, 6.0, 0.1);
    EXPECT_FALSE(controller->isLoading1);
    world.Frame();  // the hide runs from the main-thread queue
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    ASSERT_TRUE(Settle([&] { return controller->appOpenAd1 != nullptr; }, 120));
    Pass(1);
    EXPECT_FALSE(fullScreenShowing());  // kept for the next show, not shown now
}

TEST_F(AppOpenTest, FailedLoadsAlternateBetweenTheSlotsWithAGrowingDelay) {
    primary().config.appOpen.fill = false;
    primary().config.appOpen.latencySeconds = 0;
    std::vector<std::pair<double, std::string>> loads;
    Load(1);
    // Marks how much of the request log has been read, so a request is stamped with the world time
    // of the frame in which it first appeared.
    size_t seen = 0;
    while (loads.size() < 8 && world.time().time < 60) {
        FrameAfterTheNetwork();
        for (; seen < primary().loads.size(); ++seen)
            loads.emplace_back(world.time().time, primary().loads[seen].adUnitId);
    }
    ASSERT_EQ(loads.size(), 8u);
    // Eight loads have seven gaps. Slot 1's failures account for 1, 2, 4, 8 and slot 2's for 1, 2,
    // 4, so the interleaved list doubles at every second step. The gaps add up to 22 seconds, well
    // inside the loop's limit of 60.
    const double delays[] = {1, 1, 2, 2, 4, 4, 8};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(loads[i].second, i % 2 == 0 ? controller->_adUnitId1 : controller->_adUnitId2) << i;
        if (i) {
            // The delay, plus the few frames of the connectivity probe and the main-thread queue.
            double gap = loads[i].first - loads[i - 1].first;
            EXPECT_GE(gap, delays[i - 1]) << i;
            EXPECT_LE(gap, delays[i - 1] + 0.1) << i;
        }
    }
    // A success resets that slot's count.
    primary().config.appOpen.fill = true;
    ASSERT_TRUE(Settle([&] { return controller->appOpenAd1 || controller->appOpenAd2; }, 60 * 40));
    // Either slot may be the one that fills, so the check follows whichever holds an ad and leaves
    // the other slot's count alone.
    EXPECT_EQ(controller->appOpenAd1 ? controller->reloadAttempt1 : controller->reloadAttempt2, 0);
}

TEST_F(AppOpenTest, SlotOneFailingAtLaunchLetsSlotTwoShowAtOnce) {
    // The answers are used in request order: slot 1's load fails, then slot 2's load is filled and
    // opens without a call to Load(2).
    primary().config.appOpen.script = {false, true};
    Load(1);
    ASSERT_TRUE(Settle([&] { return fullScreenShowing(); }, 60 * 5));
    EXPECT_EQ(overlay().fullScreen()->kind, platform::OverlayKind::AppOpen);
    EXPECT_EQ(overlay().fullScreen()->adUnit, controller->_adUnitId2);
}

TEST_F(AppOpenTest, EachSlotKeepsItsOwnFourHourExpiry) {
    // The clock is moved by changing this variable, which the source reads by reference. The test
    // runs through 12:00 (slot 1 loads), 15:00 (slot 2 loads), 15:30 and 16:30.
    engine::DateTime now(2030, 5, 1, 12, 0, 0);
    engine::Clock::SetSource([&] { return now; }, 300);  // five hours ahead of UTC changes nothing
    controller->isFirstInstanceofAppopen = false;        // loads only prepare the slots
    Load(1);
    ASSERT_TRUE(Settle([&] { return controller->appOpenAd1 != nullptr; }));
    now = now.AddHours(3);
    Load(2);
    ASSERT_TRUE(Settle([&] { return controller->appOpenAd2 != nullptr; }));
    // Load time plus four hours: 12:00 gives 16:00 for slot 1 and 15:00 gives 19:00 for slot 2.
    EXPECT_EQ(controller->_expireTime1, engine::DateTime(2030, 5, 1, 16, 0, 0));
    EXPECT_EQ(controller->_expireTime2, engine::DateTime(2030, 5, 1, 19, 0, 0));

    // Slot 1 is still ready half an hour before its expiry: no new load.
    now = now.AddMinutes(30);
    Load(1);
    Pass(0.5f);
    EXPECT_EQ(Loads(controller->_adUnitId1), 1);

    // Past slot 1's expiry only slot 2 may show; slot 1 loads afresh.
    now = now.AddHours(1);
    // It is now 16:30, half an hour past slot 1's expiry. The return to the app is imitated by
    // setting the flag and calling the handler directly, without a real trip to the background.
    controller->shouldShowOnResume = true;
    controller->OnApplicationPause(false);
    ASSERT_TRUE(Settle([&] { return fullScreenShowing(); }));
    EXPECT_EQ(overlay().fullScreen()->adUnit, controller->_adUnitId2);
    Load(1);
    ASSERT_TRUE(Settle([&] { return Loads(controller->_adUnitId1) == 2; }));
}

TEST_F(AppOpenTest, ACloseHidesTheOverlayReturnsTheNativeAdAndReloadsWithoutShowing) {
    manifest->isNativeAdtoshow = "true";
    manifest->NativeAd = engine::GameObject::Create("NativeAd");
    Load(1);
    ASSERT_TRUE(Settle([&] { return fullScreenShowing(); }));
    world.Frame();
    EXPECT_FALSE(manifest->NativeAd->activeSelf());  // hidden while the ad is up
    // The overlay is raised by hand while the ad is up, so that its being hidden afterwards can be
    // put down to the close.
    loading->ShowLoading();
    overlay().PressClose();
    world.Frame();
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_TRUE(manifest->NativeAd->activeSelf());
    EXPECT_FALSE(controller->isFirstInstanceofAppopen);
    // The reload goes over the network: given the usual bound, which a busy machine needs.
    ASSERT_TRUE(Settle([&] { return Loads(controller->_adUnitId1) == 2; }));
    ASSERT_TRUE(Settle([&] { return controller->appOpenAd1 && controller->appOpenAd1->CanShowAd(); }));
    Pass(1);
    EXPECT_FALSE(fullScreenShowing());
}

TEST_F(AppOpenTest, InTheBackgroundALoadWaitsForTheReturnWhichShowsWhatIsReady) {
    Load(1);
    ASSERT_TRUE(Settle([&] { return fullScreenShowing(); }));
    overlay().PressClose();
    // The reload that follows the close leaves slot 1 ready, and this is the ad expected on the
    // return.
    ASSERT_TRUE(Settle([&] { return controller->appOpenAd1 && controller->appOpenAd1->CanShowAd(); }, 300));
    controller->AttachbackgroundEvent();
    // The app goes away: the SDK's app state and the engine's pause.
    platform::Services::Get().NotifyApplicationPause(true);
    world.SendApplicationPause(true);
    EXPECT_TRUE(controller->isAppPaused);
    // While paused, a load request turns into shouldShowOnResume and nothing reaches the network,
    // which the zero count for unit 2 confirms.
    Load(2);
    EXPECT_TRUE(controller->shouldShowOnResume);
    EXPECT_EQ(Loads(controller->_adUnitId2), 0);
    world.RunFor(2.1f);  // past the close's cooldown
    platform::Services::Get().NotifyApplicationPause(false);
    world.SendApplicationPause(false);
    ASSERT_TRUE(Settle([&] { return fullScreenShowing(); }));
    EXPECT_EQ(overlay().fullScreen()->adUnit, controller->_adUnitId1);
}

TEST_F(AppOpenTest, NoAppOpenAdOpensOverAnotherFullScreenAd) {
    MakeFacade();
    controller->isFirstInstanceofAppopen = false;
    Load(1);
    ASSERT_TRUE(Settle([&] { return controller->appOpenAd1 != nullptr; }));
    // Marks an interstitial as being on screen through the facade alone; no interstitial is really
    // shown. The app-open ad must then be refused even though slot 1 is ready, and the overlay
    // must still come down.
    facade->InterstitialisShowingFlag = true;
    loading->ShowLoading();
    controller->shouldShowOnResume = true;
    controller->OnApplicationPause(false);
    Pass(1);
    EXPECT_FALSE(fullScreenShowing());
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("Blocked fullscreen ad because another fullscreen ad is showing. Placement: app-open 1"));
}

TEST_F(AppOpenTest, TheQueueRunsResultsInArrivalOrderOnTheMainThreadAndDropsThemWithoutAController) {
    std::vector<int> ran;
    // A real second thread plays the SDK's part. The throwing callback sits between two good ones
    // to prove that one fault does not stop those queued behind it.
    std::thread sdk([&] {
        AppOpenAdController_Seperate::EnqueueToMainThread([&] { ran.push_back(1); });
        AppOpenAdController_Seperate::EnqueueToMainThread([] { throw std::runtime_error("queued fault"); });
        AppOpenAdController_Seperate::EnqueueToMainThread([&] { ran.push_back(2); });
    });
    // Joining first means all three entries are queued before the checks, and that reading the
    // vector here cannot race with the other thread.
    sdk.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(AppOpenAdController_Seperate::queuedCallbacks(), 3u);
    world.Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains("queued fault"));

    // With the controller gone there is nothing left to drain the queue, so a late result is
    // discarded on arrival and the count stays at zero.
    engine::DestroyImmediate(controller->gameObject());
    AppOpenAdController_Seperate::EnqueueToMainThread([&] { ran.push_back(3); });
    EXPECT_EQ(AppOpenAdController_Seperate::queuedCallbacks(), 0u);
}

}  // namespace
}  // namespace ads
