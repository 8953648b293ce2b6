#pragma once
// The home's control pictures, drawn with the painter: the back chevron, the favourites heart, the
// mystery box, the fortune cookie and the settings gear. Each call draws a new sprite.
#include <memory>

#include "engine/math/math.h"
#include "engine/render/sprite.h"

namespace engine {
class Painter;
}

namespace shell::home_icons {

inline constexpr int kSide = 128;

// Each draws on a square canvas in units (0..1, y up).
void DrawBack(engine::Painter& canvas, engine::Color colour);
void DrawHeart(engine::Painter& canvas);
void DrawMysteryBox(engine::Painter& canvas);
void DrawFortuneCookie(engine::Painter& canvas);
// The big cookie of the fortune pop-up: whole, and each half once it has cracked down the middle.
void DrawWholeFortuneCookie(engine::Painter& canvas);
void DrawFortuneCookieHalf(engine::Painter& canvas, bool left);
void DrawGear(engine::Painter& canvas, engine::Color colour);

std::shared_ptr<engine::Sprite> Back(engine::Color colour);
std::shared_ptr<engine::Sprite> Heart();
std::shared_ptr<engine::Sprite> MysteryBox();
std::shared_ptr<engine::Sprite> FortuneCookie();
std::shared_ptr<engine::Sprite> WholeFortuneCookie(int side);
std::shared_ptr<engine::Sprite> FortuneCookieHalf(bool left, int side);
std::shared_ptr<engine::Sprite> Gear(engine::Color colour);

}  // namespace shell::home_icons
