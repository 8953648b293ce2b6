/*
 * Keeps a map from game name to toggle reference for the whole run; publishing a name again
 * replaces its entry.
 */
#include "games/common/live_toggles.h"

#include <map>
#include <string>

namespace games::kit {

namespace {
std::map<std::string, engine::Ref<engine::Toggle>, std::less<>>& Toggles() {
    // The transparent comparator lets a string_view be looked up without building a string.
    static std::map<std::string, engine::Ref<engine::Toggle>, std::less<>> toggles;
    return toggles;
}
}  // namespace

void PublishVibrationToggle(std::string_view gameName, engine::Toggle* toggle) {
    Toggles()[std::string(gameName)] = toggle;
}

engine::Toggle* LiveVibrationToggle(std::string_view gameName) {
    auto it = Toggles().find(gameName);
    return it == Toggles().end() ? nullptr : it->second.get();
}

}  // namespace games::kit
