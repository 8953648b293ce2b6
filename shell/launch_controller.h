#pragma once
// The backend object's start-up order: notification permission, then the backend SDK's start, then
// the launch counter. The start-up sequence switches the object on 2.5 s after the manifest read.
#include "engine/core/core.h"
#include "shell/firebase_manager.h"

namespace shell {

class LaunchController : public engine::Behaviour {
public:
    static engine::Ref<LaunchController> instance;

    // Set by the backend once it is ready; the analytics funnel sends backend events only then.
    bool isFirebaseReady = false;
    // Designer-set; else the first one found in the scene at creation.
    engine::Ref<FirebaseManager> firebaseManager;

    LaunchController() = default;
    LaunchController(const LaunchController& o) : Behaviour(o), firebaseManager(o.firebaseManager) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void HandleLaunchCount();
    static bool IsAndroidVersion13();
    void RequestNotificationPermissionManually();

private:
    engine::Routine StartupRoutine();
};

// Puts the backend components on the object the start-up sequence switches on (DynamicGames::firebase):
// the backend manager, the launch controller and the push message handler, in that order.
void AddBackendServices(engine::GameObject* firebase);
// A new such object, switched off.
engine::GameObject* CreateBackendObject(std::string name = "firebase");

}  // namespace shell
