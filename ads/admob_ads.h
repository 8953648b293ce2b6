#pragma once
// The one ad facade. The shell and every game ask it for interstitials, rewarded ads and banners;
// it routes each call when it is made: to the mediation network once the network choice is ready
// and names it, otherwise to the first network, with the remote flags, the country rule and
// fallbacks sending some requests to the second network. It also owns the full-screen guard that
// keeps two full-screen ads apart and spaces them by a short cooldown.
//
//   ads::AdmobAds::AdmobAds_ins->ShowRewardedAd("popItdeluxe3", onReward, onClosed, onFailed);
//
// Every callback may be empty. A request refused at once (guard, another rewarded request under
// way, no connection) calls its failure callback at once; one that cannot be served later calls it
// then; a shown ad calls its closed callback when it closes, also after a reward.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "platform/primary_ads.h"
#include "platform/secondary_ads.h"
#include "shell/ad_gateway.h"

namespace ads {

class MaxAds;

class AdmobAds : public engine::Behaviour, public shell::AdGateway {
public:
    using Action = std::function<void()>;

    static engine::Ref<AdmobAds> AdmobAds_ins;

    static constexpr float FullscreenAdCooldownAfterCloseSeconds = 2;
    static constexpr float AppOpenSuppressAfterFullscreenAdSeconds = 30;
    static constexpr const char* kBannerKeyword = "Plenivo-banner";
    static constexpr const char* kInterstitialKeyword = "Admob-Interstitial";
    static constexpr const char* kRewardedKeyword = "PleniVo-Rewarded-Ad";
    static constexpr const char* kNativeKeyword = "plenivo-native-overlay";

    // Designer-set; the unit ids, the second network's game id and the native overlay's unit pair
    // start from the settings ("/ads/units").
    bool isTesting = false;
    std::string bannerId1, bannerId2, bannerId3;
    std::string InterstitialId1, InterstitialId2, InterstitialId3;
    std::string RewardedId1, RewardedId2;
    std::string secondNetworkGameId;
    std::string nativeOverlayPrimaryUnit, nativeOverlayFallbackUnit;
    engine::Ref<engine::GameObject> AdLoadingpanel;
    engine::Ref<engine::Text> AdLoadingpanelText;
    // A first-network rewarded load that has not answered within this many real seconds fails its request.
    float rewardedLoadTimeoutSeconds = 20;

    // The pending requests' callbacks; each request replaces its kind's.
    Action OnInterstitialClosed, OnInterstitialFailed;
    Action OnRewardedAdClosed, OnRewardedAdFailed, OnRewardedAdRewarded;
    std::string pendingAdType;
    bool giveRewardOnlyFromActions = false;
    // A full-screen ad of the first or second network is on screen.
    bool InterstitialisShowingFlag = false;

    // First-network slots.
    std::shared_ptr<platform::InterstitialAd> interstitial1, interstitial2, interstitial3;
    std::shared_ptr<platform::RewardedAd> rewardedAd1, rewardedAd2;
    std::shared_ptr<platform::BannerAdView> bannerView1, bannerView2, bannerView3;
    bool bannerAdloaded = false, bannerAd2loaded = false, bannerAd3loaded = false;
    std::shared_ptr<platform::NativeOverlayAd> _nativeOverlayAd;
    std::string _nativeOverlayAdUnitIdPrimary, _nativeOverlayAdUnitIdFallback;
    bool _isFallbackAttempt = false;

    AdmobAds();
    AdmobAds(const AdmobAds& o);
    ~AdmobAds() override;

    // Whether the facade runs: the start-up sequence has switched its object on. Until then it is
    // already the shell's gateway, and answers every request as an ad that is not ready yet.
    bool started() const { return AdmobAds_ins.get() == this; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- Interstitials (slot 1: most-played games' entry; 2: their exit; 3: every other game).
    void ShowInterstitialOnGameStart(Action onClosed, Action onFailed) override;
    void ShowInterstitialOnGameBack(Action onClosed, Action onFailed) override;
    void ShowInterstitialOnSpecificGameBackandStart(Action onClosed, Action onFailed) override;
    bool isInterstitialisShowing() const;

    // ---- Rewarded.
    // adtype picks the unit, keys the reward dispatch and, for the unlock families, is the key set to 1.
    // One rewarded request at a time: another while one loads or shows is refused through its onFailed.
    void ShowRewardedAd(const std::string& adtype, Action onRewardEarned, Action onClosed, Action onFailed) override;
    // A rewarded ad whose whole reward is the callback.
    void ShowRewardedVideo(Action OnAdComplete);
    bool isRewardedLoaded() const override;
    void ResetRewards() { giveRewardOnlyFromActions = false; }
    // The second network's rewarded placement for the pending request.
    void ShowSecondNetworkRewarded();

    // ---- Banners and the native overlay.
    void RequestBanner() override;
    void LoadBannerAd();
    void ShowBannerad() override;
    void HideBannerad() override;
    void DestroyAd();
    void DestroyAd2();
    void DestroyAd3();
    void ShowOtherads();
    void RequestInterstitial1() { RequestInterstitial(1); }
    void RequestInterstitial2() { RequestInterstitial(2); }
    void RequestInterstitial3() { RequestInterstitial(3); }
    void RequestNativeOverlayAd(bool isFallback);
    void RenderNativeOverlayAd();
    void ShowNativeOverlayAd();
    void HideNativeOverlayAd();
    void DestroyNativeOverlayAd();

    // ---- The second network's listener roles.
    void OnInitializationComplete();
    void OnInitializationFailed(platform::SecondaryInitError error, const std::string& message);
    void OnAdLoaded(const std::string& placementId);
    void OnAdFailedToLoad(const std::string& placementId, platform::SecondaryLoadError error,
                          const std::string& message);
    void OnShowFailure(const std::string& placementId, platform::SecondaryShowError error, const std::string& message);
    void OnShowStart(const std::string& placementId);
    void OnShowClick(const std::string& placementId);
    void OnShowComplete(const std::string& placementId, platform::ShowCompletionState state);

    // ---- Routing and the full-screen guard.
    // The mediation network serves: the choice exists, is ready and names it.
    static bool ShouldUseMaxAds();
    // Creates the mediation manager when needed and initialises it with this facade.
    MaxAds* EnsureMaxAdsInitialized();
    bool IsAnyFullscreenAdShowing() const;
    static void BlockNextFullscreenAdsForSeconds(float seconds, const std::string& reason);
    // Whether a full-screen ad may start now; a refusal logs and calls onFailed.
    bool CanShowFullscreenAdNow(const std::string& placement, const Action& onFailed) const;
    // Cooldown after a full-screen ad event, and the mediation network's app-open suppression.
    void SuppressAppOpenAfterFullscreenAd(const std::string& reason);
    static double nextFullscreenAdAllowedRealtime();
    static const std::string& lastFullscreenAdBlockReason();

    // The reward dispatch of an ad type (does nothing while giveRewardOnlyFromActions is set).
    void Checkreward(const std::string& adtype);

    // Whether a first-network rewarded request is loading or on screen.
    bool rewardedRequestInProgress() const { return rewardedRequest_ != 0; }
    // The launch sequence has decided its route.
    bool launchDone() const { return launchDone_; }

private:
    engine::Routine LaunchSequence();
    void OnFirstNetworkStarted(const platform::InitializationStatus& status);
    // A rewarded request before the facade runs: the loading message (the offline one without a
    // connection) for a moment, and the request fails.
    void AnswerNotStarted(const std::string& adtype, const Action& onFailed);
    engine::Routine HideLoadingAfter(float seconds);

    void ShowInterstitialSlot(int slot, Action onClosed, Action onFailed);
    bool TryRouteToMaxInterstitial(int index, const Action& onClosed, const Action& onFailed);
    bool TryRouteToMaxRewarded(const std::string& adtype, const Action& onRewardEarned, const Action& onClosed,
                               const Action& onFailed);
    void ShowSecondNetworkInterstitial();
    bool SecondNetworkReady() const;
    std::shared_ptr<platform::InterstitialAd>& Slot(int slot);
    bool SlotCanShow(int slot) const;
    void ShowSlot(int slot);
    void RequestInterstitial(int slot);
    void AttachInterstitialHandlers(int slot, const std::shared_ptr<platform::InterstitialAd>& ad);

    void RequestRewarded(int unit);
    void OnRewardedLoaded(int unit, uint64_t request, std::shared_ptr<platform::RewardedAd> ad,
                          std::optional<platform::AdError> error);
    void ShowRewardedAdNow(const std::string& adtype);
    void ShowRewardedUnit(int unit, const std::string& adtype);
    void AttachRewardedHandlers(const std::shared_ptr<platform::RewardedAd>& ad);
    void FailRewardedRequest();
    void EndRewardedRequest() { rewardedRequest_ = 0; }
    engine::Routine RewardedLoadBound(uint64_t request);

    void CreateBannerViews();
    void LoadBannerView(int view);
    void AttachBannerHandlers(int view);
    std::shared_ptr<platform::BannerAdView>& View(int view);
    bool anyBannerLoaded() const { return bannerAdloaded || bannerAd2loaded || bannerAd3loaded; }

    void ShowOverlay();
    void HideOverlay();
    void SetOverlayText(const char* key);

    std::string FirstNetworkLabel(const char* what) const;
    std::string SecondNetworkName() const;
    platform::SecondaryLoadListener LoadListener();
    platform::SecondaryShowListener ShowListener();

    bool launchStarted_ = false;
    bool launchDone_ = false;
    bool secondNetworkStarted_ = false;
    uint64_t rewardedRequest_ = 0;  // the request under way, 0 when none
    uint64_t nextRewardedRequest_ = 1;
    uint64_t rewardPaidFor_ = 0;    // the request whose reward has been paid
    bool rewardedAdShown_ = false;  // the request's ad has been asked to show
    bool bannerHandlersAttached_[3] = {false, false, false};
};

}  // namespace ads
