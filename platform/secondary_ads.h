/*
 * Separates the calls an ad network must offer from a simulation that tests can script. Callers go
 * through the abstract class in the order Initialize, Load, Show, and learn each outcome from a
 * listener struct, since the calls themselves return nothing. The simulation adds a public config
 * to steer outcomes and public records of what was asked of it.
 */
#pragma once
// The second ad network: start-up, then load and show of named placements (interstitial and
// rewarded) with listener callbacks. All callbacks arrive on the main thread.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/sim.h"

namespace platform {

// The simulation reports only Internal from this set.
enum class SecondaryInitError { Internal, InvalidArgument, AdBlockerDetected };
// The simulation reports only InitializeFailed and NoFill.
enum class SecondaryLoadError { InitializeFailed, Internal, InvalidArgument, NoFill, Timeout };
enum class SecondaryShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
    Timeout
};
enum class ShowCompletionState { Skipped, Completed, Unknown };
const char* ShowCompletionStateName(ShowCompletionState s);
const char* SecondaryShowErrorName(SecondaryShowError e);
const char* SecondaryLoadErrorName(SecondaryLoadError e);

// Any callback in the listener structs may be left empty; the simulation tests each one before
// calling it.
struct SecondaryInitListener {
    std::function<void()> onComplete;
    std::function<void(SecondaryInitError, const std::string& message)> onFailed;
};

struct SecondaryLoadListener {
    std::function<void(const std::string& placementId)> onLoaded;
    std::function<void(const std::string& placementId, SecondaryLoadError, const std::string& message)> onFailed;
};

// In the simulation a show either ends in onFailure alone, or goes through onStart and later
// reaches onComplete when the overlay closes.
struct SecondaryShowListener {
    std::function<void(const std::string& placementId, SecondaryShowError, const std::string& message)> onFailure;
    std::function<void(const std::string& placementId)> onStart;
    std::function<void(const std::string& placementId)> onClick;
    std::function<void(const std::string& placementId, ShowCompletionState)> onComplete;
};

class SecondaryAdNetwork {
public:
    static constexpr const char* kInterstitialPlacement = "Android_Interstitial";
    // Show compares against this exact name to pick the rewarded overlay; every other placement is
    // presented as an interstitial.
    static constexpr const char* kRewardedPlacement = "Android_Rewarded";

    virtual ~SecondaryAdNetwork() = default;
    virtual const std::string& displayName() const = 0;
    virtual void Initialize(std::string gameId, bool testMode, SecondaryInitListener listener) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isSupported() const = 0;
    virtual void Load(std::string placementId, SecondaryLoadListener listener) = 0;
    virtual void Show(std::string placementId, SecondaryShowListener listener) = 0;
};

class SimSecondaryAdNetwork : public SecondaryAdNetwork, public SimService {
public:
    // These initialisers double as the fallbacks in ConfigFromSettings. The constructor that takes
    // a Config does not read the settings at all.
    struct Config {
        std::string displayName = "Secondary Ads";
        double initSeconds = 0.4;
        bool initFails = false;
        SimFill load;
        std::map<std::string, bool> fillByPlacement;  // overrides load.fill per placement
        bool showFails = false;
        float adSeconds = 5;
        float autoCloseSeconds = 1;
    };

    SimSecondaryAdNetwork();
    explicit SimSecondaryAdNetwork(Config config) : config(std::move(config)) {}

    // Read afresh by the calls and their queued steps, so a test can change outcomes on a live
    // network. A load's fill is the exception: it is fixed when Load is called.
    Config config;
    std::string gameId;
    bool testMode = false;
    // Both request lists are filled on entry, before any check, so failed requests appear too.
    std::vector<std::string> loadRequests;
    std::vector<std::string> showRequests;

    const std::string& displayName() const override { return config.displayName; }
    void Initialize(std::string gameId, bool testMode, SecondaryInitListener listener) override;
    bool isInitialized() const override { return initialized_; }
    bool isSupported() const override { return true; }
    void Load(std::string placementId, SecondaryLoadListener listener) override;
    void Show(std::string placementId, SecondaryShowListener listener) override;
    // True from the moment a load is delivered until the overlay accepts a show of that placement.
    bool isLoaded(const std::string& placementId) const { return loaded_.count(placementId) > 0; }

    static Config ConfigFromSettings();

private:
    bool initialized_ = false;
    bool initializing_ = false;
    // Being a set, it counts repeated loads of one placement once: two loads still allow one show.
    std::set<std::string> loaded_;
};

}  // namespace platform
