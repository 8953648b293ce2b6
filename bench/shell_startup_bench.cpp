// Start-up cost of the shell: the app's start as a process to its first splash frame, the splash's first
// drawn frame inside a running process, and from the manifest read to the built home catalogue of every
// game. Budgets: 300 ms (60 ms of CPU) to the first splash frame, 50 ms from the manifest to the catalogue.
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdlib.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/paired.h"
#include "engine/assets/assets.h"
#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/net/reachability.h"
#include "engine/prefs/prefs.h"
#include "engine/render/context.h"
#include "engine/render/render_system.h"
#include "engine/testing/world.h"
#include "engine/ui/ui.h"
#include "shell/catalogue.h"
#include "shell/dynamic_games.h"
#include "shell/game_item_ui.h"
#include "shell/home_scene.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// The real start: the app as a process (headless, one frame, a fresh data folder so preferences are
// created on disk, every game registered), from spawn to exit, as wall time and as the child's own CPU time
// (cpu_ms). Headless runs skip the drawing; the in-process row below shows what drawing the splash adds.
// Budgets: 300 ms of wall time to the first splash frame, 60 ms of CPU.
void AppProcessStart(benchmark::State& state) {
    std::vector<double> runs, cpuRuns;
    for (auto _ : state) {
        for (int run = 0; run < 11; ++run) {
            std::string pattern = (fs::temp_directory_path() / "plenivo-start-bench-XXXXXX").string();
            fs::path dataDir = mkdtemp(pattern.data());
            std::string data = dataDir.string();
            std::vector<std::string> args = {PLENIVO_APP, "--headless", "--frames", "1", "--data-dir", data};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            posix_spawn_file_actions_t quiet;
            posix_spawn_file_actions_init(&quiet);
            posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
            auto start = std::chrono::steady_clock::now();
            pid_t pid = 0;
            int status = 0;
            rusage usage{};
            bool ok = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0 &&
                      wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            runs.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            cpuRuns.push_back(static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6);
            posix_spawn_file_actions_destroy(&quiet);
            std::error_code ec;
            fs::remove_all(dataDir, ec);
            if (!ok) {
                state.SkipWithError("the app did not run");
                return;
            }
        }
        state.SetIterationTime(bench::SpreadOf(runs).median);
    }
    bench::Spread spread = bench::SpreadOf(runs);
    state.counters["p25_ms"] = spread.p25 * 1e3;
    state.counters["p75_ms"] = spread.p75 * 1e3;
    // The child's own CPU time (user and system), which a loaded machine does not stretch as it does the wall.
    state.counters["cpu_ms"] = bench::SpreadOf(cpuRuns).median * 1e3;
}
BENCHMARK(AppProcessStart)
    ->Name("AppStart/process_headless_first_frame")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Inside a process that is already up (libraries loaded, statics made): context, prefs on disk, shell
// registration, scene load and one drawn step of the splash.
void SplashToFirstFrame(benchmark::State& state) {
    Log::SetConsole(false);
    std::string pattern = (fs::temp_directory_path() / "plenivo-splash-bench-XXXXXX").string();
    fs::path dataDir = mkdtemp(pattern.data());
    int run = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!GraphicsContext::available() && !GraphicsContext::CreateHeadless()) {
            state.SkipWithError("no headless GL context");
            return;
        }
        Screen::SetResolution(1080, 1920);
        PlayerPrefs::SetStore(std::make_shared<SqlitePrefsStore>(dataDir / ("prefs" + std::to_string(run++) + ".db")));
        World world;
        world.System<RenderSystem>();
        shell::RegisterShell();
        SceneManager::LoadScene(shell::HomeScene::kSplashScene);
        world.Step(1.f / 60.f);
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    PlayerPrefs::SetStore(nullptr);
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}
BENCHMARK(SplashToFirstFrame)
    ->Name("SplashFirstFrame/in_process_drawn")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The home scene's build (every tile's icon drawn, the overlay, panels and services made), for scale.
void HomeSceneBuild(benchmark::State& state) {
    Log::SetConsole(false);
    Screen::SetResolution(1080, 1920);
    Reachability::SetOverride(NetworkReachability::NotReachable);
    for (auto _ : state) {
        testing::World world;
        shell::RegisterShell();
        SceneManager::LoadScene(shell::HomeScene::kHomeScene);
        world.Frame();
    }
    Reachability::SetOverride(std::nullopt);
}
BENCHMARK(HomeSceneBuild)->Unit(benchmark::kMillisecond);

// The manifest read (built-in copy) and the list build of every game (the built-in list's ~100), up to
// the first laid-out frame.
void ManifestReadToCatalogue(benchmark::State& state) {
    Log::SetConsole(false);
    Screen::SetResolution(1080, 1920);
    testing::World world;
    Reachability::SetOverride(NetworkReachability::NotReachable);
    shell::RegisterShell();
    auto builtIn = Resources::Load<TextAsset>(DynamicControl::DynamicGames::kBuiltInResource);
    std::vector<shell::MiniGameData> records = shell::HomeScene::CatalogueRecords();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* holderGo = GameObject::Create("Manifest");
    holderGo->SetActive(false);
    auto* holder = holderGo->AddComponent<DynamicControl::DynamicGames>();
    DynamicControl::DynamicGames::ins = holder;
    size_t tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shell::ScrollListController::Gameposition.clear();
        shell::GameItemUI::ResetShared();
        GameObject* content = GameObject::Create("Content", canvas->transform());
        auto* rt = content->AddComponent<RectTransform>();
        rt->SetSizeDelta({1080, 0});
        auto* grid = content->AddComponent<GridLayoutGroup>();
        grid->cellSize = {300, 360};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        GameObject* listGo = GameObject::Create("GamesListing");
        listGo->SetActive(false);
        auto* list = listGo->AddComponent<shell::ScrollListController>();
        list->itemUIPrefab = Assets::Template(shell::HomeScene::kTileTemplate);
        list->contentPanel = content;
        list->gameItems = records;
        state.ResumeTiming();

        holder->ReadGameData(builtIn->text, false);
        listGo->SetActive(true);
        list->BuildFromManifest();
        world.Frame();  // layout and the first draw's mesh building
        tiles = list->MainScreenGamesList.size();

        state.PauseTiming();
        Destroy(listGo);
        Destroy(content);
        world.Frame();
        state.ResumeTiming();
    }
    Reachability::SetOverride(std::nullopt);
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(ManifestReadToCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
