/*
 * Welds a mesh's coincident vertices, then refreshes normals, bounds, tangents and volume from its
 * current positions. Bind gathers the triangle sub-meshes into one index list and builds the weld
 * groups, edge check and face lists that later passes reuse. A Commit first checks that the mesh
 * still has the bound layout, then runs the normal pass before the tangent pass, which reads those
 * normals. Both passes fill one value per face, then sum the faces around a group or vertex
 * through a FaceFan. RestoreVolume runs the normal pass on the caller's positions without writing
 * to the mesh.
 */
#include "engine/softbody/deformable_mesh.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Mixes three cell coordinates into one hash key. Different cells may collide on a key without
// causing a false weld, because the weld loop compares real distances afterwards. Negative
// coordinates simply wrap to unsigned values.
uint64_t CellKey(int64_t x, int64_t y, int64_t z) {
    return static_cast<uint64_t>(x) * 73856093ull ^ static_cast<uint64_t>(y) * 19349663ull ^
           static_cast<uint64_t>(z) * 83492791ull;
}

}  // namespace

// Works in two passes over the corners: the first fills the fixed slots and counts the overflow
// per group, the second writes the overflow. A group touched by eight corners gets six slots and
// two entries in extra; one touched by four keeps two slots on zeroFace. The value at zeroFace
// must stay zero, or Sum adds it to groups with spare slots.
void detail::FaceFan::Build(std::span<const uint32_t> corners, const int* groupOf, int groupCount, uint32_t zeroFace) {
    auto groupOfCorner = [&](size_t k) { return groupOf ? groupOf[corners[k]] : static_cast<int>(corners[k]); };
    slots.assign(static_cast<size_t>(groupCount) * kSlots, zeroFace);
    std::vector<uint8_t> used(groupCount, 0);
    std::vector<uint32_t> count(groupCount + 1, 0);
    for (size_t k = 0; k < corners.size(); ++k) {
        int g = groupOfCorner(k);
        if (used[g] < kSlots)
            slots[static_cast<size_t>(g) * kSlots + used[g]++] = static_cast<uint32_t>(k / 3);
        else
            ++count[g + 1];
    }
    extraStart.assign(groupCount + 1, 0);
    // Running sum of the overflow counts: 0, 2 and 1 for three groups give starts 0, 0, 2, 3, so
    // group g owns extra from extraStart[g] up to, not including, extraStart[g + 1].
    for (int g = 0; g < groupCount; ++g) extraStart[g + 1] = extraStart[g] + count[g + 1];
    extra.resize(extraStart.back());
    std::vector<uint32_t> fill(extraStart.begin(), extraStart.end() - 1);
    // The second pass replays the same corner order from zero, so it skips exactly the corners
    // already slotted.
    std::fill(used.begin(), used.end(), 0);
    for (size_t k = 0; k < corners.size(); ++k) {
        int g = groupOfCorner(k);
        if (used[g] < kSlots)
            ++used[g];
        else
            extra[fill[g]++] = static_cast<uint32_t>(k / 3);
    }
}

// Must run before Compute, and again when the vertex count or the triangles change, because the
// buffers Compute reuses are sized here.
void SmoothNormals::Build(std::span<const Vector3> positions, std::span<const uint32_t> triangles, float weldDistance) {
    const size_t n = positions.size();
    group_.assign(n, -1);
    groupCount_ = 0;

    Vector3 mn(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity), mx = -mn;
    for (const Vector3& p : positions)
        if (Finite(p)) mn = Vector3::Min(mn, p), mx = Vector3::Max(mx, p);
    // The box starts inverted, so without a finite position mn.x stays above mx.x and the distance
    // becomes 0. A diagonal of 2 gives 2e-5.
    if (weldDistance < 0.f) weldDistance = mn.x <= mx.x ? 1e-5f * (mx - mn).magnitude() : 0.f;

    // A zero, infinite or NaN distance takes the else branch, where each vertex is its own group.
    if (weldDistance > 0.f && std::isfinite(weldDistance)) {
        // A grid of cells one weld distance wide: a vertex's partner lies in one of the 27 cells around it.
        const double cell = weldDistance;
        const float weldSq = weldDistance * weldDistance;
        // Holds only the first vertex of each group. Later vertices are compared with these alone,
        // so welding does not chain: at distance 1, x positions 0, 0.8 and 1.6 get groups 0, 0 and
        // 1, though the last two are 0.8 apart.
        std::unordered_multimap<uint64_t, int> reps;
        reps.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            const Vector3& p = positions[i];
            double fx = std::floor(p.x / cell), fy = std::floor(p.y / cell), fz = std::floor(p.z / cell);
            // Such a vertex gets its own group and is never offered as a partner. The bound keeps
            // the int64 casts below in range, since converting NaN or too large a double is
            // undefined.
            if (!Finite(p) || std::fabs(fx) > 1e15 || std::fabs(fy) > 1e15 || std::fabs(fz) > 1e15) {
                group_[i] = groupCount_++;
                continue;
            }
            int64_t cx = static_cast<int64_t>(fx), cy = static_cast<int64_t>(fy), cz = static_cast<int64_t>(fz);
            int found = -1;
            for (int dx = -1; dx <= 1 && found < 0; ++dx)
                for (int dy = -1; dy <= 1 && found < 0; ++dy)
                    for (int dz = -1; dz <= 1 && found < 0; ++dz) {
                        // One key can return several candidates: a cell's diagonal is longer than
                        // the weld distance, so two groups may start in one cell.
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
    corners_.reserve(triangles.size());
    size_t dropped = 0;
    // One or two leftover indices at the end form no triangle and are ignored.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= n || b >= n || c >= n) {
            ++dropped;
            continue;
        }
        corners_.insert(corners_.end(), {a, b, c});
    }
    if (dropped)
        Log::Error("[SmoothNormals] dropped " + std::to_string(dropped) + " triangles with indices beyond " +
                   std::to_string(n) + " vertices");
    const size_t triangleCount = corners_.size() / 3;

    fan_.Build(corners_, group_.data(), groupCount_, static_cast<uint32_t>(triangleCount));
    // The spare face at index triangleCount is the zero that unused fan slots point to, so Compute
    // must not write it.
    faces_.assign(triangleCount + 1, Vector3::zero);

    // Closed when every welded edge of a non-degenerate triangle is shared by exactly two triangles.
    std::unordered_map<uint64_t, int> edgeUses;
    edgeUses.reserve(corners_.size());
    for (size_t t = 0; t < corners_.size(); t += 3) {
        uint32_t g[3] = {static_cast<uint32_t>(group_[corners_[t]]), static_cast<uint32_t>(group_[corners_[t + 1]]),
                         static_cast<uint32_t>(group_[corners_[t + 2]])};
        // Welding can collapse a triangle onto two groups or one. Counting its edges would push a
        // shared edge past two uses and make a closed surface look open.
        if (g[0] == g[1] || g[1] == g[2] || g[0] == g[2]) continue;
        for (int e = 0; e < 3; ++e) {
            // Sorting makes both directions of an edge meet in one key: 7 to 3 and 3 to 7 both
            // store 3 in the high half and 7 in the low.
            uint64_t lo = std::min(g[e], g[(e + 1) % 3]), hi = std::max(g[e], g[(e + 1) % 3]);
            ++edgeUses[lo << 32 | hi];
        }
    }
    // A tetrahedron has six edges used twice and is closed; a lone triangle has three used once
    // and is open. A surface with no usable edge counts as open.
    closed_ = !edgeUses.empty() &&
              std::all_of(edgeUses.begin(), edgeUses.end(), [](const auto& kv) { return kv.second == 2; });
    accum_.assign(groupCount_, Vector3::zero);
    area_ = volume_ = 0.f;
}

void SmoothNormals::Compute(std::span<const Vector3> positions, std::span<Vector3> normals, bool measures) {
    // A count mismatch returns before anything is written, so the normals and the last measures
    // stay as they were.
    if (positions.size() != group_.size() || normals.size() != group_.size()) {
        Log::Error("[SmoothNormals] " + std::to_string(positions.size()) + " positions and " +
                   std::to_string(normals.size()) + " normals for " + std::to_string(group_.size()) + " vertices");
        return;
    }
    const Vector3* p = positions.data();
    const uint32_t* c = corners_.data();
    Vector3* faces = faces_.data();
    const size_t triangles = faces_.size() - 1;  // the last face is the zero padding
    // The unnormalised cross product weights each face by its area.
    for (size_t t = 0; t < triangles; ++t) {
        const Vector3 a = p[c[3 * t]];
        faces[t] = Vector3::Cross(p[c[3 * t + 1]] - a, p[c[3 * t + 2]] - a);
    }
    if (measures) {
        // The cross product's length is twice the face's area, and its dot with a corner is six
        // times the signed volume of the tetrahedron reaching to the origin. Corners (0,0,1),
        // (1,0,1), (0,1,1) give cross (0,0,1), area 0.5 and volume 1/6. On a closed surface the
        // origin's position cancels out.
        double area = 0.0, volume = 0.0;
        for (size_t t = 0; t < triangles; ++t) {
            area += faces[t].magnitude();
            volume += Vector3::Dot(p[c[3 * t]], faces[t]);
        }
        area_ = static_cast<float>(area * 0.5);
        volume_ = static_cast<float>(volume / 6.0);
    }
    Vector3* acc = accum_.data();
    for (int g = 0; g < groupCount_; ++g) {
        Vector3 sum = fan_.Sum(faces, g);
        float sq = sum.sqrMagnitude();
        // Too small or not finite: marked zero, and its vertices keep their previous normal.
        acc[g] = sq > 1e-30f && sq < Mathf::Infinity ? sum * (1.f / std::sqrt(sq)) : Vector3::zero;
    }
    const int* grp = group_.data();
    Vector3* out = normals.data();
    for (size_t i = 0, n = group_.size(); i < n; ++i) {
        const Vector3& v = acc[grp[i]];
        // Vertices of one group copy the same value, which is what hides the seam between them.
        if (v.x != 0.f || v.y != 0.f || v.z != 0.f) out[i] = v;
    }
}

bool DeformableMesh::Bind(std::shared_ptr<Mesh> mesh, float weldDistance) {
    // Runs before the checks, so a failed Bind leaves the object unbound rather than holding the
    // previous mesh.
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
    // Sub-meshes are joined into one list, so an edge shared across two of them is still smoothed
    // and still counts as shared.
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
        // The mesh's own normals are kept as the rest normals; this pass is run for its area and
        // volume, and its normals go into a throwaway copy.
        measured = restNormals_;
        topology_.Compute(restVertices_, measured, true);
    } else {
        // Compute leaves a vertex without a usable face untouched, so the up vector gives it a
        // unit normal to keep.
        restNormals_.assign(n, Vector3::up);
        topology_.Compute(restVertices_, restNormals_, true);
        mesh_->SetNormals(restNormals_);
    }
    restVolume_ = topology_.volume();
    restArea_ = topology_.area();
    mesh_->RecalculateBounds();
    // Read after the bounds are refreshed; RestoreVolume uses this diagonal to cap its step.
    restSize_ = mesh_->bounds().size().magnitude();
    // A mesh that carries tangents will want them kept: size their buffers now, not mid-frame.
    if (mesh_->tangents().size() == n && mesh_->uv().size() == n) PrepareTangents();
    countWarned_ = false;
    return true;
}

void DeformableMesh::Unbind() {
    mesh_.reset();
    restVertices_.clear();
    restNormals_.clear();
    scratchNormals_.clear();
    vertexFan_ = detail::FaceFan();
    uvInverse_.clear();
    // Being empty is what tells ComputeTangents to prepare its buffers for the next mesh.
    faceTan_.clear();
    faceBitan_.clear();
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

// Needs a bound mesh. Moved positions are not a mismatch; a changed vertex or normal count or
// index version is. Returns false if binding again fails, which leaves the object unbound.
bool DeformableMesh::StillMatches() {
    const size_t n = restVertices_.size();
    if (mesh_->vertices().size() == n && mesh_->normals().size() == n && mesh_->indexVersion() == boundIndexVersion_)
        return true;
    // Someone rebuilt the mesh under us: take its new shape as the rest shape.
    Log::Warning("[DeformableMesh] mesh '" + mesh_->name + "' was rebuilt (" + std::to_string(n) + " -> " +
                 std::to_string(mesh_->vertices().size()) + " vertices); bound again to its new shape");
    // Bind begins by dropping mesh_, so a separate reference keeps the mesh alive through the
    // call.
    std::shared_ptr<Mesh> mesh = mesh_;
    return Bind(std::move(mesh), weldDistance_);
}

void DeformableMesh::Commit(uint8_t what) {
    if (!mesh_ || !StillMatches()) return;
    // Measures come out of the normal pass, so asking for them alone still rewrites the normals.
    if (what & (kUpdateNormals | kUpdateMeasures))
        topology_.Compute(mesh_->vertices(), mesh_->normalsMutable(), (what & kUpdateMeasures) != 0);
    if (what & kUpdateBounds) mesh_->RecalculateBounds();
    // Runs after the normal pass because tangents are made perpendicular to the mesh's current
    // normals.
    if (what & kUpdateTangents) ComputeTangents();
    mesh_->MarkModified();
}

void DeformableMesh::Commit(std::span<const Vector3> positions, uint8_t what) {
    if (!mesh_) return;
    if (positions.size() != restVertices_.size()) {
        if (!countWarned_)
            Log::Error("[DeformableMesh] " + std::to_string(positions.size()) + " positions for mesh '" + mesh_->name +
                       "' of " + std::to_string(restVertices_.size()) + " vertices; ignored");
        // Stays set until the next Bind, so a caller that is wrong each frame logs once.
        countWarned_ = true;
        return;
    }
    if (!StillMatches()) return;
    std::copy(positions.begin(), positions.end(), mesh_->verticesMutable().begin());
    Commit(what);
}

// Restores positions, normals and bounds; tangents and the last measured area and volume are not
// recomputed.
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
    // Seeds the scratch with unit normals, since Compute keeps the old value where faces have no
    // area. Later calls start from the previous call's result.
    if (scratchNormals_.size() != positions.size()) scratchNormals_ = restNormals_;
    topology_.Compute(positions, scratchNormals_, true);
    const float volume = topology_.volume(), area = topology_.area();
    // The negated comparison also rejects a NaN area, which would otherwise spread into each
    // position.
    if (!(area > 1e-12f) || !std::isfinite(volume) || !std::isfinite(area)) return 0.f;
    // One step never moves the surface further than the rest shape's own size.
    const float limit = restSize_ + 1e-6f;
    // For a sphere of radius 1 and a target 10% larger, this gives about 0.419 / 12.57 = 0.0333,
    // where the exact growth is 0.0323. Repeated calls close the remaining gap.
    const float offset = Mathf::Clamp((targetVolume - volume) / area, -limit, limit);
    for (size_t i = 0; i < positions.size(); ++i) positions[i] += scratchNormals_[i] * offset;
    return offset;
}

void DeformableMesh::PrepareTangents() {
    // Only triangles whose indices are valid, as the normal pass keeps them.
    const uint32_t n = static_cast<uint32_t>(restVertices_.size());
    std::vector<uint32_t> valid;
    valid.reserve(triangles_.size());
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3)
        if (triangles_[t] < n && triangles_[t + 1] < n && triangles_[t + 2] < n)
            valid.insert(valid.end(), {triangles_[t], triangles_[t + 1], triangles_[t + 2]});
    // Face t in this filtered list must line up with uvInverse_[t] and the fan's face numbers.
    triangles_ = std::move(valid);
    const size_t faces = triangles_.size() / 3;
    // With no group table each vertex gathers its own faces, so the two sides of a uv seam keep
    // separate tangents.
    vertexFan_.Build(triangles_, nullptr, static_cast<int>(n), static_cast<uint32_t>(faces));
    faceTan_.assign(faces + 1, Vector3::zero);
    faceBitan_.assign(faces + 1, Vector3::zero);
    // The uv never moves, so each face's uv-space inverse is worked out once: tangent = e1 * a + e2 * b,
    // bitangent = e1 * c + e2 * d (all zero for a face without uv area).
    const auto& uv = mesh_->uv();
    uvInverse_.assign(faces, Vector4(0.f, 0.f, 0.f, 0.f));
    if (uv.size() != n) return;
    for (size_t t = 0; t < faces; ++t) {
        uint32_t a = triangles_[3 * t], b = triangles_[3 * t + 1], c = triangles_[3 * t + 2];
        Vector2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
        float det = d1.x * d2.y - d2.x * d1.y;
        // Written negated so that a NaN determinant is skipped too; the face then keeps zeros and
        // adds nothing to its vertices.
        if (!(std::fabs(det) >= 1e-12f)) continue;
        float r = 1.f / det;
        // With uv corners (0,0), (2,0), (0,2), det is 4 and the result is (0.5, 0, 0, 0.5):
        // tangent e1 / 2, bitangent e2 / 2.
        uvInverse_[t] = Vector4(d2.y * r, -d1.y * r, -d2.x * r, d1.x * r);
    }
}

void DeformableMesh::ComputeTangents() {
    const size_t n = restVertices_.size();
    if (mesh_->uv().size() != n) return;
    auto& tangents = mesh_->tangentsMutable();
    // The default gives vertices that never get a usable sum a valid tangent.
    if (tangents.size() != n) tangents.assign(n, Vector4(1.f, 0.f, 0.f, 1.f));
    if (faceTan_.empty()) PrepareTangents();
    const Vector3* v = mesh_->vertices().data();
    const uint32_t* c = triangles_.data();
    const Vector4* inv = uvInverse_.data();
    Vector3* ft = faceTan_.data();
    Vector3* fb = faceBitan_.data();
    for (size_t t = 0, faces = uvInverse_.size(); t < faces; ++t) {
        const Vector3 p = v[c[3 * t]];
        const Vector3 e1 = v[c[3 * t + 1]] - p, e2 = v[c[3 * t + 2]] - p;
        const Vector4 k = inv[t];
        ft[t] = e1 * k.x + e2 * k.y;
        fb[t] = e1 * k.z + e2 * k.w;
    }
    const Vector3* normals = mesh_->normals().data();
    for (size_t i = 0; i < n; ++i) {
        Vector3 nn = normals[i];
        Vector3 sum = vertexFan_.Sum(ft, static_cast<int>(i));
        // Removes the part along the normal: normal (0,0,1) and sum (3,0,4) leave (3,0,0), which
        // normalises to (1,0,0).
        Vector3 t = sum - nn * Vector3::Dot(nn, sum);
        float sq = t.sqrMagnitude();
        if (!(sq > 1e-20f) || !(sq < Mathf::Infinity)) continue;  // keeps the last tangent
        t *= 1.f / std::sqrt(sq);
        // The sign records mirrored uv. With normal (0,0,1) and tangent (1,0,0) the cross is
        // (0,1,0); a bitangent sum of (0,-2,0) gives a dot of -2, so w is -1.
        float w = Vector3::Dot(Vector3::Cross(nn, t), vertexFan_.Sum(fb, static_cast<int>(i))) < 0.f ? -1.f : 1.f;
        tangents[i] = Vector4(t.x, t.y, t.z, w);
    }
}

}  // namespace engine
