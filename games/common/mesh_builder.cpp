/*
 * Gathers vertices, normals, uv and triangle indices in lists and hands them to a new mesh in
 * Build. The vertex lists grow together, so one index addresses all three, and vertices must be
 * added before triangles that name them. Surface goes through Quad and Tri, which correct the
 * winding, while Append writes its indices directly.
 */
#include "games/common/mesh_builder.h"

#include <utility>

namespace games::kit {

using engine::Vector2;
using engine::Vector3;

int MeshBuilder::Add(Vector3 p, Vector3 normal, Vector2 uv) {
    v_.push_back(p);
    n_.push_back(normal);
    uv_.push_back(uv);
    return static_cast<int>(v_.size()) - 1;
}

void MeshBuilder::Tri(int a, int b, int c) {
    Vector3 face = Vector3::Cross(v_[b] - v_[a], v_[c] - v_[a]);
    // Triangles with coinciding corners, as where a surface closes to a point, have no direction
    // to test and are dropped.
    if (face.sqrMagnitude() < 1e-16f) return;
    // Corners (0,0,0), (0,1,0), (1,0,0) give the cross product (0,0,-1), so normals along +z make
    // the dot negative and swap b with c.
    if (Vector3::Dot(face, n_[a] + n_[b] + n_[c]) < 0.f) std::swap(b, c);
    tri_.insert(tri_.end(), {a, b, c});
}

void MeshBuilder::Quad(int a, int b, int c, int d) {
    Tri(a, b, c);
    Tri(a, c, d);
}

void MeshBuilder::Surface(int cols, int rows,
                          const std::function<void(float, float, Vector3&, Vector3&, Vector2&)>& f) {
    const int base = vertexCount();
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            Vector3 p, n;
            Vector2 uv;
            f(static_cast<float>(i) / cols, static_cast<float>(j) / rows, p, n, uv);
            Add(p, n, uv);
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // Rows are cols + 1 vertices apart: with cols 2 and base 0, cell i=1, j=0 uses
            // vertices 1, 2, 5, 4.
            const int a = base + j * (cols + 1) + i;
            Quad(a, a + 1, a + cols + 2, a + cols + 1);
        }
}

void MeshBuilder::Append(const engine::Mesh& mesh, const engine::Matrix4x4& m, engine::Vector4 uvRect) {
    const int base = vertexCount();
    const auto& vs = mesh.vertices();
    const auto& ns = mesh.normals();
    const auto& uvs = mesh.uv();
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    const engine::Matrix4x4 normalMatrix = m.inverse().transpose();
    for (size_t i = 0; i < vs.size(); ++i) {
        Vector3 n = i < ns.size() ? normalMatrix.MultiplyVector(ns[i]).normalized() : Vector3::up;
        Vector2 t = i < uvs.size() ? uvs[i] : Vector2(0, 0);
        Add(m.MultiplyPoint3x4(vs[i]), n, {uvRect.x + t.x * uvRect.z, uvRect.y + t.y * uvRect.w});
    }
    const auto tris = mesh.triangles();
    // The source's own winding is kept: a mirroring matrix flips it back.
    const bool flip = m.determinant() < 0.f;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        int a = base + tris[i], b = base + tris[i + 1], c = base + tris[i + 2];
        if (flip) std::swap(b, c);
        tri_.insert(tri_.end(), {a, b, c});
    }
}

std::shared_ptr<engine::Mesh> MeshBuilder::Build(const char* name, bool smoothNormals) {
    auto m = std::make_shared<engine::Mesh>();
    m->name = name;
    m->SetVertices(v_);
    m->SetNormals(n_);
    m->SetUV(uv_);
    m->SetTriangles(tri_);
    // Needs the triangles set above, and replaces the normals collected by Add.
    if (smoothNormals) m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

}  // namespace games::kit
