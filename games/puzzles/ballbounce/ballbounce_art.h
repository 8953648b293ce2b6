#pragma once
// Ball bounce's pictures and sounds, drawn and synthesized by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"

namespace games::ballbounce::art {

// The playing box in world units: the walls' inner faces.
inline constexpr float kLeft = -2.6f, kRight = 2.6f, kBottom = -4.45f, kTop = 4.35f;
inline constexpr float kBallRadius = 0.17f;
inline constexpr float kCollectorSize = 0.92f;
// The cups stand sunk in a counter whose top is flush with their mouths: a ball can reach a cup only
// from above, and one sliding along the counter passes over the other cups to its own.
inline constexpr float kCupY = kBottom + 0.46f;
inline constexpr float kShelfTop = kCupY + 0.28f;

// A colour's two tints (the same twice for a plain colour; the halves of a two-colour ball) and the
// colour its collector's number is written in.
struct Tint {
    engine::Color a, b, label;
};
const Tint& TintOf(int colour);

// A glossy ball of a colour, 2 * kBallRadius across.
std::shared_ptr<engine::Sprite> Ball(int colour);
// The soft white halo of a called ball.
std::shared_ptr<engine::Sprite> Halo();
// A collector: a cup of a colour with room for its number, kCollectorSize across.
std::shared_ptr<engine::Sprite> Cup(int colour);
// The screen behind everything: a dark backdrop, the lit box and the shelf the cups stand on.
std::shared_ptr<engine::Sprite> Backdrop(float width, float height);

// A collector tapped: a quick rising whoosh; a ball caught: a soft tick; a collector full: a chime.
std::shared_ptr<engine::AudioClip> CallSound();
std::shared_ptr<engine::AudioClip> CatchSound();
std::shared_ptr<engine::AudioClip> FullSound();

// The home tile: coloured balls flying into a cup.
void DrawIcon(engine::Painter& p);

}  // namespace games::ballbounce::art
