#pragma once
// The overlay texts the ad layer shows, in the current language; a key reads as itself while the
// localisation service is absent.
#include <string>
#include <string_view>

namespace ads {

std::string LocalizeText(std::string_view key);

inline constexpr const char* kLoadingTextKey = "Ad is Loading ...";
inline constexpr const char* kCheckInternetKey = "CheckInternet";

}  // namespace ads
