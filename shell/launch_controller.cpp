/*
 * Runs the backend start-up once per launch. Awake elects a single controller and finds the
 * manager, Start begins the routine, and the routine waits for the permission request before
 * initialising the backend and counting the launch. The static instance is the shared state that
 * tells the elected controller from a duplicate.
 */
#include "shell/launch_controller.h"

#include "engine/prefs/prefs.h"
#include "platform/services.h"
#include "shell/analytics.h"
#include "shell/firebase_message_handler.h"

namespace shell {

engine::Ref<LaunchController> LaunchController::instance;

void LaunchController::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    if (!firebaseManager) {
        firebaseManager = engine::FindObjectOfType<FirebaseManager>(true);
        if (firebaseManager)
            engine::Log::Info("FirebaseManager reference assigned automatically.");
        else
            engine::Log::Error("FirebaseManager not found in the scene! Please add it to the scene before running.");
    }
}

void LaunchController::Start() {
    // A duplicate rejected in Awake must not initialise analytics or count the same launch again.
    if (instance.get() != this) return;
    platform::Services::Get().designAnalytics().Initialize();
    StartCoroutine(StartupRoutine());
}

void LaunchController::OnDestroy() {
    // A duplicate being destroyed leaves the reference to the elected controller alone.
    if (instance.get() == this) instance = nullptr;
}

engine::Routine LaunchController::StartupRoutine() {
    if (FirebaseManager* manager = firebaseManager.get()) {
        co_await manager->RequestNotificationPermission();
        // The request can span frames, so the reference is tested again in case the manager was
        // destroyed meanwhile.
        if (firebaseManager) firebaseManager->InitializeFirebase();
    } else {
        engine::Log::Warning("Skipping Firebase setup because FirebaseManager is missing.");
    }
    // Reached from both branches, so a launch is counted even without a manager.
    HandleLaunchCount();
}

void LaunchController::HandleLaunchCount() {
    using engine::PlayerPrefs;
    int count = PlayerPrefs::GetInt("LaunchCount_Brenn", 0) + 1;
    PlayerPrefs::SetInt("LaunchCount_Brenn", count);
    PlayerPrefs::SetInt("LaunchCount_Updated", 1);
    PlayerPrefs::SetInt("RateUs_Brenn", 0);
    PlayerPrefs::Save();
    engine::Log::Info("App launched " + std::to_string(count) + " times.");
}

// API level 33 is Android 13, so later versions answer true as well.
bool LaunchController::IsAndroidVersion13() { return platform::Services::Get().deviceInfo().Get().apiLevel > 32; }

void LaunchController::RequestNotificationPermissionManually() {
    if (firebaseManager)
        StartCoroutine(firebaseManager->RequestNotificationPermission());
    else
        engine::Log::Warning("FirebaseManager reference missing, cannot request permission manually.");
}

void AddBackendServices(engine::GameObject* firebase) {
    if (!firebase) return;
    firebase->AddComponent<FirebaseManager>();
    firebase->AddComponent<LaunchController>();
    firebase->AddComponent<FirebaseMessageHandler>();
}

engine::GameObject* CreateBackendObject(std::string name) {
    auto* go = engine::GameObject::Create(std::move(name));
    // Switched off before the components are added, so LaunchController's Awake waits until the
    // object is switched on.
    go->SetActive(false);
    AddBackendServices(go);
    return go;
}

}  // namespace shell
