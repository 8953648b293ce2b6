#pragma once
// Hue Colors' pictures and sounds, drawn and synthesized by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::huecolors::art {

// A soft-cornered tile, white with a faint bevel so the level's colour tints it.
std::shared_ptr<engine::Sprite> Tile();
// The locked tile's dot.
std::shared_ptr<engine::Sprite> LockDot();
// The heart of a restored gradient.
std::shared_ptr<engine::Sprite> Heart();
// The tap on a tile: a soft wooden tock.
std::shared_ptr<engine::AudioClip> Tap();
// The home tile: a small sorted gradient with two locked dots.
void DrawIcon(engine::Painter& p);

}  // namespace games::huecolors::art
