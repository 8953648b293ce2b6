#pragma once
// What a preference holds, told apart from a missing key, for the kit's pieces that read values a
// player, another game or an older build may have left of the wrong type; and a warning that is
// written once, however often a frame loop reads the same damaged value.
//
//   if (kit::StoredTypeOf("Coins") == kit::StoredType::String) warnOnce.Warn("[Wallet] ...");
#include <string>
#include <string_view>

namespace games::kit {

enum class StoredType { Missing, Int, Float, String };

StoredType StoredTypeOf(std::string_view key);
// "an int", "a float", "a string", "nothing".
const char* StoredTypeName(StoredType type);

// Writes a warning line unless it is the same line as the last one it wrote.
class WarnOnce {
public:
    void Warn(const std::string& line);

private:
    std::string last_;
};

}  // namespace games::kit
