#pragma once
// Copy The Lines' pictures and sounds, drawn and synthesized by code: the classroom wall, the two chalk
// boards, the chalk dots and lines, the pencil and the home tile.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"

namespace games::copythelines::art {

std::shared_ptr<engine::Sprite> Wall();
// A board in its wooden frame: green for the demo, slate blue for the player's.
std::shared_ptr<engine::Sprite> DemoBoard();
std::shared_ptr<engine::Sprite> PlayBoard();
// A chalk dot: a bright disc with a white rim.
std::shared_ptr<engine::Sprite> Dot();
// A stroke of chalk, stretched to a line's length.
std::shared_ptr<engine::Sprite> Chalk();
// A yellow pencil lying up and to the right, its point at the sprite's pivot.
std::shared_ptr<engine::Sprite> Pencil();
inline constexpr engine::Vector2 kPencilSize{150, 150};

std::shared_ptr<engine::AudioClip> Slide();
std::shared_ptr<engine::AudioClip> LineDrawn();
std::shared_ptr<engine::AudioClip> Correct(int which);
std::shared_ptr<engine::AudioClip> Wrong();

// The home tile: a chalk house drawn between dots, the pencil beside it.
void DrawIcon(engine::Painter& p);

}  // namespace games::copythelines::art
