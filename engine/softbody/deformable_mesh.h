#pragma once
// A mesh rewritten vertex by vertex every frame, with its normals recomputed in place.
//
// SmoothNormals welds the vertices that share a position (uv seams, sphere poles, the edges of a
// box's faces) once, then recomputes area-weighted normals per weld group, so a deformed surface
// shades without cracks along its seams. DeformableMesh binds one mesh (the caller's own copy),
// remembers its rest shape and sizes its scratch buffers at Bind: a Commit allocates nothing (tangents
// of a mesh bound without any are sized by the first Commit that asks for them), and the renderer
// re-sends only the vertex buffer (the index buffer stays on the GPU).
//
//     auto mesh = go->GetComponent<MeshFilter>()->mesh();   // the object's own copy, not the asset
//     DeformableMesh surface;
//     surface.Bind(mesh);                                   // once: rest shape, weld, buffers
//     ...each frame...
//     std::span<Vector3> v = surface.vertices();            // the mesh's positions, in place
//     for (size_t i = 0; i < v.size(); ++i) v[i] = surface.restVertices()[i] + offset(i);
//     surface.Commit();                                     // normals + bounds, version bumped
//
// or keep your own position array and hand it over: surface.Commit(myPositions).
//
// A MeshCollider given the deformed mesh rebuilds its shape whenever the mesh changes, that is every
// frame; give colliders a separate copy of the rest mesh (or a primitive collider) instead.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace engine {

// What a Commit recomputes besides copying positions.
enum MeshUpdate : uint8_t {
    kUpdateNormals = 1,
    kUpdateBounds = 2,
    kUpdateTangents = 4,  // needs uv; skipped when the mesh has none
    kUpdateMeasures = 8,  // surface area and enclosed volume (see DeformableMesh::volume); implies normals
    kUpdateDefault = kUpdateNormals | kUpdateBounds,
};

namespace detail {
// The triangles around each group of vertices, for passes that gather per-face values without two
// faces ever writing one sum: the first kSlots in fixed slots padded with a face whose value is
// zero (so the usual vertex of six triangles sums without a data-dependent loop), the rest listed.
struct FaceFan {
    static constexpr int kSlots = 6;
    std::vector<uint32_t> slots, extraStart, extra;

    // corners: three vertex indices per triangle; groupOf: each vertex's group (null: the vertex).
    void Build(std::span<const uint32_t> corners, const int* groupOf, int groupCount, uint32_t zeroFace);
    Vector3 Sum(const Vector3* faceValues, int group) const {
        const uint32_t* f = slots.data() + static_cast<size_t>(group) * kSlots;
        float x = faceValues[f[0]].x + faceValues[f[1]].x + faceValues[f[2]].x + faceValues[f[3]].x +
                  faceValues[f[4]].x + faceValues[f[5]].x;
        float y = faceValues[f[0]].y + faceValues[f[1]].y + faceValues[f[2]].y + faceValues[f[3]].y +
                  faceValues[f[4]].y + faceValues[f[5]].y;
        float z = faceValues[f[0]].z + faceValues[f[1]].z + faceValues[f[2]].z + faceValues[f[3]].z +
                  faceValues[f[4]].z + faceValues[f[5]].z;
        for (uint32_t k = extraStart[group], end = extraStart[group + 1]; k < end; ++k) {
            const Vector3& e = faceValues[extra[k]];
            x += e.x, y += e.y, z += e.z;
        }
        return Vector3(x, y, z);
    }
};
}  // namespace detail

// Welded topology of a triangle list and the in-place normal pass over it.
class SmoothNormals {
public:
    // Vertices closer than weldDistance share one group; a negative distance means 1e-5 of the
    // bounding box's diagonal. Triangles index positions; out-of-range ones are dropped with a log line.
    void Build(std::span<const Vector3> positions, std::span<const uint32_t> triangles, float weldDistance = -1.f);

    // Writes a unit normal for every vertex of a triangle: the normalised sum of the (area-weighted)
    // face normals of its group. A vertex whose faces have no area (degenerate or non-finite
    // triangles) keeps the normal it had. With measures, also sums area and signed volume.
    void Compute(std::span<const Vector3> positions, std::span<Vector3> normals, bool measures = false);

    // Measured by the last Compute with measures: the surface area and the volume it encloses
    // (positive for outward, clockwise-from-outside triangles; meaningful for closed surfaces).
    float area() const { return area_; }
    float volume() const { return volume_; }

    int vertexCount() const { return static_cast<int>(group_.size()); }
    int groupCount() const { return groupCount_; }
    // The weld group of each vertex.
    std::span<const int> groups() const { return group_; }
    int triangleCount() const { return static_cast<int>(corners_.size() / 3); }
    // Every welded edge is shared by exactly two triangles: the surface encloses a volume.
    bool closed() const { return closed_; }

private:
    std::vector<uint32_t> corners_;  // vertex indices, three per triangle
    std::vector<int> group_;
    detail::FaceFan fan_;
    std::vector<Vector3> faces_;  // per triangle and one zero face; reused by every Compute
    std::vector<Vector3> accum_;  // per group, reused by every Compute
    int groupCount_ = 0;
    bool closed_ = false;
    float area_ = 0.f, volume_ = 0.f;
};

class DeformableMesh {
public:
    DeformableMesh() = default;
    // A copy is unbound: two deformers must never write one mesh (Instantiate binds the clone anew).
    DeformableMesh(const DeformableMesh&) {}
    DeformableMesh& operator=(const DeformableMesh&) {
        Unbind();
        return *this;
    }

    // Takes the mesh to rewrite: marks it dynamic, records its positions and normals as the rest
    // shape (computing normals first when it has none) and welds its triangles. Welding also smooths
    // hard edges (a box's), so bind a faceted shape with weldDistance 0 to keep split vertices split.
    // False, with a log line, for a null mesh or one without vertices.
    bool Bind(std::shared_ptr<Mesh> mesh, float weldDistance = -1.f);
    void Unbind();
    bool bound() const { return mesh_ != nullptr; }
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    int vertexCount() const { return static_cast<int>(restVertices_.size()); }

    const std::vector<Vector3>& restVertices() const { return restVertices_; }
    const std::vector<Vector3>& restNormals() const { return restNormals_; }
    // The mesh's own positions, to edit in place before Commit().
    std::span<Vector3> vertices();
    std::span<const Vector3> normals() const;

    // Recomputes what `what` asks from the mesh's current positions and bumps its version, so the
    // next draw uploads the vertex buffer. No allocation.
    void Commit(uint8_t what = kUpdateDefault);
    // Copies positions (one per vertex) into the mesh first; a wrong count is logged and ignored.
    void Commit(std::span<const Vector3> positions, uint8_t what = kUpdateDefault);
    // Puts the rest shape (and its normals) back.
    void ResetToRest();

    // Moves positions along their own smooth normals by one shared distance so that the closed
    // surface encloses targetVolume again (one Newton step: volume(offset) ~ volume + area * offset).
    // Returns the distance moved; 0 for an open surface, a wrong count or nothing measurable. The first
    // call sizes its scratch buffer; later calls allocate nothing.
    float RestoreVolume(std::span<Vector3> positions, float targetVolume);

    // Area and volume of the rest shape, and of the last shape measured: by a Commit with
    // kUpdateMeasures, or the positions a RestoreVolume was given (before its move).
    float restVolume() const { return restVolume_; }
    float restArea() const { return restArea_; }
    float volume() const { return topology_.volume(); }
    float area() const { return topology_.area(); }
    bool closed() const { return topology_.closed(); }
    const SmoothNormals& topology() const { return topology_; }

private:
    bool StillMatches();
    void PrepareTangents();
    void ComputeTangents();

    std::shared_ptr<Mesh> mesh_;
    SmoothNormals topology_;
    std::vector<Vector3> restVertices_, restNormals_;
    std::vector<Vector3> scratchNormals_;       // RestoreVolume measures without touching the mesh
    detail::FaceFan vertexFan_;                 // tangents gather per vertex, not per weld group
    std::vector<Vector3> faceTan_, faceBitan_;  // per triangle and one zero face, sized on first use
    std::vector<Vector4> uvInverse_;            // per triangle: the uv-space inverse the tangents need
    std::vector<uint32_t> triangles_;           // as SmoothNormals keeps them (valid ones only)
    float weldDistance_ = -1.f;
    float restVolume_ = 0.f, restArea_ = 0.f, restSize_ = 0.f;
    uint64_t boundIndexVersion_ = 0;
    bool countWarned_ = false;
};

}  // namespace engine
