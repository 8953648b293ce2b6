/*
 * Runs the game's AppLovin MAX ads: it starts the SDK, loads interstitial, rewarded, app-open and
 * banner units, and lets one full-screen ad show at a time. Loads asked for before the SDK is
 * ready are remembered and flushed once it reports in. A show request stores its callbacks, passes
 * the guard, may wait in a coroutine for a load, and is ended by the SDK's hidden or
 * display-failed event, which also loads the unit again. The guard's flag and cooldown live in
 * AdRunState, while a separate suppression window here holds back app-open ads.
 */
#include "ads/max_ads.h"

#include <algorithm>
#include <cmath>

#include "ads/ad_clock.h"
#include "ads/ad_flags.h"
#include "ads/ad_texts.h"
#include "ads/admob_ads.h"
#include "engine/core/application.h"
#include "engine/core/format.h"
#include "engine/net/reachability.h"
#include "platform/services.h"
#include "platform/settings.h"

namespace ads {

namespace fmt = engine::fmt;
using platform::Settings;

// Set by Awake and cleared by OnDestroy. Code that can outlive the object holds a Ref of this kind
// and tests it before use.
engine::Ref<MaxAds> MaxAds::Instance;

namespace {

// Looked up at each call and not cached, so a replaced network object is picked up at once.
// RegisterCallbacks relies on the same lookup to tell whether its subscriptions still belong to
// the live object.
platform::MediationNetwork& Sdk() { return platform::Services::Get().mediationAds(); }

std::string Unit(const char* platformName, const char* unit) {
    // Builds the settings path from its parts: "android" and "banner" read
    // /ads/units/mediation/android/banner.
    return Settings::GetString(std::string("/ads/units/mediation/") + platformName + "/" + unit);
}

std::string Revenue(const platform::MediationAdInfo& info) { return fmt::Double(info.revenue); }

// Calls the request's own callback, then the listener hook.
void CallBoth(const MaxAds::Action& own, const MaxAds::Action& hook) {
    // The parameters are references, so the hidden and failure paths pass local copies; the
    // members themselves have been emptied by then.
    RunCallback(own);
    RunCallback(hook);
}

}  // namespace

// The key and unit ids start from the settings; the remaining members keep their declared
// defaults. Ids for both platforms are read, and the choice between them is made later by the
// Get...Id methods.
MaxAds::MaxAds()
    : maxSdkKey(Settings::GetString("/ads/units/mediation/sdkKey")),
      androidBannerId(Unit("android", "banner")),
      androidInterstitialId1(Unit("android", "interstitial1")),
      androidInterstitialId2(Unit("android", "interstitial2")),
      androidInterstitialId3(Unit("android", "interstitial3")),
      androidRewardedId1(Unit("android", "rewarded1")),
      androidRewardedId2(Unit("android", "rewarded2")),
      androidAppOpenId(Unit("android", "appOpen")),
      iosBannerId(Unit("ios", "banner")),
      iosInterstitialId1(Unit("ios", "interstitial1")),
      iosInterstitialId2(Unit("ios", "interstitial2")),
      iosInterstitialId3(Unit("ios", "interstitial3")),
      iosRewardedId1(Unit("ios", "rewarded1")),
      iosRewardedId2(Unit("ios", "rewarded2")),
      iosAppOpenId(Unit("ios", "appOpen")) {}

// Copies configuration and overlay references only. Run-time state such as initialized, the
// pending requests, the listener id and the coroutines is left out, so a copy starts idle and does
// not think it owns the original's subscriptions. A new configurable field has to be added to this
// list, or copies will silently fall back to its default.
MaxAds::MaxAds(const MaxAds& o)
    : Behaviour(o),
      maxSdkKey(o.maxSdkKey),
      verboseLogging(o.verboseLogging),
      showMediationDebuggerOnInit(o.showMediationDebuggerOnInit),
      androidBannerId(o.androidBannerId),
      androidInterstitialId1(o.androidInterstitialId1),
      androidInterstitialId2(o.androidInterstitialId2),
      androidInterstitialId3(o.androidInterstitialId3),
      androidRewardedId1(o.androidRewardedId1),
      androidRewardedId2(o.androidRewardedId2),
      androidAppOpenId(o.androidAppOpenId),
      iosBannerId(o.iosBannerId),
      iosInterstitialId1(o.iosInterstitialId1),
      iosInterstitialId2(o.iosInterstitialId2),
      iosInterstitialId3(o.iosInterstitialId3),
      iosRewardedId1(o.iosRewardedId1),
      iosRewardedId2(o.iosRewardedId2),
      iosAppOpenId(o.iosAppOpenId),
      AdLoadingpanel(o.AdLoadingpanel),
      AdLoadingpanelText(o.AdLoadingpanelText),
      rewardedClickLoadTimeout(o.rewardedClickLoadTimeout),
      interstitialClickLoadTimeout(o.interstitialClickLoadTimeout),
      autoShowAppOpenOnResume(o.autoShowAppOpenOnResume),
      preloadInterstitialsOnInit(o.preloadInterstitialsOnInit),
      preloadRewardedOnInit(o.preloadRewardedOnInit),
      loadAppOpenOnInit(o.loadAppOpenOnInit),
      createBannerOnInit(o.createBannerOnInit),
      preloadEvenIfDynamicConfigNotReady(o.preloadEvenIfDynamicConfigNotReady),
      appOpenSuppressAfterFullscreenAdSeconds(o.appOpenSuppressAfterFullscreenAdSeconds),
      appOpenResumeDelaySeconds(o.appOpenResumeDelaySeconds),
      fullscreenAdCooldownAfterCloseSeconds(o.fullscreenAdCooldownAfterCloseSeconds) {}

void MaxAds::EnsureExists() {
    // An existing instance is kept. Otherwise the new component registers itself in Awake; nothing
    // is assigned here.
    if (Instance) return;
    engine::GameObject::Create("MaxAds")->AddComponent<MaxAds>();
    engine::Log::Info("[MaxAds] Created the MaxAds object.");
}

void MaxAds::Awake() {
    // A second object removes itself. Its OnDestroy then returns early because it is not the
    // registered instance, so the first object's SDK subscriptions survive.
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    // Leaves its parent before being marked persistent, so that it is not destroyed along with a
    // parent that belongs to a scene.
    if (transform()->parent()) transform()->SetParent(nullptr, true);
    engine::DontDestroyOnLoad(gameObject());
    engine::Log::Info("[MaxAds] Instance ready.");
}

void MaxAds::OnDestroy() {
    if (Instance.get() != this) return;
    UnregisterCallbacks();
    // The start-up listener is not in the unsubscribe_ list, so UnregisterCallbacks does not cover
    // it and it is removed separately.
    if (sdkStartedListener_) Sdk().OnSdkInitialized.Remove(sdkStartedListener_);
    sdkStartedListener_ = 0;
    Instance = nullptr;
}

// ---------------------------------------------------------------- start-up

void MaxAds::Initialize(AdmobAds* owner) {
    // A null owner leaves the earlier owner and overlay in place, which lets StartSdkWhenIdle and
    // the wait routines call this with whatever owner is stored.
    if (owner) {
        legacyAdmobOwner = owner;
        AdLoadingpanel = owner->AdLoadingpanel;
        AdLoadingpanelText = owner->AdLoadingpanelText;
    }
    // A repeated call after start-up is useful: it runs the preload again, perhaps with newer
    // config flags, and sends out anything still pending.
    if (initialized) {
        engine::Log::Info("[MaxAds] Initialize called, but MAX is already initialized.");
        RestartStartupPreload();
        FlushPendingRequests();
        return;
    }
    if (initializing) {
        engine::Log::Info("[MaxAds] Initialize called while MAX is already initializing.");
        return;
    }
    // Raised before the SDK is touched, so a nested or second call stops at the check above. It is
    // lowered in OnSdkInitialized.
    initializing = true;
    auto& sdk = Sdk();
    // Drops the listener of an earlier attempt, so one SDK event cannot run OnSdkInitialized
    // twice. The new listener is added before InitializeSdk, so even an immediate answer is heard.
    if (sdkStartedListener_) sdk.OnSdkInitialized.Remove(sdkStartedListener_);
    engine::Ref<MaxAds> self = this;
    sdkStartedListener_ = sdk.OnSdkInitialized.Add([self](platform::SdkConfiguration config) {
        if (self) self->OnSdkInitialized(config);
    });
    sdk.SetVerboseLogging(verboseLogging);
    // A key made only of blanks counts as missing and is not handed to the SDK.
    std::string key = fmt::Trim(maxSdkKey);
    if (!key.empty()) sdk.SetSdkKey(key);
    engine::Log::Info("[MaxAds] Initializing AppLovin MAX SDK...");
    sdk.InitializeSdk();
}

bool MaxAds::EnsureInitialized() {
    // The state is read before the start is triggered, so the result tells whether MAX was ready
    // when the caller asked, even if the SDK were to answer during the call.
    bool was = initialized;
    StartSdkWhenIdle();
    return was;
}

void MaxAds::StartSdkWhenIdle() {
    // Does nothing while a start is running or done, so the load and show methods can call it
    // freely.
    if (!initialized && !initializing) Initialize(legacyAdmobOwner.get());
}

void MaxAds::OnSdkInitialized(const platform::SdkConfiguration& config) {
    // Set before the preload and the flush below, since the load methods they reach would
    // otherwise put their requests back in the pending sets.
    initialized = true;
    initializing = false;
    engine::Log::Info("[MaxAds] MAX initialized successfully. Country: " + config.countryCode);
    if (!callbacksRegistered) {
        // Handlers are attached before any load goes out, so that no result is missed. The flag is
        // raised afterwards because RegisterCallbacks begins with UnregisterCallbacks, which
        // lowers it.
        RegisterCallbacks();
        callbacksRegistered = true;
        engine::Log::Info("[MaxAds] MAX callbacks registered.");
    }
    if (showMediationDebuggerOnInit) Sdk().ShowMediationDebugger();
    RestartStartupPreload();
    FlushPendingRequests();
}

void MaxAds::RestartStartupPreload() {
    // At most one start-up preload is waiting at a time; a newer call restarts the half-second
    // delay.
    if (delayedStartupLoadRoutine_.running()) StopCoroutine(delayedStartupLoadRoutine_);
    delayedStartupLoadRoutine_ = StartCoroutine(StartupPreload());
}

engine::Routine MaxAds::StartupPreload() {
    // The config flags are read after this wait, not at the moment the SDK starts. Real time is
    // used, so a paused game clock does not hold it up.
    co_await engine::NextFrame();
    co_await engine::WaitForSecondsRealtime(0.5f);
    if (!initialized) co_return;
    engine::Log::Info("[MaxAds] Running startup preload. " + GetDebugStatus());
    // Stands in for a missing or negative config flag, but not for the per-kind switch: with
    // createBannerOnInit off, no banner is requested here whatever this says.
    bool any = preloadEvenIfDynamicConfigNotReady;
    if (loadAppOpenOnInit && (Allowed(FlagText(&DG::isopenAppAdToShow)) || any)) LoadAppOpenAd();
    if (createBannerOnInit && (Allowed(FlagText(&DG::isBannerToShow)) || any)) RequestBanner();
    // LoadInterstitialUnit does not look at the config itself, so this is where the flag gates the
    // interstitial preload. The app-open and banner methods repeat the check on their own.
    if (preloadInterstitialsOnInit && (Allowed(FlagText(&DG::isInterstitialToShow)) || any)) {
        for (int i = 1; i <= 3; ++i) LoadInterstitialUnit(GetInterstitialId(i));
    }
    if (preloadRewardedOnInit && (Allowed(FlagText(&DG::isRewardAdToShow)) || any)) {
        LoadRewardedUnit(GetRewardedId(1));
        LoadRewardedUnit(GetRewardedId(2));
    }
}

bool MaxAds::Allowed(const std::string& flag) const {
    // A substring test that respects case: "true" and " true;" pass, "True" and an empty text do
    // not. While there is no DynamicGames instance the answer is false whatever the flag holds.
    return DynamicControl::DynamicGames::ins && flag.find("true") != std::string::npos;
}

void MaxAds::FlushPendingRequests() {
    if (!initialized) return;
    if (pendingBannerRequest) {
        // Lowered before the call, because RequestBanner raises it again if it finds that it still
        // has to wait.
        pendingBannerRequest = false;
        RequestBanner();
    }
    if (pendingAppOpenLoad) {
        pendingAppOpenLoad = false;
        LoadAppOpenAd();
    }
    // Works on a copy and empties the member first. LoadInterstitialUnit can insert into the same
    // set, which must not change while it is being walked. The rewarded ids below are handled
    // alike.
    auto interstitials = requestedInterstitialLoads;
    requestedInterstitialLoads.clear();
    for (const auto& id : interstitials) LoadInterstitialUnit(id);
    auto rewarded = requestedRewardedLoads;
    requestedRewardedLoads.clear();
    for (const auto& id : rewarded) LoadRewardedUnit(id);
}

// ---------------------------------------------------------------- unit ids

std::string MaxAds::GetInterstitialId(int index) const {
    // Platforms other than iPhone use the Android ids; the other id getters follow the same rule.
    // An index that is neither 1 nor 2 gives the third unit.
    bool ios = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
    if (index == 1) return ios ? iosInterstitialId1 : androidInterstitialId1;
    if (index == 2) return ios ? iosInterstitialId2 : androidInterstitialId2;
    return ios ? iosInterstitialId3 : androidInterstitialId3;
}

std::string MaxAds::GetRewardedId(int index) const {
    bool ios = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
    // There are two rewarded units, so an index other than 1 means the second.
    if (index == 1) return ios ? iosRewardedId1 : androidRewardedId1;
    return ios ? iosRewardedId2 : androidRewardedId2;
}

std::string MaxAds::GetBannerId() const {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? iosBannerId : androidBannerId;
}

std::string MaxAds::GetAppOpenId() const {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? iosAppOpenId : androidAppOpenId;
}

// Doubles per failure and levels off: retry 1 waits 2 seconds, retry 3 waits 8, and retry 6 or
// later waits 64. Capping the exponent keeps the power small however long the failures go on.
float MaxAds::GetRetryDelay(int retry) { return std::min(static_cast<float>(std::pow(2.0, std::min(retry, 6))), 64.f); }

bool MaxAds::ShouldUseRewardedUnit1(const std::string& adtype) {
    // An empty type goes to unit 1. Otherwise a fragment anywhere in the name is enough, with case
    // respected: "mainMenu" picks unit 1, while "Main" matches nothing and picks unit 2.
    if (adtype.empty()) return true;
    for (const char* part : {"main", "videos", "money", "gungame", "popItdeluxe", "UnlockedSlime", "squid", "squish",
                             "tooth", "Xray", "flower"})
        if (adtype.find(part) != std::string::npos) return true;
    return false;
}

std::string MaxAds::RewardedIdForType(const std::string& adtype) const {
    bool first = ShouldUseRewardedUnit1(adtype);
    // Ids are trimmed, so an id of blanks counts as empty and the other unit takes over. If both
    // are empty the result is empty, and ShowRewardedAd reports that as a failure.
    std::string own = fmt::Trim(GetRewardedId(first ? 1 : 2));
    std::string other = fmt::Trim(GetRewardedId(first ? 2 : 1));
    if (own.empty() && !other.empty()) {
        engine::Log::Warning("[MaxAds] Primary rewarded ID was empty for type: " + adtype +
                             ". Using fallback rewarded ID.");
        return other;
    }
    return own;
}

std::string MaxAds::RewardedFallbackIdForType(const std::string& adtype) const {
    bool first = ShouldUseRewardedUnit1(adtype);
    std::string own = fmt::Trim(GetRewardedId(first ? 1 : 2));
    std::string other = fmt::Trim(GetRewardedId(first ? 2 : 1));
    // Works out which id RewardedIdForType would return, so that the same unit is not offered
    // twice. With ids "A" and "B" the fallback is "B"; with "" and "B" the first choice is already
    // "B", so there is none; two equal ids give none either.
    std::string inUse = own.empty() ? other : own;
    return (other.empty() || other == inUse) ? std::string() : other;
}

// ---------------------------------------------------------------- loading

void MaxAds::LoadInterstitialUnit(const std::string& id) {
    if (id.empty()) return;
    if (!initialized) {
        // Stored before the start is triggered, so the flush after initialization finds it even if
        // the SDK answers straight away.
        requestedInterstitialLoads.insert(id);
        StartSdkWhenIdle();
        return;
    }
    engine::Log::Info("[MaxAds] Loading MAX interstitial: " + id);
    Sdk().LoadInterstitial(id);
}

void MaxAds::LoadRewardedUnit(const std::string& id) {
    if (id.empty()) return;
    if (!initialized) {
        requestedRewardedLoads.insert(id);
        StartSdkWhenIdle();
        return;
    }
    // An ad that is ready or a load that is under way makes a new request pointless, so callers
    // may ask for the same unit repeatedly without tracking its state.
    if (Sdk().IsRewardedAdReady(id)) {
        engine::Log::Info("[MaxAds] Rewarded already ready. No need to load again: " + id);
        return;
    }
    if (rewardedLoadsInProgress.count(id)) {
        engine::Log::Info("[MaxAds] Rewarded load already in progress: " + id);
        return;
    }
    // Marked before the SDK call, so an immediate answer can already take the mark off. The loaded
    // and load-failed handlers must both erase it, or this unit would be turned away from then on.
    rewardedLoadsInProgress.insert(id);
    engine::Log::Info("[MaxAds] Loading MAX rewarded: " + id);
    Sdk().LoadRewardedAd(id);
}

void MaxAds::LoadAppOpenAd() {
    if (!initialized) {
        StartSdkWhenIdle();
        pendingAppOpenLoad = true;
        return;
    }
    // The config is checked here as well as in StartupPreload, because the flush and the app-open
    // handlers also come this way.
    if (!(Allowed(FlagText(&DG::isopenAppAdToShow)) || preloadEvenIfDynamicConfigNotReady)) return;
    std::string id = GetAppOpenId();
    if (id.empty()) {
        engine::Log::Warning("[MaxAds] App Open ID is empty.");
        return;
    }
    if (Sdk().IsAppOpenAdReady(id)) return;
    engine::Log::Info("[MaxAds] Loading MAX app open ad: " + id);
    Sdk().LoadAppOpenAd(id);
}

void MaxAds::PreloadInterstitials() {
    // Before start-up the non-empty ids go into the pending set; afterwards they are loaded
    // directly.
    if (!initialized) {
        StartSdkWhenIdle();
        for (int i = 1; i <= 3; ++i)
            if (!GetInterstitialId(i).empty()) requestedInterstitialLoads.insert(GetInterstitialId(i));
        return;
    }
    LoadAllInterstitials();
}

void MaxAds::PreloadRewardedAds() {
    if (!initialized) {
        StartSdkWhenIdle();
        for (int i = 1; i <= 2; ++i)
            if (!GetRewardedId(i).empty()) requestedRewardedLoads.insert(GetRewardedId(i));
        return;
    }
    // Goes through LoadRewardedUnit, which skips empty ids, ready ads and running loads.
    // FailRewarded can therefore call this after a failure without sending duplicates.
    LoadRewardedUnit(GetRewardedId(1));
    LoadRewardedUnit(GetRewardedId(2));
}

void MaxAds::LoadAllInterstitials() {
    for (int i = 1; i <= 3; ++i) LoadInterstitialUnit(GetInterstitialId(i));
}

void MaxAds::LoadRewardedAdForType(const std::string& adtype) {
    std::string id = RewardedIdForType(adtype);
    // Also loads the unit that RewardedShowRoutine turns to when the first is not ready in time,
    // so a later show has two chances.
    std::string fallback = RewardedFallbackIdForType(adtype);
    LoadRewardedUnit(id);
    if (!fallback.empty() && fallback != id) LoadRewardedUnit(fallback);
}

engine::Routine MaxAds::RetryAfter(float seconds, std::string id, bool rewarded) {
    // The id is held by value because the handler that started this retry has returned long before
    // the wait ends. For a rewarded unit the ready and in-progress checks apply again, so a retry
    // overtaken by another load sends nothing.
    co_await engine::WaitForSecondsRealtime(seconds);
    if (rewarded)
        LoadRewardedUnit(id);
    else
        LoadInterstitialUnit(id);
}

// ---------------------------------------------------------------- SDK events

void MaxAds::RegisterCallbacks() {
    // Removes earlier subscriptions first, so a repeated registration does not make handlers run
    // twice.
    UnregisterCallbacks();
    auto& sdk = Sdk();
    platform::MediationNetwork* owner = &sdk;
    engine::Ref<MaxAds> self = this;
    // Stores, for a subscription just made, the step that undoes it. The owner pointer is only
    // compared, never followed.
    auto keep = [this, owner](auto& event, int id) {
        unsubscribe_.push_back([owner, &event, id] {
            // The SDK object may have been replaced (tests); only the live one is touched.
            if (&platform::Services::Get().mediationAds() == owner) event.Remove(id);
        });
    };
    using Info = platform::MediationAdInfo;
    using Error = platform::MediationError;
    // Captures nothing and is copied into the handlers, which run long after this method has
    // returned.
    auto errorText = [](const Error& e) {
        return std::string(" | Code: ") + platform::MediationErrorCodeName(e.code) + " | Message: " + e.message;
    };

    // Interstitials.
    keep(sdk.Interstitial.OnAdLoaded, sdk.Interstitial.OnAdLoaded.Add([self](std::string id, Info info) {
        if (!self) return;
        // A success restarts the back-off, so the next failure of this unit waits 2 seconds again.
        self->interstitialRetries[id] = 0;
        engine::Log::Info("[MaxAds] Interstitial loaded: " + id + " | Network: " + info.networkName +
                          " | Revenue: " + Revenue(info));
    }));
    keep(sdk.Interstitial.OnAdLoadFailed,
         sdk.Interstitial.OnAdLoadFailed.Add([self, errorText](std::string id, Error e) {
             if (!self) return;
             // Counted per unit and raised before the delay is worked out: the first failure waits
             // 2 seconds and the second 4, without slowing the other units.
             int n = ++self->interstitialRetries[id];
             float delay = GetRetryDelay(n);
             engine::Log::Warning("[MaxAds] Interstitial load failed: " + id + errorText(e) +
                                  " | Retry in: " + fmt::Float(delay));
             self->StartCoroutine(self->RetryAfter(delay, id, false));
         }));
    keep(sdk.Interstitial.OnAdDisplayed, sdk.Interstitial.OnAdDisplayed.Add([self](std::string id, Info) {
        if (!self) return;
        self->isInterstitialShowing = true;
        // The guard was already closed when the show was requested. Repeating it at display starts
        // the app-open suppression window afresh from the moment the ad is really visible.
        self->FullscreenStarted("MAX interstitial displayed");
        engine::Log::Info("[MaxAds] Interstitial displayed: " + id);
        if (self->OnInterstitialStarted) self->OnInterstitialStarted();
    }));
    keep(sdk.Interstitial.OnAdHidden, sdk.Interstitial.OnAdHidden.Add([self](std::string id, Info) {
        if (!self) return;
        // The showing state ends before any callback runs, so game code sees the ad as finished. A
        // callback that asks for another ad at once still meets the cooldown that
        // FullscreenFinished has just set.
        self->isInterstitialShowing = false;
        self->FullscreenFinished("MAX interstitial closed");
        engine::Log::Info("[MaxAds] Interstitial hidden: " + id);
        // Copied out because ClearInterstitial empties the members, and called after it so that a
        // new request made inside a callback is not wiped.
        Action own = self->pendingInterstitialClosed, hook = self->OnInterstitialClosed;
        self->ClearInterstitial();
        CallBoth(own, hook);
        // Tested again because a callback may have destroyed this object, for instance by changing
        // scenes.
        if (self) self->LoadInterstitialUnit(id);
    }));
    keep(sdk.Interstitial.OnAdDisplayFailed,
         sdk.Interstitial.OnAdDisplayFailed.Add([self, errorText](std::string id, Error e, Info) {
             if (!self) return;
             // A failed display ends like a close, cooldown included, but reports through the
             // failed pair of callbacks. The unit is loaded again, as after a normal close.
             self->isInterstitialShowing = false;
             self->FullscreenFinished("MAX interstitial display failed");
             engine::Log::Warning("[MaxAds] Interstitial display failed: " + id + errorText(e));
             Action own = self->pendingInterstitialFailed, hook = self->OnInterstitialFailed;
             self->ClearInterstitial();
             CallBoth(own, hook);
             if (self) self->LoadInterstitialUnit(id);
         }));
    keep(sdk.Interstitial.OnAdClicked, sdk.Interstitial.OnAdClicked.Add([self](std::string id, Info) {
        if (!self) return;
        // A click can send the player out of the app. The longer suppression keeps the return from
        // opening an app-open ad on top of that trip.
        self->SuppressAppOpenForSeconds(self->appOpenSuppressAfterFullscreenAdSeconds,
                                        "MAX interstitial clicked / possible store redirect");
        engine::Log::Info("[MaxAds] Interstitial clicked: " + id);
    }));
    // The revenue handlers log and change no state, so they hold no reference to the instance.
    keep(sdk.Interstitial.OnAdRevenuePaid, sdk.Interstitial.OnAdRevenuePaid.Add([](std::string id, Info info) {
        engine::Log::Info("[MaxAds] Interstitial revenue paid: " + id + " | Network: " + info.networkName +
                          " | Revenue: " + Revenue(info));
    }));

    // Rewarded.
    keep(sdk.Rewarded.OnAdLoaded, sdk.Rewarded.OnAdLoaded.Add([self](std::string id, Info info) {
        if (!self) return;
        self->rewardedRetries[id] = 0;
        // Frees the unit for its next load; see LoadRewardedUnit.
        self->rewardedLoadsInProgress.erase(id);
        engine::Log::Info("[MaxAds] Rewarded loaded: " + id + " | Network: " + info.networkName +
                          " | Revenue: " + Revenue(info));
    }));
    keep(sdk.Rewarded.OnAdLoadFailed, sdk.Rewarded.OnAdLoadFailed.Add([self, errorText](std::string id, Error e) {
        if (!self) return;
        // Erased before the retry is scheduled, because RetryAfter ends in LoadRewardedUnit, which
        // would turn away a unit still marked as loading.
        self->rewardedLoadsInProgress.erase(id);
        int n = ++self->rewardedRetries[id];
        float delay = GetRetryDelay(n);
        engine::Log::Warning("[MaxAds] Rewarded load failed: " + id + errorText(e) +
                             " | Retry in: " + fmt::Float(delay));
        self->StartCoroutine(self->RetryAfter(delay, id, true));
    }));
    keep(sdk.Rewarded.OnAdDisplayed, sdk.Rewarded.OnAdDisplayed.Add([self](std::string id, Info) {
        if (!self) return;
        self->isRewardedShowing = true;
        self->FullscreenStarted("MAX rewarded displayed");
        engine::Log::Info("[MaxAds] Rewarded displayed: " + id);
        if (self->OnRewardedAdStarted) self->OnRewardedAdStarted();
    }));
    keep(sdk.OnRewardedAdReceivedReward,
         sdk.OnRewardedAdReceivedReward.Add([self](std::string id, platform::MediationReward reward, Info) {
             if (!self) return;
             // A reward from a unit other than the one being shown is ignored. When no unit is
             // recorded, the id is not checked.
             if (!self->currentRewardedId.empty() && self->currentRewardedId != id) return;
             if (self->currentRewardEarned) return;  // one payout per shown ad
             self->currentRewardEarned = true;
             engine::Log::Info("[MaxAds] Reward earned: " + std::to_string(reward.amount) + " " + reward.label +
                               " | Type: " + self->currentRewardedType);
             // The request is not cleared here, because the closed callbacks are still needed when
             // the ad is hidden.
             CallBoth(self->pendingRewardEarned, self->OnRewardedAdRewarded);
         }));
    keep(sdk.Rewarded.OnAdHidden, sdk.Rewarded.OnAdHidden.Add([self](std::string id, Info) {
        if (!self) return;
        self->isRewardedShowing = false;
        self->rewardedShowRequestInProgress = false;
        self->FullscreenFinished("MAX rewarded closed");
        // Logged before ClearRewarded, which resets the earned mark.
        engine::Log::Info("[MaxAds] Rewarded hidden: " + id + " | Earned: " + TrueFalse(self->currentRewardEarned));
        Action own = self->pendingRewardClosed, hook = self->OnRewardedAdClosed;
        self->ClearRewarded();
        CallBoth(own, hook);
        if (self) self->LoadRewardedUnit(id);
    }));
    keep(sdk.Rewarded.OnAdDisplayFailed,
         sdk.Rewarded.OnAdDisplayFailed.Add([self, errorText](std::string id, Error e, Info) {
             if (!self) return;
             self->isRewardedShowing = false;
             // Both rewarded flags are lowered before the callbacks, so that ShowRewardedAd does
             // not reject a request made from one of them as already in progress.
             self->rewardedShowRequestInProgress = false;
             self->FullscreenFinished("MAX rewarded display failed");
             engine::Log::Warning("[MaxAds] Rewarded display failed: " + id + errorText(e));
             Action own = self->pendingRewardFailed, hook = self->OnRewardedAdFailed;
             self->ClearRewarded();
             CallBoth(own, hook);
             if (self) self->LoadRewardedUnit(id);
         }));
    keep(sdk.Rewarded.OnAdClicked, sdk.Rewarded.OnAdClicked.Add([self](std::string id, Info) {
        if (!self) return;
        self->SuppressAppOpenForSeconds(self->appOpenSuppressAfterFullscreenAdSeconds,
                                        "MAX rewarded clicked / possible store redirect");
        engine::Log::Info("[MaxAds] Rewarded clicked: " + id);
    }));
    keep(sdk.Rewarded.OnAdRevenuePaid, sdk.Rewarded.OnAdRevenuePaid.Add([](std::string id, Info info) {
        engine::Log::Info("[MaxAds] Rewarded revenue paid: " + id + " | Network: " + info.networkName +
                          " | Revenue: " + Revenue(info));
    }));

    // App-open.
    keep(sdk.AppOpen.OnAdLoaded, sdk.AppOpen.OnAdLoaded.Add([](std::string id, Info info) {
        engine::Log::Info("[MaxAds] App open loaded: " + id + " | Network: " + info.networkName);
    }));
    // No timed retry follows an app-open failure. The next attempt comes with a later call, such
    // as the one ShowAppOpenIfReady makes when nothing is ready.
    keep(sdk.AppOpen.OnAdLoadFailed, sdk.AppOpen.OnAdLoadFailed.Add([errorText](std::string id, Error e) {
        engine::Log::Warning("[MaxAds] App open load failed: " + id + errorText(e));
    }));
    keep(sdk.AppOpen.OnAdDisplayed, sdk.AppOpen.OnAdDisplayed.Add([self](std::string id, Info) {
        if (!self) return;
        self->isAppOpenShowing = true;
        self->FullscreenStarted("MAX app-open displayed");
        engine::Log::Info("[MaxAds] App open displayed: " + id);
    }));
    keep(sdk.AppOpen.OnAdHidden, sdk.AppOpen.OnAdHidden.Add([self](std::string id, Info) {
        if (!self) return;
        self->isAppOpenShowing = false;
        self->FullscreenFinished("MAX app-open hidden");
        engine::Log::Info("[MaxAds] App open hidden: " + id);
        // App-open ads carry no game callbacks, so nothing can destroy the object in between and
        // the next load is started without a second test.
        self->LoadAppOpenAd();
    }));
    keep(sdk.AppOpen.OnAdDisplayFailed,
         sdk.AppOpen.OnAdDisplayFailed.Add([self, errorText](std::string id, Error e, Info) {
             if (!self) return;
             self->isAppOpenShowing = false;
             self->FullscreenFinished("MAX app-open display failed");
             engine::Log::Warning("[MaxAds] App open display failed: " + id + errorText(e));
             self->LoadAppOpenAd();
         }));
    keep(sdk.AppOpen.OnAdRevenuePaid, sdk.AppOpen.OnAdRevenuePaid.Add([](std::string id, Info info) {
        engine::Log::Info("[MaxAds] App open revenue paid: " + id + " | Network: " + info.networkName +
                          " | Revenue: " + Revenue(info));
    }));

    // Banner.
    keep(sdk.Banner.OnAdLoaded, sdk.Banner.OnAdLoaded.Add([](std::string id, Info info) {
        engine::Log::Info("[MaxAds] Banner loaded: " + id + " | Network: " + info.networkName +
                          " | Revenue: " + Revenue(info));
    }));
    keep(sdk.Banner.OnAdLoadFailed, sdk.Banner.OnAdLoadFailed.Add([errorText](std::string id, Error e) {
        engine::Log::Warning("[MaxAds] Banner failed: " + id + errorText(e));
    }));
    keep(sdk.Banner.OnAdClicked,
         sdk.Banner.OnAdClicked.Add([](std::string id, Info) { engine::Log::Info("[MaxAds] Banner clicked: " + id); }));
    keep(sdk.Banner.OnAdExpanded, sdk.Banner.OnAdExpanded.Add([](std::string id, Info) {
        engine::Log::Info("[MaxAds] Banner expanded: " + id);
    }));
    keep(sdk.Banner.OnAdCollapsed, sdk.Banner.OnAdCollapsed.Add([](std::string id, Info) {
        engine::Log::Info("[MaxAds] Banner collapsed: " + id);
    }));
    keep(sdk.Banner.OnAdRevenuePaid, sdk.Banner.OnAdRevenuePaid.Add([](std::string id, Info info) {
        engine::Log::Info("[MaxAds] Banner revenue paid: " + id + " | Network: " + info.networkName +
                          " | Revenue: " + Revenue(info));
    }));
}

void MaxAds::UnregisterCallbacks() {
    // The list is taken out and the member emptied before the removers run, so they do not work on
    // a list that could change beneath them.
    auto list = std::move(unsubscribe_);
    unsubscribe_.clear();
    for (auto& remove : list) remove();
    callbacksRegistered = false;
}

// ---------------------------------------------------------------- guard

bool MaxAds::CanShowFullscreenAdNow(const std::string& placement) const {
    // This state is reached through AdRunState::Get(), so an ad marked there by code outside this
    // class blocks MAX ads too. The three local flags cover the ads shown from here.
    const auto& state = AdRunState::Get();
    if (state.globalFullscreenAdShowing || isInterstitialShowing || isRewardedShowing || isAppOpenShowing) {
        engine::Log::Warning("[MaxAds] Blocked fullscreen ad because another fullscreen ad is showing. Placement: " +
                             placement);
        return false;
    }
    double now = RealNow();
    // With the next show allowed at 102.0, a request at 100.5 is refused with 1.50 seconds
    // remaining, and one at exactly 102.0 passes.
    if (now < state.globalNextFullscreenAdAllowedRealtime) {
        engine::Log::Warning("[MaxAds] Blocked fullscreen ad by 2s cooldown. Placement: " + placement +
                             " | Remaining: " + fmt::Fixed(state.globalNextFullscreenAdAllowedRealtime - now, 2) +
                             "s | Last reason: " + state.globalFullscreenAdBlockReason);
        return false;
    }
    return true;
}

void MaxAds::FullscreenStarted(const std::string& reason) {
    auto& state = AdRunState::Get();
    state.globalFullscreenAdBlockReason = reason;
    // Stays up until FullscreenFinished lowers it, so each started ad has to end in a hidden or
    // display-failed event before the guard opens again.
    state.globalFullscreenAdShowing = true;
    SuppressAppOpenForSeconds(appOpenSuppressAfterFullscreenAdSeconds, reason);
    engine::Log::Info("[MaxAds] Fullscreen ad started: " + reason);
}

void MaxAds::FullscreenFinished(const std::string& reason) {
    auto& state = AdRunState::Get();
    state.globalFullscreenAdBlockReason = reason;
    state.globalFullscreenAdShowing = false;
    // A negative setting counts as no cooldown. The later deadline wins: if 105 is already set, a
    // close at 101 with a cooldown of 2 gives 103 and leaves 105 standing.
    float cooldown = std::max(fullscreenAdCooldownAfterCloseSeconds, 0.f);
    state.globalNextFullscreenAdAllowedRealtime =
        std::max(state.globalNextFullscreenAdAllowedRealtime, RealNow() + cooldown);
    SuppressAppOpenForSeconds(appOpenSuppressAfterFullscreenAdSeconds, reason);
    engine::Log::Info("[MaxAds] Fullscreen ad finished. Blocking next fullscreen ad for " + fmt::Fixed(cooldown, 1) +
                      "s. Reason: " + reason);
}

void MaxAds::SuppressAppOpenForSeconds(float seconds, const std::string& reason) {
    // Extends the window but cannot shorten it, so a short suppression does not cancel a longer
    // one. The reason is replaced even when the deadline stays as it was.
    suppressAppOpenUntilRealtime = std::max(suppressAppOpenUntilRealtime, RealNow() + std::max(seconds, 0.f));
    suppressAppOpenReason = reason.empty() ? std::string("fullscreen ad") : reason;
    engine::Log::Info("[MaxAds] App open suppressed for " + fmt::Fixed(seconds, 1) +
                      "s. Reason: " + suppressAppOpenReason);
}

bool MaxAds::AppOpenTemporarilyBlocked() const {
    // Looks at this object's own flags and suppression window. The shared guard is a separate
    // question, and ShowAppOpenIfReady asks both.
    if (isInterstitialShowing) {
        engine::Log::Info("[MaxAds] App open blocked because interstitial is showing.");
        return true;
    }
    if (isRewardedShowing) {
        engine::Log::Info("[MaxAds] App open blocked because rewarded ad is showing.");
        return true;
    }
    if (isAppOpenShowing) {
        engine::Log::Info("[MaxAds] App open blocked because app-open ad is already showing.");
        return true;
    }
    double now = RealNow();
    if (now < suppressAppOpenUntilRealtime) {
        engine::Log::Info("[MaxAds] App open blocked by cooldown. Reason: " + suppressAppOpenReason +
                          " | Remaining: " + fmt::Fixed(suppressAppOpenUntilRealtime - now, 1) + "s");
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- interstitials

void MaxAds::ClearInterstitial() {
    // The public hooks are emptied together with the request's own callbacks, so a hook serves one
    // ad and has to be set again for the next.
    pendingInterstitialClosed = nullptr;
    pendingInterstitialFailed = nullptr;
    OnInterstitialStarted = nullptr;
    OnInterstitialClosed = nullptr;
    OnInterstitialFailed = nullptr;
}

// Ends a request whose ad did not open. FullscreenFinished is not called, so the failure starts no
// cooldown and the player can try again at once.
void MaxAds::FailInterstitial() {
    isInterstitialShowing = false;
    // Cleared before the calls, so a callback that asks again keeps its own request.
    Action own = pendingInterstitialFailed, hook = OnInterstitialFailed;
    ClearInterstitial();
    CallBoth(own, hook);
}

void MaxAds::ShowInterstitial(int index, Action onClosed, Action onFailed) {
    // Stored before the first check, so the refusals below can all report through
    // FailInterstitial.
    pendingInterstitialClosed = std::move(onClosed);
    pendingInterstitialFailed = std::move(onFailed);
    if (!CanShowFullscreenAdNow("MAX interstitial " + std::to_string(index))) return FailInterstitial();
    std::string id = GetInterstitialId(index);
    if (id.empty()) {
        engine::Log::Warning("[MaxAds] Interstitial ID " + std::to_string(index) + " is empty.");
        return FailInterstitial();
    }
    // Stops an earlier wait, so two routines cannot both end up showing an ad.
    if (interstitialRoutine_.running()) StopCoroutine(interstitialRoutine_);
    if (initialized && Sdk().IsInterstitialReady(id)) {
        isInterstitialShowing = true;
        engine::Log::Info("[MaxAds] Showing MAX interstitial " + std::to_string(index) + ": " + id);
        // The guard closes before the SDK is asked, which covers the gap until the displayed event
        // arrives; a second request in that gap is refused.
        FullscreenStarted("MAX interstitial show requested");
        Sdk().ShowInterstitial(id);
        return;
    }
    if (initialized)
        engine::Log::Info("[MaxAds] Interstitial " + std::to_string(index) +
                          " not ready. Loading and waiting briefly.");
    else
        StartSdkWhenIdle();
    // The routine handles both cases, an SDK still starting and an ad still loading.
    interstitialRoutine_ = StartCoroutine(InterstitialWaitAndShow(id, index, interstitialClickLoadTimeout));
}

engine::Routine MaxAds::InterstitialWaitAndShow(std::string id, int, float bound) {
    engine::Ref<MaxAds> self = this;
    // One start time serves both loops, so start-up and load share the bound: with a bound of 5
    // seconds, 3 spent on start-up leave 2 for the load.
    double start = RealNow();
    if (id.empty()) co_return FailInterstitial();
    if (!initialized) Initialize(legacyAdmobOwner.get());
    // The object may be destroyed while the routine is suspended, so self is tested before any
    // member is read again.
    while (self && !initialized) {
        if (RealNow() - start >= bound) {
            engine::Log::Warning("[MaxAds] Interstitial show failed. MAX init timeout.");
            co_return FailInterstitial();
        }
        co_await engine::NextFrame();
    }
    if (!self) co_return;
    if (!Sdk().IsInterstitialReady(id)) LoadInterstitialUnit(id);
    while (self && !Sdk().IsInterstitialReady(id)) {
        if (RealNow() - start >= bound) {
            engine::Log::Warning("[MaxAds] Interstitial show failed. Load timeout. ID: " + id);
            co_return FailInterstitial();
        }
        co_await engine::NextFrame();
    }
    if (!self) co_return;
    // Asked a second time because another ad may have opened, or closed and left a cooldown, while
    // this one was loading.
    if (!CanShowFullscreenAdNow("MAX interstitial after wait")) co_return FailInterstitial();
    isInterstitialShowing = true;
    engine::Log::Info("[MaxAds] Showing MAX interstitial after wait: " + id);
    FullscreenStarted("MAX interstitial show requested after wait");
    Sdk().ShowInterstitial(id);
}

// ---------------------------------------------------------------- rewarded

void MaxAds::ClearRewarded() {
    pendingRewardEarned = pendingRewardClosed = pendingRewardFailed = nullptr;
    OnRewardedAdStarted = OnRewardedAdClosed = OnRewardedAdFailed = OnRewardedAdRewarded = nullptr;
    // An empty id marks that no rewarded request is active, and clearing the earned mark lets the
    // next ad pay out.
    currentRewardedId.clear();
    currentRewardedType.clear();
    currentRewardEarned = false;
}

void MaxAds::FailRewarded(const std::string& reason, bool preload, bool keepOverlay) {
    engine::Log::Warning("[MaxAds] " + reason);
    if (!keepOverlay) HideOverlay();
    // Lowered before the callbacks run, so a failed callback may call ShowRewardedAd again. The
    // callbacks are copied and cleared first for the same reason as with interstitials.
    rewardedShowRequestInProgress = false;
    if (preload) PreloadRewardedAds();
    Action own = pendingRewardFailed, hook = OnRewardedAdFailed;
    ClearRewarded();
    CallBoth(own, hook);
}

void MaxAds::ShowRewardedAd(const std::string& adtype, Action onRewardEarned, Action onClosed, Action onFailed) {
    // One rewarded request at a time, from acceptance until its ad is hidden.
    if (rewardedShowRequestInProgress || isRewardedShowing) {
        engine::Log::Warning(
            "[MaxAds] Rewarded show request ignored because another rewarded show/load request is already in "
            "progress.");
        // Answers the refused request through its own callback; the callbacks stored for the
        // running request are left untouched.
        RunCallback(onFailed);
        return;
    }
    pendingRewardEarned = std::move(onRewardEarned);
    pendingRewardClosed = std::move(onClosed);
    pendingRewardFailed = std::move(onFailed);
    currentRewardedType = adtype;
    // The checks run in the order guard, connection, config, unit id. None of the refusals starts
    // the routine, and the in-progress flag is raised after all have passed.
    if (!CanShowFullscreenAdNow("MAX rewarded " + adtype))
        return FailRewarded("Blocked by fullscreen guard before rewarded show request.", false);
    if (!engine::Reachability::reachable()) {
        // The overlay now carries the message for the player, so FailRewarded is told to leave it
        // up and a separate routine takes it down after 2 seconds.
        ShowOverlayText(kCheckInternetKey);
        FailRewarded("No internet connection.", false, true);
        StartCoroutine(HideOverlayAfter(2));
        return;
    }
    if (!Allowed(FlagText(&DG::isRewardAdToShow)))
        return FailRewarded("Rewarded ad blocked by dynamic config isRewardAdToShow.", false);
    currentRewardedId = RewardedIdForType(adtype);
    if (currentRewardedId.empty())
        return FailRewarded(
            "Rewarded ID is empty. Fill androidRewardedId1/2 and iosRewardedId1/2 in the MaxAds Inspector.", true);
    ShowOverlayText(kLoadingTextKey);
    // Raised before the routine starts, because the routine lowers it again when it shows an ad or
    // fails, and that may happen without any wait if the ad is ready.
    rewardedShowRequestInProgress = true;
    if (rewardedShowRoutine_.running()) StopCoroutine(rewardedShowRoutine_);
    rewardedShowRoutine_ = StartCoroutine(RewardedShowRoutine(currentRewardedId));
}

engine::Routine MaxAds::RewardedShowRoutine(std::string id) {
    engine::Ref<MaxAds> self = this;
    if (id.empty()) co_return FailRewarded("ShowRewardedWhenReady failed because rewarded ID is empty.", true);
    // This start time covers initialization only; the two attempts have their own. With a timeout
    // of 8 seconds the longest wait is 8 for start-up, 8 for the first unit and 4 for the
    // fallback, 20 in all.
    double start = RealNow();
    if (!initialized) Initialize(legacyAdmobOwner.get());
    while (self && !initialized) {
        if (RealNow() - start >= rewardedClickLoadTimeout)
            co_return FailRewarded("Rewarded show failed. MAX init timeout.", true);
        co_await engine::NextFrame();
    }
    if (!self) co_return;
    // The inner routine reports through this flag, as the co_await yields no value. Shared
    // ownership keeps the flag alive while either routine still holds it.
    auto shown = std::make_shared<bool>(false);
    co_await TryLoadAndShowRewarded(id, rewardedClickLoadTimeout, shown);
    // Once an ad is shown, the SDK events finish the request and nothing may be cleared here.
    if (!self || *shown) co_return;
    std::string fallback = RewardedFallbackIdForType(currentRewardedType);
    if (!fallback.empty()) {
        engine::Log::Warning("[MaxAds] Primary rewarded did not become ready in time. Trying fallback rewarded ID: " +
                             fallback);
        ShowOverlayText(kLoadingTextKey);
        // The fallback gets half the time but at least 3 seconds: a timeout of 10 gives 5, and a
        // timeout of 4 gives 3.
        co_await TryLoadAndShowRewarded(fallback, std::max(0.5f * rewardedClickLoadTimeout, 3.f), shown);
        if (!self || *shown) co_return;
    }
    LoadRewardedUnit(id);
    if (!fallback.empty()) LoadRewardedUnit(fallback);
    FailRewarded("Rewarded ad was not ready after loading/waiting. Loading again for the next try.", true);
}

engine::Routine MaxAds::TryLoadAndShowRewarded(std::string id, float bound, std::shared_ptr<bool> shown) {
    engine::Ref<MaxAds> self = this;
    *shown = false;
    if (id.empty()) co_return;
    double start = RealNow();
    // The load is requested once; the loop below then checks readiness once per frame.
    if (!Sdk().IsRewardedAdReady(id)) {
        engine::Log::Info("[MaxAds] Rewarded is not loaded. Loading now: " + id);
        LoadRewardedUnit(id);
    }
    for (;;) {
        if (!self) co_return;
        // Readiness is tested before the time limit, so an ad that arrives in the last frame is
        // still shown.
        if (Sdk().IsRewardedAdReady(id)) {
            HideOverlay();
            // A refusal returns with the flag still false, so RewardedShowRoutine treats it like
            // an ad that was not ready and moves on.
            if (!CanShowFullscreenAdNow("MAX rewarded after load")) {
                engine::Log::Warning("[MaxAds] Rewarded became ready, but fullscreen guard blocked the show.");
                co_return;
            }
            // May be the fallback unit and not the one ShowRewardedAd recorded. The reward handler
            // compares against this id, so it has to be right before the ad opens.
            currentRewardedId = id;
            currentRewardEarned = false;
            // From here isRewardedShowing takes over as the bar to a second request. No suspension
            // lies between the two changes, so no other request can slip in.
            rewardedShowRequestInProgress = false;
            engine::Log::Info("[MaxAds] Showing MAX rewarded: " + id + " | Type: " + currentRewardedType);
            FullscreenStarted("MAX rewarded show requested");
            isRewardedShowing = true;
            Sdk().ShowRewardedAd(id);
            *shown = true;
            co_return;
        }
        if (RealNow() - start >= bound) {
            engine::Log::Warning("[MaxAds] Rewarded still not ready after wait. ID: " + id);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

bool MaxAds::IsRewardedLoaded() const {
    for (int i = 1; i <= 2; ++i) {
        std::string id = GetRewardedId(i);
        // One ready unit is enough, and the SDK is asked only after it has been initialized.
        if (!id.empty() && initialized && platform::Services::Get().mediationAds().IsRewardedAdReady(id)) return true;
    }
    return false;
}

// ---------------------------------------------------------------- overlay

void MaxAds::ShowOverlayText(const char* key) {
    // The text is set before the panel appears, so the player does not see the previous message.
    // Either reference may be missing, and the other still works.
    if (AdLoadingpanelText) AdLoadingpanelText->text = LocalizeText(key);
    if (AdLoadingpanel) AdLoadingpanel->SetActive(true);
}

void MaxAds::HideOverlay() {
    if (AdLoadingpanel) AdLoadingpanel->SetActive(false);
}

engine::Routine MaxAds::HideOverlayAfter(float seconds) {
    engine::Ref<MaxAds> self = this;
    co_await engine::WaitForSecondsRealtime(seconds);
    // The object may be gone after the wait, and HideOverlay reads its members.
    if (self) HideOverlay();
}

// ---------------------------------------------------------------- banner

void MaxAds::RequestBanner() {
    if (!initialized) {
        StartSdkWhenIdle();
        pendingBannerRequest = true;
        return;
    }
    // Both the first creation and a later show through this method need the config flag or the
    // preload override.
    bool allowed = Allowed(FlagText(&DG::isBannerToShow)) || preloadEvenIfDynamicConfigNotReady;
    if (!allowed) return;
    std::string id = GetBannerId();
    if (id.empty()) {
        engine::Log::Warning("[MaxAds] Banner ID is empty.");
        return;
    }
    // Created once; later calls show the existing banner. The background colour has zero alpha, so
    // the area around the ad stays transparent.
    if (!bannerCreated) {
        bannerCreated = true;
        engine::Log::Info("[MaxAds] Creating MAX banner: " + id);
        Sdk().CreateBanner(id, platform::BannerPosition::BottomCenter);
        Sdk().SetBannerBackgroundColor(id, engine::Color(0, 0, 0, 0));
    }
    Sdk().ShowBanner(id);
    bannerVisible = true;
}

void MaxAds::ShowBannerad() {
    if (!initialized) {
        StartSdkWhenIdle();
        pendingBannerRequest = true;
        return;
    }
    std::string id = GetBannerId();
    if (id.empty()) {
        engine::Log::Warning("[MaxAds] Banner ID is empty.");
        return;
    }
    // Creation is left to RequestBanner and its config check. A banner that already exists is
    // shown again without consulting the flag.
    if (!bannerCreated) {
        RequestBanner();
        return;
    }
    engine::Log::Info("[MaxAds] Showing MAX banner.");
    Sdk().ShowBanner(id);
    bannerVisible = true;
}

void MaxAds::HideBannerad() {
    std::string id = GetBannerId();
    // Hiding keeps the banner alive, so bannerCreated stays set and ShowBannerad can bring it back
    // without creating it anew.
    if (id.empty() || !bannerCreated) return;
    engine::Log::Info("[MaxAds] Hiding MAX banner.");
    Sdk().HideBanner(id);
    bannerVisible = false;
}

void MaxAds::DestroyBanner() {
    if (!bannerCreated) return;
    Sdk().DestroyBanner(GetBannerId());
    // With both flags down, the next RequestBanner creates a new banner.
    bannerCreated = bannerVisible = false;
    engine::Log::Info("[MaxAds] Destroyed MAX banner.");
}

// ---------------------------------------------------------------- app-open

void MaxAds::OnApplicationPause(bool paused) {
    if (paused) return;
    // Checked before the delay is started, so a return from an ad click schedules nothing while
    // the suppression window is open.
    if (!initialized || !autoShowAppOpenOnResume || AppOpenTemporarilyBlocked()) return;
    // Leaving and returning again during the delay restarts it, so one return leads to one show at
    // most.
    if (delayedAppOpenShowRoutine_.running()) StopCoroutine(delayedAppOpenShowRoutine_);
    delayedAppOpenShowRoutine_ = StartCoroutine(ResumeAppOpen());
}

engine::Routine MaxAds::ResumeAppOpen() {
    engine::Ref<MaxAds> self = this;
    co_await engine::WaitForSecondsRealtime(appOpenResumeDelaySeconds);
    // Everything is checked again because the delay gives another ad time to open and the setting
    // time to change.
    if (!self || !initialized || !autoShowAppOpenOnResume || AppOpenTemporarilyBlocked()) co_return;
    ShowAppOpenIfReady();
}

void MaxAds::ShowAppOpenIfReady() {
    if (!initialized) {
        StartSdkWhenIdle();
        return;
    }
    if (!CanShowFullscreenAdNow("MAX app-open") || AppOpenTemporarilyBlocked()) return;
    // The preload override is not accepted here: it permits loading an app-open ad, but showing
    // one needs the config flag itself.
    if (!Allowed(FlagText(&DG::isopenAppAdToShow))) return;
    std::string id = GetAppOpenId();
    if (id.empty()) return;
    if (Sdk().IsAppOpenAdReady(id)) {
        isAppOpenShowing = true;
        engine::Log::Info("[MaxAds] Showing MAX app open ad.");
        FullscreenStarted("MAX app-open show requested");
        Sdk().ShowAppOpenAd(id);
    } else {
        engine::Log::Info("[MaxAds] App open not ready. Loading now.");
        // The ad requested here is not shown when it arrives; it waits for the next call of this
        // method.
        Sdk().LoadAppOpenAd(id);
    }
}

// ---------------------------------------------------------------- diagnostics

std::string MaxAds::GetDebugStatus() const {
    std::string s = "[MaxAds Status]";
    // Appends one labelled line to the text by reference, so the order of the calls below is the
    // order of the report.
    auto line = [&s](const char* label, const std::string& value) { s += std::string("\n") + label + value; };
    line("initialized: ", TrueFalse(initialized));
    line("initializing: ", TrueFalse(initializing));
    line("bannerCreated: ", TrueFalse(bannerCreated));
    line("bannerVisible: ", TrueFalse(bannerVisible));
    line("isInterstitialShowing: ", TrueFalse(isInterstitialShowing));
    line("isRewardedShowing: ", TrueFalse(isRewardedShowing));
    line("isAppOpenShowing: ", TrueFalse(isAppOpenShowing));
    line("BannerId: ", GetBannerId());
    line("Interstitial1: ", GetInterstitialId(1));
    line("Interstitial2: ", GetInterstitialId(2));
    line("Interstitial3: ", GetInterstitialId(3));
    line("Rewarded1: ", GetRewardedId(1));
    line("Rewarded2: ", GetRewardedId(2));
    line("AppOpen: ", GetAppOpenId());
    return s;
}

void MaxAds::DebugPrintStatus() const { engine::Log::Info(GetDebugStatus()); }

// On a running SDK this does not start it again; it repeats the start-up preload and flushes the
// pending requests.
void MaxAds::DebugInitializeMax() { Initialize(legacyAdmobOwner.get()); }

void MaxAds::DebugShowMediationDebugger() {
    if (initialized)
        Sdk().ShowMediationDebugger();
    else
        engine::Log::Warning("[MaxAds] Cannot show mediation debugger. MAX is not initialized.");
}

void MaxAds::DebugPreloadMaxAds() {
    // Works before start-up too: the calls below then only record what is wanted, and the flush
    // loads it later. The banner and the app-open ad remain subject to their config checks.
    Initialize(legacyAdmobOwner.get());
    PreloadInterstitials();
    PreloadRewardedAds();
    RequestBanner();
    LoadAppOpenAd();
}

}  // namespace ads
