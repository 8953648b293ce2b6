/*
 * Keeps preferences in an in-memory table, picks the folder for saved data, and routes the static
 * PlayerPrefs calls to one shared store. Typed reads go through Find and fall back to the caller's
 * default, while Put and Erase report whether the table changed, which a store using it as a cache
 * can act on. The facade opens its default store on the first call that needs one; SaveIfOpen only
 * looks at the pointer and opens nothing. A mutex guards that pointer, and calls on the store
 * itself run after it is released.
 */
#include "engine/prefs/prefs.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Bitwise for floats, so -0 replaces 0 and a stored NaN counts as unchanged.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    // Int 1 and float 1.0 differ here, so storing one over the other still changes the type. The
    // check also keeps std::get<float>(b) below from throwing.
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

std::filesystem::path HomeDir() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, and the user's passwd entry is tried next.
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

const PrefValue* MemoryPrefsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool MemoryPrefsStore::Put(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        // A std::string key is built only for a new entry; the transparent hash lets find work on
        // the string_view.
        values_.emplace(std::string(key), std::move(value));
        return true;
    }
    if (SameValue(it->second, value)) return false;
    it->second = std::move(value);
    return true;
}

bool MemoryPrefsStore::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

int MemoryPrefsStore::GetInt(std::string_view key, int def) const {
    const PrefValue* v = Find(key);
    // Types are not converted: a key holding 2.5f gives def here, not 2.
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
}

float MemoryPrefsStore::GetFloat(std::string_view key, float def) const {
    const PrefValue* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view def) const {
    const PrefValue* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(def);
}

std::filesystem::path DefaultDataDir() {
    std::filesystem::path base;
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (auto home = HomeDir(); !home.empty()) {
        base = home / ".local" / "share";
    } else {
        std::error_code ec;
        // With an error_code, a failure gives an empty path instead of an exception.
        base = std::filesystem::temp_directory_path(ec);
        Log::Warning("[PlayerPrefs] no home folder; keeping data under " + base.string());
    }
    std::filesystem::path dir = base / Application::identity().dataFolder;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The path is returned even when creation failed, so a result does not prove that the folder
    // exists.
    if (ec) Log::Error("[PlayerPrefs] cannot create data folder " + dir.string() + ": " + ec.message());
    return dir;
}

namespace {

struct Facade {
    std::mutex mutex;
    std::shared_ptr<PrefsStore> store;
};

Facade& TheFacade() {
    static Facade facade;
    return facade;
}

PrefsStore& Current() {
    auto& f = TheFacade();
    std::lock_guard lock(f.mutex);
    // Built while the lock is held, so two first calls cannot open two stores.
    if (!f.store) f.store = std::make_shared<SqlitePrefsStore>();
    return *f.store;
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int def) { return Current().GetInt(key, def); }
float PlayerPrefs::GetFloat(std::string_view key, float def) { return Current().GetFloat(key, def); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) { return Current().GetString(key, def); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current().DeleteAll(); }
void PlayerPrefs::Save() { Current().Save(); }

void PlayerPrefs::SaveIfOpen() {
    std::shared_ptr<PrefsStore> store;
    {
        std::lock_guard lock(TheFacade().mutex);
        // The copy keeps the store alive during Save even if SetStore swaps it out meanwhile, and
        // lets Save run without the lock.
        store = TheFacade().store;
    }
    if (store) store->Save();
}

void PlayerPrefs::SetStore(std::shared_ptr<PrefsStore> store) {
    // Pauses and quits make the open store durable (hooked once, on the first store set).
    static const bool hooked = [] {
        Application::quitDone.Add([] { SaveIfOpen(); });
        Application::pausedDone.Add([] { SaveIfOpen(); });
        return true;
    }();
    (void)hooked;
    auto& f = TheFacade();
    // Declared outside the block so that it outlives the lock guard; the old store is destroyed at
    // the end of the function if this was its last owner.
    std::shared_ptr<PrefsStore> old;
    {
        std::lock_guard lock(f.mutex);
        old = std::exchange(f.store, std::move(store));
    }
    // The old store closes outside the lock: closing a database checkpoints it.
}

std::shared_ptr<PrefsStore> PlayerPrefs::Store() {
    // Opens the default store if there is none. It has to come before the lock below, because
    // Current takes the same non-recursive mutex.
    Current();
    std::lock_guard lock(TheFacade().mutex);
    return TheFacade().store;
}

}  // namespace engine
