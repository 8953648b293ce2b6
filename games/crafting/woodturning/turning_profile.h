#pragma once
// The lathe's geometry without a world: the work-piece's profile (the half outline below the lathe
// axis, revolved into the solid), its outer edge and the edge's segment boxes, the chisel's swept
// polygon and the cut itself, an integer polygon difference through Clipper.
//
// Positions are in the lathe frame: x along the axis, y up; the piece hangs below its axis, the line
// y = origin.y. Cutting works on a grid of 1/4096 lathe unit.
//
//   Path piece = MakeRectangle({0, 0}, 6, 1.2f);
//   ChiselSweep sweep;
//   BuildClipPolygon(chiselOutline, before, after, sweep);
//   CutResult cut = CutProfile(piece, sweep.clipPolygon, {0, 0});
//   if (cut.hasPiece) piece = cut.piece;   // cut.chips fly off
#include <clipper.hpp>
#include <vector>

#include "engine/math/math.h"

namespace games::woodturning {

using IntPoint = ClipperLib::IntPoint;
using Path = ClipperLib::Path;

struct MathExtension {
    // Grid points per lathe unit.
    static constexpr float CliperLibRatio = 4096.f;

    static IntPoint ToVector2i(engine::Vector2 v);
    static IntPoint ToVector2i(engine::Vector3 v) { return ToVector2i(engine::Vector2(v.x, v.y)); }
    static engine::Vector2 ToVector2(const IntPoint& p);
    static engine::Vector3 ToVector3(const IntPoint& p);
    static engine::Vector3 ToVector3(engine::Vector2 v) { return {v.x, v.y, 0.f}; }
    static engine::Vector2 Cross(engine::Vector2 v) { return {-v.y, v.x}; }
    static engine::Vector2 CrossWithNormalization(engine::Vector2 v);
    static float NormalizeOutLength(engine::Vector2 v) { return v.magnitude(); }
    static engine::Vector2 LimitLength(engine::Vector2 v, float limit);
};

// An axis-aligned box; touching boxes overlap.
struct BoundingBox {
    engine::Vector2 pointA;  // minimum corner
    engine::Vector2 pointB;  // maximum corner

    static BoundingBox Of(engine::Vector2 a, engine::Vector2 b);
    // Grows to take in any point; overlaps nothing until it does.
    static BoundingBox Empty();
    void Encapsulate(engine::Vector2 p);
    bool Overlaps(const BoundingBox& other) const;
};

// The initial rectangle of a piece w long and h deep whose middle on the axis is origin.
Path MakeRectangle(engine::Vector2 origin, float width, float height);

// Puts a polygon into the profile's form: from its vertex of greatest y (least x among equals),
// counter-clockwise; so a piece starts and ends on its axis.
void OrientProfile(Path& polygon);

// The outer outline from left to right without the two axis vertices, with y negated (depth below
// the axis), and one box per segment between consecutive outline points (y not negated). Clears both
// lists first, keeping their storage; a null or short polygon leaves them empty.
void ExtractEdge(const Path* polygon, std::vector<engine::Vector2>& edge, std::vector<BoundingBox>& bounds);

bool OverlapsAny(const std::vector<BoundingBox>& bounds, const BoundingBox& box);

// What a cut leaves: the part that still reaches from one side of the piece's middle to the other
// stays on the lathe; every other part is a chip.
struct CutResult {
    bool hasPiece = false;
    Path piece;
    std::vector<Path> chips;
};
CutResult CutProfile(const Path& profile, const Path& clip, engine::Vector2 origin);
// The bare difference, every result polygon in the profile's form (holes dropped).
std::vector<Path> ProfileDifference(const Path& profile, const Path& clip);

// The polygon a convex chisel outline sweeps from begin to end: the hull of the outline at both
// places, once around. The box covers the vertices of the two walks along the outline.
struct ChiselSweep {
    Path clipPolygon;
    std::vector<engine::Vector2> clipPoints;
    BoundingBox bound = BoundingBox::Empty();
};
void BuildClipPolygon(const std::vector<engine::Vector2>& outline, engine::Vector2 begin, engine::Vector2 end,
                      ChiselSweep& sweep);

}  // namespace games::woodturning
