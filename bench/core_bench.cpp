// Frame cost of the core loop: many behaviours with an Update, many suspended routines. Budget: a frame
// of 10,000 Updates in 100 us, and at most 1.5 times a plain loop of virtual calls on as many heap objects.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/paired.h"
#include "engine/core/core.h"

namespace {

struct Spinner : engine::Behaviour {
    float angle = 0;
    void Update() override { angle += 1.f; }
};

void BM_Frame10000Updates(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::World world;
    world.time().fixedDeltaTime = 1000.f;  // no fixed steps: the Update pass alone
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("S")->AddComponent<Spinner>();
    world.Step(1.f / 60.f);
    for (auto _ : state) world.Step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame10000Updates)->Unit(benchmark::kMicrosecond);

// The plainest code doing the frame's work: a virtual Update on each of 10,000 heap objects.
struct PlainBehaviour {
    virtual ~PlainBehaviour() = default;
    virtual void Update() = 0;
};
struct PlainSpinner final : PlainBehaviour {
    float angle = 0;
    void Update() override { angle += 1.f; }
};
// A second kind, so the compiler cannot guess the call's target.
struct PlainWaiter final : PlainBehaviour {
    int frames = 0;
    void Update() override { ++frames; }
};

void BM_Frame10000UpdatesVsPlainLoop(benchmark::State& state) {
    engine::Log::SetConsole(false);
    // The plain objects first, so that they lie packed as a fresh heap gives them.
    std::vector<std::unique_ptr<PlainBehaviour>> plain;
    plain.reserve(10000);
    for (int i = 0; i < 10000; ++i) plain.push_back(std::make_unique<PlainSpinner>());
    engine::World world;
    world.time().fixedDeltaTime = 1000.f;
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("S")->AddComponent<Spinner>();
    world.Step(1.f / 60.f);
    PlainWaiter other;
    benchmark::DoNotOptimize(&other);
    bench::Paired(
        state, 41, 40, [&] { world.Step(1.f / 60.f); },
        [&] {
            for (auto& b : plain) b->Update();
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_Frame10000UpdatesVsPlainLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

struct Waiter : engine::Behaviour {
    int resumed = 0;
    engine::Routine Loop() {
        for (;;) {
            co_await engine::WaitForSeconds(1000.f);
            ++resumed;
        }
    }
};

void BM_Frame1000SuspendedRoutines(benchmark::State& state) {
    engine::World world;
    world.time().fixedDeltaTime = 1000.f;
    auto* host = engine::GameObject::Create("Host")->AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i) host->StartCoroutine(host->Loop());
    world.Step(1.f / 60.f);
    for (auto _ : state) world.Step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000SuspendedRoutines)->Unit(benchmark::kMicrosecond);

struct Ticker : engine::Behaviour {
    int ticks = 0;
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }
};

void BM_Frame1000ResumedRoutines(benchmark::State& state) {
    engine::World world;
    world.time().fixedDeltaTime = 1000.f;
    auto* host = engine::GameObject::Create("Host")->AddComponent<Ticker>();
    for (int i = 0; i < 1000; ++i) host->StartCoroutine(host->Loop());
    world.Step(1.f / 60.f);
    for (auto _ : state) world.Step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000ResumedRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
