#pragma once
// Tree Decoration's pictures and sounds, drawn and synthesized by code.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::treedecoration::art {

// A winter night: deep sky, stars, snowy hills.
std::shared_ptr<engine::Sprite> Background();
// The fir tree in its pot, three tiers of branches.
std::shared_ptr<engine::Sprite> Tree();
// The palette's rounded panel.
std::shared_ptr<engine::Sprite> PaletteBack();
// The bin a decoration is thrown into.
std::shared_ptr<engine::Sprite> Trash();
// The greeting card's frame: holly corners round a gold border, open in the middle.
std::shared_ptr<engine::Sprite> CardFrame();
std::shared_ptr<engine::Sprite> Snowflake();
std::shared_ptr<engine::Sprite> Raindrop();

// The decorations, in palette order.
struct Decoration {
    std::string tag;
    std::shared_ptr<engine::Sprite> sprite;
};
const std::vector<Decoration>& Decorations();

// Button faces.
std::shared_ptr<engine::Sprite> RoundButton();
std::shared_ptr<engine::Sprite> SnowIcon();
std::shared_ptr<engine::Sprite> RainIcon();
std::shared_ptr<engine::Sprite> MusicIcon();
std::shared_ptr<engine::Sprite> OffMark();
std::shared_ptr<engine::Sprite> GearIcon();
std::shared_ptr<engine::Sprite> ClearIcon();
std::shared_ptr<engine::Sprite> ShareIcon();
std::shared_ptr<engine::Sprite> Arrow(bool up);

// A festive bell tune that loops, the rain's patter, a placement's pop and the bin's clunk.
std::shared_ptr<engine::AudioClip> Music();
std::shared_ptr<engine::AudioClip> Rain();
std::shared_ptr<engine::AudioClip> Tap();
std::shared_ptr<engine::AudioClip> TrashClunk();

// The home tile: a small decorated tree with a star on a night sky.
void DrawIcon(engine::Painter& p);

}  // namespace games::treedecoration::art
