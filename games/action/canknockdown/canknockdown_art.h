#pragma once
// Can knock-down's pictures, materials and sounds, made by code: the painted tin cans and the red bomb
// can, the striped fairground stall, its curtain and canopy, the ball, the ball icons (full and
// spent), the multiplier badge, the tutorial hand, the blast's flash, the throw, the can's clang, its
// drop and the bang.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace games::canknockdown::art {

inline const engine::Color kSky(0.98f, 0.82f, 0.55f);

std::shared_ptr<engine::Material> Can(int kind);  // three labels in turn
std::shared_ptr<engine::Material> BombCan();
std::shared_ptr<engine::Material> Stall();
std::shared_ptr<engine::Material> Curtain();
std::shared_ptr<engine::Material> Canopy();
std::shared_ptr<engine::Material> Ball();
std::shared_ptr<engine::Sprite> BallIcon(bool full);
std::shared_ptr<engine::Sprite> Badge();
std::shared_ptr<engine::Sprite> Hand();
std::shared_ptr<engine::Sprite> Flash();
std::shared_ptr<engine::Sprite> Crosshair();

std::shared_ptr<engine::AudioClip> Throw();
std::shared_ptr<engine::AudioClip> Clang();
std::shared_ptr<engine::AudioClip> Drop();
std::shared_ptr<engine::AudioClip> Bang();

// The home tile: a pyramid of cans and a ball flying at it.
void DrawIcon(engine::Painter& p);

}  // namespace games::canknockdown::art
