#pragma once
// Go farming's pictures, meshes and sounds, made by code: a tuft of grass blades, the mown field
// under the grass, the meadow round it, the barn, fence and trees, clippings, and the mower's engine
// and cutting loops.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace games::lawnmower::art {

// A tuft of blades standing on a square of side `side`, about `height` tall; both faces drawn.
std::shared_ptr<engine::Mesh> Tuft(int seed, float side, float height);
// A triangular prism along x (a barn roof), width along z, height along y.
std::shared_ptr<engine::Mesh> Roof(float length, float width, float height);

std::shared_ptr<engine::Texture2D> MownField();
std::shared_ptr<engine::Texture2D> Meadow();
std::shared_ptr<engine::Texture2D> Planks(engine::Color paint);
std::shared_ptr<engine::Texture2D> Clipping();
std::shared_ptr<engine::Texture2D> Shadow();

// A lit material in one colour, or over a texture tiled `tiling` times.
std::shared_ptr<engine::Material> Lit(engine::Color colour, float gloss = 0.2f);
std::shared_ptr<engine::Material> LitTexture(std::shared_ptr<engine::Texture2D> texture, engine::Vector2 tiling,
                                             float gloss = 0.1f);
// Lit blades both ways round, so a tuft seen from behind is not black.
std::shared_ptr<engine::Material> Blades(engine::Color colour);

// The vibration switch: a buzzing phone, and the slash over it while vibration is off.
std::shared_ptr<engine::Sprite> VibrationIcon();
std::shared_ptr<engine::Sprite> VibrationOffMark();

std::shared_ptr<engine::AudioClip> EngineLoop();
std::shared_ptr<engine::AudioClip> CuttingLoop();

}  // namespace games::lawnmower::art
