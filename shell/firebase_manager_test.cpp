// The backend object on the fixed clock with a scripted backend: one start for every caller, the
// failure states, the notification permission, the launch counter and push messages.
#include "shell/firebase_manager.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/services.h"
#include "shell/analytics.h"
#include "shell/firebase_message_handler.h"
#include "shell/launch_controller.h"

namespace shell {
namespace {

// gtest builds a new fixture for every test, so world and log start empty each time; SetUp then
// resets the services once both members exist. Members are destroyed in reverse order, so log
// stops capturing before world is torn down.
class BackendTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Services::Reset(); }
    platform::SimBackend& backend() { return *platform::Services::Get().simBackend(); }
    platform::SimNotifications& notifications() { return *platform::Services::Get().simNotifications(); }
    // The tests call this before they switch the backend object on, so the start-up code meets the
    // level they chose.
    void SetApiLevel(int level) { platform::Services::Get().simDeviceInfo()->data.apiLevel = level; }

    engine::testing::World world;
    engine::LogCapture log;
};

// The start is requested three times: by the component's own start, by a call before the first
// frame and by one a frame later. One dependency check has to serve them all.
TEST_F(BackendTest, EveryCallerInTheSameSecondStartsTheBackendOnce) {
    SetApiLevel(30);
    auto* go = CreateBackendObject();
    auto* manager = go->GetComponent<FirebaseManager>();
    int ready = 0;
    // The listeners are added while the object is still switched off, so the ready event cannot be
    // raised before they are in place.
    manager->OnFirebaseReady.Add([&] { ++ready; });
    // The throwing listener sits between two counting ones. SharedEvent catches and logs per
    // listener, so ready reaches 2 only when the third still runs after the second has thrown.
    manager->OnFirebaseReady.Add([] { throw std::runtime_error("listener fault"); });
    manager->OnFirebaseReady.Add([&] { ++ready; });
    go->SetActive(true);  // the start-up sequence switches the object on
    manager->InitializeFirebase();
    world.Frame();
    manager->InitializeFirebase();  // as the network choice does
    ASSERT_TRUE(world.RunUntil([&] { return manager->IsFirebaseReady; }, 120));
    // Runs on past the ready state, so that a second start still in progress would show up in the
    // check count below.
    world.RunFor(1);
    EXPECT_EQ(backend().dependencyChecks, 1);
    EXPECT_EQ(ready, 2);
    EXPECT_TRUE(log.Contains("listener fault"));
    EXPECT_TRUE(LaunchController::instance->isFirebaseReady);
    EXPECT_TRUE(Analytics::BackendReady());
    EXPECT_EQ(manager->App, &platform::Services::Get().backend());
    EXPECT_TRUE(log.Contains("[FirebaseManager] Firebase core initialized successfully."));
    // API level 30: no dialog, permission granted, push handlers registered once ready.
    EXPECT_EQ(notifications().requests, 0);
    EXPECT_TRUE(manager->IsNotificationPermissionGranted);
    EXPECT_TRUE(manager->messagingHandlersRegistered);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LaunchCount_Brenn"), 1);
    EXPECT_TRUE(log.Contains("App launched 1 times."));
}

// Takes the dependency check through three bad endings (a status other than available, a fault, a
// cancellation), then starts the same manager again with a healthy configuration.
TEST_F(BackendTest, FailedStartsRecordTheirReasonAndMayBeRetried) {
    struct Case {
        const char* what;
        std::function<void(platform::SimBackend::Config&)> script;
        // Compared as a prefix of the recorded error, so the cancelled row, which ends in
        // "Exception: ", accepts whatever text follows it.
        const char* error;
    } cases[] = {
        {"unavailable", [](auto& c) { c.dependencyStatus = platform::DependencyStatus::UnavailableUpdating; },
         "[FirebaseManager] Could not resolve all Firebase dependencies: UnavailableUpdating"},
        {"faulted", [](auto& c) { c.dependencyFault = "disk full"; },
         "[FirebaseManager] Firebase dependency check failed. Exception: disk full"},
        {"cancelled", [](auto& c) { c.dependencyCanceled = true; },
         "[FirebaseManager] Firebase dependency check failed. Exception: "},
    };
    for (const auto& c : cases) {
        FirebaseManager::EnsureExists();
        auto* manager = FirebaseManager::Instance.get();
        ASSERT_NE(manager, nullptr);
        // Switched off before the world runs a frame, so the explicit InitializeFirebase call
        // below decides when the start happens, after the script and the listener are in place.
        manager->initializeFirebaseOnStart = false;
        c.script(backend().config);
        std::string reported;
        // The listener refers to a local of this pass. The manager that holds it is destroyed at
        // the end of the pass, before the local goes out of scope.
        manager->OnFirebaseFailed.Add([&](std::string m) { reported = m; });
        manager->InitializeFirebase();
        ASSERT_TRUE(world.RunUntil([&] { return manager->IsFirebaseFailed; }, 120)) << c.what;
        EXPECT_FALSE(manager->IsFirebaseReady);
        EXPECT_FALSE(manager->IsFirebaseInitializing);
        // rfind with position 0 can match only at the very beginning, so a result of 0 means the
        // error starts with the expected text; otherwise it returns npos.
        EXPECT_EQ(manager->LastFirebaseError.rfind(c.error, 0), 0u) << manager->LastFirebaseError;
        EXPECT_EQ(reported, manager->LastFirebaseError);

        // The next start clears the failure and may succeed.
        backend().config = platform::SimBackend::Config{};
        manager->InitializeFirebase();
        // Checked before another frame runs, so the flag has to be cleared inside the call itself
        // and not when the new dependency check ends.
        EXPECT_FALSE(manager->IsFirebaseFailed);
        ASSERT_TRUE(world.RunUntil([&] { return manager->IsFirebaseReady; }, 120)) << c.what;
        // Leaves no instance behind, so EnsureExists builds a new manager with clear flags for the
        // next row.
        engine::DestroyImmediate(manager->gameObject());
        EXPECT_FALSE(FirebaseManager::Instance);
    }
    FirebaseManager::Instance = nullptr;
    FirebaseManager::EnsureExists();
    // An empty reason is replaced by a fixed text, so the recorded error still says something.
    FirebaseManager::Instance->FailFirebaseInitialization("");
    EXPECT_EQ(FirebaseManager::Instance->LastFirebaseError,
              "[FirebaseManager] Unknown Firebase initialization failure.");
}

// The permission is missing and the dialog takes 1.0 second. The backend becomes ready while the
// dialog is open, which separates what waits for the backend from what waits for the answer.
TEST_F(BackendTest, ThePermissionDialogDelaysTheCounterAndALateGrantLeavesMessagingOff) {
    SetApiLevel(34);
    notifications().granted = false;
    notifications().dialogSeconds = 1.0;
    auto* go = CreateBackendObject();
    auto* manager = go->GetComponent<FirebaseManager>();
    go->SetActive(true);
    // The manager's own start readies the backend while the launch controller waits for the dialog.
    ASSERT_TRUE(world.RunUntil([&] { return manager->IsFirebaseReady; }, 60));
    // Still 0 although the backend is ready: the launch counter waits for the dialog to end.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LaunchCount_Brenn"), 0);
    EXPECT_TRUE(log.Contains("[FirebaseManager] Requesting POST_NOTIFICATIONS permission..."));
    // 1.6 seconds cover the whole 1.0 second dialog even if it had only just opened.
    world.RunFor(1.6f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LaunchCount_Brenn"), 1);
    EXPECT_TRUE(manager->IsNotificationPermissionGranted);
    EXPECT_TRUE(log.Contains("[FirebaseManager] Notification permission granted: True"));
    // The grant came after the ready state and does not register the handlers by itself; the
    // explicit call further down does.
    EXPECT_FALSE(manager->messagingHandlersRegistered);
    EXPECT_EQ(backend().dependencyChecks, 1);

    // Asking again later finds the permission granted at once.
    log.Clear();
    // The log line is looked for without running a frame, so the coroutine has to reach it inside
    // StartCoroutine.
    manager->StartCoroutine(manager->RequestNotificationPermission());
    EXPECT_TRUE(log.Contains("[FirebaseManager] Notification permission already granted."));
    manager->InitializeMessagingAfterPermission();
    EXPECT_TRUE(manager->messagingHandlersRegistered);
    // The count is compared with its own earlier value, not with 1, because a
    // FirebaseMessageHandler adds a token listener of its own.
    size_t tokenListeners = backend().tokenListenerCount();
    manager->InitializeMessagingAfterPermission();  // subscribed exactly once
    EXPECT_EQ(backend().tokenListenerCount(), tokenListeners);
}

TEST_F(BackendTest, ASecondLaunchControllerOrManagerDestroysItselfAndWritesNothing) {
    SetApiLevel(30);
    auto* first = CreateBackendObject();
    first->SetActive(true);
    world.RunFor(1);
    // Held by a Ref because the object destroys itself: the Ref then tests false, where a raw
    // pointer would dangle.
    engine::Ref<engine::GameObject> second = CreateBackendObject("firebase copy");
    second->SetActive(true);
    world.RunFor(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LaunchCount_Brenn"), 1);
    EXPECT_EQ(backend().dependencyChecks, 1);
}

// The rows cover a full notification, one without a title and a message with no notification at
// all; each missing text falls back to the handler's default.
TEST_F(BackendTest, PushMessagesBecomeLocalNotifications) {
    auto* handler = FirebaseMessageHandler::Instance();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(FirebaseMessageHandler::Instance(), handler);
    struct Case {
        std::optional<platform::PushNotification> notification;
        const char* title;
        const char* body;
    } cases[] = {
        {platform::PushNotification{std::string("Sale"), std::string("Half off")}, "Sale", "Half off"},
        {platform::PushNotification{std::nullopt, std::string("Just a body")}, "Notification", "Just a body"},
        {std::nullopt, "Notification", "You have a new message."},
    };
    for (const auto& c : cases) {
        platform::PushMessage m;
        m.from = "sender-1";
        m.notification = c.notification;
        backend().InjectMessage(m);
    }
    world.RunFrames(3);
    // A reference to the live list, so the last check of this test sees additions made after this
    // point.
    auto& shown = notifications().shown;
    // Has to be an ASSERT: the loop below indexes three entries and must not run on a shorter
    // list.
    ASSERT_EQ(shown.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shown[i].title, cases[i].title);
        EXPECT_EQ(shown[i].body, cases[i].body);
    }
    EXPECT_TRUE(log.Contains("[FirebaseMessageHandler] Message received from: sender-1"));
    engine::DestroyImmediate(handler->gameObject());
    // An empty message would still be shown with the default texts, so a count that stays at 3
    // proves that destroying the handler ended its subscription.
    backend().InjectMessage(platform::PushMessage{});
    world.RunFrames(2);
    EXPECT_EQ(shown.size(), 3u);
}

// With a dependency check of 100 seconds the backend is neither ready nor failed during the test,
// so the 2 second bound is what ends the wait: not done at 1.9, done at 2.1.
TEST_F(BackendTest, WaitUntilReadyEndsOnFailureOrAfterItsBound) {
    backend().config.dependencySeconds = 100;
    bool done = false;
    FirebaseManager::EnsureExists();
    // The flag's address is passed as an argument, not captured. A coroutine copies its parameters
    // into its frame, while captures stay in the lambda object, a temporary that is gone when the
    // coroutine resumes.
    FirebaseManager::Instance->StartCoroutine([](bool* d) -> engine::Routine {
        co_await FirebaseManager::WaitUntilFirebaseReady(2);
        *d = true;
    }(&done));
    world.RunFor(1.9f);
    EXPECT_FALSE(done);
    world.RunFor(0.2f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.Contains("[FirebaseManager] WaitUntilFirebaseReady timeout."));
}

}  // namespace
}  // namespace shell
