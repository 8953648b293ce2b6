#pragma once
// The text resources built into the app (the offline copy of the games manifest, the fortunes).
namespace shell {

inline constexpr const char* kFortunesResource = "fortunes";

// Registers them with engine::Assets; safe to call more than once.
void RegisterBuiltInResources();

}  // namespace shell
