#pragma once
// What a game uses of the phone besides haptics (games/common/haptics.h): the device's description and
// the share sheet. The desktop stand-ins behave as the phone's services do from the caller's side.
//
//   if (kit::DeviceInfo().systemMemorySizeMB < 3000) quality = Low;
//   kit::Share({.text = "My platter", .imageFile = file}, [](kit::ShareResult r, const std::string& app) { ... });
#include <functional>
#include <string>

#include "platform/device_info.h"
#include "platform/share_sheet.h"

namespace games::kit {

using platform::DeviceInfoData;
DeviceInfoData DeviceInfo();

using platform::ShareRequest;
using platform::ShareResult;
using platform::ShareResultName;
// Calls onDone on the main thread once the sheet closes (at once when it cannot open).
void Share(ShareRequest request, std::function<void(ShareResult, const std::string& target)> onDone = {});

}  // namespace games::kit
