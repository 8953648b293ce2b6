// Cost of one particle step and of building the billboards for 10,000 live particles.
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/particles/particles.h"

namespace {

// Capacity, burst size and items per iteration all use this count, so the reported rate is per
// particle only while all of them stay alive.
constexpr int kParticles = 10000;

engine::ParticleSystem* MakeSystem(bool allModules) {
    engine::GameObject* go = engine::GameObject::Create("Fx");
    // Kept inactive until the modules and the renderer are in place, so activation finds
    // playOnAwake already off.
    go->SetActive(false);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.maxParticles = kParticles;
    ps->main.startLifetime = 1e9f;  // nobody dies: every step sees all of them
    ps->main.startSpeed = engine::MinMaxCurve(1.f, 5.f);
    ps->main.gravityModifier = 1.f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    if (allModules) {
        ps->velocityOverLifetime.enabled = true;
        ps->velocityOverLifetime.x = engine::MinMaxCurve(-1.f, 1.f);
        ps->limitVelocityOverLifetime.enabled = true;
        ps->limitVelocityOverLifetime.limit = 20.f;
        ps->rotationOverLifetime.enabled = true;
        ps->sizeOverLifetime.enabled = true;
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.color = engine::Gradient::TwoColors(engine::Color::white, engine::Color::clear);
        ps->collision.enabled = true;
        // The plane adds its collision test to each step, yet lies far off: 1000 units at the
        // limit of 20 a second take 50 s, or 3,000 steps of 1/60 s.
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        floor->transform()->SetPosition(engine::Vector3(0.f, -1000.f, 0.f));
        ps->collision.AddPlane(floor->transform());
    }
    go->AddComponent<engine::ParticleSystemRenderer>();
    go->SetActive(true);
    // One burst before timing starts, after maxParticles has made room for it, so the first timed
    // step already has the full load.
    ps->Emit(kParticles);
    return ps;
}

void BM_Step10000Particles(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::World world;
    engine::ParticleSystem* ps = MakeSystem(state.range(0) != 0);
    for (auto _ : state) ps->Step(1.f / 60.f);
    // A lost particle would make later steps cheaper, so a changed count fails the run.
    if (ps->particleCount() != kParticles) state.SkipWithError("particles died");
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_Step10000Particles)->Arg(0)->Arg(1)->ArgName("allModules")->Unit(benchmark::kMicrosecond);

void BM_Billboards10000Particles(benchmark::State& state) {
    engine::Log::SetConsole(false);
    engine::World world;
    // Nothing steps the system here, so each iteration builds from the same freshly emitted
    // particles.
    engine::ParticleSystem* ps = MakeSystem(true);
    auto* renderer = ps->GetComponent<engine::ParticleSystemRenderer>();
    // Declared outside the loop so that storage grown by one build can serve the next.
    std::vector<engine::BatchVertex> vertices;
    std::vector<uint32_t> indices;
    for (auto _ : state) {
        renderer->BuildQuads(engine::Vector3(1.f, 0.f, 0.f), engine::Vector3(0.f, 1.f, 0.f),
                             engine::Vector3(0.f, 0.f, 1.f), vertices, indices);
        benchmark::DoNotOptimize(vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_Billboards10000Particles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
