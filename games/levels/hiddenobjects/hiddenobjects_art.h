#pragma once
// Hidden Objects' pictures and sounds, drawn and synthesized by code: the rooms, the things hidden in
// them and the clutter around them, the interface's icons and the effects.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::hiddenobjects::art {

// The kinds of things the rooms hide; each has its picture, also its icon in the target list.
const std::vector<std::string>& Kinds();
std::shared_ptr<engine::Sprite> Thing(const std::string& kind);

// A room's look: its walls, floor and furniture.
struct RoomStyle {
    engine::Color wall, wallAccent, floor, floorAccent, wood, fabric;
    int pattern = 0;    // 0 stripes, 1 dots, 2 diamonds, 3 bricks
    int furniture = 0;  // which pieces stand in it
    uint32_t seed = 1;
};
// The whole room, width x height world units at 64 pixels a unit.
std::shared_ptr<engine::Sprite> Room(const std::string& id, const RoomStyle& style, float width, float height);
// Clutter that stands around and over the room: vases, boxes, bottles, plates, pillows, frames, plants.
constexpr int kClutterKinds = 9;
std::shared_ptr<engine::Sprite> Clutter(int which);

// Interface pictures.
std::shared_ptr<engine::Sprite> Magnifier();
std::shared_ptr<engine::Sprite> CompassIcon();
std::shared_ptr<engine::Sprite> Hourglass();
std::shared_ptr<engine::Sprite> Arrow();
std::shared_ptr<engine::Sprite> Check();
std::shared_ptr<engine::Sprite> Coin();
std::shared_ptr<engine::Sprite> Lock();
std::shared_ptr<engine::Sprite> Lens();
std::shared_ptr<engine::Sprite> Gear();
// A tab as it looks while chosen: a light rim around the button's own colour.
std::shared_ptr<engine::Sprite> ChosenTab();

// Sounds.
std::shared_ptr<engine::AudioClip> Click();
std::shared_ptr<engine::AudioClip> Found();
std::shared_ptr<engine::AudioClip> Fly();
std::shared_ptr<engine::AudioClip> Land();
std::shared_ptr<engine::AudioClip> Win();
std::shared_ptr<engine::AudioClip> Lose();
std::shared_ptr<engine::AudioClip> Purchase();
std::shared_ptr<engine::AudioClip> Error();
std::shared_ptr<engine::AudioClip> Hint();

// The home tile: a magnifying glass over a room with a key showing through it.
void DrawIcon(engine::Painter& p);

}  // namespace games::hiddenobjects::art
