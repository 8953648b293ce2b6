// Cost of stepping tweens: 1,000 transform moves on 1,000 objects, restarted whenever they complete so
// that every iteration steps all of them. Budget: 1,000 tweens stepped in 100 us; 1,000 float tweens at
// most 3 times a plain loop that eases as many values, through DO::To or DO::Bind.
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/paired.h"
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

// 1,000 playing float tweens, each bound to a target object and to a getter and setter of a field, against
// the plainest loop doing the same work: out-quad over 1,000 structs, the value written back.
void BM_FloatTweens1000VsPlainLoop(benchmark::State& state) {
    engine::World world;
    engine::Random::InitState(3);
    struct Field {
        float value = 0;
    };
    std::vector<Field> fields(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject* owner = engine::GameObject::Create("Owner");
        Field* f = &fields[static_cast<size_t>(i)];
        engine::DO::To<float>([f] { return f->value; }, [f](float v) { f->value = v; },
                              engine::Random::Range(1.f, 10.f), engine::Random::Range(0.5f, 1.5f))
            .SetTarget(owner)
            .SetLoops(-1);
    }
    world.Step(1.f / 60.f);
    engine::TweenManager& manager = world.System<engine::TweenManager>();

    struct Plain {
        float from, change, duration, elapsed, value;
    };
    std::vector<Plain> plain(kTweens);
    for (auto& p : plain) p = {0.f, engine::Random::Range(1.f, 10.f), engine::Random::Range(0.5f, 1.5f), 0.f, 0.f};
    const float dt = 1.f / 60.f;
    bench::Paired(
        state, 41, 200, [&] { manager.OnPostUpdate(); },
        [&] {
            for (auto& p : plain) {
                p.elapsed += dt;
                if (p.elapsed >= p.duration) p.elapsed -= p.duration;
                float u = p.elapsed / p.duration;
                p.value = p.from + p.change * (u * (2.f - u));
            }
            benchmark::ClobberMemory();
        });
    if (engine::TweenManager::TotalPlayingTweens() != kTweens) state.SkipWithError("tweens stopped running");
}
BENCHMARK(BM_FloatTweens1000VsPlainLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same 1,000 float tweens through DO::Bind, a module's own binding class in place of a getter and a
// setter, against the same plain loop.
void BM_BoundFloatTweens1000VsPlainLoop(benchmark::State& state) {
    engine::World world;
    engine::Random::InitState(3);
    struct Field {
        float value = 0;
    };
    struct FieldBinding final : engine::TweenBinding<float> {
        explicit FieldBinding(Field* f) : field(f) {}
        float Get() override { return field->value; }
        void Set(const float& v) override { field->value = v; }
        Field* field;
    };
    std::vector<Field> fields(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject* owner = engine::GameObject::Create("Owner");
        engine::DO::Bind<float>(std::make_unique<FieldBinding>(&fields[static_cast<size_t>(i)]),
                                engine::Random::Range(1.f, 10.f), engine::Random::Range(0.5f, 1.5f))
            .SetTarget(owner)
            .SetLoops(-1);
    }
    world.Step(1.f / 60.f);
    engine::TweenManager& manager = world.System<engine::TweenManager>();

    struct Plain {
        float from, change, duration, elapsed, value;
    };
    std::vector<Plain> plain(kTweens);
    for (auto& p : plain) p = {0.f, engine::Random::Range(1.f, 10.f), engine::Random::Range(0.5f, 1.5f), 0.f, 0.f};
    const float dt = 1.f / 60.f;
    bench::Paired(
        state, 41, 200, [&] { manager.OnPostUpdate(); },
        [&] {
            for (auto& p : plain) {
                p.elapsed += dt;
                if (p.elapsed >= p.duration) p.elapsed -= p.duration;
                float u = p.elapsed / p.duration;
                p.value = p.from + p.change * (u * (2.f - u));
            }
            benchmark::ClobberMemory();
        });
    if (engine::TweenManager::TotalPlayingTweens() != kTweens) state.SkipWithError("tweens stopped running");
    if (fields[0].value == 0.f) state.SkipWithError("the bound values did not move");
}
BENCHMARK(BM_BoundFloatTweens1000VsPlainLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
