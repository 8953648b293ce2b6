/*
 * Forwards device queries and share requests to the platform services, keeping no state.
 */
#include "games/common/phone.h"

#include "platform/services.h"

namespace games::kit {

DeviceInfoData DeviceInfo() { return platform::Services::Get().deviceInfo().Get(); }

void Share(ShareRequest request, std::function<void(ShareResult, const std::string& target)> onDone) {
    // An empty callback becomes a no-op, so the sheet receives a callable one.
    if (!onDone) onDone = [](ShareResult, const std::string&) {};
    platform::Services::Get().shareSheet().Share(std::move(request), std::move(onDone));
}

}  // namespace games::kit
