/*
 * Drives two app-open ad slots through load, show and reload. LoadSlot probes the connection, asks
 * the network for an ad and waits for OnLoadResult, which arrives through a mutex-guarded queue
 * that Update drains. A result either fills the slot or schedules a retry on the other slot, and a
 * filled slot is shown by ShowRoutine, at once during the first run and on resume later. The ad's
 * closed and failed events restore the screen and schedule a reload of the same slot. Awake must
 * run before anything is queued, because queuing is refused while no instance is set.
 */
#include "ads/app_open_ad_controller.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <mutex>

#include "ads/ad_flags.h"
#include "ads/admob_ads.h"
#include "engine/core/application.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "shell/internet_checker.h"
#include "shell/loading.h"

namespace ads {

engine::Ref<AppOpenAdController_Seperate> AppOpenAdController_Seperate::instance;

namespace {

// Limit handed to the connectivity probe before a load and before a show.
constexpr float kProbeSeconds = 3;

// The network's thread pushes while the main loop pops, so items is touched only with mutex held.
struct MainThreadQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> items;
};

// A function-local static is built on first use, so the queue exists whichever thread asks for it
// first.
MainThreadQueue& Queue() {
    static MainThreadQueue q;
    return q;
}

void ClearQueue() {
    std::lock_guard lock(Queue().mutex);
    Queue().items.clear();
}

}  // namespace

AppOpenAdController_Seperate::AppOpenAdController_Seperate()
    : _adUnitId1(platform::Settings::GetString("/ads/units/appOpen/unit1")),
      _adUnitId2(platform::Settings::GetString("/ads/units/appOpen/unit2")) {}

// Copies only the test switch and the unit ids. Loaded ads, flags, running routines and the
// listener id start at their defaults, so two controllers never share a slot's ad through copying.
AppOpenAdController_Seperate::AppOpenAdController_Seperate(const AppOpenAdController_Seperate& o)
    : Behaviour(o), isTesting(o.isTesting), _adUnitId1(o._adUnitId1), _adUnitId2(o._adUnitId2) {}

// The newest controller takes over as instance, and callbacks queued under an earlier one are
// dropped. The slot fields are not touched here.
void AppOpenAdController_Seperate::Awake() {
    instance = this;
    ClearQueue();
    engine::Log::Info("[AppOpenAdController] All app-open state was reset.");
}

// isTesting has to be set before Start runs; both slots then request the same test unit.
void AppOpenAdController_Seperate::Start() {
    if (isTesting) _adUnitId1 = _adUnitId2 = platform::PrimaryAdNetwork::kTestAppOpenUnit;
}

// The queue is shared by all controllers, so only the current instance drains it.
void AppOpenAdController_Seperate::Update() {
    if (instance.get() == this) ProcessMainThreadQueue();
}

// ---------------------------------------------------------------- queue

void AppOpenAdController_Seperate::EnqueueToMainThread(std::function<void()> callback) {
    if (!callback || engine::Application::quitRequested() || !instance) return;
    std::lock_guard lock(Queue().mutex);
    Queue().items.push_back(std::move(callback));
}

// The lock covers just the pop, not the call: a callback may queue another one without deadlocking
// on the non-recursive mutex. Callbacks added meanwhile run in the same drain. An exception is
// logged and the rest of the queue still runs.
void AppOpenAdController_Seperate::ProcessMainThreadQueue() {
    for (;;) {
        std::function<void()> next;
        {
            std::lock_guard lock(Queue().mutex);
            if (Queue().items.empty()) return;
            next = std::move(Queue().items.front());
            Queue().items.pop_front();
        }
        if (!next) continue;
        try {
            next();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[AppOpenAdController] A queued callback threw: ") + e.what());
        } catch (...) {
            engine::Log::Error("[AppOpenAdController] A queued callback threw.");
        }
    }
}

size_t AppOpenAdController_Seperate::queuedCallbacks() {
    std::lock_guard lock(Queue().mutex);
    return Queue().items.size();
}

// The overlay is looked up when the callback runs, not when it is queued, so one that has gone by
// then is simply skipped.
void AppOpenAdController_Seperate::InvokeHideLoading() {
    EnqueueToMainThread([] {
        try {
            if (auto* loading = shell::Loading::ins.get()) loading->HideLoading();
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("Failed to call HideLoading: ") + e.what());
        }
    });
}

void AppOpenAdController_Seperate::SetNativeAdActive(bool active) {
    EnqueueToMainThread([active] {
        auto* manifest = DynamicControl::DynamicGames::ins.get();
        if (manifest && manifest->NativeAd) manifest->NativeAd->SetActive(active);
    });
}

// ---------------------------------------------------------------- loading

engine::Routine AppOpenAdController_Seperate::LoadSlot(int slot) {
    // The controller can be destroyed while the routine is suspended, so self is tested after each
    // wait before any member is used.
    engine::Ref<AppOpenAdController_Seperate> self = this;
    if (Loading(slot)) co_return;
    if (isAppPaused) {
        Loading(slot) = false;
        shouldShowOnResume = true;
        co_return;
    }
    // Stays empty if the probe gives no answer, which value_or(false) below treats as offline.
    auto connected = std::make_shared<std::optional<bool>>();
    co_await shell::InternetChecker::HasActiveInternetConnection(kProbeSeconds, connected);
    if (!self) co_return;
    if (!connected->value_or(false)) {
        engine::Log::Warning(slot == 1 ? "No valid internet connection - skipping App Open Ad load."
                                       : "No valid internet connection - skipping App Open Ad 2 load.");
        InvokeHideLoading();
        co_return;
    }
    // Read after the probe, so its waiting time counts towards expiry. A slot that still holds a
    // showable, unexpired ad is left as it is.
    auto now = engine::Clock::UtcNow();
    if (Ad(slot) && Ad(slot)->CanShowAd() && now < Expiry(slot)) co_return;

    // Raised only once the early exits are behind, so none of them can leave the slot marked as
    // loading.
    Loading(slot) = true;
    // Shared with the result callback, which may run after this routine has ended and still needs
    // a valid flag to write.
    auto loaded = std::make_shared<bool>(false);
    double started = engine::Time::timeAsDouble();
    // An ad loaded at 10:00 expires at 14:00 sharp: at that instant it no longer counts as usable
    // above and is dropped here. While the app is paused Destroy is skipped and only the reference
    // is released.
    if (Ad(slot) && now >= Expiry(slot)) {
        if (!isAppPaused) {
            try {
                Ad(slot)->Destroy();
            } catch (...) {}
        }
        Ad(slot).reset();
    }
    engine::Log::Info(slot == 1 ? "---openapp--> Loading the app open ad."
                                : "---openapp--> Loading the app open 2 ad.");
    platform::Services::Get().primaryAds().LoadAppOpen(
        slot == 1 ? _adUnitId1 : _adUnitId2, platform::AdRequest{},
        [self, slot, loaded](std::shared_ptr<platform::AppOpenAd> ad, std::optional<platform::AdError> error) {
            // Delivered on the network's thread: handled by the main loop.
            EnqueueToMainThread([self, slot, loaded, ad, error] {
                if (self) self->OnLoadResult(slot, ad, error, loaded);
            });
        });
    while (self && !*loaded && engine::Time::timeAsDouble() - started < kLoadBoundSeconds) co_await engine::NextFrame();
    if (!self) co_return;
    // Clearing the flag lets a later load of this slot begin. A result that comes in after the
    // bound still fills the slot through OnLoadResult, but this routine no longer shows it.
    if (!*loaded) {
        engine::Log::Warning(slot == 1 ? "App Open Ad load timeout." : "App Open Ad 2 load timeout.");
        Loading(slot) = false;
        InvokeHideLoading();
        co_return;
    }
    // True until an ad has ended or the app has gone to the background; after that a load only
    // fills the slot. A show step already running is replaced, so two slots finishing close
    // together don't run two show steps.
    if (isFirstInstanceofAppopen) {
        if (showStep_.running()) StopCoroutine(showStep_);
        if (isAppPaused)
            shouldShowOnResume = true;
        else
            StartShow();
    }
}

// Runs on the main loop from the queue, so it may change slot state without a lock.
void AppOpenAdController_Seperate::OnLoadResult(int slot, std::shared_ptr<platform::AppOpenAd> ad,
                                                std::optional<platform::AdError> error, std::shared_ptr<bool> loaded) {
    Loading(slot) = false;
    if (error || !ad) {
        engine::Log::Info(std::string(slot == 1 ? "app open ad failed to load: " : "app open ad 2 failed to load: ") +
                          (error ? error->ToString() : std::string("no ad")));
        InvokeHideLoading();
        // A failure moves on to the other slot, using that slot's own counter. If slot 1 fails
        // first and the slots keep failing in turn, the delays are 1, 1, 2, 2, 4 and 4 seconds.
        int other = slot == 1 ? 2 : 1;
        ScheduleRetry(other, std::max(1, Attempt(other) + 1));
        return;
    }
    Ad(slot) = ad;
    if (!HandlersRegistered(slot)) {
        AttachEventHandlers(slot, ad);
        HandlersRegistered(slot) = true;
    }
    AttachReloadHandlers(slot, ad);
    *loaded = true;
    // The expiry is set before LoadSlot resumes, since ShowRoutine compares against it when
    // choosing a slot.
    Expiry(slot) = engine::Clock::UtcNow().AddHours(kExpiryHours);
    Attempt(slot) = 0;
}

void AppOpenAdController_Seperate::ScheduleRetry(int slot, int attempt) { StartCoroutine(RetryLoad(slot, attempt)); }

engine::Routine AppOpenAdController_Seperate::RetryLoad(int slot, int attempt) {
    engine::Ref<AppOpenAdController_Seperate> self = this;
    // Doubles per attempt: 1, 2, 4, 8 and 16 seconds for attempts 1 to 5. Attempt 6 gives 32, cut
    // to 30, and the capped shift keeps larger attempts there without overflow. Attempts must be
    // at least 1, or the shift would be negative; callers ensure it with max.
    float delay = std::min(static_cast<float>(1 << std::min(attempt - 1, 5)), 30.f);
    co_await engine::WaitForSeconds(delay);
    if (!self) co_return;
    Attempt(slot) = attempt;
    if (Loading(slot)) co_return;
    // LoadSlot raises its loading flag only after the probe, so a step can be running while the
    // flag is still false. It is stopped so that the slot doesn't get two steps.
    if (LoadStep(slot).running()) StopCoroutine(LoadStep(slot));
    if (isAppPaused)
        shouldShowOnResume = true;
    else
        LoadStep(slot) = StartCoroutine(LoadSlot(slot));
}

// ---------------------------------------------------------------- events

void AppOpenAdController_Seperate::AttachEventHandlers(int slot, const std::shared_ptr<platform::AppOpenAd>& ad) {
    engine::Ref<AppOpenAdController_Seperate> self = this;
    ad->OnAdPaid.Add([](platform::AdValue v) {
        engine::Log::Info("App open ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
    });
    ad->OnAdImpressionRecorded.Add([] { engine::Log::Info("App open ad recorded an impression."); });
    ad->OnAdClicked.Add([] { engine::Log::Info("App open ad was clicked."); });
    ad->OnAdFullScreenContentOpened.Add([] { engine::Log::Info("App open ad full screen content opened."); });
    ad->OnAdFullScreenContentClosed.Add([self, slot] {
        if (!self) return;
        engine::Log::Info("App open ad full screen content closed.");
        self->OnAdEnded(slot);
    });
    ad->OnAdFullScreenContentFailed.Add([self, slot](platform::AdError) {
        if (self) self->OnAdEnded(slot);
    });
}

// Lowering the flag lets the slot's next ad receive its own event handlers. The native ad that
// ShowRoutine hid comes back only if the manifest switch allows it.
void AppOpenAdController_Seperate::OnAdEnded(int slot) {
    HandlersRegistered(slot) = false;
    InvokeHideLoading();
    if (FlagContains(&DG::isNativeAdtoshow, "true")) SetNativeAdActive(true);
}

void AppOpenAdController_Seperate::AttachReloadHandlers(int slot, const std::shared_ptr<platform::AppOpenAd>& ad) {
    engine::Ref<AppOpenAdController_Seperate> self = this;
    // On screen the ad counts for the facade's full-screen guard, on every ad of the slot.
    ad->OnAdFullScreenContentOpened.Add([self] {
        if (!self) return;
        self->isShowingAd = true;
        if (auto* facade = AdmobAds::AdmobAds_ins.get()) facade->SuppressAppOpenAfterFullscreenAd("App open ad opened");
    });
    // Shared ending for a closed ad and one that failed to display. A successful load has reset
    // the counter to 0, so the reload normally starts as attempt 1, one second later.
    auto ended = [self, slot](const char* reason) {
        if (!self) return;
        self->isShowingAd = false;
        if (auto* facade = AdmobAds::AdmobAds_ins.get()) facade->SuppressAppOpenAfterFullscreenAd(reason);
        self->isFirstInstanceofAppopen = false;
        self->ScheduleRetry(slot, std::max(1, self->Attempt(slot) + 1));
    };
    ad->OnAdFullScreenContentClosed.Add([ended] { ended("App open ad closed"); });
    ad->OnAdFullScreenContentFailed.Add([ended](platform::AdError) { ended("App open ad display failed"); });
}

// ---------------------------------------------------------------- showing

void AppOpenAdController_Seperate::StartShow() { showStep_ = StartCoroutine(ShowRoutine()); }

engine::Routine AppOpenAdController_Seperate::ShowRoutine() {
    engine::Ref<AppOpenAdController_Seperate> self = this;
    // The show is postponed rather than lost: OnApplicationPause starts it when the app resumes.
    if (isAppPaused) {
        shouldShowOnResume = true;
        co_return;
    }
    if (!gameObject()->activeInHierarchy() || !enabled()) co_return;
    auto connected = std::make_shared<std::optional<bool>>();
    co_await shell::InternetChecker::HasActiveInternetConnection(kProbeSeconds, connected);
    if (!self) co_return;
    // The manifest switch is read at show time, so an ad loaded earlier stays hidden if the switch
    // is off by now.
    if (!connected->value_or(false) || !FlagContains(&DG::isopenAppAdToShow, "true")) {
        InvokeHideLoading();
        engine::Log::Info("App Open Ad not ready or not to be shown.");
        co_return;
    }
    auto now = engine::Clock::UtcNow();
    // Slot 1 wins when both are ready; 0 means neither holds a showable, unexpired ad.
    int slot = 0;
    if (appOpenAd1 && appOpenAd1->CanShowAd() && now < _expireTime1)
        slot = 1;
    else if (appOpenAd2 && appOpenAd2->CanShowAd() && now < _expireTime2)
        slot = 2;
    if (!slot) co_return;
    // No app-open ad over another full-screen ad, nor right after one.
    if (auto* facade = AdmobAds::AdmobAds_ins.get()) {
        if (!facade->CanShowFullscreenAdNow("app-open " + std::to_string(slot), nullptr)) {
            InvokeHideLoading();
            co_return;
        }
    }
    // Raised after the facade has agreed and before Show, so it already holds while Show runs; a
    // throw takes it back.
    isShowingAd = true;
    try {
        Ad(slot)->Show();
    } catch (const std::exception& e) {
        isShowingAd = false;
        engine::Log::Warning(std::string(slot == 1 ? "AppOpenAd1 Show() threw: " : "AppOpenAd2 Show() threw: ") +
                             e.what());
    }
    engine::Log::Info(slot == 1 ? "Showing app open ad" : "Showing app open 2 ad.");
    SetNativeAdActive(false);
}

// Can be called repeatedly: the previous listener is removed first, so a state change is handled
// once. An id of 0 means not subscribed.
void AppOpenAdController_Seperate::AttachbackgroundEvent() {
    auto& primary = platform::Services::Get().primaryAds();
    if (appStateListener_) primary.OnAppStateChanged.Remove(appStateListener_);
    engine::Ref<AppOpenAdController_Seperate> self = this;
    appStateListener_ = primary.OnAppStateChanged.Add([self](platform::AppState state) {
        if (self) self->OnAppStateChanged(state);
    });
}

// Only records the change. The show itself starts in OnApplicationPause, which consumes
// shouldShowOnResume.
void AppOpenAdController_Seperate::OnAppStateChanged(platform::AppState state) {
    engine::Log::Info(std::string("---openapp--> App State changed to : ") + platform::AppStateName(state));
    if (state == platform::AppState::Background)
        isFirstInstanceofAppopen = false;
    else
        shouldShowOnResume = true;
}

void AppOpenAdController_Seperate::OnApplicationPause(bool paused) {
    isAppPaused = paused;
    if (!paused && shouldShowOnResume) {
        shouldShowOnResume = false;
        if (showStep_.running()) StopCoroutine(showStep_);
        StartShow();
    }
}

void AppOpenAdController_Seperate::OnDestroy() {
    if (instance.get() == this && appStateListener_) {
        platform::Services::Get().primaryAds().OnAppStateChanged.Remove(appStateListener_);
        appStateListener_ = 0;
    }
    // Delayed retries are not tracked here; they end at their own self check after the wait.
    for (auto* step : {&loadStep1_, &loadStep2_, &showStep_})
        if (step->running()) StopCoroutine(*step);
    // Drops pending results, so none is delivered to a controller whose slots are being released.
    ClearQueue();
    for (int slot = 1; slot <= 2; ++slot) {
        if (Ad(slot) && !isAppPaused) {
            try {
                Ad(slot)->Destroy();
            } catch (...) {}
        }
        Ad(slot).reset();
    }
    isShowingAd = false;
}

}  // namespace ads
