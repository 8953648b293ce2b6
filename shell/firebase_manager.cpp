/*
 * Brings up Firebase core and push messaging through one manager object that outlives scene
 * changes. Two strands run side by side: the dependency check, whose answer is always handled on
 * the main thread, and the request for notification permission. Messaging needs both, so each
 * strand tries to start it when it finishes, and the later one succeeds. Other code can start the
 * manager and wait for the outcome with WaitUntilFirebaseReady, or listen to the ready and failed
 * events.
 */
#include "shell/firebase_manager.h"

#include <exception>

#include "platform/services.h"
#include "shell/launch_controller.h"

namespace shell {

engine::Ref<FirebaseManager> FirebaseManager::Instance;

namespace {
constexpr const char* kTag = "FirebaseManager";
}

// Relies on Awake to fill in Instance, so repeated calls keep using the same manager.
void FirebaseManager::EnsureExists() {
    if (Instance) return;
    engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
}

// The first manager wins. A later one destroys its whole game object and leaves Instance alone.
void FirebaseManager::Awake() {
    if (Instance && Instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

// Keeps a duplicate that is still waiting to be destroyed from starting a second initialisation.
void FirebaseManager::Start() {
    if (Instance.get() != this) return;
    StartCoroutine(StartRoutine());
}

// Does not wait for the dependency check. If permission is settled after 1.5 s but the check takes
// 3 s, the call here only logs a warning, and OnDependencyCheck registers the handlers at 3 s.
engine::Routine FirebaseManager::StartRoutine() {
    if (initializeFirebaseOnStart) InitializeFirebase();
    if (requestNotificationPermissionOnStart) {
        co_await RequestNotificationPermission();
        InitializeMessagingAfterPermission();
    }
}

void FirebaseManager::InitializeFirebase() {
    // Does nothing while a check is running or once core is ready. After a failure it does start
    // again, with the old error cleared.
    if (IsFirebaseReady || IsFirebaseInitializing) return;
    LastFirebaseError.clear();
    // Set before the check starts, because a continuation that runs at once clears it in
    // OnDependencyCheck. Setting it afterwards would leave it stuck and block later attempts.
    IsFirebaseInitializing = true;
    IsFirebaseFailed = false;
    std::shared_ptr<platform::Task<platform::DependencyStatus>> task;
    try {
        task = platform::Services::Get().backend().CheckAndFixDependencies();
    } catch (const std::exception& e) {
        IsFirebaseInitializing = false;
        FailFirebaseInitialization(std::string("[FirebaseManager] Firebase dependency check failed. Exception: ") +
                                   e.what());
        return;
    }
    // The world is looked up here, on the calling thread, so that the continuation can post to it
    // from another one.
    engine::Ref<FirebaseManager> self = this;
    engine::World* world = engine::World::Current();
    task->ContinueWith([self, world](const platform::Task<platform::DependencyStatus>& t) {
        // The answer may come from the SDK's thread; it is handled on the main thread.
        if (platform::OnMainThread()) {
            if (self) self->OnDependencyCheck(t);
            return;
        }
        // The outcome is copied out by value, since the posted work runs after this callback has
        // returned. UnavailableOther only fills the gap when there is no result and is not used
        // for a faulted or cancelled task.
        auto status = t.status();
        auto result = t.hasResult() ? t.result() : platform::DependencyStatus::UnavailableOther;
        std::string exception = t.exception();
        if (world) {
            // The manager is first touched inside the posted work, as it may have been destroyed
            // in the meantime. The outcome is packed into a new task so that both paths end in the
            // same handler.
            world->Post([self, status, result, exception] {
                if (!self) return;
                platform::Task<platform::DependencyStatus> copy;
                if (status == platform::TaskStatus::Completed)
                    copy.SetResult(result);
                else if (status == platform::TaskStatus::Faulted)
                    copy.SetException(exception);
                else
                    copy.SetCanceled();
                self->OnDependencyCheck(copy);
            });
        }
    });
}

// Faults and cancellation are sorted out first, because result() is only meaningful for a
// completed task.
void FirebaseManager::OnDependencyCheck(const platform::Task<platform::DependencyStatus>& t) {
    IsFirebaseInitializing = false;
    if (t.isFaulted() || t.isCanceled()) {
        std::string why = t.isCanceled() ? std::string("The task was cancelled.") : t.exception();
        FailFirebaseInitialization("[FirebaseManager] Firebase dependency check failed. Exception: " + why);
        return;
    }
    if (t.result() != platform::DependencyStatus::Available) {
        FailFirebaseInitialization(std::string("[FirebaseManager] Could not resolve all Firebase dependencies: ") +
                                   platform::DependencyStatusName(t.result()));
        return;
    }
    auto& backend = platform::Services::Get().backend();
    App = &backend;
    backend.SetAnalyticsCollectionEnabled(true);
    // Set before the launch controller and the listeners are told, so a listener that checks the
    // flag or starts messaging finds core ready.
    IsFirebaseReady = true;
    if (auto* launch = LaunchController::instance.get()) launch->isFirebaseReady = true;
    engine::Log::Info("[FirebaseManager] Firebase core initialized successfully.");
    OnFirebaseReady.Invoke(kTag);
    // Covers the case where permission was settled first. Otherwise StartRoutine makes this call
    // once the permission request ends.
    if (IsNotificationPermissionGranted) InitializeMessagingAfterPermission();
}

// All state, including the error text, is in place before the event fires, so a listener can read
// it or try again from its handler.
void FirebaseManager::FailFirebaseInitialization(std::string message) {
    IsFirebaseReady = false;
    IsFirebaseInitializing = false;
    IsFirebaseFailed = true;
    if (message.empty()) message = "[FirebaseManager] Unknown Firebase initialization failure.";
    LastFirebaseError = message;
    engine::Log::Error(message);
    OnFirebaseFailed.Invoke(kTag, message);
}

engine::Routine FirebaseManager::RequestNotificationPermission() {
    engine::Ref<FirebaseManager> self = this;
    int level = 0;
    try {
        level = platform::Services::Get().deviceInfo().Get().apiLevel;
    } catch (const std::exception& e) {
        engine::Log::Warning(
            std::string("[FirebaseManager] Failed to get Android SDK_INT, defaulting to 0. Exception: ") + e.what());
        level = 0;
    }
    engine::Log::Info("[FirebaseManager] Detected Android SDK version: " + std::to_string(level));
    auto& notifications = platform::Services::Get().notifications();
    const char* permission = platform::Notifications::kPostNotifications;
    // Notification permission is only asked for at run time from Android 13, API level 33, so
    // level 32 and below count as granted. A failed read leaves 0 and takes this branch too.
    if (level <= 32) {
        engine::Log::Info("[FirebaseManager] Android version < 13, notification permission auto-granted.");
        IsNotificationPermissionGranted = true;
        co_return;
    }
    if (notifications.HasPermission(permission)) {
        IsNotificationPermissionGranted = true;
        engine::Log::Info("[FirebaseManager] Notification permission already granted.");
        co_return;
    }
    engine::Log::Info("[FirebaseManager] Requesting POST_NOTIFICATIONS permission...");
    notifications.RequestPermission(permission, {});
    // The request is sent without a callback, so the permission is read again after a fixed 1.5 s.
    // The manager can be destroyed during that wait, hence the check of self before any member is
    // written.
    co_await engine::WaitForSeconds(1.5f);
    if (!self) co_return;
    bool granted = platform::Services::Get().notifications().HasPermission(permission);
    IsNotificationPermissionGranted = granted;
    engine::Log::Info(std::string("[FirebaseManager] Notification permission granted: ") +
                      (granted ? "True" : "False"));
}

// May be called from either strand and in either order. It returns with a warning until both
// conditions hold.
void FirebaseManager::InitializeMessagingAfterPermission() {
    if (!IsFirebaseReady) {
        engine::Log::Warning("[FirebaseManager] Messaging skipped because Firebase core is not ready yet.");
        return;
    }
    if (!IsNotificationPermissionGranted) {
        engine::Log::Warning("[FirebaseManager] Messaging skipped because notification permission is not granted.");
        return;
    }
    // Drops earlier listeners first, so a second call replaces them and messages are not logged
    // twice.
    UnsubscribeMessaging();
    auto& backend = platform::Services::Get().backend();
    tokenListener_ = backend.AddTokenListener(
        [](const std::string&) { engine::Log::Info("[FirebaseManager] Received a registration token."); });
    messageListener_ = backend.AddMessageListener([](const platform::PushMessage& message) {
        engine::Log::Info("[FirebaseManager] Received a new FCM message from: " + message.from);
    });
    messagingHandlersRegistered = true;
    engine::Log::Info("[FirebaseManager] Firebase Messaging handlers registered.");
}

void FirebaseManager::UnsubscribeMessaging() {
    auto& backend = platform::Services::Get().backend();
    if (tokenListener_) backend.RemoveTokenListener(tokenListener_);
    if (messageListener_) backend.RemoveMessageListener(messageListener_);
    // Zero means no listener, which makes a repeated call harmless.
    tokenListener_ = messageListener_ = 0;
}

void FirebaseManager::OnDestroy() {
    // A duplicate being destroyed must neither remove the real manager's listeners nor clear
    // Instance.
    if (Instance.get() != this) return;
    if (messagingHandlersRegistered) UnsubscribeMessaging();
    messagingHandlersRegistered = false;
    Instance = nullptr;
}

// Ends on success, failure or timeout without saying which, so the caller has to look at
// IsFirebaseReady afterwards. Unscaled time keeps the timeout running while the game is paused by
// its time scale.
engine::Routine FirebaseManager::WaitUntilFirebaseReady(float timeoutSeconds) {
    EnsureExists();
    if (Instance) Instance->InitializeFirebase();
    double start = engine::Time::unscaledTimeAsDouble();
    for (;;) {
        // Read anew each frame, since the manager may vanish while waiting. Readiness is tested
        // before the timeout, so with a timeout of 0 a manager that is already ready still ends
        // without a warning.
        FirebaseManager* m = Instance.get();
        if (m && m->IsFirebaseReady) co_return;
        if (m && m->IsFirebaseFailed) {
            engine::Log::Warning("[FirebaseManager] WaitUntilFirebaseReady stopped because Firebase failed. " +
                                 m->LastFirebaseError);
            co_return;
        }
        if (engine::Time::unscaledTimeAsDouble() - start >= timeoutSeconds) {
            engine::Log::Warning("[FirebaseManager] WaitUntilFirebaseReady timeout.");
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace shell
