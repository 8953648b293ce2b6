#pragma once
// Player preferences: typed int/float/string values by key, a SQLite store that writes through on every set,
// a memory store for tests, and the PlayerPrefs facade the games call.
// Stores are used from the main thread only.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The alternative's index is the type code stored on disk: never reorder.
using PrefValue = std::variant<int, float, std::string>;

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    // A missing key or a value of another type reads as the caller's default.
    virtual int GetInt(std::string_view key, int def = 0) const = 0;
    virtual float GetFloat(std::string_view key, float def = 0.f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view def = "") const = 0;

    // Setting a key replaces its value and its type.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every write so far durable (against power loss, where the store is a file).
    virtual void Save() = 0;
};

struct PrefsKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

class MemoryPrefsStore : public PrefsStore {
public:
    int GetInt(std::string_view key, int def = 0) const override;
    float GetFloat(std::string_view key, float def = 0.f) const override;
    std::string GetString(std::string_view key, std::string_view def = "") const override;
    void SetInt(std::string_view key, int value) override { Put(key, value); }
    void SetFloat(std::string_view key, float value) override { Put(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }
    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    void DeleteKey(std::string_view key) override { Erase(key); }
    void DeleteAll() override { values_.clear(); }
    void Save() override {}

    // Raw table access, for stores that keep this one as their cache.
    const PrefValue* Find(std::string_view key) const;
    // Returns false when the key already held exactly this value and type.
    bool Put(std::string_view key, PrefValue value);
    bool Erase(std::string_view key);
    std::size_t size() const { return values_.size(); }
    const std::unordered_map<std::string, PrefValue, PrefsKeyHash, std::equal_to<>>& values() const { return values_; }

private:
    std::unordered_map<std::string, PrefValue, PrefsKeyHash, std::equal_to<>> values_;
};

// The user's data folder: $XDG_DATA_HOME/<the program's data folder>, else under $HOME/.local/share;
// created if missing.
std::filesystem::path DefaultDataDir();

// Values live in a memory cache that serves every read; each set writes through at once in its own small
// transaction (WAL, synchronous=NORMAL: a killed process loses nothing). No write folds the log into the
// database: a thread of the store's own does that every checkpointEvery while there were writes, and
// Save does it at once. A file that is not a usable database is moved aside as "<name>.corrupt-<unix
// time>" and a fresh one started; when no file can be used at all, the store keeps its values in memory
// for the session. A valid store that can be read but not written (read-only file or folder) is loaded
// as it is, reported once, never moved aside, and its changes stay in memory for the session.
class SqlitePrefsStore : public PrefsStore {
public:
    static constexpr std::chrono::milliseconds kCheckpointEvery{1000};

    explicit SqlitePrefsStore(std::filesystem::path file = DefaultDataDir() / "prefs.db",
                              std::chrono::milliseconds checkpointEvery = kCheckpointEvery);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const override { return cache_.GetInt(key, def); }
    float GetFloat(std::string_view key, float def = 0.f) const override { return cache_.GetFloat(key, def); }
    std::string GetString(std::string_view key, std::string_view def = "") const override {
        return cache_.GetString(key, def);
    }
    void SetInt(std::string_view key, int value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }
    bool HasKey(std::string_view key) const override { return cache_.HasKey(key); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Retries writes that failed, then checkpoints the WAL into the synced database file.
    void Save() override;
    // Whether checkpoints run off the caller's thread (else the log folds in during writes, as SQLite's own).
    bool checkpointsInBackground() const { return checkpointer_ != nullptr; }

    // False when the store fell back to memory only.
    bool persistent() const { return db_ != nullptr; }
    // The file's values were loaded, but nothing is written back to it.
    bool readOnly() const { return readOnly_; }
    const std::filesystem::path& path() const { return path_; }

private:
    struct OpenError {
        int code = 0;
        std::string message;
    };

    void Open();
    bool TryOpen(OpenError& error);
    bool TryOpenReadOnly();
    bool MoveAside();
    void Close();
    void Set(std::string_view key, PrefValue value);
    bool WriteKey(std::string_view key);
    bool Run(sqlite3_stmt* statement, std::string_view key);
    void WriteFailed(std::string_view what, std::string_view key);
    bool Flush();
    void StartCheckpoints(std::chrono::milliseconds every);
    void StopCheckpoints();
    void Wrote();

    struct Checkpointer;
    std::filesystem::path path_;
    MemoryPrefsStore cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    // Keys whose last write failed (retried on Save); pendingAll_ after a failed DeleteAll.
    std::unordered_set<std::string, PrefsKeyHash, std::equal_to<>> pending_;
    bool pendingAll_ = false;
    bool writeFailing_ = false;
    std::unique_ptr<Checkpointer> checkpointer_;
    bool readOnly_ = false;
};

// The static facade game code calls. Without a store set, the first call opens the default SqlitePrefsStore.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.f);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
    // Save on the store in use, if one is open (the app pausing or quitting); never opens one.
    static void SaveIfOpen();

    // nullptr drops the current store; the next call opens the default one again.
    static void SetStore(std::shared_ptr<PrefsStore> store);
    static std::shared_ptr<PrefsStore> Store();
};

}  // namespace engine
