/*
 * Picks the ad network for the run in two stages. Awake selects at once from the saved preference
 * or the default, so callers can read CurrentNetwork early; Resolve then tries Firebase Remote
 * Config and may change that choice. A remote value is normalised, applied and cached for later
 * starts, while a failed step goes through FailureFallback, and both routes end in Finish, which
 * sets IsReady and raises OnReady. WaitUntilReady polls IsReady in real time, so code that must
 * not act on a provisional network waits there first. State is shared through the static Instance
 * and two PlayerPrefs keys.
 */
#include "ads/ad_network_experiment_manager.h"

#include <algorithm>
#include <exception>

#include "ads/ad_clock.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/prefs/prefs.h"
#include "platform/services.h"
#include "shell/firebase_manager.h"

namespace ads {

using engine::PlayerPrefs;
namespace fmt = engine::fmt;

// Set by Awake and cleared by OnDestroy of the object it refers to; the static entry points reach
// the manager through it.
engine::Ref<AdNetworkExperimentManager> AdNetworkExperimentManager::Instance;

namespace {

// These canonical texts are what WriteCache stores. They must stay in the alias lists below,
// because a cached value passes through NormalizeNetwork again when it is read.
constexpr const char* kAdMobText = "admob";
constexpr const char* kMaxText = "max";
constexpr const char* kAdMobAliases[] = {"admob", "google", "google_ads", "google_admob", "googleads"};
constexpr const char* kMaxAliases[] = {"max", "applovin", "applovin_max", "applovinmax", "app_lovin", "app_lovin_max"};

// Compares exactly, so the caller has to trim and lower-case the text first. N is deduced from the
// array, which lets the two lists differ in length.
template <size_t N>
bool OneOf(const std::string& s, const char* const (&list)[N]) {
    return std::any_of(std::begin(list), std::end(list), [&](const char* a) { return s == a; });
}

bool Blank(const std::string& s) { return fmt::Trim(s).empty(); }

// Seven fractional digits and a literal Z; the quotes in the pattern keep the separators from
// being read as format letters.
std::string UtcStamp() { return engine::Clock::UtcNow().ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff'Z'"); }

}  // namespace

const char* RuntimeAdNetworkName(RuntimeAdNetwork n) {
    return n == RuntimeAdNetwork::AppLovinMax ? "AppLovinMax" : "AdMob";
}

// The switch has no default label, so a compiler can warn when a new enumerator lacks a name. A
// value outside the enum falls through to the last return.
const char* AdExperimentResolveSourceName(AdExperimentResolveSource s) {
    switch (s) {
        case AdExperimentResolveSource::None:
            return "None";
        case AdExperimentResolveSource::StartupDefault:
            return "StartupDefault";
        case AdExperimentResolveSource::StartupCache:
            return "StartupCache";
        case AdExperimentResolveSource::FirebaseRemoteConfig:
            return "FirebaseRemoteConfig";
        case AdExperimentResolveSource::FailureCache:
            return "FailureCache";
        case AdExperimentResolveSource::FailureDefault:
            return "FailureDefault";
        case AdExperimentResolveSource::LocalDebugOverride:
            return "LocalDebugOverride";
        case AdExperimentResolveSource::FirebaseManagerTimeout:
            return "FirebaseManagerTimeout";
        case AdExperimentResolveSource::FirebaseManagerUnavailable:
            return "FirebaseManagerUnavailable";
    }
    return "None";
}

// Copies the designer settings only. Readiness, the chosen network, the Used flags and the OnReady
// listeners start fresh in the copy, since a clone has resolved nothing itself. A new setting must
// be added to this list or clones will get its default.
AdNetworkExperimentManager::AdNetworkExperimentManager(const AdNetworkExperimentManager& o)
    : Behaviour(o),
      autoInitializeOnStart(o.autoInitializeOnStart),
      defaultNetwork(o.defaultNetwork),
      startupTimeoutSeconds(o.startupTimeoutSeconds),
      waitForFirebaseManagerBeforeRemoteConfig(o.waitForFirebaseManagerBeforeRemoteConfig),
      firebaseManagerWaitTimeoutSeconds(o.firebaseManagerWaitTimeoutSeconds),
      useCachedValueOnFailure(o.useCachedValueOnFailure),
      useLocalDebugOverride(o.useLocalDebugOverride),
      localDebugNetwork(o.localDebugNetwork),
      fetchTimeoutInMilliseconds(o.fetchTimeoutInMilliseconds),
      minimumFetchIntervalInMilliseconds(o.minimumFetchIntervalInMilliseconds),
      forceFetchEveryLaunch(o.forceFetchEveryLaunch) {}

// Relies on Awake running inside AddComponent: that is what sets Instance before the callers below
// read it.
void AdNetworkExperimentManager::EnsureExists() {
    if (Instance) return;
    engine::GameObject::Create("AdNetworkExperimentManager")->AddComponent<AdNetworkExperimentManager>();
}

// Maps free text to one of the two canonical names. For example " AppLovin " is trimmed and
// lower-cased to "applovin", found among the MAX aliases and returned as "max". An unlisted "foo"
// logs the warning and takes the network of defaultNetwork, "admob" with the shipped setting.
std::string AdNetworkExperimentManager::NormalizeNetwork(const std::string* raw) const {
    // A null or blank value takes defaultNetwork exactly as typed. A default of "MAX" therefore
    // misses the alias tests, logs the warning and is still recognised by the lower-cased test at
    // the end.
    std::string candidate = (!raw || Blank(*raw)) ? defaultNetwork : fmt::ToLowerInvariant(fmt::Trim(*raw));
    if (OneOf(candidate, kAdMobAliases)) return kAdMobText;
    if (OneOf(candidate, kMaxAliases)) return kMaxText;
    engine::Log::Warning("[AdExperiment] Unknown ad network value: " + (raw ? *raw : std::string()) +
                         ". Falling back to defaultNetwork: " + defaultNetwork);
    // The result is always one of the two names: a blank or unrecognised default ends as "admob".
    if (Blank(defaultNetwork)) return kAdMobText;
    return OneOf(fmt::ToLowerInvariant(fmt::Trim(defaultNetwork)), kMaxAliases) ? kMaxText : kAdMobText;
}

// Sets the network and its source together. The Used flags are left to the caller, which must set
// them to match.
void AdNetworkExperimentManager::ApplyValue(const std::string* raw, bool cache, AdExperimentResolveSource source) {
    std::string normalized = NormalizeNetwork(raw);
    CurrentNetwork = normalized == kMaxText ? RuntimeAdNetwork::AppLovinMax : RuntimeAdNetwork::AdMob;
    ResolveSource = source;
    // Callers pass false for values that came from the cache or the default; storing those again
    // would renew the fetch time without a fetch.
    if (cache) WriteCache(normalized);
}

// Stores the name and its time stamp as a pair and saves at once, so the choice does not depend on
// a later save. LastCachedFetchTimeUtc is kept equal to the stored stamp.
void AdNetworkExperimentManager::WriteCache(const std::string& normalized) {
    std::string stamp = UtcStamp();
    PlayerPrefs::SetString(CachedNetworkPrefsKey, normalized);
    PlayerPrefs::SetString(CachedFetchTimePrefsKey, stamp);
    LastCachedFetchTimeUtc = stamp;
    PlayerPrefs::Save();
}

// The first manager becomes the instance and survives scene loads. A later one destroys its whole
// game object and returns before touching preferences or state.
void AdNetworkExperimentManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());

    LastCachedFetchTimeUtc = PlayerPrefs::GetString(CachedFetchTimePrefsKey, "");
    // useCachedValueOnFailure governs this start-up read as well as the failure path. With it off,
    // start-up selects defaultNetwork even if a cached name exists.
    if (useCachedValueOnFailure && PlayerPrefs::HasKey(CachedNetworkPrefsKey)) {
        std::string cached = PlayerPrefs::GetString(CachedNetworkPrefsKey);
        // The cached text is normalised again, so an edited or outdated entry still yields a valid
        // network.
        ApplyValue(&cached, false, AdExperimentResolveSource::StartupCache);
        UsedCachedValue = true;
        UsedDefaultValue = false;
        engine::Log::Info("[AdExperiment] Startup cached network: " + cached +
                          " | Selected Network = " + RuntimeAdNetworkName(CurrentNetwork) +
                          " | Cached Fetch Time UTC = " + LastCachedFetchTimeUtc);
    } else {
        ApplyValue(&defaultNetwork, false, AdExperimentResolveSource::StartupDefault);
        UsedCachedValue = false;
        UsedDefaultValue = true;
        engine::Log::Info("[AdExperiment] Startup default network: " + defaultNetwork +
                          " | Selected Network = " + RuntimeAdNetworkName(CurrentNetwork));
    }
}

void AdNetworkExperimentManager::Start() {
    // The Instance test keeps a duplicate rejected by Awake from starting a resolution of its own.
    if (Instance.get() == this && autoInitializeOnStart) StartCoroutine(Resolve());
}

void AdNetworkExperimentManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the surviving manager.
    if (Instance.get() == this) Instance = nullptr;
}

// Reads the preferences again instead of keeping the start-up choice, so a network cached since
// then, for instance by DebugForceMax, is taken. It also restores the Used flags that Resolve
// cleared. The caller must still call Finish.
void AdNetworkExperimentManager::FailureFallback() {
    LastCachedFetchTimeUtc = PlayerPrefs::GetString(CachedFetchTimePrefsKey, "");
    if (useCachedValueOnFailure && PlayerPrefs::HasKey(CachedNetworkPrefsKey)) {
        std::string cached = PlayerPrefs::GetString(CachedNetworkPrefsKey);
        ApplyValue(&cached, false, AdExperimentResolveSource::FailureCache);
        UsedCachedValue = true;
        UsedDefaultValue = false;
        engine::Log::Warning("[AdExperiment] Using cached network after Firebase failure: " + cached +
                             " | Selected Network = " + RuntimeAdNetworkName(CurrentNetwork) +
                             " | Cached Fetch Time UTC = " + LastCachedFetchTimeUtc);
    } else {
        ApplyValue(&defaultNetwork, false, AdExperimentResolveSource::FailureDefault);
        UsedCachedValue = false;
        UsedDefaultValue = true;
        engine::Log::Warning("[AdExperiment] Using default network after Firebase failure: " + defaultNetwork +
                             " | Selected Network = " + RuntimeAdNetworkName(CurrentNetwork));
    }
}

// Both flags change before the event is raised, so a listener that asks for IsReady sees the
// finished state. A path through Resolve that skipped this call would leave IsInitializing set,
// and a second Resolve waiting on it would not end while the manager lives.
void AdNetworkExperimentManager::Finish() {
    IsReady = true;
    IsInitializing = false;
    engine::Log::Info(
        std::string("[AdExperiment] Ready. Final selected ad network: ") + RuntimeAdNetworkName(CurrentNetwork) +
        " | Source: " + AdExperimentResolveSourceName(ResolveSource) + " | Firebase: " + TrueFalse(UsedFirebaseValue) +
        " | Cached: " + TrueFalse(UsedCachedValue) + " | Default: " + TrueFalse(UsedDefaultValue) +
        " | DebugOverride: " + TrueFalse(UsedLocalDebugOverride));
    OnReady.Invoke("AdExperiment", CurrentNetwork);
}

// Polls once a frame until the task completes or the bound passes, and reports neither outcome to
// the caller. Callers must test isCompletedSuccessfully afterwards, which is false for both a
// fault and a timeout. A timeout does not cancel the task. The shared pointer is taken by value,
// so the task outlives the suspensions here.
template <class T>
engine::Routine AdNetworkExperimentManager::WaitForTask(std::shared_ptr<platform::Task<T>> task, float bound) {
    if (!task) co_return;
    double start = RealNow();
    // Zero or negative settings become 0.05 s, which leaves the task a few frames to finish.
    double limit = std::max(bound, 0.05f);
    for (;;) {
        // Completion is tested before the time limit, so a task that finishes during the last
        // frame still counts.
        if (task->isCompleted()) {
            if (task->isFaulted()) engine::Log::Warning("[AdExperiment] Firebase task faulted: " + task->exception());
            co_return;
        }
        if (RealNow() - start >= limit) co_return;
        co_await engine::NextFrame();
    }
}

// Reports its outcome through FirebaseManagerReadyBeforeRemoteConfig, which becomes true on one
// path only: the manager is ready. The other exits leave it false, with the reason usually in
// LastFirebaseManagerWaitStatus, and Resolve then falls back.
engine::Routine AdNetworkExperimentManager::WaitForBackend() {
    LastFirebaseManagerWaitStatus = "Waiting for FirebaseManager.";
    WaitedForFirebaseManager = true;
    FirebaseManagerReadyBeforeRemoteConfig = false;
    shell::FirebaseManager::EnsureExists();
    engine::Ref<shell::FirebaseManager> manager = shell::FirebaseManager::Instance;
    if (!manager) {
        ResolveSource = AdExperimentResolveSource::FirebaseManagerUnavailable;
        LastFirebaseManagerWaitStatus = "FirebaseManager.Instance is null.";
        engine::Log::Warning("[AdExperiment] " + LastFirebaseManagerWaitStatus);
        co_return;
    }
    // A manager already ready or under way is only observed; InitializeFirebase is called just
    // when neither holds.
    if (manager->IsFirebaseReady || manager->IsFirebaseInitializing) {
        engine::Log::Info(std::string("[AdExperiment] FirebaseManager state before Remote Config. Ready: ") +
                          TrueFalse(manager->IsFirebaseReady) +
                          " | Initializing: " + TrueFalse(manager->IsFirebaseInitializing));
    } else {
        engine::Log::Info("[AdExperiment] Starting FirebaseManager.InitializeFirebase() before Remote Config.");
        try {
            manager->InitializeFirebase();
        } catch (const std::exception& e) {
            LastFirebaseManagerWaitStatus =
                std::string("FirebaseManager.InitializeFirebase threw exception: ") + e.what();
            engine::Log::Warning("[AdExperiment] " + LastFirebaseManagerWaitStatus);
            co_return;
        }
    }
    double start = RealNow();
    double bound = std::max(firebaseManagerWaitTimeoutSeconds, 0.05f);
    for (;;) {
        // The manager can be destroyed between frames, so the reference is tested again on each
        // pass before it is used.
        if (!manager) co_return;
        double elapsed = RealNow() - start;
        // Readiness is tested before failure and timeout, so a manager that becomes ready just as
        // the bound passes is accepted.
        if (manager->IsFirebaseReady) {
            FirebaseManagerReadyBeforeRemoteConfig = true;
            LastFirebaseManagerWaitStatus = "FirebaseManager ready after " + fmt::Fixed(elapsed, 2) + "s.";
            engine::Log::Info("[AdExperiment] " + LastFirebaseManagerWaitStatus);
            co_return;
        }
        bool failed = false;
        std::string reason;
        try {
            failed = manager->IsFirebaseFailed;
            reason = manager->LastFirebaseError;
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("[AdExperiment] Failed to read FirebaseManager failure state: ") +
                                 e.what());
        }
        // A reported failure ends the wait at once instead of using up the rest of the bound.
        if (failed) {
            LastFirebaseManagerWaitStatus = "FirebaseManager failed: " +
                                            (reason.empty() ? std::string("Unknown FirebaseManager failure.") : reason);
            engine::Log::Warning("[AdExperiment] " + LastFirebaseManagerWaitStatus);
            co_return;
        }
        if (elapsed >= bound) {
            // Provisional: FailureFallback overwrites this source once Resolve regains control.
            ResolveSource = AdExperimentResolveSource::FirebaseManagerTimeout;
            LastFirebaseManagerWaitStatus = "FirebaseManager wait timeout after " + fmt::Fixed(bound, 1) + "s.";
            engine::Log::Warning("[AdExperiment] " + LastFirebaseManagerWaitStatus);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Runs the remote steps in strict order, leaving through FailureFallback and Finish at the first
// that fails. CurrentNetwork keeps its start-up value in the meantime, so readers have an answer
// throughout.
engine::Routine AdNetworkExperimentManager::Resolve() {
    // The manager may be destroyed while the routine is suspended. Members may be touched after a
    // co_await only once this reference has been tested.
    engine::Ref<AdNetworkExperimentManager> self = this;
    if (IsReady) co_return;
    // A second caller waits for the running resolution instead of starting another, so there is
    // one set of requests and one OnReady.
    if (IsInitializing) {
        while (self && self->IsInitializing) co_await engine::NextFrame();
        co_return;
    }
    IsInitializing = true;
    UsedFirebaseValue = UsedCachedValue = UsedDefaultValue = UsedLocalDebugOverride = false;
    WaitedForFirebaseManager = FirebaseManagerReadyBeforeRemoteConfig = false;
    LastRawRemoteValue.clear();
    LastFirebaseManagerWaitStatus.clear();

    // The override skips Firebase altogether and is not cached, so it has no effect on a start
    // with the switch off.
    if (useLocalDebugOverride) {
        CurrentNetwork = localDebugNetwork;
        ResolveSource = AdExperimentResolveSource::LocalDebugOverride;
        UsedLocalDebugOverride = true;
        engine::Log::Info(std::string("[AdExperiment] Local debug override selected: ") +
                          RuntimeAdNetworkName(CurrentNetwork));
        Finish();
        co_return;
    }

    auto& backend = platform::Services::Get().backend();
    // This bound applies to each step separately, not to the sum: at 4 s, the four Remote Config
    // steps may take about 16 s together.
    float bound = std::max(startupTimeoutSeconds, 0.05f);
    // Returns void, which allows the one-line form co_return fail(...) in the checks below. It
    // uses this, so self must be tested before it is called.
    auto fail = [this](const char* text) {
        engine::Log::Warning(text);
        FailureFallback();
        Finish();
    };

    if (waitForFirebaseManagerBeforeRemoteConfig) {
        co_await WaitForBackend();
        if (!self) co_return;
        if (!FirebaseManagerReadyBeforeRemoteConfig) {
            engine::Log::Warning(
                "[AdExperiment] FirebaseManager was not ready, so Remote Config will not run. Using cached/default "
                "network. Status: " +
                LastFirebaseManagerWaitStatus);
            FailureFallback();
            // With no usable cache, a wait that ended unready is reported as
            // FirebaseManagerTimeout, whatever ended it; LastFirebaseManagerWaitStatus holds the
            // detail. A cached network keeps the source FailureCache.
            if (ResolveSource == AdExperimentResolveSource::FailureDefault)
                ResolveSource = AdExperimentResolveSource::FirebaseManagerTimeout;
            Finish();
            co_return;
        }
    } else {
        // Without the manager nothing else here has checked the Firebase dependencies, so this
        // branch does so before Remote Config is used.
        auto check = backend.CheckAndFixDependencies();
        co_await WaitForTask(check, bound);
        if (!self) co_return;
        if (!check->isCompletedSuccessfully())
            co_return fail("[AdExperiment] Firebase dependency task failed or timed out.");
        // The task can succeed and still report an unusable status, so its result is tested
        // separately from its completion.
        if (check->result() != platform::DependencyStatus::Available) {
            engine::Log::Warning(std::string("[AdExperiment] Firebase dependencies unavailable: ") +
                                 platform::DependencyStatusName(check->result()));
            FailureFallback();
            Finish();
            co_return;
        }
    }

    auto& remote = platform::Services::Get().backend().remoteConfig();
    platform::ConfigSettings configSettings;
    configSettings.fetchTimeoutInMilliseconds = fetchTimeoutInMilliseconds;
    configSettings.minimumFetchIntervalInMilliseconds = minimumFetchIntervalInMilliseconds;
    auto settingsTask = remote.SetConfigSettings(configSettings);
    co_await WaitForTask(settingsTask, bound);
    if (!self) co_return;
    if (!settingsTask->isCompletedSuccessfully())
        co_return fail("[AdExperiment] Remote Config settings task failed or timed out.");

    // The in-app default is normalised first, so Remote Config is seeded with "admob" or "max"
    // rather than an alias. It is set before the fetch, giving the key a value of its own on the
    // device.
    auto defaultsTask = remote.SetDefaults({{RemoteConfigKey, NormalizeNetwork(&defaultNetwork)}});
    co_await WaitForTask(defaultsTask, bound);
    if (!self) co_return;
    if (!defaultsTask->isCompletedSuccessfully())
        co_return fail("[AdExperiment] Remote Config defaults task failed or timed out.");

    // An interval of 0 asks for fresh values every time; otherwise values fetched within the
    // minimum interval, one hour as shipped, may be reused.
    auto fetchTask = remote.Fetch(forceFetchEveryLaunch ? 0 : minimumFetchIntervalInMilliseconds);
    co_await WaitForTask(fetchTask, bound);
    if (!self) co_return;
    if (!fetchTask->isCompletedSuccessfully())
        co_return fail("[AdExperiment] Remote Config fetch failed or timed out.");

    // Fetched values do not become readable until they are activated, so GetString has to come
    // after this step.
    auto activateTask = remote.Activate();
    co_await WaitForTask(activateTask, bound);
    if (!self) co_return;
    if (!activateTask->isCompletedSuccessfully())
        co_return fail("[AdExperiment] Remote Config activate failed or timed out.");

    LastRawRemoteValue = platform::Services::Get().backend().remoteConfig().GetString(RemoteConfigKey);
    // The only ApplyValue call that writes the cache. A blank or unknown remote text is stored as
    // the network it normalises to and still counts as a Firebase value; LastRawRemoteValue keeps
    // the original text.
    ApplyValue(&LastRawRemoteValue, true, AdExperimentResolveSource::FirebaseRemoteConfig);
    UsedFirebaseValue = true;
    UsedCachedValue = UsedDefaultValue = false;
    engine::Log::Info("[AdExperiment] Firebase Remote Config value: ads_network = " + LastRawRemoteValue +
                      " | Selected Network = " + RuntimeAdNetworkName(CurrentNetwork));
    Finish();
}

// Raises a short request to the longest time resolution may need: the manager wait, four Remote
// Config steps and one spare second. With the shipped settings that is 10 + 4 * 4 + 1 = 27 s, so a
// request of 5 becomes 27 and one of 40 stays 40. When the manager wait is off, the request is
// used as given, with a floor of 0.05 s.
float AdNetworkExperimentManager::GetEffectiveWaitUntilReadyTimeout(float requested) const {
    float bound = std::max(requested, 0.05f);
    if (waitForFirebaseManagerBeforeRemoteConfig) {
        float startup =
            std::max(firebaseManagerWaitTimeoutSeconds, 0.05f) + 4 * std::max(startupTimeoutSeconds, 0.05f) + 1;
        bound = std::max(bound, startup);
    }
    return bound;
}

// Returns nothing about the outcome, so a caller that cares must look at IsReady. After a timeout
// the resolution carries on and may still change CurrentNetwork.
engine::Routine AdNetworkExperimentManager::WaitUntilReady(float timeoutSeconds) {
    EnsureExists();
    engine::Ref<AdNetworkExperimentManager> manager = Instance;
    if (!manager) co_return;
    // Resolution is started on the manager, not on the waiting object, so it does not depend on
    // the caller's lifetime.
    if (!manager->IsReady && !manager->IsInitializing) manager->StartCoroutine(manager->Resolve());
    double bound = manager->GetEffectiveWaitUntilReadyTimeout(timeoutSeconds);
    double start = RealNow();
    for (;;) {
        if (!manager || manager->IsReady) co_return;
        if (RealNow() - start >= bound) {
            engine::Log::Warning("[AdExperiment] WaitUntilReady timeout after " + fmt::Fixed(bound, 1) +
                                 "s. Using current selected value: " + RuntimeAdNetworkName(manager->CurrentNetwork) +
                                 " | Source: " + AdExperimentResolveSourceName(manager->ResolveSource) +
                                 " | FirebaseManagerStatus: " + manager->LastFirebaseManagerWaitStatus);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Does not wait: before IsReady it gives the provisional choice, which a remote value may replace.
// AdMob is the answer when no instance could be made.
RuntimeAdNetwork AdNetworkExperimentManager::GetSelectedNetworkSafe() {
    EnsureExists();
    return Instance ? Instance->CurrentNetwork : RuntimeAdNetwork::AdMob;
}

bool AdNetworkExperimentManager::IsMaxRuntimeSelected() {
    return GetSelectedNetworkSafe() == RuntimeAdNetwork::AppLovinMax;
}

bool AdNetworkExperimentManager::IsAdMobRuntimeSelected() {
    return GetSelectedNetworkSafe() == RuntimeAdNetwork::AdMob;
}

std::string AdNetworkExperimentManager::GetDebugStatus() const {
    std::string s = "[AdExperiment Status]";
    // Puts the line break before each entry, so the text ends without one.
    auto line = [&s](const char* label, const std::string& value) { s += std::string("\n") + label + value; };
    line("IsReady: ", TrueFalse(IsReady));
    line("IsInitializing: ", TrueFalse(IsInitializing));
    line("CurrentNetwork: ", RuntimeAdNetworkName(CurrentNetwork));
    line("ResolveSource: ", AdExperimentResolveSourceName(ResolveSource));
    line("UsedFirebaseValue: ", TrueFalse(UsedFirebaseValue));
    line("UsedCachedValue: ", TrueFalse(UsedCachedValue));
    line("UsedDefaultValue: ", TrueFalse(UsedDefaultValue));
    line("UsedLocalDebugOverride: ", TrueFalse(UsedLocalDebugOverride));
    line("WaitedForFirebaseManager: ", TrueFalse(WaitedForFirebaseManager));
    line("FirebaseManagerReadyBeforeRemoteConfig: ", TrueFalse(FirebaseManagerReadyBeforeRemoteConfig));
    line("LastFirebaseManagerWaitStatus: ", LastFirebaseManagerWaitStatus);
    line("LastRawRemoteValue: ", LastRawRemoteValue);
    line("LastCachedFetchTimeUtc: ", LastCachedFetchTimeUtc);
    return s;
}

void AdNetworkExperimentManager::DebugPrintStatus() const { engine::Log::Info(GetDebugStatus()); }

// Changes the current choice and the cache but not IsReady or the Used flags, and does not raise
// OnReady. A resolution still running can overwrite it.
void AdNetworkExperimentManager::DebugForceAdMob() {
    CurrentNetwork = RuntimeAdNetwork::AdMob;
    ResolveSource = AdExperimentResolveSource::LocalDebugOverride;
    WriteCache(kAdMobText);
    engine::Log::Info("[AdExperiment] Debug forced cached AdMob.");
}

// The cached "max" is picked up at the next start if useCachedValueOnFailure is on, and lasts
// until a successful fetch replaces it.
void AdNetworkExperimentManager::DebugForceMax() {
    CurrentNetwork = RuntimeAdNetwork::AppLovinMax;
    ResolveSource = AdExperimentResolveSource::LocalDebugOverride;
    WriteCache(kMaxText);
    engine::Log::Info("[AdExperiment] Debug forced cached AppLovin MAX.");
}

// CurrentNetwork and ResolveSource stay as they are; the effect shows at the next start or
// fallback, which then uses defaultNetwork.
void AdNetworkExperimentManager::DebugClearCache() {
    PlayerPrefs::DeleteKey(CachedNetworkPrefsKey);
    PlayerPrefs::DeleteKey(CachedFetchTimePrefsKey);
    PlayerPrefs::Save();
    LastCachedFetchTimeUtc.clear();
    engine::Log::Info("[AdExperiment] Cached ad network cleared.");
}

}  // namespace ads
