/*
 * Runs one rewarded-video request at a time and keeps a room's money in step with the coin wallet.
 * RequestRewarded hands the shell three callbacks; each answer ends, directly or through the clock
 * in Update, in one of the two Notify methods, which clear the request and raise its event. The
 * wallet provider reads its balance afresh from the database, and its own changes pass through
 * SetCoins, which stores the sum, redraws the labels and tells the listeners.
 */
#include "games/common/families/level_rewards.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "games/common/families/level_store.h"
#include "platform/ad_overlay.h"
#include "shell/game_api.h"

namespace games::kit {

using engine::Log;

// ---------------------------------------------------------------- rewarded-video bridge

void RewardedVideoBridge::Awake() {
    RewardedVideoBridge* live = Instance.get();
    // A bridge already marked for destruction does not count, so its replacement can take the slot
    // in the same frame.
    if (live && live != this && !live->destroyPending() && live->transform()->root() == transform()->root()) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void RewardedVideoBridge::OnDestroy() {
    // A duplicate that removes itself must leave the live bridge's slot alone.
    if (Instance.get() == this) Instance.reset();
}

bool RewardedVideoBridge::RequestRewarded(std::function<void()> onRewarded) {
    if (rewardRequestRunning_) {
        Log::Warning("[RewardedVideoBridge] Rewarded request already running.");
        return false;
    }
    pendingRewardAction = std::move(onRewarded);
    // The state is set before the shell is called because the shell may answer within the call. A
    // return of true therefore means accepted, though the request may already be over.
    rewardRequestRunning_ = true;
    waited_ = 0;
    closed_ = false;
    const uint64_t request = ++request_;
    OnRewardedAdRequested.Invoke();
    // Every callback names its request, so a report that arrives after its request ended is dropped.
    engine::Ref<RewardedVideoBridge> self = this;
    // If request 1 timed out and request 2 is running, a late report for 1 compares 2 with 1 and
    // is dropped.
    auto current = [self, request] { return self && self->rewardRequestRunning_ && self->request_ == request; };
    shell::RequestRewarded(
        adType,
        [self, current] {
            if (current()) self->NotifyRewardedCompleted();
        },
        [self, current] {
            if (!current()) return;
            self->closed_ = true;
            self->sinceClose_ = 0;
        },
        [self, current] {
            if (!current()) return;
            Log::Info("[RewardedVideoBridge] The rewarded video failed or was refused.");
            self->NotifyRewardedFailedOrClosed();
        });
    return true;
}

void RewardedVideoBridge::Update() {
    if (!rewardRequestRunning_) return;
    const float dt = engine::Time::unscaledDeltaTime();
    if (closed_) {
        sinceClose_ += dt;
        if (sinceClose_ >= closeGraceSeconds) {
            Log::Info("[RewardedVideoBridge] The rewarded video was closed before its reward.");
            NotifyRewardedFailedOrClosed();
        }
        return;
    }
    // An ad on screen is still under way; only a wait with nothing showing counts.
    if (platform::AdOverlayModel::Get().showing()) return;
    // The sum survives an ad: 10 s of waiting, a long video and 20 s more reach a limit of 30 s.
    waited_ += dt;
    if (waited_ >= requestTimeoutSeconds) {
        Log::Warning("[RewardedVideoBridge] No answer to the rewarded request; it is given up.");
        NotifyRewardedFailedOrClosed();
    }
}

void RewardedVideoBridge::NotifyRewardedCompleted() {
    if (!rewardRequestRunning_) return;
    // Cleared before the action runs, so the action can itself start the next request. Taking the
    // stored action out first keeps the new one from being overwritten.
    rewardRequestRunning_ = false;
    closed_ = false;
    std::function<void()> action = std::move(pendingRewardAction);
    pendingRewardAction = nullptr;
    if (action) action();
    OnRewardedAdCompleted.Invoke();
}

void RewardedVideoBridge::NotifyRewardedFailedOrClosed() {
    if (!rewardRequestRunning_) return;
    // The action is dropped without being run, and the mark goes before the event so that a
    // listener may ask again at once.
    pendingRewardAction = nullptr;
    rewardRequestRunning_ = false;
    closed_ = false;
    OnRewardedAdFailedOrClosed.Invoke();
}

// ---------------------------------------------------------------- currency providers

void PlayerPrefsRoomDecorationCurrencyProvider::Awake() {
    RefreshPointsText();
    NotifyCurrencyChanged();
}

void PlayerPrefsRoomDecorationCurrencyProvider::OnEnable() {
    RefreshPointsText();
    NotifyCurrencyChanged();
}

void PlayerPrefsRoomDecorationCurrencyProvider::Update() {
    // With autoRefreshText off, changes made elsewhere reach neither the labels nor the listeners
    // from here.
    if (!autoRefreshText || CurrentPoints() == lastDisplayedPoints) return;
    RefreshPointsText();
    NotifyCurrencyChanged();
}

int PlayerPrefsRoomDecorationCurrencyProvider::CurrentPoints() const {
    // The cast cuts off the fraction: 99.7 coins count as 99.
    return std::max(0, static_cast<int>(Pipweave::Database::Coins()));
}

bool PlayerPrefsRoomDecorationCurrencyProvider::HasEnough(int amount) const {
    return CurrentPoints() >= std::max(0, amount);
}

bool PlayerPrefsRoomDecorationCurrencyProvider::TrySpend(int amount) {
    // Nothing to pay counts as paid and leaves the wallet untouched.
    if (amount <= 0) return true;
    if (CurrentPoints() < amount) return false;
    SetCoins(CurrentPoints() - amount);
    return true;
}

void PlayerPrefsRoomDecorationCurrencyProvider::SetCoins(int amount) {
    Pipweave::Database::SetCoins(static_cast<float>(std::max(0, amount)));
    RefreshPointsText();
    NotifyCurrencyChanged();
}

void PlayerPrefsRoomDecorationCurrencyProvider::AddPoints(int amount) {
    if (amount <= 0) return;
    const long long total = static_cast<long long>(CurrentPoints()) + amount;
    SetCoins(static_cast<int>(std::min<long long>(total, INT_MAX)));
}

void PlayerPrefsRoomDecorationCurrencyProvider::RefreshPointsText() {
    lastDisplayedPoints = CurrentPoints();
    const std::string shown = engine::fmt::Replace(pointsFormat, "{0}", engine::fmt::Int(lastDisplayedPoints));
    if (pointsTMPText) pointsTMPText->text = shown;
    if (pointsLegacyText) pointsLegacyText->text = shown;
}

bool MyGameRoomDecorationCurrencyProvider::TrySpend(int amount) {
    if (amount <= 0) return true;
    if (!HasEnough(amount)) return false;
    RefreshCurrencyUI();
    return true;
}

}  // namespace games::kit
