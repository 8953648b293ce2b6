#pragma once
// Ink ball's pictures, materials and sounds, made by code: the plaster wall and the picture mask cut
// to a fish, the fish it hides, the splat shapes (white, so they take the ball's colour), the paint
// ball, the table it waits on, the colour panel, the buttons, the splats' sounds and the throw.
#include <memory>
#include <vector>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace games::inkball::art {

// The wall's face in world units, and where the fish of the picture sits on it (its centre and width).
inline constexpr float kWallWidth = 16, kWallHeight = 20;
inline const engine::Vector2 kFishCentre{0, -1.0f};
inline constexpr float kFishWidth = 4.6f;

inline const engine::Color kBackdrop(0.86f, 0.84f, 0.8f);
inline const engine::Color kPanel(0.98f, 0.97f, 0.94f);

// The plaster wall, unlit, as wide and tall as kWallWidth x kWallHeight.
std::shared_ptr<engine::Material> Wall();
// The same plaster with a fish-shaped window and its outline: the picture mask laid over the wall.
std::shared_ptr<engine::Sprite> MaskCover();
// The hidden picture: a bright fish that fills the mask's window exactly.
std::shared_ptr<engine::Sprite> FishPicture();
// Splat shapes, white: a blob with its own lobes and flying drops each.
std::vector<std::shared_ptr<engine::Sprite>> Splats();

std::shared_ptr<engine::Material> BallPaint();  // glossy, tinted per ball
std::shared_ptr<engine::Material> Wood();
std::shared_ptr<engine::Material> Floor();
std::shared_ptr<engine::Sprite> SoftShadow();

// The colour panel: its card, a paint swatch (white, tinted), the picker's loupe and the big drop
// that shows the picked colour (white, tinted).
std::shared_ptr<engine::Sprite> PanelCard();
std::shared_ptr<engine::Sprite> Swatch();
std::shared_ptr<engine::Sprite> Loupe();
std::shared_ptr<engine::Sprite> Drop();

// Buttons: the colour panel, the picture mask, cleaning the wall, the reveal and the panel's OK.
std::shared_ptr<engine::Sprite> PaletteButton();
std::shared_ptr<engine::Sprite> PictureButton();
std::shared_ptr<engine::Sprite> CleanButton();
std::shared_ptr<engine::Sprite> RevealButton();
std::shared_ptr<engine::Sprite> OkButton();

std::vector<std::shared_ptr<engine::AudioClip>> SplatSounds();
std::shared_ptr<engine::AudioClip> Throw();

// The home tile: a wall with bright splats and a ball flying at it.
void DrawIcon(engine::Painter& p);

}  // namespace games::inkball::art
