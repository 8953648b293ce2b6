#pragma once
// DIY Phone Case's pictures and sounds, drawn and synthesized by code.
#include <memory>
#include <vector>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace games::diyphonecase::art {

// The paintable parts of the case, white where paint lands and clear elsewhere: the back with its
// camera opening, the raised camera ring and the bumper rim. Each call gives a fresh readable texture.
std::shared_ptr<engine::Texture2D> CaseBack();
std::shared_ptr<engine::Texture2D> CameraRing();
std::shared_ptr<engine::Texture2D> Bumper();
// What shows through the camera opening: the phone's lenses and flash.
std::shared_ptr<engine::Sprite> Lenses();
std::shared_ptr<engine::Sprite> Workbench();
// An aerosol can of a colour, nozzle at the top.
std::shared_ptr<engine::Sprite> SprayCan(engine::Color colour);
std::shared_ptr<engine::Sprite> Mist();
std::shared_ptr<engine::Sprite> Swatch();
std::shared_ptr<engine::Sprite> Ring();
std::shared_ptr<engine::Sprite> ModeButton(bool selected, bool spray);
std::shared_ptr<engine::Sprite> SmallButton(
    int kind);  // 0 delete, 1 tick, 2 turn right, 3 turn left, 4..7 up down left right
std::shared_ptr<engine::Sprite> ResetIcon();
std::shared_ptr<engine::Sprite> ClearIcon();

const std::vector<std::shared_ptr<engine::Sprite>>& Stickers();

std::shared_ptr<engine::AudioClip> SprayHiss();
std::shared_ptr<engine::AudioClip> Click();

void DrawIcon(engine::Painter& p);

}  // namespace games::diyphonecase::art
