#pragma once
// Geometry made from the lathe piece's edge: the revolved solid with its two end faces, the flat
// mirrored silhouette of the piece, and the target shape of a level with its silhouette.
//
// Texture layout of the revolved solid: the turned surface fills u in [0.1, 0.9] (measured from the
// current left end, in units of the piece's full length) and v in [0, 0.8]; the end faces are discs
// of radius 0.09 around (0.1, 0.9) and (0.9, 0.9). The second texture coordinate's y is the relative
// radius.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh.h"

namespace games::woodturning {

// The angles around the axis, computed once per segment count.
class SinCosTable {
public:
    static void Calculate(int segments);
    static float GetSinValue(int index) { return sinValues[static_cast<size_t>(index)]; }
    static float GetCosValue(int index) { return cosValues[static_cast<size_t>(index)]; }
    static int Segments() { return calculated ? static_cast<int>(sinValues.size()) - 1 : 0; }

private:
    static std::vector<float> sinValues, cosValues;
    static bool calculated;
};

// Scratch space kept between rebuilds, so that a rebuild allocates only what the mesh takes.
struct RevolveScratch {
    struct EdgeVertexProp {
        engine::Vector2 baseNormal;
        int edgeIndex = 0;
        int skip = 0;
    };
    std::vector<EdgeVertexProp> rings;
    std::vector<engine::Vector2> uv2;
    std::vector<int> triangles;
    // What the mesh's triangle list was built for: while the rings and segments stay the same, the
    // list does too, and only the vertices are rewritten.
    std::vector<int> builtSkips;
    int builtSegments = -1;
    uint64_t builtIndexVersion = 0;
};

struct RevolveInput {
    const std::vector<engine::Vector2>* edge = nullptr;  // (x, depth below the axis), left to right
    engine::Vector2 origin;                              // the piece's middle on its axis
    float width = 1.f, height = 1.f;
    int segments = 50;
};
// Rebuilds mesh from scratch; an edge of fewer than two points leaves it empty.
void BuildRevolvedMesh(const RevolveInput& in, engine::Mesh& mesh, RevolveScratch& scratch);
// The outline mirrored about the axis in the x-y plane; at most one point leaves it empty.
void BuildSilhouetteMesh(const std::vector<engine::Vector2>& edge, engine::Vector2 origin, engine::Mesh& mesh);

// A level's target: (position along the axis, radius) pairs in order along the axis.
struct PatternShape {
    std::string name;
    engine::Vector2 offset{0.f, 0.f};
    engine::Vector2 scale{1.f, 1.f};
    std::vector<engine::Vector2> points;

    std::vector<engine::Vector2> TransformedPoints() const;
    // The target radius at x (0 outside the shape).
    float RadiusAt(float x) const;
    void BuildMeshFromShape(engine::Mesh& mesh) const;
};

}  // namespace games::woodturning
