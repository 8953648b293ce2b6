#pragma once
// Match The Food's pictures and sounds, drawn and synthesized by code: the kitchen, the cat and its
// blink, the thought bubble, the plate, the loading cover and the foods the cat thinks of.
#include <memory>
#include <string>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::matchthefood::art {

enum class Food {
    Apple,
    Banana,
    Carrot,
    Cheese,
    Pizza,
    Donut,
    Strawberry,
    Watermelon,
    Burger,
    IceCream,
    Cupcake,
    Fish,
    Egg,
    Grapes,
    Cherries,
    Milk,
};
inline constexpr int kFoodCount = 16;

// The food's picture, centred in a square sprite.
std::shared_ptr<engine::Sprite> FoodSprite(Food food);
// The name the game speaks on a right match ("Ice cream").
const char* FoodName(Food food);

// The kitchen wall over a wooden table.
std::shared_ptr<engine::Sprite> Kitchen();
// The sitting cat; eyes 0 open, 1 half shut, 2 shut.
std::shared_ptr<engine::Sprite> Cat(int eyes);
// The cloud of thought with its trail of small puffs towards the lower left.
std::shared_ptr<engine::Sprite> ThoughtBubble();
// A round white plate seen from slightly above.
std::shared_ptr<engine::Sprite> Plate();
// The soft tile each option sits on.
std::shared_ptr<engine::Sprite> OptionTile();
// The loading cover's ring, filled by the game.
std::shared_ptr<engine::Sprite> LoadingRing();
// A plain white square, tinted by the game.
std::shared_ptr<engine::Sprite> White();

std::shared_ptr<engine::AudioClip> TouchSound();
std::shared_ptr<engine::AudioClip> DropSound();

// The home tile: the cat dreaming of an apple over a plate.
void DrawIcon(engine::Painter& p);

}  // namespace games::matchthefood::art
