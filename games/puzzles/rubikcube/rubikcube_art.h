#pragma once
// The rubik cube's look and sounds, made by code: the small cube's rounded black body and its six
// glossy stickers, the backdrop, the buttons' pictures, the turn's clack and the win's chime.
#include <memory>
#include <vector>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace games::rubikcube::art {

// The six classic colours in direction order (Top white, Bottom yellow, North green, South blue,
// West orange, East red).
const std::vector<engine::Color>& FaceColours();
inline const engine::Color kPlastic{0.05f, 0.05f, 0.06f, 1.f};

// The six sticker materials, then the hidden face's (the body's black).
std::vector<std::shared_ptr<engine::Material>> FaceMaterials();
std::shared_ptr<engine::Material> BodyMaterial();
// A unit cube with rounded edges, and a sticker: a thin rounded square, 0.86 across.
std::shared_ptr<engine::Mesh> BodyMesh();
std::shared_ptr<engine::Mesh> StickerMesh();
inline constexpr float kStickerSize = 0.86f;

// A circular arrow (new cube) and a camera with an open or a shut padlock (camera lock).
std::shared_ptr<engine::Sprite> ResetSprite();
std::shared_ptr<engine::Sprite> CameraSprite();
std::shared_ptr<engine::Sprite> PadlockSprite(bool shut);
// The win ribbon behind the message.
std::shared_ptr<engine::Sprite> RibbonSprite();

std::shared_ptr<engine::AudioClip> TurnSound();
std::shared_ptr<engine::AudioClip> WinSound();
std::shared_ptr<engine::AudioClip> LoseSound();

// The home tile: the cube seen from a corner, three faces of stickers.
void DrawIcon(engine::Painter& p);

}  // namespace games::rubikcube::art
