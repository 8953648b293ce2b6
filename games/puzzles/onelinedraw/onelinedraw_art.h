#pragma once
// One Line Draw's pictures and sounds, drawn and synthesized by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"

namespace games::onelinedraw::art {

// Soft dawn paper with a faint dotted grid, for the whole screen.
std::shared_ptr<engine::Sprite> Paper();
// A point: a white bead with a dark rim and a shine.
std::shared_ptr<engine::Sprite> Bead();
// The round buttons' faces: a light bulb for the hint, two chevrons for the skip.
std::shared_ptr<engine::Sprite> HintFace();
std::shared_ptr<engine::Sprite> SkipFace();

// An edge drawn: a short plucked note.
std::shared_ptr<engine::AudioClip> Connect();

// The home tile: a house drawn in one orange stroke over grey lines, beads at its corners.
void DrawIcon(engine::Painter& p);

}  // namespace games::onelinedraw::art
