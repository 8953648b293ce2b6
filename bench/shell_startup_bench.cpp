// Start-up cost of the shell: from a cold start to the first drawn frame of the splash (headless GL),
// and from the manifest read to the built home catalogue of every game.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/application.h"
#include "engine/assets/assets.h"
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

// What main does up to the splash's first frame: context, prefs, shell registration, scene load, one
// drawn step. The first run is the cold one (nothing cached in the process yet).
void SplashToFirstFrame(benchmark::State& state) {
    Log::SetConsole(false);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!GraphicsContext::available() && !GraphicsContext::CreateHeadless()) {
            state.SkipWithError("no headless GL context");
            return;
        }
        Screen::SetResolution(1080, 1920);
        PlayerPrefs::SetStore(std::make_shared<MemoryPrefsStore>());
        World world;
        world.System<RenderSystem>();
        shell::RegisterShell();
        SceneManager::LoadScene(shell::HomeScene::kSplashScene);
        world.Step(1.f / 60.f);
        auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    state.counters["budget_ms"] = 300;
}
BENCHMARK(SplashToFirstFrame)->Name("SplashFirstFrame/cold")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SplashToFirstFrame)->Name("SplashFirstFrame/warm")->UseManualTime()->Unit(benchmark::kMillisecond);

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
    state.counters["budget_ms"] = 50;
}
BENCHMARK(ManifestReadToCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
