#pragma once
// Memory Cards' pictures and sounds, drawn and synthesized by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::memorycards::art {

inline constexpr int kFaces = 10;                              // pictures a deal draws its eight pairs from
inline constexpr int kBackDesigns = 4;                         // card backs, one per visit in turn
inline constexpr float kCardWidth = 2.1f, kCardHeight = 2.8f;  // world units

// A card's face: a cream card with one picture (0..kFaces-1): apple, cherries, star, heart, sun,
// moon, fish, flower, mushroom, pine tree.
std::shared_ptr<engine::Sprite> Face(int picture);
// A card's back (0..kBackDesigns-1): red diamonds, blue rays, green checks, purple dots.
std::shared_ptr<engine::Sprite> Back(int design);
// The green felt of the card table with its wooden rim.
std::shared_ptr<engine::Sprite> Table();
// The soft shadow under a card.
std::shared_ptr<engine::Sprite> CardShadow();

// Cards slapped down one after another while the deck is laid out.
std::shared_ptr<engine::AudioClip> Placing();
// One card flicked over.
std::shared_ptr<engine::AudioClip> SingleFlip();
// Two cards flicked back at once.
std::shared_ptr<engine::AudioClip> DoubleFlip();
// The riffle of the cards gliding to new places.
std::shared_ptr<engine::AudioClip> Shuffling();

// The home tile: two cards face up with matching hearts beside one face down.
void DrawIcon(engine::Painter& p);

}  // namespace games::memorycards::art
