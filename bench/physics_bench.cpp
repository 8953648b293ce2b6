// Physics step cost: 1,000 dynamic 2D circles in a box and 500 3D boxes tumbling onto a floor.
// Each benchmark iteration is one fixed step (sync in, simulate, write back, contact callbacks).
#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/world2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/physics3d/world3d.h"

namespace {

using namespace engine;

// Counts collisions, so the callback path is part of the measurement when asked for.
class Clack : public Behaviour {
public:
    void OnCollisionEnter2D(Collision2D&) override { ++hits; }
    void OnCollisionEnter(Collision&) override { ++hits; }
    int hits = 0;
};

void Wall2D(Vector2 at, Vector2 size) {
    auto* go = GameObject::Create("wall");
    go->transform()->SetPosition(Vector3(at.x, at.y, 0));
    go->AddComponent<BoxCollider2D>()->SetSize(size);
}

// mode 0: a settling pile kept awake; 1: the same with a collision callback on every circle;
// 2: a zero-gravity gas of elastic circles, colliding all the time.
void BM_Circles2D(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    World world;
    Random::InitState(7);
    Physics2DWorld& physics = world.System<Physics2DWorld>();
    physics.SetGravity(mode == 2 ? Vector2::zero : Vector2(0, -9.81f));
    Wall2D({0, -0.5f}, {26, 1});
    Wall2D({0, 20.5f}, {26, 1});
    Wall2D({-12.5f, 10}, {1, 22});
    Wall2D({12.5f, 10}, {1, 22});
    auto bouncy = std::make_shared<PhysicsMaterial2D>();
    bouncy->friction = 0;
    bouncy->bounciness = 1;
    for (int i = 0; i < 1000; ++i) {
        auto* go = GameObject::Create("circle");
        go->transform()->SetPosition(Vector3(-11 + (i % 40) * 0.55f, 0.5f + (i / 40) * 0.55f + Random::Range(0.f, 0.1f), 0));
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetSleepMode(RigidbodySleepMode2D::NeverSleep);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(0.25f);
        if (mode == 1) go->AddComponent<Clack>();
        if (mode == 2) {
            c->SetSharedMaterial(bouncy);
            rb->SetVelocity(Vector2(Random::Range(-3.f, 3.f), Random::Range(-3.f, 3.f)));
        }
    }
    physics.Step(0.02f);
    for (int i = 0; i < 50; ++i) physics.Step(0.02f);  // past the first impacts
    for (auto _ : state) physics.Step(0.02f);
    state.counters["bodies"] = static_cast<double>(physics.bodyCount());
}
BENCHMARK(BM_Circles2D)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Boxes3D(benchmark::State& state) {
    World world;
    Random::InitState(7);
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    auto* floor = GameObject::Create("floor");
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(40, 1, 40));
    for (int i = 0; i < 500; ++i) {
        auto* go = GameObject::Create("box");
        go->transform()->SetPosition(Vector3((i % 10) * 1.2f - 6, 1 + (i / 100) * 1.2f, ((i / 10) % 10) * 1.2f - 6));
        go->transform()->SetRotation(Quaternion::Euler(Random::Range(0.f, 360.f), Random::Range(0.f, 360.f), 0));
        go->AddComponent<BoxCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetSleepThreshold(0);  // measured awake, as while they tumble
        rb->SetAngularVelocity(Vector3(Random::Range(-3.f, 3.f), Random::Range(-3.f, 3.f), Random::Range(-3.f, 3.f)));
        if (state.range(0) == 1) go->AddComponent<Clack>();
    }
    physics.Step(0.02f);
    for (int i = 0; i < 25; ++i) physics.Step(0.02f);  // tumbling onto the floor and each other
    for (auto _ : state) physics.Step(0.02f);
    state.counters["bodies"] = static_cast<double>(physics.bodyCount());
}
BENCHMARK(BM_Boxes3D)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
