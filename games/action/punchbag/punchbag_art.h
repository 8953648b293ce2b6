#pragma once
// Punch bag's pictures, materials and sounds, made by code: the bag's red leather with its seams and
// black bands, the gym's brick wall and rubber floor, the chains, the punch's thump.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"

namespace games::punchbag::art {

inline const engine::Color kLeather(0.72f, 0.1f, 0.1f);
inline const engine::Color kBand(0.09f, 0.09f, 0.1f);
inline const engine::Color kBrick(0.55f, 0.3f, 0.22f);
inline const engine::Color kCount(1.f, 0.85f, 0.25f);

std::shared_ptr<engine::Material> Lit(engine::Color colour, float gloss = 0.2f);
std::shared_ptr<engine::Material> Leather();
std::shared_ptr<engine::Material> Bricks();
std::shared_ptr<engine::Material> Floor();

std::shared_ptr<engine::AudioClip> Thump();

// The home tile: a red bag on its chains, a glove hitting it.
void DrawIcon(engine::Painter& p);

}  // namespace games::punchbag::art
