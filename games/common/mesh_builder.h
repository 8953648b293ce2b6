#pragma once
// A small mesh builder for art made from code: vertices with normals and uv, triangles wound to face
// their normals, surfaces from a function of (u, v), and merging of meshes under a transform.
//
//   kit::MeshBuilder m;
//   m.Surface(32, 8, [](float u, float v, Vector3& p, Vector3& n, Vector2& uv) { ... });   // a lofted body
//   m.Append(*engine::Meshes::Shared("Sphere"), Matrix4x4::TRS(at, turn, scale));
//   auto mesh = m.Build("Vase", /*smoothNormals*/ true);
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace games::kit {

class MeshBuilder {
public:
    int Add(engine::Vector3 p, engine::Vector3 normal, engine::Vector2 uv);
    // Wound so that it faces the way its vertices' normals point.
    void Tri(int a, int b, int c);
    void Quad(int a, int b, int c, int d);
    // A grid of (cols + 1) x (rows + 1) vertices from a surface function of (u, v) in 0..1, with
    // its normal pointing away from the inside point given by the function.
    void Surface(
        int cols, int rows,
        const std::function<void(float u, float v, engine::Vector3& p, engine::Vector3& n, engine::Vector2& uv)>& f);
    // Another mesh's triangles under a matrix (normals turned with it).
    void Append(const engine::Mesh& mesh, const engine::Matrix4x4& m, engine::Vector4 uvRect = {0, 0, 1, 1});
    int vertexCount() const { return static_cast<int>(v_.size()); }

    // smoothNormals recomputes the normals from the triangles (shared vertices blend).
    std::shared_ptr<engine::Mesh> Build(const char* name, bool smoothNormals = false);

private:
    std::vector<engine::Vector3> v_, n_;
    std::vector<engine::Vector2> uv_;
    std::vector<int> tri_;
};

}  // namespace games::kit
