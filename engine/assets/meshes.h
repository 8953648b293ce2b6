#pragma once
// Procedural meshes with normals, uv and outward-facing triangles (clockwise seen from outside).
// Sizes follow the designer tools' primitives: a unit box, a sphere of diameter 1, a capsule and a
// cylinder 2 high with radius 0.5, a 10 x 10 plane facing up. Each call makes a new mesh; the cached
// forms share one instance.
#include <memory>
#include <span>
#include <string>

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct Meshes {
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 24, int capRings = 8);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int segments = 24);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.f, int segments = 24);
    static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.2f, int segments = 32, int sides = 16);
    // In the xz plane facing +y, centred; subdivisions cells per side.
    static std::shared_ptr<Mesh> Plane(float width = 10.f, float depth = 10.f, int subdivisions = 10);
    // In the xy plane facing -z (towards a default camera), centred.
    static std::shared_ptr<Mesh> Quad(float width = 1.f, float height = 1.f);
    // A cellsX x cellsY grid of quads in the xy plane facing -z, from the origin; for deformed or painted
    // surfaces (uv 0..1 over the whole grid).
    static std::shared_ptr<Mesh> Grid(int cellsX, int cellsY, float cellSize = 1.f);
    // A geodesic sphere: an icosahedron split `subdivisions` times (0..7) and pushed onto the sphere,
    // so its triangles are nearly equal everywhere (no crowded poles): 10 * 4^n + 2 positions, a few
    // more vertices along the uv seam. 4 gives 2,562 positions, 5 gives 10,242. For soft bodies.
    static std::shared_ptr<Mesh> IcoSphere(float radius = 0.5f, int subdivisions = 3);
    // A box with rounded edges and corners of the given radius (clamped to half the smallest side),
    // each face a subdivisions x subdivisions grid; radius 0 is a box, a cube with radius half its
    // side is a sphere-like blob. 6 * (subdivisions + 1)^2 vertices.
    static std::shared_ptr<Mesh> RoundedBox(Vector3 size = Vector3::one, float radius = 0.15f, int subdivisions = 12);
    // A flat disc in the xy plane facing -z (towards a default camera), centred: `rings` rings of
    // evenly spaced vertices (ring k has 6k), 1 + 3 * rings * (rings + 1) vertices; uv maps the
    // bounding square to 0..1. Its outer ring is an open border.
    static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int rings = 16);
    // A surface of revolution about +y: profile points are (radius, height) from bottom to top; u runs
    // around, v along the profile by length. capEnds closes the bottom and top with discs.
    static std::shared_ptr<Mesh> Revolve(std::span<const Vector2> profile, int segments = 32, bool capEnds = false);

    // One shared instance per primitive kind: "Box", "Sphere", "Capsule", "Cylinder", "Cone", "Torus",
    // "Plane", "Quad"; null (and an error line) for other names.
    static std::shared_ptr<Mesh> Shared(std::string_view primitive);
};

}  // namespace engine
