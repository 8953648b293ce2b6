#pragma once
// Domino Smash's pictures, materials and sounds, made by code: the dominoes with their pips, the glow a
// struck tile shows, the seven backgrounds (sky and hills, the floor, the haze), the white walls, the
// seven characters and their looks, the aim arrow and power bar, the restart button, the tiles' clack,
// the launch, the bump, the wall's boing and the win jingle.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace games::dominosmash::art {

inline constexpr int kThemes = 7;

// A background's colours: sky top and bottom, hills, the floor's two tones, the haze.
struct Theme {
    engine::Color skyTop, skyBottom, hills, floorA, floorB, haze;
};
const Theme& ThemeOf(int index);

std::shared_ptr<engine::Material> Domino(int kind);  // the tile colours in turn
std::shared_ptr<engine::Material> StruckGlow();
std::shared_ptr<engine::Material> Backdrop(int theme);
std::shared_ptr<engine::Material> Floor(int theme);
std::shared_ptr<engine::Material> Haze(int theme);
std::shared_ptr<engine::Material> Wall();
std::shared_ptr<engine::Material> Pit();

engine::Color CharacterColour(int index);
std::shared_ptr<engine::Material> Body(int index);
std::shared_ptr<engine::Material> Plain(engine::Color colour, const char* key);  // eyes, mouth, hats
std::shared_ptr<engine::Material> Shadow();
std::shared_ptr<engine::Material> Arrow();
std::shared_ptr<engine::Material> PowerBar();

std::shared_ptr<engine::Sprite> RestartButton();

std::shared_ptr<engine::AudioClip> Clack(int kind);  // four pitches in turn
std::shared_ptr<engine::AudioClip> Launch();
std::shared_ptr<engine::AudioClip> Bump();
std::shared_ptr<engine::AudioClip> Boing();
std::shared_ptr<engine::AudioClip> Win();

// The home tile: a row of dominoes toppling, the character flying in.
void DrawIcon(engine::Painter& p);

}  // namespace games::dominosmash::art
