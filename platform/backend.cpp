/*
 * Implements the push listener registry and a simulated backend that answers from its Config or,
 * for remote configuration, over HTTP. Delayed work follows one path: a call creates a Task, hands
 * a lambda to Later and returns the unfinished task, which the lambda settles when it runs. Remote
 * values pass through two stages: Fetch stores them aside, and Activate copies them to where
 * GetString looks before it falls back to the defaults. One mutex guards both listener lists and
 * their id counter, while the simulated backend's own state has no lock.
 */
#include "platform/backend.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/web_request.h"
#include "platform/endpoints.h"
#include "platform/settings.h"

namespace platform {

namespace {

// Indexed by the enum's numeric value in both directions, so the order must match DependencyStatus
// exactly. A new status needs an entry here and a higher bound in DependencyStatusFromName.
constexpr const char* kStatusNames[] = {"Available",
                                        "UnavailableDisabled",
                                        "UnavailableInvalid",
                                        "UnavailableMissing",
                                        "UnavailablePermission",
                                        "UnavailableUpdating",
                                        "UnavailableUpdaterequired",
                                        "UnavailableOther"};

// Time base for the age of fetched values. Without a current world it reads 0.0.
double WorldSeconds() {
    engine::World* w = engine::World::Current();
    return w ? w->time().unscaledTime : 0.0;
}

int64_t WorldFrame() {
    engine::World* w = engine::World::Current();
    return w ? w->time().frameCount : 0;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus s) { return kStatusNames[static_cast<int>(s)]; }

// Matches whole names, case included. "UnavailableUpdating" is found at index 5 and becomes the
// enum value 5; an unknown name gives nullopt, which leaves the fallback to the caller.
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name) {
    for (int i = 0; i < 8; ++i) {
        if (name == kStatusNames[i]) return static_cast<DependencyStatus>(i);
    }
    return std::nullopt;
}

bool IsValidAnalyticsName(std::string_view name) {
    // The empty check must come before name[0] is read below.
    if (name.empty() || name.size() > 40) return false;
    if (!((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'))) return false;
    // Explicit ASCII ranges keep the result independent of the locale.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// ---------------------------------------------------------------- messaging listeners

int Backend::AddTokenListener(std::function<void(const std::string&)> fn) {
    int id;
    {
        std::lock_guard lock(listenersMutex_);
        id = nextListenerId_++;
        tokenListeners_.emplace_back(id, std::move(fn));
    }
    // The hook runs after the lock is released, because an override that called a listener method
    // would otherwise lock the same non-recursive mutex twice. It is limited to the main thread
    // since the override uses the current world and an unguarded flag.
    if (OnMainThread()) OnTokenListenerAdded();
    return id;
}

// An unknown or already removed id matches nothing and is ignored. Ids come from one counter
// shared by both kinds of listener, so a message id passed here cannot hit a token listener.
void Backend::RemoveTokenListener(int id) {
    std::lock_guard lock(listenersMutex_);
    std::erase_if(tokenListeners_, [id](const auto& p) { return p.first == id; });
}

int Backend::AddMessageListener(std::function<void(const PushMessage&)> fn) {
    std::lock_guard lock(listenersMutex_);
    int id = nextListenerId_++;
    messageListeners_.emplace_back(id, std::move(fn));
    return id;
}

void Backend::RemoveMessageListener(int id) {
    std::lock_guard lock(listenersMutex_);
    std::erase_if(messageListeners_, [id](const auto& p) { return p.first == id; });
}

size_t Backend::tokenListenerCount() const {
    std::lock_guard lock(listenersMutex_);
    return tokenListeners_.size();
}

size_t Backend::messageListenerCount() const {
    std::lock_guard lock(listenersMutex_);
    return messageListeners_.size();
}

void Backend::DeliverToken(const std::string& token) {
    // The callbacks run on a copy, outside the lock, so a listener may add or remove listeners
    // without a deadlock or a broken iteration. A listener removed after the copy was made is
    // still called in this round.
    decltype(tokenListeners_) listeners;
    {
        std::lock_guard lock(listenersMutex_);
        listeners = tokenListeners_;
    }
    for (auto& [id, fn] : listeners) {
        if (fn) fn(token);
    }
}

void Backend::DeliverMessage(const PushMessage& message) {
    // Copied for the same reasons as in DeliverToken.
    decltype(messageListeners_) listeners;
    {
        std::lock_guard lock(listenersMutex_);
        listeners = messageListeners_;
    }
    for (auto& [id, fn] : listeners) {
        if (fn) fn(message);
    }
}

// ---------------------------------------------------------------- remote configuration

class SimBackend::SimRemoteConfig : public RemoteConfig {
public:
    explicit SimRemoteConfig(SimBackend& owner) : owner_(owner) {}

    std::shared_ptr<Task<Unit>> SetConfigSettings(ConfigSettings settings) override {
        settings_ = settings;
        return Done(Unit{});
    }

    std::shared_ptr<Task<Unit>> SetDefaults(std::map<std::string, std::string> defaults) override {
        defaults_ = std::move(defaults);
        return Done(Unit{});
    }

    std::shared_ptr<Task<Unit>> Fetch(uint64_t cacheExpirationMs) override {
        auto task = std::make_shared<Task<Unit>>();
        double now = WorldSeconds();
        // The age is in seconds and the limit in milliseconds: 3600000 allows an age below 3600
        // seconds. A limit of 0 always goes on to a new fetch, as an age of 0 is not less than 0.
        if (fetched_ && fetchedAt_ && now - *fetchedAt_ < static_cast<double>(cacheExpirationMs) / 1000.0) {
            // Fresh enough: served from the cache without asking the service.
            owner_.Later(owner_.config.taskSeconds, [task] { task->SetResult(Unit{}); });
            return task;
        }
        // Set only past the cache check, so a fetch served from the cache leaves the last status
        // as it was.
        status_ = LastFetchStatus::Pending;
        if (!owner_.config.remoteConfigUrl.empty()) {
            FetchFromHost(task);
        } else {
            // The config is read when the delay ends, so changes to fetchFails or remoteValues
            // made in the meantime still count.
            owner_.Later(owner_.config.fetchSeconds, [this, task] {
                if (owner_.config.fetchFails) return Fail(task, "Fetch failed: the service did not answer.");
                Store(owner_.config.remoteValues);
                task->SetResult(Unit{});
            });
        }
        return task;
    }

    std::shared_ptr<Task<bool>> Activate() override {
        auto task = std::make_shared<Task<bool>>();
        owner_.Later(owner_.config.taskSeconds, [this, task] {
            // Decided when the task runs, not when Activate is called, so a fetch that lands in
            // between is included. Later calls report false until Store clears the flag.
            bool changed = fetched_.has_value() && !activated_;
            if (changed) {
                // The whole map is replaced: a key missing from the new configuration falls back
                // to its default, not to its previous active value.
                active_ = *fetched_;
                activated_ = true;
            }
            task->SetResult(changed);
        });
        return task;
    }

    std::string GetString(std::string_view key) const override {
        std::string k(key);
        if (auto it = active_.find(k); it != active_.end()) return it->second;
        if (auto it = defaults_.find(k); it != defaults_.end()) return it->second;
        return {};
    }

    LastFetchStatus lastFetchStatus() const override { return status_; }

private:
    template <class T>
    std::shared_ptr<Task<T>> Done(T value) {
        auto task = std::make_shared<Task<T>>();
        owner_.Later(owner_.config.taskSeconds, [task, value] { task->SetResult(value); });
        return task;
    }

    void FetchFromHost(const std::shared_ptr<Task<Unit>>& task) {
        // Counts requests as they start, whatever their outcome; cached and simulated fetches are
        // not counted.
        ++owner_.fetchesFromNetwork;
        auto request = engine::WebRequest::Get(owner_.config.remoteConfigUrl);
        // A timeout of 0 is raised to 1 millisecond.
        request->SetTimeoutMilliseconds(static_cast<long>(std::max<uint64_t>(1, settings_.fetchTimeoutInMilliseconds)));
        request->SetMaxBytes(kMaxBytes);
        request->completed.Add([this, task](engine::WebRequest& r) {
            std::erase_if(requests_, [&r](const auto& held) { return held.get() == &r; });
            if (r.result() != engine::WebRequestResult::Success) return Fail(task, "Fetch failed: " + r.error());
            std::string why;
            auto doc = engine::ParseJson(r.text(), &why);
            // The parser's text completes the sentence, as in "the configuration is nested deeper
            // than 64 levels."
            if (!doc) return Fail(task, "Fetch failed: the configuration is " + why + ".");
            if (!doc->is_object()) return Fail(task, "Fetch failed: the configuration is not a JSON object.");
            std::map<std::string, std::string> values;
            for (auto it = doc->begin(); it != doc->end(); ++it) {
                // Strings are stored without JSON quotes and other values as their JSON text, so
                // "max" stays max, and 3 or true become the texts 3 and true.
                values[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
            }
            Store(std::move(values));
            task->SetResult(Unit{});
        });
        requests_.push_back(request);
        request->Send();
    }

    // Leaves the active values alone. Even an identical configuration counts as new, so the next
    // Activate reports true.
    void Store(std::map<std::string, std::string> values) {
        fetched_ = std::move(values);
        fetchedAt_ = WorldSeconds();
        activated_ = false;
        status_ = LastFetchStatus::Success;
    }

    // Keeps the earlier fetched values and their time, so a failure does not end the cache period
    // of the last success.
    void Fail(const std::shared_ptr<Task<Unit>>& task, std::string text) {
        status_ = LastFetchStatus::Failure;
        task->SetException(std::move(text));
    }

    // Source of the delays, the URL and the task scheduling; it owns this object through remote_.
    SimBackend& owner_;
    ConfigSettings settings_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::optional<std::map<std::string, std::string>> fetched_;
    std::optional<double> fetchedAt_;
    bool activated_ = false;
    LastFetchStatus status_ = LastFetchStatus::NoFetchYet;
    std::vector<std::shared_ptr<engine::WebRequest>> requests_;
};

// ---------------------------------------------------------------- SimBackend

SimBackend::SimBackend() : SimBackend(ConfigFromSettings()) {}

// Only a reference to the backend is stored here, so passing *this during construction is fine.
SimBackend::SimBackend(Config c) : config(std::move(c)), remote_(std::make_unique<SimRemoteConfig>(*this)) {}

// Defined here because unique_ptr needs the complete SimRemoteConfig to delete it.
SimBackend::~SimBackend() = default;

SimBackend::Config SimBackend::ConfigFromSettings() {
    Config c;
    std::string status = Settings::GetString("/backend/dependencyStatus", "Available");
    if (auto s = DependencyStatusFromName(status)) {
        c.dependencyStatus = *s;
    } else {
        engine::Log::Warning("[Settings] Unknown /backend/dependencyStatus \"" + status + "\"; using Available");
    }
    // Each field's initial value doubles as the fallback, which keeps these defaults in the Config
    // struct alone.
    c.dependencySeconds = Settings::GetNumber("/backend/dependencySeconds", c.dependencySeconds);
    c.taskSeconds = Settings::GetNumber("/backend/taskSeconds", c.taskSeconds);
    c.fetchSeconds = Settings::GetNumber("/backend/fetchSeconds", c.fetchSeconds);
    c.fetchFails = Settings::GetBool("/backend/fetchFails", c.fetchFails);
    nlohmann::json values = Settings::Find("/backend/remoteConfig");
    if (values.is_object()) {
        for (auto it = values.begin(); it != values.end(); ++it) {
            c.remoteValues[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
        }
    }
    // When this is not empty, Fetch uses HTTP and the remoteValues read above are not served.
    c.remoteConfigUrl = CurrentEndpoints().remoteConfigUrl;
    c.analyticsFile = Settings::GetString("/analytics/file", c.analyticsFile);
    c.pushToken = Settings::GetString("/backend/pushToken", c.pushToken);
    c.tokenSeconds = Settings::GetNumber("/backend/tokenSeconds", c.tokenSeconds);
    return c;
}

std::shared_ptr<Task<DependencyStatus>> SimBackend::CheckAndFixDependencies() {
    ++dependencyChecks;
    auto task = std::make_shared<Task<DependencyStatus>>();
    Later(config.dependencySeconds, [this, task] {
        // Cancellation wins over a fault, and a fault over the status. All three are read when the
        // delay ends.
        if (config.dependencyCanceled) return task->SetCanceled();
        if (!config.dependencyFault.empty()) return task->SetException(config.dependencyFault);
        task->SetResult(config.dependencyStatus);
    });
    return task;
}

void SimBackend::LogEvent(std::string_view name, const EventParams& params) {
    if (!collectionEnabled_) return;
    if (!IsValidAnalyticsName(name)) {
        engine::Log::Warning("[Backend] Dropped an analytics event with an invalid name: " +
                             std::string(name.substr(0, 60)));
        return;
    }
    nlohmann::json p = nlohmann::json::object();
    for (const auto& param : params) {
        const std::string& key = param.first;  // a named reference: clang 14 cannot capture a binding
        if (!IsValidAnalyticsName(key)) {
            engine::Log::Warning("[Backend] Dropped an analytics parameter with an invalid name: " + key.substr(0, 60));
            // Only this parameter is lost; the event is still written with the others.
            continue;
        }
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>) {
                    // Text is cut to its first 100 bytes, while numbers keep their JSON type.
                    p[key] = v.substr(0, 100);
                } else {
                    p[key] = v;
                }
            },
            param.second);
    }
    ++eventsLogged;
    AppendJsonLine(config.analyticsFile, {{"time", engine::Clock::UtcNow().ToString("o")},
                                          {"frame", WorldFrame()},
                                          {"service", "backend"},
                                          {"event", std::string(name)},
                                          {"params", p}});
}

RemoteConfig& SimBackend::remoteConfig() { return *remote_; }

void SimBackend::InjectToken(std::string token) {
    Later(0, [this, token = std::move(token)] { DeliverToken(token); });
}

void SimBackend::InjectMessage(PushMessage message) {
    Later(0, [this, message = std::move(message)] { DeliverMessage(message); });
}

void SimBackend::OnTokenListenerAdded() {
    // Without a world or a token the flag stays false, so a later listener can still start the
    // delivery.
    if (tokenIssued_ || config.pushToken.empty() || !engine::World::Current()) return;
    // Set before the delay starts, so a second listener added while it runs does not schedule a
    // second delivery.
    tokenIssued_ = true;
    Later(config.tokenSeconds, [this] { DeliverToken(config.pushToken); });
}

}  // namespace platform
