/*
 * Subscribes a behaviour to the backend's push messages and shows their text on the device.
 * Instance creates the object on demand, Awake records it and adds the listeners, and OnDestroy
 * uses the stored ids to remove them. A message travels from the backend listener through
 * OnMessageReceived, which fills in missing texts, to ShowLocalNotification.
 */
#include "shell/firebase_message_handler.h"

#include <exception>

#include "platform/services.h"

namespace shell {

engine::Ref<FirebaseMessageHandler> FirebaseMessageHandler::_instance;

FirebaseMessageHandler* FirebaseMessageHandler::Instance() {
    // Relies on Awake running inside AddComponent: it sets _instance, which the next line reads.
    if (!_instance) engine::GameObject::Create("FirebaseMessageHandler")->AddComponent<FirebaseMessageHandler>();
    return _instance.get();
}

void FirebaseMessageHandler::Awake() {
    if (!_instance) _instance = this;
    auto& backend = platform::Services::Get().backend();
    // The listener keeps a Ref instead of a bare this, so a message that arrives after the
    // component is destroyed is dropped.
    engine::Ref<FirebaseMessageHandler> self = this;
    messageListener_ = backend.AddMessageListener([self](const platform::PushMessage& message) {
        if (self) self->OnMessageReceived(message);
    });
    tokenListener_ = backend.AddTokenListener(
        [](const std::string&) { engine::Log::Info("[FirebaseMessageHandler] Registration token received."); });
}

void FirebaseMessageHandler::OnDestroy() {
    auto& backend = platform::Services::Get().backend();
    if (messageListener_) backend.RemoveMessageListener(messageListener_);
    if (tokenListener_) backend.RemoveTokenListener(tokenListener_);
    messageListener_ = tokenListener_ = 0;
    // Another component's destruction must not clear the registered instance.
    if (_instance.get() == this) _instance = nullptr;
}

void FirebaseMessageHandler::OnMessageReceived(const platform::PushMessage& message) {
    try {
        std::string title = "Notification";
        std::string body = "You have a new message.";
        // Absent and empty texts are treated alike, title and body separately: no title with body
        // "Just a body" gives "Notification" and "Just a body".
        if (message.notification) {
            if (message.notification->title && !message.notification->title->empty())
                title = *message.notification->title;
            if (message.notification->body && !message.notification->body->empty()) body = *message.notification->body;
        }
        engine::Log::Info("[FirebaseMessageHandler] Message received from: " + message.from);
        engine::Log::Info("[FirebaseMessageHandler] Title: " + title + ", Body: " + body);
        ShowLocalNotification(title, body);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[FirebaseMessageHandler] Error handling message: ") + e.what());
    }
}

void FirebaseMessageHandler::ShowLocalNotification(const std::string& title, const std::string& body) {
    // Caught here, so a failing bridge is logged as a warning and does not count as an error in
    // handling the message.
    try {
        platform::Services::Get().notifications().ShowNotification(title, body);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[FirebaseMessageHandler] Local notification bridge failed: ") + e.what());
    }
}

}  // namespace shell
