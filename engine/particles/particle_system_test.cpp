/*
 * Runs particle systems through simulated time in a test world and checks counts, positions,
 * velocities and messages against values worked out from the settings. The fixture's Make silences
 * a system's default speed and rate before a test configures it, so what is emitted comes from
 * that test alone. Tests then either let the system play as it becomes active, or turn playOnAwake
 * off and call Emit. Counts that depend on frame timing are checked as ranges; CollisionLog
 * gathers the callbacks.
 */
#include "engine/particles/particle_system.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/particles/particles.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/testing/world.h"

namespace engine {
namespace {

// Records the messages its object receives. It works on either side of a collision: on the
// system's object, other is what was hit, and on the hit object it is the system's object.
struct CollisionLog : Behaviour, ParticleSystemStoppedReceiver {
    std::vector<std::string> hits;
    std::vector<int> frames;
    // Stays -1 until a collision arrives on an object that has a ParticleSystem, which sets it
    // apart from a callback that found 0 events.
    int eventsSeen = -1;
    int stopped = 0;
    void OnParticleCollision(GameObject* other) override {
        hits.push_back(other->name);
        // Kept so a test can check that both sides were told in the same frame.
        frames.push_back(Time::frameCount());
        if (auto* ps = GetComponent<ParticleSystem>()) {
            std::vector<ParticleCollisionEvent> events;
            eventsSeen = ps->GetCollisionEvents(other, events);
        }
    }
    void OnParticleSystemStopped() override { ++stopped; }
};

class ParticleSystemTest : public ::testing::Test {
protected:
    // Built inactive so that play-on-awake sees the settings.
    ParticleSystem* Make(const char* name, const std::function<void(ParticleSystem&)>& setup) {
        // setup runs after the zeroed speed and rate, so a test can override either, and before
        // activation, so playing starts with the final settings.
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startSpeed = 0.f;
        ps->emission.rateOverTime = 0.f;
        setup(*ps);
        go->SetActive(true);
        return ps;
    }

    testing::World world_;
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountAndParticlesDieAtTheirLifetime) {
    CollisionLog* log = nullptr;
    auto* ps = Make("Pop", [](ParticleSystem& p) {
        p.main.duration = 0.5f;
        p.main.loop = false;
        p.main.startLifetime = 1.f;
        p.main.stopAction = ParticleSystemStopAction::Callback;
        p.emission.SetBursts({ParticleSystem::Burst(0.f, 30)});
    });
    // Added after the system is already playing but before any frame has run, so it is in place
    // long before the stop callback.
    log = ps->gameObject()->AddComponent<CollisionLog>();
    EXPECT_TRUE(ps->isPlaying());
    world_.Frame();
    EXPECT_EQ(ps->particleCount(), 30);
    // Past the 0.5 second duration but short of the 1 second lifetime: emission is over while all
    // 30 particles are still there.
    world_.RunFor(0.9f);
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_FALSE(ps->isEmitting()) << "a one-shot stops emitting after its duration";
    EXPECT_TRUE(ps->isPlaying()) << "and plays on while its particles live";
    // Now beyond 1 second in total, so the burst has died and the stop callback is due, once.
    world_.RunFor(0.2f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(log->stopped, 1);

    // Random lifetimes: each particle dies at its own, all within the range.
    auto* mixed = Make("Mixed", [](ParticleSystem& p) {
        p.main.loop = false;
        p.main.duration = 0.1f;
        p.main.startLifetime = MinMaxCurve(0.5f, 1.f);
        p.emission.SetBursts({ParticleSystem::Burst(0.f, 200)});
    });
    world_.Frame();
    for (const Particle& p : mixed->particles()) {
        EXPECT_GE(p.startLifetime, 0.5f);
        EXPECT_LE(p.startLifetime, 1.f);
    }
    // Still short of 0.5 seconds, the shortest lifetime possible, so none may be missing.
    world_.RunFor(0.45f);
    EXPECT_EQ(mixed->particleCount(), 200);
    // Roughly the middle of the 0.5 to 1 second range, where about half of the 200 should be left.
    // The wide limits of 20 and 180 allow for chance, yet fail if all lifetimes were the same.
    world_.RunFor(0.3f);
    EXPECT_GT(mixed->particleCount(), 20);
    EXPECT_LT(mixed->particleCount(), 180);
    // Past the longest possible lifetime of 1 second.
    world_.RunFor(0.3f);
    EXPECT_EQ(mixed->particleCount(), 0);
}

TEST_F(ParticleSystemTest, RateOverTimeAndBurstCyclesCount) {
    struct Case {
        // Passed on in each failure message and also used as the system's object name.
        const char* what;
        float rate;
        float delay;
        float simulationSpeed;
        int maxParticles;
        std::vector<ParticleSystem::Burst> bursts;
        float seconds;
        // Both limits are inclusive. Rate cases allow one particle less than rate times time, for
        // an emission that falls due right at the end of the run.
        int min, max;
    };
    // The delayed case emits for only 0.5 of its 1 second, giving 25, and double speed fits 2
    // simulated seconds into 1, giving 100. The cycled burst fires 10 at 0.5, 0.6 and 0.7 seconds,
    // so 30 are out after 1 second but only 20 after 0.65. With a duration of 1, the looping burst
    // fires at 0, 1 and 2 seconds, so 2.5 seconds give 3 * 5 = 15.
    const Case cases[] = {
        {"rate over one second", 50.f, 0.f, 1.f, 1000, {}, 1.f, 49, 50},
        {"rate over two seconds", 50.f, 0.f, 1.f, 1000, {}, 2.f, 99, 100},
        {"start delay", 50.f, 0.5f, 1.f, 1000, {}, 1.f, 24, 25},
        {"simulation speed", 50.f, 0.f, 2.f, 1000, {}, 1.f, 99, 100},
        {"max particles", 50.f, 0.f, 1.f, 60, {}, 2.f, 60, 60},
        {"burst cycles", 0.f, 0.f, 1.f, 1000, {ParticleSystem::Burst(0.5f, 10, 3, 0.1f)}, 1.f, 30, 30},
        {"burst cycles not yet done", 0.f, 0.f, 1.f, 1000, {ParticleSystem::Burst(0.5f, 10, 3, 0.1f)}, 0.65f, 20, 20},
        {"bursts repeat each loop", 0.f, 0.f, 1.f, 1000, {ParticleSystem::Burst(0.f, 5)}, 2.5f, 15, 15},
    };
    for (const Case& c : cases) {
        auto* ps = Make(c.what, [&](ParticleSystem& p) {
            p.main.duration = 1.f;
            // Far longer than any run here, so no particle dies and the live count equals the
            // number emitted.
            p.main.startLifetime = 100.f;
            p.main.startDelay = c.delay;
            p.main.simulationSpeed = c.simulationSpeed;
            p.main.maxParticles = c.maxParticles;
            p.emission.rateOverTime = c.rate;
            p.emission.SetBursts(c.bursts);
        });
        world_.RunFor(c.seconds);
        EXPECT_GE(ps->particleCount(), c.min) << c.what;
        EXPECT_LE(ps->particleCount(), c.max) << c.what;
        Destroy(ps->gameObject());
    }

    // Unscaled systems go on while the game is paused; scaled ones stand still.
    auto* scaled = Make("Scaled", [](ParticleSystem& p) { p.emission.rateOverTime = 60.f; });
    auto* unscaled = Make("Unscaled", [](ParticleSystem& p) {
        p.emission.rateOverTime = 60.f;
        p.main.useUnscaledTime = true;
    });
    Time::SetTimeScale(0.f);
    world_.RunFor(0.5f);
    // Put back so that the pause doesn't carry over into whatever runs next.
    Time::SetTimeScale(1.f);
    EXPECT_EQ(scaled->particleCount(), 0);
    // Half a second at 60 per second makes 30, less one for the timing of the last frame.
    EXPECT_GE(unscaled->particleCount(), 29);
}

TEST_F(ParticleSystemTest, ShapesEmitInsideTheirVolume) {
    struct Case {
        const char* what;
        std::function<void(ParticleSystem::ShapeModule&)> shape;
        // Checks one particle's position and direction of travel; reach is how far out it may lie.
        std::function<bool(const Vector3& p, const Vector3& dir)> inside;
        // Measured from the system's origin, not from the shape's centre. The farthest of the
        // particles must pass 80 percent of it, which catches a shape that emits everything from
        // one point.
        float reach;
    };
    // The z part of a unit direction is the cosine of its angle to the cone's axis, so z of at
    // least cos 30, about 0.866, means within 30 degrees.
    const float cos30 = std::cos(30.f * Mathf::Deg2Rad);
    const Case cases[] = {
        {"sphere", [](auto& s) { s.shapeType = ParticleSystemShapeType::Sphere, s.radius = 2.f; },
         [](const Vector3& p, const Vector3& d) {
             // The dot product of two unit vectors is near 1 only when they agree, so this demands
             // travel straight out from the centre.
             return p.magnitude() <= 2.0001f && Vector3::Dot(d, p.normalized()) > 0.999f;
         },
         2.f},
        {"sphere surface",
         [](auto& s) { s.shapeType = ParticleSystemShapeType::Sphere, s.radius = 2.f, s.radiusThickness = 0.f; },
         [](const Vector3& p, const Vector3&) { return std::fabs(p.magnitude() - 2.f) < 1e-3f; }, 2.f},
        {"hemisphere", [](auto& s) { s.shapeType = ParticleSystemShapeType::Hemisphere, s.radius = 1.f; },
         [](const Vector3& p, const Vector3& d) { return p.magnitude() <= 1.0001f && p.z >= 0.f && d.z >= 0.f; }, 1.f},
        {"cone", [](auto& s) { s.shapeType = ParticleSystemShapeType::Cone, s.radius = 1.f, s.angle = 30.f; },
         [&](const Vector3& p, const Vector3& d) {
             return p.z == 0.f && Vector2(p.x, p.y).magnitude() <= 1.0001f && d.z >= cos30 - 1e-4f;
         },
         1.f},
        {"box", [](auto& s) { s.shapeType = ParticleSystemShapeType::Box, s.scale = Vector3(2.f, 4.f, 6.f); },
         [](const Vector3& p, const Vector3& d) {
             // scale holds full edge lengths, so a box of (2, 4, 6) reaches 1, 2 and 3 from its
             // centre.
             return std::fabs(p.x) <= 1.f && std::fabs(p.y) <= 2.f && std::fabs(p.z) <= 3.f &&
                    d == Vector3(0.f, 0.f, 1.f);
         },
         3.f},
        {"quarter circle", [](auto& s) { s.shapeType = ParticleSystemShapeType::Circle, s.radius = 3.f, s.arc = 90.f; },
         [](const Vector3& p, const Vector3&) {
             // An arc of 90 degrees leaves only the quarter where x and y are both positive, give
             // or take rounding.
             return p.z == 0.f && p.magnitude() <= 3.0001f && p.x >= -1e-5f && p.y >= -1e-5f;
         },
         3.f},
        {"edge", [](auto& s) { s.shapeType = ParticleSystemShapeType::SingleSidedEdge, s.radius = 2.f; },
         [](const Vector3& p, const Vector3& d) {
             // radius is half the edge's length: 2 allows x from -2 to 2.
             return p.y == 0.f && p.z == 0.f && std::fabs(p.x) <= 2.f && d == Vector3(0.f, 1.f, 0.f);
         },
         2.f},
        {"offset sphere",
         [](auto& s) {
             // The centre lies 5 from the origin and the radius adds 1, hence the reach of 6.
             s.shapeType = ParticleSystemShapeType::Sphere, s.radius = 1.f, s.position = Vector3(0.f, 5.f, 0.f);
         },
         [](const Vector3& p, const Vector3&) { return (p - Vector3(0.f, 5.f, 0.f)).magnitude() <= 1.0001f; }, 6.f},
    };
    for (const Case& c : cases) {
        auto* ps = Make(c.what, [&](ParticleSystem& p) {
            p.main.playOnAwake = false;
            // A speed above zero is needed because the checks read the direction from the
            // velocity, and a zero vector has none.
            p.main.startSpeed = 1.f;
            c.shape(p.shape);
        });
        ps->transform()->SetPosition(Vector3(10.f, 0.f, 0.f));  // local simulation: positions stay relative
        // No frame runs between this and the checks, so the particles are still where the shape
        // put them.
        ps->Emit(500);
        ASSERT_EQ(ps->particleCount(), 500) << c.what;
        float farthest = 0.f;
        int outside = 0;
        for (const Particle& p : ps->particles()) {
            if (!c.inside(p.position, p.velocity.normalized())) ++outside;
            farthest = std::max(farthest, p.position.magnitude());
        }
        EXPECT_EQ(outside, 0) << c.what;
        EXPECT_GT(farthest, c.reach * 0.8f) << c.what << ": the shape is filled, not a point";
        Destroy(ps->gameObject());
    }

    // World simulation places particles where the emitter is.
    auto* world = Make("World", [](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.simulationSpace = ParticleSystemSimulationSpace::World;
        p.shape.shapeType = ParticleSystemShapeType::Sphere;
        p.shape.radius = 1.f;
    });
    world->transform()->SetPosition(Vector3(10.f, 0.f, 0.f));
    world->Emit(100);
    // The distance is taken from the emitter's position; local coordinates would lie around the
    // origin and fail.
    for (const Particle& p : world->particles()) EXPECT_LE((p.position - Vector3(10.f, 0.f, 0.f)).magnitude(), 1.0001f);
}

TEST_F(ParticleSystemTest, CollisionWithAPlaneBouncesAndSendsEvents) {
    // Left at the origin, so the plane is at world y = 0. The system stands at y = 2, which puts
    // the plane at y = -2 in its local simulation.
    GameObject* floor = GameObject::Create("Floor");
    auto* floorLog = floor->AddComponent<CollisionLog>();
    auto* ps = Make("Drops", [&](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.startLifetime = 10.f;
        p.main.startSize = 0.2f;
        p.collision.enabled = true;
        p.collision.AddPlane(floor->transform());
        p.collision.bounce = 0.5f;
        p.collision.sendCollisionMessages = true;
    });
    auto* log = ps->gameObject()->AddComponent<CollisionLog>();
    ps->transform()->SetPosition(Vector3(0.f, 2.f, 0.f));
    ParticleSystem::EmitParams drop;
    drop.SetPosition(Vector3::zero);
    drop.SetVelocity(Vector3(0.f, -6.f, 0.f));
    ps->Emit(drop, 1);

    // The drop has 1.9 units to fall before its 0.1 radius touches, about 0.32 seconds at speed 6,
    // so the run ends after the bounce with the particle on its way up.
    world_.RunFor(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    // The 6 units per second downwards become 6 * 0.5 = 3 upwards.
    EXPECT_NEAR(p.velocity.y, 3.f, 1e-4f) << "half the speed along the normal is kept";
    // In local coordinates: the plane at -2 plus the radius of 0.1, half the start size.
    EXPECT_GE(p.position.y, -2.f + 0.1f - 1e-4f) << "rests above the plane by its radius";
    ASSERT_EQ(log->hits.size(), 1u);
    EXPECT_EQ(log->hits[0], "Floor");
    EXPECT_EQ(log->eventsSeen, 1);
    ASSERT_EQ(floorLog->hits.size(), 1u);
    EXPECT_EQ(floorLog->hits[0], "Drops");
    EXPECT_EQ(floorLog->frames[0], log->frames[0]);

    // World collisions go through the physics query; a lifetime loss of 1 kills on contact.
    GameObject* wall = GameObject::Create("Wall");
    auto* wallLog = wall->AddComponent<CollisionLog>();
    // The sweep function is shared by all systems, so the real one is saved here and put back
    // after the run.
    ParticleSweep physics = ParticlePhysics::sweep3D;
    ParticlePhysics::sweep3D = [wall](const Vector3& from, const Vector3& dir, float distance, float radius, int,
                                      ParticleCollisionHit& hit) {
        float to = from.x + dir.x * distance;
        // Stands in for a wall facing minus x at x = 1. It reports no hit for a sphere moving away
        // or along the wall, one already reaching past it, or one whose step ends short of it.
        if (dir.x <= 0.f || from.x + radius > 1.f || to + radius < 1.f) return false;
        // How far the centre travels until the sphere's front touches x = 1. From x = 0 with
        // radius 0.5 and direction (1, 0, 0) that is 0.5.
        hit.distance = (1.f - radius - from.x) / dir.x;
        hit.point = from + dir * hit.distance;
        hit.normal = Vector3(-1.f, 0.f, 0.f);
        hit.collider = wall->transform();
        return true;
    };
    auto* spray = Make("Spray", [](ParticleSystem& s) {
        s.main.playOnAwake = false;
        s.main.simulationSpace = ParticleSystemSimulationSpace::World;
        s.collision.enabled = true;
        s.collision.type = ParticleSystemCollisionType::World;
        s.collision.lifetimeLoss = 1.f;
        s.collision.sendCollisionMessages = true;
    });
    ParticleSystem::EmitParams shot;
    shot.SetPosition(Vector3::zero);
    shot.SetVelocity(Vector3(5.f, 0.f, 0.f));
    // Three particles with the same position and velocity reach the wall in the same step, which
    // is what the single message below depends on.
    spray->Emit(shot, 3);
    world_.RunFor(0.5f);
    // Restored before the checks, because a failing ASSERT leaves the test at once and would keep
    // the fake sweep in place.
    ParticlePhysics::sweep3D = physics;
    EXPECT_EQ(spray->particleCount(), 0);
    ASSERT_EQ(wallLog->hits.size(), 1u) << "one message per object hit per step";
    EXPECT_EQ(wallLog->hits[0], "Spray");
}

TEST_F(ParticleSystemTest, WorldCollisionsBounceOffRealColliders) {
    // At 6 units a second the particle ends a step exactly touching the wall's face.
    for (float speed : {5.f, 6.f}) {
        // The same scene runs against the 3D and the 2D colliders, so both ways of querying must
        // give the same bounce.
        for (auto mode : {ParticleSystemCollisionMode::Collision3D, ParticleSystemCollisionMode::Collision2D}) {
            bool is2D = mode == ParticleSystemCollisionMode::Collision2D;
            GameObject* wall = GameObject::Create(is2D ? "Wall2D" : "Wall3D");
            // The wall is 1 wide and centred at x = 3, so its near face is at 2.5 and a particle
            // of radius 0.1 touches it with its centre at 2.4.
            wall->transform()->SetPosition(Vector3(3.f, 0.f, 0.f));
            if (is2D)
                wall->AddComponent<BoxCollider2D>()->SetSize(Vector2(1.f, 10.f));
            else
                wall->AddComponent<BoxCollider>()->SetSize(Vector3(1.f, 10.f, 10.f));
            auto* wallLog = wall->AddComponent<CollisionLog>();
            auto* ps = Make("Hose", [&](ParticleSystem& p) {
                p.main.playOnAwake = false;
                p.main.startSize = 0.2f;
                p.main.simulationSpace = ParticleSystemSimulationSpace::World;
                p.collision.enabled = true;
                p.collision.type = ParticleSystemCollisionType::World;
                p.collision.mode = mode;
                // Keeps the whole speed, so the velocity after the hit is the exact opposite of
                // the one before.
                p.collision.bounce = 1.f;
                p.collision.sendCollisionMessages = true;
            });
            ParticleSystem::EmitParams jet;
            jet.SetPosition(Vector3::zero);
            jet.SetVelocity(Vector3(speed, 0.f, 0.f));
            ps->Emit(jet, 1);
            // Contact comes after 0.48 seconds at speed 5 and 0.4 seconds at speed 6, leaving over
            // half a second to travel back from the wall.
            world_.RunFor(1.f);
            ASSERT_EQ(ps->particleCount(), 1) << wall->name;
            const Particle& p = ps->particles()[0];
            EXPECT_NEAR(p.velocity.x, -speed, 1e-3f) << wall->name << ": bounced off the wall's face";
            EXPECT_LT(p.position.x, 2.5f) << wall->name;
            // Exactly one hit: a particle that touches the face at the end of a step must not be
            // counted again as it leaves.
            ASSERT_EQ(wallLog->hits.size(), 1u) << wall->name;
            EXPECT_EQ(wallLog->hits[0], "Hose");
            // Each case builds its wall at the same place, so the last wall and system are
            // destroyed and a frame is run before the next one begins.
            Destroy(wall);
            Destroy(ps->gameObject());
            world_.Frame();
        }
    }
}

TEST_F(ParticleSystemTest, PlayPauseStopClearEmitAndChildren) {
    auto* ps = Make("Fountain", [](ParticleSystem& p) {
        p.main.startLifetime = 0.5f;
        p.main.startSpeed = 1.f;
        p.main.stopAction = ParticleSystemStopAction::Disable;
        p.emission.rateOverTime = 60.f;
    });
    GameObject* child = GameObject::Create("Sparks", ps->transform());
    // Keeps its default settings and plays by itself, so it shows whether calls on the parent
    // reach child systems.
    auto* sparks = child->AddComponent<ParticleSystem>();
    world_.RunFor(0.25f);
    int count = ps->particleCount();
    // A quarter of a second at 60 per second gives about 15, and none is old enough to have died.
    EXPECT_GT(count, 10);

    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_TRUE(sparks->isPaused());
    // A copy of the position, not a reference, so it can be compared once the simulation moves on.
    Vector3 frozen = ps->particles()[0].position;
    world_.RunFor(0.2f);
    EXPECT_EQ(ps->particleCount(), count);
    EXPECT_EQ(ps->particles()[0].position, frozen);
    // Resumes where the pause left off and takes the child along; the check after Stop(false)
    // relies on the child playing again.
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    world_.Frame();
    EXPECT_NE(ps->particles()[0].position, frozen);

    ps->Stop(false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(sparks->isPlaying()) << "without children only this system stops";
    EXPECT_TRUE(ps->IsAlive(false)) << "stopping lets the live particles finish";
    // Longer than the 0.5 second lifetime, so even a particle emitted just before the stop is
    // gone.
    world_.RunFor(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->gameObject()->activeSelf()) << "stop action Disable once the last particle died";

    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying()) << "reactivation plays on awake again";
    world_.RunFor(0.1f);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(sparks->isStopped());

    // Without an action the same stop must leave the object active, unlike the Disable case above.
    ps->main.stopAction = ParticleSystemStopAction::None;
    ps->gameObject()->SetActive(true);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->gameObject()->activeSelf());
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
    world_.Frame();
    EXPECT_EQ(ps->particleCount(), 5) << "emitted particles live on a stopped system";
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);

    // The source holds particles when it is cloned, so an empty clone shows that they aren't
    // copied. It is also stopped, so the clone must have started playing by itself.
    ps->Emit(3);
    GameObject* copy = Instantiate(ps->gameObject());
    auto* clone = copy->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(clone->main.startLifetime.constant, 0.5f);
    EXPECT_EQ(clone->particleCount(), 0) << "a clone starts empty";
    EXPECT_TRUE(clone->isPlaying());
}

TEST_F(ParticleSystemTest, ModulesShapeMotionSizeColourAndRotationOverLifetime) {
    auto* ps = Make("Motion", [](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.startLifetime = 2.f;
        p.main.startSize = 2.f;
        p.main.gravityModifier = 1.f;
        p.sizeOverLifetime.enabled = true;
        p.colorOverLifetime.enabled = true;
        p.colorOverLifetime.color = Gradient::TwoColors(Color::white, Color(1.f, 1.f, 1.f, 0.f));
        p.rotationOverLifetime.enabled = true;
        p.rotationOverLifetime.z = 90.f;
        p.velocityOverLifetime.enabled = true;
        p.velocityOverLifetime.x = 2.f;
    });
    // Position and velocity are fixed at zero, so any movement comes from gravity and the modules.
    ParticleSystem::EmitParams at;
    at.SetPosition(Vector3::zero);
    at.SetVelocity(Vector3::zero);
    ps->Emit(at, 1);
    // One second is half of the 2 second lifetime, so curves over lifetime are read at their
    // midpoint.
    world_.RunFor(1.f);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // Falling from rest covers half of g times t squared, about 4.9 units. The tolerance of 0.1
    // leaves room for the error of moving in whole frames.
    EXPECT_NEAR(p.position.y, -9.81f * 0.5f, 0.1f);
    EXPECT_NEAR(p.position.x, 2.f, 1e-3f) << "velocity over lifetime moves without changing the velocity";
    EXPECT_FLOAT_EQ(p.velocity.x, 0.f);
    // 90 degrees per second for one second.
    EXPECT_NEAR(p.rotation, 90.f, 1e-2f);
    // The start size of 2 is halved at mid-life by the module's default curve.
    EXPECT_NEAR(p.GetCurrentSize(*ps), 1.f, 1e-3f);
    // Alpha fades from 1 to 0, so halfway it is 127.5 out of 255; the tolerance accepts rounding
    // either way.
    EXPECT_NEAR(p.GetCurrentColor(*ps).a, 127, 1);

    auto* fast = Make("Limited", [](ParticleSystem& s) {
        s.main.playOnAwake = false;
        s.main.startSpeed = 10.f;
        s.limitVelocityOverLifetime.enabled = true;
        s.limitVelocityOverLifetime.limit = 2.f;
    });
    fast->Emit(1);
    world_.Frame();
    // The particle starts at speed 10, and a single frame is enough to bring it down to the limit
    // of 2.
    EXPECT_NEAR(fast->particles()[0].velocity.magnitude(), 2.f, 1e-4f);
}

}  // namespace
}  // namespace engine
