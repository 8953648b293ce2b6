/*
 * Holds a mesh's geometry on the CPU and signals changes through two counters: edits to the
 * streams or shapes bump version_, and edits that touch the index lists bump indexVersion_ as
 * well. All submeshes share the single array indices_, laid end to end in submesh order, and each
 * descriptor marks its range, so resizing one shifts the ranges behind it. Bounds, normals and
 * tangents are derived on request. The order to build in is vertices, triangles, normals, then
 * tangents, since each step reads the results of earlier ones.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/device.h"

namespace engine {

// The counters and gpu_ are left out on purpose: the copy starts with default counters and zero
// handles, so two destructors never release the same buffers. A new data field has to be added
// both here and in operator=.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      indexFormat(other.indexFormat),
      vertices_(other.vertices_),
      normals_(other.normals_),
      tangents_(other.tangents_),
      uv_(other.uv_),
      uv2_(other.uv2_),
      colors_(other.colors_),
      boneWeights_(other.boneWeights_),
      bindposes_(other.bindposes_),
      indices_(other.indices_),
      submeshes_(other.submeshes_),
      blendShapes_(other.blendShapes_),
      bounds_(other.bounds_),
      dynamic_(other.dynamic_) {}

// Keeps this mesh's own gpu_ and raises its own counters instead of copying the other's. A copied
// counter could equal the one recorded for the GPU copy, and the new data would then go unnoticed.
Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    indexFormat = other.indexFormat;
    vertices_ = other.vertices_;
    normals_ = other.normals_;
    tangents_ = other.tangents_;
    uv_ = other.uv_;
    uv2_ = other.uv2_;
    colors_ = other.colors_;
    boneWeights_ = other.boneWeights_;
    bindposes_ = other.bindposes_;
    indices_ = other.indices_;
    submeshes_ = other.submeshes_;
    blendShapes_ = other.blendShapes_;
    bounds_ = other.bounds_;
    dynamic_ = other.dynamic_;
    ++version_;
    ++indexVersion_;
    return *this;
}

Mesh::~Mesh() { ReleaseGpu(); }

// Asks for the device only if some handle is nonzero, then zeroes the handles so that a second
// call does nothing.
void Mesh::ReleaseGpu() {
    if (gpu_.vao || gpu_.vbo || gpu_.ibo) render::CurrentDevice().ReleaseMesh(gpu_);
    gpu_ = Gpu{};
}

std::vector<Color32> Mesh::colors32() const {
    std::vector<Color32> out;
    out.reserve(colors_.size());
    for (const Color& c : colors_) out.emplace_back(c);
    return out;
}

// Indices are checked against the vertex count only in SetIndices, so after shrinking this stream
// the caller must set the triangles again.
void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    ++version_;
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    ++version_;
}
void Mesh::SetTangents(std::vector<Vector4> t) {
    tangents_ = std::move(t);
    ++version_;
}
void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
    if (channel == 0)
        uv_ = std::move(uvs);
    else if (channel == 1)
        uv2_ = std::move(uvs);
    else
        Log::Warning("[Mesh] only uv channels 0 and 1 are kept");
    ++version_;
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    ++version_;
}
void Mesh::SetColors32(std::span<const Color32> c) {
    colors_.assign(c.begin(), c.end());
    ++version_;
}
void Mesh::SetBoneWeights(std::vector<BoneWeight> w) {
    boneWeights_ = std::move(w);
    ++version_;
}
void Mesh::SetBindposes(std::vector<Matrix4x4> m) {
    bindposes_ = std::move(m);
    ++version_;
}

// Truncation relies on the submeshes lying in order: the end of the last one kept is the new array
// length. With submeshes of 3 and 6 indices, a count of 1 keeps 0 + 3 = 3.
void Mesh::SetSubMeshCount(int count) {
    count = std::max(0, count);
    if (count < static_cast<int>(submeshes_.size())) {
        // Drop the trailing submeshes' indices.
        size_t keep =
            count == 0 ? 0 : static_cast<size_t>(submeshes_[count - 1].indexStart + submeshes_[count - 1].indexCount);
        indices_.resize(keep);
    }
    // Read after the truncation, so new empty submeshes start at the array's actual end, where
    // SetIndices will insert.
    size_t end = indices_.size();
    submeshes_.resize(count, SubMeshDescriptor{static_cast<int>(end), 0, MeshTopology::Triangles});
    ++version_;
    ++indexVersion_;
}

void Mesh::SetTriangles(std::vector<int> triangles, int submesh, bool calculateBounds) {
    if (triangles.size() % 3 != 0) {
        Log::Error("[Mesh] triangle list length " + std::to_string(triangles.size()) + " is not a multiple of 3");
        // Integer division drops the incomplete triangle: 7 indices become 7 / 3 * 3 = 6.
        triangles.resize(triangles.size() / 3 * 3);
    }
    SetIndices(std::move(triangles), MeshTopology::Triangles, submesh, calculateBounds);
}

// Replaces one submesh's range inside the shared array, adding submeshes up to that index if
// needed. One bad index empties the whole list, but the old range is still removed and both
// counters still rise.
void Mesh::SetIndices(std::vector<int> indices, MeshTopology topology, int submesh, bool calculateBounds) {
    if (submesh < 0) {
        Log::Error("[Mesh] negative submesh index");
        return;
    }
    if (submesh >= static_cast<int>(submeshes_.size())) SetSubMeshCount(submesh + 1);
    for (int i : indices) {
        if (i < 0 || i >= vertexCount()) {
            Log::Error("[Mesh] '" + name + "': index " + std::to_string(i) + " is out of range for " +
                       std::to_string(vertexCount()) + " vertices; submesh left empty");
            // The break must follow at once, because clear() invalidates the iterators this loop
            // runs on.
            indices.clear();
            break;
        }
    }
    // Taken only after SetSubMeshCount, whose resize may move the descriptors.
    SubMeshDescriptor& sm = submeshes_[submesh];
    int oldCount = sm.indexCount;
    int delta = static_cast<int>(indices.size()) - oldCount;
    indices_.erase(indices_.begin() + sm.indexStart, indices_.begin() + sm.indexStart + oldCount);
    indices_.insert(indices_.begin() + sm.indexStart, indices.begin(), indices.end());
    sm.indexCount = static_cast<int>(indices.size());
    sm.topology = topology;
    // Later ranges move by the change in length: when submesh 0 grows from 3 to 6 indices, delta
    // is 3 and submesh 1 starts at 6 instead of 3.
    for (size_t s = submesh + 1; s < submeshes_.size(); ++s) submeshes_[s].indexStart += delta;
    if (calculateBounds) RecalculateBounds();
    ++version_;
    ++indexVersion_;
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> out;
    for (size_t s = 0; s < submeshes_.size(); ++s) {
        // GetTriangles does not look at the topology, so lines and points have to be filtered out
        // here.
        if (submeshes_[s].topology != MeshTopology::Triangles) continue;
        auto tri = GetTriangles(static_cast<int>(s));
        out.insert(out.end(), tri.begin(), tri.end());
    }
    return out;
}

std::vector<int> Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) return {};
    auto view = GetIndicesView(submesh);
    return std::vector<int>(view.begin(), view.end());
}

// The span points into indices_, so it must not be kept across a change to the index lists.
std::span<const uint32_t> Mesh::GetIndicesView(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) return {};
    const SubMeshDescriptor& sm = submeshes_[submesh];
    return std::span<const uint32_t>(indices_.data() + sm.indexStart, sm.indexCount);
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Seeded from a real vertex, not zero, so a mesh far from the origin does not get a box
    // stretching back to it.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (const Vector3& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

// Sums face normals per vertex and normalizes at the end. Winding decides the side: corners
// (0,0,0), (0,1,0), (1,1,0) give (0,0,-1).
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3::zero);
    for (const SubMeshDescriptor& sm : submeshes_) {
        if (sm.topology != MeshTopology::Triangles) continue;
        // The i + 2 test skips an incomplete last triangle, which SetIndices, unlike SetTriangles,
        // lets through.
        for (int i = sm.indexStart; i + 2 < sm.indexStart + sm.indexCount; i += 3) {
            uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
            // Unnormalized cross product weights each face by its area.
            Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += face;
            n[b] += face;
            n[c] += face;
        }
    }
    for (Vector3& v : n) v = v.normalized();
    normals_ = std::move(n);
    ++version_;
}

// Solves each triangle's edges for the directions in which u and v grow, sums these per vertex,
// then makes the u direction perpendicular to the normal. If a stream has the wrong length, the
// old tangents stay.
void Mesh::RecalculateTangents() {
    if (normals_.size() != vertices_.size() || uv_.size() != vertices_.size()) {
        Log::Warning("[Mesh] '" + name + "': tangents need normals and uv for every vertex");
        return;
    }
    size_t n = vertices_.size();
    std::vector<Vector3> tan(n, Vector3::zero), bitan(n, Vector3::zero);
    for (const SubMeshDescriptor& sm : submeshes_) {
        if (sm.topology != MeshTopology::Triangles) continue;
        for (int i = sm.indexStart; i + 2 < sm.indexStart + sm.indexCount; i += 3) {
            uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
            Vector3 e1 = vertices_[b] - vertices_[a], e2 = vertices_[c] - vertices_[a];
            Vector2 d1 = uv_[b] - uv_[a], d2 = uv_[c] - uv_[a];
            float det = d1.x * d2.y - d2.x * d1.y;
            // A determinant near zero means the triangle has no area in UV space, and dividing by
            // it would blow up the sums.
            if (std::fabs(det) < 1e-12f) continue;
            float r = 1.f / det;
            Vector3 t = (e1 * d2.y - e2 * d1.y) * r;
            Vector3 bt = (e2 * d1.x - e1 * d2.x) * r;
            for (uint32_t v : {a, b, c}) tan[v] += t, bitan[v] += bt;
        }
    }
    // Fallback for vertices that get no usable direction below, such as those in no triangle.
    tangents_.assign(n, Vector4(1.f, 0.f, 0.f, 1.f));
    for (size_t i = 0; i < n; ++i) {
        Vector3 nn = normals_[i];
        Vector3 t = (tan[i] - nn * Vector3::Dot(nn, tan[i])).normalized();
        if (t.sqrMagnitude() < 1e-12f) continue;
        // The sign records whether v grows along cross(normal, tangent) or against it. Normal
        // (0,0,-1) and tangent (1,0,0) give (0,-1,0); if v grows along +y the dot product is
        // negative and w is -1.
        float w = Vector3::Dot(Vector3::Cross(nn, t), bitan[i]) < 0.f ? -1.f : 1.f;
        tangents_[i] = Vector4(t.x, t.y, t.z, w);
    }
    ++version_;
}

void Mesh::Clear(bool keepVertexLayout) {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    uv2_.clear();
    colors_.clear();
    boneWeights_.clear();
    indices_.clear();
    // The starts must be zeroed along with the counts, because SetIndices uses them as insert
    // positions in the now empty array.
    for (auto& sm : submeshes_) sm.indexStart = 0, sm.indexCount = 0;
    if (!keepVertexLayout) submeshes_.clear();
    bounds_ = Bounds();
    ++version_;
    ++indexVersion_;
}

void Mesh::UploadMeshData(bool) {
    // The device uploads on first draw; nothing to do until then.
}

// Frames of one name gather in one shape, with strictly rising weights, which the search in
// EvaluateBlendShape depends on. A rejected frame changes nothing.
void Mesh::AddBlendShapeFrame(std::string shapeName, float frameWeight, std::vector<Vector3> deltaVertices,
                              std::vector<Vector3> deltaNormals, std::vector<Vector3> deltaTangents) {
    if (deltaVertices.size() != vertices_.size()) {
        Log::Error("[Mesh] blend shape '" + shapeName + "' has " + std::to_string(deltaVertices.size()) +
                   " deltas for " + std::to_string(vertices_.size()) + " vertices");
        return;
    }
    auto it = std::find_if(blendShapes_.begin(), blendShapes_.end(), [&](auto& s) { return s.name == shapeName; });
    if (it == blendShapes_.end()) {
        blendShapes_.push_back({shapeName, {}});
        // push_back may move the array, so the iterator is taken afresh.
        it = blendShapes_.end() - 1;
    } else if (!it->frames.empty() && frameWeight <= it->frames.back().weight) {
        Log::Error("[Mesh] blend shape '" + shapeName + "' frame weights must increase");
        return;
    }
    it->frames.push_back({frameWeight, std::move(deltaVertices), std::move(deltaNormals), std::move(deltaTangents)});
    ++version_;
}

std::string Mesh::GetBlendShapeName(int index) const {
    if (index < 0 || index >= blendShapeCount()) return {};
    return blendShapes_[index].name;
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    for (int i = 0; i < blendShapeCount(); ++i)
        if (blendShapes_[i].name == shapeName) return i;
    return -1;
}

int Mesh::GetBlendShapeFrameCount(int index) const {
    if (index < 0 || index >= blendShapeCount()) return 0;
    return static_cast<int>(blendShapes_[index].frames.size());
}

void Mesh::ClearBlendShapes() {
    blendShapes_.clear();
    ++version_;
}

void Mesh::EvaluateBlendShape(int index, float weight, std::vector<Vector3>& dPos,
                              std::vector<Vector3>& dNormal) const {
    dPos.clear();
    dNormal.clear();
    if (index < 0 || index >= blendShapeCount() || blendShapes_[index].frames.empty()) return;
    const auto& frames = blendShapes_[index].frames;
    // Weight 0 is the base mesh; between frames the deltas blend linearly, beyond the last they extrapolate.
    size_t i = 0;
    while (i < frames.size() && frames[i].weight < weight) ++i;
    // Past the last frame, the final segment is reused and f exceeds 1. With deltas 1 at weight 50
    // and 3 at 100, weight 125 gives f = 1.5 and 1 + 2 * 1.5 = 4.
    if (i == frames.size()) i = frames.size() - 1;
    const BlendShapeFrame* lo = i > 0 ? &frames[i - 1] : nullptr;
    const BlendShapeFrame* hi = &frames[i];
    float w0 = lo ? lo->weight : 0.f;
    float span = hi->weight - w0;
    // A first frame of weight 0 leaves no span to divide by, so its deltas apply in full.
    float f = span != 0.f ? (weight - w0) / span : 1.f;
    size_t n = hi->dv.size();
    dPos.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Vector3 a = lo ? lo->dv[i] : Vector3::zero;
        dPos[i] = a + (hi->dv[i] - a) * f;
    }
    // Normals blend only if both frames carry equally many; otherwise dNormal stays empty.
    if (!hi->dn.empty() && (!lo || lo->dn.size() == hi->dn.size())) {
        dNormal.resize(n);
        for (size_t i = 0; i < n; ++i) {
            Vector3 a = lo ? lo->dn[i] : Vector3::zero;
            dNormal[i] = a + (hi->dn[i] - a) * f;
        }
    }
}

}  // namespace engine
