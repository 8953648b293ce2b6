#pragma once
// Hammer and nails' pictures, materials and sounds, made by code: the plank wall, the boards of the
// levels, steel nails bright and sunk, the hammer's wood and steel, the crack a blow leaves, the
// ring of a nail and the knock on the wall.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace games::hammernail::art {

inline const engine::Color kWall(0.62f, 0.42f, 0.25f);
inline const engine::Color kSteel(0.62f, 0.64f, 0.68f);

std::shared_ptr<engine::Material> Lit(engine::Color colour, float gloss = 0.2f);
std::shared_ptr<engine::Material> Planks();
std::shared_ptr<engine::Material> Board(int tint);
std::shared_ptr<engine::Material> Steel();
std::shared_ptr<engine::Material> SunkSteel();
std::shared_ptr<engine::Material> Handle();
std::shared_ptr<engine::Sprite> Crack();

std::shared_ptr<engine::AudioClip> NailRing();
std::shared_ptr<engine::AudioClip> WallKnock();

// The home tile: a hammer over a nail in a board.
void DrawIcon(engine::Painter& p);

}  // namespace games::hammernail::art
