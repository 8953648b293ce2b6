#pragma once
// Screwdriver's meshes, materials, pictures and sounds, made by code.
#include <memory>

#include "engine/assets/painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace games::screwdriver::art {

// A lit material of one colour; glossiness 0 (matte) .. 1 (polished).
std::shared_ptr<engine::Material> Lit(engine::Color colour, float glossiness);
// The wooden workbench the sockets lie on.
std::shared_ptr<engine::Material> BenchWood();

// A pan-head screw: head on top (its top at y = 0) and the threaded shaft below it.
std::shared_ptr<engine::Mesh> ScrewMesh();
// The cross cut into the screw's head.
std::shared_ptr<engine::Mesh> CrossSlot();
// The driver's housing: the motor body and the nose, its pivot 9 units above the bit's tip.
std::shared_ptr<engine::Mesh> DriverBody();
std::shared_ptr<engine::Mesh> DriverGrip();
std::shared_ptr<engine::Mesh> Chuck();
std::shared_ptr<engine::Mesh> Bit();

// The arrow printed on a driver button: clockwise (drive in) or counter-clockwise (drive out).
std::shared_ptr<engine::Sprite> ButtonArrow(bool in);
// The soft shadow the driver throws on the bench.
std::shared_ptr<engine::Sprite> Shadow();
// The change button's face: a socket with an arrow.
std::shared_ptr<engine::Sprite> ChangeButton();

std::shared_ptr<engine::AudioClip> ScrewAttach();
std::shared_ptr<engine::AudioClip> MotorWhirr(bool in);

// The home tile: the yellow driver over a socket's screw.
void DrawIcon(engine::Painter& p);

}  // namespace games::screwdriver::art
