#pragma once
// Pot the ball's pictures and sounds, drawn and synthesized by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"

namespace games::pottheball::art {

// The table in its own units: the felt inside the cushions, the wooden rail around it.
inline constexpr float kFeltHalfWidth = 1.15f, kFeltHalfHeight = 2.15f;
inline constexpr float kTableHalfWidth = 1.6f, kTableHalfHeight = 2.62f;
inline constexpr float kBallDiameter = 0.6f;  // a ball template's picture, before the rack's 0.6 scale
inline constexpr int kBackgroundCount = 4;

// The colour of each pocket and ball, in pocket order (purple, blue, black, yellow, red, green).
engine::Color PoolColourOf(int colour);

std::shared_ptr<engine::Sprite> Table();
std::shared_ptr<engine::Sprite> Pocket(int colour, float diameter);
std::shared_ptr<engine::Sprite> Ball(int colour);
// The room around the table: a wooden floor, a tiled floor, a carpet and a slate floor.
std::shared_ptr<engine::Sprite> Background(int index);
// The tutorial's pictures: the phone tilted, a ball rolling to its pocket, a ball in a wrong pocket.
std::shared_ptr<engine::Sprite> TutorialPicture(int page);
std::shared_ptr<engine::Sprite> GearSprite();
std::shared_ptr<engine::Sprite> CheckSprite();
std::shared_ptr<engine::Sprite> ArrowSprite(bool right);

std::shared_ptr<engine::AudioClip> Clack();
std::shared_ptr<engine::AudioClip> Drop();
std::shared_ptr<engine::AudioClip> WinChime();

// The home tile: a ball rolling into its pocket on the green felt.
void DrawIcon(engine::Painter& p);

}  // namespace games::pottheball::art
