#pragma once
// Particle effects more than one game makes.
#include <optional>

#include "engine/core/core.h"
#include "engine/particles/particle_system.h"

namespace games::kit {

// A one-shot burst of soft puffs (dust, sand, smoke) thrown up from a hemisphere, each puff growing and
// fading out over its life.
struct PuffBurst {
    engine::MinMaxCurve lifetime, speed, size;
    std::optional<engine::MinMaxGradient> colour;  // the particle system's default when not given
    float gravity = 0.f;
    int maxParticles = 60;
    engine::MinMaxCurve count;  // puffs in the burst
    float radius = 0.5f;        // of the hemisphere
    float growTo = 1.6f;        // a puff's size at the end of its life, its start size being 0.6
    engine::Vector2 fadeKey;    // a middle alpha key: (alpha, time), between 1 at birth and 0 at death
    bool playOnAwake = true;
    bool active = true;  // false: made inactive, as a prefab to copy
};

// The burst on a new child of parent at a local position.
engine::ParticleSystem* AddPuffBurst(engine::Transform* parent, const char* name, engine::Vector3 at,
                                     const PuffBurst& look);

}  // namespace games::kit
