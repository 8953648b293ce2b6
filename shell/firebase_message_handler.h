#pragma once
// Turns an incoming push message into a local notification.
#include <string>

#include "engine/core/core.h"
#include "platform/backend.h"

namespace shell {

class FirebaseMessageHandler : public engine::Behaviour {
public:
    static engine::Ref<FirebaseMessageHandler> _instance;
    // The instance; creates an object "FirebaseMessageHandler" with the component when there is none.
    static FirebaseMessageHandler* Instance();

    FirebaseMessageHandler() = default;
    FirebaseMessageHandler(const FirebaseMessageHandler& o) : Behaviour(o) {}

    void Awake() override;
    void OnDestroy() override;

    void OnMessageReceived(const platform::PushMessage& message);
    void ShowLocalNotification(const std::string& title, const std::string& body);

private:
    int messageListener_ = 0;
    int tokenListener_ = 0;
};

}  // namespace shell
