#pragma once
// Knife Throw's pictures and sounds, drawn and synthesized by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::knifethrow::art {

inline constexpr int kTargetPixels = 256;
inline constexpr int kTargets = 6;
inline constexpr int kKnives = 5;

// The targets, seen face on: a log slice, a dark oak slice, a birch slice, an orange slice, a
// watermelon slice and an archery boss. Readable, so a win can cut the picture into pieces.
std::shared_ptr<engine::Sprite> Target(int index, float pixelsPerUnit);
// Where a target's face is, for the tests: the colour of its wood, flesh or rings near the middle.
engine::Color TargetFace(int index);
// The knives, tip up: a kitchen knife, a hunting knife, a dagger, a red pocket knife, a throwing knife.
std::shared_ptr<engine::Sprite> Knife(int index, float pixelsPerUnit);
// The knife-count icons: a white knife still to throw, a dark one thrown.
std::shared_ptr<engine::Sprite> KnifeIcon(bool filled);
// The wall behind: dark wooden planks.
std::shared_ptr<engine::Sprite> Backdrop();
// The card the win shows.
std::shared_ptr<engine::Sprite> Card();

std::shared_ptr<engine::AudioClip> ThrowSound();
std::shared_ptr<engine::AudioClip> WoodHitSound();
std::shared_ptr<engine::AudioClip> KnifeClangSound();
std::shared_ptr<engine::AudioClip> BreakSound();

// The home tile: knives stuck in a turning log slice, one more flying up.
void DrawIcon(engine::Painter& p);

}  // namespace games::knifethrow::art
