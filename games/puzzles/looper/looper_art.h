#pragma once
// Looper's pictures and sounds, drawn and synthesized by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"
#include "games/puzzles/looper/looper_rules.h"

namespace games::looper::art {

// A piece spans this many cells each way (its arms reach 0.6 of a cell from its centre).
inline constexpr float kPieceSpan = 1.2f;
// The glow spans a little more, for its halo.
inline constexpr float kGlowSpan = 1.5f;

// A piece at rest: a ring hub with tube arms ending in loops, light grey and white so the level's
// colour tints it; a soft shadow under it.
std::shared_ptr<engine::Sprite> Piece(Kind kind);
// The same piece lit: white, with a soft halo.
std::shared_ptr<engine::Sprite> Glow(Kind kind);
// Background number i: a deep gradient with soft rings of light, white-based for the fade.
std::shared_ptr<engine::Sprite> Background(int i);
// The sign's pill and the hint's card.
std::shared_ptr<engine::Sprite> Pill();

// A tap's click, three pitches; the solved chime; the next level's swish.
std::shared_ptr<engine::AudioClip> Click(int variant);
std::shared_ptr<engine::AudioClip> Complete();
std::shared_ptr<engine::AudioClip> NextLevel();

// The backgrounds' deep colours, top and bottom.
struct BackgroundColours {
    engine::Color top, bottom;
};
inline constexpr int kBackgroundCount = 6;
BackgroundColours BackgroundColoursOf(int i);

// The home tile: three pieces in a row on a night-blue ground, their arms clear of each other.
void DrawIcon(engine::Painter& p);

}  // namespace games::looper::art
