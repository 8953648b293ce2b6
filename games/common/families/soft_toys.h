#pragma once
// What the soft 3D toys share (pop-it, squishy toys, slime, stress ball): their two surface shaders
// and the looping squelch that sounds while a finger works the toy (their lit stage is
// games/common/lighting.h).
//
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
