#pragma once
// Pinball's pictures and sounds, drawn and synthesized by code: the playfield with its rails, the
// launch lane and the drain, the steel ball, the flippers, the bouncers and their rings of light,
// the targets lit and unlit, the flipper's clack, the bouncer's pop, the target's chime and the drain.
#include <memory>
#include <vector>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/sprite.h"

namespace games::pinball::art {

inline const engine::Color kField(0.1f, 0.12f, 0.35f);
inline const engine::Color kRail(0.85f, 0.87f, 0.92f);
inline const engine::Color kLit(1.f, 0.85f, 0.2f);
inline const engine::Color kBouncer(0.9f, 0.15f, 0.3f);

// The table in world units: the playfield's picture covers kFieldMin..kFieldMax.
inline const engine::Vector2 kFieldMin{-1.4f, -10.8f}, kFieldMax{7.4f, 3.8f};
// The rails the ball meets (each a polyline), as the colliders and the picture share them.
std::vector<std::vector<engine::Vector2>> Rails();

std::shared_ptr<engine::Sprite> Playfield();
std::shared_ptr<engine::Sprite> BallSprite();
std::shared_ptr<engine::Sprite> Flipper();  // hinge at the left end of its picture
std::shared_ptr<engine::Sprite> Bouncer();
std::shared_ptr<engine::Sprite> BouncerCap();
std::shared_ptr<engine::Sprite> Ring();
std::shared_ptr<engine::Sprite> Target(bool lit);
std::shared_ptr<engine::Sprite> Button();

std::shared_ptr<engine::AudioClip> Flip();
std::shared_ptr<engine::AudioClip> Bump();
std::shared_ptr<engine::AudioClip> Chime();
std::shared_ptr<engine::AudioClip> Drain();

// The home tile: a ball over a flipper and a bouncer.
void DrawIcon(engine::Painter& p);

}  // namespace games::pinball::art
