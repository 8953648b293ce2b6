/*
 * Finds a stored preference's type by reading it with telltale defaults, names that type for
 * messages, and holds back a warning that repeats the last one. The probes go from int to float to
 * string.
 */
#include "games/common/stored_prefs.h"

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace games::kit {

using engine::PlayerPrefs;

StoredType StoredTypeOf(std::string_view key) {
    // A missing key gives back every default, so without this check it would end up as a float.
    if (!PlayerPrefs::HasKey(key)) return StoredType::Missing;
    // A read of another type gives the default back, so two different defaults tell the type apart.
    if (PlayerPrefs::GetInt(key, INT_MIN) != INT_MIN || PlayerPrefs::GetInt(key, INT_MAX) != INT_MAX)
        return StoredType::Int;
    if (!std::isnan(PlayerPrefs::GetFloat(key, std::numeric_limits<float>::quiet_NaN()))) return StoredType::Float;
    if (PlayerPrefs::GetString(key, "\x01") != "\x01" || PlayerPrefs::GetString(key, "\x02") != "\x02")
        return StoredType::String;
    return StoredType::Float;  // a stored NaN
}

const char* StoredTypeName(StoredType type) {
    switch (type) {
        case StoredType::Int:
            return "an int";
        case StoredType::Float:
            return "a float";
        case StoredType::String:
            return "a string";
        case StoredType::Missing:
            break;
    }
    return "nothing";
}

void WarnOnce::Warn(const std::string& line) {
    // Only the last line is remembered: A, A, B, A writes A, B, A.
    if (line == last_) return;
    last_ = line;
    engine::Log::Warning(line);
}

}  // namespace games::kit
