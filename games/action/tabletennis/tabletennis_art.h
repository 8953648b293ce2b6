#pragma once
// Table tennis's pictures, materials and sounds, made by code: the blue table with its white lines,
// the net, the paddles' red and black rubber on wooden blades, the ball, the hall's floor, the ball's
// marker on the table and the hit's tock.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace games::tabletennis::art {

inline const engine::Color kHall(0.16f, 0.2f, 0.3f);
inline const engine::Color kTableBlue(0.1f, 0.33f, 0.62f);

std::shared_ptr<engine::Material> TableTop();
std::shared_ptr<engine::Material> TableSide();
std::shared_ptr<engine::Material> Net();
std::shared_ptr<engine::Material> Metal();
std::shared_ptr<engine::Material> Floor();
std::shared_ptr<engine::Material> HallWall();
std::shared_ptr<engine::Material> Rubber(bool red);
std::shared_ptr<engine::Material> Blade();
std::shared_ptr<engine::Material> Ball();
std::shared_ptr<engine::Sprite> Marker();

std::shared_ptr<engine::AudioClip> Hit();

// The home tile: a red paddle and a ball over the blue table.
void DrawIcon(engine::Painter& p);

}  // namespace games::tabletennis::art
