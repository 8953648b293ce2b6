/*
 * Keeps one process-wide JSON document of settings, seeded from the built-in text on first use and
 * then changed by merges, single writes and whole replacements. The document and its recursive
 * mutex are function-local statics. Typed getters go through Find, which returns a copy, so their
 * type checks and conversions run after the lock is released. ScopedSettings copies the whole
 * document, merges a patch and later puts the copy back, so nested scopes must end in reverse
 * order of creation.
 */
#include "platform/settings.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>

#include "engine/core/json.h"
#include "engine/core/log.h"

namespace platform {
namespace detail {
extern const char* const kDefaultSettingsJson;
}

namespace {

using nlohmann::json;

json ParseDefaults() {
    // No parser callback and no exceptions: bad text comes back as a discarded value, which the
    // check below turns into an empty object.
    json parsed = json::parse(detail::kDefaultSettingsJson, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Error("[Settings] The built-in settings are not a JSON object; starting empty");
        return json::object();
    }
    return parsed;
}

std::recursive_mutex& Mutex() {
    static std::recursive_mutex m;
    return m;
}

json& Current() {
    static json root = ParseDefaults();
    return root;
}

// The pointer constructor throws on text that is not empty and does not start with a slash:
// "net/contentHost" gives nullopt, "/net/contentHost" a usable pointer.
std::optional<json::json_pointer> Pointer(std::string_view text) {
    try {
        return json::json_pointer(std::string(text));
    } catch (const json::exception&) {
        engine::Log::Warning("[Settings] Malformed settings path: " + std::string(text));
        return std::nullopt;
    }
}

}  // namespace

const char* Settings::DefaultsText() { return detail::kDefaultSettingsJson; }

const json& Settings::Root() {
    std::lock_guard lock(Mutex());
    return Current();
}

bool Settings::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Warning("[Settings] Cannot read settings file " + path.string() + "; keeping the defaults");
        return false;
    }
    // The extra parentheses around the first iterator keep this a variable; without them it would
    // parse as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    auto parsed = engine::ParseJson(text, &why);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warning("[Settings] " + path.string() + " is not a JSON object" +
                             (parsed ? "" : " (" + why + ")") + "; keeping the defaults");
        return false;
    }
    Merge(*parsed);
    return true;
}

void Settings::Merge(const json& patch) {
    std::lock_guard lock(Mutex());
    // Objects merge key by key, a null in the patch deletes its key, and an array replaces the old
    // one whole.
    Current().merge_patch(patch);
}

void Settings::Set(std::string_view pointer, json value) {
    auto p = Pointer(pointer);
    if (!p) return;
    std::lock_guard lock(Mutex());
    try {
        // Missing steps of the path are created on the way. Stepping into a string or a number
        // throws, and the catch below turns that into a warning.
        Current()[*p] = std::move(value);
    } catch (const json::exception& e) {
        engine::Log::Warning("[Settings] Cannot set " + std::string(pointer) + ": " + e.what());
    }
}

void Settings::Reset() { Replace(ParseDefaults()); }

void Settings::Replace(json root) {
    std::lock_guard lock(Mutex());
    Current() = std::move(root);
}

json Settings::Find(std::string_view pointer) {
    auto p = Pointer(pointer);
    if (!p) return nullptr;
    std::lock_guard lock(Mutex());
    const json& root = Current();
    // A missing path and a stored null both come back as null, which the typed getters treat as
    // absent and answer with the fallback without a warning.
    if (!root.contains(*p)) return nullptr;
    return root.at(*p);
}

std::string Settings::GetString(std::string_view pointer, std::string_view fallback) {
    json v = Find(pointer);
    if (v.is_string()) return v.get<std::string>();
    if (!v.is_null()) engine::Log::Warning("[Settings] " + std::string(pointer) + " is not text; using the default");
    return std::string(fallback);
}

double Settings::GetNumber(std::string_view pointer, double fallback) {
    json v = Find(pointer);
    if (v.is_number()) return v.get<double>();
    if (!v.is_null())
        engine::Log::Warning("[Settings] " + std::string(pointer) + " is not a number; using the default");
    return fallback;
}

bool Settings::GetBool(std::string_view pointer, bool fallback) {
    json v = Find(pointer);
    if (v.is_boolean()) return v.get<bool>();
    if (!v.is_null())
        engine::Log::Warning("[Settings] " + std::string(pointer) + " is not true or false; using the default");
    return fallback;
}

// The copy is taken in the initialiser list, before the body merges, so it holds the values from
// before the patch.
ScopedSettings::ScopedSettings(const json& patch) : saved_(Settings::Root()) { Settings::Merge(patch); }

ScopedSettings::~ScopedSettings() { Settings::Replace(std::move(saved_)); }

}  // namespace platform
