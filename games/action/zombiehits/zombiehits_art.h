#pragma once
// Zombie hits' pictures, materials and sounds, made by code: the zombie's skin, rags and glowing
// eyes, the graveyard at night, the ball, the hit sounds and the throw.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace games::zombiehits::art {

inline const engine::Color kSkin(0.52f, 0.62f, 0.42f);
inline const engine::Color kShirt(0.36f, 0.42f, 0.5f);
inline const engine::Color kTrousers(0.3f, 0.24f, 0.18f);
inline const engine::Color kNight(0.06f, 0.07f, 0.14f);
inline const engine::Color kScore(1.f, 0.86f, 0.2f);

// A lit surface of a colour, with an optional glow.
std::shared_ptr<engine::Material> Lit(engine::Color colour, float gloss = 0.2f,
                                      engine::Color glow = engine::Color::black);
// Textured, lit materials: rotten skin, a torn shirt, the grass and path, a tombstone's stone.
std::shared_ptr<engine::Material> Skin();
std::shared_ptr<engine::Material> Shirt();
std::shared_ptr<engine::Material> Ground();
std::shared_ptr<engine::Material> Stone();
// The night sky behind the graveyard (120 x 60 units): clouds, stars and the moon's halo; the full
// moon (six units across) and the line of trees along the sky's lowest share go in front of it.
inline constexpr float kMoonU = 0.56f, kMoonV = 0.36f;  // the moon's centre on the sky, 0..1
inline constexpr float kTreeStrip = 0.32f;
std::shared_ptr<engine::Material> Sky();
std::shared_ptr<engine::Sprite> Moon();
std::shared_ptr<engine::Sprite> TreeLine();

std::shared_ptr<engine::AudioClip> Hit();
std::shared_ptr<engine::AudioClip> Headshot();
std::shared_ptr<engine::AudioClip> Throw();

// The home tile: a zombie's head with a ball flying at it.
void DrawIcon(engine::Painter& p);

}  // namespace games::zombiehits::art
