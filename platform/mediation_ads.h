#pragma once
// The mediation ad network: SDK start with a configuration (the user's country), load / ready /
// show per ad unit for interstitial, rewarded and app-open ads with all their events, and one
// bottom banner per unit. A rewarded ad reports its reward before it is hidden. Every event
// arrives on the main thread.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/math.h"
#include "platform/sim.h"

namespace platform {

enum class MediationErrorCode {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};
const char* MediationErrorCodeName(MediationErrorCode c);

struct MediationError {
    MediationErrorCode code = MediationErrorCode::Unspecified;
    std::string message;
};

struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string placement;
    double revenue = 0;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

struct SdkConfiguration {
    std::string countryCode;
    bool isSuccessfullyInitialized = true;
};

enum class BannerPosition { TopCenter, BottomCenter };

// One set per full-screen format; every event carries the ad unit id.
struct MediationFormatEvents {
    engine::Event<std::string, MediationAdInfo> OnAdLoaded;
    engine::Event<std::string, MediationError> OnAdLoadFailed;
    engine::Event<std::string, MediationAdInfo> OnAdDisplayed;
    engine::Event<std::string, MediationAdInfo> OnAdHidden;
    engine::Event<std::string, MediationError, MediationAdInfo> OnAdDisplayFailed;
    engine::Event<std::string, MediationAdInfo> OnAdClicked;
    engine::Event<std::string, MediationAdInfo> OnAdRevenuePaid;
};

struct MediationBannerEvents {
    engine::Event<std::string, MediationAdInfo> OnAdLoaded;
    engine::Event<std::string, MediationError> OnAdLoadFailed;
    engine::Event<std::string, MediationAdInfo> OnAdClicked;
    engine::Event<std::string, MediationAdInfo> OnAdRevenuePaid;
    engine::Event<std::string, MediationAdInfo> OnAdExpanded;
    engine::Event<std::string, MediationAdInfo> OnAdCollapsed;
};

class MediationNetwork {
public:
    virtual ~MediationNetwork() = default;
    virtual const std::string& displayName() const = 0;

    virtual void SetVerboseLogging(bool on) = 0;
    virtual void SetSdkKey(std::string key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ShowMediationDebugger() = 0;
    engine::Event<SdkConfiguration> OnSdkInitialized;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    MediationFormatEvents Interstitial;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    MediationFormatEvents Rewarded;
    engine::Event<std::string, MediationReward, MediationAdInfo> OnRewardedAdReceivedReward;

    virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
    virtual bool IsAppOpenAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowAppOpenAd(const std::string& adUnitId) = 0;
    MediationFormatEvents AppOpen;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    MediationBannerEvents Banner;
};

class SimMediationNetwork : public MediationNetwork, public SimService {
public:
    struct Config {
        std::string displayName = "Mediation";
        double initSeconds = 0.5;
        std::string countryCode = "US";
        std::string networkName = "SimNetwork";
        double revenue = 0.0012;
        SimFill banner, interstitial, rewarded, appOpen;
        bool showFails = false;
        float adSeconds = 5;
        float autoCloseSeconds = 1;
        MediationReward reward{"coins", 1};
    };
    struct Call {
        std::string what;
        std::string adUnitId;
    };

    SimMediationNetwork();
    explicit SimMediationNetwork(Config config) : config(std::move(config)) {}
    ~SimMediationNetwork() override;

    Config config;
    std::vector<Call> calls;  // loads, shows and banner calls in order
    std::string sdkKey;
    bool verbose = false;
    int debuggerShown = 0;

    const std::string& displayName() const override { return config.displayName; }
    void SetVerboseLogging(bool on) override { verbose = on; }
    void SetSdkKey(std::string key) override { sdkKey = std::move(key); }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }
    void ShowMediationDebugger() override { ++debuggerShown; }

    void LoadInterstitial(const std::string& id) override { Load(Format::Interstitial, id); }
    bool IsInterstitialReady(const std::string& id) const override { return Ready(Format::Interstitial, id); }
    void ShowInterstitial(const std::string& id) override { ShowAd(Format::Interstitial, id); }
    void LoadRewardedAd(const std::string& id) override { Load(Format::Rewarded, id); }
    bool IsRewardedAdReady(const std::string& id) const override { return Ready(Format::Rewarded, id); }
    void ShowRewardedAd(const std::string& id) override { ShowAd(Format::Rewarded, id); }
    void LoadAppOpenAd(const std::string& id) override { Load(Format::AppOpen, id); }
    bool IsAppOpenAdReady(const std::string& id) const override { return Ready(Format::AppOpen, id); }
    void ShowAppOpenAd(const std::string& id) override { ShowAd(Format::AppOpen, id); }

    void CreateBanner(const std::string& id, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& id, engine::Color color) override;
    void ShowBanner(const std::string& id) override;
    void HideBanner(const std::string& id) override;
    void DestroyBanner(const std::string& id) override;
    bool bannerVisible(const std::string& id) const;
    engine::Color bannerColor(const std::string& id) const;

    static Config ConfigFromSettings();

private:
    enum class Format { Interstitial, Rewarded, AppOpen };
    struct BannerState {
        int overlayId = 0;
        bool loaded = false;
        bool shown = false;
        engine::Color color{0, 0, 0, 0};
    };
    MediationFormatEvents& EventsOf(Format f);
    SimFill& FillOf(Format f);
    std::set<std::string>& ReadySet(Format f) { return ready_[static_cast<int>(f)]; }
    bool Ready(Format f, const std::string& id) const { return ready_[static_cast<int>(f)].count(id) > 0; }
    MediationAdInfo Info(Format f, const std::string& id) const;
    void Load(Format f, const std::string& id);
    void ShowAd(Format f, const std::string& id);
    void SyncBanner(const std::string& id);

    bool initialized_ = false;
    bool initializing_ = false;
    std::set<std::string> ready_[3];
    std::map<std::string, BannerState> banners_;
};

}  // namespace platform
