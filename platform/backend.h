#pragma once
// The mobile backend: dependency check, analytics events, remote configuration (settings,
// defaults, fetch with cache expiration, activate, values as text) as polled tasks, and push
// messaging (token and messages). Tasks finish, and listeners run, on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/sim.h"
#include "platform/task.h"

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus s);
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name);

using EventParamValue = std::variant<int64_t, double, std::string>;
using EventParams = std::vector<std::pair<std::string, EventParamValue>>;

struct PushNotification {
    std::optional<std::string> title;
    std::optional<std::string> body;
};

struct PushMessage {
    std::string from;
    std::string messageId;
    std::optional<PushNotification> notification;
    std::map<std::string, std::string> data;
};

struct ConfigSettings {
    uint64_t fetchTimeoutInMilliseconds = 60000;
    uint64_t minimumFetchIntervalInMilliseconds = 43200000;
};

enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };

class RemoteConfig {
public:
    // A real configuration is a few keys; a larger answer is refused while it arrives.
    static constexpr uint64_t kMaxBytes = 256 * 1024;
    virtual ~RemoteConfig() = default;
    virtual std::shared_ptr<Task<Unit>> SetConfigSettings(ConfigSettings settings) = 0;
    virtual std::shared_ptr<Task<Unit>> SetDefaults(std::map<std::string, std::string> defaults) = 0;
    virtual std::shared_ptr<Task<Unit>> Fetch(uint64_t cacheExpirationMilliseconds) = 0;
    // Result: whether fetched values replaced the active ones.
    virtual std::shared_ptr<Task<bool>> Activate() = 0;
    // The active value, else the default, else empty.
    virtual std::string GetString(std::string_view key) const = 0;
    virtual LastFetchStatus lastFetchStatus() const = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual std::shared_ptr<Task<DependencyStatus>> CheckAndFixDependencies() = 0;

    virtual void SetAnalyticsCollectionEnabled(bool on) = 0;
    virtual void LogEvent(std::string_view name, const EventParams& params = {}) = 0;

    virtual RemoteConfig& remoteConfig() = 0;

    // Listeners may be added and removed from any thread; they run on the main thread.
    int AddTokenListener(std::function<void(const std::string&)> fn);
    void RemoveTokenListener(int id);
    int AddMessageListener(std::function<void(const PushMessage&)> fn);
    void RemoveMessageListener(int id);
    size_t tokenListenerCount() const;
    size_t messageListenerCount() const;

protected:
    void DeliverToken(const std::string& token);
    void DeliverMessage(const PushMessage& message);
    virtual void OnTokenListenerAdded() {}

private:
    mutable std::mutex listenersMutex_;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> tokenListeners_;
    std::vector<std::pair<int, std::function<void(const PushMessage&)>>> messageListeners_;
};

class SimBackend : public Backend, public SimService {
public:
    struct Config {
        DependencyStatus dependencyStatus = DependencyStatus::Available;
        double dependencySeconds = 0.2;
        std::string dependencyFault;  // non-empty: the check faults with this text
        bool dependencyCanceled = false;
        double taskSeconds = 0;     // settings, defaults, activate (never before the next frame)
        double fetchSeconds = 0.3;  // without a content host
        bool fetchFails = false;
        std::map<std::string, std::string> remoteValues;  // served when there is no content host
        std::string remoteConfigUrl;                      // fetched over HTTP when set
        std::string analyticsFile = "analytics.jsonl";
        std::string pushToken = "sim-push-token";
        double tokenSeconds = 0.5;
    };

    SimBackend();
    explicit SimBackend(Config config);
    ~SimBackend() override;

    Config config;
    int dependencyChecks = 0;
    int eventsLogged = 0;
    int fetchesFromNetwork = 0;

    std::shared_ptr<Task<DependencyStatus>> CheckAndFixDependencies() override;
    void SetAnalyticsCollectionEnabled(bool on) override { collectionEnabled_ = on; }
    bool analyticsCollectionEnabled() const { return collectionEnabled_; }
    void LogEvent(std::string_view name, const EventParams& params = {}) override;
    RemoteConfig& remoteConfig() override;

    // Test and tool hooks: a token or a message as if the service had pushed it (next frame).
    void InjectToken(std::string token);
    void InjectMessage(PushMessage message);

    static Config ConfigFromSettings();

protected:
    void OnTokenListenerAdded() override;

private:
    class SimRemoteConfig;
    std::unique_ptr<SimRemoteConfig> remote_;
    bool collectionEnabled_ = true;
    bool tokenIssued_ = false;
};

// Analytics event names: 1..40 letters, digits and '_', starting with a letter.
bool IsValidAnalyticsName(std::string_view name);

}  // namespace platform
