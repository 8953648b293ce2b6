#pragma once
// Clay shaping's meshes, materials, pictures and sounds, made by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace games::clayshaping::art {

inline constexpr float kClayHeight = 2.6f;
inline constexpr float kClayRadius = 1.25f;

// The lump of clay: a rounded column standing on y = 0, with ten blend shapes, one per ring from the
// bottom up; at weight 100 a ring is pinched 0.55 in, at negative weights it swells.
std::shared_ptr<engine::Mesh> Clay();
// The height of ring k's middle on the lump.
float RingHeight(int k);
std::shared_ptr<engine::Material> ClayMaterial();
std::shared_ptr<engine::Material> Lit(engine::Color colour, float glossiness);
std::shared_ptr<engine::AudioClip> Cheer();
void DrawIcon(engine::Painter& p);

}  // namespace games::clayshaping::art
