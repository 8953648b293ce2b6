// Cost of a prefs write (one durable write-through SQLite transaction) and of a cached read. Budget: a
// write in 20 us of wall time, every write included (checkpoints too).
#include <filesystem>
#include <sqlite3.h>
#include <stdlib.h>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/paired.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace {

namespace fs = std::filesystem;

struct BenchDir {
    fs::path path;
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "plenivo-prefs-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A handful of keys, as a game that saves its state every frame has.
const std::string kKeys[] = {"score", "coins", "level", "bestScore"};

void BM_PrefsSetInt(benchmark::State& state) {
    engine::Log::SetConsole(false);
    BenchDir dir;
    engine::SqlitePrefsStore prefs(dir.path / "prefs.db");
    if (!prefs.persistent()) state.SkipWithError("prefs fell back to memory");
    int value = 0;
    for (auto _ : state) {
        prefs.SetInt(kKeys[value & 3], value);
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetInt)->UseRealTime();

// The plainest durable write: a prepared upsert on a WAL database, synchronous=NORMAL, no automatic
// checkpoint; optionally with the database locked exclusively by this connection.
struct RawUpsert {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    RawUpsert(const fs::path& file, bool exclusive) {
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (exclusive) sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_wal_autocheckpoint(db, 0);
        sqlite3_exec(db,
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db,
                           "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    }
    ~RawUpsert() {
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }
    bool Set(const std::string& key, int value) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 0);
        sqlite3_bind_int(upsert, 3, value);
        bool ok = sqlite3_step(upsert) == SQLITE_DONE;
        sqlite3_reset(upsert);
        return ok;
    }
};

// Ours against the raw upsert with the same settings, alternating rounds of 1,000 writes.
void BM_PrefsSetIntVsRawUpsert(benchmark::State& state) {
    engine::Log::SetConsole(false);
    BenchDir dir;
    engine::SqlitePrefsStore prefs(dir.path / "prefs.db");
    RawUpsert raw(dir.path / "raw.db", state.range(0) != 0);
    if (!prefs.persistent() || !raw.upsert) state.SkipWithError("no database");
    int ours = 0, plain = 0;
    bench::Paired(
        state, 21, 1000, [&] { prefs.SetInt(kKeys[ours & 3], ours), ++ours; },
        [&] { raw.Set(kKeys[plain & 3], plain), ++plain; });
}
BENCHMARK(BM_PrefsSetIntVsRawUpsert)->ArgName("exclusive")->Arg(0)->Arg(1)->Iterations(1)->UseManualTime();

void BM_PrefsGetInt(benchmark::State& state) {
    BenchDir dir;
    engine::SqlitePrefsStore prefs(dir.path / "prefs.db");
    for (int n = 0; n < 100; ++n) prefs.SetInt("key" + std::to_string(n), n);
    const std::string key = "key42";
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt(key));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace

BENCHMARK_MAIN();
