#pragma once
// The wall game's pictures and sounds, made by code: the garden behind the walls, the weathered
// surface of an old wall (cracks, stains, peeling paint, moss) and the fresh plaster under it, the
// wall's wooden trim, the roller in each colour and its frame, the paint tray, a bird, the Next
// button and the rolling sound.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace games::WallPaint::art {

inline constexpr float kWallWidth = 3.3f, kWallHeight = 4.9f;

std::shared_ptr<engine::Sprite> Garden();
std::shared_ptr<engine::Sprite> OldSurface(int seed);
std::shared_ptr<engine::Sprite> FreshPlaster();
std::shared_ptr<engine::Sprite> Trim();
std::shared_ptr<engine::Sprite> RollerHead(engine::Color paint);
std::shared_ptr<engine::Sprite> RollerFrame();
std::shared_ptr<engine::Sprite> PaintTray();
std::shared_ptr<engine::Sprite> Bird();
std::shared_ptr<engine::Sprite> NextButton();
std::shared_ptr<engine::Texture2D> Speck();
std::shared_ptr<engine::AudioClip> RollLoop();

}  // namespace games::WallPaint::art
