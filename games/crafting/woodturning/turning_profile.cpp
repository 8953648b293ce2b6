/*
 * Turns lathe shapes into integer grid polygons, cuts them with Clipper and reads the result back
 * as floats. A chisel move becomes a swept polygon, which is subtracted from the piece's profile,
 * and the resulting parts are sorted into the piece that stays and the chips. The later steps pick
 * vertices by index, so they depend on each polygon starting at its highest, leftmost vertex and
 * running counter-clockwise. No state is kept between calls: results go into return values or into
 * buffers the caller owns.
 */
#include "games/crafting/woodturning/turning_profile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace games::woodturning {

using engine::Vector2;

IntPoint MathExtension::ToVector2i(Vector2 v) {
    // Truncated toward zero, as the grid has always been.
    return IntPoint(static_cast<ClipperLib::cInt>(v.x * CliperLibRatio),
                    static_cast<ClipperLib::cInt>(v.y * CliperLibRatio));
}

Vector2 MathExtension::ToVector2(const IntPoint& p) {
    return {static_cast<float>(p.X) / CliperLibRatio, static_cast<float>(p.Y) / CliperLibRatio};
}

engine::Vector3 MathExtension::ToVector3(const IntPoint& p) {
    Vector2 v = ToVector2(p);
    return {v.x, v.y, 0.f};
}

Vector2 MathExtension::CrossWithNormalization(Vector2 v) {
    float length = v.magnitude();
    // A vector this short has no usable direction, so it gives zero instead of a division by
    // almost nothing.
    if (length <= 1e-5f) return {0.f, 0.f};
    return Vector2(-v.y, v.x) / length;
}

Vector2 MathExtension::LimitLength(Vector2 v, float limit) {
    float length = v.magnitude();
    return length > limit ? v * (limit / length) : v;
}

BoundingBox BoundingBox::Of(Vector2 a, Vector2 b) {
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

BoundingBox BoundingBox::Empty() {
    // The corners start inverted, so Overlaps fails its first comparison and the first Encapsulate
    // replaces both corners with the point.
    constexpr float big = std::numeric_limits<float>::max();
    return {{big, big}, {-big, -big}};
}

void BoundingBox::Encapsulate(Vector2 p) {
    pointA = {std::min(pointA.x, p.x), std::min(pointA.y, p.y)};
    pointB = {std::max(pointB.x, p.x), std::max(pointB.y, p.y)};
}

bool BoundingBox::Overlaps(const BoundingBox& o) const {
    return !(pointB.x < o.pointA.x || o.pointB.x < pointA.x || pointB.y < o.pointA.y || o.pointB.y < pointA.y);
}

Path MakeRectangle(Vector2 origin, float width, float height) {
    const float left = origin.x - width / 2, right = origin.x + width / 2;
    // Left end on the axis, down, along the bottom and up again: counter-clockwise and already in
    // the form OrientProfile produces.
    return {MathExtension::ToVector2i(Vector2(left, origin.y)),
            MathExtension::ToVector2i(Vector2(left, origin.y - height)),
            MathExtension::ToVector2i(Vector2(right, origin.y - height)),
            MathExtension::ToVector2i(Vector2(right, origin.y))};
}

void OrientProfile(Path& polygon) {
    if (polygon.empty()) return;
    // With y up, a negative area means clockwise.
    if (ClipperLib::Area(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    size_t first = 0;
    for (size_t i = 1; i < polygon.size(); ++i) {
        const IntPoint& p = polygon[i];
        const IntPoint& best = polygon[first];
        // The tie on Y matters: both axis corners of a rectangle share the greatest Y, and the
        // smaller X makes the left one first.
        if (p.Y > best.Y || (p.Y == best.Y && p.X < best.X)) first = i;
    }
    std::rotate(polygon.begin(), polygon.begin() + static_cast<std::ptrdiff_t>(first), polygon.end());
}

void ExtractEdge(const Path* polygon, std::vector<Vector2>& edge, std::vector<BoundingBox>& bounds) {
    edge.clear();
    bounds.clear();
    if (!polygon) return;
    const Path& p = *polygon;
    // Written as i + 1 < size so that an empty polygon cannot wrap the unsigned subtraction. Four
    // vertices give two edge points and one box.
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        Vector2 v = MathExtension::ToVector2(p[i]);
        edge.emplace_back(v.x, -v.y);
        if (i >= 2) bounds.push_back(BoundingBox::Of(MathExtension::ToVector2(p[i - 1]), v));
    }
}

bool OverlapsAny(const std::vector<BoundingBox>& bounds, const BoundingBox& box) {
    for (const BoundingBox& b : bounds)
        if (b.Overlaps(box)) return true;
    return false;
}

namespace {

// The clipper sweeps its scan line along y. A piece's outline runs along x and may ripple up and down
// hundreds of times, so every scan line would cross most of it; handed over with x and y swapped, a
// scan line crosses the outline about once. The swap is exact on the grid.
Path Transposed(const Path& path) {
    Path out;
    out.reserve(path.size());
    for (const IntPoint& p : path) out.emplace_back(p.Y, p.X);
    return out;
}

}  // namespace

std::vector<Path> ProfileDifference(const Path& profile, const Path& clip) {
    ClipperLib::Clipper clipper;
    clipper.AddPath(Transposed(profile), ClipperLib::ptSubject, true);
    clipper.AddPath(Transposed(clip), ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    // Non-zero filling ignores the winding of the inputs, which matters because the transposition
    // reverses it.
    clipper.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    std::vector<Path> parts;
    parts.reserve(result.size());
    for (Path& p : result) {
        // A hole would be a hollow inside the wood, which a turned solid cannot have. (Read before the
        // swap back, which mirrors the winding.)
        if (p.size() < 3 || !ClipperLib::Orientation(p)) continue;
        for (IntPoint& q : p) std::swap(q.X, q.Y);
        OrientProfile(p);
        parts.push_back(std::move(p));
    }
    return parts;
}

CutResult CutProfile(const Path& profile, const Path& clip, Vector2 origin) {
    CutResult cut;
    if (profile.empty()) return cut;
    const IntPoint c = MathExtension::ToVector2i(origin);
    for (Path& p : ProfileDifference(profile, clip)) {
        const size_t k = p.size();
        // These are the neighbours of the two axis vertices. A part from -3.2 to 1.455 around a
        // middle at 0 gives a negative product and stays; a part from 1.545 to 3.2 gives a
        // positive one. In a triangle both indices name the same vertex, so it becomes a chip.
        const float side = static_cast<float>(p[1].X - c.X) * static_cast<float>(p[k - 2].X - c.X);
        if (side < 0.f) {
            // A later part that still spans the middle replaces an earlier one, which just goes.
            cut.hasPiece = true;
            cut.piece = std::move(p);
        } else {
            cut.chips.push_back(std::move(p));
        }
    }
    return cut;
}

void BuildClipPolygon(const std::vector<Vector2>& p, Vector2 begin, Vector2 end, ChiselSweep& sweep) {
    sweep.clipPolygon.clear();
    sweep.clipPoints.clear();
    sweep.bound = BoundingBox::Empty();
    const size_t n = p.size();
    if (n == 0) return;
    const Vector2 m = end - begin;
    size_t lo = 0, hi = 0;
    float dLo = m.x * p[0].y - m.y * p[0].x, dHi = dLo;
    for (size_t i = 1; i < n; ++i) {
        // The cross product with the motion: lo ends up as the vertex furthest to its right, hi as
        // the one furthest to its left.
        float d = m.x * p[i].y - m.y * p[i].x;
        if (d < dLo) dLo = d, lo = i;
        if (d > dHi) dHi = d, hi = i;
    }
    auto walk = [&](Vector2 at, size_t from, size_t to) {
        // Indices only go up, so the outline must be convex and counter-clockwise; then lo to hi
        // is the leading side, placed at end, and hi to lo the trailing side, placed at begin.
        for (size_t idx = from; idx != to; idx = (idx + 1) % n) {
            Vector2 q = at + p[idx];
            sweep.clipPolygon.push_back(MathExtension::ToVector2i(q));
            sweep.clipPoints.push_back(q);
            sweep.bound.Encapsulate(q);
        }
    };
    sweep.clipPolygon.push_back(MathExtension::ToVector2i(begin + p[lo]));
    // Without motion every d is 0 and lo equals hi, so both walks are skipped and the box stays
    // empty.
    if (lo != hi) walk(end, lo, hi);
    sweep.clipPolygon.push_back(MathExtension::ToVector2i(end + p[hi]));
    if (lo != hi) walk(begin, hi, lo);
}

}  // namespace games::woodturning
