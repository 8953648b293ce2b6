#pragma once
// The first network's app-open ads: shown once when the app has started and again on each return
// from the background. Two units as two slots (the second is the first's fallback), a connectivity
// probe before every load and show, a 4 h expiry per slot, retries with a back-off that alternates
// between the slots, and load results (which the network reports on its own thread) queued and run
// from the main loop one by one. On screen it counts for the facade's full-screen guard.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/core.h"
#include "platform/primary_ads.h"

namespace ads {

class AppOpenAdController_Seperate : public engine::Behaviour {
public:
    // The controller the facade talks to: the latest created.
    static engine::Ref<AppOpenAdController_Seperate> instance;
    static constexpr float kLoadBoundSeconds = 6;
    static constexpr double kExpiryHours = 4;

    bool isTesting = false;
    std::string _adUnitId1, _adUnitId2;  // from the settings ("/ads/units/appOpen")

    std::shared_ptr<platform::AppOpenAd> appOpenAd1, appOpenAd2;
    // Expiry (UTC) of each slot's loaded ad.
    engine::DateTime _expireTime1, _expireTime2;
    bool isFirstInstanceofAppopen = true;
    bool handlersRegistered1 = false, handlersRegistered2 = false;
    bool isLoading1 = false, isLoading2 = false;
    int reloadAttempt1 = 0, reloadAttempt2 = 0;
    bool isAppPaused = false;
    bool shouldShowOnResume = false;
    // An app-open ad of this controller is on screen.
    bool isShowingAd = false;

    AppOpenAdController_Seperate();
    AppOpenAdController_Seperate(const AppOpenAdController_Seperate& o);

    // Subscribes to the first network's foreground / background notifications.
    void AttachbackgroundEvent();
    // The slot loads, as timed steps; the first load of a run is shown as soon as it succeeds.
    engine::Routine LoadAppOpenAd() { return LoadSlot(1); }
    engine::Routine LoadAppOpenAd2() { return LoadSlot(2); }

    // Queues a callback for the main loop (safe from any thread); dropped while no live controller
    // exists or the app is shutting down.
    static void EnqueueToMainThread(std::function<void()> callback);
    // Runs the queue to its end, once per frame.
    static void ProcessMainThreadQueue();
    static size_t queuedCallbacks();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    engine::Routine LoadSlot(int slot);
    engine::Routine ShowRoutine();
    engine::Routine RetryLoad(int slot, int attempt);
    void OnLoadResult(int slot, std::shared_ptr<platform::AppOpenAd> ad, std::optional<platform::AdError> error,
                      std::shared_ptr<bool> loaded);
    void AttachEventHandlers(int slot, const std::shared_ptr<platform::AppOpenAd>& ad);
    void AttachReloadHandlers(int slot, const std::shared_ptr<platform::AppOpenAd>& ad);
    void OnAdEnded(int slot);
    void ScheduleRetry(int slot, int attempt);
    void StartShow();
    void InvokeHideLoading();
    void SetNativeAdActive(bool active);
    void OnAppStateChanged(platform::AppState state);

    std::shared_ptr<platform::AppOpenAd>& Ad(int slot) { return slot == 1 ? appOpenAd1 : appOpenAd2; }
    engine::DateTime& Expiry(int slot) { return slot == 1 ? _expireTime1 : _expireTime2; }
    bool& Loading(int slot) { return slot == 1 ? isLoading1 : isLoading2; }
    int& Attempt(int slot) { return slot == 1 ? reloadAttempt1 : reloadAttempt2; }
    bool& HandlersRegistered(int slot) { return slot == 1 ? handlersRegistered1 : handlersRegistered2; }
    engine::Coroutine& LoadStep(int slot) { return slot == 1 ? loadStep1_ : loadStep2_; }

    engine::Coroutine loadStep1_, loadStep2_, showStep_;
    int appStateListener_ = 0;
};

}  // namespace ads
