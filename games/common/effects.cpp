/*
 * Builds a one-shot particle burst in code: a new child object gets a particle system set from the
 * caller's PuffBurst, then a renderer with a soft round texture. With the steady emission rate at
 * zero, the puffs come from a single burst at time zero. The caller gets back the system, which
 * lives on the new child.
 */
#include "games/common/effects.h"

#include "engine/assets/shapes.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/material.h"

namespace games::kit {

engine::ParticleSystem* AddPuffBurst(engine::Transform* parent, const char* name, engine::Vector3 at,
                                     const PuffBurst& look) {
    using engine::Color;
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    // Switched off before the components are added, so they join an object that is already
    // inactive.
    if (!look.active) go->SetActive(false);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 1.f;
    ps->main.loop = false;
    ps->main.playOnAwake = look.playOnAwake;
    ps->main.startLifetime = look.lifetime;
    ps->main.startSpeed = look.speed;
    ps->main.startSize = look.size;
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
    if (look.colour) ps->main.startColor = *look.colour;
    ps->main.gravityModifier = look.gravity;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    ps->main.maxParticles = look.maxParticles;
    ps->emission.rateOverTime = 0.f;
    ps->emission.SetBursts({engine::ParticleSystem::Burst(0.f, look.count)});
    ps->shape.shapeType = engine::ParticleSystemShapeType::Hemisphere;
    ps->shape.radius = look.radius;
    ps->shape.rotation = {-90, 0, 0};
    ps->sizeOverLifetime.enabled = true;
    // The curve is a factor on the start size: with growTo 1.6, a puff of start size 1 goes from
    // 0.6 up to 1.6.
    ps->sizeOverLifetime.size = engine::MinMaxCurve(1.f, engine::AnimationCurve::Linear(0.f, 0.6f, 1.f, look.growTo));
    ps->colorOverLifetime.enabled = true;
    engine::Gradient fade;
    // Both colour keys are white, so this gradient changes only the alpha and startColor keeps its
    // tint.
    fade.SetKeys({{Color::white, 0.f}, {Color::white, 1.f}},
                 {{1.f, 0.f}, {look.fadeKey.x, look.fadeKey.y}, {0.f, 1.f}});
    ps->colorOverLifetime.color = engine::MinMaxGradient(fade);
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    auto mat = engine::Material::Create("Particles/Alpha");
    mat->SetTexture("_MainTex", engine::Shapes::RadialGradient(64, Color(1, 1, 1, 1), Color(1, 1, 1, 0))->texture());
    r->SetSharedMaterial(mat);
    return ps;
}

}  // namespace games::kit
