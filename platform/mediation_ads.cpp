/*
 * Simulates an ad mediation SDK, reporting results through events raised from delayed steps. A
 * full-screen ad goes from Load into the ready set of its format, and ShowAd takes it out once the
 * shared overlay accepts it, so each further showing needs another load. Banners live in a map by
 * id, where loading and showing are independent flags that SyncBanner combines into what the
 * overlay displays. Requests to start, load, show, hide, create or destroy are noted in calls
 * before any check, so ignored ones appear there too.
 */
#include "platform/mediation_ads.h"

#include "platform/ad_overlay.h"
#include "platform/settings.h"

namespace platform {

const char* MediationErrorCodeName(MediationErrorCode c) {
    switch (c) {
        case MediationErrorCode::Unspecified:
            return "Unspecified";
        case MediationErrorCode::NoFill:
            return "NoFill";
        case MediationErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case MediationErrorCode::NetworkError:
            return "NetworkError";
        case MediationErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case MediationErrorCode::NoNetwork:
            return "NoNetwork";
        case MediationErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case MediationErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
    }
    return "?";
}

namespace {
SimFill FillFrom(const char* pointer, double latency) {
    SimFill f;
    // The latency is set before Configure, so it serves as the default that the settings can
    // replace.
    f.latencySeconds = latency;
    f.Configure(Settings::Find(pointer));
    return f;
}
// Callers cast Format to int, so these numbers have to follow the order of its values.
const char* FormatName(int f) { return f == 0 ? "INTER" : f == 1 ? "REWARDED" : "APPOPEN"; }
}  // namespace

SimMediationNetwork::SimMediationNetwork() : config(ConfigFromSettings()) {}

// The overlay is shared and would keep the banners after this object is gone. An overlayId of 0
// means that none was added.
SimMediationNetwork::~SimMediationNetwork() {
    for (auto& [id, b] : banners_) {
        if (b.overlayId) AdOverlayModel::Get().RemoveBanner(b.overlayId);
    }
}

SimMediationNetwork::Config SimMediationNetwork::ConfigFromSettings() {
    Config c;
    c.displayName = Settings::GetString("/ads/mediation/displayName", c.displayName);
    c.initSeconds = Settings::GetNumber("/ads/mediation/initSeconds", c.initSeconds);
    c.countryCode = Settings::GetString("/ads/mediation/countryCode", c.countryCode);
    c.networkName = Settings::GetString("/ads/mediation/networkName", c.networkName);
    c.revenue = Settings::GetNumber("/ads/mediation/revenue", c.revenue);
    c.banner = FillFrom("/ads/mediation/banner", 0.5);
    c.interstitial = FillFrom("/ads/mediation/interstitial", 0.8);
    c.rewarded = FillFrom("/ads/mediation/rewarded", 1.0);
    c.appOpen = FillFrom("/ads/mediation/appOpen", 0.8);
    c.adSeconds = Settings::GetFloat("/ads/overlay/adSeconds", c.adSeconds);
    c.autoCloseSeconds = Settings::GetFloat("/ads/overlay/autoCloseSeconds", c.autoCloseSeconds);
    c.reward.label = Settings::GetString("/ads/mediation/rewardLabel", c.reward.label);
    c.reward.amount = Settings::GetInt("/ads/mediation/rewardAmount", c.reward.amount);
    return c;
}

void SimMediationNetwork::InitializeSdk() {
    calls.push_back({"init", ""});
    // A repeated call neither restarts the delay nor raises OnSdkInitialized a second time.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    Later(config.initSeconds, [this] {
        initializing_ = false;
        initialized_ = true;
        OnSdkInitialized.Invoke(SdkConfiguration{config.countryCode, true});
    });
}

MediationFormatEvents& SimMediationNetwork::EventsOf(Format f) {
    return f == Format::Interstitial ? Interstitial : f == Format::Rewarded ? Rewarded : AppOpen;
}

SimFill& SimMediationNetwork::FillOf(Format f) {
    return f == Format::Interstitial ? config.interstitial : f == Format::Rewarded ? config.rewarded : config.appOpen;
}

MediationAdInfo SimMediationNetwork::Info(Format f, const std::string& id) const {
    return MediationAdInfo{id, FormatName(static_cast<int>(f)), config.networkName, "", config.revenue};
}

void SimMediationNetwork::Load(Format f, const std::string& id) {
    calls.push_back({std::string("load ") + FormatName(static_cast<int>(f)), id});
    // The fill is drawn at the call, so scripted outcomes follow the order of the Load calls even
    // when latencies differ.
    bool fill = FillOf(f).Next();
    Later(FillOf(f).latencySeconds, [this, f, id, fill] {
        // Checked when the delay ends: a load requested before the SDK is up still succeeds if
        // initialization finishes in the meantime.
        if (!initialized_) {
            EventsOf(f).OnAdLoadFailed.Invoke(id, {MediationErrorCode::Unspecified, "The SDK has not been started."});
            return;
        }
        if (!fill) {
            EventsOf(f).OnAdLoadFailed.Invoke(id, {MediationErrorCode::NoFill, "No Fill"});
            return;
        }
        // The ad is marked ready before the event, so a handler may show it at once.
        ReadySet(f).insert(id);
        EventsOf(f).OnAdLoaded.Invoke(id, Info(f, id));
    });
}

void SimMediationNetwork::ShowAd(Format f, const std::string& id) {
    calls.push_back({std::string("show ") + FormatName(static_cast<int>(f)), id});
    Later(0, [this, f, id] {
        auto& events = EventsOf(f);
        MediationAdInfo info = Info(f, id);
        if (!Ready(f, id)) {
            events.OnAdDisplayFailed.Invoke(id, {MediationErrorCode::FullscreenAdNotReady, "Ad not ready"}, info);
            return;
        }
        if (config.showFails) {
            // A scripted failure uses up the ad, unlike a refusal by the overlay further down,
            // which leaves it ready for another try.
            ReadySet(f).erase(id);
            events.OnAdDisplayFailed.Invoke(id, {MediationErrorCode::Unspecified, "Simulated failure to show."}, info);
            return;
        }
        AdOverlayModel::Presentation p;
        p.kind = f == Format::Rewarded  ? OverlayKind::Rewarded
                 : f == Format::AppOpen ? OverlayKind::AppOpen
                                        : OverlayKind::Interstitial;
        p.network = config.displayName;
        p.adUnit = id;
        p.duration = config.adSeconds;
        // The closing delay counts from the end of the ad: 5 seconds of ad and a setting of 2
        // close it after 7. A negative setting passes -1 on instead of a sum that could come out
        // positive.
        p.autoCloseAfter = config.autoCloseSeconds >= 0 ? config.adSeconds + config.autoCloseSeconds : -1;
        // The overlay holds these callbacks and may outlast this object, so each one checks the
        // token before touching a member.
        std::weak_ptr<char> alive = token();
        if (f == Format::Rewarded) {
            // The reward is tied to the end of the countdown, not to the close, so it does not
            // wait for OnAdHidden.
            p.onCountdownEnd = [this, alive, id, info] {
                if (alive.lock()) OnRewardedAdReceivedReward.Invoke(id, config.reward, info);
            };
        }
        p.onClick = [this, alive, f, id, info] {
            if (alive.lock()) EventsOf(f).OnAdClicked.Invoke(id, info);
        };
        p.onClosed = [this, alive, f, id, info](bool) {
            if (alive.lock()) EventsOf(f).OnAdHidden.Invoke(id, info);
        };
        if (!AdOverlayModel::Get().Present(std::move(p))) {
            events.OnAdDisplayFailed.Invoke(
                id, {MediationErrorCode::FullscreenAdAlreadyShowing, "Another ad is showing"}, info);
            return;
        }
        // Removed before the events, so a handler of OnAdDisplayed that asks for readiness gets no
        // and can start the next load.
        ReadySet(f).erase(id);
        events.OnAdDisplayed.Invoke(id, info);
        events.OnAdRevenuePaid.Invoke(id, info);
    });
}

void SimMediationNetwork::CreateBanner(const std::string& id, BannerPosition) {
    calls.push_back({"banner create", id});
    // An existing id starts no second load, even if its first one got no fill; DestroyBanner has
    // to remove the entry first.
    if (banners_.count(id)) return;
    // The entry exists before the load ends, so a ShowBanner or a colour set during the wait is
    // kept.
    banners_[id] = BannerState{};
    bool fill = config.banner.Next();
    Later(config.banner.latencySeconds, [this, id, fill] {
        // Looked up again because the banner may have been destroyed during the wait; then no
        // event is raised.
        auto it = banners_.find(id);
        if (it == banners_.end()) return;
        if (!fill) {
            Banner.OnAdLoadFailed.Invoke(id, {MediationErrorCode::NoFill, "No Fill"});
            return;
        }
        // This has to come before SyncBanner, which adds an overlay banner only for a loaded
        // entry.
        it->second.loaded = true;
        SyncBanner(id);
        MediationAdInfo info{id, "BANNER", config.networkName, "", config.revenue};
        Banner.OnAdLoaded.Invoke(id, info);
        Banner.OnAdRevenuePaid.Invoke(id, info);
    });
}

void SimMediationNetwork::SetBannerBackgroundColor(const std::string& id, engine::Color color) {
    // The colour is only stored for bannerColor to return; an unknown id is ignored.
    if (auto it = banners_.find(id); it != banners_.end()) it->second.color = color;
}

void SimMediationNetwork::ShowBanner(const std::string& id) {
    calls.push_back({"banner show", id});
    if (auto it = banners_.find(id); it != banners_.end()) {
        it->second.shown = true;
        SyncBanner(id);
    }
}

void SimMediationNetwork::HideBanner(const std::string& id) {
    calls.push_back({"banner hide", id});
    if (auto it = banners_.find(id); it != banners_.end()) {
        // The overlay banner is kept and merely made invisible, so showing it again needs no new
        // load.
        it->second.shown = false;
        SyncBanner(id);
    }
}

void SimMediationNetwork::DestroyBanner(const std::string& id) {
    calls.push_back({"banner destroy", id});
    auto it = banners_.find(id);
    if (it == banners_.end()) return;
    // The overlay's id is stored in the entry, so it must be used before the entry is erased.
    if (it->second.overlayId) AdOverlayModel::Get().RemoveBanner(it->second.overlayId);
    banners_.erase(it);
}

bool SimMediationNetwork::bannerVisible(const std::string& id) const {
    auto it = banners_.find(id);
    return it != banners_.end() && it->second.overlayId && AdOverlayModel::Get().bannerVisible(it->second.overlayId);
}

engine::Color SimMediationNetwork::bannerColor(const std::string& id) const {
    auto it = banners_.find(id);
    // An unknown id gives fully transparent black.
    return it == banners_.end() ? engine::Color{0, 0, 0, 0} : it->second.color;
}

void SimMediationNetwork::SyncBanner(const std::string& id) {
    // Indexing would create an entry for an unknown id, so callers make sure that it exists first.
    auto& b = banners_[id];
    // The overlay banner is added once, at the first sync after loading. If ShowBanner comes
    // first, shown is true but there is no overlay yet and nothing happens; the sync after the
    // load then adds it and makes it visible.
    if (!b.overlayId && b.loaded) {
        std::weak_ptr<char> alive = token();
        b.overlayId = AdOverlayModel::Get().AddBanner(config.displayName, id, false, [this, alive, id] {
            if (alive.lock())
                Banner.OnAdClicked.Invoke(id, MediationAdInfo{id, "BANNER", config.networkName, "", config.revenue});
        });
    }
    if (b.overlayId) AdOverlayModel::Get().SetBannerVisible(b.overlayId, b.loaded && b.shown);
}

}  // namespace platform
