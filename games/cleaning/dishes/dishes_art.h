#pragma once
// Dish washing: the kitchen, the dishes and their stains, the sponge, the soap bottles, the towel,
// the hint ribbon and the switches, drawn by code; and the kitchen's sounds.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::dishes::art {

std::shared_ptr<engine::Sprite> Wall();
std::shared_ptr<engine::Sprite> Counter();
std::shared_ptr<engine::Sprite> Faucet();
// Dishes seen from above: 0 a white plate with a blue rim, 1 a sunny bowl, 2 a cream plate with flowers.
std::shared_ptr<engine::Sprite> Dish(int kind);
// Stains of food: 0 tomato sauce, 1 curry, 2 chocolate, 3 crumbs with herbs.
std::shared_ptr<engine::Sprite> Stain(int kind);
std::shared_ptr<engine::Sprite> WaterDrop();
std::shared_ptr<engine::Sprite> Foam();
std::shared_ptr<engine::Sprite> SpongeFront();  // the green scouring side up
std::shared_ptr<engine::Sprite> SpongeBack();   // the soft yellow side
std::shared_ptr<engine::Sprite> GelBlob();
// 0 the large green bottle, 1 the small blue one.
std::shared_ptr<engine::Sprite> Bottle(int kind);
std::shared_ptr<engine::Sprite> Towel();
std::shared_ptr<engine::Sprite> Bubble();
std::shared_ptr<engine::Sprite> Ribbon();
std::shared_ptr<engine::Sprite> Bar();
std::shared_ptr<engine::Sprite> RoundButton();
std::shared_ptr<engine::Sprite> SpeakerIcon();
std::shared_ptr<engine::Sprite> VibrateIcon();
std::shared_ptr<engine::Sprite> NextDishIcon();
std::shared_ptr<engine::Sprite> OffMark();

void DrawIcon(engine::Painter& p);

std::shared_ptr<engine::AudioClip> SinkBubbles();
std::shared_ptr<engine::AudioClip> Splash();
std::shared_ptr<engine::AudioClip> Win();
std::shared_ptr<engine::AudioClip> SpongeRub();
std::shared_ptr<engine::AudioClip> TowelRub();
std::shared_ptr<engine::AudioClip> Pour();

}  // namespace games::dishes::art
