#pragma once
// Darts' pictures, materials and sounds, made by code: the board with its rings and segments, the
// panelled wall, the darts' metal and flights, the swishes, the thud of a dart and the applause.
#include <memory>
#include <vector>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"

namespace games::darts::art {

// The board's rings as shares of its radius, from the bull outwards.
inline constexpr float kBull = 0.028f, kOuterBull = 0.07f, kTrebleIn = 0.44f, kTrebleOut = 0.476f, kDoubleIn = 0.72f,
                       kDoubleOut = 0.756f;
inline const engine::Color kRed(0.78f, 0.1f, 0.1f);
inline const engine::Color kGreen(0.08f, 0.5f, 0.22f);
inline const engine::Color kCream(0.93f, 0.86f, 0.68f);
inline const engine::Color kBlack(0.08f, 0.08f, 0.08f);
inline const engine::Color kWall(0.2f, 0.32f, 0.3f);

// The colour of the board's face at a point (x, y in shares of its radius, the centre at 0).
engine::Color BoardAt(float x, float y);

std::shared_ptr<engine::Material> Lit(engine::Color colour, float gloss = 0.2f);
std::shared_ptr<engine::Material> Board();
std::shared_ptr<engine::Material> Wall();
std::shared_ptr<engine::Material> Flight();

std::vector<std::shared_ptr<engine::AudioClip>> Swishes();
std::shared_ptr<engine::AudioClip> Hit();
std::shared_ptr<engine::AudioClip> Applause();

// The home tile: a dartboard with a dart in the bull.
void DrawIcon(engine::Painter& p);

}  // namespace games::darts::art
