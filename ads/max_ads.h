#pragma once
// The mediation network's manager: serves every ad of a user whose network choice names the
// mediation network. The facade stays the only entry point and forwards here. It picks the unit of
// each request, preloads after the SDK starts, retries failed loads with a back-off, waits briefly
// for a unit that is not ready, keeps its own full-screen guard and cooldowns, shows app-open ads on
// return to the foreground and raises the three showing flags the facade's guard reads.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "platform/mediation_ads.h"

namespace ads {

class AdmobAds;

class MaxAds : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    static engine::Ref<MaxAds> Instance;

    // Designer settings; the SDK key and unit ids start from the settings ("/ads/units/mediation").
    std::string maxSdkKey;
    bool verboseLogging = true;
    bool showMediationDebuggerOnInit = false;
    std::string androidBannerId, androidInterstitialId1, androidInterstitialId2, androidInterstitialId3,
        androidRewardedId1, androidRewardedId2, androidAppOpenId;
    std::string iosBannerId, iosInterstitialId1, iosInterstitialId2, iosInterstitialId3, iosRewardedId1, iosRewardedId2,
        iosAppOpenId;
    engine::Ref<engine::GameObject> AdLoadingpanel;
    engine::Ref<engine::Text> AdLoadingpanelText;
    float rewardedClickLoadTimeout = 8;
    float interstitialClickLoadTimeout = 6;
    bool autoShowAppOpenOnResume = true;
    bool preloadInterstitialsOnInit = true;
    bool preloadRewardedOnInit = true;
    bool loadAppOpenOnInit = true;
    bool createBannerOnInit = false;
    bool preloadEvenIfDynamicConfigNotReady = true;
    float appOpenSuppressAfterFullscreenAdSeconds = 30;
    float appOpenResumeDelaySeconds = 1;
    float fullscreenAdCooldownAfterCloseSeconds = 2;

    // Listener hooks, run after the request's own callback and cleared with it.
    Action OnInterstitialStarted, OnInterstitialClosed, OnInterstitialFailed;
    Action OnRewardedAdStarted, OnRewardedAdClosed, OnRewardedAdFailed, OnRewardedAdRewarded;

    // State.
    bool initialized = false, initializing = false, callbacksRegistered = false;
    bool bannerCreated = false, bannerVisible = false;
    bool isInterstitialShowing = false, isRewardedShowing = false, isAppOpenShowing = false;
    engine::Ref<AdmobAds> legacyAdmobOwner;
    Action pendingRewardEarned, pendingRewardClosed, pendingRewardFailed;
    Action pendingInterstitialClosed, pendingInterstitialFailed;
    std::string currentRewardedId, currentRewardedType;
    bool currentRewardEarned = false;
    std::map<std::string, int> interstitialRetries, rewardedRetries;
    std::set<std::string> requestedInterstitialLoads, requestedRewardedLoads, rewardedLoadsInProgress;
    bool rewardedShowRequestInProgress = false;
    bool pendingBannerRequest = false, pendingAppOpenLoad = false;
    double suppressAppOpenUntilRealtime = -1;
    std::string suppressAppOpenReason;

    MaxAds();
    MaxAds(const MaxAds& o);

    // Creates an object "MaxAds" with the component when there is no instance.
    static void EnsureExists();
    // Starts the SDK, or re-runs the start-up preload when it has started.
    void Initialize(AdmobAds* owner);
    bool IsInitialized() const { return initialized; }
    bool IsInitializing() const { return initializing; }
    bool EnsureInitialized();

    void ShowInterstitial(int index, Action onClosed, Action onFailed);
    void ShowRewardedAd(const std::string& adtype, Action onRewardEarned, Action onClosed, Action onFailed);
    bool IsRewardedLoaded() const;
    void RequestBanner();
    void ShowBannerad();
    void HideBannerad();
    void DestroyBanner();
    void SuppressAppOpenForSeconds(float seconds, const std::string& reason);
    bool IsInterstitialShowing() const { return isInterstitialShowing; }
    bool IsRewardedShowing() const { return isRewardedShowing; }
    bool IsAppOpenShowing() const { return isAppOpenShowing; }

    void PreloadInterstitials();
    void PreloadRewardedAds();
    void LoadAllInterstitials();
    void LoadRewardedAdForType(const std::string& adtype);
    void LoadAppOpenAd();
    void ShowAppOpenIfReady();

    std::string GetInterstitialId(int index) const;
    std::string GetRewardedId(int index) const;
    std::string GetBannerId() const;
    std::string GetAppOpenId() const;
    static float GetRetryDelay(int retry);
    // Rewarded unit 1 serves the empty type and the toys' unlocks; every other type unit 2.
    static bool ShouldUseRewardedUnit1(const std::string& adtype);
    // The unit id of an ad type (with the fallback warning when its own unit is empty), and its fallback.
    std::string RewardedIdForType(const std::string& adtype) const;
    std::string RewardedFallbackIdForType(const std::string& adtype) const;

    // The mediation manager's own guard, shared by all instances.
    bool CanShowFullscreenAdNow(const std::string& placement) const;

    std::string GetDebugStatus() const;
    void DebugPrintStatus() const;
    void DebugInitializeMax();
    void DebugShowMediationDebugger();
    void DebugPreloadMaxAds();

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void OnSdkInitialized(const platform::SdkConfiguration& config);
    void StartSdkWhenIdle();
    void RegisterCallbacks();
    void UnregisterCallbacks();
    void RestartStartupPreload();
    engine::Routine StartupPreload();
    void FlushPendingRequests();
    void LoadInterstitialUnit(const std::string& id);
    void LoadRewardedUnit(const std::string& id);
    engine::Routine RetryAfter(float seconds, std::string id, bool rewarded);
    bool Allowed(const std::string& flag) const;

    void FullscreenStarted(const std::string& reason);
    void FullscreenFinished(const std::string& reason);
    bool AppOpenTemporarilyBlocked() const;

    void FailInterstitial();
    void ClearInterstitial();
    engine::Routine InterstitialWaitAndShow(std::string id, int index, float bound);

    void FailRewarded(const std::string& reason, bool preload, bool keepOverlay = false);
    void ClearRewarded();
    engine::Routine RewardedShowRoutine(std::string id);
    engine::Routine TryLoadAndShowRewarded(std::string id, float bound, std::shared_ptr<bool> shown);
    engine::Routine HideOverlayAfter(float seconds);
    engine::Routine ResumeAppOpen();
    void ShowOverlayText(const char* key);
    void HideOverlay();

    engine::Coroutine rewardedShowRoutine_, delayedStartupLoadRoutine_, delayedAppOpenShowRoutine_,
        interstitialRoutine_;
    std::vector<std::function<void()>> unsubscribe_;
    int sdkStartedListener_ = 0;
};

}  // namespace ads
