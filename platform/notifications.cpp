#include "platform/notifications.h"

#include "engine/core/log.h"
#include "platform/settings.h"

namespace platform {

SimNotifications::SimNotifications()
    : granted(Settings::GetBool("/notifications/granted", false)),
      grantOnRequest(Settings::GetBool("/notifications/grantOnRequest", true)),
      dialogSeconds(Settings::GetNumber("/notifications/dialogSeconds", 1.0)),
      toastSeconds(Settings::GetFloat("/notifications/toastSeconds", 3)) {}

bool SimNotifications::HasPermission(std::string_view permission) const {
    return permission == kPostNotifications ? granted : true;
}

void SimNotifications::RequestPermission(std::string_view permission, std::function<void(bool)> onAnswered) {
    ++requests;
    std::string p(permission);
    Later(dialogSeconds, [this, p, onAnswered] {
        if (p == kPostNotifications && grantOnRequest) granted = true;
        if (onAnswered) onAnswered(HasPermission(p));
    });
}

void SimNotifications::ShowNotification(std::string_view title, std::string_view body) {
    Toast t{std::string(title), std::string(body), toastSeconds};
    engine::Log::Info("[Notifications] " + t.title + ": " + t.body);
    shown.push_back(t);
    toasts_.push_back(std::move(t));
}

std::optional<Toast> SimNotifications::PopToast() {
    if (toasts_.empty()) return std::nullopt;
    Toast t = std::move(toasts_.front());
    toasts_.pop_front();
    return t;
}

}  // namespace platform
