#pragma once
// A running game's vibration toggle that another game may read: the owner publishes it while its
// tree lives, readers find nothing once it is gone (or while it never ran).
#include <string_view>

#include "engine/ui/toggle.h"

namespace games::kit {

void PublishVibrationToggle(std::string_view gameName, engine::Toggle* toggle);
// Null while that game does not run.
engine::Toggle* LiveVibrationToggle(std::string_view gameName);

}  // namespace games::kit
