#pragma once
// The template builders of this folder: the cake maker and the car wash on the newer controller,
// and both on the older controller (each a restart host holding its game).
#include "engine/assets/assets.h"
#include "engine/assets/painter.h"

namespace games::cake {

enum class Revision { Newer, Older };

engine::GameObject* BuildCakeGame(engine::TemplateBuilder& b, Revision revision);
engine::GameObject* BuildCarWashGame(engine::TemplateBuilder& b, Revision revision);
// The older revision's catalogue-less entry: a restart host that makes its game under itself.
engine::GameObject* BuildClassicHost(engine::TemplateBuilder& b, const char* name, const char* gameTemplate);

void DrawCakeMakerIcon(engine::Painter& p);
void DrawCarWashIcon(engine::Painter& p);

inline constexpr const char* kCakeMakerClassic = "CakeMakerClassic";
inline constexpr const char* kCarWashClassic = "CarWashClassic";
inline constexpr const char* kCakeMakerClassicGame = "CakeMakerClassicGame";
inline constexpr const char* kCarWashClassicGame = "CarWashClassicGame";

}  // namespace games::cake
