#pragma once
// Template builders for a game's own world: its orthographic camera, world sprites sized in world
// units, and mesh parts (an object with a mesh and its material, placed under a parent).
//
//   kit::MakeCamera(root, 5, sky);
//   kit::MakeSprite("Sun", world, {2, 4, 0}, {1.5f, 1.5f}, art::Sun(), Color::white);
//   kit::MeshPart(root, "Lid", lidMesh, plastic, {.at = {0, 2, 0}, .turn = Quaternion::Euler(0, 30, 0)});
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace games::kit {

// The toy's own orthographic camera, tagged MainCamera, looking down +z from z = -10.
engine::Camera* MakeCamera(engine::GameObject* parent, float orthographicSize, engine::Color background);
// A world sprite under parent at a local position, sized in world units.
engine::SpriteRenderer* MakeSprite(const std::string& name, engine::Transform* parent, engine::Vector3 position,
                                   engine::Vector2 size, std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                                   int sortingOrder = 0);

// Where a part sits in its parent.
struct PartPose {
    engine::Vector3 at{};
    engine::Quaternion turn = engine::Quaternion::identity;
    engine::Vector3 scale = engine::Vector3::one;
    int sortingOrder = 0;
};
// A child of parent drawn with a mesh and a material; without a mesh it is a bare placed object.
engine::GameObject* MeshPart(engine::GameObject* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                             std::shared_ptr<engine::Material> material, const PartPose& pose = {});
engine::GameObject* MeshPart(engine::Transform* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                             std::shared_ptr<engine::Material> material, const PartPose& pose = {});

}  // namespace games::kit
