// Physics step cost: 1,000 dynamic 2D circles in a box and 500 3D boxes tumbling onto a floor.
// Each benchmark iteration is one fixed step (sync in, simulate, write back, contact callbacks).
// The settled rows run for 2 s, so most of their steps see a scene at rest; the first-steps rows time
// the 100 steps right after the first impacts, in a fresh scene each repetition. Budget: the engine's
// share of a 2D step at most 5%, timed inside the step (engine_share_pct) and shown against raw Box2D
// stepping a copy of the same bodies (the paired rows).
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/paired.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/world2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/physics3d/world3d.h"

namespace {

using namespace engine;

constexpr int kFirstSteps = 100;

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

// The same bodies and shapes copied into a plain Box2D world, in creation order.
std::unique_ptr<b2World> RawCopy(b2World& from) {
    auto raw = std::make_unique<b2World>(from.GetGravity());
    std::vector<b2Body*> bodies;
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        b2Body* b = *it;
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        def.enabled = b->IsEnabled();
        b2Body* copy = raw->CreateBody(&def);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
        for (auto ft = fixtures.rbegin(); ft != fixtures.rend(); ++ft) {
            b2Fixture* f = *ft;
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();  // Box2D's own filter: everything collides, as every layer does here
            copy->CreateFixture(&fd);
        }
        b2MassData mass;
        b->GetMassData(&mass);
        copy->SetMassData(&mass);
    }
    return raw;
}

// mode 0: a settling pile kept awake; 1: the same with a collision callback on every circle;
// 2: a zero-gravity gas of elastic circles, colliding all the time.
struct Circles {
    std::unique_ptr<World> world = std::make_unique<World>();
    Physics2DWorld* physics = nullptr;

    // raw, when given, gets a plain Box2D copy of the bodies, made before the first step and stepped as
    // often, so that both worlds have the same history.
    explicit Circles(int mode, std::unique_ptr<b2World>* raw = nullptr) {
        Random::InitState(7);
        physics = &world->System<Physics2DWorld>();
        physics->SetGravity(mode == 2 ? Vector2::zero : Vector2(0, -9.81f));
        Wall2D({0, -0.5f}, {26, 1});
        Wall2D({0, 20.5f}, {26, 1});
        Wall2D({-12.5f, 10}, {1, 22});
        Wall2D({12.5f, 10}, {1, 22});
        auto bouncy = std::make_shared<PhysicsMaterial2D>();
        bouncy->friction = 0;
        bouncy->bounciness = 1;
        for (int i = 0; i < 1000; ++i) {
            auto* go = GameObject::Create("circle");
            go->transform()->SetPosition(
                Vector3(-11 + (i % 40) * 0.55f, 0.5f + (i / 40) * 0.55f + Random::Range(0.f, 0.1f), 0));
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
        physics->Flush();
        if (raw) *raw = RawCopy(physics->native());
        for (int i = 0; i < 51; ++i) {  // past the first impacts
            physics->Step(0.02f);
            if (raw) (*raw)->Step(0.02f, physics->velocityIterations, physics->positionIterations);
        }
    }
};

// The engine's share: the part of each step outside Box2D's own, timed inside the step.
void CountShare(benchmark::State& state, double step, double simulate) {
    state.counters["engine_share_pct"] = step > 0 ? 100.0 * (1.0 - simulate / step) : 0.0;
}

void BM_Circles2D(benchmark::State& state) {
    Circles scene(static_cast<int>(state.range(0)));
    double step = 0, simulate = 0;
    for (auto _ : state) {
        scene.physics->Step(0.02f);
        step += scene.physics->lastStepTimes().stepSeconds;
        simulate += scene.physics->lastStepTimes().simulateSeconds;
    }
    state.counters["bodies"] = static_cast<double>(scene.physics->bodyCount());
    CountShare(state, step, simulate);
}
BENCHMARK(BM_Circles2D)
    ->Name("BM_Circles2D/settled")
    ->ArgName("mode")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_Circles2DFirstSteps(benchmark::State& state) {
    std::unique_ptr<Circles> scene;
    double step = 0, simulate = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene = std::make_unique<Circles>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        for (int i = 0; i < kFirstSteps; ++i) {
            scene->physics->Step(0.02f);
            step += scene->physics->lastStepTimes().stepSeconds;
            simulate += scene->physics->lastStepTimes().simulateSeconds;
        }
    }
    state.counters["step_ms"] = step * 1e3 / (static_cast<double>(state.iterations()) * kFirstSteps);
    CountShare(state, step, simulate);
}
BENCHMARK(BM_Circles2DFirstSteps)
    ->Name("BM_Circles2D/first_steps")
    ->ArgName("mode")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Ours against raw Box2D stepping the same scene: the share is the engine's part of a step.
void BM_Circles2DVsRawBox2D(benchmark::State& state) {
    std::unique_ptr<b2World> raw;
    Circles scene(static_cast<int>(state.range(0)), &raw);
    const int vel = scene.physics->velocityIterations, pos = scene.physics->positionIterations;
    bench::Paired(
        state, 41, 20, [&] { scene.physics->Step(0.02f); }, [&] { raw->Step(0.02f, vel, pos); });
}
BENCHMARK(BM_Circles2DVsRawBox2D)
    ->ArgName("mode")
    ->Arg(0)
    ->Arg(2)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

struct Boxes {
    std::unique_ptr<World> world = std::make_unique<World>();
    PhysicsWorld* physics = nullptr;

    explicit Boxes(bool callbacks) {
        Random::InitState(7);
        physics = &world->System<PhysicsWorld>();
        auto* floor = GameObject::Create("floor");
        floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>()->SetSize(Vector3(40, 1, 40));
        for (int i = 0; i < 500; ++i) {
            auto* go = GameObject::Create("box");
            go->transform()->SetPosition(
                Vector3((i % 10) * 1.2f - 6, 1 + (i / 100) * 1.2f, ((i / 10) % 10) * 1.2f - 6));
            go->transform()->SetRotation(Quaternion::Euler(Random::Range(0.f, 360.f), Random::Range(0.f, 360.f), 0));
            go->AddComponent<BoxCollider>();
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetSleepThreshold(0);  // measured awake, as while they tumble
            rb->SetAngularVelocity(
                Vector3(Random::Range(-3.f, 3.f), Random::Range(-3.f, 3.f), Random::Range(-3.f, 3.f)));
            if (callbacks) go->AddComponent<Clack>();
        }
        physics->Step(0.02f);
        for (int i = 0; i < 25; ++i) physics->Step(0.02f);  // tumbling onto the floor and each other
    }
};

void BM_Boxes3D(benchmark::State& state) {
    Boxes scene(state.range(0) == 1);
    for (auto _ : state) scene.physics->Step(0.02f);
    state.counters["bodies"] = static_cast<double>(scene.physics->bodyCount());
}
BENCHMARK(BM_Boxes3D)
    ->Name("BM_Boxes3D/settled")
    ->ArgName("callbacks")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_Boxes3DFirstSteps(benchmark::State& state) {
    std::unique_ptr<Boxes> scene;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene = std::make_unique<Boxes>(state.range(0) == 1);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFirstSteps; ++i) scene->physics->Step(0.02f);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["step_ms"] = seconds * 1e3 / (static_cast<double>(state.iterations()) * kFirstSteps);
}
BENCHMARK(BM_Boxes3DFirstSteps)
    ->Name("BM_Boxes3D/first_steps")
    ->ArgName("callbacks")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Raw Bullet with the scene of Boxes: the same floor, the same 500 boxes where they start, spinning as
// they do, with the broadphase flag, solver iterations and fixed step ours uses.
struct RawBoxes {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape floorShape{btVector3(20, 0.5f, 20)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit RawBoxes(int solverIterations) {
        broadphase.m_deferedcollide = true;
        world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        world->getSolverInfo().m_numIterations = solverIterations;
        world->setGravity(btVector3(0, -9.81f, 0));
        floorShape.setMargin(0.04f);
        boxShape.setMargin(0.04f);
        Add(&floorShape, 0, btVector3(0, -0.5f, 0), btQuaternion::getIdentity());
        Random::InitState(7);
        for (int i = 0; i < 500; ++i) {
            btVector3 at((i % 10) * 1.2f - 6, 1 + (i / 100) * 1.2f, ((i / 10) % 10) * 1.2f - 6);
            Quaternion q = Quaternion::Euler(Random::Range(0.f, 360.f), Random::Range(0.f, 360.f), 0);
            btRigidBody* body = Add(&boxShape, 1, at, btQuaternion(q.x, q.y, q.z, q.w));
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setAngularVelocity(
                btVector3(Random::Range(-3.f, 3.f), Random::Range(-3.f, 3.f), Random::Range(-3.f, 3.f)));
        }
        for (int i = 0; i < 26; ++i) Step();
    }
    ~RawBoxes() {
        for (auto& b : bodies) world->removeRigidBody(b.get());
    }
    RawBoxes(const RawBoxes&) = delete;
    RawBoxes& operator=(const RawBoxes&) = delete;

    btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& at, const btQuaternion& rotation) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(rotation, at)));
        btRigidBody::btRigidBodyConstructionInfo info(mass, motions.back().get(), shape, inertia);
        info.m_friction = 0.6f;
        info.m_restitution = 0;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world->addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
    void Step() { world->stepSimulation(0.02f, 0, 0.02f); }
};

// Ours against raw Bullet stepping the same scene of 500 awake boxes: the ratio is what our step costs
// over the library's own.
void BM_Boxes3DVsRawBullet(benchmark::State& state) {
    Boxes scene(false);
    RawBoxes raw(scene.physics->solverIterations);
    bench::Paired(
        state, 21, 10, [&] { scene.physics->Step(0.02f); }, [&] { raw.Step(); });
    state.counters["bodies"] = static_cast<double>(scene.physics->bodyCount());
}
BENCHMARK(BM_Boxes3DVsRawBullet)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
