#pragma once
// Soap cutting's meshes, pictures and sounds, made by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace games::soapcutting::art {

// One piece of soap: a small block with softened edges, one unit wide and 0.6 high.
std::shared_ptr<engine::Mesh> Piece();
// The soap's material, glossy; the game tints it.
std::shared_ptr<engine::Material> Soap();
// The tiled counter the soap lies on.
std::shared_ptr<engine::Material> Tiles();
// The cutter: a wide steel blade with a wooden grip along its back.
std::shared_ptr<engine::Mesh> Blade();
std::shared_ptr<engine::Mesh> Grip();
// The marker beyond the soap that sends the cutter a layer deeper.
std::shared_ptr<engine::Sprite> Border();
// The two crunches of a cut.
std::shared_ptr<engine::AudioClip> Crunch(int which);
// The home tile: a pink soap block with a blade through it and crumbs.
void DrawIcon(engine::Painter& p);

}  // namespace games::soapcutting::art
