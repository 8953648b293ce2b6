#pragma once
// Bowling's pictures, materials and sounds, made by code: the maple lane with its arrows, the gutters
// and side boards, the glossy ball, the white pins with their red necks, the pit's back wall, the
// joystick, the restart button, the throw's roll and the pins' clatter.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace games::bowling::art {

inline const engine::Color kBackdrop(0.08f, 0.07f, 0.14f);
inline const engine::Color kBallBlue(0.15f, 0.3f, 0.85f);

std::shared_ptr<engine::Material> Lane();
std::shared_ptr<engine::Material> Gutter();
std::shared_ptr<engine::Material> SideBoard();
std::shared_ptr<engine::Material> PitWall();
std::shared_ptr<engine::Material> Ball();
std::shared_ptr<engine::Material> Pin();

std::shared_ptr<engine::Sprite> JoystickBase();
std::shared_ptr<engine::Sprite> JoystickKnob();
std::shared_ptr<engine::Sprite> RestartButton();

std::shared_ptr<engine::AudioClip> Roll();
std::shared_ptr<engine::AudioClip> PinHit();

// The home tile: a ball rolling into the pins.
void DrawIcon(engine::Painter& p);

}  // namespace games::bowling::art
