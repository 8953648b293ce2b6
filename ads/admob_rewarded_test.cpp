// Rewarded requests through the facade on the first network: unit choice, payout and dispatch, the
// second network as partner, offline requests and one request at a time.
#include <vector>

#include "ads/ad_system.h"
#include "ads/ads_test_support.h"
#include "ads/reward_dispatch.h"
#include "shell/game_api.h"

namespace ads {
namespace {

using testing_support::AdsTest;

// Drives rewarded requests through a simulated world and checks what the caller, the hooks, the
// stored keys and the overlay see. Most tests start the first network, call Ask with a Calls
// record, run the world until an ad shows or the request fails, and then compare the record. Hooks
// and network settings are put in place before the step that uses them. Because a close starts a 2
// s cooldown, tests that ask again after one first let the world run past it.
class RewardedTest : public AdsTest {
protected:
    // The counters say how often each callback ran; order also shows which came first, which the
    // counters cannot.
    struct Calls {
        std::vector<std::string> order;
        int rewarded = 0, closed = 0, failed = 0;
    };
    // The callbacks hold calls by reference, so the record must outlive the request. Passing the
    // same record to two requests adds their counts together.
    void Ask(const std::string& type, Calls& calls) {
        facade->ShowRewardedAd(
            type, [&calls] { ++calls.rewarded, calls.order.push_back("reward"); },
            [&calls] { ++calls.closed, calls.order.push_back("closed"); },
            [&calls] { ++calls.failed, calls.order.push_back("failed"); });
    }
    // Runs until the rewarded ad is on screen, watches it to the end and closes it.
    void WatchToTheEnd() {
        ASSERT_TRUE(world.RunUntil([&] { return fullScreenShowing(); }, 600));
        // The countdown has to reach zero before the close, since an earlier close counts as a
        // skip and pays nothing. A failed ASSERT here leaves only this helper; the calling test
        // goes on.
        ASSERT_TRUE(world.RunUntil([&] { return overlay().fullScreen()->secondsLeft <= 0; }, 600));
        overlay().PressClose();
        world.Frame();
    }
};

TEST_F(RewardedTest, ARewardPaysOutOnceDispatchingBeforeTheCallerToARunningGame) {
    StartFirstNetwork();
    std::vector<std::string> order;
    // The hook notes the key's value as it runs, so "key=1" proves that the key is written before
    // the hook is called.
    shell::RewardHooks::RegisterFamily({"squish0", "squish1", "squish2"}, [&](const std::string& type) {
        order.push_back("hook " + type + " key=" + std::to_string(engine::PlayerPrefs::GetInt(type)));
    });
    Calls calls;
    Ask("squish2", calls);
    EXPECT_TRUE(adPanel->activeSelf());
    EXPECT_EQ(adText->text, "Ad is Loading ...");
    EXPECT_EQ(primary().loads.back().adUnitId, facade->RewardedId1);
    EXPECT_EQ(primary().loads.back().keywords, std::vector<std::string>{AdmobAds::kRewardedKeyword});
    WatchToTheEnd();

    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "hook squish2 key=1");
    EXPECT_EQ(calls.order, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_TRUE(prefs->Durable("squish2"));
    EXPECT_FALSE(facade->rewardedRequestInProgress());
    EXPECT_FALSE(facade->InterstitialisShowingFlag);

    // The next request, past the cooldown that the close started, is a new ad: it pays again, once.
    world.RunFor(2.1f);
    Ask("squish2", calls);
    WatchToTheEnd();
    EXPECT_EQ(order.size(), 2u);
    // The record is shared by both requests, so 2 is one payout from each.
    EXPECT_EQ(calls.rewarded, 2);
    EXPECT_EQ(calls.failed, 0);
}

// Storing the key does not depend on what the hook does: the hook runs and unlocks nothing, yet
// "gungame4" is 1 and durable, so the reward is not lost.
TEST_F(RewardedTest, ARewardForAGameThatWasLeftStillStoresItsKeyDurably) {
    StartFirstNetwork();
    int unlocks = 0;
    bool gameRunning = false;
    shell::RewardHooks::Register("gungame4", [&](const std::string&) {
        if (gameRunning) ++unlocks;  // the game's hook does nothing while its manager is gone
    });
    Calls calls;
    Ask("gungame4", calls);
    WatchToTheEnd();
    EXPECT_EQ(unlocks, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("gungame4"), 1);
    EXPECT_TRUE(prefs->Durable("gungame4"));
    EXPECT_EQ(calls.rewarded, 1);
}

// Checks the unit against the ad type alone. "CandyBarUnlock" has no row in the reward table and
// still gets a unit, so the choice does not go through the dispatch.
TEST_F(RewardedTest, UnitChoiceFollowsTheAdType) {
    StartFirstNetwork();
    struct Case {
        const char* type;
        int unit;
    } cases[] = {{"popItdeluxe2", 1},   {"videos3", 1},     {"Xray0", 1}, {"flower1", 1},
                 {"squid12", 1},        {"balloon3", 2},    {"main", 2},  {"MysteryBoxHandler", 2},
                 {"CandyBarUnlock", 2}, {"ActivateHint", 2}};
    for (const auto& c : cases) {
        Calls calls;
        Ask(c.type, calls);
        // The load is requested inside Ask, so the newest entry belongs to this case without
        // running a frame.
        EXPECT_EQ(primary().loads.back().adUnitId, c.unit == 1 ? facade->RewardedId1 : facade->RewardedId2) << c.type;
        // Each case has to be finished and cooled down. Otherwise the next Ask would be refused
        // and back() would still be the load of the case before.
        WatchToTheEnd();
        world.RunFor(2.1f);  // past the cooldown the close started
    }
}

// The listed squid types end at 17, so "squid18" has no row. Its hook is registered and still does
// not run, no key is stored, and the caller's callback pays once.
TEST_F(RewardedTest, UnknownAdTypesPayOnlyTheCallersCallback) {
    StartFirstNetwork();
    int hooked = 0;
    shell::RewardHooks::Register("squid18", [&](const std::string&) { ++hooked; });
    Calls calls;
    Ask("squid18", calls);
    WatchToTheEnd();
    EXPECT_EQ(hooked, 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("squid18"));
    EXPECT_EQ(calls.rewarded, 1);
}

TEST_F(RewardedTest, OfflineRequestFailsAtOnceAndReshowsTheDalgonaGameAfterTwoSeconds) {
    StartFirstNetwork();
    int reshown = 0;
    // Registered as "squid" but asked for with "squid3": the offline hook answers for the family,
    // not for one exact type.
    shell::RewardHooks::RegisterOffline("squid", [&] { ++reshown; });
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    // Counts rewarded loads alone, because the network's start may request other formats.
    auto rewardedLoads = [&] {
        return std::count_if(primary().loads.begin(), primary().loads.end(),
                             [](const auto& l) { return l.format == "rewarded"; });
    };
    Calls calls;
    Ask("squid3", calls);
    EXPECT_EQ(calls.failed, 1);
    EXPECT_EQ(adText->text, "CheckInternet");
    EXPECT_TRUE(adPanel->activeSelf());
    EXPECT_FALSE(facade->rewardedRequestInProgress());
    // The two runs bracket the 2 s wait: nothing has happened at 1.9 s, and both the hook and the
    // hide are done at 2.1 s.
    world.RunFor(1.9f);
    EXPECT_EQ(reshown, 0);
    EXPECT_TRUE(adPanel->activeSelf());
    world.RunFor(0.2f);
    EXPECT_EQ(reshown, 1);
    EXPECT_FALSE(adPanel->activeSelf());
    EXPECT_EQ(rewardedLoads(), 0);

    // Another type does not touch the dalgona game.
    Ask("Xray2", calls);
    world.RunFor(2.5f);
    EXPECT_EQ(reshown, 1);
    // Two in the shared record: each offline request failed once.
    EXPECT_EQ(calls.failed, 2);
}

// The ad system's object exists but the start-up sequence has not switched it on yet: the facade is
// already the shell's gateway, and a game's request meets an ad that is not ready (the loading or the
// offline message), never a missing ad system.
TEST_F(RewardedTest, BeforeTheAdSystemStartsARequestMeetsAnAdThatIsNotReady) {
    MakeManifest();
    auto* panel = engine::GameObject::Create("AdLoadingpanel");
    auto* text = engine::GameObject::Create("AdLoadingpanelText", panel->transform())->AddComponent<engine::Text>();
    panel->SetActive(false);
    engine::GameObject* ads = CreateAdsObject(panel, text);
    // A frame passes with the object still off, and the facade has to be the gateway already while
    // started() is false.
    world.Frame();
    auto* waiting = ads->GetComponent<AdmobAds>();
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->started());
    ASSERT_EQ(shell::AdGateway::Current(), waiting);
    EXPECT_FALSE(shell::IsRewardedLoaded());

    struct Case {
        engine::NetworkReachability reach;
        const char* text;
    };
    for (Case c : {Case{engine::NetworkReachability::ReachableViaLocalAreaNetwork, "Ad is Loading ..."},
                   Case{engine::NetworkReachability::NotReachable, "CheckInternet"}}) {
        engine::Reachability::SetOverride(c.reach);
        int failed = 0, rewarded = 0;
        // The request returns true although its failure callback has run, so the result does not
        // say that an ad will show.
        EXPECT_TRUE(shell::RequestRewarded(
            "squid3", [&] { ++rewarded; }, {}, [&] { ++failed; }));
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(text->text, c.text);
        EXPECT_TRUE(panel->activeSelf());
        // Past the 2 s hide, which has to work even though the facade's object is switched off. It
        // also leaves the panel hidden for the next case.
        world.RunFor(2.1f);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(rewarded, 0);
    }
    int closed = 0, failed = 0;
    // Interstitials follow the same rule before the start: failed runs, closed does not, and no
    // load reaches the network.
    waiting->ShowInterstitialOnGameStart([&] { ++closed; }, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(primary().loads.empty());

    // Switched on, it is the running facade; gone, it is no gateway at all.
    ads->SetActive(true);
    EXPECT_TRUE(waiting->started());
    engine::DestroyImmediate(ads);
    EXPECT_EQ(shell::AdGateway::Current(), nullptr);
}

TEST_F(RewardedTest, ASecondRequestWhileOneLoadsOrShowsIsRefusedThroughItsOwnFailure) {
    StartFirstNetwork();
    // Separate records show whose callback ran. With a shared one, a refusal that failed the
    // running request would look the same.
    Calls first, second, third;
    Ask("popItdeluxe1", first);
    Ask("balloon2", second);  // while the first loads
    EXPECT_EQ(second.failed, 1);
    EXPECT_EQ(first.failed, 0);
    ASSERT_TRUE(world.RunUntil([&] { return fullScreenShowing(); }, 600));
    Ask("balloon2", third);  // while the first shows
    EXPECT_EQ(third.failed, 1);
    ASSERT_TRUE(world.RunUntil([&] { return overlay().fullScreen()->secondsLeft <= 0; }, 600));
    overlay().PressClose();
    world.Frame();
    // The first request keeps its own callbacks and type.
    EXPECT_EQ(first.order, (std::vector<std::string>{"reward", "closed"}));
    // The key follows the first request's type. Had a refused request overwritten pendingAdType,
    // "balloon2" would have been stored instead.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("popItdeluxe1"), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("balloon2"));
    EXPECT_EQ(second.rewarded + third.rewarded, 0);
}

TEST_F(RewardedTest, TheGuardIsAskedAgainWhenTheLoadedAdWouldShow) {
    StartFirstNetwork();
    Calls calls;
    Ask("tooth1", calls);
    // Another full-screen ad starts while this one loads.
    facade->InterstitialisShowingFlag = true;
    ASSERT_TRUE(world.RunUntil([&] { return calls.failed > 0; }, 600));
    EXPECT_TRUE(log.Contains("Blocked fullscreen ad because another fullscreen ad is showing"));
    EXPECT_FALSE(fullScreenShowing());
    // A refusal at the show has to end the request too, or later ones would be refused as already
    // in progress.
    EXPECT_FALSE(facade->rewardedRequestInProgress());
    EXPECT_EQ(calls.rewarded, 0);
}

TEST_F(RewardedTest, ARefusalAtTheSecondNetworksShowAfterTheLoadCallsTheFailure) {
    MakeManifest()->isRewardAdToShow = "false";  // loaded units give way to the second network
    StartFirstNetwork();
    Calls calls;
    Ask("videos4", calls);
    // Blocks after the request was accepted, so the refusal comes from the guard in
    // ShowSecondNetworkRewarded. 10 s outlasts the load; the log text says 2s all the same.
    AdmobAds::BlockNextFullscreenAdsForSeconds(10, "test");
    ASSERT_TRUE(world.RunUntil([&] { return calls.failed > 0; }, 600));
    EXPECT_TRUE(log.Contains("Blocked fullscreen ad by 2s cooldown. Placement: Secondary Ads rewarded"));
    EXPECT_TRUE(secondary().showRequests.empty());
    // The overlay is hidden before a network is picked, so it is gone even though nothing was
    // shown.
    EXPECT_FALSE(adPanel->activeSelf());
}

TEST_F(RewardedTest, TheCountryRuleSendsLoadedRewardedRequestsToTheSecondNetwork) {
    StartFirstNetwork();
    // The rule is read when the loaded ad would show, so the request still loads a first-network
    // unit and only the show moves to the second network.
    SetCountry("Russian Federation");
    int hooked = 0;
    shell::RewardHooks::Register("money2", [&](const std::string&) { ++hooked; });
    Calls calls;
    Ask("money2", calls);
    ASSERT_TRUE(world.RunUntil([&] { return fullScreenShowing(); }, 600));
    EXPECT_EQ(overlay().fullScreen()->network, secondary().displayName());
    EXPECT_TRUE(facade->InterstitialisShowingFlag);
    ASSERT_TRUE(world.RunUntil([&] { return overlay().fullScreen()->secondsLeft <= 0; }, 600));
    overlay().PressClose();
    world.Frame();
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_FALSE(facade->InterstitialisShowingFlag);
    // The placement is loaded again for the next request.
    EXPECT_EQ(std::count(secondary().loadRequests.begin(), secondary().loadRequests.end(),
                         std::string(platform::SecondaryAdNetwork::kRewardedPlacement)),
              2);
}

TEST_F(RewardedTest, ASkippedSecondNetworkAdOnlyCloses) {
    MakeManifest()->isRewardAdToShow = "false";
    StartFirstNetwork();
    int hooked = 0;
    shell::RewardHooks::Register("flower0", [&](const std::string&) { ++hooked; });
    Calls calls;
    Ask("flower0", calls);
    ASSERT_TRUE(world.RunUntil([&] { return fullScreenShowing(); }, 600));
    // One second in, the countdown is still running, so the close is a skip: closed is reported
    // without reward or failed, and neither hook nor key follows.
    world.RunFor(1);
    overlay().PressClose();  // before the countdown ends
    world.Frame();
    EXPECT_EQ(hooked, 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("flower0"));
    EXPECT_EQ(calls.order, (std::vector<std::string>{"closed"}));
}

TEST_F(RewardedTest, LoadFailureAndALoadThatNeverAnswersBothEndTheRequest) {
    StartFirstNetwork();
    // One scripted failure, for the first request alone.
    primary().config.rewarded.script = {false};
    Calls calls;
    Ask("squish1", calls);
    ASSERT_TRUE(world.RunUntil([&] { return calls.failed > 0; }, 600));
    EXPECT_FALSE(adPanel->activeSelf());
    EXPECT_FALSE(facade->rewardedRequestInProgress());

    // A load slower than the bound fails the request; its late ad is dropped, never shown.
    primary().config.rewarded.latencySeconds = 30;
    Calls slow;
    Ask("squish1", slow);
    // The bound counts from the request, so 0.1 s past it is enough for the failure to have run.
    world.RunFor(facade->rewardedLoadTimeoutSeconds + 0.1f);
    EXPECT_EQ(slow.failed, 1);
    EXPECT_FALSE(facade->rewardedRequestInProgress());
    world.RunFor(10);
    EXPECT_FALSE(fullScreenShowing());
    EXPECT_EQ(slow.rewarded, 0);
}

TEST_F(RewardedTest, RewardedVideoPaysOnlyItsCallbackExceptAfterTheFiveSecondWindow) {
    StartFirstNetwork();
    int fortunes = 0;
    shell::RewardHooks::Register("main", [&](const std::string&) { ++fortunes; });
    int completed = 0;
    // Watched to the end within 5 s: the callback alone.
    secondary().config.adSeconds = 3;
    facade->ShowRewardedVideo([&] { ++completed; });
    ASSERT_TRUE(world.RunUntil([&] { return fullScreenShowing() && overlay().fullScreen()->secondsLeft <= 0; }, 600));
    overlay().PressClose();
    world.Frame();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(fortunes, 0);

    // Completed 20 s after the request: the "main" row (the fortune gift) runs first.
    world.RunFor(5);
    secondary().config.adSeconds = 20;
    std::vector<std::string> order;
    shell::RewardHooks::Register("main", [&](const std::string&) { order.push_back("fortune"); });
    facade->ShowRewardedVideo([&] { order.push_back("callback"); });
    // The limit is three times the 600 used elsewhere, because this ad alone lasts 20 s.
    ASSERT_TRUE(
        world.RunUntil([&] { return fullScreenShowing() && overlay().fullScreen()->secondsLeft <= 0; }, 60 * 30));
    overlay().PressClose();
    world.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"fortune", "callback"}));
}

// No rewarded unit has been requested, so the true comes from the second network having started.
// Switching its flag off afterwards does not change the answer.
TEST_F(RewardedTest, RewardedIsLoadedWheneverTheSecondNetworkHasStarted) {
    MakeManifest()->AllUnityAdsON = "true";
    StartFirstNetwork();
    manifest->AllUnityAdsON = "false";
    EXPECT_TRUE(facade->isRewardedLoaded());
}

// Probes the edges of the families, which differ: squid runs from 1 to 17, while Xray starts at 0
// and ends at 8. Matching is exact and case-sensitive, so "main" has a row and "Main" and the
// empty text have none.
TEST(RewardDispatchTable, FamiliesMatchExactlyTheirListedTexts) {
    struct Case {
        const char* type;
        // row says whether the type is listed at all; key says whether its row stores a key, and
        // is compared only when there is a row.
        bool row, key;
    } cases[] = {
        {"popItdeluxe1", true, true},
        {"popItdeluxe3", true, true},
        {"popItdeluxe4", false, false},
        {"squid1", true, true},
        {"squid17", true, true},
        {"squid18", false, false},
        {"squid0", false, false},
        {"UnlockedSlime16", true, true},
        {"UnlockedSlime0", false, false},
        {"Xray0", true, true},
        {"Xray8", true, true},
        {"Xray9", false, false},
        {"squish2", true, true},
        {"tooth3", true, true},
        {"tooth4", false, false},
        {"flower1", true, true},
        {"money2", true, true},
        {"money0", false, false},
        {"balloon4", true, true},
        {"gungame0", true, true},
        {"gungame10", true, true},
        {"gungame11", false, false},
        {"videos2", true, true},
        {"videos9", true, true},
        {"videos1", false, false},
        {"main", true, false},
        {"MysteryBoxHandler", true, false},
        {"mysteryBox", true, false},
        {"ActivateHint", true, false},
        {"SkipLevel", true, false},
        {"CandyBarUnlock", false, false},
        {"Main", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        auto row = FindRewardRow(c.type);
        EXPECT_EQ(row.has_value(), c.row) << c.type;
        if (row) {
            EXPECT_EQ(row->writesKey, c.key) << c.type;
        }
    }
}

// Covers three kinds of row: "squid5" stores its key and runs its hook, "main" and "ActivateHint"
// run the hook alone, and "mysteryBox" is listed but its registered hook stays silent.
TEST_F(AdsTest, DispatchRunsHooksOnlyWhereTheTableSaysAndNothingWhileVideoRewardsAreActions) {
    MakeFacade();
    std::vector<std::string> ran;
    for (const char* t : {"mysteryBox", "main", "ActivateHint", "squid5"})
        shell::RewardHooks::Register(t, [&ran](const std::string& type) { ran.push_back(type); });
    for (const char* t : {"mysteryBox", "main", "ActivateHint", "squid5"}) facade->Checkreward(t);
    EXPECT_EQ(ran, (std::vector<std::string>{"main", "ActivateHint", "squid5"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("squid5"), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("main"));

    // With the flag set, even a listed type such as "squid6" stores nothing, and the count of
    // hooks run stays at 3.
    facade->giveRewardOnlyFromActions = true;
    facade->Checkreward("squid6");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("squid6"));
    EXPECT_EQ(ran.size(), 3u);
}

}  // namespace
}  // namespace ads
