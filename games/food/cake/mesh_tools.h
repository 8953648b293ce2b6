#pragma once
// Mesh tools of the cake and car-wash art, beside the kit's mesh builder.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh.h"
#include "games/common/mesh_builder.h"

namespace games::cake::art {

using kit::MeshBuilder;

// A mesh modelled standing up along +y turned to stand along +z (decorations use that axis as up).
std::shared_ptr<engine::Mesh> YUpToZUp(const engine::Mesh& mesh);
// Scales a mesh's vertices.
std::shared_ptr<engine::Mesh> Scaled(const engine::Mesh& mesh, engine::Vector3 scale);

}  // namespace games::cake::art
