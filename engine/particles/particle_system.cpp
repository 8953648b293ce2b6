/*
 * Runs a particle system's playback, emission, motion and collisions on one shared state, run_.
 * Play, Stop and Pause change flags and the clock there, while motion and timed emission happen in
 * Step: Simulate moves the living particles, RunEmission adds new ones through EmitOne, then
 * collision messages go out and the end of the run is checked. Random draws at birth come from
 * run_.rng, which EnsureSeeded must set up first; later variation is recomputed from the
 * particle's own seed by Pick. Positions are kept in simulation space, either the world's or the
 * emitter's.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/particles/particle_manager.h"
#include "engine/particles/particle_physics.h"

namespace engine {

namespace {

// Salts keep each module's per-particle pick independent of the others.
enum Salt : uint32_t {
    // Starts at 1 because a salt of 0 would leave the seed unchanged in Pick.
    kSize = 1,
    kColor,
    kVelX,
    kVelY,
    kVelZ,
    kSpeedMod,
    kLimit,
    kRotation,
    kGravity,
    kDampen,
    kBounce,
    kLoss
};

// Scrambles the bits so that close inputs give unrelated outputs. Each step can be inverted (the
// multipliers are odd), so two different inputs never give the same result.
uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// Turns a seed and salt into a fixed number in 0..1, both ends included. The top 24 bits are kept
// because a float holds them exactly. The same pair gives the same number on each call, so no pick
// has to be stored in the particle.
float Pick(uint32_t seed, uint32_t salt) {
    return static_cast<float>(Mix(seed ^ (salt * 0x9e3779b9u)) >> 8) * (1.f / 16777215.f);
}

bool Varies(const MinMaxCurve& c) { return !c.isConstant(); }

}  // namespace

float Particle::GetCurrentSize(const ParticleSystem& system) const {
    if (!system.sizeOverLifetime.enabled) return startSize;
    // Scales startSize afresh on each call, so the curve's effect does not build up from step to
    // step.
    return startSize * system.sizeOverLifetime.size.Evaluate(normalizedAge(), Pick(randomSeed, kSize));
}

Color32 Particle::GetCurrentColor(const ParticleSystem& system) const {
    if (!system.colorOverLifetime.enabled) return startColor;
    return Color32(Color(startColor) *
                   system.colorOverLifetime.color.Evaluate(normalizedAge(), Pick(randomSeed, kColor)));
}

// ---- collision module ----

void ParticleSystem::CollisionModule::RemovePlane(int index) {
    if (index >= 0 && index < planeCount()) planes.erase(planes.begin() + index);
}

void ParticleSystem::CollisionModule::SetPlane(int index, Transform* t) {
    if (index < 0) return;
    // Growing the list leaves empty references in the gap: setting index 3 on an empty list makes
    // 0..2 null, and Simulate skips those.
    if (index >= planeCount()) planes.resize(index + 1);
    planes[index] = t;
}

Transform* ParticleSystem::CollisionModule::GetPlane(int index) const {
    return index >= 0 && index < planeCount() ? planes[index].get() : nullptr;
}

// ---- lifecycle ----

void ParticleSystem::Awake() { EnsureSeeded(); }

void ParticleSystem::OnEnable() {
    if (World* w = gameObject()->world()) {
        w->System<ParticleSystemManager>().Register(this);
        run_.registered = true;
    }
    // True on the first enable and after the object itself was deactivated. Switching only the
    // component off and on skips this block, and the system carries on where it was.
    if (!run_.started || run_.reactivated) {
        run_.started = true;
        run_.reactivated = false;
        if (main.playOnAwake) {
            run_.particles.clear();
            // Play does nothing while playing is set, so the flags are cleared to force a fresh
            // start.
            run_.playing = run_.paused = false;
            Play(false);
        }
    }
}

void ParticleSystem::OnDisable() {
    if (run_.registered) {
        if (World* w = gameObject()->world())
            if (auto* m = w->FindSystem<ParticleSystemManager>()) m->Unregister(this);
        run_.registered = false;
    }
    // Tells the object's deactivation apart from the component being switched off; OnEnable
    // restarts playback only for the former.
    if (!gameObject()->activeInHierarchy()) run_.reactivated = true;
}

void ParticleSystem::EnsureSeeded() {
    // Seeding again would restart the random stream in mid-run, so later calls leave it alone.
    if (run_.seeded) return;
    run_.seeded = true;
    // Auto seeds come from the engine's stream, so a seeded test world replays the same particles.
    if (useAutoRandomSeed) randomSeed = Random::NextU32();
    run_.rng.InitState(randomSeed);
}

// ---- control ----

namespace {

template <class Fn>
void ForSystems(ParticleSystem* self, bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(self);
        return;
    }
    for (ParticleSystem* ps : self->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(ps);
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* ps) {
        Runtime& r = ps->run_;
        // A paused system that was playing resumes with its clock and burst counts intact. One
        // that was paused without playing falls through and starts anew, and one already playing
        // is left alone.
        if (r.paused) {
            r.paused = false;
            if (r.playing) return;
        }
        if (r.playing) return;
        ps->EnsureSeeded();
        r.playing = r.emitting = true;
        r.time = 0.f;
        r.delayLeft = -1.f;  // drawn at the first step, so settings made after Play still count
        r.emitAccumulator = 0.f;
        r.burstCycles.assign(ps->emission.bursts.size(), 0);
        // Lets this run trigger its stop action again when it ends.
        r.stopNotified = false;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    std::vector<Ref<ParticleSystem>> finished;
    ForSystems(this, withChildren, [&](ParticleSystem* ps) {
        Runtime& r = ps->run_;
        // Clearing paused matters for particles left alive: Step goes on ageing them, and calls
        // Finish after the last one dies.
        r.playing = r.emitting = r.paused = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) r.particles.clear();
        // With no particles left, no later Step would do any work, so the end is handled by this
        // call. stopNotified prevents a second stop action for the same run.
        if (r.particles.empty() && !r.stopNotified) finished.emplace_back(ps);
    });
    // Stop actions may deactivate or destroy objects, so they run after the walk.
    for (auto& ps : finished)
        if (ps) ps->Finish();
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* ps) { ps->run_.paused = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(this, withChildren, [](ParticleSystem* ps) {
        // Drops the particles and events but leaves the flags and clock, so a playing system goes
        // on emitting.
        ps->run_.particles.clear();
        ps->run_.collisions.clear();
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem* ps) { return ps->run_.playing || !ps->run_.particles.empty(); };
    if (!withChildren) return alive(this);
    for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (alive(ps)) return true;
    return false;
}

void ParticleSystem::Finish() {
    // Set before the action runs, because a callback may call Stop, which would otherwise enter
    // Finish again.
    run_.stopNotified = true;
    switch (main.stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Object::Destroy(gameObject());
            break;
        case ParticleSystemStopAction::Callback: {
            // A callback may destroy this system, so the loop works from a local pointer and
            // checks the object and its component count again before each turn.
            GameObject* go = gameObject();
            for (size_t i = 0; engine::IsAlive(go) && i < go->componentCount(); ++i)
                if (auto* r = dynamic_cast<ParticleSystemStoppedReceiver*>(go->GetComponentAt(i)))
                    r->OnParticleSystemStopped();
            break;
        }
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(run_.particles.begin(), run_.particles.end());
    return particleCount();
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    // A negative maxParticles is raised to 0 first; cast directly to size_t it would become a huge
    // limit.
    size_t n = std::min(particles.size(), static_cast<size_t>(std::max(0, main.maxParticles)));
    run_.particles.assign(particles.begin(), particles.begin() + static_cast<long>(n));
}

int ParticleSystem::GetCollisionEvents(const GameObject* other, std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    // The list holds the contacts of the latest Simulate. A null `other` returns them all.
    for (const auto& e : run_.collisions)
        if (!other || e.other.get() == other) out.push_back(e);
    return static_cast<int>(out.size());
}

// ---- emission ----

namespace {

// Decides which scale reaches the particles. With a parent scaled by 2 and the object by 3,
// unrotated, Hierarchy gives 6, Local gives 3 and Shape gives 1.
Matrix4x4 EmitterMatrix(const ParticleSystem& ps) {
    const Transform* t = ps.transform();
    switch (ps.main.scalingMode) {
        case ParticleSystemScalingMode::Hierarchy:
            return t->localToWorldMatrix();
        case ParticleSystemScalingMode::Local:
            return Matrix4x4::TRS(t->position(), t->rotation(), t->localScale());
        case ParticleSystemScalingMode::Shape:
            return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one);
    }
    return t->localToWorldMatrix();
}

}  // namespace

Matrix4x4 ParticleSystem::simulationToWorld() const {
    // World-space particles already hold world coordinates.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) return Matrix4x4::identity;
    return EmitterMatrix(*this);
}

void ParticleSystem::SampleShape(Vector3& position, Vector3& direction) {
    // Results are in the emitter's local space. The draws come from the shared stream, so adding,
    // removing or reordering one changes what a given seed replays.
    Rng& rng = run_.rng;
    if (!shape.enabled) {
        position = Vector3::zero;
        direction = Vector3(0.f, 0.f, 1.f);
        return;
    }
    const float r = shape.radius;
    const float thickness = Mathf::Clamp01(shape.radiusThickness);
    const float arc = shape.arc * Mathf::Deg2Rad;
    auto discRadius = [&]() {
        // Uniform over the ring's area between (1 - thickness) and 1.
        float inner = 1.f - thickness;
        // The square root offsets the growth of area with radius. Thickness 0 gives 1, the rim
        // itself; thickness 0.5 with a draw of 0.5 gives sqrt(0.25 + 0.375), about 0.79.
        return std::sqrt(inner * inner + (1.f - inner * inner) * rng.value());
    };
    switch (shape.shapeType) {
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            direction = rng.onUnitSphere();
            // Mirrors the lower half upward, which keeps the spread even without drawing again.
            if (shape.shapeType == ParticleSystemShapeType::Hemisphere) direction.z = std::fabs(direction.z);
            float inner = 1.f - thickness;
            float inner3 = inner * inner * inner;
            // Volume grows with the cube of the radius, hence the cube root: at full thickness a
            // draw of 0.125 lands at half the radius.
            float k = std::cbrt(inner3 + (1.f - inner3) * rng.value());
            position = direction * (r * k);
            break;
        }
        case ParticleSystemShapeType::Cone:
        case ParticleSystemShapeType::ConeVolume: {
            float a = rng.value() * arc;
            float k = discRadius();
            // The tilt grows from the axis to the rim: at 25 degrees, a particle halfway out
            // leaves at 12.5.
            float spread = shape.angle * Mathf::Deg2Rad * k;
            float ca = std::cos(a), sa = std::sin(a);
            position = Vector3(ca * k * r, sa * k * r, 0.f);
            direction = Vector3(ca * std::sin(spread), sa * std::sin(spread), std::cos(spread));
            if (shape.shapeType == ParticleSystemShapeType::ConeVolume) {
                float along = rng.value() * shape.length;
                // The cone widens with the angle along its length.
                position += direction * (along / std::max(1e-4f, direction.z));
            }
            break;
        }
        case ParticleSystemShapeType::Box:
            // A unit cube around the origin; shape.scale below gives it its size, and the radius
            // plays no part.
            position = Vector3(rng.value() - 0.5f, rng.value() - 0.5f, rng.value() - 0.5f);
            direction = Vector3(0.f, 0.f, 1.f);
            break;
        case ParticleSystemShapeType::Circle: {
            float a = rng.value() * arc;
            float k = discRadius();
            direction = Vector3(std::cos(a), std::sin(a), 0.f);
            position = direction * (k * r);
            break;
        }
        case ParticleSystemShapeType::SingleSidedEdge:
            position = Vector3((rng.value() * 2.f - 1.f) * r, 0.f, 0.f);
            direction = Vector3(0.f, 1.f, 0.f);
            break;
        case ParticleSystemShapeType::Rectangle:
            position = Vector3(rng.value() - 0.5f, rng.value() - 0.5f, 0.f);
            direction = Vector3(0.f, 0.f, 1.f);
            break;
    }
    // The order matters: scaling runs along the shape's own axes, then comes the rotation, and the
    // offset is added unrotated. Directions are turned but not scaled.
    position = Vector3::Scale(position, shape.scale);
    if (shape.rotation != Vector3::zero) {
        Quaternion q = Quaternion::Euler(shape.rotation);
        position = q * position;
        direction = q * direction;
    }
    position += shape.position;
    // The position already includes the offset, so the outward direction is measured from the
    // emitter's origin. A particle exactly there has no such direction and keeps its own.
    if (shape.sphericalDirectionAmount > 0.f && position != Vector3::zero)
        direction = Vector3::Lerp(direction, position.normalized(), Mathf::Clamp01(shape.sphericalDirectionAmount))
                        .normalized();
    if (shape.randomDirectionAmount > 0.f)
        direction =
            Vector3::Lerp(direction, rng.onUnitSphere(), Mathf::Clamp01(shape.randomDirectionAmount)).normalized();
    // Blending two opposite directions halfway can cancel out to zero, which would leave the
    // particle without a heading.
    if (direction == Vector3::zero) direction = Vector3(0.f, 0.f, 1.f);
}

Vector3 ParticleSystem::GravityInSimulationSpace(float modifier) const {
    Vector3 g = ParticlePhysics::Gravity(gameObject()->world()) * modifier;
    if (main.simulationSpace == ParticleSystemSimulationSpace::World || g == Vector3::zero) return g;
    // The inverse also undoes the emitter's scale: under a scale of 2 the local pull is halved, so
    // the fall seen in the world stays the same.
    return EmitterMatrix(*this).inverse().MultiplyVector(g);
}

void ParticleSystem::EmitOne(float age, const EmitParams* params, float systemTimeNorm, const Matrix4x4& emitMatrix,
                             const Vector3& gravityAccel) {
    // At the limit the particle is dropped before any draw, so the random stream does not advance.
    if (static_cast<int>(run_.particles.size()) >= main.maxParticles) return;
    Rng& rng = run_.rng;
    Particle p;
    p.randomSeed = rng.NextU32();
    float lifetime = params && params->hasStartLifetime ? params->startLifetime
                                                        : main.startLifetime.Evaluate(systemTimeNorm, rng.value());
    // For example, a lifetime of 0.05 with an age of 0.08. At age 0 it also drops a lifetime of
    // zero, by which Simulate would otherwise divide.
    if (lifetime <= age) return;  // born and gone within the same step
    bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    Vector3 pos, dir;
    if (params && params->hasPosition && !params->applyShapeToPosition) {
        // Taken as given in simulation space, without the emitter's matrix.
        pos = params->position;
        dir = Vector3(0.f, 0.f, 1.f);
    } else {
        SampleShape(pos, dir);
        if (world) {
            pos = emitMatrix.MultiplyPoint3x4(pos);
            dir = emitMatrix.MultiplyVector(dir).normalized();
        }
        // Added after the conversion, so here too the offset counts in simulation space.
        if (params && params->hasPosition) pos += params->position;
    }
    // Drawn even when params supplies the velocity, unlike the other values, which are drawn only
    // when not overridden.
    float speed = main.startSpeed.Evaluate(systemTimeNorm, rng.value());
    p.position = pos;
    p.velocity = params && params->hasVelocity ? params->velocity : dir * speed;
    p.startSize =
        params && params->hasStartSize ? params->startSize : main.startSize.Evaluate(systemTimeNorm, rng.value());
    p.rotation =
        params && params->hasRotation ? params->rotation : main.startRotation.Evaluate(systemTimeNorm, rng.value());
    p.startColor = params && params->hasStartColor ? params->startColor
                                                   : Color32(main.startColor.Evaluate(systemTimeNorm, rng.value()));
    p.startLifetime = lifetime;
    // startLifetime keeps the full span, so curves pick up part-way: a lifetime of 2 at age 0.5
    // has 1.5 left and reads its curves at 0.25.
    p.remainingLifetime = lifetime - age;
    if (age > 0.f) {
        // Born part-way through the step: it has already lived the rest of it.
        p.velocity += gravityAccel * age;
        p.position += p.velocity * age;
    }
    run_.particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    EmitParams none;
    Emit(none, count);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    if (count <= 0) return;
    EnsureSeeded();
    Matrix4x4 m = EmitterMatrix(*this);
    float tn = main.duration > 0.f ? run_.time / main.duration : 0.f;
    // These particles are born at age 0, so no catch-up motion applies and the gravity passed is
    // not used. This works on a stopped system too, since Step runs while particles remain.
    for (int i = 0; i < count; ++i) EmitOne(0.f, &params, tn, m, Vector3::zero);
}

void ParticleSystem::RunEmission(float dt, const Matrix4x4& emitMatrix, const Vector3& gravityAccel) {
    Runtime& r = run_;
    // A negative delayLeft means not drawn yet, so the drawn value is held at 0 or more.
    if (r.delayLeft < 0.f) r.delayLeft = std::max(0.f, main.startDelay.Evaluate(0.f, r.rng.value()));
    float step = dt;
    if (r.delayLeft > 0.f) {
        // A delay of 0.25 with steps of 0.1 uses up two steps whole; the third spends 0.05 waiting
        // and emits over the remaining 0.05.
        if (step <= r.delayLeft) {
            r.delayLeft -= step;
            return;
        }
        step -= r.delayLeft;
        r.delayLeft = 0.f;
    }
    // Bursts may be added or removed while playing; the counts of those that stay in place are
    // kept.
    if (r.burstCycles.size() != emission.bursts.size()) r.burstCycles.resize(emission.bursts.size(), 0);
    // The floor avoids dividing by zero and makes each turn of the loop move time forward.
    const float duration = std::max(main.duration, 1e-4f);
    float used = 0.f;
    // Each turn covers the part of the step inside one cycle. With a duration of 5, a clock at 4.9
    // and a step of 0.3, the first turn runs 4.9 to 5 and the second 0 to 0.2. The cap bounds the
    // work when a step spans a great many short cycles.
    for (int guard = 0; guard < 1000; ++guard) {
        float t0 = r.time;
        float avail = step - used;
        float t1 = std::min(duration, t0 + avail);
        float seg = t1 - t0;
        float tn = t0 / duration;
        if (emission.enabled) {
            for (size_t b = 0; b < emission.bursts.size(); ++b) {
                const Burst& burst = emission.bursts[b];
                int& done = r.burstCycles[b];
                float interval = std::max(burst.repeatInterval, 1e-4f);
                // A cycleCount of 0 or less repeats until the duration ends.
                while (burst.cycleCount <= 0 || done < burst.cycleCount) {
                    float at = burst.time + static_cast<float>(done) * interval;
                    // A burst after t1 waits for a later step, and one at or past the duration
                    // does not fire. One exactly at t1 fires now, and `done` keeps it from firing
                    // again when the next step starts there.
                    if (at > t1 || (at >= duration && at > 0.f)) break;
                    // Counted before the tests below, so a repeat that is skipped or fails its
                    // chance is spent and not tried again.
                    ++done;
                    if (at < t0) continue;  // passed over by a time jump
                    if (burst.probability < 1.f && r.rng.value() > burst.probability) continue;
                    int n = static_cast<int>(std::lround(burst.count.Evaluate(tn, r.rng.value())));
                    // Time from the birth to the end of the step: with 0.3 available from 4.9, a
                    // burst at 4.95 gives particles aged 0.25.
                    float age = avail - (at - t0);
                    for (int k = 0; k < n; ++k) EmitOne(age, nullptr, tn, emitMatrix, gravityAccel);
                }
            }
            if (seg > 0.f) {
                float rate = emission.rateOverTime.Evaluate(tn, r.rng.value());
                if (rate > 0.f) {
                    // The accumulator carries the unfinished fraction of a particle, so low rates
                    // still emit. With rate 10, a segment of 0.25 and 0.25 carried, the total is
                    // 2.75: two births, at 0.075 and 0.175 into the segment, and 0.75 carried on.
                    float total = r.emitAccumulator + rate * seg;
                    int n = static_cast<int>(std::floor(total));
                    for (int k = 1; k <= n; ++k) {
                        float at = t0 + (static_cast<float>(k) - r.emitAccumulator) / rate;
                        // Rounding can put a birth slightly after the step's end; its age is held
                        // at 0.
                        EmitOne(std::max(0.f, avail - (at - t0)), nullptr, tn, emitMatrix, gravityAccel);
                    }
                    r.emitAccumulator = total - static_cast<float>(n);
                }
            }
        }
        used += seg;
        r.time = t1;
        if (t1 < duration) break;
        if (!main.loop) {
            // Only emission ends here. Step keeps playing set until the last particle is gone.
            r.emitting = false;
            break;
        }
        r.time = 0.f;
        std::fill(r.burstCycles.begin(), r.burstCycles.end(), 0);
        if (step - used <= 0.f) break;
    }
}

// ---- simulation ----

bool ParticleSystem::Collide(Particle& p, const Vector3& previous, float radius, const Matrix4x4& toWorld,
                             bool worldSpace) {
    // Works in simulation space on the path from `previous` to p.position. On contact it moves the
    // particle back, changes its velocity and lifetime, and returns true when the particle must be
    // removed; the caller does the removing.
    Vector3 normal, at;
    GameObject* other = nullptr;
    Component* collider = nullptr;
    bool hit = false;
    if (collision.type == ParticleSystemCollisionType::Planes) {
        for (const CollisionPlane& plane : run_.planes) {
            float d1 = Vector3::Dot(plane.normal, p.position - plane.point) - radius;
            if (d1 >= 0.f) continue;
            float d0 = Vector3::Dot(plane.normal, previous - plane.point) - radius;
            // A hit needs the surface in front before the move and behind after it. For a floor at
            // y = 0 and radius 0.5, moving from y = 1 to 0.2 gives d0 = 0.5 and d1 = -0.3, and the
            // centre is lifted back to 0.5. The first such plane in the list takes the hit.
            if (d0 < 0.f) continue;  // already behind: planes are one-sided
            normal = plane.normal;
            at = p.position - plane.normal * d1;
            other = plane.object;
            hit = true;
            break;
        }
    } else {
        const ParticleSweep& sweep = collision.mode == ParticleSystemCollisionMode::Collision2D
                                         ? ParticlePhysics::sweep2D
                                         : ParticlePhysics::sweep3D;
        if (!sweep) return false;
        Vector3 from = worldSpace ? previous : toWorld.MultiplyPoint3x4(previous);
        Vector3 to = worldSpace ? p.position : toWorld.MultiplyPoint3x4(p.position);
        Vector3 delta = to - from;
        float dist = delta.magnitude();
        // Without movement there is no direction to sweep in, and the division below would fail.
        if (dist <= 1e-6f) return false;
        // The sweep runs in world units, so the radius is scaled by the world length of the local
        // x axis.
        float scale = worldSpace ? 1.f : toWorld.MultiplyVector(Vector3(1.f, 0.f, 0.f)).magnitude();
        ParticleCollisionHit h;
        Vector3 dir = delta / dist;
        // A little past the step, so that a particle ending its step just touching a collider counts as
        // hitting it now rather than starting its next sweep inside it.
        float reach = dist + std::max(1e-4f, radius * scale * 0.05f);
        if (!sweep(from, dir, reach, radius * scale, collision.collidesWith, h)) return false;
        // The sweep reaches past the step, so the hit distance is capped to keep the particle from
        // going further than it moved.
        Vector3 centre = from + dir * std::min(h.distance, dist);
        Vector3 n = h.normal;
        if (!worldSpace) {
            Matrix4x4 inv = toWorld.inverse();
            centre = inv.MultiplyPoint3x4(centre);
            // A normal is carried by the inverse transpose of the matrix that carries points.
            // Points go through the inverse of toWorld here, which leaves its plain transpose for
            // normals.
            n = toWorld.transpose().MultiplyVector(n).normalized();
        }
        normal = n;
        at = centre;
        collider = h.collider;
        other = h.collider ? h.collider->gameObject() : nullptr;
        hit = true;
    }
    if (!hit) return false;

    float age = p.normalizedAge();
    p.position = at;
    float vn = Vector3::Dot(p.velocity, normal);
    // Only motion into the surface is reflected; a particle already moving away keeps its
    // velocity.
    if (vn < 0.f) {
        Vector3 tangent = p.velocity - normal * vn;
        float bounce = collision.bounce.Evaluate(age, Pick(p.randomSeed, kBounce));
        float dampen = collision.dampen.Evaluate(age, Pick(p.randomSeed, kDampen));
        // Velocity (3, -4, 0) on a floor with bounce 0.5 and dampen 0.1 splits into a tangent of
        // (3, 0, 0) and vn = -4, becomes (3, 2, 0), and ends as (2.7, 1.8, 0).
        p.velocity = (tangent - normal * (vn * bounce)) * (1.f - dampen);
    }
    // The loss is a share of the starting lifetime, not of what remains: 0.25 of a lifetime of 4
    // takes 1.
    p.remainingLifetime -= p.startLifetime * collision.lifetimeLoss.Evaluate(age, Pick(p.randomSeed, kLoss));
    if (collision.sendCollisionMessages) {
        // Recorded before the removal test, so a particle that dies on impact still reports it.
        // The velocity is the one after the bounce.
        ParticleCollisionEvent e;
        e.intersection = worldSpace ? at : toWorld.MultiplyPoint3x4(at);
        e.normal = worldSpace ? normal : toWorld.MultiplyVector(normal).normalized();
        e.velocity = worldSpace ? p.velocity : toWorld.MultiplyVector(p.velocity);
        e.other = other;
        e.collider = collider;
        run_.collisions.push_back(std::move(e));
    }
    float speed = p.velocity.magnitude();
    return p.remainingLifetime <= 0.f || speed < collision.minKillSpeed || speed > collision.maxKillSpeed;
}

void ParticleSystem::Simulate(float dt) {
    Runtime& r = run_;
    r.collisions.clear();
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Matrix4x4 emitM = EmitterMatrix(*this);
    const Matrix4x4 toWorld = world ? Matrix4x4::identity : emitM;
    const Vector3 gUnit = GravityInSimulationSpace(1.f);
    const bool gravityVaries = Varies(main.gravityModifier);
    // Worked out once for all particles; it is used only when the modifier is a plain constant.
    const Vector3 gConst = gUnit * main.gravityModifier.constant;

    const bool collide = collision.enabled;
    if (collide && collision.type == ParticleSystemCollisionType::Planes) {
        // Planes are converted to simulation space once per step, so Collide can test particles
        // without any matrix work. Missing and inactive ones are left out.
        r.planes.clear();
        Matrix4x4 inv = toWorld.inverse();
        Matrix4x4 normalToSim = toWorld.transpose();
        for (const auto& ref : collision.planes) {
            Transform* t = ref.get();
            if (!t || !t->gameObject()->activeInHierarchy()) continue;
            Vector3 pw = t->position(), nw = t->up();
            if (world)
                r.planes.push_back({pw, nw, t->gameObject()});
            else
                r.planes.push_back(
                    {inv.MultiplyPoint3x4(pw), normalToSim.MultiplyVector(nw).normalized(), t->gameObject()});
        }
    }

    const auto& vol = velocityOverLifetime;
    const bool volOn = vol.enabled;
    Matrix4x4 volToSim = Matrix4x4::identity;
    bool volConvert = false;
    if (volOn && vol.space != main.simulationSpace) {
        volConvert = true;
        // Local values go to the world through the emitter's matrix, and world values go to local
        // space through its inverse.
        volToSim = vol.space == ParticleSystemSimulationSpace::Local ? emitM : emitM.inverse();
    }
    const bool limitOn = limitVelocityOverLifetime.enabled;
    const bool rotOn = rotationOverLifetime.enabled;

    std::vector<Particle>& ps = r.particles;
    size_t n = ps.size();
    for (size_t i = 0; i < n;) {
        Particle& p = ps[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.f) {
            // The last live particle takes the dead one's place, and i stays put so that the moved
            // one is processed too. This avoids shifting the array but does not preserve particle
            // order.
            ps[i] = ps[n - 1];
            --n;
            continue;
        }
        float age = 1.f - p.remainingLifetime / p.startLifetime;
        if (gravityVaries)
            p.velocity += gUnit * (main.gravityModifier.Evaluate(age, Pick(p.randomSeed, kGravity)) * dt);
        else
            p.velocity += gConst * dt;

        if (volOn) {
            Vector3 v(vol.x.Evaluate(age, Pick(p.randomSeed, kVelX)), vol.y.Evaluate(age, Pick(p.randomSeed, kVelY)),
                      vol.z.Evaluate(age, Pick(p.randomSeed, kVelZ)));
            v *= vol.speedModifier.Evaluate(age, Pick(p.randomSeed, kSpeedMod));
            // Kept apart from p.velocity, so the curve's value replaces the previous one instead
            // of adding up. The speed limit and the bounce act on p.velocity alone.
            p.animatedVelocity = volConvert ? volToSim.MultiplyVector(v) : v;
        }
        if (limitOn) {
            float limit = limitVelocityOverLifetime.limit.Evaluate(age, Pick(p.randomSeed, kLimit));
            float speed = p.velocity.magnitude();
            if (speed > limit && speed > 0.f) {
                // Dampen is the share of the excess removed in a step: speed 10 with limit 4 and
                // dampen 0.5 drops to 7.
                float s = speed - (speed - limit) * Mathf::Clamp01(limitVelocityOverLifetime.dampen);
                p.velocity *= s / speed;
            }
        }
        float spin = p.angularVelocity;
        if (rotOn) spin += rotationOverLifetime.z.Evaluate(age, Pick(p.randomSeed, kRotation));
        p.rotation += spin * dt;

        Vector3 previous = p.position;
        // Uses the velocity just updated, after gravity and the limit.
        p.position += (p.velocity + p.animatedVelocity) * dt;
        if (collide) {
            // Size is a diameter, hence the half.
            float radius = p.GetCurrentSize(*this) * 0.5f * collision.radiusScale;
            if (Collide(p, previous, radius, toWorld, world)) {
                ps[i] = ps[n - 1];
                --n;
                continue;
            }
        }
        ++i;
    }
    // Cuts off the tail, whose entries are dead or were copied forward.
    ps.resize(n);
}

void ParticleSystem::SendCollisionMessages() {
    if (run_.collisions.empty()) return;
    Ref<GameObject> self(gameObject());
    // Handlers can clear this system's events or destroy objects, so the distinct targets are
    // gathered as references before any message goes out.
    std::vector<Ref<GameObject>> others;
    for (const auto& e : run_.collisions)
        if (e.other && std::find(others.begin(), others.end(), e.other) == others.end()) others.push_back(e.other);
    // One message per object hit per step, both ways, as contact callbacks do.
    for (const auto& ref : others) {
        auto tell = [](GameObject* to, GameObject* about) {
            // A handler may destroy either object or change the component list, so the conditions
            // are checked before each call.
            for (size_t i = 0; engine::IsAlive(to) && engine::IsAlive(about) && i < to->componentCount(); ++i)
                if (auto* b = dynamic_cast<Behaviour*>(to->GetComponentAt(i))) b->OnParticleCollision(about);
        };
        if (!self || !ref) continue;
        tell(self.get(), ref.get());
        // A system that hits its own object gets one message instead of two.
        if (ref.get() != self.get()) tell(ref.get(), self.get());
    }
}

void ParticleSystem::Step(float deltaTime) {
    if (run_.paused || !engine::IsAlive(gameObject())) return;
    if (!run_.playing && run_.particles.empty()) return;
    float dt = deltaTime * main.simulationSpeed;
    // A zero time step leaves everything frozen, including the collision events of the last step.
    if (dt <= 0.f) return;
    EnsureSeeded();
    // Runs before emission because EmitOne already advances newborns by their age; the other order
    // would move them twice.
    Simulate(dt);
    if (run_.playing && run_.emitting) {
        // Newborns share one gravity for their catch-up motion, read at mid-life with a middle
        // pick, instead of a value per particle.
        float g = main.gravityModifier.Evaluate(0.5f, 0.5f);
        RunEmission(dt, EmitterMatrix(*this), GravityInSimulationSpace(g));
    }
    // A message handler may destroy this system; the reference then reads as empty and run_ must
    // not be touched.
    Ref<ParticleSystem> self(this);
    SendCollisionMessages();
    if (!self) return;
    if (run_.playing && !run_.emitting && run_.particles.empty()) run_.playing = false;
    // Comes last because the stop action may disable or destroy the object.
    if (!run_.playing && run_.particles.empty() && !run_.stopNotified) Finish();
}

}  // namespace engine
