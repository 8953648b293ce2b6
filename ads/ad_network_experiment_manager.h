#pragma once
// Which ad set-up serves this user: the first network (with the second beside it) or the mediation
// network. A choice exists from the first moment (the cached or default network); a resolution
// routine then waits for the backend, reads the remote value "ads_network" and marks the choice ready.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/core.h"
#include "platform/task.h"
#include "shell/firebase_manager.h"

namespace ads {

enum class RuntimeAdNetwork { AdMob = 0, AppLovinMax = 1 };
const char* RuntimeAdNetworkName(RuntimeAdNetwork n);

enum class AdExperimentResolveSource {
    None = 0,
    StartupDefault = 1,
    StartupCache = 2,
    FirebaseRemoteConfig = 3,
    FailureCache = 4,
    FailureDefault = 5,
    LocalDebugOverride = 6,
    FirebaseManagerTimeout = 7,
    FirebaseManagerUnavailable = 8,
};
const char* AdExperimentResolveSourceName(AdExperimentResolveSource s);

class AdNetworkExperimentManager : public engine::Behaviour {
public:
    static constexpr const char* RemoteConfigKey = "ads_network";
    static constexpr const char* CachedNetworkPrefsKey = "cached_ads_network";
    static constexpr const char* CachedFetchTimePrefsKey = "cached_ads_network_fetch_time";

    static engine::Ref<AdNetworkExperimentManager> Instance;

    // Designer settings.
    bool autoInitializeOnStart = true;
    std::string defaultNetwork = "admob";
    float startupTimeoutSeconds = 4;
    bool waitForFirebaseManagerBeforeRemoteConfig = true;
    float firebaseManagerWaitTimeoutSeconds = 10;
    bool useCachedValueOnFailure = true;
    bool useLocalDebugOverride = false;
    RuntimeAdNetwork localDebugNetwork = RuntimeAdNetwork::AdMob;
    uint64_t fetchTimeoutInMilliseconds = 8000;
    uint64_t minimumFetchIntervalInMilliseconds = 3600000;
    bool forceFetchEveryLaunch = false;

    // State, read-only to others.
    bool IsReady = false;
    bool IsInitializing = false;
    RuntimeAdNetwork CurrentNetwork = RuntimeAdNetwork::AdMob;
    AdExperimentResolveSource ResolveSource = AdExperimentResolveSource::None;
    bool UsedFirebaseValue = false;
    bool UsedCachedValue = false;
    bool UsedDefaultValue = false;
    bool UsedLocalDebugOverride = false;
    bool WaitedForFirebaseManager = false;
    bool FirebaseManagerReadyBeforeRemoteConfig = false;
    std::string LastRawRemoteValue;
    std::string LastCachedFetchTimeUtc;
    std::string LastFirebaseManagerWaitStatus;
    // Raised once when resolution finishes; a throwing listener is logged and stops nothing.
    shell::SharedEvent<RuntimeAdNetwork> OnReady;

    bool IsAdMobSelected() const { return CurrentNetwork == RuntimeAdNetwork::AdMob; }
    bool IsMaxSelected() const { return CurrentNetwork == RuntimeAdNetwork::AppLovinMax; }

    AdNetworkExperimentManager() = default;
    AdNetworkExperimentManager(const AdNetworkExperimentManager& o);

    // Creates the object "AdNetworkExperimentManager" (which pre-selects at once) when none exists.
    static void EnsureExists();
    // Ensures the instance, starts resolution when idle, and ends when the choice is ready or after
    // the effective bound of real time.
    static engine::Routine WaitUntilReady(float timeoutSeconds);
    float GetEffectiveWaitUntilReadyTimeout(float requestedTimeoutSeconds) const;
    static RuntimeAdNetwork GetSelectedNetworkSafe();
    static bool IsMaxRuntimeSelected();
    static bool IsAdMobRuntimeSelected();

    // "admob" or "max" for a raw remote value; logs the unknown-value warning.
    std::string NormalizeNetwork(const std::string* raw) const;

    // The resolution routine (started at Start or by WaitUntilReady, whichever comes first).
    engine::Routine Resolve();

    std::string GetDebugStatus() const;
    void DebugPrintStatus() const;
    void DebugForceAdMob();
    void DebugForceMax();
    void DebugClearCache();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyValue(const std::string* raw, bool cache, AdExperimentResolveSource source);
    void WriteCache(const std::string& normalized);
    void FailureFallback();
    void Finish();
    engine::Routine WaitForBackend();
    template <class T>
    engine::Routine WaitForTask(std::shared_ptr<platform::Task<T>> task, float bound);
};

}  // namespace ads
