/*
 * Starts the chosen ad network and routes interstitial requests, and the MAX side of rewarded
 * ones, to a network that can serve them. LaunchSequence waits for the network choice, then starts
 * either the mediation manager or the first network, with the second beside it when its flag
 * allows. A show request tries the MAX route first, then the fullscreen guard, then the flags and
 * the country rule. The guard's cooldown lives in AdRunState and is extended by show requests and
 * by the ads' own events. Network callbacks may outlive the component, so they hold an engine::Ref
 * and test it before use.
 */
#include "ads/admob_ads.h"

#include <algorithm>

#include "ads/ad_clock.h"
#include "ads/ad_flags.h"
#include "ads/ad_network_experiment_manager.h"
#include "ads/ad_texts.h"
#include "ads/app_open_ad_controller.h"
#include "ads/max_ads.h"
#include "ads/reward_dispatch.h"
#include "engine/core/format.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "shell/geo_country.h"
#include "shell/loading.h"

namespace ads {

namespace fmt = engine::fmt;
using platform::Settings;

// Set by the first Awake and cleared only by that same instance, so destroying a duplicate leaves
// the working facade in place.
engine::Ref<AdmobAds> AdmobAds::AdmobAds_ins;

namespace {

// Without a GeoCountry service the answer is no, and the usual network order applies.
bool CountryRuleSaysYes() {
    auto* geo = shell::GeoCountry::ins.get();
    return geo && geo->isCountryRussia();
}

const char* SlotLabel(int slot) {
    return slot == 1 ? "game-start interstitial" : slot == 2 ? "game-back interstitial" : "specific-game interstitial";
}

}  // namespace

// The unit ids are read from the settings at construction. A copy takes them from its source
// object instead, so ids changed on an instance carry over to its copies.
AdmobAds::AdmobAds()
    : bannerId1(Settings::GetString("/ads/units/primary/banner1")),
      bannerId2(Settings::GetString("/ads/units/primary/banner2")),
      bannerId3(Settings::GetString("/ads/units/primary/banner3")),
      InterstitialId1(Settings::GetString("/ads/units/primary/interstitial1")),
      InterstitialId2(Settings::GetString("/ads/units/primary/interstitial2")),
      InterstitialId3(Settings::GetString("/ads/units/primary/interstitial3")),
      RewardedId1(Settings::GetString("/ads/units/primary/rewarded1")),
      RewardedId2(Settings::GetString("/ads/units/primary/rewarded2")),
      secondNetworkGameId(Settings::GetString("/ads/units/secondary/gameId")),
      nativeOverlayPrimaryUnit(Settings::GetString("/ads/units/primary/nativePrimary")),
      nativeOverlayFallbackUnit(Settings::GetString("/ads/units/primary/nativeFallback")) {}

// Copies configuration only. Loaded ads, pending callbacks and launch flags are not taken from the
// source, so a copy does not share an ad or believe it has launched. A new configuration field has
// to be added here, or copies lose it.
AdmobAds::AdmobAds(const AdmobAds& o)
    : Behaviour(o),
      shell::AdGateway(),
      isTesting(o.isTesting),
      bannerId1(o.bannerId1),
      bannerId2(o.bannerId2),
      bannerId3(o.bannerId3),
      InterstitialId1(o.InterstitialId1),
      InterstitialId2(o.InterstitialId2),
      InterstitialId3(o.InterstitialId3),
      RewardedId1(o.RewardedId1),
      RewardedId2(o.RewardedId2),
      secondNetworkGameId(o.secondNetworkGameId),
      nativeOverlayPrimaryUnit(o.nativeOverlayPrimaryUnit),
      nativeOverlayFallbackUnit(o.nativeOverlayFallbackUnit),
      AdLoadingpanel(o.AdLoadingpanel),
      AdLoadingpanelText(o.AdLoadingpanelText),
      rewardedLoadTimeoutSeconds(o.rewardedLoadTimeoutSeconds) {}

// AddAdServices can install a facade whose object is still switched off, before Awake has run.
// Uninstalling here as well as in OnDestroy keeps the gateway from pointing at a destroyed object.
AdmobAds::~AdmobAds() { shell::AdGateway::Uninstall(this); }

void AdmobAds::Awake() {
    // The first instance wins. A duplicate takes its whole game object with it, other components
    // included, and returns before it can replace the gateway.
    if (AdmobAds_ins && AdmobAds_ins.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    AdmobAds_ins = this;
    shell::AdGateway::Install(this);
}

void AdmobAds::OnDestroy() {
    shell::AdGateway::Uninstall(this);
    if (AdmobAds_ins.get() == this) AdmobAds_ins = nullptr;
}

void AdmobAds::Start() {
    // A duplicate waiting for its destruction must not launch the networks, and launchStarted_
    // keeps the winner from launching twice.
    if (AdmobAds_ins.get() != this || launchStarted_) return;
    launchStarted_ = true;
    StartCoroutine(LaunchSequence());
}

// ---------------------------------------------------------------- launch

engine::Routine AdmobAds::LaunchSequence() {
    // The routine resumes after a wait of several seconds, during which the facade may be
    // destroyed; the reference is tested before any member is touched again.
    engine::Ref<AdmobAds> self = this;
    bannerAdloaded = bannerAd2loaded = bannerAd3loaded = false;
    AdNetworkExperimentManager::EnsureExists();
    // Four seconds is the request, not the bound: while the choice also waits for the backend, the
    // effective limit is at least 27 seconds. If the choice is still not ready afterwards,
    // ShouldUseMaxAds is false and the first network starts.
    co_await AdNetworkExperimentManager::WaitUntilReady(4);
    if (!self) co_return;
    launchDone_ = true;
    if (ShouldUseMaxAds()) {
        engine::Log::Info("[AdmobAds] The mediation network was chosen; the first network is not started.");
        EnsureMaxAdsInitialized();
        StartCoroutine(HideLoadingAfter(1));
        co_return;
    }
    engine::Log::Info("[AdmobAds] The first network was chosen.");
    auto& services = platform::Services::Get();
    services.primaryAds().Initialize([self](const platform::InitializationStatus& status) {
        if (self) self->OnFirstNetworkStarted(status);
    });
    StartCoroutine(HideLoadingAfter(1));
    if (FlagContains(&DG::AllUnityAdsON, "true") && !secondNetworkStarted_) {
        // Set before Initialize, so the second network is not started again even if its callbacks
        // arrive late or report a failure.
        secondNetworkStarted_ = true;
        platform::SecondaryInitListener listener;
        listener.onComplete = [self] {
            if (self) self->OnInitializationComplete();
        };
        listener.onFailed = [self](platform::SecondaryInitError e, const std::string& message) {
            if (self) self->OnInitializationFailed(e, message);
        };
        services.secondaryAds().Initialize(secondNetworkGameId, isTesting, listener);
    }
}

engine::Routine AdmobAds::HideLoadingAfter(float seconds) {
    // The loading screen is looked up only after the wait, as it may have gone by then. No member
    // of the facade is used here, so no reference to it is needed.
    co_await engine::WaitForSeconds(seconds);
    if (auto* loading = shell::Loading::ins.get()) loading->HideLoading();
}

void AdmobAds::OnFirstNetworkStarted(const platform::InitializationStatus& status) {
    for (const auto& [name, adapter] : status.adapters) {
        engine::Log::Info(
            "[Mediation Init] Adapter: " + name + ", " +
            fmt::Format("State: {0}, ", adapter.state == platform::AdapterState::Ready ? "Ready" : "NotReady") +
            fmt::Format("Latency: {0} ms, ", adapter.latencyMillis) + "Description: " + adapter.description);
    }
    // The background events are attached before the flag test below, so this happens even when the
    // first network's ads are switched off.
    auto* appOpen = AppOpenAdController_Seperate::instance.get();
    if (appOpen)
        appOpen->AttachbackgroundEvent();
    else
        engine::Log::Warning("[AdmobAds] AppOpenAdController_Seperate.instance is null. App open attach skipped.");
    if (!FlagContains(&DG::AlladmobAdsON, "true")) return;
    engine::Log::Info("openad " + FlagText(&DG::isopenAppAdToShow));
    // The app-open ad has priority at start-up: the banner is requested here only when the
    // app-open flag does not contain "true".
    if (FlagContains(&DG::isopenAppAdToShow, "true")) {
        if (appOpen) StartCoroutine(appOpen->LoadAppOpenAd());
    } else if (FlagContains(&DG::isBannerToShow, "true")) {
        RequestBanner();
    }
    engine::Ref<AdmobAds> self = this;
    // The remaining ads follow 1.5 seconds later, apart from the request made just above.
    Invoke("ShowOtherads", 1.5f, [self] {
        if (self) self->ShowOtherads();
    });
}

// ---------------------------------------------------------------- routing and guard

bool AdmobAds::ShouldUseMaxAds() {
    // A cached network can be selected before the choice is ready. Requiring IsReady keeps
    // requests off the MAX route until the choice is final; with no manager the answer is also
    // false.
    auto* choice = AdNetworkExperimentManager::Instance.get();
    return choice && choice->IsReady && choice->IsMaxSelected();
}

// Reached from the launch, from each MAX route and from RequestInterstitial, so MaxAds::Initialize
// has to accept repeated calls with the same facade. On null the routes answer their caller
// through onFailed.
MaxAds* AdmobAds::EnsureMaxAdsInitialized() {
    MaxAds::EnsureExists();
    MaxAds* manager = MaxAds::Instance.get();
    if (!manager) {
        engine::Log::Error("[AdmobAds] The mediation manager is missing and could not be created.");
        return nullptr;
    }
    manager->Initialize(this);
    return manager;
}

double AdmobAds::nextFullscreenAdAllowedRealtime() { return AdRunState::Get().nextFullscreenAdAllowedRealtime; }

const std::string& AdmobAds::lastFullscreenAdBlockReason() { return AdRunState::Get().lastFullscreenAdBlockReason; }

// Joins the facade's own flag with those of MaxAds and the app-open controller, so an ad of one
// network blocks an ad of another. An absent manager counts as showing nothing.
bool AdmobAds::IsAnyFullscreenAdShowing() const {
    if (InterstitialisShowingFlag) return true;
    if (auto* max = MaxAds::Instance.get())
        if (max->isInterstitialShowing || max->isRewardedShowing || max->isAppOpenShowing) return true;
    if (auto* appOpen = AppOpenAdController_Seperate::instance.get())
        if (appOpen->isShowingAd) return true;
    return false;
}

void AdmobAds::BlockNextFullscreenAdsForSeconds(float seconds, const std::string& reason) {
    auto& state = AdRunState::Get();
    double until = RealNow() + std::max(seconds, 0.f);
    // The deadline only moves forward. With ads blocked until 12.0, a one-second block at 10.5
    // would end at 11.5, so 12.0 stays. Negative seconds count as zero. The reason is replaced
    // even when the deadline is not, so the log may name a later, shorter block.
    state.nextFullscreenAdAllowedRealtime = std::max(state.nextFullscreenAdAllowedRealtime, until);
    state.lastFullscreenAdBlockReason = reason;
    engine::Log::Info("[AdmobAds] Fullscreen ad cooldown active for " + fmt::Fixed(seconds, 1) +
                      "s. Reason: " + reason);
}

// When this returns false, onFailed has already run, so callers must return without calling it
// again. It only reads the state; starting the cooldown is left to
// SuppressAppOpenAfterFullscreenAd.
bool AdmobAds::CanShowFullscreenAdNow(const std::string& placement, const Action& onFailed) const {
    if (IsAnyFullscreenAdShowing()) {
        engine::Log::Warning("[AdmobAds] Blocked fullscreen ad because another fullscreen ad is showing. Placement: " +
                             placement);
        RunCallback(onFailed);
        return false;
    }
    const auto& state = AdRunState::Get();
    double now = RealNow();
    // The comparison is strict, so a request made exactly at the deadline passes.
    if (now < state.nextFullscreenAdAllowedRealtime) {
        engine::Log::Warning("[AdmobAds] Blocked fullscreen ad by 2s cooldown. Placement: " + placement +
                             " | Remaining: " + fmt::Fixed(state.nextFullscreenAdAllowedRealtime - now, 2) +
                             "s | Last reason: " + state.lastFullscreenAdBlockReason);
        RunCallback(onFailed);
        return false;
    }
    return true;
}

// Sets two separate limits: the shared cooldown for every fullscreen ad that asks the guard, and a
// suppression of MAX app-open ads, which applies only while a MaxAds instance exists.
void AdmobAds::SuppressAppOpenAfterFullscreenAd(const std::string& reason) {
    BlockNextFullscreenAdsForSeconds(FullscreenAdCooldownAfterCloseSeconds, reason);
    if (auto* max = MaxAds::Instance.get())
        max->SuppressAppOpenForSeconds(AppOpenSuppressAfterFullscreenAdSeconds, reason);
}

std::string AdmobAds::SecondNetworkName() const { return platform::Services::Get().secondaryAds().displayName(); }

std::string AdmobAds::FirstNetworkLabel(const char* what) const {
    auto& services = platform::Services::Get();
    return services.primaryAds().displayName() + "/" + services.secondaryAds().displayName() + " " + what;
}

bool AdmobAds::SecondNetworkReady() const {
    // Being initialised is not enough: the flag is read at each request, so switching it off takes
    // the second network out of the choice without a restart.
    return platform::Services::Get().secondaryAds().isInitialized() && FlagContains(&DG::AllUnityAdsON, "true");
}

// True means that the request has been dealt with, not that an ad was shown: a refusal or a
// missing manager also returns true after onFailed. False means only that MAX is not the chosen
// network and the caller must go on.
bool AdmobAds::TryRouteToMaxInterstitial(int index, const Action& onClosed, const Action& onFailed) {
    if (!ShouldUseMaxAds()) return false;
    if (!CanShowFullscreenAdNow("MAX interstitial " + std::to_string(index), onFailed)) return true;
    if (MaxAds* manager = EnsureMaxAdsInitialized()) {
        // This must come after the guard above. It starts the cooldown, so the other way round the
        // request would be refused by its own block.
        SuppressAppOpenAfterFullscreenAd("MAX interstitial show requested");
        manager->ShowInterstitial(index, onClosed, onFailed);
    } else if (onFailed) {
        onFailed();
    }
    return true;
}

bool AdmobAds::TryRouteToMaxRewarded(const std::string& adtype, const Action& onRewardEarned, const Action& onClosed,
                                     const Action& onFailed) {
    if (!ShouldUseMaxAds()) return false;
    if (!CanShowFullscreenAdNow("MAX rewarded " + adtype, onFailed)) return true;
    if (MaxAds* manager = EnsureMaxAdsInitialized()) {
        SuppressAppOpenAfterFullscreenAd("MAX rewarded show requested");
        engine::Ref<AdmobAds> self = this;
        manager->ShowRewardedAd(
            adtype,
            [self, adtype, onRewardEarned] {
                if (self) self->Checkreward(adtype);
                RunCallback(onRewardEarned);
            },
            onClosed, onFailed);
    } else if (onFailed) {
        onFailed();
    }
    return true;
}

// ---------------------------------------------------------------- interstitials

void AdmobAds::ShowInterstitialOnGameStart(Action onClosed, Action onFailed) {
    // A request that comes before the facade has started is answered with onFailed at once, so the
    // game that asked can go on.
    if (!started()) return RunCallback(onFailed);
    ShowInterstitialSlot(1, std::move(onClosed), std::move(onFailed));
}

void AdmobAds::ShowInterstitialOnGameBack(Action onClosed, Action onFailed) {
    if (!started()) return RunCallback(onFailed);
    ShowInterstitialSlot(2, std::move(onClosed), std::move(onFailed));
}

void AdmobAds::ShowInterstitialOnSpecificGameBackandStart(Action onClosed, Action onFailed) {
    if (!started()) return RunCallback(onFailed);
    ShowInterstitialSlot(3, std::move(onClosed), std::move(onFailed));
}

// Reports interstitials of the chosen network only; rewarded and app-open ads are covered by
// IsAnyFullscreenAdShowing.
bool AdmobAds::isInterstitialisShowing() const {
    if (ShouldUseMaxAds()) {
        auto* max = MaxAds::Instance.get();
        return max && max->isInterstitialShowing;
    }
    return InterstitialisShowingFlag;
}

// Returns a reference, so that RequestInterstitial can empty the slot and its load callback can
// fill it. Any number other than 1 or 2 means the third slot.
std::shared_ptr<platform::InterstitialAd>& AdmobAds::Slot(int slot) {
    return slot == 1 ? interstitial1 : slot == 2 ? interstitial2 : interstitial3;
}

bool AdmobAds::SlotCanShow(int slot) const {
    const auto& ad = slot == 1 ? interstitial1 : slot == 2 ? interstitial2 : interstitial3;
    return ad && ad->CanShowAd();
}

// Requires SlotCanShow(slot) to have been true just before, since the held ad is used without a
// null test.
void AdmobAds::ShowSlot(int slot) {
    engine::Log::Info("Showing interstitial " + std::to_string(slot) + " ad.");
    Slot(slot)->Show();
}

void AdmobAds::ShowInterstitialSlot(int slot, Action onClosed, Action onFailed) {
    if (TryRouteToMaxInterstitial(slot, onClosed, onFailed)) return;
    if (!CanShowFullscreenAdNow(FirstNetworkLabel(SlotLabel(slot)), onFailed)) return;
    // The callbacks are stored only after the MAX route and the guard have let the request
    // through. A refused request therefore does not overwrite those of the ad still on screen.
    OnInterstitialClosed = std::move(onClosed);
    OnInterstitialFailed = std::move(onFailed);
    auto failed = [this](const char* line) {
        if (line) engine::Log::Info(line);
        // Works on a copy, because the callback may ask for another ad and so replace
        // OnInterstitialFailed while it is running.
        Action callback = OnInterstitialFailed;
        RunCallback(callback);
    };
    // With the first network's interstitials switched off, only the second network is tried. If
    // that is not ready either, the request fails without a log line.
    if (FlagContains(&DG::isInterstitialToShow, "false")) {
        if (SecondNetworkReady())
            ShowSecondNetworkInterstitial();
        else
            failed(nullptr);
        return;
    }
    // The country rule turns the order round: the second network goes first and the held slot is
    // the fallback. Otherwise the slot goes first: with slot 2 empty and the second network ready,
    // the second network shows.
    if (CountryRuleSaysYes()) {
        if (SecondNetworkReady())
            ShowSecondNetworkInterstitial();
        else if (SlotCanShow(slot))
            ShowSlot(slot);
        else
            failed(slot == 3 ? "Interstitial ad 3 is not ready yet." : "Interstitial ad is not ready yet.");
        return;
    }
    if (SlotCanShow(slot))
        ShowSlot(slot);
    else if (SecondNetworkReady())
        ShowSecondNetworkInterstitial();
    else
        failed("Interstitial ad is not ready yet.");
}

// Serves the callbacks already stored in OnInterstitialClosed and OnInterstitialFailed, so they
// must be set before the call. After ShowInterstitialSlot the guard is asked a second time; the
// first check starts no cooldown, so it does not block this one.
void AdmobAds::ShowSecondNetworkInterstitial() {
    // A refusal here still answers the pending request, so its caller never waits in vain.
    if (!CanShowFullscreenAdNow(SecondNetworkName() + " interstitial", OnInterstitialFailed)) return;
    if (ShouldUseMaxAds()) {
        TryRouteToMaxInterstitial(1, OnInterstitialClosed, OnInterstitialFailed);
        return;
    }
    SuppressAppOpenAfterFullscreenAd(SecondNetworkName() + " interstitial show requested");
    platform::Services::Get().secondaryAds().Show(platform::SecondaryAdNetwork::kInterstitialPlacement, ShowListener());
}

// Loads the slot's next ad. With MAX chosen it only makes sure that the mediation manager runs and
// leaves the slot alone. In testing mode all three slots load the same test unit.
void AdmobAds::RequestInterstitial(int slot) {
    if (ShouldUseMaxAds()) {
        EnsureMaxAdsInitialized();
        return;
    }
    std::string unit = isTesting   ? std::string(platform::PrimaryAdNetwork::kTestInterstitialUnit)
                       : slot == 1 ? InterstitialId1
                       : slot == 2 ? InterstitialId2
                                   : InterstitialId3;
    // The old ad is destroyed before the new load begins, so the slot is empty until the answer
    // comes. After a failed load it stays empty, and SlotCanShow then sends requests to the second
    // network.
    if (auto& held = Slot(slot)) {
        held->Destroy();
        held.reset();
    }
    engine::Log::Info(slot == 2 ? "Loading the interstitial ad2." : "Loading the interstitial ad.");
    platform::AdRequest request;
    request.keywords = {kInterstitialKeyword};
    engine::Ref<AdmobAds> self = this;
    platform::Services::Get().primaryAds().LoadInterstitial(
        unit, request,
        [self, slot](std::shared_ptr<platform::InterstitialAd> ad, std::optional<platform::AdError> error) {
            if (!self) return;
            if (error || !ad) {
                engine::Log::Info("interstitial ad failed to load an ad with error : " +
                                  (error ? error->ToString() : std::string("no ad")));
                return;
            }
            std::string response = ad->GetResponseInfo().ToString();
            if (slot == 1) {
                engine::Log::Info("Interstitial ad loaded with response : " + response);
                engine::Log::Info("[Interstitial] Loaded by adapter: " + ad->GetResponseInfo().adapterClassName);
            } else {
                engine::Log::Info("Interstitial ad " + std::to_string(slot) + "loaded with response : " + response);
            }
            // The ad is stored first, then given its handlers, whose reload step works on the same
            // slot.
            self->Slot(slot) = ad;
            self->AttachInterstitialHandlers(slot, ad);
        });
}

// The handlers capture the facade and the slot number, not the ad; a shared pointer to the ad
// inside its own events would keep it alive for good. Closed and failed each get two handlers: the
// first answers the caller, the second loads the next ad.
void AdmobAds::AttachInterstitialHandlers(int slot, const std::shared_ptr<platform::InterstitialAd>& ad) {
    engine::Ref<AdmobAds> self = this;
    ad->OnAdClicked.Add([self] {
        if (!self) return;
        // A click may lead out to the store, so the cooldown is renewed to keep another fullscreen
        // ad from appearing on the way back.
        self->SuppressAppOpenAfterFullscreenAd("Ad clicked / possible store redirect");
        engine::Log::Info("Interstitial ad was clicked.");
    });
    ad->OnAdFullScreenContentOpened.Add([self] {
        if (!self) return;
        self->SuppressAppOpenAfterFullscreenAd("Ad fullscreen opened");
        self->InterstitialisShowingFlag = true;
        engine::Log::Info("Interstitial ad full screen content opened.");
    });
    ad->OnAdFullScreenContentClosed.Add([self] {
        if (!self) return;
        self->SuppressAppOpenAfterFullscreenAd("Ad fullscreen closed");
        // The caller runs while the flag is still up, so an ad it asks for at once is refused.
        Action closed = self->OnInterstitialClosed;
        RunCallback(closed);
        // Tested again because the caller's callback may have destroyed the facade, for example by
        // changing the scene.
        if (!self) return;
        self->InterstitialisShowingFlag = false;
        engine::Log::Info("Interstitial ad full screen content closed.");
    });
    ad->OnAdFullScreenContentFailed.Add([self](platform::AdError error) {
        if (!self) return;
        self->SuppressAppOpenAfterFullscreenAd("Ad fullscreen display failed");
        // A display failure answers through onFailed only; onClosed does not run for it. The
        // callback is copied first, as in the closed handler.
        Action failed = self->OnInterstitialFailed;
        RunCallback(failed);
        if (!self) return;
        self->InterstitialisShowingFlag = false;
        engine::Log::Info("Interstitial ad failed to open full screen content with error : " + error.ToString());
    });
    ad->OnAdPaid.Add([](platform::AdValue value) {
        engine::Log::Info(fmt::Format("Interstitial ad paid {0} {1}.", value.valueMicros, value.currencyCode));
    });
    ad->OnAdImpressionRecorded.Add([] { engine::Log::Info("Interstitial ad recorded an impression."); });

    // The reload handlers: run after the event handlers, they prepare the slot's next ad.
    auto reload = [self, slot](const std::string& line) {
        if (!self) return;
        // Lowered again here, so the flag is down before the next load whatever the first handler
        // did.
        self->InterstitialisShowingFlag = false;
        engine::Log::Info(line);
        self->RequestInterstitial(slot);
    };
    std::string closedLine = slot == 1   ? "Interstitial Ad1 full screen content closed."
                             : slot == 2 ? "Interstitial Ad 2full screen content closed."
                                         : "Interstitial Ad3 full screen content closed.";
    ad->OnAdFullScreenContentClosed.Add([self, reload, closedLine] {
        if (!self) return;
        // Renews the cooldown once more, so it counts from after the caller's callback, which may
        // have taken some time.
        self->SuppressAppOpenAfterFullscreenAd("Ad fullscreen closed");
        reload(closedLine);
    });
    ad->OnAdFullScreenContentFailed.Add([self, reload](platform::AdError error) {
        if (!self) return;
        self->SuppressAppOpenAfterFullscreenAd("Ad fullscreen display failed");
        reload("Interstitial ad failed to open full screen content with error : " + error.ToString());
    });
}

// ---------------------------------------------------------------- overlay

void AdmobAds::ShowOverlay() {
    // The panel is optional: AddAdServices accepts null, and showing or hiding it then does
    // nothing.
    if (AdLoadingpanel) AdLoadingpanel->SetActive(true);
}

void AdmobAds::HideOverlay() {
    if (AdLoadingpanel) AdLoadingpanel->SetActive(false);
}

void AdmobAds::SetOverlayText(const char* key) {
    // The key is translated at this moment; a later change of language leaves the shown text as it
    // is until the next call.
    if (AdLoadingpanelText) AdLoadingpanelText->text = LocalizeText(key);
}

}  // namespace ads
