#pragma once
// The light a game's tree brings: its own ambient light and sun (the tree's while it is switched on,
// the scene's given back when it is off or gone, through the kit's settings keeper), and a lit stage
// of camera, sun and soft backdrop for toys shown in 3D.
//
//   kit::SceneLighting(root, sky, equator, ground, sun);                  // in a template builder
//   kit::Stage stage = kit::MakeStage(b, root, {.distance = 8, .top = sky, .bottom = floor});
#include "engine/assets/assets.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"

namespace games::kit {

// Gives the tree its ambient light and sun each time it is switched on.
class TreeLighting : public engine::Behaviour {
public:
    engine::AmbientMode mode = engine::AmbientMode::Trilight;
    engine::Color sky = engine::Color::white;
    engine::Color equator{190 / 255.f, 190 / 255.f, 190 / 255.f, 1.f};
    engine::Color ground = engine::Color::black;
    float ambientIntensity = 1.f;
    engine::Ref<engine::Light> sun;  // none: the tree is lit by ambient light alone

    void OnEnable() override;
};

// Three-colour ambient light and, when given, the sun, on root.
TreeLighting* SceneLighting(engine::GameObject* root, engine::Color sky, engine::Color equator, engine::Color ground,
                            engine::Light* sun = nullptr);

struct StageOptions {
    float distance = 8.f;  // camera on -z looking at the origin
    float fieldOfView = 40.f;
    engine::Vector3 sunEuler{50.f, -30.f, 0.f};
    engine::Color sunColour{0.88f, 0.85f, 0.8f, 1.f};
    engine::Color top{0.93f, 0.95f, 1.f, 1.f};  // the backdrop, top to bottom
    engine::Color bottom{0.80f, 0.84f, 0.95f, 1.f};
    engine::Color sky{0.5f, 0.51f, 0.56f, 1.f};  // ambient light from above, the sides and below
    engine::Color equator{0.4f, 0.4f, 0.46f, 1.f};
    engine::Color ground{0.30f, 0.29f, 0.33f, 1.f};
};

struct Stage {
    engine::Camera* camera = nullptr;
    engine::Light* sun = nullptr;
};

// The camera (tagged MainCamera), the sun and the tree's own scene lighting.
Stage MakeStage(engine::TemplateBuilder& b, engine::GameObject* root, const StageOptions& options = {});

}  // namespace games::kit
