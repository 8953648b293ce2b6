// The mediation manager with a scripted mediation network: requests queued before the SDK starts,
// load retries with back-off, the rewarded unit and its fallback, the interstitial's short wait,
// one rewarded request at a time, and the app-open suppression after full-screen ads.
#include "ads/max_ads.h"

#include "ads/ad_system.h"
#include "ads/ads_test_support.h"

namespace ads {
namespace {

using testing_support::AdsTest;

// Each test gets the manager through Make, steps the simulated world, and reads the outcome from
// three places: the scripted network's call log, the overlay, and the manager's own public state
// fields.
class MaxAdsTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        MakeManifest()->isopenAppAdToShow = "true";
    }
    // With start set to false the manager exists but its SDK is not started, which leaves room to
    // change settings or the network's script first. Such a test then calls Initialize itself or
    // lets its first request start the SDK. A start that times out is reported, yet the pointer is
    // still returned.
    MaxAds* Make(bool start = true) {
        MaxAds::EnsureExists();
        max = MaxAds::Instance.get();
        if (start) {
            max->Initialize(nullptr);
            EXPECT_TRUE(world.RunUntil([&] { return max->initialized; }, 120));
        }
        return max;
    }
    // Steps the world frame by frame and stamps each matching call with the time at which the scan
    // first sees it, so times are accurate to one frame. The scan begins at the head of the log,
    // so matching calls made before this method get the starting time.
    std::vector<double> LoadTimes(const std::string& what, const std::string& id, float seconds) {
        std::vector<double> times;
        size_t seen = 0;
        double end = world.time().unscaledTime + seconds;
        while (world.time().unscaledTime < end) {
            for (; seen < mediation().calls.size(); ++seen)
                if (mediation().calls[seen].what == what && mediation().calls[seen].adUnitId == id)
                    times.push_back(world.time().unscaledTime);
            world.Frame();
        }
        return times;
    }
    // Counts over the whole call log, so loads made by the start-up preload are included.
    int Calls(const std::string& what, const std::string& id) {
        return static_cast<int>(std::count_if(mediation().calls.begin(), mediation().calls.end(),
                                              [&](const auto& c) { return c.what == what && c.adUnitId == id; }));
    }
    // Counters instead of flags, so that a callback run twice shows up as 2.
    struct Outcome {
        int rewarded = 0, closed = 0, failed = 0;
    };
    // The callbacks hold the outcome by reference, so it must stay in scope for as long as the
    // request can still call back.
    void Ask(const std::string& type, Outcome& o) {
        max->ShowRewardedAd(
            type, [&o] { ++o.rewarded; }, [&o] { ++o.closed; }, [&o] { ++o.failed; });
    }
    MaxAds* max = nullptr;
};

TEST_F(MaxAdsTest, UnitChoiceAndRetryDelays) {
    // Matching is case-sensitive: "main" goes to unit 1 while "Main" goes to unit 2.
    struct Case {
        const char* type;
        bool unit1;
    } cases[] = {
        {"squid12", true},   {"", true},      {"main", true},          {"videos3", true},    {"Xray1", true},
        {"balloon2", false}, {"Main", false}, {"ActivateHint", false}, {"SkipLevel", false}, {"CandyBarUnlock", false}};
    for (const auto& c : cases) EXPECT_EQ(MaxAds::ShouldUseRewardedUnit1(c.type), c.unit1) << c.type;
    Make(false);
    // Indexes outside the known units fall back to the last one: 0 and 4 both give interstitial
    // unit 3, and 7 gives rewarded unit 2.
    EXPECT_EQ(max->GetInterstitialId(0), max->GetInterstitialId(3));
    EXPECT_EQ(max->GetInterstitialId(4), max->GetInterstitialId(3));
    EXPECT_EQ(max->GetRewardedId(7), max->GetRewardedId(2));
    // The delay is 2 to the power of the retry count, capped at 64 seconds. Retry 6 reaches 64
    // exactly, 7 would be 128 but stays at 64, and 40 checks that a large count does not overflow.
    struct Delay {
        int retry;
        float seconds;
    } delays[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
    for (const auto& d : delays) EXPECT_FLOAT_EQ(MaxAds::GetRetryDelay(d.retry), d.seconds) << d.retry;
}

TEST_F(MaxAdsTest, LoadsAskedForBeforeTheStartAreQueuedAndFlushedOnce) {
    Make(false);
    // With the three preloads off, every load counted below comes from the queue. They must be off
    // before the first request, because that request starts the SDK.
    max->preloadInterstitialsOnInit = max->preloadRewardedOnInit = max->loadAppOpenOnInit = false;
    max->PreloadInterstitials();
    max->LoadRewardedAdForType("videos3");
    max->RequestBanner();
    // Nobody called Initialize here; the requests themselves began the start.
    EXPECT_TRUE(max->initializing);
    EXPECT_EQ(max->requestedInterstitialLoads.size(), 3u);
    // One type queues two units: "videos3" belongs to unit 1, and unit 2 is queued as its
    // fallback.
    EXPECT_EQ(max->requestedRewardedLoads.size(), 2u);
    EXPECT_TRUE(max->pendingBannerRequest);
    EXPECT_EQ(mediation().sdkKey, max->maxSdkKey);
    ASSERT_TRUE(world.RunUntil([&] { return max->initialized; }, 120));
    EXPECT_TRUE(max->requestedInterstitialLoads.empty());
    EXPECT_TRUE(max->requestedRewardedLoads.empty());
    EXPECT_FALSE(max->pendingBannerRequest);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Calls("load INTER", max->GetInterstitialId(i)), 1) << i;
    EXPECT_EQ(Calls("load REWARDED", max->GetRewardedId(1)), 1);
    EXPECT_EQ(Calls("load REWARDED", max->GetRewardedId(2)), 1);
    EXPECT_EQ(Calls("banner create", max->GetBannerId()), 1);
}

TEST_F(MaxAdsTest, ARunEndsCleanlyWithItsBannerUp) {
    Make();
    max->RequestBanner();
    max->ShowBannerad();
    ASSERT_TRUE(world.RunUntil([&] { return !overlay().banners().empty(); }, 600));
    // The process's end: the network takes its banner off the overlay, which must still stand.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the statement in a separate child process. The shutdown there
    // leaves this process's services and banner standing, so the next check still exits with the
    // banner up and the shutdown has to be repeated below.
    EXPECT_EXIT(
        {
            ShutdownAdServices();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(std::exit(0), ::testing::ExitedWithCode(0), "");  // even when left to static destruction

    ShutdownAdServices();
    EXPECT_FALSE(MaxAds::Instance);
    EXPECT_FALSE(AdNetworkExperimentManager::Instance);
    EXPECT_TRUE(overlay().banners().empty());
    // A second shutdown, with nothing left to take down, must do no harm.
    ShutdownAdServices();
}

TEST_F(MaxAdsTest, FailedLoadsRetryAfterTwoFourEightUpToSixtyFourSeconds) {
    mediation().config.interstitial.fill = false;
    mediation().config.interstitial.latencySeconds = 0;
    Make(false);
    // Interstitial preloading stays on, since it issues the first loads. With zero latency, the
    // gaps between loads are the back-off alone.
    max->preloadRewardedOnInit = max->loadAppOpenOnInit = false;
    max->Initialize(nullptr);
    std::string id = max->GetInterstitialId(1);
    // Seven gaps of 2, 4, 8, 16, 32, 64 and 64 seconds add up to 190, so the eight loads fit in
    // the 200-second window with some room for the SDK's start.
    auto times = LoadTimes("load INTER", id, 200);
    ASSERT_GE(times.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 1; i < 8; ++i) EXPECT_NEAR(times[i] - times[i - 1], expected[i - 1], 0.1) << i;
    // A success resets the count.
    mediation().config.interstitial.fill = true;
    // One second more than the longest back-off, so the next retry is sure to fall inside this
    // run.
    world.RunFor(65);
    EXPECT_EQ(max->interstitialRetries[id], 0);
}

TEST_F(MaxAdsTest, RewardedTriesItsPrimaryUnitThenTheFallbackAndPaysOnce) {
    mediation().config.rewarded.script = {false, true};  // start-up: unit 1 fails, unit 2 loads
    Make();
    ASSERT_TRUE(world.RunUntil([&] { return mediation().IsRewardedAdReady(max->GetRewardedId(2)); }, 300));
    ASSERT_FALSE(mediation().IsRewardedAdReady(max->GetRewardedId(1)));
    mediation().config.rewarded.fill = false;  // unit 1 keeps failing
    Outcome o;
    double asked = world.time().unscaledTime;
    Ask("videos3", o);
    ASSERT_TRUE(world.RunUntil([&] { return fullScreenShowing(); }, 60 * 12));
    // The wait equals the default rewardedClickLoadTimeout of 8 seconds: all of it is spent on
    // unit 1, then the already loaded unit 2 shows at once.
    EXPECT_NEAR(world.time().unscaledTime - asked, 8.0, 0.1);
    EXPECT_TRUE(log.Contains("[MaxAds] Primary rewarded did not become ready in time. Trying fallback rewarded ID: " +
                             max->GetRewardedId(2)));
    EXPECT_EQ(overlay().fullScreen()->adUnit, max->GetRewardedId(2));
    EXPECT_TRUE(max->isRewardedShowing);
    // The reward of another unit is ignored; this unit's reward pays once.
    mediation().OnRewardedAdReceivedReward.Invoke("another-unit", {"coins", 1}, {});
    EXPECT_EQ(o.rewarded, 0);
    ASSERT_TRUE(world.RunUntil([&] { return overlay().fullScreen()->secondsLeft <= 0; }, 600));
    mediation().OnRewardedAdReceivedReward.Invoke(max->GetRewardedId(2), {"coins", 1}, {});
    EXPECT_EQ(o.rewarded, 1);
    overlay().PressClose();
    world.Frame();
    EXPECT_EQ(o.closed, 1);
    EXPECT_EQ(o.failed, 0);
    EXPECT_FALSE(max->isRewardedShowing);
    EXPECT_TRUE(max->currentRewardedType.empty());
}

TEST_F(MaxAdsTest, AnEmptyPrimaryIdUsesTheOtherUnitOnceWithoutAFurtherFallback) {
    Make(false);
    // The id is emptied before the start. "videos3" would normally use unit 1, so its primary
    // becomes unit 2, which leaves no different unit to fall back to.
    max->androidRewardedId1.clear();
    max->preloadRewardedOnInit = false;
    mediation().config.rewarded.fill = false;
    max->Initialize(nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return max->initialized; }, 120));
    Outcome o;
    Ask("videos3", o);
    EXPECT_TRUE(log.Contains("[MaxAds] Primary rewarded ID was empty for type: videos3. Using fallback rewarded ID."));
    ASSERT_TRUE(world.RunUntil([&] { return o.failed > 0; }, 60 * 12));
    EXPECT_FALSE(log.Contains("Trying fallback rewarded ID"));
    EXPECT_TRUE(log.Contains("Rewarded ad was not ready after loading/waiting. Loading again for the next try."));
    EXPECT_FALSE(max->rewardedShowRequestInProgress);
}

TEST_F(MaxAdsTest, OneRewardedRequestAtATimeAndOfflineRequestsFailAtOnce) {
    Make();
    world.RunFor(2);
    Outcome first, second, third;
    mediation().config.rewarded.latencySeconds = 3;
    max->rewardedLoadsInProgress.clear();
    Ask("balloon2", first);
    Ask("squid4", second);  // while the first waits for its unit
    // The refusal is immediate: no frame has run since the request.
    EXPECT_EQ(second.failed, 1);
    ASSERT_TRUE(world.RunUntil([&] { return fullScreenShowing(); }, 60 * 10));
    Ask("squid4", third);  // while the first shows
    EXPECT_EQ(third.failed, 1);
    // Refused requests report to their own callers and leave the first request's callbacks in
    // place.
    EXPECT_EQ(first.failed, 0);
    overlay().PressClose();
    world.Frame();
    EXPECT_EQ(first.closed, 1);

    // Waits out the 2-second cooldown after a closed ad, so that the next failure comes from being
    // offline and not from the cooldown.
    world.RunFor(2.1f);
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    auto* panel = engine::GameObject::Create("panel");
    auto* text = engine::GameObject::Create("text", panel->transform())->AddComponent<engine::Text>();
    // The panel starts hidden, so finding it active later proves that the request opened it.
    panel->SetActive(false);
    max->AdLoadingpanel = panel;
    max->AdLoadingpanelText = text;
    Outcome offline;
    Ask("squid4", offline);
    EXPECT_EQ(offline.failed, 1);
    EXPECT_EQ(text->text, "CheckInternet");
    EXPECT_TRUE(panel->activeSelf());
    world.RunFor(2.1f);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MaxAdsTest, AnInterstitialWaitsBrieflyForItsUnit) {
    Make(false);
    // Without the preload, unit 2 is certainly not ready when it is asked for.
    max->preloadInterstitialsOnInit = false;
    max->Initialize(nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return max->initialized; }, 120));
    // Five seconds is inside the 6-second interstitialClickLoadTimeout, so the load finishes in
    // time and the ad shows.
    mediation().config.interstitial.latencySeconds = 5;
    int closed = 0, failed = 0;
    max->ShowInterstitial(
        2, [&] { ++closed; }, [&] { ++failed; });
    EXPECT_TRUE(log.Contains("[MaxAds] Interstitial 2 not ready. Loading and waiting briefly."));
    ASSERT_TRUE(world.RunUntil([&] { return fullScreenShowing(); }, 60 * 7));
    EXPECT_EQ(overlay().fullScreen()->adUnit, max->GetInterstitialId(2));
    overlay().PressClose();
    world.Frame();
    EXPECT_EQ(closed, 1);

    world.RunFor(2.1f);
    // Seven seconds is past the 6-second bound. The request fails by 6.1 seconds, and index 0
    // resolves to unit 3, as the logged id shows.
    mediation().config.interstitial.latencySeconds = 7;
    max->ShowInterstitial(
        0, [&] { ++closed; }, [&] { ++failed; });
    world.RunFor(6.1f);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log.Contains("[MaxAds] Interstitial show failed. Load timeout. ID: " + max->GetInterstitialId(3)));
    // This reaches 8.1 seconds, after the late load has arrived at 7. An ad whose request has
    // already failed must not appear.
    world.RunFor(2);
    EXPECT_FALSE(fullScreenShowing());
}

TEST_F(MaxAdsTest, AppOpenIsSuppressedForThirtySecondsAfterAFullScreenAd) {
    Make();
    world.RunFor(2);  // the start-up preload loads the app-open and interstitial units
    ASSERT_TRUE(mediation().IsAppOpenAdReady(max->GetAppOpenId()));
    max->ShowInterstitial(1, nullptr, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return fullScreenShowing(); }, 60));
    overlay().PressClose();
    world.Frame();

    // Ten of the 30 suppressed seconds pass, which gives the 20.0 seconds remaining in the log
    // line below.
    world.RunFor(10);
    log.Clear();
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    EXPECT_TRUE(
        log.Contains("[MaxAds] App open blocked by cooldown. Reason: MAX interstitial closed | Remaining: 20.0s"));
    // Longer than the 1-second resume delay, so the empty screen is due to the suppression and not
    // to the delay.
    world.RunFor(2);
    EXPECT_FALSE(fullScreenShowing());

    // Together with the 10 and 2 seconds above this makes 40 since the close, past the 30-second
    // suppression.
    world.RunFor(28);
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    world.RunFor(0.9f);
    EXPECT_FALSE(fullScreenShowing());  // the resume delay
    ASSERT_TRUE(world.RunUntil([&] { return fullScreenShowing(); }, 30));
    EXPECT_EQ(overlay().fullScreen()->kind, platform::OverlayKind::AppOpen);
    EXPECT_TRUE(max->isAppOpenShowing);
    overlay().PressClose();
    world.Frame();
    EXPECT_FALSE(max->isAppOpenShowing);
    EXPECT_EQ(Calls("load APPOPEN", max->GetAppOpenId()), 2);  // loaded again after its end
}

TEST_F(MaxAdsTest, ThroughTheFacadeARewardDispatchesBeforeTheCaller) {
    ChooseMediation();
    MakeLoading();
    MakeFacade();
    // Make is not used here, so the fixture's max stays null and the manager is reached through
    // Instance, which is tested first because it may not exist yet.
    ASSERT_TRUE(world.RunUntil([&] { return MaxAds::Instance && MaxAds::Instance->initialized; }, 60 * 30));
    world.RunFor(2);
    std::vector<std::string> order;
    shell::RewardHooks::Register("squid9", [&](const std::string&) { order.push_back("hook"); });
    facade->ShowRewardedAd(
        "squid9", [&] { order.push_back("reward"); }, [&] { order.push_back("closed"); }, nullptr);
    ASSERT_TRUE(world.RunUntil([&] { return fullScreenShowing(); }, 600));
    EXPECT_EQ(overlay().fullScreen()->network, mediation().displayName());
    // The facade did not show this ad itself; it sees it through the manager's showing flags.
    EXPECT_TRUE(facade->IsAnyFullscreenAdShowing());
    ASSERT_TRUE(world.RunUntil([&] { return overlay().fullScreen()->secondsLeft <= 0; }, 600));
    overlay().PressClose();
    world.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"hook", "reward", "closed"}));
    // The test's hook only records the order, so the stored key comes from the reward path itself.
    EXPECT_TRUE(prefs->Durable("squid9"));
}

}  // namespace
}  // namespace ads
