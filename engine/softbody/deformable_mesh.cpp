#include "engine/softbody/deformable_mesh.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

uint64_t CellKey(int64_t x, int64_t y, int64_t z) {
    return static_cast<uint64_t>(x) * 73856093ull ^ static_cast<uint64_t>(y) * 19349663ull ^
           static_cast<uint64_t>(z) * 83492791ull;
}

}  // namespace

void SmoothNormals::Build(std::span<const Vector3> positions, std::span<const uint32_t> triangles, float weldDistance) {
    const size_t n = positions.size();
    group_.assign(n, -1);
    groupCount_ = 0;

    Vector3 mn(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity), mx = -mn;
    for (const Vector3& p : positions)
        if (Finite(p)) mn = Vector3::Min(mn, p), mx = Vector3::Max(mx, p);
    if (weldDistance < 0.f) weldDistance = mn.x <= mx.x ? 1e-5f * (mx - mn).magnitude() : 0.f;

    if (weldDistance > 0.f && std::isfinite(weldDistance)) {
        // A grid of cells one weld distance wide: a vertex's partner lies in one of the 27 cells around it.
        const double cell = weldDistance;
        const float weldSq = weldDistance * weldDistance;
        std::unordered_multimap<uint64_t, int> reps;
        reps.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            const Vector3& p = positions[i];
            double fx = std::floor(p.x / cell), fy = std::floor(p.y / cell), fz = std::floor(p.z / cell);
            if (!Finite(p) || std::fabs(fx) > 1e15 || std::fabs(fy) > 1e15 || std::fabs(fz) > 1e15) {
                group_[i] = groupCount_++;
                continue;
            }
            int64_t cx = static_cast<int64_t>(fx), cy = static_cast<int64_t>(fy), cz = static_cast<int64_t>(fz);
            int found = -1;
            for (int dx = -1; dx <= 1 && found < 0; ++dx)
                for (int dy = -1; dy <= 1 && found < 0; ++dy)
                    for (int dz = -1; dz <= 1 && found < 0; ++dz) {
                        auto range = reps.equal_range(CellKey(cx + dx, cy + dy, cz + dz));
                        for (auto it = range.first; it != range.second; ++it)
                            if ((positions[it->second] - p).sqrMagnitude() <= weldSq) {
                                found = it->second;
                                break;
                            }
                    }
            if (found >= 0) {
                group_[i] = group_[found];
            } else {
                group_[i] = groupCount_++;
                reps.emplace(CellKey(cx, cy, cz), static_cast<int>(i));
            }
        }
    } else {
        for (size_t i = 0; i < n; ++i) group_[i] = groupCount_++;
    }

    corners_.clear();
    cornerGroups_.clear();
    corners_.reserve(triangles.size());
    cornerGroups_.reserve(triangles.size());
    size_t dropped = 0;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= n || b >= n || c >= n) {
            ++dropped;
            continue;
        }
        corners_.insert(corners_.end(), {a, b, c});
        cornerGroups_.insert(cornerGroups_.end(), {static_cast<uint32_t>(group_[a]), static_cast<uint32_t>(group_[b]),
                                                   static_cast<uint32_t>(group_[c])});
    }
    if (dropped)
        Log::Error("[SmoothNormals] dropped " + std::to_string(dropped) + " triangles with indices beyond " +
                   std::to_string(n) + " vertices");

    // Closed when every welded edge of a non-degenerate triangle is shared by exactly two triangles.
    std::unordered_map<uint64_t, int> edgeUses;
    edgeUses.reserve(cornerGroups_.size());
    for (size_t t = 0; t < cornerGroups_.size(); t += 3) {
        uint32_t g[3] = {cornerGroups_[t], cornerGroups_[t + 1], cornerGroups_[t + 2]};
        if (g[0] == g[1] || g[1] == g[2] || g[0] == g[2]) continue;
        for (int e = 0; e < 3; ++e) {
            uint64_t lo = std::min(g[e], g[(e + 1) % 3]), hi = std::max(g[e], g[(e + 1) % 3]);
            ++edgeUses[lo << 32 | hi];
        }
    }
    closed_ = !edgeUses.empty() &&
              std::all_of(edgeUses.begin(), edgeUses.end(), [](const auto& kv) { return kv.second == 2; });
    accum_.assign(groupCount_, Vector3::zero);
    area_ = volume_ = 0.f;
}

void SmoothNormals::Compute(std::span<const Vector3> positions, std::span<Vector3> normals, bool measures) {
    if (positions.size() != group_.size() || normals.size() != group_.size()) {
        Log::Error("[SmoothNormals] " + std::to_string(positions.size()) + " positions and " +
                   std::to_string(normals.size()) + " normals for " + std::to_string(group_.size()) + " vertices");
        return;
    }
    std::fill(accum_.begin(), accum_.end(), Vector3::zero);
    const Vector3* p = positions.data();
    Vector3* acc = accum_.data();
    const uint32_t* c = corners_.data();
    const uint32_t* g = cornerGroups_.data();
    const size_t corners = corners_.size();
    double area = 0.0, volume = 0.0;
    if (measures) {
        for (size_t t = 0; t < corners; t += 3) {
            const Vector3 a = p[c[t]];
            // The unnormalised cross product weights each face by its area.
            Vector3 f = Vector3::Cross(p[c[t + 1]] - a, p[c[t + 2]] - a);
            acc[g[t]] += f;
            acc[g[t + 1]] += f;
            acc[g[t + 2]] += f;
            area += f.magnitude();
            volume += Vector3::Dot(a, f);
        }
    } else {
        for (size_t t = 0; t < corners; t += 3) {
            const Vector3 a = p[c[t]];
            Vector3 f = Vector3::Cross(p[c[t + 1]] - a, p[c[t + 2]] - a);
            acc[g[t]] += f;
            acc[g[t + 1]] += f;
            acc[g[t + 2]] += f;
        }
    }
    for (Vector3& v : accum_) {
        float sq = v.sqrMagnitude();
        // Too small or not finite: marked zero, and its vertices keep their previous normal.
        if (sq > 1e-30f && sq < Mathf::Infinity) v *= 1.f / std::sqrt(sq);
        else v = Vector3::zero;
    }
    const int* grp = group_.data();
    for (size_t i = 0, n = group_.size(); i < n; ++i) {
        const Vector3& v = acc[grp[i]];
        if (v.x != 0.f || v.y != 0.f || v.z != 0.f) normals[i] = v;
    }
    if (measures) {
        area_ = static_cast<float>(area * 0.5);
        volume_ = static_cast<float>(volume / 6.0);
    }
}

bool DeformableMesh::Bind(std::shared_ptr<Mesh> mesh, float weldDistance) {
    Unbind();
    if (!mesh) {
        Log::Error("[DeformableMesh] no mesh to bind");
        return false;
    }
    if (mesh->vertexCount() == 0) {
        Log::Error("[DeformableMesh] mesh '" + mesh->name + "' has no vertices to deform");
        return false;
    }
    mesh_ = std::move(mesh);
    mesh_->MarkDynamic();
    weldDistance_ = weldDistance;
    boundIndexVersion_ = mesh_->indexVersion();
    const size_t n = mesh_->vertices().size();
    restVertices_ = mesh_->vertices();
    triangles_.clear();
    for (int s = 0; s < mesh_->subMeshCount(); ++s) {
        if (mesh_->GetSubMesh(s).topology != MeshTopology::Triangles) continue;
        auto view = mesh_->GetIndicesView(s);
        triangles_.insert(triangles_.end(), view.begin(), view.end());
    }
    topology_.Build(restVertices_, triangles_, weldDistance);

    std::vector<Vector3> measured;
    if (mesh_->normals().size() == n) {
        restNormals_ = mesh_->normals();
        measured = restNormals_;
        topology_.Compute(restVertices_, measured, true);
    } else {
        restNormals_.assign(n, Vector3::up);
        topology_.Compute(restVertices_, restNormals_, true);
        mesh_->SetNormals(restNormals_);
    }
    restVolume_ = topology_.volume();
    restArea_ = topology_.area();
    mesh_->RecalculateBounds();
    restSize_ = mesh_->bounds().size().magnitude();
    countWarned_ = false;
    return true;
}

void DeformableMesh::Unbind() {
    mesh_.reset();
    restVertices_.clear();
    restNormals_.clear();
    scratchNormals_.clear();
    tan_.clear();
    bitan_.clear();
    triangles_.clear();
    topology_ = SmoothNormals();
    restVolume_ = restArea_ = 0.f;
}

std::span<Vector3> DeformableMesh::vertices() {
    if (!mesh_) return {};
    return mesh_->verticesMutable();
}

std::span<const Vector3> DeformableMesh::normals() const {
    if (!mesh_) return {};
    return mesh_->normals();
}

bool DeformableMesh::StillMatches() {
    const size_t n = restVertices_.size();
    if (mesh_->vertices().size() == n && mesh_->normals().size() == n && mesh_->indexVersion() == boundIndexVersion_)
        return true;
    // Someone rebuilt the mesh under us: take its new shape as the rest shape.
    Log::Warning("[DeformableMesh] mesh '" + mesh_->name + "' was rebuilt (" + std::to_string(n) + " -> " +
                 std::to_string(mesh_->vertices().size()) + " vertices); bound again to its new shape");
    std::shared_ptr<Mesh> mesh = mesh_;
    return Bind(std::move(mesh), weldDistance_);
}

void DeformableMesh::Commit(uint8_t what) {
    if (!mesh_ || !StillMatches()) return;
    if (what & (kUpdateNormals | kUpdateMeasures))
        topology_.Compute(mesh_->vertices(), mesh_->normalsMutable(), (what & kUpdateMeasures) != 0);
    if (what & kUpdateBounds) mesh_->RecalculateBounds();
    if (what & kUpdateTangents) ComputeTangents();
    mesh_->MarkModified();
}

void DeformableMesh::Commit(std::span<const Vector3> positions, uint8_t what) {
    if (!mesh_) return;
    if (positions.size() != restVertices_.size()) {
        if (!countWarned_)
            Log::Error("[DeformableMesh] " + std::to_string(positions.size()) + " positions for mesh '" + mesh_->name +
                       "' of " + std::to_string(restVertices_.size()) + " vertices; ignored");
        countWarned_ = true;
        return;
    }
    if (!StillMatches()) return;
    std::copy(positions.begin(), positions.end(), mesh_->verticesMutable().begin());
    Commit(what);
}

void DeformableMesh::ResetToRest() {
    if (!mesh_ || !StillMatches()) return;
    std::copy(restVertices_.begin(), restVertices_.end(), mesh_->verticesMutable().begin());
    std::copy(restNormals_.begin(), restNormals_.end(), mesh_->normalsMutable().begin());
    mesh_->RecalculateBounds();
    mesh_->MarkModified();
}

float DeformableMesh::RestoreVolume(std::span<Vector3> positions, float targetVolume) {
    if (!mesh_ || !topology_.closed() || positions.size() != restVertices_.size() || !std::isfinite(targetVolume))
        return 0.f;
    if (scratchNormals_.size() != positions.size()) scratchNormals_ = restNormals_;
    topology_.Compute(positions, scratchNormals_, true);
    const float volume = topology_.volume(), area = topology_.area();
    if (!(area > 1e-12f) || !std::isfinite(volume) || !std::isfinite(area)) return 0.f;
    // One step never moves the surface further than the rest shape's own size.
    const float limit = restSize_ + 1e-6f;
    const float offset = Mathf::Clamp((targetVolume - volume) / area, -limit, limit);
    for (size_t i = 0; i < positions.size(); ++i) positions[i] += scratchNormals_[i] * offset;
    return offset;
}

void DeformableMesh::ComputeTangents() {
    const size_t n = restVertices_.size();
    const auto& uv = mesh_->uv();
    if (uv.size() != n) return;
    auto& tangents = mesh_->tangentsMutable();
    if (tangents.size() != n) tangents.assign(n, Vector4(1.f, 0.f, 0.f, 1.f));
    if (tan_.size() != n) tan_.resize(n), bitan_.resize(n);
    std::fill(tan_.begin(), tan_.end(), Vector3::zero);
    std::fill(bitan_.begin(), bitan_.end(), Vector3::zero);
    const auto& v = mesh_->vertices();
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        Vector3 e1 = v[b] - v[a], e2 = v[c] - v[a];
        Vector2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
        float det = d1.x * d2.y - d2.x * d1.y;
        if (!(std::fabs(det) >= 1e-12f)) continue;
        float r = 1.f / det;
        Vector3 tu = (e1 * d2.y - e2 * d1.y) * r;
        Vector3 tv = (e2 * d1.x - e1 * d2.x) * r;
        for (uint32_t i : {a, b, c}) tan_[i] += tu, bitan_[i] += tv;
    }
    const auto& normals = mesh_->normals();
    for (size_t i = 0; i < n; ++i) {
        Vector3 nn = normals[i];
        Vector3 t = (tan_[i] - nn * Vector3::Dot(nn, tan_[i])).normalized();
        if (!(t.sqrMagnitude() > 1e-12f)) continue;  // keeps the last tangent
        float w = Vector3::Dot(Vector3::Cross(nn, t), bitan_[i]) < 0.f ? -1.f : 1.f;
        tangents[i] = Vector4(t.x, t.y, t.z, w);
    }
}

}  // namespace engine
