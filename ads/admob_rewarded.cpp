// The facade's rewarded requests: first-network units loaded per request, the second network as
// partner, one request at a time, and the reward dispatch.
#include <algorithm>

#include "ads/ad_clock.h"
#include "ads/ad_flags.h"
#include "ads/ad_texts.h"
#include "ads/admob_ads.h"
#include "ads/max_ads.h"
#include "ads/reward_dispatch.h"
#include "engine/core/format.h"
#include "engine/net/reachability.h"
#include "platform/services.h"
#include "shell/geo_country.h"
#include "shell/reward_hooks.h"

namespace ads {

namespace fmt = engine::fmt;

namespace {
// Carries a rewarded request from the caller's question to its payout or its failure.
// ShowRewardedAd stores the type and the callbacks, RequestRewarded loads one unit, and
// OnRewardedLoaded hands over to ShowRewardedAdNow, which picks a first-network unit or the second
// network. These steps share member state: rewardedRequest_ names the running request, so a late
// load or timer can tell that it belongs to an older one. The request is ended before the caller's
// closed or failed callback runs. The country rule answers no while there is no GeoCountry
// instance.
bool CountryRuleSaysYes() {
    auto* geo = shell::GeoCountry::ins.get();
    return geo && geo->isCountryRussia();
}
}  // namespace

// While giveRewardOnlyFromActions is set, as ShowRewardedVideo does, this dispatches nothing and
// the caller's own callback is the whole payout.
void AdmobAds::Checkreward(const std::string& adtype) {
    if (giveRewardOnlyFromActions) return;
    DispatchReward(adtype);
}

// Opens no request: no id is taken and no callback is stored, so nothing has to be ended later.
// The overlay stays for 2 s, but onFailed runs at once and does not wait for it.
void AdmobAds::AnswerNotStarted(const std::string& adtype, const Action& onFailed) {
    const bool online = engine::Reachability::reachable();
    engine::Log::Info("[AdmobAds] The ad system has not started yet; no rewarded ad is ready. Type: " + adtype);
    SetOverlayText(online ? kLoadingTextKey : kCheckInternetKey);
    ShowOverlay();
    // The facade's own object is still off; invokes run for it all the same.
    engine::Ref<AdmobAds> self = this;
    Invoke("HideRewardedOverlay", 2, [self] {
        if (self) self->HideOverlay();
    });
    RunCallback(onFailed);
}

// The order of the checks matters. A running request is refused before any member is written, so
// it keeps its own type and callbacks, and the refused caller hears through the onFailed it passed
// in. The offline branch also leaves before an id is taken, so no request is in progress
// afterwards.
void AdmobAds::ShowRewardedAd(const std::string& adtype, Action onRewardEarned, Action onClosed, Action onFailed) {
    if (!started()) return AnswerNotStarted(adtype, onFailed);
    if (TryRouteToMaxRewarded(adtype, onRewardEarned, onClosed, onFailed)) return;
    if (rewardedRequestInProgress()) {
        engine::Log::Warning("[AdmobAds] Rewarded request refused: another rewarded ad is loading or showing. Type: " +
                             adtype);
        RunCallback(onFailed);
        return;
    }
    if (!CanShowFullscreenAdNow(FirstNetworkLabel(("rewarded " + adtype).c_str()), onFailed)) return;

    engine::Ref<AdmobAds> self = this;
    if (!engine::Reachability::reachable()) {
        SetOverlayText(kCheckInternetKey);
        ShowOverlay();
        // The owner and the type are passed as parameters because a coroutine copies its
        // parameters into its frame. Captures would live in the temporary lambda, which is gone by
        // the time the 2 s wait ends.
        StartCoroutine([](engine::Ref<AdmobAds> owner, std::string type) -> engine::Routine {
            co_await engine::WaitForSeconds(2);
            shell::RewardHooks::RunOffline(type);
            if (owner) owner->HideOverlay();
        }(self, adtype));
        RunCallback(onFailed);
        return;
    }

    SetOverlayText(kLoadingTextKey);
    OnRewardedAdRewarded = std::move(onRewardEarned);
    OnRewardedAdClosed = std::move(onClosed);
    OnRewardedAdFailed = std::move(onFailed);
    pendingAdType = adtype;
    ShowOverlay();
    // The id, the callbacks and pendingAdType must be in place before RequestRewarded. It copies
    // the id into the load's callback, and the load's answer reads the rest.
    uint64_t request = nextRewardedRequest_++;
    rewardedRequest_ = request;
    RequestRewarded(UsesFirstRewardedUnit(adtype) ? 1 : 2);
    // Two separate timers start here. This one only takes the overlay away after 5 s and leaves
    // the request running; RewardedLoadBound is the one that fails a request whose load takes too
    // long.
    Invoke("HideRewardedOverlay", 5, [self] {
        if (self) self->HideOverlay();
    });
    StartCoroutine(RewardedLoadBound(request));
}

// Fails the request if no ad has been shown by the end of the wait. The id is passed by value, so
// if request 7 has ended and request 8 is running, the timer of 7 finds 8 and leaves it alone. The
// wait is at least 0.05 s, even for a zero or negative setting.
engine::Routine AdmobAds::RewardedLoadBound(uint64_t request) {
    engine::Ref<AdmobAds> self = this;
    co_await engine::WaitForSecondsRealtime(std::max(rewardedLoadTimeoutSeconds, 0.05f));
    if (!self || rewardedRequest_ != request || rewardedAdShown_) co_return;
    engine::Log::Warning("[AdmobAds] The rewarded ad did not load in time; the request fails.");
    HideOverlay();
    FailRewardedRequest();
}

// Ends the request first, so the failure callback can ask for another ad without being refused.
// The callback is copied because such a new request overwrites OnRewardedAdFailed while the old
// one is still running.
void AdmobAds::FailRewardedRequest() {
    EndRewardedRequest();
    Action failed = OnRewardedAdFailed;
    RunCallback(failed);
}

// Loads a new ad for each request: one still held for that unit is destroyed first. Any unit other
// than 1 means the second.
void AdmobAds::RequestRewarded(int unit) {
    if (ShouldUseMaxAds()) return;
    auto& held = unit == 1 ? rewardedAd1 : rewardedAd2;
    if (held) {
        held->Destroy();
        held.reset();
    }
    engine::Log::Info(unit == 1 ? "Loading the rewarded ad." : "Loading the rewarded ad2.");
    platform::AdRequest adRequest;
    adRequest.keywords = {kRewardedKeyword};
    engine::Ref<AdmobAds> self = this;
    // Copied now, so that OnRewardedLoaded can compare the id the load was made for with the one
    // running when the answer comes.
    uint64_t request = rewardedRequest_;
    rewardedAdShown_ = false;
    platform::Services::Get().primaryAds().LoadRewarded(
        unit == 1 ? RewardedId1 : RewardedId2, adRequest,
        [self, unit, request](std::shared_ptr<platform::RewardedAd> ad, std::optional<platform::AdError> error) {
            if (self) self->OnRewardedLoaded(unit, request, std::move(ad), std::move(error));
        });
}

void AdmobAds::OnRewardedLoaded(int unit, uint64_t request, std::shared_ptr<platform::RewardedAd> ad,
                                std::optional<platform::AdError> error) {
    // This check has to come first: the code below hides the overlay and fails or shows the
    // current request, which a late answer must not do to a newer one.
    if (request != rewardedRequest_) {
        // The request it was loaded for has ended (it timed out); nothing may show for it now.
        if (ad) ad->Destroy();
        engine::Log::Info("[AdmobAds] A late rewarded load was dropped.");
        return;
    }
    if (error || !ad) {
        engine::Log::Warning(std::string("[AdmobAds] ") +
                             (unit == 1 ? "Rewarded ad 1 failed to load: " : "Rewarded ad 2 failed to load: ") +
                             (error ? error->ToString() : std::string("no ad")));
        InterstitialisShowingFlag = false;
        HideOverlay();
        FailRewardedRequest();
        return;
    }
    if (unit == 1)
        engine::Log::Info("[Rewarded] Loaded by adapter: " + ad->GetResponseInfo().adapterClassName);
    else
        engine::Log::Info("Rewarded ad 2loaded with response : " + ad->GetResponseInfo().ToString());
    (unit == 1 ? rewardedAd1 : rewardedAd2) = ad;
    // The handlers go on before the show, since the opened, closed and failed events drive the
    // flag and the end of the request.
    AttachRewardedHandlers(ad);
    ShowRewardedAdNow(pendingAdType);
}

// Picks what to show, whichever unit was just loaded: unit 1 is tried before unit 2, so a unit 1
// ad still held from before goes ahead of a fresh unit 2 ad. If nothing can show, the request
// fails, so the caller still gets an answer.
void AdmobAds::ShowRewardedAdNow(const std::string& adtype) {
    HideOverlay();
    auto unitCanShow = [this](int unit) {
        const auto& ad = unit == 1 ? rewardedAd1 : rewardedAd2;
        return ad && ad->CanShowAd();
    };
    // With this flag the loaded unit is passed over, even when the second network is not ready;
    // the request then fails.
    if (FlagContains(&DG::isRewardAdToShow, "false")) {
        if (SecondNetworkReady())
            ShowSecondNetworkRewarded();
        else
            FailRewardedRequest();
        return;
    }
    // The same candidates as the default order below, but with the second network moved from last
    // place to first.
    if (CountryRuleSaysYes()) {
        if (SecondNetworkReady())
            ShowSecondNetworkRewarded();
        else if (unitCanShow(1))
            ShowRewardedUnit(1, adtype);
        else if (unitCanShow(2))
            ShowRewardedUnit(2, adtype);
        else
            FailRewardedRequest();
        return;
    }
    if (unitCanShow(1))
        ShowRewardedUnit(1, adtype);
    else if (unitCanShow(2))
        ShowRewardedUnit(2, adtype);
    else if (SecondNetworkReady())
        ShowSecondNetworkRewarded();
    else
        FailRewardedRequest();
}

void AdmobAds::ShowRewardedUnit(int unit, const std::string& adtype) {
    // The guard again: another full-screen ad may have started while this one loaded.
    engine::Ref<AdmobAds> self = this;
    if (!CanShowFullscreenAdNow(FirstNetworkLabel(("rewarded " + adtype).c_str()), [self] {
            if (self) self->FailRewardedRequest();
        }))
        return;
    uint64_t request = rewardedRequest_;
    // Set before Show, so that RewardedLoadBound leaves a request alone once its ad is on the way
    // to the screen.
    rewardedAdShown_ = true;
    auto& ad = unit == 1 ? rewardedAd1 : rewardedAd2;
    ad->Show([self, adtype, request](platform::AdReward reward) {
        // Pays once per request. The first call for request 7 stores 7 in rewardPaidFor_, and a
        // repeated reward event for 7 returns here.
        if (!self || self->rewardPaidFor_ == request) return;
        self->rewardPaidFor_ = request;
        // The dispatch comes before the caller's callback, so the callback already finds the
        // stored key and the hook's effects.
        self->Checkreward(adtype);
        Action rewarded = self->OnRewardedAdRewarded;
        RunCallback(rewarded);
        engine::Log::Info(
            fmt::Format("Rewarded ad rewarded the user. Type: {0}, amount: {1}.", reward.type, reward.amount));
    });
}

void AdmobAds::AttachRewardedHandlers(const std::shared_ptr<platform::RewardedAd>& ad) {
    engine::Ref<AdmobAds> self = this;
    ad->OnAdClicked.Add([self] {
        if (!self) return;
        self->SuppressAppOpenAfterFullscreenAd("Ad clicked / possible store redirect");
        engine::Log::Info("Rewarded ad was clicked.");
    });
    ad->OnAdFullScreenContentOpened.Add([self] {
        if (!self) return;
        self->SuppressAppOpenAfterFullscreenAd("Ad fullscreen opened");
        self->InterstitialisShowingFlag = true;
        engine::Log::Info("Rewarded ad full screen content opened.");
    });
    // Runs whether or not the reward was earned, so closed does not mean paid. The flag is cleared
    // and the request ended before the callback, which may ask for the next ad.
    ad->OnAdFullScreenContentClosed.Add([self] {
        if (!self) return;
        self->SuppressAppOpenAfterFullscreenAd("Ad fullscreen closed");
        self->InterstitialisShowingFlag = false;
        engine::Log::Info("Rewarded ad full screen content closed.");
        self->EndRewardedRequest();
        Action closed = self->OnRewardedAdClosed;
        RunCallback(closed);
    });
    // An ad that cannot open answers through the failed callback, not through closed.
    ad->OnAdFullScreenContentFailed.Add([self](platform::AdError error) {
        if (!self) return;
        self->SuppressAppOpenAfterFullscreenAd("Ad fullscreen display failed");
        self->InterstitialisShowingFlag = false;
        engine::Log::Info("Rewarded ad failed to open full screen content with error : " + error.ToString());
        self->FailRewardedRequest();
    });
    ad->OnAdPaid.Add([](platform::AdValue value) {
        engine::Log::Info(fmt::Format("Rewarded ad paid {0} {1}.", value.valueMicros, value.currencyCode));
    });
    ad->OnAdImpressionRecorded.Add([] { engine::Log::Info("Rewarded ad recorded an impression."); });
}

void AdmobAds::ShowSecondNetworkRewarded() {
    engine::Ref<AdmobAds> self = this;
    // A refusal after the load still answers the request, so a caller that hid itself comes back.
    if (!CanShowFullscreenAdNow(SecondNetworkName() + " rewarded", [self] {
            if (self) self->FailRewardedRequest();
        }))
        return;
    // When the mediation network is the one in use, this request is ended and passed on with its
    // type and callbacks; rewardedAdShown_ stays as it was.
    if (ShouldUseMaxAds()) {
        EndRewardedRequest();
        TryRouteToMaxRewarded(pendingAdType, OnRewardedAdRewarded, OnRewardedAdClosed, OnRewardedAdFailed);
        return;
    }
    rewardedAdShown_ = true;
    SuppressAppOpenAfterFullscreenAd(SecondNetworkName() + " rewarded show requested");
    platform::Services::Get().secondaryAds().Show(platform::SecondaryAdNetwork::kRewardedPlacement, ShowListener());
}

// Goes straight to a show with no first-network load, so it takes its own request id and starts no
// load timer. A refusal because of a running request only logs: OnAdComplete does not run and the
// reward flag is not touched.
void AdmobAds::ShowRewardedVideo(Action OnAdComplete) {
    engine::Ref<AdmobAds> self = this;
    if (ShouldUseMaxAds()) {
        MaxAds* manager = EnsureMaxAdsInitialized();
        giveRewardOnlyFromActions = true;
        pendingAdType = "main";
        if (manager) {
            manager->ShowRewardedAd("main", [OnAdComplete] { RunCallback(OnAdComplete); }, {}, {});
        }
    } else {
        if (rewardedRequestInProgress()) {
            engine::Log::Warning("[AdmobAds] Rewarded video refused: another rewarded ad is loading or showing.");
            return;
        }
        giveRewardOnlyFromActions = true;
        pendingAdType = "main";
        OnRewardedAdRewarded = std::move(OnAdComplete);
        // Cleared so that the callbacks of an earlier request cannot answer for this one.
        OnRewardedAdClosed = nullptr;
        OnRewardedAdFailed = nullptr;
        rewardedRequest_ = nextRewardedRequest_++;
        ShowSecondNetworkRewarded();
    }
    // Bounds the time in which the callback alone pays. A reward 3 s after the request finds the
    // flag still set; one after 20 s also runs the "main" dispatch.
    Invoke("ResetRewards", 5, [self] {
        if (self) self->ResetRewards();
    });
}

bool AdmobAds::isRewardedLoaded() const {
    if (!started()) return false;
    if (ShouldUseMaxAds()) {
        auto* max = MaxAds::Instance.get();
        return max && max->IsRewardedLoaded();
    }
    if (rewardedAd1 && rewardedAd1->CanShowAd()) return true;
    if (rewardedAd2 && rewardedAd2->CanShowAd()) return true;
    // Reports that the second network has started, not that its placement is loaded, so true does
    // not promise an ad.
    return platform::Services::Get().secondaryAds().isInitialized();
}

}  // namespace ads
