#pragma once
// Basketball's pictures, materials and sounds, made by code: the orange pebbled ball with its black
// seams, the parquet court and the gym wall behind it, the glass backboard, the orange ring and its
// white net, the ball's shadow, the jump puff, the goal's swish, the bounce and the air tap.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace games::basketball::art {

inline const engine::Color kWallTop(0.2f, 0.27f, 0.45f), kWallBottom(0.36f, 0.44f, 0.66f);
inline const engine::Color kBallOrange(0.93f, 0.45f, 0.12f);
inline const engine::Color kRingOrange(0.95f, 0.33f, 0.08f);

std::shared_ptr<engine::Material> Ball();
std::shared_ptr<engine::Material> Parquet();
std::shared_ptr<engine::Material> GymWall();
std::shared_ptr<engine::Material> Backboard();
std::shared_ptr<engine::Material> RingMetal();
std::shared_ptr<engine::Material> Pole();
std::shared_ptr<engine::Material> Net();
std::shared_ptr<engine::Sprite> Shadow();
std::shared_ptr<engine::Sprite> Puff();

std::shared_ptr<engine::AudioClip> Swish();
std::shared_ptr<engine::AudioClip> Bounce();
std::shared_ptr<engine::AudioClip> AirTap();

// The home tile: a ball dropping into a hoop on the gym's blue wall.
void DrawIcon(engine::Painter& p);

}  // namespace games::basketball::art
