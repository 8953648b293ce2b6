#pragma once
// Pieces both templates of this folder build with: the lit stage (camera, sun, the tree's own
// lighting), particle effects, the progress bar and labelled buttons, animator clips, and the
// controller's designer data that the cake maker and the car wash share.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/core/core.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/ui/builders.h"
#include "engine/ui/image.h"

namespace games::cake::parts {

struct StageOptions {
    engine::Vector3 cameraPosition;
    engine::Vector3 lookAt;
    float fieldOfView = 55.f;
    engine::Vector3 sunEuler{45.f, -25.f, 0.f};
    float sunIntensity = 1.5f;
    engine::Color background{0.9f, 0.9f, 0.95f, 1.f};
    engine::Color sky{0.8f, 0.8f, 0.85f, 1.f}, equator{0.6f, 0.6f, 0.65f, 1.f}, ground{0.4f, 0.4f, 0.45f, 1.f};
    float ambientIntensity = 1.f;
};
struct Stage {
    engine::Camera* camera = nullptr;
    engine::Light* sun = nullptr;
};
Stage MakeStage(engine::TemplateBuilder& b, engine::GameObject* root, const StageOptions& options);

// A mesh object under parent.
engine::GameObject* MeshObject(engine::TemplateBuilder& b, engine::GameObject* parent, const std::string& name,
                               std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                               engine::Vector3 position = engine::Vector3::zero,
                               engine::Quaternion rotation = engine::Quaternion::identity,
                               engine::Vector3 scale = engine::Vector3::one);

struct Burst {
    engine::Color a = engine::Color::white, b = engine::Color::white;
    int count = 60;
    float speedMin = 4.f, speedMax = 10.f;
    float sizeMin = 0.3f, sizeMax = 0.7f;
    float lifeMin = 1.f, lifeMax = 2.f;
    float gravity = 0.5f;
    float radius = 1.f;
    bool loop = false;
    float rate = 0.f;  // particles per second while looping
    bool playOnAwake = false;
    bool additive = false;
    engine::ParticleSystemShapeType shape = engine::ParticleSystemShapeType::Sphere;
    float angle = 25.f;
    std::shared_ptr<engine::Sprite> sprite;
    int maxParticles = 300;
};
engine::ParticleSystem* MakeParticles(engine::TemplateBuilder& b, engine::GameObject* parent, const std::string& name,
                                      const Burst& burst);

// A filled horizontal bar on a pill; returns the fill image (its parent is the bar).
engine::Image* MakeProgressBar(engine::Transform* parent, const std::string& name, const engine::ui::Place& place,
                               engine::Color fill);
// A round picture button with a caption under it.
engine::Button* MakeIconButton(engine::Transform* parent, const std::string& name, const engine::ui::Place& place,
                               std::shared_ptr<engine::Sprite> picture, std::function<void()> onClick,
                               const std::string& caption = "");
// A label on a soft pill.
engine::GameObject* MakeCaption(engine::Transform* parent, const std::string& name, const engine::ui::Place& place,
                                const std::string& text, int fontSize);

// A one-state clip of a transform moving (and turning) between two poses over seconds.
std::shared_ptr<engine::AnimationClip> PoseClip(const std::string& name, engine::Vector3 fromPosition,
                                                engine::Vector3 fromEuler, engine::Vector3 toPosition,
                                                engine::Vector3 toEuler, float seconds);
// A clip moving a rect transform's anchored x between two values.
std::shared_ptr<engine::AnimationClip> SlideClip(const std::string& name, float fromX, float toX, float seconds);

}  // namespace games::cake::parts
