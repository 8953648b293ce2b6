// The facade's first-network banners (three views with failover), the native overlay, the start-up
// preload and the second network's listener.
#include "ads/ad_clock.h"
#include "ads/ad_flags.h"
#include "ads/admob_ads.h"
#include "ads/max_ads.h"
#include "engine/core/format.h"
#include "engine/net/reachability.h"
#include "platform/services.h"
#include "shell/loading.h"

namespace ads {

namespace fmt = engine::fmt;

// Views are numbered from 1, and any number other than 1 or 2 means view 3. It returns a reference
// to the member, so callers can fill the slot through it. The handler flags beside it are indexed
// by view - 1.
std::shared_ptr<platform::BannerAdView>& AdmobAds::View(int view) {
    return view == 1 ? bannerView1 : view == 2 ? bannerView2 : bannerView3;
}

// Builds views only when none is left. As long as one of the three exists, the first found is
// shown again and nothing is created or loaded.
void AdmobAds::RequestBanner() {
    if (!started()) return;
    if (ShouldUseMaxAds()) {
        if (MaxAds* manager = EnsureMaxAdsInitialized()) manager->RequestBanner();
        return;
    }
    engine::Log::Info("Creating banner view");
    for (int v = 1; v <= 3; ++v) {
        if (View(v)) {
            View(v)->Show();
            return;
        }
    }
    CreateBannerViews();
    // The flag holds back only the load. The views are created either way, so a later LoadBannerAd
    // can use them.
    if (FlagContains(&DG::isBannerToShow, "true")) LoadBannerAd();
}

void AdmobAds::CreateBannerViews() {
    auto& primary = platform::Services::Get().primaryAds();
    const std::string ids[3] = {bannerId1, bannerId2, bannerId3};
    for (int v = 1; v <= 3; ++v) {
        // In testing all three views share the one test unit; otherwise each gets its own id.
        std::string unit = isTesting ? std::string(platform::PrimaryAdNetwork::kTestBannerUnit) : ids[v - 1];
        View(v) = primary.CreateBanner(unit, platform::AdSize::Banner(), platform::AdPosition::Bottom);
        // A new view has no handlers yet. If this flag stayed true, AttachBannerHandlers would
        // skip the view, and its load would neither set the loaded flag nor start the failover.
        bannerHandlersAttached_[v - 1] = false;
    }
}

// Starts the failover chain at view 1. Views 2 and 3 are loaded only from the failure handler of
// the view before them.
void AdmobAds::LoadBannerAd() {
    if (ShouldUseMaxAds()) {
        if (MaxAds* manager = EnsureMaxAdsInitialized()) manager->RequestBanner();
        return;
    }
    if (!bannerView1 && !bannerView2 && !bannerView3) CreateBannerViews();
    engine::Log::Info("Loading banner ad 1.");
    LoadBannerView(1);
    // Raised as soon as the load has been started, without waiting for its answer, and only while
    // the loading object is active. The mediation route returns before this point.
    if (auto* loading = shell::Loading::ins.get())
        if (loading->gameObject()->activeInHierarchy()) shell::Loading::hiding.Invoke();
}

void AdmobAds::LoadBannerView(int view) {
    auto& banner = View(view);
    // A destroyed view ends the chain quietly here.
    if (!banner) return;
    // Handlers go on before LoadAd, so an answer that comes at once is not missed.
    AttachBannerHandlers(view);
    platform::AdRequest request;
    request.keywords = {kBannerKeyword};
    banner->LoadAd(request);
}

void AdmobAds::AttachBannerHandlers(int view) {
    // Runs once per view object, although a view may be loaded many times. Repeated handlers would
    // make one failure start the next view's load several times.
    if (bannerHandlersAttached_[view - 1]) return;
    bannerHandlersAttached_[view - 1] = true;
    auto& banner = View(view);
    engine::Ref<AdmobAds> self = this;
    // The banner stores this handler itself. A shared pointer in it would form a cycle and keep
    // the banner alive after its slot is reset, so the handler holds a weak one.
    std::weak_ptr<platform::BannerAdView> weak = banner;
    banner->OnBannerAdLoaded.Add([self, view, weak] {
        auto b = weak.lock();
        // Either the facade or the view may be gone by the time the answer arrives.
        if (!self || !b) return;
        std::string response = b->GetResponseInfo().ToString();
        if (view == 1) {
            self->bannerAdloaded = true;
            engine::Log::Info("Banner loaded. Response: " + response);
            engine::Log::Info("[Banner] Loaded by adapter: " + b->GetResponseInfo().adapterClassName);
        } else if (view == 2) {
            self->bannerAd2loaded = true;
            engine::Log::Info("Banner view loaded 2 an ad with response : " + response);
        } else {
            self->bannerAd3loaded = true;
            engine::Log::Info("Banner view loaded 3 an ad with response : " + response);
        }
    });
    banner->OnBannerAdLoadFailed.Add([self, view](platform::AdError error) {
        if (!self) return;
        engine::Log::Info("Banner view " + std::to_string(view) +
                          " failed to load an ad with error : " + error.ToString());
        // Failover goes 1 to 2 to 3 and then stops: if view 1 fails with nothing loaded, view 2 is
        // tried; if that fails, view 3. A failure while any view counts as loaded starts nothing,
        // so a banner already served is not doubled.
        if (view == 3 || self->anyBannerLoaded()) return;
        engine::Log::Info(view == 1 ? "Loading banner 2 ad." : "Loading banner 3 ad.");
        self->LoadBannerView(view + 1);
    });
    banner->OnAdPaid.Add([](platform::AdValue value) {
        engine::Log::Info(fmt::Format("Banner view paid {0} {1}.", value.valueMicros, value.currencyCode));
    });
    banner->OnAdImpressionRecorded.Add([] { engine::Log::Info("Banner view recorded an impression."); });
    banner->OnAdClicked.Add([] { engine::Log::Info("Banner view was clicked."); });
    banner->OnAdFullScreenContentOpened.Add([] { engine::Log::Info("Banner view full screen content opened."); });
    banner->OnAdFullScreenContentClosed.Add([] { engine::Log::Info("Banner view full screen content closed."); });
}

// Shows at most one banner, the lowest-numbered loaded view, and does nothing when offline or when
// no view has loaded.
void AdmobAds::ShowBannerad() {
    if (!started()) return;
    if (ShouldUseMaxAds()) {
        if (MaxAds* manager = EnsureMaxAdsInitialized()) manager->ShowBannerad();
        return;
    }
    if (!engine::Reachability::reachable()) return;
    const bool loaded[3] = {bannerAdloaded, bannerAd2loaded, bannerAd3loaded};
    for (int v = 1; v <= 3; ++v) {
        // The pointer is tested as well as the flag, because destroying a view empties the slot
        // but leaves its loaded flag set.
        if (View(v) && loaded[v - 1]) {
            View(v)->Show();
            return;
        }
    }
}

void AdmobAds::HideBannerad() {
    if (!started()) return;
    if (ShouldUseMaxAds()) {
        // Reads the existing manager instead of calling EnsureMaxAdsInitialized: with no manager
        // there is no mediation banner to hide, and hiding must not create one.
        if (auto* manager = MaxAds::Instance.get()) manager->HideBannerad();
        return;
    }
    // Unlike showing, hiding has no connection check and goes through every loaded view, so a
    // banner can be removed while offline.
    const bool loaded[3] = {bannerAdloaded, bannerAd2loaded, bannerAd3loaded};
    for (int v = 1; v <= 3; ++v)
        if (View(v) && loaded[v - 1]) View(v)->Hide();
}

// Emptying the slot matters as much as Destroy: RequestBanner and LoadBannerAd create new views
// only when all three slots are empty. The same holds for DestroyAd2 and DestroyAd3.
void AdmobAds::DestroyAd() {
    if (!bannerView1) return;
    engine::Log::Info("Destroying banner1 ad.");
    bannerView1->Destroy();
    bannerView1.reset();
}

void AdmobAds::DestroyAd2() {
    if (!bannerView2) return;
    engine::Log::Info("Destroying banner2 ad.");
    bannerView2->Destroy();
    bannerView2.reset();
}

void AdmobAds::DestroyAd3() {
    if (!bannerView3) return;
    engine::Log::Info("Destroying banner3 ad.");
    bannerView3->Destroy();
    bannerView3.reset();
}

// On the mediation route this only makes sure the manager runs, so no first-network ad is loaded.
// Otherwise interstitials and the native overlay are preloaded, each under its own flag.
void AdmobAds::ShowOtherads() {
    if (ShouldUseMaxAds()) {
        EnsureMaxAdsInitialized();
        return;
    }
    if (FlagContains(&DG::isInterstitialToShow, "true")) {
        RequestInterstitial1();
        RequestInterstitial2();
        RequestInterstitial3();
    }
    if (FlagContains(&DG::isNativeAdtoshow, "true")) RequestNativeOverlayAd(false);
}

// ---------------------------------------------------------------- native overlay

void AdmobAds::RequestNativeOverlayAd(bool isFallback) {
    if (ShouldUseMaxAds()) return;
    _isFallbackAttempt = isFallback;
    engine::Log::Info(isFallback ? "[AdmobAds] Requesting Fallback NativeOverlayAd."
                                 : "[AdmobAds] Requesting Primary NativeOverlayAd.");
    // Both ids are read again on every request, so a change of isTesting or of the unit fields
    // takes effect with the next one.
    if (isTesting) {
        _nativeOverlayAdUnitIdPrimary = _nativeOverlayAdUnitIdFallback = platform::PrimaryAdNetwork::kTestNativeUnit;
    } else {
        _nativeOverlayAdUnitIdPrimary = nativeOverlayPrimaryUnit;
        _nativeOverlayAdUnitIdFallback = nativeOverlayFallbackUnit;
    }
    std::string unit = isFallback ? _nativeOverlayAdUnitIdFallback : _nativeOverlayAdUnitIdPrimary;
    // The old overlay goes before the new load starts. Until the answer arrives the pointer is
    // empty, and rendering, showing, hiding and destroying do nothing.
    if (_nativeOverlayAd) {
        _nativeOverlayAd->Destroy();
        _nativeOverlayAd.reset();
    }
    // Points at a string literal, so the load callback can keep the bare pointer after this method
    // has returned.
    const char* which = isFallback ? "Fallback" : "Primary";
    engine::Log::Info(std::string("[AdmobAds] Loading NativeOverlayAd → ") + which + " | ID: " + unit);
    platform::AdRequest request;
    request.keywords = {kNativeKeyword};
    platform::NativeAdOptions options;
    options.mediaAspectRatio = platform::MediaAspectRatio::Any;
    options.adChoicesPlacement = platform::AdChoicesPlacement::TopRight;
    engine::Ref<AdmobAds> self = this;
    // isFallback is captured by value, so each answer is judged by its own request even if
    // _isFallbackAttempt has changed since.
    platform::Services::Get().primaryAds().LoadNativeOverlay(
        unit, request, options,
        [self, isFallback, which](std::shared_ptr<platform::NativeOverlayAd> ad,
                                  std::optional<platform::AdError> error) {
            if (!self) return;
            if (error) {
                engine::Log::Warning(fmt::Format("[AdmobAds] NativeOverlayAd failed to load ({0}) | Error: {1}", which,
                                                 error->ToString()));
                // One retry at most: a failed primary load requests the fallback unit, and a
                // failed fallback load ends there. One request thus causes no more than two loads.
                if (!isFallback) {
                    engine::Log::Info("[AdmobAds] Retrying NativeOverlayAd with fallback ID...");
                    self->RequestNativeOverlayAd(true);
                } else {
                    engine::Log::Info("[AdmobAds] Both primary and fallback NativeOverlayAds failed to load.");
                }
                return;
            }
            // No error but no ad either: this ends the request without trying the fallback unit.
            if (!ad) {
                engine::Log::Info("[AdmobAds] NativeOverlayAd.Load returned null ad.");
                return;
            }
            engine::Log::Info(fmt::Format("[AdmobAds] NativeOverlayAd loaded successfully ({0}). Response: {1}", which,
                                          ad->GetResponseInfo().ToString()));
            // The overlay is only stored here. Putting it on screen is left to
            // RenderNativeOverlayAd and ShowNativeOverlayAd.
            self->_nativeOverlayAd = ad;
            ad->OnAdPaid.Add([](platform::AdValue value) {
                engine::Log::Info("NativeOverlayAd paid value: " + std::to_string(value.valueMicros) + " " +
                                  value.currencyCode);
            });
            ad->OnAdImpressionRecorded.Add([] { engine::Log::Info("NativeOverlayAd impression recorded."); });
            ad->OnAdClicked.Add([self] {
                if (!self) return;
                // A click may take the player out to a store. The suppression keeps an app-open ad
                // from greeting them on their return.
                self->SuppressAppOpenAfterFullscreenAd("Ad clicked / possible store redirect");
                engine::Log::Info("NativeOverlayAd was clicked.");
            });
        });
}

// Needs a finished load; before that it returns without a log line.
void AdmobAds::RenderNativeOverlayAd() {
    if (ShouldUseMaxAds() || !_nativeOverlayAd) return;
    engine::Log::Info("Rendering NativeOverlayAd.");
    platform::NativeTemplateStyle style;
    style.templateId = "medium";
    style.mainBackgroundColor = engine::Color(0.5f, 0.5f, 0.5f, 1.f);
    style.callToActionText.fontSize = 12;
    style.callToActionText.bold = true;
    style.callToActionText.textColor = engine::Color(1, 1, 1, 1);
    style.callToActionText.backgroundColor = engine::Color(0, 0, 1, 1);
    // This is the same screen edge the banner views use.
    _nativeOverlayAd->RenderTemplate(style, platform::AdPosition::Bottom);
}

void AdmobAds::ShowNativeOverlayAd() {
    if (ShouldUseMaxAds() || !_nativeOverlayAd) return;
    engine::Log::Info("Showing NativeOverlayAd.");
    _nativeOverlayAd->Show();
}

void AdmobAds::HideNativeOverlayAd() {
    if (ShouldUseMaxAds() || !_nativeOverlayAd) return;
    engine::Log::Info("Hiding NativeOverlayAd.");
    _nativeOverlayAd->Hide();
}

// Emptying the pointer after Destroy turns later render, show and hide calls into no-ops until a
// new overlay has loaded.
void AdmobAds::DestroyNativeOverlayAd() {
    if (ShouldUseMaxAds() || !_nativeOverlayAd) return;
    engine::Log::Info("Destroying NativeOverlayAd.");
    _nativeOverlayAd->Destroy();
    _nativeOverlayAd.reset();
}

// ---------------------------------------------------------------- second network listener

platform::SecondaryLoadListener AdmobAds::LoadListener() {
    // Listener calls can arrive after the facade has been destroyed. Each function holds this
    // reference and drops the call when it is empty.
    engine::Ref<AdmobAds> self = this;
    platform::SecondaryLoadListener l;
    l.onLoaded = [self](const std::string& p) {
        if (self) self->OnAdLoaded(p);
    };
    l.onFailed = [self](const std::string& p, platform::SecondaryLoadError e, const std::string& m) {
        if (self) self->OnAdFailedToLoad(p, e, m);
    };
    return l;
}

// Forwards the four show events in the same guarded way. For one ad, OnShowStart raises the
// showing flag, and OnShowComplete or OnShowFailure lowers it.
platform::SecondaryShowListener AdmobAds::ShowListener() {
    engine::Ref<AdmobAds> self = this;
    platform::SecondaryShowListener l;
    l.onFailure = [self](const std::string& p, platform::SecondaryShowError e, const std::string& m) {
        if (self) self->OnShowFailure(p, e, m);
    };
    l.onStart = [self](const std::string& p) {
        if (self) self->OnShowStart(p);
    };
    l.onClick = [self](const std::string& p) {
        if (self) self->OnShowClick(p);
    };
    l.onComplete = [self](const std::string& p, platform::ShowCompletionState s) {
        if (self) self->OnShowComplete(p, s);
    };
    return l;
}

// The first load of both placements can only start here, once the network is up. Later loads
// follow each completed show.
void AdmobAds::OnInitializationComplete() {
    auto& secondary = platform::Services::Get().secondaryAds();
    secondary.Load(platform::SecondaryAdNetwork::kInterstitialPlacement, LoadListener());
    secondary.Load(platform::SecondaryAdNetwork::kRewardedPlacement, LoadListener());
    engine::Log::Info("[AdmobAds] " + SecondNetworkName() + " start completed.");
}

void AdmobAds::OnInitializationFailed(platform::SecondaryInitError, const std::string& message) {
    engine::Log::Info("[AdmobAds] " + SecondNetworkName() + " start failed: " + message);
}

// Loading changes no facade state, so there is nothing to record.
void AdmobAds::OnAdLoaded(const std::string&) {}

// A failed load is neither logged nor retried here.
void AdmobAds::OnAdFailedToLoad(const std::string&, platform::SecondaryLoadError, const std::string&) {}

void AdmobAds::OnShowStart(const std::string& placementId) {
    SuppressAppOpenAfterFullscreenAd(SecondNetworkName() + " fullscreen started: " + placementId);
    // Raised for rewarded ads too, despite the name: it covers any full-screen ad, which the guard
    // relies on.
    InterstitialisShowingFlag = true;
    if (placementId == platform::SecondaryAdNetwork::kRewardedPlacement) engine::Log::Info("Rewarded ad show started.");
    if (placementId == platform::SecondaryAdNetwork::kInterstitialPlacement)
        engine::Log::Info("Interstitial ad show started.");
}

void AdmobAds::OnShowClick(const std::string& placementId) {
    SuppressAppOpenAfterFullscreenAd(SecondNetworkName() + " clicked / possible store redirect: " + placementId);
}

// Order matters: the cooldown starts, the flag drops, the placement reloads, and only then do
// callbacks run. A callback that asks for another ad therefore meets the cooldown and not a stale
// showing flag.
void AdmobAds::OnShowComplete(const std::string& placementId, platform::ShowCompletionState state) {
    SuppressAppOpenAfterFullscreenAd(SecondNetworkName() + " fullscreen closed: " + placementId);
    InterstitialisShowingFlag = false;
    auto& secondary = platform::Services::Get().secondaryAds();
    if (placementId == platform::SecondaryAdNetwork::kRewardedPlacement) {
        engine::Log::Info(std::string("Rewarded ad show completed: ") + platform::ShowCompletionStateName(state));
        secondary.Load(platform::SecondaryAdNetwork::kRewardedPlacement, LoadListener());
        // The id is copied because EndRewardedRequest sets it to 0. The request ends before the
        // callbacks, so code they run no longer sees one in progress.
        uint64_t request = rewardedRequest_;
        EndRewardedRequest();
        // The reward dispatch or the reward callback may destroy the facade; this reference lets
        // the code below notice.
        engine::Ref<AdmobAds> self = this;
        // Only a completed view pays, and a request pays once: if request 7 is under way and
        // rewardPaidFor_ is already 7, the reward is skipped. A request of 0 means none is under
        // way, so there is no id to compare. An ad that was not completed skips this block but
        // still reaches the closed callback.
        if (state == platform::ShowCompletionState::Completed && (request == 0 || rewardPaidFor_ != request)) {
            // Marked before anything is paid, so a second completion arriving during the dispatch
            // cannot pay for the same request again.
            rewardPaidFor_ = request;
            Checkreward(pendingAdType);
            // Runs from a local copy, since the callback may start a request that replaces the
            // member while it is still executing.
            Action rewarded = OnRewardedAdRewarded;
            RunCallback(rewarded);
        }
        // If the facade is gone its members must not be read, so the closed callback is then left
        // empty.
        Action closed = self ? OnRewardedAdClosed : nullptr;
        RunCallback(closed);
    } else if (placementId == platform::SecondaryAdNetwork::kInterstitialPlacement) {
        engine::Log::Info(std::string("Interstitial ad show completed: ") + platform::ShowCompletionStateName(state));
        secondary.Load(platform::SecondaryAdNetwork::kInterstitialPlacement, LoadListener());
        Action closed = OnInterstitialClosed;
        RunCallback(closed);
    }
}

void AdmobAds::OnShowFailure(const std::string& placementId, platform::SecondaryShowError error,
                             const std::string& message) {
    // Lowered for either placement, whether or not the show got as far as OnShowStart.
    InterstitialisShowingFlag = false;
    if (placementId == platform::SecondaryAdNetwork::kRewardedPlacement) {
        engine::Log::Info(std::string("Rewarded ad show failed: ") + platform::SecondaryShowErrorName(error) + " " +
                          message);
        // A rewarded failure also has to end the request under way, so it goes through the shared
        // path. Interstitials have no request id, so their callback is run directly below.
        FailRewardedRequest();
    } else if (placementId == platform::SecondaryAdNetwork::kInterstitialPlacement) {
        engine::Log::Info(std::string("Interstitial ad show failed: ") + platform::SecondaryShowErrorName(error) + " " +
                          message);
        Action failed = OnInterstitialFailed;
        RunCallback(failed);
    }
}

}  // namespace ads
