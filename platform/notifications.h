#pragma once
// The OS notification permission and local notifications. The stand-in logs every notification
// and queues it as a toast for the app to draw over the game.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sim.h"

namespace platform {

struct Toast {
    std::string title;
    std::string body;
    float seconds = 3;
};

class Notifications {
public:
    static constexpr const char* kPostNotifications = "android.permission.POST_NOTIFICATIONS";

    virtual ~Notifications() = default;
    virtual bool HasPermission(std::string_view permission) const = 0;
    // Shows the OS dialog; onAnswered(granted) runs once the player has answered.
    virtual void RequestPermission(std::string_view permission, std::function<void(bool granted)> onAnswered) = 0;
    virtual void ShowNotification(std::string_view title, std::string_view body) = 0;
    // Toasts waiting to be drawn, oldest first.
    virtual std::optional<Toast> PopToast() = 0;
};

class SimNotifications : public Notifications, public SimService {
public:
    SimNotifications();
    bool granted = false;
    bool grantOnRequest = true;
    double dialogSeconds = 1.0;
    float toastSeconds = 3;
    int requests = 0;
    std::vector<Toast> shown;  // every notification, in order

    bool HasPermission(std::string_view permission) const override;
    void RequestPermission(std::string_view permission, std::function<void(bool)> onAnswered) override;
    void ShowNotification(std::string_view title, std::string_view body) override;
    std::optional<Toast> PopToast() override;

private:
    std::deque<Toast> toasts_;
};

}  // namespace platform
