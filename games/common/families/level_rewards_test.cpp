// The rewarded-video bridge: one request at a time, and its mark cleared on every outcome (reward,
// failure or refusal, an early close, silence); and the currency providers over the shared wallet.
#include "games/common/families/level_rewards.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/net/reachability.h"
#include "engine/testing/world.h"
#include "games/common/families/level_store.h"
#include "games/common/testing/game_world.h"
#include "platform/ad_overlay.h"
#include "shell/ad_gateway.h"

namespace games::kit {
namespace {

// An ad layer whose rewarded requests the test answers by hand, or never.
class ScriptedGateway : public shell::AdGateway {
public:
    void ShowInterstitialOnGameStart(Callback, Callback) override {}
    void ShowInterstitialOnGameBack(Callback, Callback) override {}
    void ShowInterstitialOnSpecificGameBackandStart(Callback, Callback) override {}
    void RequestBanner() override {}
    void ShowRewardedAd(const std::string& adType, Callback r, Callback c, Callback f) override {
        // The callbacks replace those of the request before, so a test can answer the latest
        // request.
        ++requests;
        lastType = adType;
        rewarded = std::move(r), closed = std::move(c), failed = std::move(f);
    }
    int requests = 0;
    std::string lastType;
    Callback rewarded, closed, failed;
};

// Swaps the scripted ad layer in for the installed one. The event counters move after a call to
// Listen(), while `rewards` is raised by the actions the tests pass in.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = shell::AdGateway::Current();
        shell::AdGateway::Install(&ads);
        bridge = engine::GameObject::Create("Bridge")->AddComponent<RewardedVideoBridge>();
        // Lets the new bridge go through its first frame before a test uses it.
        world.Frame();
    }
    void TearDown() override {
        // `ads` dies with the fixture, so it is taken out first and the earlier layer, if there
        // was one, is put back.
        shell::AdGateway::Uninstall(&ads);
        if (previous) shell::AdGateway::Install(previous);
    }
    engine::testing::World world;
    engine::LogCapture log;
    ScriptedGateway ads;
    shell::AdGateway* previous = nullptr;
    RewardedVideoBridge* bridge = nullptr;
    int rewards = 0, completed = 0, failedOrClosed = 0;
    void Listen() {
        bridge->OnRewardedAdCompleted.Add([this] { ++completed; });
        bridge->OnRewardedAdFailedOrClosed.Add([this] { ++failedOrClosed; });
    }
};

TEST_F(BridgeTest, ARewardRunsTheActionOnceAndASecondRequestMeanwhileIsRefused) {
    Listen();
    ASSERT_TRUE(bridge->RequestRewarded([this] { ++rewards; }));
    EXPECT_EQ(ads.lastType, RewardedVideoBridge::kAdType);
    // Adding 100 would make a run of the wrong action plain in the count.
    EXPECT_FALSE(bridge->RequestRewarded([this] { rewards += 100; }));
    EXPECT_TRUE(log.Contains("[RewardedVideoBridge] Rewarded request already running."));
    EXPECT_EQ(ads.requests, 1);
    ads.rewarded();  // the first request's action is the one kept
    // The request ended with the reward, so this close starts no grace. If it did, the wait of 1 s
    // would outlast the 0.5 s grace and bring the failure out.
    ads.closed();
    world.RunFor(1.f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failedOrClosed, 0) << "the close after a reward is no failure";
    EXPECT_FALSE(bridge->rewardRequestRunning());
    bridge->NotifyRewardedCompleted();  // with no request running: nothing
    EXPECT_EQ(completed, 1);
}

// Each outcome that pays nothing ends the request, so the next one is accepted.
TEST_F(BridgeTest, EveryOutcomeWithoutARewardClearsTheRequestMark) {
    Listen();
    // The refusal ends the request inside the call, the close needs 0.6 s to outlast the 0.5 s
    // grace, and silence needs 30.5 s to pass the 30 s limit with no ad on screen.
    const std::vector<std::pair<std::string, std::function<void()>>> outcomes = {
        {"failed or refused", [this] { ads.failed(); }},
        {"closed early",
         [this] {
             ads.closed();
             world.RunFor(0.6f);
         }},
        {"nothing reports", [this] { world.RunFor(bridge->requestTimeoutSeconds + 0.5f); }},
    };
    int expected = 0;
    for (const auto& [name, outcome] : outcomes) {
        ASSERT_TRUE(bridge->RequestRewarded([this] { ++rewards; })) << name;
        outcome();
        EXPECT_FALSE(bridge->rewardRequestRunning()) << name;
        // Raised before the comparison, so the rounds expect 1, 2 and 3 failures, one for each
        // request.
        EXPECT_EQ(failedOrClosed, ++expected) << name;
        // The mark is already off, so the callback's own check drops this report.
        ads.rewarded();  // a report of the request that ended pays nothing
        EXPECT_EQ(rewards, 0) << name;
    }
    // A fourth request pays as usual, so the dropped reports left nothing behind.
    EXPECT_TRUE(bridge->RequestRewarded([this] { ++rewards; }));
    ads.rewarded();
    EXPECT_EQ(rewards, 1);
}

TEST_F(BridgeTest, ARewardReportedJustAfterTheCloseStillPays) {
    ASSERT_TRUE(bridge->RequestRewarded([this] { ++rewards; }));
    ads.closed();
    // 0.2 s is inside the 0.5 s grace, so Update has not ended the request yet.
    world.RunFor(0.2f);
    ads.rewarded();
    EXPECT_EQ(rewards, 1);
}

TEST(RewardedVideoBridgeInTheApp, AWatchedVideoPaysAndAnOfflineRequestFailsAtOnce) {
    testing::GameWorld w;
    ASSERT_TRUE(w.AtHome()) << w.failure();
    auto* bridge = engine::GameObject::Create("Bridge")->AddComponent<RewardedVideoBridge>();
    int rewards = 0;
    ASSERT_TRUE(bridge->RequestRewarded([&] { ++rewards; }));
    // This test goes through the app's own ad layer, so the video has to be on screen before it
    // can be watched.
    ASSERT_TRUE(w.RunUntil([] { return platform::AdOverlayModel::Get().showing(); }, 600));
    ASSERT_TRUE(w.WatchAdsToTheEnd());
    w.RunFor(1.f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(bridge->rewardRequestRunning());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(RewardedVideoBridge::kAdType)) << "no unlock key of its own";

    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    // True means that the request was accepted; the failure callback has already run by the time
    // the call returns.
    ASSERT_TRUE(bridge->RequestRewarded([&] { ++rewards; }));
    EXPECT_FALSE(bridge->rewardRequestRunning()) << "the facade refused it at once";
    // The override would reach beyond this test if it were not cleared.
    engine::Reachability::SetOverride(std::nullopt);
    engine::Destroy(bridge->gameObject());
    w.Frame();
}

TEST(RoomCurrency, TheWalletProviderSpendsWholeCoinsOfTheSharedWallet) {
    engine::testing::World world;
    auto* go = engine::GameObject::Create("Coins");
    auto* label = go->AddComponent<engine::Text>();
    auto* coins = go->AddComponent<PlayerPrefsRoomDecorationCurrencyProvider>();
    coins->pointsLegacyText = label;
    coins->pointsFormat = "{0} coins";
    int heard = -1;
    coins->OnCurrencyChanged.Add([&](int points) { heard = points; });
    Pipweave::Database::SetCoins(99.7f);
    world.Frame();  // coins earned elsewhere reach the labels within a frame
    EXPECT_EQ(coins->CurrentPoints(), 99);
    EXPECT_EQ(heard, 99);
    EXPECT_EQ(label->text, "99 coins");
    EXPECT_EQ(coins->CurrencyName(), "Coins");
    EXPECT_FALSE(coins->TrySpend(100));
    EXPECT_TRUE(coins->TrySpend(0));
    EXPECT_TRUE(coins->TrySpend(-5));
    // Read through the other game's store to show that both look at one wallet. The refused
    // purchase and the free ones left it at 99.
    EXPECT_EQ(Spyglen::Database::Coins(), 99.f);
    EXPECT_TRUE(coins->TrySpend(40));
    EXPECT_EQ(Spyglen::Database::Coins(), 59.f);
    // A negative sum is ignored rather than taken away.
    coins->AddPoints(-10);
    EXPECT_EQ(coins->CurrentPoints(), 59);
    coins->AddPoints(1);
    // No frame has run since the coin was added, so SetCoins itself redrew the label.
    EXPECT_EQ(label->text, "60 coins");

    auto* stub = go->AddComponent<MyGameRoomDecorationCurrencyProvider>();
    EXPECT_EQ(stub->CurrencyName(), "Points");
    // A price of 0 is free even without money, while 1 is more than the 0 points held.
    EXPECT_TRUE(stub->TrySpend(0));
    EXPECT_FALSE(stub->TrySpend(1));
}

}  // namespace
}  // namespace games::kit
