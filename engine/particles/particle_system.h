#pragma once
// CPU particle systems. A ParticleSystem simulates; a ParticleSystemRenderer on the same object draws
// (particle_system_renderer.h). Settings live in public modules, as designers see them:
//   auto* ps = go->AddComponent<ParticleSystem>();
//   ps->main.startLifetime = MinMaxCurve(0.5f, 1.f);
//   ps->main.startColor = Color::yellow;
//   ps->emission.rateOverTime = 0.f;
//   ps->emission.SetBursts({ParticleSystem::Burst(0.f, 30)});
//   ps->shape.shapeType = ParticleSystemShapeType::Sphere;
//
// Systems step once a frame after LateUpdate on the world's scaled clock (or the unscaled one when
// main.useUnscaledTime), times main.simulationSpeed. Shapes emit along their local +Z (cone,
// hemisphere, box, rectangle), outwards (sphere, circle) or along +Y (edge). Angles are degrees.
// gravityModifier scales the world's 3D physics gravity. A system added to an active object starts
// playing at once when playOnAwake is set (as one cloned from a template does): configure it on an
// inactive object, or Stop it.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/math/math.h"
#include "engine/particles/min_max.h"

namespace engine {

class GameObject;
class Transform;
class ParticleSystem;

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, ConeVolume, Box, Circle, SingleSidedEdge, Rectangle };
enum class ParticleSystemCollisionType { Planes, World };
enum class ParticleSystemCollisionMode { Collision3D, Collision2D };

struct Particle {
    Vector3 position;  // in the system's simulation space
    Vector3 velocity;
    Vector3 animatedVelocity;  // from velocity over lifetime, last step
    float rotation = 0.f;      // degrees about the view axis
    float angularVelocity = 0.f;
    float startSize = 1.f;
    Color32 startColor{255, 255, 255, 255};
    float startLifetime = 1.f;
    float remainingLifetime = 1.f;
    uint32_t randomSeed = 0;

    Vector3 totalVelocity() const { return velocity + animatedVelocity; }
    // 0 at birth, 1 at death.
    float normalizedAge() const { return startLifetime > 0.f ? 1.f - remainingLifetime / startLifetime : 1.f; }
    float GetCurrentSize(const ParticleSystem& system) const;
    Color32 GetCurrentColor(const ParticleSystem& system) const;
};

// Told when a system with stop action Callback has stopped and its last particle died.
class ParticleSystemStoppedReceiver {
public:
    virtual ~ParticleSystemStoppedReceiver() = default;
    virtual void OnParticleSystemStopped() = 0;
};

struct ParticleCollisionEvent {
    Vector3 intersection;  // world space
    Vector3 normal;
    Vector3 velocity;
    Ref<GameObject> other;    // what was hit (a plane's or collider's object)
    Ref<Component> collider;  // the collider component, when a world query reported one
};

class ParticleSystem : public Component {
public:
    struct Burst {
        float time = 0.f;
        MinMaxCurve count = 30.f;
        int cycleCount = 1;  // 0 repeats for as long as the system plays
        float repeatInterval = 0.01f;
        float probability = 1.f;
        Burst() = default;
        Burst(float t, MinMaxCurve n, int cycles = 1, float interval = 0.01f)
            : time(t), count(std::move(n)), cycleCount(cycles), repeatInterval(interval) {}
    };

    struct MainModule {
        float duration = 5.f;
        bool loop = true;
        MinMaxCurve startDelay = 0.f;
        MinMaxCurve startLifetime = 5.f;
        MinMaxCurve startSpeed = 5.f;
        MinMaxCurve startSize = 1.f;
        MinMaxCurve startRotation = 0.f;  // degrees
        MinMaxGradient startColor = Color::white;
        MinMaxCurve gravityModifier = 0.f;  // over the particle's life
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
        float simulationSpeed = 1.f;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
        bool playOnAwake = true;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    };

    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10.f;  // particles per second, over the duration
        std::vector<Burst> bursts;
        void SetBursts(std::vector<Burst> b) { bursts = std::move(b); }
        int burstCount() const { return static_cast<int>(bursts.size()); }
    };

    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.f;
        float radiusThickness = 1.f;  // 0 emits from the surface, 1 from the whole volume
        float angle = 25.f;           // cone spread
        float arc = 360.f;
        float length = 5.f;  // cone volume
        Vector3 position;
        Vector3 rotation;              // euler degrees
        Vector3 scale = Vector3::one;  // also the box's size
        float randomDirectionAmount = 0.f;
        float sphericalDirectionAmount = 0.f;
    };

    struct VelocityOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve x, y, z;
        ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
        MinMaxCurve speedModifier = 1.f;
    };

    struct LimitVelocityOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve limit = 1.f;
        float dampen = 1.f;  // how much of the excess speed goes each step
    };

    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve size = MinMaxCurve(1.f, AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f));
    };

    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color;
    };

    struct RotationOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve z = 45.f;  // degrees per second
    };

    struct CollisionModule {
        bool enabled = false;
        ParticleSystemCollisionType type = ParticleSystemCollisionType::Planes;
        ParticleSystemCollisionMode mode = ParticleSystemCollisionMode::Collision3D;
        // A plane passes through its transform's position and faces along its up axis.
        std::vector<Ref<Transform>> planes;
        MinMaxCurve dampen = 0.f;        // fraction of the speed lost at each collision
        MinMaxCurve bounce = 1.f;        // fraction of the speed along the normal kept
        MinMaxCurve lifetimeLoss = 0.f;  // fraction of the start lifetime lost
        float minKillSpeed = 0.f;
        float maxKillSpeed = 10000.f;
        float radiusScale = 1.f;
        int collidesWith = -1;  // layer mask for world collisions
        bool sendCollisionMessages = false;

        void AddPlane(Transform* t) { planes.emplace_back(t); }
        void RemovePlane(int index);
        void SetPlane(int index, Transform* t);
        Transform* GetPlane(int index) const;
        int planeCount() const { return static_cast<int>(planes.size()); }
    };

    // Per-particle overrides for Emit; unset fields come from the main module and the shape.
    struct EmitParams {
        bool applyShapeToPosition = false;
        bool hasPosition = false, hasVelocity = false, hasStartSize = false, hasStartLifetime = false;
        bool hasStartColor = false, hasRotation = false;
        Vector3 position, velocity;
        float startSize = 1.f, startLifetime = 1.f, rotation = 0.f;
        Color32 startColor{255, 255, 255, 255};
        void SetPosition(const Vector3& p) { position = p, hasPosition = true; }
        void SetVelocity(const Vector3& v) { velocity = v, hasVelocity = true; }
        void SetStartSize(float s) { startSize = s, hasStartSize = true; }
        void SetStartLifetime(float s) { startLifetime = s, hasStartLifetime = true; }
        void SetStartColor(Color32 c) { startColor = c, hasStartColor = true; }
        void SetRotation(float r) { rotation = r, hasRotation = true; }
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = default;  // runtime state starts empty in the copy

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    VelocityOverLifetimeModule velocityOverLifetime;
    LimitVelocityOverLifetimeModule limitVelocityOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    ColorOverLifetimeModule colorOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    CollisionModule collision;
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;

    // Play starts a stopped system from the beginning or resumes a paused one; playing does nothing.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits now, whatever the play state.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    bool isPlaying() const { return run_.playing && !run_.paused; }
    bool isPaused() const { return run_.paused; }
    bool isStopped() const { return !run_.playing && !run_.paused; }
    bool isEmitting() const { return run_.playing && run_.emitting && !run_.paused; }
    // Playing, or still has live particles.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(run_.particles.size()); }
    float time() const { return run_.time; }

    int GetParticles(std::vector<Particle>& out) const;
    std::span<const Particle> particles() const { return run_.particles; }
    std::span<Particle> particlesMutable() { return run_.particles; }
    void SetParticles(std::span<const Particle> particles);
    // This step's collisions with other (all of them when other is null).
    int GetCollisionEvents(const GameObject* other, std::vector<ParticleCollisionEvent>& out) const;

    // Simulation space to world, as drawn.
    Matrix4x4 simulationToWorld() const;
    // Advances by deltaTime seconds of the system's own clock (the frame calls this).
    void Step(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct CollisionPlane {
        Vector3 point, normal;  // simulation space
        GameObject* object;
    };
    struct Runtime {
        Runtime() = default;
        Runtime(const Runtime&) {}  // a copied system starts empty and stopped
        Runtime& operator=(const Runtime&) { return *this; }

        std::vector<Particle> particles;
        std::vector<ParticleCollisionEvent> collisions;
        std::vector<int> burstCycles;
        std::vector<CollisionPlane> planes;
        Rng rng{1u};
        bool seeded = false;
        bool playing = false;
        bool paused = false;
        bool emitting = false;
        bool started = false;      // OnEnable ran once
        bool reactivated = false;  // the object went inactive since
        bool registered = false;
        float time = 0.f;
        float delayLeft = 0.f;
        float emitAccumulator = 0.f;
        bool stopNotified = true;
    };

    void EnsureSeeded();
    void EmitOne(float age, const EmitParams* params, float systemTimeNorm, const Matrix4x4& emitMatrix,
                 const Vector3& gravityAccel);
    void SampleShape(Vector3& position, Vector3& direction);
    void Simulate(float dt);
    void RunEmission(float dt, const Matrix4x4& emitMatrix, const Vector3& gravityAccel);
    // True when the particle dies of the collision.
    bool Collide(Particle& p, const Vector3& previous, float radius, const Matrix4x4& toWorld, bool worldSpace);
    void SendCollisionMessages();
    void Finish();
    Vector3 GravityInSimulationSpace(float modifier) const;

    Runtime run_;
};

}  // namespace engine
