#pragma once
// The manifest's ad switches as the ad layer reads them: text flags tested by containing "true" or
// "false"; without a manifest holder every flag reads empty (neither).
#include <string>
#include <string_view>

#include "shell/dynamic_games.h"

namespace ads {

using ManifestFlag = std::string DynamicControl::DynamicGames::*;

inline const std::string& FlagText(ManifestFlag flag) {
    static const std::string empty;
    auto* manifest = DynamicControl::DynamicGames::ins.get();
    return manifest ? manifest->*flag : empty;
}

inline bool FlagContains(ManifestFlag flag, std::string_view part) {
    return FlagText(flag).find(part) != std::string::npos;
}

using DG = DynamicControl::DynamicGames;

}  // namespace ads
