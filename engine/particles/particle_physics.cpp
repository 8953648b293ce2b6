#include "engine/particles/particle_physics.h"

#include "engine/core/world.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "engine/physics3d/world3d.h"

namespace engine {

ParticleSweep ParticlePhysics::sweep3D;
ParticleSweep ParticlePhysics::sweep2D;

Vector3 ParticlePhysics::Gravity(World* world) {
    // Reading the setting must not create a 3D physics world where nothing uses one.
    if (world)
        if (auto* physics = world->FindSystem<PhysicsWorld>()) return physics->gravity();
    return Vector3(0.f, -9.81f, 0.f);
}

void ParticlePhysics::InstallDefaultQueries() {
    if (!sweep3D) {
        sweep3D = [](const Vector3& origin, const Vector3& direction, float distance, float radius, int layerMask,
                     ParticleCollisionHit& out) {
            RaycastHit h;
            bool hit = radius > 0.f ? Physics::SphereCast(origin, radius, direction, h, distance, layerMask,
                                                          QueryTriggerInteraction::Ignore)
                                    : Physics::Raycast(origin, direction, h, distance, layerMask,
                                                       QueryTriggerInteraction::Ignore);
            if (!hit || !h.collider) return false;
            out.point = h.point;
            out.normal = h.normal;
            out.distance = h.distance;
            out.collider = h.collider.get();
            return true;
        };
    }
    if (!sweep2D) {
        sweep2D = [](const Vector3& origin, const Vector3& direction, float distance, float radius, int layerMask,
                     ParticleCollisionHit& out) {
            Vector2 flat(direction.x, direction.y);
            float along = flat.magnitude();
            if (along < 1e-6f) return false;
            Vector2 dir = flat / along;
            float reach = distance * along;
            // A particle resting against a collider starts its next sweep touching it; such a start
            // must not count as a hit, or the particle would bounce on the spot.
            bool startInside = Physics2D::queriesStartInColliders();
            Physics2D::SetQueriesStartInColliders(false);
            RaycastHit2D h = radius > 0.f
                                 ? Physics2D::CircleCast(Vector2(origin.x, origin.y), radius, dir, reach, layerMask)
                                 : Physics2D::Raycast(Vector2(origin.x, origin.y), dir, reach, layerMask);
            Physics2D::SetQueriesStartInColliders(startInside);
            if (!h) return false;
            out.point = Vector3(h.point.x, h.point.y, origin.z);
            out.normal = Vector3(h.normal.x, h.normal.y, 0.f);
            out.distance = h.distance / along;  // back to the 3D sweep's length
            out.collider = h.collider.get();
            return true;
        };
    }
}

}  // namespace engine
