#pragma once
// Squid Dalgona's pictures and sounds, drawn and synthesized by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"

namespace games::squiddalgona::art {

inline constexpr float kDiscDiameter = 8.8f;  // world units
// The candy's colours: its golden middle, the pressed groove's shadow and its lit edge, the pale
// sugar the needle scratches up.
inline const engine::Color kCandy(0.95f, 0.74f, 0.38f);
inline const engine::Color kGroove(0.6f, 0.34f, 0.1f);
inline const engine::Color kGrooveLight(1.f, 0.88f, 0.6f);
inline const engine::Color kScratch(1.f, 0.94f, 0.8f);
inline const engine::Color kTable(0.16f, 0.42f, 0.4f);

// The honeycomb candy disc: golden, darker and caramelised toward its uneven rim, full of air pores.
std::shared_ptr<engine::Sprite> CandyDisc();
// The tin tray the candy lies on.
std::shared_ptr<engine::Sprite> Tray();
// A steel needle standing on its point (the sprite's pivot), its eye at the top.
std::shared_ptr<engine::Sprite> Needle();
// Sugar dust scratched up by the needle.
std::shared_ptr<engine::Sprite> Dust();
// Shape i's button picture: a small candy with the shape pressed in it.
std::shared_ptr<engine::Sprite> ShapeIcon(int shape);
// The level-up screen's star and the offer's card.
std::shared_ptr<engine::Sprite> Star();
std::shared_ptr<engine::Sprite> Card();

// The background loops (a music box, a flute, a soft marimba), one of which plays.
std::shared_ptr<engine::AudioClip> Background(int which);
inline constexpr int kBackgroundCount = 3;

// The home tile: the candy with an umbrella pressed in it and the needle.
void DrawIcon(engine::Painter& p);

}  // namespace games::squiddalgona::art
