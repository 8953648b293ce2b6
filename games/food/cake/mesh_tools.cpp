/*
 * Bakes a rotation or scale into a newly built mesh that keeps the source's name; the source is
 * only read.
 */
#include "games/food/cake/mesh_tools.h"

#include <utility>

namespace games::cake::art {

using engine::Vector2;
using engine::Vector3;

std::shared_ptr<engine::Mesh> YUpToZUp(const engine::Mesh& mesh) {
    MeshBuilder b;
    // A quarter turn about x sends (0, 1, 0) to (0, 0, 1).
    b.Append(mesh, engine::Matrix4x4::Rotate(engine::Quaternion::Euler(90.f, 0.f, 0.f)));
    return b.Build(mesh.name.c_str());
}

std::shared_ptr<engine::Mesh> Scaled(const engine::Mesh& mesh, Vector3 scale) {
    MeshBuilder b;
    b.Append(mesh, engine::Matrix4x4::Scale(scale));
    return b.Build(mesh.name.c_str());
}

}  // namespace games::cake::art
