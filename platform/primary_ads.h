#pragma once
// The first ad network: start-up with adapter status, banner views, interstitial, rewarded, app-open
// and native overlay ads with request keywords, per-ad events multicast in attach order, and the
// app's foreground and background notifications. Loads of app-open ads report on the SDK's own
// thread; callers queue those results for the main thread. Everything else reports on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/math.h"
#include "platform/sim.h"

namespace platform {

struct AdError {
    int code = 0;
    std::string domain;
    std::string message;
    std::string ToString() const;
};

struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
    int precision = 0;  // 0 unknown, 1 estimated, 2 publisher provided, 3 precise
};

struct AdReward {
    std::string type;
    double amount = 0;
};

struct ResponseInfo {
    std::string responseId;
    std::string adapterClassName;
    std::string adSourceName;
    std::string ToString() const;
};

struct AdRequest {
    std::vector<std::string> keywords;
};

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    AdapterState state = AdapterState::NotReady;
    int latencyMillis = 0;
    std::string description;
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }
};

enum class AppState { Foreground, Background };
const char* AppStateName(AppState s);

// Interstitial, rewarded and app-open ads share these events.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual bool CanShowAd() const = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    engine::Event<AdValue> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<AdError> OnAdFullScreenContentFailed;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    // onUserEarnedReward runs when the player has watched to the end, before the ad closes.
    virtual void Show(std::function<void(AdReward)> onUserEarnedReward) = 0;
    virtual AdReward GetRewardItem() const = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class BannerAdView {
public:
    virtual ~BannerAdView() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool visible() const = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    engine::Event<> OnBannerAdLoaded;
    engine::Event<AdError> OnBannerAdLoadFailed;
    engine::Event<AdValue> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
};

enum class MediaAspectRatio { Unknown, Any, Landscape, Portrait, Square };
enum class AdChoicesPlacement { TopRight, TopLeft, BottomRight, BottomLeft };

struct NativeAdOptions {
    MediaAspectRatio mediaAspectRatio = MediaAspectRatio::Any;
    AdChoicesPlacement adChoicesPlacement = AdChoicesPlacement::TopRight;
    bool startMuted = true;
};

struct NativeTextStyle {
    engine::Color textColor{1, 1, 1, 1};
    engine::Color backgroundColor{0, 0, 0, 0};
    float fontSize = 12;
    bool bold = false;
};

struct NativeTemplateStyle {
    std::string templateId = "medium";
    engine::Color mainBackgroundColor{1, 1, 1, 1};
    NativeTextStyle callToActionText;
};

class NativeOverlayAd {
public:
    virtual ~NativeOverlayAd() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void RenderTemplate(const NativeTemplateStyle& style, AdPosition position) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool visible() const = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    engine::Event<AdValue> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
};

template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

class PrimaryAdNetwork {
public:
    // The network's published test units (account values of our own choosing).
    static constexpr const char* kTestBannerUnit = "primary-test/banner";
    static constexpr const char* kTestInterstitialUnit = "primary-test/interstitial";
    static constexpr const char* kTestRewardedUnit = "primary-test/rewarded";
    static constexpr const char* kTestAppOpenUnit = "primary-test/app-open";
    static constexpr const char* kTestNativeUnit = "primary-test/native";

    virtual ~PrimaryAdNetwork() = default;
    virtual const std::string& displayName() const = 0;

    // Starts the SDK once; onComplete reports every adapter's status (later calls report again).
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    virtual bool initialized() const = 0;

    virtual std::shared_ptr<BannerAdView> CreateBanner(std::string adUnitId, AdSize size, AdPosition position) = 0;
    virtual void LoadInterstitial(std::string adUnitId, AdRequest request, AdLoadCallback<InterstitialAd> onLoaded) = 0;
    virtual void LoadRewarded(std::string adUnitId, AdRequest request, AdLoadCallback<RewardedAd> onLoaded) = 0;
    // onLoaded runs on the SDK's thread, not the main thread.
    virtual void LoadAppOpen(std::string adUnitId, AdRequest request, AdLoadCallback<AppOpenAd> onLoaded) = 0;
    virtual void LoadNativeOverlay(std::string adUnitId, AdRequest request, NativeAdOptions options,
                                   AdLoadCallback<NativeOverlayAd> onLoaded) = 0;

    // Raised when the app moves to the foreground or the background.
    engine::Event<AppState> OnAppStateChanged;
    // The platform layer reports the app's pause state here.
    virtual void NotifyApplicationPause(bool paused) = 0;
};

// The desktop stand-in: scripted fill and latency per format, ads shown on the overlay model.
class SimPrimaryAdNetwork : public PrimaryAdNetwork, public SimService {
public:
    struct Config {
        std::string displayName = "Primary Ads";
        double initSeconds = 0.3;
        InitializationStatus adapters;
        SimFill banner, interstitial, rewarded, appOpen, native;
        AdError noFill{3, "sim.primary", "No fill."};
        bool showFails = false;  // full-screen ads fail to open
        float adSeconds = 5;
        float autoCloseSeconds = 1;  // after the countdown; negative waits for the close button
        AdValue paid{1200, "USD", 3};
        AdReward reward{"coins", 1};
        std::string adapterClassName = "PrimaryAdsSimAdapter";
    };
    struct LoadRecord {
        std::string format;
        std::string adUnitId;
        std::vector<std::string> keywords;
    };

    SimPrimaryAdNetwork();  // configured from the settings
    explicit SimPrimaryAdNetwork(Config config) : config(std::move(config)) {}
    ~SimPrimaryAdNetwork() override;

    Config config;
    std::vector<LoadRecord> loads;  // every load request, in order
    int initializeCalls = 0;

    const std::string& displayName() const override { return config.displayName; }
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    bool initialized() const override { return initialized_; }
    std::shared_ptr<BannerAdView> CreateBanner(std::string adUnitId, AdSize size, AdPosition position) override;
    void LoadInterstitial(std::string adUnitId, AdRequest request, AdLoadCallback<InterstitialAd> onLoaded) override;
    void LoadRewarded(std::string adUnitId, AdRequest request, AdLoadCallback<RewardedAd> onLoaded) override;
    void LoadAppOpen(std::string adUnitId, AdRequest request, AdLoadCallback<AppOpenAd> onLoaded) override;
    void LoadNativeOverlay(std::string adUnitId, AdRequest request, NativeAdOptions options,
                           AdLoadCallback<NativeOverlayAd> onLoaded) override;
    void NotifyApplicationPause(bool paused) override;

    static Config ConfigFromSettings();

private:
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<std::function<void(const InitializationStatus&)>> pendingInit_;
    std::optional<AppState> lastState_;
    int responseSeq_ = 0;
};

}  // namespace platform
