#pragma once
// Sliding Tiles' pictures and sounds, drawn and synthesized by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::slidingtiles::art {

inline constexpr float kTileUnits = 2.7f;   // a tile's side in world units
inline constexpr float kPitchUnits = 2.8f;  // from one place's centre to the next

// The whole picture: a lake valley at sunset with a hot-air balloon, as the tiles show it when home.
const engine::Painter& Picture();
// The picture's part for a home place (0..7 in reading order), cut as a bevelled tile.
std::shared_ptr<engine::Sprite> Tile(int home);
// The wooden tray the tiles slide in.
std::shared_ptr<engine::Sprite> Tray();
// A soft warm wash behind the tray.
std::shared_ptr<engine::Sprite> Background();

// A wooden knock when a tile slides.
std::shared_ptr<engine::AudioClip> Place();
// A bright chime for a solved board.
std::shared_ptr<engine::AudioClip> Complete();

// The home tile: the picture in tiles with one place blank.
void DrawIcon(engine::Painter& p);

}  // namespace games::slidingtiles::art
