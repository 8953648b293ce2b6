#include "engine/paint/triangle_tree.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kLeafSize = 4;

// Distance along the ray to the box, or false when the ray misses it within [0, maxT].
bool RayBox(const Vector3& o, const Vector3& inv, const Vector3& lo, const Vector3& hi, float maxT, float& tNear) {
    float t0 = 0.f, t1 = maxT;
    for (int a = 0; a < 3; ++a) {
        float n = (lo[a] - o[a]) * inv[a], f = (hi[a] - o[a]) * inv[a];
        if (n > f) std::swap(n, f);
        // NaN (a zero direction through a slab face) keeps the interval as it is.
        if (n > t0) t0 = n;
        if (f < t1) t1 = f;
        if (t0 > t1) return false;
    }
    tNear = t0;
    return true;
}

float BoxDistanceSq(const Vector3& p, const Vector3& lo, const Vector3& hi) {
    float d = 0.f;
    for (int a = 0; a < 3; ++a) {
        float v = p[a] < lo[a] ? lo[a] - p[a] : (p[a] > hi[a] ? p[a] - hi[a] : 0.f);
        d += v * v;
    }
    return d;
}

// Closest point of triangle abc to p as barycentric weights (after Ericson, Real-Time Collision Detection).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.f && d2 <= 0.f) return {1, 0, 0};
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.f && d4 <= d3) return {0, 1, 0};
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) {
        float v = d1 / (d1 - d3);
        return {1 - v, v, 0};
    }
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.f && d5 <= d6) return {0, 0, 1};
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) {
        float w = d2 / (d2 - d6);
        return {1 - w, 0, w};
    }
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.f && (d4 - d3) >= 0.f && (d5 - d6) >= 0.f) {
        float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return {0, 1 - w, w};
    }
    float denom = 1.f / (va + vb + vc);
    float v = vb * denom, w = vc * denom;
    return {1 - v - w, v, w};
}

}  // namespace

void TriangleTree::Clear() {
    verts_.clear();
    tris_.clear();
    nodes_.clear();
    slotById_.clear();
}

void TriangleTree::Build(const Mesh& mesh, int submesh) {
    std::vector<int> tris, ids;
    int base = 0;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        if (mesh.GetSubMesh(s).topology != MeshTopology::Triangles) continue;
        auto view = mesh.GetIndicesView(s);
        int count = static_cast<int>(view.size() / 3);
        if (submesh < 0 || submesh == s) {
            for (int t = 0; t < count; ++t) {
                tris.insert(tris.end(), {int(view[3 * t]), int(view[3 * t + 1]), int(view[3 * t + 2])});
                ids.push_back(base + t);
            }
        }
        base += count;
    }
    Build(mesh.vertices(), std::move(tris), std::move(ids));
}

void TriangleTree::Build(std::vector<Vector3> vertices, std::vector<int> triangles, std::vector<int> ids) {
    Clear();
    verts_ = std::move(vertices);
    int n = static_cast<int>(triangles.size() / 3);
    int vc = static_cast<int>(verts_.size());
    std::vector<Vector3> centroids;
    int bad = 0, maxId = -1;
    for (int t = 0; t < n; ++t) {
        Tri tri{{triangles[3 * t], triangles[3 * t + 1], triangles[3 * t + 2]}, ids.empty() ? t : ids[t]};
        if (tri.v[0] < 0 || tri.v[1] < 0 || tri.v[2] < 0 || tri.v[0] >= vc || tri.v[1] >= vc || tri.v[2] >= vc) {
            ++bad;
            continue;
        }
        tris_.push_back(tri);
        centroids.push_back((verts_[tri.v[0]] + verts_[tri.v[1]] + verts_[tri.v[2]]) / 3.f);
        maxId = std::max(maxId, tri.id);
    }
    if (bad)
        Log::Warning("[TriangleTree] " + std::to_string(bad) + " triangles index past the vertices; they are left out");
    if (tris_.empty()) return;
    int count = static_cast<int>(tris_.size());
    std::vector<int> order(count);
    for (int i = 0; i < count; ++i) order[i] = i;
    nodes_.reserve(2 * tris_.size() / kLeafSize + 2);
    nodes_.emplace_back();
    BuildNode(0, 0, count, order, centroids);
    // Leaves name ranges of `order`; put the triangles in that order.
    std::vector<Tri> sorted(count);
    for (int i = 0; i < count; ++i) sorted[i] = tris_[order[i]];
    tris_ = std::move(sorted);
    slotById_.assign(maxId + 1, -1);
    for (int s = 0; s < static_cast<int>(tris_.size()); ++s) slotById_[tris_[s].id] = s;
}

void TriangleTree::BuildNode(int index, int first, int count, std::vector<int>& order,
                             const std::vector<Vector3>& centroids) {
    Vector3 lo = Vector3::positiveInfinity, hi = Vector3::negativeInfinity;
    Vector3 clo = Vector3::positiveInfinity, chi = Vector3::negativeInfinity;
    for (int i = first; i < first + count; ++i) {
        const Tri& tri = tris_[order[i]];
        for (int k = 0; k < 3; ++k) {
            lo = Vector3::Min(lo, verts_[tri.v[k]]);
            hi = Vector3::Max(hi, verts_[tri.v[k]]);
        }
        clo = Vector3::Min(clo, centroids[order[i]]);
        chi = Vector3::Max(chi, centroids[order[i]]);
    }
    nodes_[index].lo = lo;
    nodes_[index].hi = hi;
    if (count <= kLeafSize) {
        nodes_[index].first = first;
        nodes_[index].count = count;
        return;
    }
    Vector3 ext = chi - clo;
    int axis = ext.x >= ext.y && ext.x >= ext.z ? 0 : (ext.y >= ext.z ? 1 : 2);
    int half = count / 2;
    std::nth_element(order.begin() + first, order.begin() + first + half, order.begin() + first + count,
                     [&](int a, int b) { return centroids[a][axis] < centroids[b][axis]; });
    // nodes_ grows below: keep indices, not references.
    int left = static_cast<int>(nodes_.size());
    nodes_[index].left = left;
    nodes_.emplace_back();
    nodes_.emplace_back();
    BuildNode(left, first, half, order, centroids);
    BuildNode(left + 1, first + half, count - half, order, centroids);
}

bool TriangleTree::HitTriangle(int slot, const Vector3& o, const Vector3& d, float maxT, float& t, float& u,
                               float& v) const {
    const Tri& tri = tris_[slot];
    const Vector3& a = verts_[tri.v[0]];
    Vector3 e1 = verts_[tri.v[1]] - a, e2 = verts_[tri.v[2]] - a;
    Vector3 pv = Vector3::Cross(d, e2);
    float det = Vector3::Dot(e1, pv);
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.f / det;
    Vector3 tv = o - a;
    u = Vector3::Dot(tv, pv) * inv;
    if (u < 0.f || u > 1.f) return false;
    Vector3 qv = Vector3::Cross(tv, e1);
    v = Vector3::Dot(d, qv) * inv;
    if (v < 0.f || u + v > 1.f) return false;
    t = Vector3::Dot(e2, qv) * inv;
    return t >= 0.f && t <= maxT;
}

bool TriangleTree::Raycast(const Vector3& start, const Vector3& end, Hit& hit) const {
    hit = Hit{};
    if (nodes_.empty()) return false;
    Vector3 seg = end - start;
    float length = seg.magnitude();
    if (!(length > 0.f)) return false;
    Vector3 d = seg / length;
    Vector3 inv(1.f / d.x, 1.f / d.y, 1.f / d.z);
    float best = length;
    bool found = false;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top) {
        const Node& n = nodes_[stack[--top]];
        float tNear;
        if (!RayBox(start, inv, n.lo, n.hi, best, tNear)) continue;
        if (n.left < 0) {
            for (int s = n.first; s < n.first + n.count; ++s) {
                float t, u, v;
                if (HitTriangle(s, start, d, best, t, u, v) && (!found || t < best)) {
                    best = t;
                    found = true;
                    hit.triangle = tris_[s].id;
                    hit.barycentric = Vector3(1.f - u - v, u, v);
                }
            }
        } else if (top + 2 <= 64) {
            stack[top++] = n.left;
            stack[top++] = n.left + 1;
        }
    }
    if (!found) return false;
    hit.distance = best;
    hit.fraction = best / length;
    hit.point = start + d * best;
    return true;
}

void TriangleTree::RaycastAll(const Vector3& start, const Vector3& end, std::vector<Hit>& hits) const {
    hits.clear();
    if (nodes_.empty()) return;
    Vector3 seg = end - start;
    float length = seg.magnitude();
    if (!(length > 0.f)) return;
    Vector3 d = seg / length;
    Vector3 inv(1.f / d.x, 1.f / d.y, 1.f / d.z);
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top) {
        const Node& n = nodes_[stack[--top]];
        float tNear;
        if (!RayBox(start, inv, n.lo, n.hi, length, tNear)) continue;
        if (n.left < 0) {
            for (int s = n.first; s < n.first + n.count; ++s) {
                float t, u, v;
                if (!HitTriangle(s, start, d, length, t, u, v)) continue;
                Hit h;
                h.triangle = tris_[s].id;
                h.distance = t;
                h.fraction = t / length;
                h.barycentric = Vector3(1.f - u - v, u, v);
                h.point = start + d * t;
                hits.push_back(h);
            }
        } else if (top + 2 <= 64) {
            stack[top++] = n.left;
            stack[top++] = n.left + 1;
        }
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
    // Through an edge or a corner the neighbouring triangles all report the one crossing.
    float same = 1e-5f * std::max(length, 1.f);
    size_t keep = 0;
    for (size_t i = 0; i < hits.size(); ++i)
        if (keep == 0 || hits[i].distance - hits[keep - 1].distance > same) hits[keep++] = hits[i];
    hits.resize(keep);
}

bool TriangleTree::ClosestPoint(const Vector3& point, float maxDistance, Hit& hit) const {
    hit = Hit{};
    if (nodes_.empty() || !(maxDistance >= 0.f)) return false;
    float best = maxDistance * maxDistance;
    bool found = false;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top) {
        const Node& n = nodes_[stack[--top]];
        if (BoxDistanceSq(point, n.lo, n.hi) > best) continue;
        if (n.left < 0) {
            for (int s = n.first; s < n.first + n.count; ++s) {
                const Tri& tri = tris_[s];
                const Vector3 &a = verts_[tri.v[0]], &b = verts_[tri.v[1]], &c = verts_[tri.v[2]];
                Vector3 w = ClosestOnTriangle(point, a, b, c);
                Vector3 q = a * w.x + b * w.y + c * w.z;
                float dsq = (q - point).sqrMagnitude();
                if (dsq <= best) {
                    best = dsq;
                    found = true;
                    hit.triangle = tri.id;
                    hit.barycentric = w;
                    hit.point = q;
                }
            }
        } else if (top + 2 <= 64) {
            // Nearer child last, so it is searched first.
            const Node &l = nodes_[n.left], &r = nodes_[n.left + 1];
            bool leftFirst = BoxDistanceSq(point, l.lo, l.hi) <= BoxDistanceSq(point, r.lo, r.hi);
            stack[top++] = leftFirst ? n.left + 1 : n.left;
            stack[top++] = leftFirst ? n.left : n.left + 1;
        }
    }
    if (found) hit.distance = std::sqrt(best);
    return found;
}

void TriangleTree::Overlap(const Vector3& lo, const Vector3& hi, std::vector<int>& slots) const {
    slots.clear();
    if (nodes_.empty()) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top) {
        const Node& n = nodes_[stack[--top]];
        if (n.lo.x > hi.x || n.hi.x < lo.x || n.lo.y > hi.y || n.hi.y < lo.y || n.lo.z > hi.z || n.hi.z < lo.z)
            continue;
        if (n.left < 0) {
            for (int s = n.first; s < n.first + n.count; ++s) {
                const Tri& tri = tris_[s];
                Vector3 tlo = Vector3::Min(Vector3::Min(verts_[tri.v[0]], verts_[tri.v[1]]), verts_[tri.v[2]]);
                Vector3 thi = Vector3::Max(Vector3::Max(verts_[tri.v[0]], verts_[tri.v[1]]), verts_[tri.v[2]]);
                if (tlo.x > hi.x || thi.x < lo.x || tlo.y > hi.y || thi.y < lo.y || tlo.z > hi.z || thi.z < lo.z)
                    continue;
                slots.push_back(s);
            }
        } else if (top + 2 <= 64) {
            stack[top++] = n.left;
            stack[top++] = n.left + 1;
        }
    }
}

Bounds TriangleTree::bounds() const {
    Bounds b;
    if (!nodes_.empty()) b.SetMinMax(nodes_[0].lo, nodes_[0].hi);
    return b;
}

int TriangleTree::SlotOf(int id) const {
    return id >= 0 && id < static_cast<int>(slotById_.size()) ? slotById_[id] : -1;
}

}  // namespace engine
