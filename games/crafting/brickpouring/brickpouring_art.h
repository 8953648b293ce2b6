#pragma once
// Brick pouring's meshes, pictures and sounds, made by code.
#include <memory>
#include <vector>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "games/crafting/brickpouring/brickpouring_rules.h"

namespace games::brickpouring::art {

// The outline of a mould's cavity in the xz plane, about its centre, at most one unit across.
std::vector<engine::Vector2> Outline(FillShape shape);
// The outline stood up to a prism one unit high, its base at y = 0.
std::shared_ptr<engine::Mesh> Prism(FillShape shape, float scale);
// A mould's wall around the outline: a ring from scale inner to scale outer, one unit high.
std::shared_ptr<engine::Mesh> Wall(FillShape shape, float inner, float outer);
// The mixing bowl: a wide rounded bowl with a lip, open at the top, its rim at y = 0.
std::shared_ptr<engine::Mesh> Bowl();
// The liquid a stream pours: a drop.
std::shared_ptr<engine::Mesh> Drop();
// A brick place of a target display: the brick's picture in the target's colour.
std::shared_ptr<engine::Sprite> BrickPicture(FillShape shape, engine::Color colour);
// The target display's card.
std::shared_ptr<engine::Sprite> Card();
std::shared_ptr<engine::Sprite> GearPicture();
std::shared_ptr<engine::Sprite> RestartPicture();
// The pictures of the appreciation pop-up: a ribbon medal, a thumb, a trophy.
std::vector<std::shared_ptr<engine::Sprite>> AppreciationPictures();
// The pour bar's track.
std::shared_ptr<engine::Sprite> Pill();
// The pouring stream's gurgle (a loop) and the ding of a finished brick.
std::shared_ptr<engine::AudioClip> Pour();
std::shared_ptr<engine::AudioClip> Ding();
// The home tile: a bowl pouring pink into a heart mould, a brick beside it.
void DrawIcon(engine::Painter& p);

}  // namespace games::brickpouring::art
