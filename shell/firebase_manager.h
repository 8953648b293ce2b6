#pragma once
// The backend SDK's one owner for the whole run: starts it once, keeps its readiness for everybody
// else, asks for the notification permission where the OS wants it and registers the push handlers.
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/core.h"
#include "platform/backend.h"

namespace shell {

// An event that may be subscribed to and left from any thread; listeners run on the raising thread
// from a snapshot, and a throwing listener is logged without stopping the others.
template <class... Args>
class SharedEvent {
public:
    using Listener = std::function<void(Args...)>;
    SharedEvent() = default;
    // A copy starts without listeners: they belong to the original's owner.
    SharedEvent(const SharedEvent&) {}
    SharedEvent& operator=(const SharedEvent&) = delete;

    int Add(Listener fn) {
        if (!fn) return 0;
        std::lock_guard lock(mutex_);
        int id = next_++;
        listeners_.emplace_back(id, std::move(fn));
        return id;
    }
    void Remove(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    size_t Count() const {
        std::lock_guard lock(mutex_);
        return listeners_.size();
    }
    void Invoke(const char* owner, Args... args) {
        std::vector<std::pair<int, Listener>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = listeners_;
        }
        for (auto& [id, fn] : snapshot) {
            try {
                fn(args...);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("[") + owner + "] An event listener threw: " + e.what());
            } catch (...) {
                engine::Log::Error(std::string("[") + owner + "] An event listener threw.");
            }
        }
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};

class FirebaseManager : public engine::Behaviour {
public:
    static engine::Ref<FirebaseManager> Instance;

    // The SDK once it is usable.
    platform::Backend* App = nullptr;
    bool IsFirebaseReady = false;
    bool IsFirebaseInitializing = false;
    bool IsFirebaseFailed = false;
    std::string LastFirebaseError;
    bool IsNotificationPermissionGranted = false;
    SharedEvent<> OnFirebaseReady;
    SharedEvent<std::string> OnFirebaseFailed;

    // Designer settings.
    bool initializeFirebaseOnStart = true;
    bool requestNotificationPermissionOnStart = false;

    bool messagingHandlersRegistered = false;

    FirebaseManager() = default;
    FirebaseManager(const FirebaseManager& o)
        : Behaviour(o),
          initializeFirebaseOnStart(o.initializeFirebaseOnStart),
          requestNotificationPermissionOnStart(o.requestNotificationPermissionOnStart) {}

    // Creates an object "FirebaseManager" with the component when there is no instance.
    static void EnsureExists();
    // Starts the SDK once; any number of calls while it starts or after it is ready do nothing.
    void InitializeFirebase();
    void FailFirebaseInitialization(std::string message);
    engine::Routine RequestNotificationPermission();
    void InitializeMessagingAfterPermission();
    // Ends when the SDK is ready, has failed, or after timeoutSeconds of real time.
    static engine::Routine WaitUntilFirebaseReady(float timeoutSeconds);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartRoutine();
    void OnDependencyCheck(const platform::Task<platform::DependencyStatus>& task);
    void UnsubscribeMessaging();

    int tokenListener_ = 0;
    int messageListener_ = 0;
};

}  // namespace shell
