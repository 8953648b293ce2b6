// The home catalogue's frames after a start, in the app's own world with every game registered: each
// frame's CPU time from the home's build on, for a first start (no icons kept yet) and a later start
// (icons kept in the data folder). Budget: no frame of the home over 4 ms. No graphics context: here
// drawing is a software rasteriser on the main thread, which would measure it rather than the home.
#include <algorithm>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <time.h>

#include <benchmark/benchmark.h>

#include "app/games_registry.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/context.h"
#include "games/common/testing/game_world.h"
#include "shell/home_scene.h"
#include "shell/icon_cache.h"

namespace {

namespace fs = std::filesystem;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs one start to the home and 10 s of it; every frame from the home's build on is timed.
void HomeFrames(benchmark::State& state, bool keptIcons) {
    engine::Log::SetConsole(false);
    std::string pattern = (fs::temp_directory_path() / "plenivo-home-bench-XXXXXX").string();
    fs::path dataDir = mkdtemp(pattern.data());
    std::string saved = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(dataDir.string());
    double worst = 0, total = 0;
    int frames = 0, over = 0;
    // As the realtime app does; every start is a new run whose icons are drawn or read from the folder.
    shell::IconCache::SetThreaded(true);
    auto start = [&](bool timed) {
        shell::IconCache::Reset();
        games::kit::testing::GameWorld w({.launch = false, .sharedIcons = false});
        bool home = false;
        int homeFrames = 0;
        for (int i = 0; i < 60 * 30 && homeFrames < 600; ++i) {
            double before = ThreadCpuMs();
            w.Frame();
            double ms = ThreadCpuMs() - before;
            home = home || engine::SceneManager::GetActiveScene().name() == shell::HomeScene::kHomeScene;
            if (!home) continue;
            ++homeFrames;
            if (!timed) continue;
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
            if (ms > 4.0) ++over;
        }
    };
    for (auto _ : state) {
        if (keptIcons) start(false);
        start(true);
    }
    shell::IconCache::SetThreaded(false);
    shell::IconCache::Reset();
    state.counters["max_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = frames ? total / frames : 0;
    state.counters["frames_over_4ms"] = over;
    engine::Application::SetPersistentDataPath(saved);
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}
BENCHMARK_CAPTURE(HomeFrames, first_start, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HomeFrames, later_start, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    shell::RegisterShell();
    plenivo::RegisterAllGames();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
