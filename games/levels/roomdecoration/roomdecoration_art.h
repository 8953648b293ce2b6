#pragma once
// Room Decoration's pictures and sounds, drawn and synthesized by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::roomdecoration::art {

enum class Kind { Television, Carpet, CoffeeTable, Couch, Plant, Lamp };

// The tap-to-decorate marker: a white bubble with a plus and a pointing finger.
std::shared_ptr<engine::Sprite> TapMarker();
// A gold coin.
std::shared_ptr<engine::Sprite> Coin();
// A card's picture of one item: its kind and style (0..2), drawn flat in the item's colours.
std::shared_ptr<engine::Sprite> ItemIcon(Kind kind, int style);
// The card badges: a padlock, a tick, a star.
std::shared_ptr<engine::Sprite> Padlock();
std::shared_ptr<engine::Sprite> Tick();
std::shared_ptr<engine::Sprite> Star();
// A soft play triangle for the video button.
std::shared_ptr<engine::Sprite> PlayMark();

std::shared_ptr<engine::AudioClip> Click();
std::shared_ptr<engine::AudioClip> Purchase();
std::shared_ptr<engine::AudioClip> Error();
std::shared_ptr<engine::AudioClip> Place();

// The home tile: a cosy corner, a couch under a lit lamp beside a plant.
void DrawIcon(engine::Painter& p);

}  // namespace games::roomdecoration::art
