#pragma once
// The car wash's art, made by code: four cars (a lofted body with its windows, lights and trim
// painted into one texture atlas, four wheels in the same atlas, a dirt layer), the pressure
// washer, the wash bay, the foam brush and the spray sounds.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace games::cake::art {

inline constexpr int kCarCount = 4;
// Car meshes are in metres over this, so that the car side's scale of 210 makes decimetres.
inline constexpr float kCarMetre = 1.f / 21.f;

struct CarArt {
    std::shared_ptr<engine::Mesh> body;    // submesh 0; uv in the atlas's upper three quarters
    std::shared_ptr<engine::Mesh> wheels;  // the four wheels, uv in the atlas's lowest quarter
    std::shared_ptr<engine::Texture2D> atlas;
    std::shared_ptr<engine::Texture2D> dirt;   // the dirt layer's start state
    std::vector<engine::Vector3> checkPoints;  // where the hidden check colliders sit (mesh units)
    float checkRadius = 0;
    engine::Vector2 soapBrush;  // world size of the foam stamp
};
const CarArt& Car(int index);

std::shared_ptr<engine::Material> DirtyBodyMaterial(int car);
std::shared_ptr<engine::Material> ShinyBodyMaterial(int car);
std::shared_ptr<engine::Material> WashLayerMaterial();
std::shared_ptr<engine::Texture2D> FoamShape();

struct WasherArt {
    std::shared_ptr<engine::Mesh> housing, grip, lance, tip, trigger, hose;
};
const WasherArt& Washer();

std::shared_ptr<engine::Texture2D> BayWallTexture();
std::shared_ptr<engine::Texture2D> BayFloorTexture();
std::shared_ptr<engine::Texture2D> RampTexture();

std::shared_ptr<engine::AudioClip> SoapSpraySound();
std::shared_ptr<engine::AudioClip> WaterSpraySound();

}  // namespace games::cake::art
