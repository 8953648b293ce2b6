#pragma once
// Nail art's pictures, material and sounds, made by code: the salon table, the hand drawn from the
// same finger table the nails are placed by, the bare nail, the glossy polish over it, the glitter
// star, the polish brush and the glitter stamp, the tool buttons, and the brush's sounds.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace games::nailart::art {

// One finger of the hand, in world units: from its base to its tip, and its width.
struct Finger {
    engine::Vector2 base, tip;
    float width;
};
inline constexpr int kFingers = 5;
const Finger& FingerAt(int index);  // pinky, ring, middle, index, thumb
// A nail's centre, size and turn (degrees) on its finger.
engine::Vector2 NailCentre(int finger);
engine::Vector2 NailSize(int finger);
float NailAngle(int finger);

// The hand sprite covers this rectangle of the world.
inline constexpr float kHandLeft = -4.6f, kHandRight = 4.8f, kHandBottom = -9.7f, kHandTop = 4.0f;

std::shared_ptr<engine::Sprite> Table();
// The polish bottles painted on the table: each one's centre in table units (the table is 1 wide, its
// bottom edge at 0), the half-size of its body and how far its cap reaches above the centre.
inline constexpr int kBottles = 3;
engine::Vector2 BottleCentre(int bottle);
inline constexpr engine::Vector2 kBottleHalfSize{0.055f, 0.06f};
inline constexpr float kBottleCapTop = 0.12f;
engine::Color BottleColour(int bottle);
std::shared_ptr<engine::Sprite> Hand();
std::shared_ptr<engine::Texture2D> BareNail();
// The nail's material: the bare nail with its polish layer (_PaintMap) laid over it, glossy.
std::shared_ptr<engine::Material> NailMaterial();
std::shared_ptr<engine::Texture2D> Star();
std::shared_ptr<engine::Sprite> BrushBody();
std::shared_ptr<engine::Texture2D> Bristles();
std::shared_ptr<engine::Sprite> StampBody();
std::shared_ptr<engine::Texture2D> Sparkle();
std::shared_ptr<engine::Sprite> ToolButton(bool star, bool selected);

std::shared_ptr<engine::AudioClip> BrushLoop();
std::shared_ptr<engine::AudioClip> BrushDown();
std::shared_ptr<engine::AudioClip> BrushUp();

}  // namespace games::nailart::art
