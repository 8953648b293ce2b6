// Per-frame cost of the shell's always-on behaviours: the performance optimiser (one sample a frame,
// one evaluation a second) and a home's worth of press-squash tiles, on the fixed clock.
#include <benchmark/benchmark.h>

#include "engine/testing/world.h"
#include "engine/ui/ui.h"
#include "platform/services.h"
#include "shell/motion.h"
#include "shell/performance.h"
#include "shell/screen_fit.h"

namespace {

void BM_OptimizerFrame(benchmark::State& state) {
    platform::Services::Reset();
    engine::testing::World world;
    engine::GameObject::Create("Performance")->AddComponent<shell::AdvancedDynamicPerformanceOptimizer>();
    for (auto _ : state) world.Frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OptimizerFrame);

void BM_EmptyFrame(benchmark::State& state) {
    engine::testing::World world;
    for (auto _ : state) world.Frame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EmptyFrame);

// 100 tiles with the press squash and 100 bobbing movers: what a full home and a busy game add.
void BM_HundredSquashTilesAndMovers(benchmark::State& state) {
    engine::testing::World world;
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 100; ++i) {
        auto* tile = engine::GameObject::Create("Tile", canvas->transform());
        tile->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 360});
        tile->AddComponent<shell::UIButtonSmoothScale>();
        engine::GameObject::Create("Mover")->AddComponent<shell::ObjectMover>();
    }
    world.Frame();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) world.input().PointerDown(0, {540, 960});
        if (frame % 30 == 1) world.input().PointerUp(0, {540, 960});
        world.Frame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HundredSquashTilesAndMovers);

}  // namespace

BENCHMARK_MAIN();
