#pragma once
// Dot Connect's pictures and sounds, drawn and synthesized by code.
#include <memory>
#include <vector>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace games::Pipweave::art {

inline constexpr int kBackgrounds = 20;

// A glossy dot, white so the game tints it (one unit across).
std::shared_ptr<engine::Sprite> DotSprite();
// The ring a cleared dot flashes out.
std::shared_ptr<engine::Sprite> BlastRing();
// The cross of light a row-and-column clear leaves along its row and column (one unit across).
std::shared_ptr<engine::Sprite> CrossBlast();
// A cell's ground, a soft rounded square.
std::shared_ptr<engine::Sprite> TileGround();
// The ice that encases a breakable cell, and its shards.
std::shared_ptr<engine::Sprite> Ice();
std::shared_ptr<engine::Sprite> IceShards();
// A hole in the board.
std::shared_ptr<engine::Sprite> Hole();
// Water in a cell, its corners rounded where no water joins it. Sides: up, down, left, right.
std::shared_ptr<engine::Sprite> Water(bool up, bool down, bool left, bool right);
// Goal icons: a dot of the colour, a block of ice, a drop of water.
std::shared_ptr<engine::Sprite> GoalIce();
std::shared_ptr<engine::Sprite> GoalDrop();
// Power-up buttons: a colour burst, a cross, a grid reset, a shuffle.
std::shared_ptr<engine::Sprite> PowerColour();
std::shared_ptr<engine::Sprite> PowerCross();
std::shared_ptr<engine::Sprite> PowerGrid();
std::shared_ptr<engine::Sprite> PowerShuffle();
std::shared_ptr<engine::Sprite> Gear();
std::shared_ptr<engine::Sprite> Arrow(bool left);
std::shared_ptr<engine::Sprite> Coin();
std::shared_ptr<engine::Sprite> Pill();
std::shared_ptr<engine::Sprite> Card();
std::shared_ptr<engine::Sprite> Star();
std::shared_ptr<engine::Sprite> Lock();
std::shared_ptr<engine::Sprite> Check();
// The twenty backgrounds, one per block of five levels.
std::shared_ptr<engine::Sprite> Background(int index);
engine::Color BackgroundTop(int index);

// The rising series a growing path plays, one clip per length.
std::vector<std::shared_ptr<engine::AudioClip>> PathNotes();
// Chimes for a path handed over for clearing.
std::vector<std::shared_ptr<engine::AudioClip>> Collected();
std::vector<std::shared_ptr<engine::AudioClip>> RemovePops();
std::shared_ptr<engine::AudioClip> SpawnTick();
std::vector<std::shared_ptr<engine::AudioClip>> WaterSplashes();
std::shared_ptr<engine::AudioClip> Click();
std::shared_ptr<engine::AudioClip> Win();
std::shared_ptr<engine::AudioClip> Lose();
std::shared_ptr<engine::AudioClip> Purchase();
std::shared_ptr<engine::AudioClip> Error();
std::shared_ptr<engine::AudioClip> ShuffleSound();
std::shared_ptr<engine::AudioClip> ColourSound();
std::shared_ptr<engine::AudioClip> CrossSound();
std::shared_ptr<engine::AudioClip> ResetSound();
std::shared_ptr<engine::AudioClip> MenuMusic();

// The home tile: dots joined by a path on a board.
void DrawIcon(engine::Painter& p);

}  // namespace games::Pipweave::art
