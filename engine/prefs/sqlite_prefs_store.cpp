#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <sqlite3.h>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace engine {
namespace {

// IF NOT EXISTS: copies starting at once may both find no table; whichever creates it second finds it made.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL, "  // PrefValue index: 0 int, 1 float, 2 string
    "value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kLoad = "SELECT key, type, value FROM prefs";
constexpr const char* kHasTable = "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'";

// Long enough to ride out another connection's commit, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 50;
// Opening a busy store: this many tries, about two seconds in all.
constexpr int kOpenAttempts = 14;
// SQLite's own automatic checkpoint, for a store left without its checkpointer.
constexpr int kSqliteAutoCheckpointPages = 1000;
// Writes after which the checkpointer is woken before its time, so the log stays small.
constexpr uint64_t kWakeAfterWrites = 1000;
// A log this long (frames of one page) means writes never paused long enough for it to start over.
constexpr int kLongLogFrames = 4096;

// Errors that say nothing about the file itself: keep it where it is and run from memory.
bool IsTransient(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT:
            return true;
        default:
            return false;
    }
}

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

void BindKey(sqlite3_stmt* s, std::string_view key) {
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// There, but neither a file nor a folder (a FIFO, a socket, a device): opening or reading one may wait
// forever, so none is ever opened.
bool IsSpecial(const std::filesystem::path& file) {
    std::error_code ec;
    auto type = std::filesystem::status(file, ec).type();
    return !ec && type != std::filesystem::file_type::regular && type != std::filesystem::file_type::directory &&
           type != std::filesystem::file_type::not_found;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
    return std::filesystem::path(p.native() + std::string(suffix));
}

// Reads one stored row; false for a row this version cannot read (left in the file untouched).
bool ReadRow(sqlite3_stmt* s, std::string& key, PrefValue& value) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (!k) return false;
    key.assign(k, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    int column = sqlite3_column_type(s, 2);
    switch (sqlite3_column_int64(s, 1)) {
        case 0: {
            sqlite3_int64 i = sqlite3_column_int64(s, 2);
            if (column != SQLITE_INTEGER || i < INT_MIN || i > INT_MAX) return false;
            value = static_cast<int>(i);
            return true;
        }
        case 1:
            // SQLite stores NaN as NULL.
            if (column == SQLITE_NULL)
                value = std::nanf("");
            else if (column == SQLITE_FLOAT || column == SQLITE_INTEGER)
                value = static_cast<float>(sqlite3_column_double(s, 2));
            else
                return false;
            return true;
        case 2: {
            if (column != SQLITE_TEXT && column != SQLITE_BLOB) return false;
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            value = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

// Folds the log into the database from a connection and a thread of its own: a passive checkpoint never
// blocks the writer, and no write pays for one.
struct SqlitePrefsStore::Checkpointer {
    sqlite3* db = nullptr;
    std::chrono::milliseconds every{};
    std::mutex mutex;  // guards stop and wake
    std::condition_variable changed;
    bool stop = false;
    bool wake = false;
    std::atomic<uint64_t> writes{0};  // since the last checkpoint that folded everything
    std::mutex running;               // held by whichever thread checkpoints (this one, or Save)
    // Held by each write; the checkpointer takes it only to let a long log start over (see Run).
    std::mutex writing;
    std::thread thread;

    void Run() {
        std::unique_lock lock(mutex);
        while (!stop) {
            changed.wait_for(lock, every, [this] { return stop || wake; });
            wake = false;
            if (stop || writes.load(std::memory_order_relaxed) == 0) continue;
            lock.unlock();
            {
                std::lock_guard busy(running);
                const uint64_t seen = writes.load(std::memory_order_relaxed);
                int logFrames = 0, copied = 0;
                int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
                if (rc == SQLITE_OK && logFrames >= kLongLogFrames) {
                    // Writes that never pause keep the log from starting over, which needs every frame folded
                    // in before the next write: hold the writes for the few frames written meanwhile.
                    std::lock_guard hold(writing);
                    rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
                }
                // Writes made meanwhile, or frames a reader held back, wait for the next round.
                if (rc == SQLITE_OK && copied >= logFrames) writes.fetch_sub(seen, std::memory_order_relaxed);
            }
            lock.lock();
        }
    }
};

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file, std::chrono::milliseconds checkpointEvery)
    : path_(std::move(file)) {
    Open();
    if (db_ && !readOnly_) StartCheckpoints(checkpointEvery);
}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (db_ && (pendingAll_ || !pending_.empty())) Flush();
    StopCheckpoints();
    // The last connection to close folds the log in and removes it.
    Close();
}

void SqlitePrefsStore::StartCheckpoints(std::chrono::milliseconds every) {
    sqlite3_stmt* mode = nullptr;
    bool wal = sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
               sqlite3_step(mode) == SQLITE_ROW &&
               std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
    sqlite3_finalize(mode);
    if (!wal) return;
    auto c = std::make_unique<Checkpointer>();
    c->every = std::max(every, std::chrono::milliseconds(1));
    if (sqlite3_open_v2(path_.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        sqlite3_exec(c->db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Without a second connection the log folds in during writes, as SQLite does by itself.
        sqlite3_close(c->db);
        return;
    }
    sqlite3_db_config(c->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_wal_autocheckpoint(db_, 0);
    Checkpointer* raw = c.get();
    c->thread = std::thread([raw] { raw->Run(); });
    checkpointer_ = std::move(c);
}

void SqlitePrefsStore::StopCheckpoints() {
    if (!checkpointer_) return;
    {
        std::lock_guard lock(checkpointer_->mutex);
        checkpointer_->stop = true;
    }
    checkpointer_->changed.notify_one();
    checkpointer_->thread.join();
    sqlite3_close(checkpointer_->db);
    checkpointer_.reset();
    if (db_) sqlite3_wal_autocheckpoint(db_, kSqliteAutoCheckpointPages);
}

void SqlitePrefsStore::Wrote() {
    if (!checkpointer_) return;
    if ((checkpointer_->writes.fetch_add(1, std::memory_order_relaxed) + 1) % kWakeAfterWrites == 0) {
        {
            std::lock_guard lock(checkpointer_->mutex);
            checkpointer_->wake = true;
        }
        checkpointer_->changed.notify_one();
    }
}

void SqlitePrefsStore::Open() {
    std::error_code ec;
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
        Log::Error("[PlayerPrefs] cannot create folder " + path_.parent_path().string() + ": " + ec.message() +
                   "; prefs are kept in memory for this session");
        return;
    }

    // A log or index in the way is set aside alone, so the values in the database stay.
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path file = WithSuffix(path_, companion);
        if (!IsSpecial(file)) continue;
        std::filesystem::path target = WithSuffix(file, ".corrupt-" + std::to_string(std::time(nullptr)));
        std::filesystem::rename(file, target, ec);
        if (ec) {
            Log::Error("[PlayerPrefs] cannot use " + path_.string() + ": " + file.string() +
                       " is not a regular file and cannot be moved aside (" + ec.message() +
                       "); prefs are kept in memory for this session");
            return;
        }
        Log::Warning("[PlayerPrefs] " + file.string() + " is not a regular file; moved it aside to " + target.string());
    }
    if (IsSpecial(path_)) {
        Log::Error("[PlayerPrefs] cannot use " + path_.string() + ": it is not a regular file");
        if (!MoveAside()) return;
        OpenError error;
        if (TryOpen(error)) {
            Log::Warning("[PlayerPrefs] started a fresh store at " + path_.string());
            return;
        }
        Log::Error("[PlayerPrefs] cannot create " + path_.string() + ": " + error.message +
                   "; prefs are kept in memory for this session");
        return;
    }

    // Another process opening or creating the store at the same moment holds it for a few
    // milliseconds: a busy store is tried again for a while before it is given up for this session.
    OpenError error;
    for (int attempt = 1;; ++attempt) {
        if (TryOpen(error)) return;
        if (!IsTransient(error.code) || attempt >= kOpenAttempts) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(25 * attempt, 200)));
    }
    bool exists = std::filesystem::exists(std::filesystem::symlink_status(path_, ec)) ||
                  std::filesystem::exists(WithSuffix(path_, "-wal"), ec);
    // A store we may read but not write keeps its values; it is never moved aside.
    if (exists && !IsTransient(error.code) && TryOpenReadOnly()) {
        readOnly_ = true;
        Log::Warning("[PlayerPrefs] " + path_.string() + " cannot be written (" + error.message +
                     "); its values are loaded and changes are kept in memory for this session");
        return;
    }
    Log::Error("[PlayerPrefs] cannot use " + path_.string() + ": " + error.message);

    if (exists && IsTransient(error.code)) {
        Log::Error("[PlayerPrefs] leaving " + path_.string() + " in place; prefs are kept in memory for this session");
        return;
    }
    if (exists && !MoveAside()) return;

    if (exists && TryOpen(error)) {
        Log::Warning("[PlayerPrefs] started a fresh store at " + path_.string());
        return;
    }
    if (exists) Log::Error("[PlayerPrefs] cannot create " + path_.string() + ": " + error.message);
    Log::Error("[PlayerPrefs] prefs are kept in memory for this session");
}

bool SqlitePrefsStore::TryOpen(OpenError& error) {
    cache_.DeleteAll();
    auto fail = [&](std::string what) {
        error.code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
        error.message = std::move(what);
        if (db_) error.message += std::string(": ") + sqlite3_errmsg(db_);
        Close();
        cache_.DeleteAll();
        return false;
    };
    auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };

    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return fail("cannot open");
    // A damaged file must reach MoveAside exactly as it was: no checkpoint when giving up on it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error.code = SQLITE_READONLY;
        error.message = "the file is read-only";
        Close();
        return false;
    }

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return fail("cannot read");
    int rc = sqlite3_step(check);
    std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail("integrity check failed");
    if (verdict != "ok") {
        error.code = SQLITE_CORRUPT;
        error.message = "integrity check failed: " + verdict;
        Close();
        return false;
    }

    // No write before the layout is known good, so a foreign file is moved aside untouched.
    auto prepare = [&] {
        return sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v3(db_, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr) == SQLITE_OK &&
               sqlite3_prepare_v3(db_, kDeleteAll, -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr) == SQLITE_OK;
    };
    sqlite3_stmt* table = nullptr;
    if (sqlite3_prepare_v2(db_, kHasTable, -1, &table, nullptr) != SQLITE_OK) return fail("cannot read");
    rc = sqlite3_step(table);
    sqlite3_finalize(table);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail("cannot read");
    bool hasTable = rc == SQLITE_ROW;
    if (hasTable && !prepare()) return fail("unexpected table layout");

    // A new, empty file is made a WAL database from its first write: switching to WAL writes the header
    // page, which with the default rollback journal costs a journal file and four syncs on a first start.
    // With nothing in the file yet there is nothing a crash could lose, so that write and the schema go
    // without a journal or syncs; a torn result is an empty or WAL-only file, read as a fresh store.
    bool fresh = false;
    if (!hasTable) {
        sqlite3_stmt* pages = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA page_count", -1, &pages, nullptr) != SQLITE_OK) return fail("cannot read");
        fresh = sqlite3_step(pages) == SQLITE_ROW && sqlite3_column_int64(pages, 0) == 0;
        sqlite3_finalize(pages);
    }
    if (fresh && !(exec("PRAGMA synchronous=OFF") && exec("PRAGMA journal_mode=MEMORY")))
        return fail("cannot set journal");

    sqlite3_stmt* mode = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK)
        return fail("cannot set journal");
    rc = sqlite3_step(mode);
    std::string journal = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)) : "";
    sqlite3_finalize(mode);
    if (rc != SQLITE_ROW) return fail("cannot set journal");
    if (journal != "wal") Log::Warning("[PlayerPrefs] WAL journal unavailable here; using " + journal);

    if (!fresh && !exec("PRAGMA synchronous=NORMAL")) return fail("cannot set synchronous");
    if (!hasTable && !exec(kSchema)) return fail("cannot create table");
    if (fresh && !exec("PRAGMA synchronous=NORMAL")) return fail("cannot set synchronous");
    if (!hasTable && !prepare()) return fail("unexpected table layout");

    sqlite3_stmt* load = nullptr;
    if (sqlite3_prepare_v2(db_, kLoad, -1, &load, nullptr) != SQLITE_OK) return fail("cannot read");
    std::string key;
    PrefValue value;
    int unreadable = 0;
    while ((rc = sqlite3_step(load)) == SQLITE_ROW) {
        if (ReadRow(load, key, value))
            cache_.Put(key, std::move(value));
        else
            ++unreadable;
    }
    sqlite3_finalize(load);
    if (rc != SQLITE_DONE) return fail("cannot read");
    if (unreadable > 0)
        Log::Warning("[PlayerPrefs] ignored " + std::to_string(unreadable) + " unreadable entries in " +
                     path_.string());

    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

bool SqlitePrefsStore::TryOpenReadOnly() {
    cache_.DeleteAll();
    // Immutable unless a crash left a WAL to read: it creates no files and takes no locks, so a
    // read-only folder stays exactly as it was.
    std::string uri = "file:";
    for (char c : path_.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789abcdef";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    std::error_code ec;
    bool hasWal = std::filesystem::exists(WithSuffix(path_, "-wal"), ec);
    std::vector<std::pair<const char*, int>> attempts;
    if (hasWal) attempts.emplace_back(path_.c_str(), 0);
    attempts.emplace_back(uri.c_str(), SQLITE_OPEN_URI);
    for (auto [name, extraFlags] : attempts) {
        sqlite3* db = nullptr;
        bool ok =
            sqlite3_open_v2(name, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | extraFlags, nullptr) == SQLITE_OK;
        if (ok) sqlite3_busy_timeout(db, kBusyTimeoutMs);

        sqlite3_stmt* check = nullptr;
        ok = ok && sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
             sqlite3_step(check) == SQLITE_ROW &&
             std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);

        sqlite3_stmt* table = nullptr;
        int rc = SQLITE_ERROR;
        ok = ok && sqlite3_prepare_v2(db, kHasTable, -1, &table, nullptr) == SQLITE_OK &&
             ((rc = sqlite3_step(table)) == SQLITE_ROW || rc == SQLITE_DONE);
        sqlite3_finalize(table);
        bool hasTable = rc == SQLITE_ROW;

        sqlite3_stmt* load = nullptr;
        if (ok && hasTable) {
            // The same layout test as a writable store: a foreign file is not ours to read.
            ok = sqlite3_prepare_v2(db, kLoad, -1, &load, nullptr) == SQLITE_OK;
            std::string key;
            PrefValue value;
            while (ok && (rc = sqlite3_step(load)) == SQLITE_ROW)
                if (ReadRow(load, key, value)) cache_.Put(key, std::move(value));
            ok = ok && rc == SQLITE_DONE;
        }
        sqlite3_finalize(load);
        if (db) sqlite3_close(db);
        if (ok) return true;
        cache_.DeleteAll();
    }
    return false;
}

bool SqlitePrefsStore::MoveAside() {
    std::string stamp = ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::filesystem::path target = WithSuffix(path_, stamp);
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n)
        target = WithSuffix(path_, stamp + "-" + std::to_string(n));

    // The database first: if it cannot move, nothing else is touched and no fresh file is created over it.
    for (const char* companion : {"", "-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(path_, companion);
        if (*companion && !std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        std::filesystem::rename(from, WithSuffix(target, companion), ec);
        if (ec && !(*companion == '\0' && ec == std::errc::no_such_file_or_directory)) {
            Log::Error("[PlayerPrefs] cannot move " + from.string() + " aside: " + ec.message() +
                       "; prefs are kept in memory for this session");
            return false;
        }
    }
    Log::Error("[PlayerPrefs] moved the unusable store aside to " + target.string());
    return true;
}

void SqlitePrefsStore::Close() {
    for (sqlite3_stmt** s : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqlitePrefsStore::Run(sqlite3_stmt* statement, std::string_view key) {
    std::unique_lock<std::mutex> gate;
    if (checkpointer_) gate = std::unique_lock(checkpointer_->writing);
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_DONE;
    if (ok)
        Wrote();
    else
        WriteFailed(sqlite3_errmsg(db_), key);
    sqlite3_reset(statement);
    // Bindings point into the caller's buffers; drop them before those go away.
    sqlite3_clear_bindings(statement);
    return ok;
}

void SqlitePrefsStore::WriteFailed(std::string_view what, std::string_view key) {
    if (writeFailing_) return;
    writeFailing_ = true;
    Log::Error("[PlayerPrefs] cannot write " + (key.empty() ? std::string("all keys") : Quoted(key)) + " to " +
               path_.string() + ": " + std::string(what) + "; values are kept in memory and retried on Save");
}

bool SqlitePrefsStore::WriteKey(std::string_view key) {
    const PrefValue* value = cache_.Find(key);
    if (!value) {
        BindKey(delete_, key);
        return Run(delete_, key);
    }
    BindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value->index()));
    if (auto* i = std::get_if<int>(value))
        sqlite3_bind_int(upsert_, 3, *i);
    else if (auto* f = std::get_if<float>(value))
        sqlite3_bind_double(upsert_, 3, *f);
    else {
        const auto& s = std::get<std::string>(*value);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return Run(upsert_, key);
}

void SqlitePrefsStore::Set(std::string_view key, PrefValue value) {
    bool changed = cache_.Put(key, std::move(value));
    if (!db_ || (!changed && !pendingAll_ && pending_.find(key) == pending_.end())) return;
    if (WriteKey(key)) {
        writeFailing_ = false;
        if (!pending_.empty()) {
            if (auto it = pending_.find(key); it != pending_.end()) pending_.erase(it);
        }
    } else {
        pending_.emplace(key);
    }
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    cache_.Erase(key);
    if (!db_) return;
    if (WriteKey(key)) {
        writeFailing_ = false;
        if (auto it = pending_.find(key); it != pending_.end()) pending_.erase(it);
    } else {
        pending_.emplace(key);
    }
}

void SqlitePrefsStore::DeleteAll() {
    cache_.DeleteAll();
    if (!db_) return;
    pending_.clear();
    if (Run(deleteAll_, {})) {
        writeFailing_ = false;
        pendingAll_ = false;
    } else {
        pendingAll_ = true;
    }
}

bool SqlitePrefsStore::Flush() {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        WriteFailed(sqlite3_errmsg(db_), {});
        return false;
    }
    bool ok = true;
    if (pendingAll_) {
        ok = Run(deleteAll_, {});
        for (const auto& [key, value] : cache_.values()) ok = ok && WriteKey(key);
    } else {
        for (const auto& key : pending_) ok = ok && WriteKey(key);
    }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        pending_.clear();
        pendingAll_ = false;
        writeFailing_ = false;
        return true;
    }
    if (ok) WriteFailed(sqlite3_errmsg(db_), {});
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void SqlitePrefsStore::Save() {
    if (!db_) return;
    if ((pendingAll_ || !pending_.empty()) && !Flush()) return;
    // With synchronous=NORMAL a checkpoint syncs the WAL, copies it into the database and syncs that too.
    int logFrames = 0, copied = 0;
    std::unique_lock<std::mutex> busy;
    if (checkpointer_) busy = std::unique_lock(checkpointer_->running);
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &copied);
    if (checkpointer_ && rc == SQLITE_OK && copied >= logFrames)
        checkpointer_->writes.store(0, std::memory_order_relaxed);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Log::Error(std::string("[PlayerPrefs] cannot save ") + path_.string() + ": " + sqlite3_errmsg(db_));
    else if (rc == SQLITE_BUSY || copied < logFrames)
        Log::Warning("[PlayerPrefs] save of " + path_.string() + " was partial: another connection is busy");
}

}  // namespace engine
