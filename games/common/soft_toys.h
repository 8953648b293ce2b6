#pragma once
// What the soft 3D toys share (pop-it, squishy toys, slime, stress ball): their two surface shaders,
// a lit stage (perspective camera, sun, the toy's own scene lighting, a soft backdrop) and the
// looping squelch that sounds while a finger works the toy.
//
//   kit::Stage stage = kit::MakeStage(b, root, {.distance = 8, .top = sky, .bottom = floor});
//   auto glossy = kit::SiliconeMaterial(Color(1, 0.5f, 0.6f));     // opaque, glossy, soft rim
//   auto slime = kit::JellyMaterial(Color(0.3f, 0.9f, 0.5f, 0.55f)); // translucent, wet highlights
//   source->clip = kit::SquelchLoop({.frequency = 140, .wetness = 0.8f});
#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"

namespace games::kit {

// "Toys/Silicone": wrapped diffuse, a tight bright highlight and a soft rim of light, so matte
// pastel silicone reads as rubbery. Properties: _Color, _MainTex, _Glossiness (0..1), _RimColor,
// _RimPower. "Toys/Jelly": the same light on a translucent body whose edges thicken (fresnel) and
// glow with its own colour, with wet highlights. Registered once, by the first material made.
void RegisterSoftToyShaders();
std::shared_ptr<engine::Material> SiliconeMaterial(engine::Color colour, float glossiness = 0.7f);
std::shared_ptr<engine::Material> JellyMaterial(engine::Color colour, float glossiness = 0.9f);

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

// The camera (tagged MainCamera), the sun and a MiniGameLightingApplier that gives the tree its own
// ambient light and sun and puts the scene's back when the tree is switched off or destroyed.
Stage MakeStage(engine::TemplateBuilder& b, engine::GameObject* root, const StageOptions& options = {});

struct SquelchParams {
    float seconds = 2.f;  // loop length
    int squishes = 7;     // wet contacts per loop
    float frequency = 150.f;
    float wetness = 0.7f;
    float volume = 0.7f;
    uint32_t seed = 21;
};
// A seamless loop of overlapping squishes (their tails wrap to the start), for a sound that runs as
// long as a finger keeps kneading.
std::shared_ptr<engine::AudioClip> SquelchLoop(const SquelchParams& params = {}, std::string name = "Squelch");

}  // namespace games::kit
