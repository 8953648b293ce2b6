// Cost of a prefs write (one write-through SQLite transaction) and of a cached read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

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

void BM_PrefsSetInt(benchmark::State& state) {
    BenchDir dir;
    engine::SqlitePrefsStore prefs(dir.path / "prefs.db");
    if (!prefs.persistent()) state.SkipWithError("prefs fell back to memory");
    // A handful of keys, as a game that saves its state every frame has.
    const std::string keys[] = {"score", "coins", "level", "bestScore"};
    int value = 0;
    for (auto _ : state) {
        prefs.SetInt(keys[value & 3], value);
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetInt);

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
