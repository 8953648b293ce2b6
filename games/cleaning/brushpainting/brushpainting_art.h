#pragma once
// Brush painting's pictures, meshes, materials and sounds, made by code: the parts of the house in
// its garden (each a flat mesh with its own paint coordinates) and their ink lines, the paper, the
// brush and its stamp, the pointer's glow, the rain cloud and its drops, and the sounds.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace games::brushpainting::art {

// One part of the picture: a convex outline (world x, y), drawn nearer the camera as depth grows.
struct Region {
    const char* name;
    std::vector<engine::Vector2> outline;
    int depth;
};
const std::vector<Region>& Regions();
// The picture's frame in the world.
inline constexpr float kLeft = -4.6f, kRight = 4.6f, kBottom = -5.6f, kTop = 6.4f;

// A flat mesh of a part: uv0 is the part's frame 0..1 (its picture), uv1 the same for its paint map.
std::shared_ptr<engine::Mesh> RegionMesh(const Region& region);
// The parts' material: paint map (second coordinates) over the paper (first coordinates).
std::shared_ptr<engine::Material> RegionMaterial(std::shared_ptr<engine::Texture2D> paper);
std::shared_ptr<engine::Texture2D> Paper();
std::shared_ptr<engine::Texture2D> SkyPaper();  // readable, for the rain's dots
std::shared_ptr<engine::Sprite> InkLines();
std::shared_ptr<engine::Sprite> Easel();
std::shared_ptr<engine::Sprite> BrushHandle();
std::shared_ptr<engine::Texture2D> BrushHairs();
std::shared_ptr<engine::Texture2D> BrushStamp();
std::shared_ptr<engine::Material> Glow();
std::shared_ptr<engine::Texture2D> Drop();
std::shared_ptr<engine::Sprite> RainIcon();

std::shared_ptr<engine::AudioClip> StrokeLoop();
std::shared_ptr<engine::AudioClip> Rain();

}  // namespace games::brushpainting::art
