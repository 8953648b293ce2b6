#pragma once
// The leaf blower's pictures and sound, made by code: the garden seen from above (a striped lawn in
// its stone edging, flower beds, paving and a deck), three kinds of leaf, soft shadows, the blower
// from above, the air puffs and the motor's loop.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace games::leafblower::art {

inline constexpr float kViewWidth = 10.8f, kViewHeight = 19.2f;
inline constexpr float kViewCentreZ = 0.5f;
// The lawn, in world x and z.
inline constexpr float kLawnMinX = -4.6f, kLawnMaxX = 4.6f, kLawnMinZ = -6.5f, kLawnMaxZ = 7.f;
inline constexpr int kLeafKinds = 3;

std::shared_ptr<engine::Texture2D> Garden();
// A leaf of a kind (maple, oak, birch) in white and greys, tinted by its material.
std::shared_ptr<engine::Texture2D> LeafShape(int kind);
std::shared_ptr<engine::Texture2D> SoftShadow();
std::shared_ptr<engine::Texture2D> BlowerTop();
std::shared_ptr<engine::Texture2D> Puff();
std::shared_ptr<engine::AudioClip> MotorLoop();

}  // namespace games::leafblower::art
