#pragma once
// The kit's shared pictures: the home and next-game buttons every game shows, the padlock of locked
// items, and the frame of home-tile icons. Drawn once and shared through the asset registry.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/render/sprite.h"

namespace games::kit {

// A white round button with a soft shadow and a house.
std::shared_ptr<engine::Sprite> HomeButtonSprite();
// A white round button with a forward arrow (the next game's picture is shown inside it).
std::shared_ptr<engine::Sprite> NextButtonSprite();
// A white round button with a phone shaking (the vibration toggle), and the red slash shown over it
// while vibration is switched off.
std::shared_ptr<engine::Sprite> VibrationSprite();
std::shared_ptr<engine::Sprite> SlashSprite();
// A gold padlock on a dark translucent disc.
std::shared_ptr<engine::Sprite> LockSprite();
// A small play badge: the marker that a locked item opens by watching an ad.
std::shared_ptr<engine::Sprite> AdBadgeSprite();

// Home-tile icons: a rounded square with a vertical gradient filling the canvas; draw the game's
// picture over it in units (the painter is switched to units: 0..1 across).
void IconBackground(engine::Painter& p, engine::Color top, engine::Color bottom);
// A soft drop shadow under a round shape, for pictures that float on the background.
void SoftShadow(engine::Painter& p, engine::Vector2 centre, engine::Vector2 radii, float strength = 0.28f);

}  // namespace games::kit
