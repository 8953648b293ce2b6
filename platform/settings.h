#pragma once
// Settings of the platform stand-ins and the app's network addresses: one JSON document. The defaults
// are assets/settings.json as it was at build time; a settings file and tests merge values on top.
//
//   platform::Settings::GetString("/net/contentHost", "");
//   platform::ScopedSettings s({{"ads", {{"primary", {{"rewarded", {{"fill", false}}}}}}}});
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace platform {

class Settings {
public:
    static const nlohmann::json& Root();
    // Merges a file over the current values (JSON merge patch); false with a log line when it
    // cannot be read or is not a JSON object, leaving the values as they were.
    static bool LoadFile(const std::filesystem::path& path);
    static void Merge(const nlohmann::json& patch);
    // One value by JSON pointer ("/net/contentHost"); a malformed pointer logs and changes nothing.
    static void Set(std::string_view pointer, nlohmann::json value);
    static void Reset();
    static void Replace(nlohmann::json root);

    // A missing value or one of another type gives the fallback (the latter with a warning).
    static nlohmann::json Find(std::string_view pointer);
    static std::string GetString(std::string_view pointer, std::string_view fallback = "");
    static double GetNumber(std::string_view pointer, double fallback);
    static float GetFloat(std::string_view pointer, float fallback) {
        return static_cast<float>(GetNumber(pointer, fallback));
    }
    static int GetInt(std::string_view pointer, int fallback) { return static_cast<int>(GetNumber(pointer, fallback)); }
    static bool GetBool(std::string_view pointer, bool fallback);

    // The app's --content-host flag.
    static void SetContentHost(std::string url) { Set("/net/contentHost", std::move(url)); }

    // The text of the built-in defaults.
    static const char* DefaultsText();
};

// Merges a patch for its lifetime, then puts the previous values back.
class ScopedSettings {
public:
    explicit ScopedSettings(const nlohmann::json& patch = nlohmann::json::object());
    ~ScopedSettings();
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

private:
    nlohmann::json saved_;
};

}  // namespace platform
