/*
 * Turns the outline of a turned piece into meshes: a solid revolved around the x axis with a cap
 * at both ends, and flat strips mirrored across that axis. The solid is built in stages: outline
 * points become rings with normals, the rings become vertices by way of a sine table shared by all
 * pieces, and the caps reuse the first and last ring. The caller's scratch object carries buffers
 * and a record of the last triangle layout from one build to the next, so a change of shape alone
 * leaves the triangles in place. The strips serve both the silhouette and the pattern shapes.
 */
#include "games/crafting/woodturning/turning_mesh.h"

#include <algorithm>
#include <cmath>

#include "games/crafting/woodturning/turning_profile.h"

namespace games::woodturning {

using engine::Vector2;
using engine::Vector3;

std::vector<float> SinCosTable::sinValues, SinCosTable::cosValues;
bool SinCosTable::calculated = false;

void SinCosTable::Calculate(int segments) {
    // One table serves every piece; a piece with another count gets a table of its own size rather
    // than reading past the end of the old one.
    if (segments < 1 || (calculated && Segments() == segments)) return;
    calculated = true;
    // There is one entry more than there are segments, as the last repeats the first angle to
    // close the ring. With 4 segments, entries 0 and 4 both point along the start direction.
    sinValues.assign(static_cast<size_t>(segments) + 1, 0.f);
    cosValues.assign(static_cast<size_t>(segments) + 1, 0.f);
    const float step = 6.2831855f / static_cast<float>(segments);
    for (int i = 0; i <= segments; ++i) {
        float a = static_cast<float>(i) * step;
        sinValues[static_cast<size_t>(i)] = std::sin(a);
        cosValues[static_cast<size_t>(i)] = std::cos(a);
    }
}

void BuildRevolvedMesh(const RevolveInput& in, engine::Mesh& mesh, RevolveScratch& scratch) {
    if (!in.edge || in.edge->size() < 2 || in.segments < 1) {
        mesh.Clear();
        // No valid segment count equals -1, so the next good build is sure to write its triangles
        // again.
        scratch.builtSegments = -1;
        return;
    }
    const std::vector<Vector2>& E = *in.edge;
    const int L = static_cast<int>(E.size());
    const int N = in.segments;
    SinCosTable::Calculate(N);
    const float x0 = in.origin.x, y0 = in.origin.y;

    auto& rings = scratch.rings;
    rings.clear();
    rings.push_back({MathExtension::CrossWithNormalization(E[1] - E[0]), 0, 0});
    for (int c = 1; c <= L - 2; ++c) {
        Vector2 f = E[static_cast<size_t>(c)] - E[static_cast<size_t>(c - 1)];
        Vector2 g = E[static_cast<size_t>(c + 1)] - E[static_cast<size_t>(c)];
        // The segments are not normalised, so length counts as well as angle. (1, 0) then (0, 1)
        // has dot 0 and total length 2, and the point gets two rings, one normal each, for a hard
        // edge. (1, 0) then (1, 0.2) has dot 1 and gets one. Two segments of 0.1 stay below the
        // length limit and get one too.
        if (Vector2::Dot(f, g) < 0.75f && f.magnitude() + g.magnitude() > 0.5f) {
            rings.push_back({MathExtension::Cross(f), c, 0});
            // Skip 1 means no faces back to the ring before, which lies at the same place.
            rings.push_back({MathExtension::Cross(g), c, 1});
        } else {
            rings.push_back({MathExtension::Cross(f), c, 0});
        }
    }
    rings.push_back(
        {MathExtension::CrossWithNormalization(E[static_cast<size_t>(L - 1)] - E[static_cast<size_t>(L - 2)]), L - 1,
         0});
    const int P = static_cast<int>(rings.size());
    // The indices depend only on the segment count, the ring count and the skip flags. The index
    // version must match too, or someone else has changed the mesh's triangles since.
    bool sameTriangles = scratch.builtSegments == N && scratch.builtIndexVersion == mesh.indexVersion() &&
                         scratch.builtSkips.size() == rings.size();
    for (size_t i = 0; sameTriangles && i < rings.size(); ++i) sameTriangles = scratch.builtSkips[i] == rings[i].skip;

    // The streams reuse the mesh's own storage from the last rebuild.
    const size_t V = static_cast<size_t>(P * (N + 1) + 2 * N + 4);
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv;
    // From here until the setters below, the mesh does not hold its streams, so nothing in between
    // may return early.
    positions.swap(mesh.verticesMutable());
    normals.swap(mesh.normalsMutable());
    uv.swap(mesh.uvMutable());
    positions.resize(V);
    normals.resize(V);
    uv.resize(V);
    std::vector<Vector2>& uv2 = scratch.uv2;
    uv2.resize(V);
    std::vector<int>& triangles = scratch.triangles;
    triangles.clear();
    int* tri = nullptr;
    if (!sameTriangles) {
        int faced = 0;
        // This count must match the faces written below, since tri runs through the buffer
        // unchecked. Three rings without skips and N = 4 need 48 indices for the sides and 24 for
        // the caps.
        for (int i = 1; i < P; ++i) faced += rings[static_cast<size_t>(i)].skip == 0 ? 1 : 0;
        triangles.resize(static_cast<size_t>(6 * N * faced + 6 * N));
        tri = triangles.data();
    }

    // The box is read off the rings (each a circle around the axis), not off every vertex.
    float minX = E[0].x - x0, maxX = minX, maxR = 0.f;
    for (int i = 0; i < P; ++i) {
        const auto& ring = rings[static_cast<size_t>(i)];
        const Vector2 e = E[static_cast<size_t>(ring.edgeIndex)];
        const Vector2 n = ring.baseNormal;
        const float r = e.y - y0;
        minX = std::min(minX, e.x - x0);
        maxX = std::max(maxX, e.x - x0);
        maxR = std::max(maxR, std::abs(r));
        // If width is the outline's extent in x, u runs from 0.1 at the first point to 0.9 at the
        // last.
        const float u = 0.1f + 0.8f * (e.x - E[0].x) / in.width;
        // Around the ring the normal keeps its length: one root per ring.
        const float length = std::sqrt(n.x * n.x + n.y * n.y);
        // Two equal neighbouring points give no direction. The normal then becomes zero instead of
        // dividing by zero.
        const float inv = length > 1e-5f ? 1.f / length : 0.f;
        const float nx = n.x * inv, ny = n.y * inv;
        const float v0 = r / in.height;
        for (int j = 0; j <= N; ++j) {
            const float s = SinCosTable::GetSinValue(j), co = SinCosTable::GetCosValue(j);
            const int v = i * (N + 1) + j;
            const size_t vi = static_cast<size_t>(v);
            positions[vi] = {e.x - x0, r * s, r * co};
            uv[vi] = {u, 0.8f * static_cast<float>(j) / static_cast<float>(N)};
            uv2[vi] = {0.f, v0};
            normals[vi] = {nx, ny * s, ny * co};
            if (tri && i > 0 && ring.skip == 0 && j < N) {
                // Two triangles join this ring to the one before. With N = 4, i = 1 and j = 0 they
                // are 5, 6, 0 and 0, 6, 1.
                tri[0] = v, tri[1] = v + 1, tri[2] = v - N - 1, tri[3] = v - N - 1, tri[4] = v + 1, tri[5] = v - N;
                tri += 6;
            }
        }
    }

    // A cap copies its rim vertices because their normals point along the axis, not outwards. Its
    // texture is a disc of radius 0.09 around v = 0.9, clear of the sides, which end at 0.8. The
    // winding is reversed between the ends so that they face opposite ways.
    auto cap = [&](int centre, int ring, float x, float uc, float side, bool leftWinding) {
        const size_t ci = static_cast<size_t>(centre);
        positions[ci] = {x, 0.f, 0.f};
        uv[ci] = {uc, 0.9f};
        uv2[ci] = {0.f, 0.f};
        normals[ci] = {side, 0.f, 0.f};
        for (int j = 0; j <= N; ++j) {
            const size_t rim = static_cast<size_t>(centre + 1 + j);
            positions[rim] = positions[static_cast<size_t>(ring * (N + 1) + j)];
            normals[rim] = {side, 0.f, 0.f};
            uv[rim] = {uc + 0.09f * SinCosTable::GetCosValue(j), 0.9f + 0.09f * SinCosTable::GetSinValue(j)};
            uv2[rim] = {0.f, 0.f};
            if (tri && j < N) {
                tri[0] = centre;
                tri[1] = leftWinding ? centre + 1 + j : centre + 2 + j;
                tri[2] = leftWinding ? centre + 2 + j : centre + 1 + j;
                tri += 3;
            }
        }
    };
    const int c0 = P * (N + 1);
    cap(c0, 0, E[0].x - x0, 0.1f, -1.f, true);
    cap(c0 + N + 2, P - 1, E[static_cast<size_t>(L - 1)].x - x0, 0.9f, 1.f, false);

    mesh.SetVertices(std::move(positions));
    mesh.SetUVs(0, std::move(uv));
    mesh.SetUVs(1, uv2);
    mesh.SetNormals(std::move(normals));
    engine::Bounds box;
    box.SetMinMax({minX, -maxR, -maxR}, {maxX, maxR, maxR});
    if (sameTriangles) {
        mesh.SetBounds(box);
        return;
    }
    mesh.SetTriangles(std::move(triangles), 0, false);
    mesh.SetBounds(box);
    triangles = {};
    scratch.builtSkips.resize(rings.size());
    for (size_t i = 0; i < rings.size(); ++i) scratch.builtSkips[i] = rings[i].skip;
    scratch.builtSegments = N;
    // Read after SetTriangles, so that the next build compares with the indices just set.
    scratch.builtIndexVersion = mesh.indexVersion();
}

namespace {

// Each point gives a vertex above the axis and one below, so pair k starts at index 2k. The first
// quad is 0, 2, 1 and 1, 2, 3. Fewer than two points leave the mesh empty.
void MirroredStrip(const std::vector<Vector2>& points, Vector2 origin, engine::Mesh& mesh) {
    mesh.Clear();
    if (points.size() < 2) return;
    std::vector<Vector3> positions;
    positions.reserve(points.size() * 2);
    std::vector<int> triangles;
    triangles.reserve((points.size() - 1) * 6);
    for (size_t k = 0; k < points.size(); ++k) {
        const float x = points[k].x - origin.x, y = points[k].y - origin.y;
        positions.emplace_back(x, y, 0.f);
        positions.emplace_back(x, -y, 0.f);
        if (k >= 1) {
            const int a = static_cast<int>(2 * k);
            triangles.insert(triangles.end(), {a - 2, a, a - 1, a - 1, a, a + 1});
        }
    }
    mesh.SetVertices(std::move(positions));
    mesh.SetTriangles(std::move(triangles));
}

}  // namespace

void BuildSilhouetteMesh(const std::vector<Vector2>& edge, Vector2 origin, engine::Mesh& mesh) {
    MirroredStrip(edge, origin, mesh);
}

std::vector<Vector2> PatternShape::TransformedPoints() const {
    std::vector<Vector2> out;
    out.reserve(points.size());
    for (const Vector2& p : points) out.emplace_back(p.x * scale.x + offset.x, p.y * scale.y + offset.y);
    return out;
}

// Works on the scaled and shifted points, which must run towards larger x: a segment going back is
// never matched. Between (0, 1) and (4, 3), x = 1 gives 1.5. The first match wins, and outside the
// shape the result is 0.
float PatternShape::RadiusAt(float x) const {
    const std::vector<Vector2> t = TransformedPoints();
    for (size_t k = 1; k < t.size(); ++k) {
        const Vector2 a = t[k - 1], b = t[k];
        if (x < a.x || x > b.x) continue;
        const float span = b.x - a.x;
        return span > 1e-6f ? a.y + (b.y - a.y) * (x - a.x) / span : std::max(a.y, b.y);
    }
    return 0.f;
}

void PatternShape::BuildMeshFromShape(engine::Mesh& mesh) const {
    MirroredStrip(TransformedPoints(), {0.f, 0.f}, mesh);
}

}  // namespace games::woodturning
