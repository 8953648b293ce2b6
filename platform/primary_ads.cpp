#include "platform/primary_ads.h"

#include "engine/core/log.h"
#include "platform/ad_overlay.h"
#include "platform/settings.h"

namespace platform {

std::string AdError::ToString() const {
    return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

std::string ResponseInfo::ToString() const {
    return "{ ResponseId: " + responseId + ", Adapter: " + adapterClassName + ", Source: " + adSourceName + " }";
}

const char* AppStateName(AppState s) { return s == AppState::Foreground ? "Foreground" : "Background"; }

namespace {

// What a loaded ad keeps of its network, so it still works if the network object goes first.
struct AdTraits {
    std::string network;
    std::string adUnit;
    ResponseInfo response;
    bool showFails = false;
    float adSeconds = 5;
    float autoCloseSeconds = 1;
    AdValue paid;
    AdReward reward;
};

template <class Base>
class SimFullScreen : public Base, public std::enable_shared_from_this<SimFullScreen<Base>> {
public:
    SimFullScreen(AdTraits traits, OverlayKind kind) : traits_(std::move(traits)), kind_(kind) {}

    const std::string& adUnitId() const override { return traits_.adUnit; }
    bool CanShowAd() const override { return !used_ && !destroyed_; }
    void Destroy() override { destroyed_ = true; }
    ResponseInfo GetResponseInfo() const override { return traits_.response; }

protected:
    void ShowWith(std::function<void(AdReward)> onReward) {
        std::weak_ptr<SimFullScreen> weak = this->shared_from_this();
        if (!CanShowAd()) {
            Schedule(0, [weak] {
                if (auto self = weak.lock())
                    self->OnAdFullScreenContentFailed.Invoke({1, "sim.primary", "The ad is not ready to be shown."});
            });
            return;
        }
        used_ = true;
        Schedule(0, [weak, onReward = std::move(onReward)] {
            auto self = weak.lock();
            if (!self) return;
            if (self->traits_.showFails) {
                self->OnAdFullScreenContentFailed.Invoke({0, "sim.primary", "Simulated failure to show."});
                return;
            }
            AdOverlayModel::Presentation p;
            p.kind = self->kind_;
            p.network = self->traits_.network;
            p.adUnit = self->traits_.adUnit;
            p.duration = self->traits_.adSeconds;
            p.autoCloseAfter =
                self->traits_.autoCloseSeconds >= 0 ? self->traits_.adSeconds + self->traits_.autoCloseSeconds : -1;
            if (onReward) {
                p.onCountdownEnd = [weak, onReward] {
                    if (auto s = weak.lock()) onReward(s->traits_.reward);
                };
            }
            p.onClick = [weak] {
                if (auto s = weak.lock()) s->OnAdClicked.Invoke();
            };
            p.onClosed = [weak](bool) {
                if (auto s = weak.lock()) s->OnAdFullScreenContentClosed.Invoke();
            };
            if (!AdOverlayModel::Get().Present(std::move(p))) {
                self->OnAdFullScreenContentFailed.Invoke({2, "sim.primary", "Another full-screen ad is showing."});
                return;
            }
            self->OnAdFullScreenContentOpened.Invoke();
            if (!weak.lock()) return;
            self->OnAdImpressionRecorded.Invoke();
            self->OnAdPaid.Invoke(self->traits_.paid);
        });
    }

    AdTraits traits_;
    OverlayKind kind_;
    bool used_ = false;
    bool destroyed_ = false;
};

class SimInterstitial : public SimFullScreen<InterstitialAd> {
public:
    using SimFullScreen::SimFullScreen;
    void Show() override { ShowWith({}); }
};

class SimAppOpen : public SimFullScreen<AppOpenAd> {
public:
    using SimFullScreen::SimFullScreen;
    void Show() override { ShowWith({}); }
};

class SimRewarded : public SimFullScreen<RewardedAd> {
public:
    using SimFullScreen::SimFullScreen;
    void Show(std::function<void(AdReward)> onUserEarnedReward) override {
        // A missing reward callback still lets the countdown decide nothing else.
        ShowWith(onUserEarnedReward ? std::move(onUserEarnedReward) : [](AdReward) {});
    }
    AdReward GetRewardItem() const override { return traits_.reward; }
};

class SimBanner : public BannerAdView, public std::enable_shared_from_this<SimBanner> {
public:
    SimBanner(SimPrimaryAdNetwork* network, std::weak_ptr<char> networkAlive, std::string unit, bool native)
        : network_(network), networkAlive_(std::move(networkAlive)), unit_(std::move(unit)), native_(native) {}
    ~SimBanner() override {
        if (overlayId_) AdOverlayModel::Get().RemoveBanner(overlayId_);
    }

    const std::string& adUnitId() const override { return unit_; }
    ResponseInfo GetResponseInfo() const override { return response_; }
    bool visible() const override { return loaded_ && !hidden_ && !destroyed_; }

    void LoadAd(const AdRequest& request) override {
        if (destroyed_ || !networkAlive_.lock()) return;
        auto& cfg = network_->config;
        network_->loads.push_back({"banner", unit_, request.keywords});
        bool fill = cfg.banner.Next();
        AdError error = cfg.noFill;
        std::weak_ptr<SimBanner> weak = shared_from_this();
        ResponseInfo response{"sim-banner-" + std::to_string(network_->loads.size()), cfg.adapterClassName,
                              cfg.displayName};
        AdValue paid = cfg.paid;
        Schedule(cfg.banner.latencySeconds, [weak, fill, error, response, paid] {
            auto self = weak.lock();
            if (!self || self->destroyed_) return;
            if (!fill) {
                self->OnBannerAdLoadFailed.Invoke(error);
                return;
            }
            self->loaded_ = true;
            self->response_ = response;
            self->Sync();
            self->OnBannerAdLoaded.Invoke();
            if (self->visible()) {
                self->OnAdImpressionRecorded.Invoke();
                self->OnAdPaid.Invoke(paid);
            }
        });
    }
    void Show() override {
        hidden_ = false;
        Sync();
    }
    void Hide() override {
        hidden_ = true;
        Sync();
    }
    void Destroy() override {
        destroyed_ = true;
        if (overlayId_) AdOverlayModel::Get().RemoveBanner(overlayId_);
        overlayId_ = 0;
    }

private:
    void Sync() {
        if (destroyed_) return;
        if (!overlayId_ && loaded_) {
            std::weak_ptr<SimBanner> weak = shared_from_this();
            std::string network = networkAlive_.lock() ? network_->config.displayName : std::string("Primary Ads");
            overlayId_ = AdOverlayModel::Get().AddBanner(network, unit_, native_, [weak] {
                if (auto self = weak.lock()) self->OnAdClicked.Invoke();
            });
        }
        if (overlayId_) AdOverlayModel::Get().SetBannerVisible(overlayId_, visible());
    }

    SimPrimaryAdNetwork* network_;
    std::weak_ptr<char> networkAlive_;
    std::string unit_;
    bool native_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    int overlayId_ = 0;
    ResponseInfo response_;
};

class SimNativeOverlay : public NativeOverlayAd, public std::enable_shared_from_this<SimNativeOverlay> {
public:
    SimNativeOverlay(AdTraits traits) : traits_(std::move(traits)) {}
    ~SimNativeOverlay() override {
        if (overlayId_) AdOverlayModel::Get().RemoveBanner(overlayId_);
    }
    const std::string& adUnitId() const override { return traits_.adUnit; }
    ResponseInfo GetResponseInfo() const override { return traits_.response; }
    bool visible() const override { return overlayId_ && shown_ && !destroyed_; }
    void RenderTemplate(const NativeTemplateStyle& style, AdPosition) override {
        if (destroyed_ || overlayId_) return;
        style_ = style;
        std::weak_ptr<SimNativeOverlay> weak = shared_from_this();
        overlayId_ = AdOverlayModel::Get().AddBanner(traits_.network, traits_.adUnit, true, [weak] {
            if (auto self = weak.lock()) self->OnAdClicked.Invoke();
        });
        shown_ = true;
        AdOverlayModel::Get().SetBannerVisible(overlayId_, true);
        if (!impressed_) {
            impressed_ = true;
            OnAdImpressionRecorded.Invoke();
            OnAdPaid.Invoke(traits_.paid);
        }
    }
    void Show() override {
        shown_ = true;
        if (overlayId_) AdOverlayModel::Get().SetBannerVisible(overlayId_, !destroyed_);
    }
    void Hide() override {
        shown_ = false;
        if (overlayId_) AdOverlayModel::Get().SetBannerVisible(overlayId_, false);
    }
    void Destroy() override {
        destroyed_ = true;
        if (overlayId_) AdOverlayModel::Get().RemoveBanner(overlayId_);
        overlayId_ = 0;
    }

private:
    AdTraits traits_;
    NativeTemplateStyle style_;
    int overlayId_ = 0;
    bool shown_ = false;
    bool impressed_ = false;
    bool destroyed_ = false;
};

SimFill FillFrom(const char* pointer, double latency) {
    SimFill f;
    f.latencySeconds = latency;
    f.Configure(Settings::Find(pointer));
    return f;
}

}  // namespace

SimPrimaryAdNetwork::SimPrimaryAdNetwork() : config(ConfigFromSettings()) {}

SimPrimaryAdNetwork::~SimPrimaryAdNetwork() = default;

SimPrimaryAdNetwork::Config SimPrimaryAdNetwork::ConfigFromSettings() {
    Config c;
    c.displayName = Settings::GetString("/ads/primary/displayName", c.displayName);
    c.initSeconds = Settings::GetNumber("/ads/primary/initSeconds", c.initSeconds);
    nlohmann::json adapters = Settings::Find("/ads/primary/adapters");
    if (adapters.is_array()) {
        for (const auto& a : adapters) {
            if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) continue;
            AdapterStatus st;
            st.state = a.value("ready", true) ? AdapterState::Ready : AdapterState::NotReady;
            st.latencyMillis = a.value("latencyMillis", 0);
            st.description = a.value("description", std::string());
            c.adapters.adapters[a["name"].get<std::string>()] = st;
        }
    }
    c.banner = FillFrom("/ads/primary/banner", 0.5);
    c.interstitial = FillFrom("/ads/primary/interstitial", 0.8);
    c.rewarded = FillFrom("/ads/primary/rewarded", 1.0);
    c.appOpen = FillFrom("/ads/primary/appOpen", 0.8);
    c.native = FillFrom("/ads/primary/native", 0.6);
    c.adSeconds = Settings::GetFloat("/ads/overlay/adSeconds", c.adSeconds);
    c.autoCloseSeconds = Settings::GetFloat("/ads/overlay/autoCloseSeconds", c.autoCloseSeconds);
    c.paid.valueMicros = static_cast<int64_t>(Settings::GetNumber("/ads/primary/paidMicros", 1200));
    c.paid.currencyCode = Settings::GetString("/ads/primary/currency", "USD");
    c.reward.type = Settings::GetString("/ads/primary/rewardType", c.reward.type);
    c.reward.amount = Settings::GetNumber("/ads/primary/rewardAmount", c.reward.amount);
    c.adapterClassName = Settings::GetString("/ads/primary/adapterClassName", c.adapterClassName);
    return c;
}

void SimPrimaryAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    ++initializeCalls;
    if (initialized_) {
        Later(0, [this, onComplete] {
            if (onComplete) onComplete(config.adapters);
        });
        return;
    }
    pendingInit_.push_back(std::move(onComplete));
    if (initializing_) return;
    initializing_ = true;
    Later(config.initSeconds, [this] {
        initialized_ = true;
        initializing_ = false;
        auto pending = std::move(pendingInit_);
        pendingInit_.clear();
        for (auto& cb : pending) {
            if (cb) cb(config.adapters);
        }
    });
}

std::shared_ptr<BannerAdView> SimPrimaryAdNetwork::CreateBanner(std::string adUnitId, AdSize, AdPosition) {
    return std::make_shared<SimBanner>(this, token(), std::move(adUnitId), false);
}

namespace {
AdTraits TraitsOf(const SimPrimaryAdNetwork::Config& c, const std::string& unit, const std::string& format,
                  size_t seq) {
    AdTraits t;
    t.network = c.displayName;
    t.adUnit = unit;
    t.response = {"sim-" + format + "-" + std::to_string(seq), c.adapterClassName, c.displayName};
    t.showFails = c.showFails;
    t.adSeconds = c.adSeconds;
    t.autoCloseSeconds = c.autoCloseSeconds;
    t.paid = c.paid;
    t.reward = c.reward;
    return t;
}
}  // namespace

void SimPrimaryAdNetwork::LoadInterstitial(std::string adUnitId, AdRequest request,
                                           AdLoadCallback<InterstitialAd> onLoaded) {
    loads.push_back({"interstitial", adUnitId, request.keywords});
    bool fill = config.interstitial.Next();
    AdTraits traits = TraitsOf(config, adUnitId, "interstitial", loads.size());
    Later(config.interstitial.latencySeconds, [this, fill, traits, onLoaded] {
        if (!onLoaded) return;
        if (!fill) return onLoaded(nullptr, config.noFill);
        onLoaded(std::make_shared<SimInterstitial>(traits, OverlayKind::Interstitial), std::nullopt);
    });
}

void SimPrimaryAdNetwork::LoadRewarded(std::string adUnitId, AdRequest request, AdLoadCallback<RewardedAd> onLoaded) {
    loads.push_back({"rewarded", adUnitId, request.keywords});
    bool fill = config.rewarded.Next();
    AdTraits traits = TraitsOf(config, adUnitId, "rewarded", loads.size());
    Later(config.rewarded.latencySeconds, [this, fill, traits, onLoaded] {
        if (!onLoaded) return;
        if (!fill) return onLoaded(nullptr, config.noFill);
        onLoaded(std::make_shared<SimRewarded>(traits, OverlayKind::Rewarded), std::nullopt);
    });
}

void SimPrimaryAdNetwork::LoadAppOpen(std::string adUnitId, AdRequest request, AdLoadCallback<AppOpenAd> onLoaded) {
    loads.push_back({"appOpen", adUnitId, request.keywords});
    bool fill = config.appOpen.Next();
    AdTraits traits = TraitsOf(config, adUnitId, "appOpen", loads.size());
    Later(config.appOpen.latencySeconds, [this, fill, traits, onLoaded] {
        if (!onLoaded) return;
        std::shared_ptr<AppOpenAd> ad = fill ? std::make_shared<SimAppOpen>(traits, OverlayKind::AppOpen) : nullptr;
        std::optional<AdError> error = fill ? std::nullopt : std::optional<AdError>(config.noFill);
        RunOnSdkThread([&] { onLoaded(ad, error); });
    });
}

void SimPrimaryAdNetwork::LoadNativeOverlay(std::string adUnitId, AdRequest request, NativeAdOptions,
                                            AdLoadCallback<NativeOverlayAd> onLoaded) {
    loads.push_back({"native", adUnitId, request.keywords});
    bool fill = config.native.Next();
    AdTraits traits = TraitsOf(config, adUnitId, "native", loads.size());
    Later(config.native.latencySeconds, [this, fill, traits, onLoaded] {
        if (!onLoaded) return;
        if (!fill) return onLoaded(nullptr, config.noFill);
        onLoaded(std::make_shared<SimNativeOverlay>(traits), std::nullopt);
    });
}

void SimPrimaryAdNetwork::NotifyApplicationPause(bool paused) {
    AppState state = paused ? AppState::Background : AppState::Foreground;
    if (lastState_ == state) return;
    lastState_ = state;
    OnAppStateChanged.Invoke(state);
}

}  // namespace platform
