/*
 * Plays the part of an ad network on timers: start-up, loading and showing each queue a step
 * through Later and answer through the caller's listener. They share the initialized_ flag and the
 * loaded_ set, which a delivered load adds to and an accepted show takes from, so one load pays
 * for one show. Both are checked when the queued step runs, not when the call is made. A show
 * hands its ad to the overlay model, whose click and close callbacks lead back to the listener.
 */
#include "platform/secondary_ads.h"

#include "platform/ad_overlay.h"
#include "platform/settings.h"

namespace platform {

// There is no default label, so compilers that check enum switches can point out a missing case;
// the last return only serves values cast in from outside the enum.
const char* ShowCompletionStateName(ShowCompletionState s) {
    switch (s) {
        case ShowCompletionState::Skipped:
            return "SKIPPED";
        case ShowCompletionState::Completed:
            return "COMPLETED";
        case ShowCompletionState::Unknown:
            return "UNKNOWN";
    }
    return "?";
}

const char* SecondaryShowErrorName(SecondaryShowError e) {
    switch (e) {
        case SecondaryShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case SecondaryShowError::NotReady:
            return "NOT_READY";
        case SecondaryShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case SecondaryShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case SecondaryShowError::NoConnection:
            return "NO_CONNECTION";
        case SecondaryShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case SecondaryShowError::InternalError:
            return "INTERNAL_ERROR";
        case SecondaryShowError::Timeout:
            return "TIMEOUT";
    }
    return "?";
}

// Internal maps to "INTERNAL_ERROR", the same text that SecondaryShowErrorName gives for
// InternalError, so a log needs its context to tell a load from a show.
const char* SecondaryLoadErrorName(SecondaryLoadError e) {
    switch (e) {
        case SecondaryLoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        case SecondaryLoadError::Internal:
            return "INTERNAL_ERROR";
        case SecondaryLoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case SecondaryLoadError::NoFill:
            return "NO_FILL";
        case SecondaryLoadError::Timeout:
            return "TIMEOUT";
    }
    return "?";
}

SimSecondaryAdNetwork::SimSecondaryAdNetwork() : config(ConfigFromSettings()) {}

// Passes the Config member initialisers as fallbacks, so a setting that is absent keeps the
// built-in value. initFails can come from the settings, while showFails and fillByPlacement can
// only be set in code.
SimSecondaryAdNetwork::Config SimSecondaryAdNetwork::ConfigFromSettings() {
    Config c;
    c.displayName = Settings::GetString("/ads/secondary/displayName", c.displayName);
    c.initSeconds = Settings::GetNumber("/ads/secondary/initSeconds", c.initSeconds);
    c.initFails = Settings::GetBool("/ads/secondary/initFails", c.initFails);
    // Set before Configure; the other way round, 0.7 would overwrite any latency Configure had put
    // there.
    c.load.latencySeconds = 0.7;
    c.load.Configure(Settings::Find("/ads/secondary/load"));
    // The two durations come from the overlay's settings and not from the secondary network's own
    // section.
    c.adSeconds = Settings::GetFloat("/ads/overlay/adSeconds", c.adSeconds);
    c.autoCloseSeconds = Settings::GetFloat("/ads/overlay/autoCloseSeconds", c.autoCloseSeconds);
    return c;
}

// A repeat call during or after start-up still replaces gameId and testMode, but starts nothing
// and its listener is not called.
void SimSecondaryAdNetwork::Initialize(std::string id, bool test, SecondaryInitListener listener) {
    gameId = std::move(id);
    testMode = test;
    if (initialized_ || initializing_) return;
    initializing_ = true;
    Later(config.initSeconds, [this, listener] {
        // Cleared before the outcome is known, so Initialize can be tried again after a failed
        // start.
        initializing_ = false;
        if (config.initFails) {
            if (listener.onFailed) listener.onFailed(SecondaryInitError::Internal, "Simulated start-up failure.");
            return;
        }
        initialized_ = true;
        if (listener.onComplete) listener.onComplete();
    });
}

void SimSecondaryAdNetwork::Load(std::string placementId, SecondaryLoadListener listener) {
    loadRequests.push_back(placementId);
    // Next is called even when fillByPlacement then decides, so each request uses up one step of
    // the fill script. The result is fixed here and carried into the delayed step.
    bool fill = config.load.Next();
    if (auto it = config.fillByPlacement.find(placementId); it != config.fillByPlacement.end()) fill = it->second;
    // Start-up is checked on delivery. With initSeconds 0.4 and a latency of 0.7, a Load made
    // right after Initialize succeeds, because start-up finishes 0.3 s earlier.
    Later(config.load.latencySeconds, [this, placementId, fill, listener] {
        if (!initialized_) {
            if (listener.onFailed)
                listener.onFailed(placementId, SecondaryLoadError::InitializeFailed, "Not initialized.");
            return;
        }
        if (!fill) {
            if (listener.onFailed)
                listener.onFailed(placementId, SecondaryLoadError::NoFill, "No fill for placement " + placementId);
            return;
        }
        loaded_.insert(placementId);
        if (listener.onLoaded) listener.onLoaded(placementId);
    });
}

void SimSecondaryAdNetwork::Show(std::string placementId, SecondaryShowListener listener) {
    showRequests.push_back(placementId);
    Later(0, [this, placementId, listener] {
        // Captures by reference, so it must stay within this step; the overlay callbacks below
        // live longer and copy what they need.
        auto fail = [&](SecondaryShowError e, const std::string& message) {
            if (listener.onFailure) listener.onFailure(placementId, e, message);
        };
        if (!initialized_) return fail(SecondaryShowError::NotInitialized, "Not initialized.");
        if (!loaded_.count(placementId))
            return fail(SecondaryShowError::NotReady, "Placement " + placementId + " is not ready.");
        // Leaves the placement in loaded_, so clearing showFails lets the same load be shown
        // later.
        if (config.showFails) return fail(SecondaryShowError::VideoPlayerError, "Simulated failure to show.");
        AdOverlayModel::Presentation p;
        p.kind = placementId == kRewardedPlacement ? OverlayKind::Rewarded : OverlayKind::Interstitial;
        p.network = config.displayName;
        p.adUnit = placementId;
        p.duration = config.adSeconds;
        // Counted from the start of the ad: 5 s of ad plus 1 s gives 6. A negative setting is
        // passed on as -1.
        p.autoCloseAfter = config.autoCloseSeconds >= 0 ? config.adSeconds + config.autoCloseSeconds : -1;
        // The overlay can hold these callbacks longer than this network lives. Once the token has
        // expired they do nothing.
        std::weak_ptr<char> alive = token();
        p.onClick = [alive, listener, placementId] {
            if (alive.lock() && listener.onClick) listener.onClick(placementId);
        };
        p.onClosed = [alive, listener, placementId](bool ended) {
            if (alive.lock() && listener.onComplete) {
                listener.onComplete(placementId, ended ? ShowCompletionState::Completed : ShowCompletionState::Skipped);
            }
        };
        if (!AdOverlayModel::Get().Present(std::move(p)))
            return fail(SecondaryShowError::AlreadyShowing, "Another ad is showing.");
        // Used up only after the overlay has accepted the ad, so an AlreadyShowing failure can be
        // retried without another load.
        loaded_.erase(placementId);
        if (listener.onStart) listener.onStart(placementId);
    });
}

}  // namespace platform
