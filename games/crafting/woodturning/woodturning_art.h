#pragma once
// Wood Turning's art and sounds, made by code: the wood with its grain and end-face rings in the
// turned piece's texture layout, the piece's shader that shows the paint over the wood, the chisels,
// the lathe, the workshop wall, the target pictures drawn from the target shapes, the dust, the
// buttons, the icon and the synthesized sounds.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "games/crafting/woodturning/turning_mesh.h"

namespace games::woodturning::art {

// The lit wood with "_PaintTex" laid over it (a material per piece).
std::shared_ptr<engine::Material> WoodMaterial();
// Flat colour drawn over everything, for the target silhouettes.
std::shared_ptr<engine::Material> FlatMaterial(engine::Color colour, bool overAll);
std::shared_ptr<engine::Texture2D> WoodTexture();
std::shared_ptr<engine::Texture2D> WorkshopWall();
std::shared_ptr<engine::Texture2D> Dust();

// A chisel: its steel blade ending in the cutting outline (lathe units, tip at the origin), its handle.
std::shared_ptr<engine::Sprite> ChiselBlade(const std::vector<engine::Vector2>& outline, const std::string& name);
std::shared_ptr<engine::Sprite> ChiselHandle();
std::shared_ptr<engine::Texture2D> ChiselButtonPicture(const std::vector<engine::Vector2>& outline,
                                                       const std::string& name);

std::shared_ptr<engine::Sprite> Headstock();
std::shared_ptr<engine::Sprite> Tailstock();
std::shared_ptr<engine::Sprite> LatheBed();
std::shared_ptr<engine::Sprite> ToolRest();

// The finished piece of a level, drawn from its target shape.
std::shared_ptr<engine::Sprite> TargetPicture(const PatternShape& shape, engine::Color paint);

std::shared_ptr<engine::Sprite> Card();
std::shared_ptr<engine::Sprite> RoundButton(engine::Color colour);
std::shared_ptr<engine::Sprite> PillButton(engine::Color colour);
std::shared_ptr<engine::Sprite> GearSprite();
std::shared_ptr<engine::Sprite> ResetSprite();
std::shared_ptr<engine::Sprite> NextSprite();
std::shared_ptr<engine::Sprite> Swatch();
std::shared_ptr<engine::Sprite> SwitchTrack();
std::shared_ptr<engine::Sprite> SwitchKnob();
std::shared_ptr<engine::Sprite> ToolSlot(bool selected);

std::shared_ptr<engine::AudioClip> CarvingLoop();
std::shared_ptr<engine::AudioClip> MotorHum();
std::shared_ptr<engine::AudioClip> FinalizeChime();
std::shared_ptr<engine::AudioClip> LevelCompleteJingle();
std::shared_ptr<engine::AudioClip> ButtonClick();

void DrawIcon(engine::Painter& p);

}  // namespace games::woodturning::art
