// Cost of stepping tweens: 1,000 transform moves on 1,000 objects, restarted whenever they complete so
// that every iteration steps all of them.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace {

constexpr int kTweens = 1000;

struct Scene {
    engine::World world;
    std::vector<engine::TweenHandle> tweens;

    explicit Scene(int count) {
        engine::Random::InitState(1);
        for (int i = 0; i < count; ++i) {
            engine::Transform* t = engine::GameObject::Create("Mover")->transform();
            engine::Vector3 target(engine::Random::Range(-5.f, 5.f), engine::Random::Range(-5.f, 5.f), 0.f);
            engine::TweenHandle h = engine::DO::Move(t, target, engine::Random::Range(0.5f, 1.5f))
                                        .SetEase(engine::Ease::InOutSine)
                                        .SetAutoKill(false);
            h.OnComplete([h] { h.Restart(); });
            tweens.push_back(h);
        }
        world.Step(1.f / 60.f);  // sets the frame's delta time that the manager reads
    }
};

// One manager step per iteration.
void BM_TweenStep1000(benchmark::State& state) {
    Scene scene(kTweens);
    engine::TweenManager& manager = scene.world.System<engine::TweenManager>();
    for (auto _ : state) manager.OnPostUpdate();
    if (engine::TweenManager::TotalPlayingTweens() != kTweens) state.SkipWithError("tweens stopped running");
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenStep1000)->Unit(benchmark::kMicrosecond);

// A whole frame of a world whose only work is the same 1,000 tweens.
void BM_WorldFrame1000Tweens(benchmark::State& state) {
    Scene scene(kTweens);
    for (auto _ : state) scene.world.Step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_WorldFrame1000Tweens)->Unit(benchmark::kMicrosecond);

// Making and auto-killing short tweens, the pattern of button punches and pops.
void BM_TweenCreateAndFinish(benchmark::State& state) {
    engine::World world;
    engine::Transform* t = engine::GameObject::Create("Mover")->transform();
    for (auto _ : state) {
        engine::DO::PunchScale(t, {0.2f, 0.2f, 0.f}, 1.f / 60.f);
        world.Step(1.f / 60.f);
    }
}
BENCHMARK(BM_TweenCreateAndFinish)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
