#pragma once
// Ring Colors' pictures and sounds, drawn and synthesized by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::RingColorMatch::art {

inline constexpr int kSegments = 6;
inline constexpr int kRings = 4;
inline constexpr float kInnermost = 0.95f;  // ring 1's inner radius in world units
inline constexpr float kRingWidth = 0.9f;
inline constexpr float kRingStep = 1.f;  // from one ring's inner radius to the next one's

inline float InnerRadius(int ring) { return kInnermost + (ring - 1) * kRingStep; }
inline float MidRadius(int ring) { return InnerRadius(ring) + kRingWidth * 0.5f; }

// One segment of a ring (1..4): a white band over a sixth of the turn from 0 degrees, soft-shaded
// so the theme's tint reads as glossy enamel; its pivot is the rings' centre.
std::shared_ptr<engine::Sprite> Segment(int ring);
// The brass cap in the middle.
std::shared_ptr<engine::Sprite> Hub();
// The peg over each ring that the segment edges click past.
std::shared_ptr<engine::Sprite> Peg();
// A soft halo behind aligned rings, white so the theme tints it.
std::shared_ptr<engine::Sprite> Halo();
// A four-pointed sparkle.
std::shared_ptr<engine::Sprite> Sparkle();
// A deep night-blue wash.
std::shared_ptr<engine::Sprite> Background();

// The peg's click.
std::shared_ptr<engine::AudioClip> Click();

// The home tile: the four rings lined up in colour.
void DrawIcon(engine::Painter& p);

}  // namespace games::RingColorMatch::art
