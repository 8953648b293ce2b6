/*
 * Generates primitive meshes by collecting vertices and triangles in a Builder and turning them
 * into a Mesh. Most shapes pass Surface a function that maps u and v to a point and a normal;
 * others add vertices and triangles directly, and CapDisc closes open ends. Triangle winding is
 * derived from the normals, so a shape has to supply correct normals but need not care about
 * corner order. Build moves the arrays out, so a Builder serves for one mesh. Shared keeps
 * default-sized primitives in the asset registry.
 */
#include "engine/assets/meshes.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// The vertex, normal and uv arrays run in parallel and grow together in Add; the triangle list
// holds indices into them, three per triangle.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> tri;

    int Add(Vector3 p, Vector3 normal, Vector2 t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<int>(v.size()) - 1;
    }
    // Adds a triangle wound so that it faces the way its vertices' normals point.
    void Tri(int a, int b, int c) {
        // The cross product is twice the triangle's area long, so the test below drops triangles
        // under about 5e-8 square units. Grid rows that collapse to a point, as at a sphere's pole
        // or a cone's apex, rely on this to lose their empty halves.
        Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        Vector3 avg = n[a] + n[b] + n[c];
        if (face.sqrMagnitude() < 1e-14f) return;
        if (Vector3::Dot(face, avg) < 0.f) std::swap(b, c);
        tri.insert(tri.end(), {a, b, c});
    }
    void QuadIdx(int a, int b, int c, int d) {
        // Corners are expected in order around the quad, which is split along the diagonal from a
        // to c.
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A (cols+1) x (rows+1) vertex grid from a surface function; returns the first index.
    template <class F>
    void Surface(int cols, int rows, F f) {
        // Indices start at the current vertex count, so several surfaces can share one Builder, as
        // the six faces of RoundedBox do.
        int base = static_cast<int>(v.size());
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= cols; ++i) {
                Vector3 p, normal;
                // Both 0 and 1 are reached, so a closed shape repeats its first column at u = 1.
                // The texture then ends cleanly at the seam instead of running backwards across
                // the last segment.
                Vector2 t(static_cast<float>(i) / cols, static_cast<float>(j) / rows);
                f(t.x, t.y, p, normal);
                Add(p, normal, t);
            }
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                // A row holds cols + 1 vertices. With 3 columns and a base of 0, the cell in row
                // 1, column 2 starts at 6 and uses 6, 7, 11 and 10.
                int a = base + j * (cols + 1) + i;
                QuadIdx(a, a + 1, a + cols + 2, a + cols + 1);
            }
    }
    std::shared_ptr<Mesh> Build(const char* name) {
        auto m = std::make_shared<Mesh>();
        m->name = name;
        m->SetVertices(std::move(v));
        m->SetNormals(std::move(n));
        m->SetUV(std::move(uv));
        m->SetTriangles(std::move(tri));
        // Comes last because tangents are worked out from the data set above.
        m->RecalculateTangents();
        return m;
    }
};

// The cap gets its own rim vertices with a flat normal instead of sharing those of the side, which
// keeps the edge between them sharp.
void CapDisc(Builder& b, float y, float radius, int segments, bool up) {
    Vector3 normal(0.f, up ? 1.f : -1.f, 0.f);
    int centre = b.Add(Vector3(0.f, y, 0.f), normal, Vector2(0.5f, 0.5f));
    int first = static_cast<int>(b.v.size());
    for (int i = 0; i <= segments; ++i) {
        float a = 2.f * Mathf::PI * i / segments;
        b.Add(Vector3(std::cos(a) * radius, y, std::sin(a) * radius), normal,
              Vector2(0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f));
    }
    // The same index order serves caps facing up and down, since Tri flips it to suit the normal.
    for (int i = 0; i < segments; ++i) b.Tri(centre, first + i, first + i + 1);
}

}  // namespace

std::shared_ptr<Mesh> Meshes::Box(Vector3 size) {
    Builder b;
    Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {Vector3::right, Vector3::left,    Vector3::up,
                                Vector3::down,  Vector3::forward, Vector3::back};
    // Each face has four vertices of its own, 24 in all, because a corner shared between faces
    // could not hold three different normals.
    for (const Vector3& nrm : normals) {
        // Two axes spanning the face.
        Vector3 u = std::fabs(nrm.y) > 0.5f ? Vector3::right : Vector3::Cross(Vector3::up, nrm);
        // On the top and bottom faces the cross product of up and the normal would be zero, which
        // is why the first axis is chosen separately there.
        Vector3 w = Vector3::Cross(nrm, u);
        Vector3 c(nrm.x * h.x, nrm.y * h.y, nrm.z * h.z);
        auto corner = [&](float su, float sw) {
            return c + Vector3(u.x * h.x, u.y * h.y, u.z * h.z) * su + Vector3(w.x * h.x, w.y * h.y, w.z * h.z) * sw;
        };
        int a = b.Add(corner(-1, -1), nrm, {0, 0});
        int bb = b.Add(corner(1, -1), nrm, {1, 0});
        int cc = b.Add(corner(1, 1), nrm, {1, 1});
        int d = b.Add(corner(-1, 1), nrm, {0, 1});
        b.QuadIdx(a, bb, cc, d);
    }
    return b.Build("Box");
}

std::shared_ptr<Mesh> Meshes::Sphere(float radius, int segments, int rings) {
    // The minimums keep the shape closed and the divisions in Surface away from zero.
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    Builder b;
    b.Surface(segments, rings, [&](float u, float v, Vector3& p, Vector3& n) {
        // The angle phi runs from the bottom pole at v = 0 through the equator at 0.5 to the top
        // pole at 1.
        float theta = u * 2.f * Mathf::PI, phi = (v - 0.5f) * Mathf::PI;
        n = Vector3(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
        p = n * radius;
    });
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> Meshes::Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    // The height includes both round ends. A radius of 0.5 and a height of 2 leave a straight part
    // from -0.5 to 0.5; a height below twice the radius leaves none, and the result is a sphere.
    float half = std::max(0.f, height * 0.5f - radius);
    Builder b;
    // The equator appears twice, once for each end. With 4 cap rings there are 10 vertex rows: 0
    // to 4 form the lower half, 5 to 9 the upper, and the quads between rows 4 and 5 are the
    // straight side.
    int rows = capRings * 2 + 1;
    b.Surface(segments, rows, [&](float u, float v, Vector3& p, Vector3& n) {
        float theta = u * 2.f * Mathf::PI;
        // Recovers the row number from v by rounding, because truncating a float quotient could
        // land one row short.
        int row = static_cast<int>(std::lround(v * rows));
        float phi;
        float yOff;
        if (row <= capRings) {
            phi = (-0.5f + 0.5f * row / capRings) * Mathf::PI;
            yOff = -half;
        } else {
            phi = 0.5f * Mathf::PI * (row - capRings - 1) / capRings;
            yOff = half;
        }
        n = Vector3(std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta));
        p = n * radius + Vector3(0.f, yOff, 0.f);
    });
    return b.Build("Capsule");
}

std::shared_ptr<Mesh> Meshes::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    Builder b;
    float h = height * 0.5f;
    // One row of quads is enough for a straight side, with purely horizontal normals. The body is
    // centred on the origin.
    b.Surface(segments, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        float theta = u * 2.f * Mathf::PI;
        n = Vector3(std::cos(theta), 0.f, std::sin(theta));
        p = Vector3(n.x * radius, -h + v * height, n.z * radius);
    });
    CapDisc(b, -h, radius, segments, false);
    CapDisc(b, h, radius, segments, true);
    return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Meshes::Cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    Builder b;
    // Tilts the normals to stand square on the side. With radius 1 and height 2 the slope is 0.5,
    // and the normal (1, 0.5) is perpendicular to the side's direction (-1, 2).
    float slope = radius / std::max(1e-6f, height);
    b.Surface(segments, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        float theta = u * 2.f * Mathf::PI;
        Vector3 dir(std::cos(theta), 0.f, std::sin(theta));
        n = (dir + Vector3(0.f, slope, 0.f)).normalized();
        // The apex row collapses to a point; its normals keep the side direction for smooth shading.
        float r = radius * (1.f - v);
        p = Vector3(dir.x * r, v * height, dir.z * r);
    });
    // Only the base needs a cap. It lies at y = 0, so the cone stands on the origin, unlike the
    // centred cylinder.
    CapDisc(b, 0.f, radius, segments, false);
    return b.Build("Cone");
}

std::shared_ptr<Mesh> Meshes::Torus(float radius, float tube, int segments, int sides) {
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    Builder b;
    // The radius reaches to the middle of the tube, so the outer edge lies at radius + tube. Both
    // directions close on themselves and repeat their first vertices at 1.
    b.Surface(segments, sides, [&](float u, float v, Vector3& p, Vector3& n) {
        float theta = u * 2.f * Mathf::PI, phi = v * 2.f * Mathf::PI;
        Vector3 ring(std::cos(theta), 0.f, std::sin(theta));
        n = ring * std::cos(phi) + Vector3(0.f, std::sin(phi), 0.f);
        p = ring * radius + n * tube;
    });
    return b.Build("Torus");
}

std::shared_ptr<Mesh> Meshes::Plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    Builder b;
    b.Surface(subdivisions, subdivisions, [&](float u, float v, Vector3& p, Vector3& n) {
        n = Vector3::up;
        p = Vector3((u - 0.5f) * width, 0.f, (v - 0.5f) * depth);
    });
    return b.Build("Plane");
}

std::shared_ptr<Mesh> Meshes::Quad(float width, float height) {
    Builder b;
    b.Surface(1, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        n = Vector3::back;
        p = Vector3((u - 0.5f) * width, (v - 0.5f) * height, 0.f);
    });
    return b.Build("Quad");
}

std::shared_ptr<Mesh> Meshes::Grid(int cellsX, int cellsY, float cellSize) {
    cellsX = std::max(1, cellsX);
    cellsY = std::max(1, cellsY);
    Builder b;
    // The grid starts at the origin and extends towards positive x and y instead of being centred.
    // Since u * cellsX is the column number, vertices fall on multiples of the cell size, and
    // neighbouring cells share them.
    b.Surface(cellsX, cellsY, [&](float u, float v, Vector3& p, Vector3& n) {
        n = Vector3::back;
        p = Vector3(u * cellsX * cellSize, v * cellsY * cellSize, 0.f);
    });
    auto m = b.Build("Grid");
    m->MarkDynamic();
    return m;
}

std::shared_ptr<Mesh> Meshes::Revolve(std::span<const Vector2> profile, int segments, bool capEnds) {
    // Too short a profile gives an empty mesh, not null, so the caller still gets an object.
    if (profile.size() < 2) {
        Log::Error("[Meshes] a revolved profile needs at least two points");
        return std::make_shared<Mesh>();
    }
    segments = std::max(3, segments);
    size_t n = profile.size();
    std::vector<float> along(n, 0.f);
    // Spreads v by distance along the profile, so unevenly spaced points do not stretch the
    // texture.
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + (profile[i] - profile[i - 1]).magnitude();
    float total = std::max(1e-6f, along.back());
    // Profile normals in the (radius, height) plane: the segment directions turned outward.
    std::vector<Vector2> pn(n);
    for (size_t i = 0; i < n; ++i) {
        // Takes the direction between both neighbours, or the one neighbour at an end, which
        // smooths the shading across points. Listing a point twice makes a hard edge: for A, B, B,
        // C the first B sees only A to B and the second only B to C.
        Vector2 d = profile[std::min(i + 1, n - 1)] - profile[i > 0 ? i - 1 : 0];
        // This turn points outward when the profile runs from bottom to top: the direction (0, 1)
        // becomes (1, 0).
        Vector2 out(d.y, -d.x);
        pn[i] = out.normalized();
    }
    Builder b;
    int rows = static_cast<int>(n) - 1;
    int base = 0;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= segments; ++i) {
            float theta = 2.f * Mathf::PI * i / segments;
            Vector3 dir(std::cos(theta), 0.f, std::sin(theta));
            Vector3 p = dir * profile[j].x + Vector3(0.f, profile[j].y, 0.f);
            Vector3 nrm = (dir * pn[j].x + Vector3(0.f, pn[j].y, 0.f)).normalized();
            b.Add(p, nrm, Vector2(static_cast<float>(i) / segments, along[j] / total));
        }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < segments; ++i) {
            int a = base + j * (segments + 1) + i;
            b.QuadIdx(a, a + 1, a + segments + 2, a + segments + 1);
        }
    if (capEnds) {
        // An end that already touches the axis is closed and needs no cap. The first point is
        // capped facing down and the last facing up, which again assumes a profile listed upward.
        if (profile.front().x > 1e-6f) CapDisc(b, profile.front().y, profile.front().x, segments, false);
        if (profile.back().x > 1e-6f) CapDisc(b, profile.back().y, profile.back().x, segments, true);
    }
    return b.Build("Revolved");
}

std::shared_ptr<Mesh> Meshes::IcoSphere(float radius, int subdivisions) {
    // Each level multiplies the triangles by four, so the upper limit of 7 means 20 * 16384 =
    // 327680.
    subdivisions = std::clamp(subdivisions, 0, 7);
    // The golden ratio places the twelve corners of a regular icosahedron, which are then scaled
    // to length 1. The work stays on the unit sphere until the final vertices are added.
    const float t = (1.f + std::sqrt(5.f)) * 0.5f;
    std::vector<Vector3> p = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vector3& v : p) v = v.normalized();
    std::vector<uint32_t> tri = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                 4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                 6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    for (int level = 0; level < subdivisions; ++level) {
        std::unordered_map<uint64_t, uint32_t> midpoints;
        auto mid = [&](uint32_t a, uint32_t b) {
            // Ordering the two ends gives an edge the same key from either side, so the two
            // triangles that meet there share one midpoint.
            uint64_t key = static_cast<uint64_t>(std::min(a, b)) << 32 | std::max(a, b);
            auto [it, fresh] = midpoints.try_emplace(key, static_cast<uint32_t>(p.size()));
            if (fresh) p.push_back(((p[a] + p[b]) * 0.5f).normalized());
            return it->second;
        };
        std::vector<uint32_t> next;
        next.reserve(tri.size() * 4);
        for (size_t i = 0; i < tri.size(); i += 3) {
            uint32_t a = tri[i], b = tri[i + 1], c = tri[i + 2];
            uint32_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            // Three corner triangles and the middle one replace the original.
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        tri = std::move(next);
    }
    // The same uv as Sphere; triangles across the seam get copies of their low-u corners at u + 1,
    // and each triangle at a pole its own pole vertex at the mean u of its other corners.
    std::vector<Vector2> uv(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        float u = std::atan2(p[i].z, p[i].x) / (2.f * Mathf::PI);
        if (u < 0.f) u += 1.f;
        uv[i] = Vector2(u, 0.5f + std::asin(std::clamp(p[i].y, -1.f, 1.f)) / Mathf::PI);
    }
    std::vector<Vector3> pos = p;
    std::unordered_map<uint32_t, uint32_t> wrapped;
    auto isPole = [&](uint32_t i) { return std::fabs(pos[i].x) < 1e-6f && std::fabs(pos[i].z) < 1e-6f; };
    for (size_t i = 0; i < tri.size(); i += 3) {
        // The pointer stays valid through the changes below because this loop grows the position
        // and uv arrays but not the triangle list.
        uint32_t* c = &tri[i];
        float lo = 1.f, hi = 0.f;
        // Poles are left out, since the angle around the axis means nothing there and would
        // distort the range.
        for (int k = 0; k < 3; ++k)
            if (!isPole(c[k])) lo = std::min(lo, uv[c[k]].x), hi = std::max(hi, uv[c[k]].x);
        // A span above half a turn means the triangle crosses the seam. For u values 0.95, 0.98
        // and 0.02, the last becomes 1.02 and the three lie close together again.
        if (hi - lo > 0.5f) {
            for (int k = 0; k < 3; ++k) {
                if (isPole(c[k]) || uv[c[k]].x >= 0.5f) continue;
                // Remembers the copy, so triangles meeting at a seam vertex share it.
                auto [it, fresh] = wrapped.try_emplace(c[k], static_cast<uint32_t>(pos.size()));
                if (fresh) {
                    Vector3 copy = pos[c[k]];
                    Vector2 copyUv(uv[c[k]].x + 1.f, uv[c[k]].y);
                    pos.push_back(copy);
                    uv.push_back(copyUv);
                }
                c[k] = it->second;
            }
        }
        for (int k = 0; k < 3; ++k) {
            if (!isPole(c[k])) continue;
            // Has to follow the seam step: corners at 0.98 and 1.02 average to 1, whereas the
            // unshifted 0.98 and 0.02 would give 0.5, the far side of the texture.
            float u = (uv[c[(k + 1) % 3]].x + uv[c[(k + 2) % 3]].x) * 0.5f;
            Vector3 pole = pos[c[k]];
            Vector2 poleUv(u, uv[c[k]].y);
            pos.push_back(pole);
            uv.push_back(poleUv);
            c[k] = static_cast<uint32_t>(pos.size() - 1);
        }
    }
    // Vertices in the order the triangles first use them, so a pass over the triangles walks memory
    // forward (the subdivision appends each level's midpoints far from their neighbours).
    std::vector<int> order(pos.size(), -1);
    Builder b;
    b.v.reserve(pos.size());
    for (uint32_t& i : tri) {
        // On the unit sphere a position is also its normal, so the radius is applied to the point
        // alone. Vertices no triangle refers to any more, such as the original poles, are never
        // added.
        if (order[i] < 0) order[i] = b.Add(pos[i] * radius, pos[i], uv[i]);
        i = static_cast<uint32_t>(order[i]);
    }
    for (size_t i = 0; i < tri.size(); i += 3)
        b.Tri(static_cast<int>(tri[i]), static_cast<int>(tri[i + 1]), static_cast<int>(tri[i + 2]));
    return b.Build("IcoSphere");
}

std::shared_ptr<Mesh> Meshes::RoundedBox(Vector3 size, float radius, int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    Vector3 h = size * 0.5f;
    // Limits the rounding to the smallest half size, so the inner box cannot turn inside out. At
    // that limit a cube becomes a sphere.
    float r = std::clamp(radius, 0.f, std::min({h.x, h.y, h.z}));
    Vector3 inner = h - Vector3(r, r, r);
    Builder b;
    const Vector3 normals[6] = {Vector3::right, Vector3::left,    Vector3::up,
                                Vector3::down,  Vector3::forward, Vector3::back};
    for (const Vector3& nrm : normals) {
        Vector3 u = std::fabs(nrm.y) > 0.5f ? Vector3::right : Vector3::Cross(Vector3::up, nrm);
        Vector3 w = Vector3::Cross(nrm, u);
        b.Surface(subdivisions, subdivisions, [&](float s, float t, Vector3& p, Vector3& n) {
            // A point on the box, pulled onto the rounded surface around the inner box.
            Vector3 c = Vector3::Scale(nrm, h) + Vector3::Scale(u, h) * (2.f * s - 1.f) +
                        Vector3::Scale(w, h) * (2.f * t - 1.f);
            // Finds the nearest point of the inner box. With half sizes 1 and radius 0.25, the
            // point (1, 0.9, 0) has its core at (0.75, 0.75, 0), and its normal is about (0.86,
            // 0.51, 0).
            Vector3 core(std::clamp(c.x, -inner.x, inner.x), std::clamp(c.y, -inner.y, inner.y),
                         std::clamp(c.z, -inner.z, inner.z));
            Vector3 dir = (c - core).normalized();
            // With radius 0 the point and its core coincide and give no direction; the face normal
            // then yields a plain box.
            if (dir.sqrMagnitude() < 0.5f) dir = nrm;
            n = dir;
            p = core + dir * r;
        });
    }
    return b.Build("RoundedBox");
}

std::shared_ptr<Mesh> Meshes::Disc(float radius, int rings) {
    rings = std::max(1, rings);
    Builder b;
    // Ring k has 6k vertices, which keeps the spacing along a ring close to even at every radius.
    // Two rings make 1 + 6 + 12 = 19 vertices.
    auto at = [&](int ring, int j) {
        float a = 2.f * Mathf::PI * j / (6.f * ring);
        float rr = radius * ring / rings;
        Vector3 p(std::cos(a) * rr, std::sin(a) * rr, 0.f);
        float span = std::max(1e-6f, 2.f * radius);
        return b.Add(p, Vector3::back, Vector2(0.5f + p.x / span, 0.5f + p.y / span));
    };
    int centre = b.Add(Vector3::zero, Vector3::back, Vector2(0.5f, 0.5f));
    std::vector<int> inner{centre}, outer;
    for (int k = 1; k <= rings; ++k) {
        int count = 6 * k;
        outer.clear();
        for (int j = 0; j < count; ++j) outer.push_back(at(k, j));
        int m = static_cast<int>(inner.size());
        if (k == 1) {
            for (int j = 0; j < count; ++j) b.Tri(centre, outer[j], outer[(j + 1) % count]);
        } else {
            // Walk both rings by angle, always advancing the one whose next vertex comes first.
            int i = 0, j = 0;
            while (i < m || j < count) {
                float nextInner = static_cast<float>(i + 1) / m, nextOuter = static_cast<float>(j + 1) / count;
                // A tie advances the outer ring, and once the inner one is used up only the outer
                // can move. From 6 to 12 vertices this gives two outer steps for each inner one,
                // 18 triangles in all. The modulo joins the last vertex to the first.
                if (j < count && (i == m || nextOuter <= nextInner)) {
                    b.Tri(inner[i % m], outer[j], outer[(j + 1) % count]);
                    ++j;
                } else {
                    b.Tri(inner[i % m], outer[j % count], inner[(i + 1) % m]);
                    ++i;
                }
            }
        }
        inner = outer;
    }
    return b.Build("Disc");
}

std::shared_ptr<Mesh> Meshes::Shared(std::string_view primitive) {
    std::shared_ptr<Mesh> (*make)() = nullptr;
    if (primitive == "Box")
        make = [] { return Box(); };
    else if (primitive == "Sphere")
        make = [] { return Sphere(); };
    else if (primitive == "Capsule")
        make = [] { return Capsule(); };
    else if (primitive == "Cylinder")
        make = [] { return Cylinder(); };
    else if (primitive == "Cone")
        make = [] { return Cone(); };
    else if (primitive == "Torus")
        make = [] { return Torus(); };
    else if (primitive == "Plane")
        make = [] { return Plane(); };
    else if (primitive == "Quad")
        make = [] { return Quad(); };
    // Unknown names stop here, before the registry is touched, so they leave no entry behind.
    if (!make) {
        Log::Error("[Meshes] no primitive named '" + std::string(primitive) + "'");
        return nullptr;
    }
    // Later calls return this same mesh, so changing it changes it for every holder.
    return Assets::GetOrCreate<Mesh>("meshes/" + std::string(primitive), [&] { return make(); });
}

}  // namespace engine
