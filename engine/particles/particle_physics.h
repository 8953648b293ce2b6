#pragma once
// What particles take from the physics modules: the 3D world gravity that gravityModifier scales, and
// swept queries against colliders for world collisions. The queries are hooks so that tests can stand
// in for the physics; by default they go to Physics::SphereCast and Physics2D::CircleCast.
#include <functional>

#include "engine/math/math.h"

namespace engine {

class Component;
class World;

struct ParticleCollisionHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.f;           // how far the swept centre travelled before the contact
    Component* collider = nullptr;  // its object receives OnParticleCollision
};

// Sweeps a sphere of radius from origin along direction (unit) up to distance against colliders in
// layerMask; true with the nearest hit. The 2D form works in the xy plane.
using ParticleSweep = std::function<bool(const Vector3& origin, const Vector3& direction, float distance, float radius,
                                         int layerMask, ParticleCollisionHit& hit)>;

struct ParticlePhysics {
    static ParticleSweep sweep3D;
    static ParticleSweep sweep2D;
    // The world's 3D gravity; the physics default while that world has no 3D physics yet.
    static Vector3 Gravity(World* world);
    // Puts the physics modules' queries into any hook that is empty.
    static void InstallDefaultQueries();
};

}  // namespace engine
