#pragma once
// The rewarded-video bridge and the currency providers of the level games' family.
//
// `RewardedVideoBridge` asks the ad layer for one rewarded video at a time and runs the asker's
// action once the reward is earned. Its request mark is cleared on every outcome: the reward, a
// failed or refused video, a video closed before its reward (after a short grace, since a network
// may report the reward just after the close), and, where nothing reports at all, a time-out that
// counts only while no full-screen ad is up. A late report of a request that already ended does
// nothing. The reward handling by ad type is not involved: the bridge's ad type belongs to no
// unlock family.
//
// `RoomDecorationCurrencyProvider` hides where a room's money comes from; the working provider is
// the coin wallet "Coins" of the dot game's store (shared with the hidden-object game), the stub
// has none.
//
// How a game uses it:
//   auto* bridge = root->AddComponent<kit::RewardedVideoBridge>();      // template
//   if (!bridge->RequestRewarded([this] { AddCharge(); })) ShowNotReady();   // power-up refill
//   auto* coins = root->AddComponent<kit::PlayerPrefsRoomDecorationCurrencyProvider>();
//   if (coins->TrySpend(item.pointCost)) Unlock(item);
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/core.h"
#include "engine/core/event.h"
#include "engine/ui/text.h"

namespace games::kit {

class RewardedVideoBridge : public engine::Behaviour {
public:
    static constexpr const char* kAdType = "LevelGameVideo";
    static inline engine::Ref<RewardedVideoBridge> Instance;

    std::string adType = kAdType;
    float requestTimeoutSeconds = 30.f;  // real time with no ad on screen and no report
    float closeGraceSeconds = 0.5f;      // a reward reported this long after the close still counts

    engine::Event<> OnRewardedAdRequested;
    engine::Event<> OnRewardedAdCompleted;
    engine::Event<> OnRewardedAdFailedOrClosed;

    // A second bridge of the same game removes its object; one of another tree takes over.
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // False, with a warning, while a request runs (the first request's action is kept).
    bool RequestRewarded(std::function<void()> onRewarded);
    // Each does something only while a request runs.
    void NotifyRewardedCompleted();
    void NotifyRewardedFailedOrClosed();
    bool rewardRequestRunning() const { return rewardRequestRunning_; }

private:
    std::function<void()> pendingRewardAction;
    bool rewardRequestRunning_ = false;
    uint64_t request_ = 0;
    float waited_ = 0;
    bool closed_ = false;
    float sinceClose_ = 0;
};

class RoomDecorationCurrencyProvider : public engine::Behaviour {
public:
    engine::Event<int> OnCurrencyChanged;  // the current points

    virtual int CurrentPoints() const = 0;
    virtual std::string CurrencyName() const { return "Points"; }
    virtual bool HasEnough(int amount) const = 0;
    virtual bool TrySpend(int amount) = 0;
    virtual void RefreshCurrencyUI() { NotifyCurrencyChanged(); }

protected:
    void NotifyCurrencyChanged() { OnCurrencyChanged.Invoke(CurrentPoints()); }
};

// The provider over the shared coin wallet; its labels follow coins earned or spent elsewhere
// within a frame.
class PlayerPrefsRoomDecorationCurrencyProvider : public RoomDecorationCurrencyProvider {
public:
    engine::Ref<engine::Text> pointsTMPText;
    engine::Ref<engine::Text> pointsLegacyText;
    std::string pointsFormat = "{0}";
    bool autoRefreshText = true;
    int lastDisplayedPoints = -999999;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    int CurrentPoints() const override;
    std::string CurrencyName() const override { return "Coins"; }
    bool HasEnough(int amount) const override;
    bool TrySpend(int amount) override;
    void SetCoins(int amount);
    void AddPoints(int amount);
    void SetPoints(int amount) { SetCoins(amount); }
    void RefreshPointsText();
};

// A provider with no money, for a room hosted by a game without coins.
class MyGameRoomDecorationCurrencyProvider : public RoomDecorationCurrencyProvider {
public:
    int CurrentPoints() const override { return 0; }
    bool HasEnough(int amount) const override { return 0 >= amount; }
    bool TrySpend(int amount) override;
    void NotifyYourGamePointsChanged() { RefreshCurrencyUI(); }
};

}  // namespace games::kit
