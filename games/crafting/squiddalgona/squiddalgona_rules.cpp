/*
 * Builds the shapes' outlines and holds the game's plain rules: which shape follows, how a number
 * is read from a text, and how far a point lies from a line or a wall. The first call to Shape
 * makes all the outlines at once. Each raw loop is rounded, then brought to one size, direction
 * and point spacing, and from that centre line come the walls, the gate, the start and the finish.
 * A loop is a list of points whose last joins its first without being repeated, while walls are
 * open runs. Coordinates are relative to the middle of the shape's box.
 */
#include "games/crafting/squiddalgona/squiddalgona_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>

namespace games::squiddalgona {

using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265f;
// ShapeIcon scales its picture by this same value, written there as 2.5.
constexpr float kLargestRadius = 2.5f;
constexpr float kSpacing = 0.03f;         // between the centre line's points
// Becomes 0.35 / 0.03, rounded to 12 points past the gate; the finish lies 0.42 / 0.03 = 14 points
// before it.
constexpr float kStartDistance = 0.35f;   // from the gate, along the line
constexpr float kFinishDistance = 0.42f;  // before the gate, along the line

using Loop = std::vector<Vector2>;

// Declared ahead because Curve calls it.
Loop Rounded(Loop in, int passes);

// Samples the radius at even angles, leaving out 360 degrees, which would repeat the first point.
// The squash is applied after the radius, so {1, 0.68} flattens the whole figure.
Loop Polar(const std::function<float(float)>& radius, Vector2 squash = {1, 1}, int samples = 720) {
    Loop out;
    for (int i = 0; i < samples; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / samples;
        const float r = radius(a);
        out.push_back({r * std::cos(a) * squash.x, r * std::sin(a) * squash.y});
    }
    return out;
}

// A parametric curve, its sharp points rounded off.
Loop Curve(const std::function<Vector2(float)>& at, int samples = 30) {
    Loop out;
    for (int i = 0; i < samples; ++i) out.push_back(at(2 * kPi * static_cast<float>(i) / samples));
    // Four passes turn the 30 samples into 480 points, as each pass doubles the count.
    return Rounded(out, 4);
}

// The turn places the first corner: Regular(3, 90) stands a triangle on its base, and Regular(4,
// 45) gives a square with level sides.
Loop Regular(int sides, float turnDegrees, float radius = 1) {
    Loop out;
    for (int i = 0; i < sides; ++i) {
        const float a = (turnDegrees + 360.f * static_cast<float>(i) / sides) * kPi / 180.f;
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

// Appends to the loop, with both ends included, so steps + 1 points. When toDegrees is below
// fromDegrees the arc runs clockwise, which the umbrella's hook and the moon's bite rely on.
void Arc(Loop& out, Vector2 centre, float radius, float fromDegrees, float toDegrees, int steps = 24) {
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps) * kPi / 180.f;
        out.push_back(centre + Vector2(std::cos(a), std::sin(a)) * radius);
    }
}

// Corner cutting: every pass rounds the corners a little more.
Loop Rounded(Loop in, int passes) {
    for (int k = 0; k < passes; ++k) {
        Loop out;
        const size_t n = in.size();
        for (size_t i = 0; i < n; ++i) {
            // Each edge is replaced by its points at one quarter and three quarters, so the
            // corners themselves vanish and the shape shrinks a little there. An edge from (0, 0)
            // to (1, 0) leaves (0.25, 0) and (0.75, 0).
            const Vector2 a = in[i], b = in[(i + 1) % n];
            out.push_back(a * 0.75f + b * 0.25f);
            out.push_back(a * 0.25f + b * 0.75f);
        }
        in = std::move(out);
    }
    return in;
}

// Shoelace sum: positive for an anticlockwise loop, negative for a clockwise one. The unit square
// taken anticlockwise gives 1.
float SignedArea(const Loop& l) {
    float a = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        const Vector2 p = l[i], q = l[(i + 1) % l.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// Centred on its box, scaled to the largest radius, anticlockwise, evenly spaced, starting where its
// direction from the centre is nearest gateDegrees (where the gate goes: a smooth stretch).
Loop Normalised(Loop l, float gateDegrees) {
    Vector2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
    for (Vector2 p : l) lo = Vector2::Min(lo, p), hi = Vector2::Max(hi, p);
    const Vector2 c = (lo + hi) * 0.5f;
    float r = 0;
    // The radius is measured after centring, since the scaling below is about the origin. The loop
    // needs some extent, or r would be 0.
    for (Vector2& p : l) p = p - c, r = std::max(r, p.magnitude());
    for (Vector2& p : l) p = p * (kLargestRadius / r);
    // Some loops, such as the heart and the drop, are written clockwise. The outward normals in
    // MakeShapes and the direction of play both rest on this turn.
    if (SignedArea(l) < 0) std::reverse(l.begin(), l.end());
    float length = 0;
    for (size_t i = 0; i < l.size(); ++i) length += (l[(i + 1) % l.size()] - l[i]).magnitude();
    // A whole number of steps must fit the length, or the gap at the seam would differ from the
    // rest. A circle's length of 15.7 gives 524 points, spaced very nearly 0.03.
    const int count = std::max(3, static_cast<int>(std::round(length / kSpacing)));
    const float step = length / static_cast<float>(count);
    Loop out;
    size_t seg = 0;
    float segStart = 0;
    for (int k = 0; k < count; ++k) {
        const float s = step * static_cast<float>(k);
        float segLength = (l[(seg + 1) % l.size()] - l[seg]).magnitude();
        // The distance s only grows, so seg and segStart carry over from point to point and the
        // loop is walked once. The bound on seg stops rounding errors from running past the
        // closing segment.
        while (segStart + segLength < s && seg + 1 < l.size()) {
            segStart += segLength;
            ++seg;
            segLength = (l[(seg + 1) % l.size()] - l[seg]).magnitude();
        }
        // Arcs that share an end point can leave segments of zero length, hence the guard; the
        // clamp keeps the point on its segment.
        const float t = segLength > 0 ? (s - segStart) / segLength : 0;
        out.push_back(Vector2::Lerp(l[seg], l[(seg + 1) % l.size()], std::clamp(t, 0.f, 1.f)));
    }
    const Vector2 gate(std::cos(gateDegrees * kPi / 180.f), std::sin(gateDegrees * kPi / 180.f));
    size_t first = 0;
    // Lower than any cosine, so the first point is always taken. Only the direction from the
    // centre counts, not the distance.
    float best = -2;
    for (size_t k = 0; k < out.size(); ++k) {
        const float c = Vector2::Dot(out[k].normalized(), gate);
        if (c > best) best = c, first = k;
    }
    // Moves the chosen point to index 0, the place from which the gate, start and finish are
    // counted.
    std::rotate(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    return out;
}

Loop Umbrella() {
    Loop l;
    Arc(l, {0, 0}, 1, 0, 180, 40);  // the canopy
    l.push_back({-0.72f, 0.13f});   // a scallop of its hem
    l.push_back({-0.45f, 0});
    l.push_back({-0.2f, 0});  // down the handle's left
    l.push_back({-0.2f, -0.85f});
    // The hook's three arcs meet end to end: the first stops at x = -0.55 - 0.15 = -0.7, where the
    // second begins (-0.9 + 0.2), and the second stops at -1.1, where the third begins. Moving one
    // means moving its neighbours.
    Arc(l, {-0.55f, -0.85f}, 0.15f, 0, -180, 12);   // inside the hook
    Arc(l, {-0.9f, -0.85f}, 0.2f, 0, 180, 10);      // its tip
    Arc(l, {-0.55f, -0.85f}, 0.55f, 180, 360, 24);  // round its outside
    l.push_back({0.2f, 0});                         // up the handle's right
    l.push_back({0.45f, 0});
    l.push_back({0.72f, 0.13f});
    return Rounded(l, 2);
}

Loop Moon() {
    // The outer circle's arc from horn to horn, then back inside the bite.
    Loop l;
    // The horns are where the unit circle meets the bite, a circle of radius 0.75 centred at
    // (0.55, 0): x = 0.6727, y = 0.74. Seen from the bite's centre x is 0.1227, which gives the
    // angle used for the second arc.
    const float horn = std::atan2(0.74f, 0.6727f) * 180.f / kPi;
    Arc(l, {0, 0}, 1, horn, 360 - horn, 60);
    const float bite = std::atan2(0.74f, 0.1227f) * 180.f / kPi;
    Arc(l, {0.55f, 0}, 0.75f, -bite, -360 + bite, 40);
    return Rounded(l, 3);
}

Loop Fish() {
    Loop l;  // the body's arc from below the tail round the nose, then the tail
    for (int i = 0; i <= 40; ++i) {
        // The ellipse stops 30 degrees short of the left end on either side, and the tail's points
        // close that opening, upper fin first because the arc ends above.
        const float a = (-150.f + 300.f * static_cast<float>(i) / 40) * kPi / 180.f;
        l.push_back({0.1f + 0.9f * std::cos(a), 0.58f * std::sin(a)});
    }
    l.push_back({-0.62f, 0.12f});
    l.push_back({-1.05f, 0.55f});
    l.push_back({-0.92f, 0});
    l.push_back({-1.05f, -0.55f});
    l.push_back({-0.62f, -0.12f});
    return Rounded(l, 3);
}

// A shape's place in this list is its index everywhere, so reordering changes what Shape(3) means
// to the home tile.
std::vector<ShapeOutline> MakeShapes() {
    struct Raw {
        const char* name;
        Loop loop;
        // Where the gate goes, as a direction from the centre. The default of 0 would hit a corner
        // on some shapes: the hexagon has one there, so it uses 30, the middle of a side.
        float gateDegrees = 0;
    };
    const std::vector<Raw> raw = {
        {"Circle", Polar([](float) { return 1.f; })},
        {"Triangle", Rounded(Regular(3, 90), 4)},
        {"Star", Rounded(
                     [] {
                         Loop l;
                         for (int i = 0; i < 10; ++i) {
                             const float a = (90.f + 36.f * i) * kPi / 180.f;
                             // Outer and inner corners alternate, beginning with a tip at the top.
                             const float r = i % 2 == 0 ? 1.f : 0.5f;
                             l.push_back({r * std::cos(a), r * std::sin(a)});
                         }
                         return l;
                     }(),
                     3)},
        {"Umbrella", Umbrella(), 60},
        {"Heart", Curve([](float t) {
             // The size of this curve, 16 units to each side, does not matter, because Normalised
             // rescales it.
             const float s = std::sin(t);
             return Vector2(16 * s * s * s,
                            13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
         })},
        {"Square", Rounded(Regular(4, 45), 3)},
        {"Diamond", Rounded(Loop{{0, 1}, {-0.68f, 0}, {0, -1}, {0.68f, 0}}, 3), 30},
        {"Hexagon", Rounded(Regular(6, 0), 3), 30},
        {"Pentagon", Rounded(Regular(5, 90), 3)},
        {"Moon", Moon(), 180},
        {"Cross", Rounded(Loop{{0.33f, 0.33f},
                               {0.33f, 1},
                               {-0.33f, 1},
                               {-0.33f, 0.33f},
                               {-1, 0.33f},
                               {-1, -0.33f},
                               {-0.33f, -0.33f},
                               {-0.33f, -1},
                               {0.33f, -1},
                               {0.33f, -0.33f},
                               {1, -0.33f},
                               {1, 0.33f}},
                          3)},
        {"Flower", Polar([](float a) { return 0.76f + 0.24f * std::cos(6 * a); }), 15},
        {"Egg", Curve([](float t) { return Vector2(0.74f * std::cos(t) * (1 - 0.14f * std::sin(t)), std::sin(t)); })},
        {"Fish", Fish(), -60},
        {"House", Rounded(Loop{{-0.78f, -0.95f},
                               {0.78f, -0.95f},
                               {0.78f, 0.2f},
                               {1.f, 0.2f},
                               {0, 1.05f},
                               {-1.f, 0.2f},
                               {-0.78f, 0.2f}},
                          3)},
        {"Arrow",
         Rounded(Loop{{-1, -0.3f}, {0.15f, -0.3f}, {0.15f, -0.75f}, {1, 0}, {0.15f, 0.75f}, {0.15f, 0.3f}, {-1, 0.3f}},
                 3),
         -90},
        {"Cloud", Polar([](float a) { return 0.8f + 0.2f * std::abs(std::sin(4 * a)); }, {1, 0.68f}), 22.5f},
        {"Drop", Curve([](float t) { return Vector2(0.8f * std::sin(t) * std::sin(t / 2), std::cos(t)); })},
    };
    std::vector<ShapeOutline> shapes;
    for (const Raw& r : raw) {
        ShapeOutline s;
        s.name = r.name;
        s.line = Normalised(r.loop, r.gateDegrees);
        const int n = static_cast<int>(s.line.size());
        // Wraps in both directions: % keeps the sign in C++, so adding n turns -1 into n - 1.
        auto at = [&](int i) { return s.line[static_cast<size_t>(((i % n) + n) % n)]; };
        auto normal = [&](int i) {
            // The direction comes from both neighbours, which evens out the small bends between
            // segments.
            const Vector2 d = (at(i + 1) - at(i - 1)).normalized();
            return Vector2(d.y, -d.x);  // outwards on an anticlockwise loop
        };
        // The walls beside every point, dropped where they would reach into the groove somewhere
        // else (sharp inner corners, narrow parts).
        for (float side : {1.f, -1.f}) {
            std::vector<Vector2> run;
            std::vector<std::vector<Vector2>> runs;
            bool firstKept = false;
            for (int i = 0; i < n; ++i) {
                const Vector2 q = at(i) + normal(i) * (side * kGrooveHalfWidth);
                // On a bend the wall point can lie slightly nearer the line than the half width,
                // so 5% is allowed before it counts as reaching into another stretch of groove.
                const bool keep = DistanceToLoop(q, s.line) >= 0.95f * kGrooveHalfWidth;
                if (i == 0) firstKept = keep;
                // Where the wall races round a tight inner bend its points spread out: a long
                // step would cut across the groove, so the run ends there.
                if (keep && !run.empty() && (q - run.back()).magnitude() > 4 * kSpacing) {
                    runs.push_back(std::move(run));
                    // Clearing gives the moved-from vector a known empty state before it is filled
                    // again.
                    run.clear();
                }
                if (keep) {
                    run.push_back(q);
                } else if (!run.empty()) {
                    runs.push_back(std::move(run));
                    run.clear();
                }
            }
            if (!run.empty()) {
                // The last run goes on into the first when both reach the seam.
                if (firstKept && !runs.empty()) {
                    // With 30 points, of which 10 to 19 are dropped, the runs are 0 to 9 and 20 to
                    // 29. They are one wall cut at index 0, so the first is appended to the last
                    // and the result takes its place.
                    run.insert(run.end(), runs.front().begin(), runs.front().end());
                    runs.front() = std::move(run);
                } else {
                    // Walls are not closed by their readers, so an unbroken one repeats its first
                    // point at the end.
                    if (firstKept && runs.empty()) run.push_back(run.front());  // the whole loop
                    runs.push_back(std::move(run));
                }
            }
            for (auto& w : runs)
                if (w.size() >= 2) s.walls.push_back(std::move(w));
        }
        const Vector2 n0 = normal(0);
        // The gate sticks out 0.06 past each wall line, so no gap is left at its ends. It bars the
        // short way between start and finish.
        const float gateHalf = kGrooveHalfWidth + 0.06f;
        s.gateFrom = at(0) - n0 * gateHalf;
        s.gateTo = at(0) + n0 * gateHalf;
        s.startIndex = static_cast<int>(std::round(kStartDistance / kSpacing));
        // For the circle's 524 points the finish is at 510 and the start at 12.
        s.finishIndex = n - static_cast<int>(std::round(kFinishDistance / kSpacing));
        s.start = at(s.startIndex);
        s.finish = at(s.finishIndex);
        shapes.push_back(std::move(s));
    }
    return shapes;
}

// Projects p onto the segment and clamps to its ends; a segment of zero length counts as the point
// a.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    const float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return (p - (a + ab * t)).magnitude();
}

}  // namespace

// The list is built on first use and lives until the program ends, so the reference stays valid.
// The index is clamped: -1 gives the first shape and too large a number the last.
const ShapeOutline& Shape(int index) {
    static const std::vector<ShapeOutline> shapes = MakeShapes();
    return shapes[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(shapes.size()) - 1))];
}

NextShape ShapeAfter(int current, int count, bool nextUnlocked) {
    // The second value tells the caller that the next shape is locked and the current one stays.
    // With 18 shapes, 17 wraps to 0, 0 goes to 1 whatever the lock says, and 4 with a locked
    // successor gives {4, true}.
    if (nextUnlocked || current <= 0 || current >= count - 1) {
        const int next = current + 1;
        return {next > count - 1 ? 0 : next, false};
    }
    return {current, true};
}

// Reads the first run of digits and ignores the rest: "a12b7" gives 12, and a minus sign is
// skipped like any other character. A text without digits gives -1.
int FirstNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return -1;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so value never gets far past the int range and the long long
        // cannot overflow; a number too large gives -1.
        if (value > std::numeric_limits<int>::max()) return -1;
    }
    return static_cast<int>(value);
}

// Includes the closing segment from last point to first. An empty loop gives the largest float.
float DistanceToLoop(Vector2 p, const std::vector<Vector2>& loop) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < loop.size(); ++i)
        best = std::min(best, SegmentDistance(p, loop[i], loop[(i + 1) % loop.size()]));
    return best;
}

float DistanceToWalls(Vector2 p, const ShapeOutline& shape) {
    // The gate counts as a wall and is there even if a shape has no wall runs, so the result is
    // always a real distance.
    float best = SegmentDistance(p, shape.gateFrom, shape.gateTo);
    // Each run is open, so its ends are not joined: the gaps left where points were dropped stay
    // open.
    for (const auto& w : shape.walls)
        for (size_t i = 0; i + 1 < w.size(); ++i) best = std::min(best, SegmentDistance(p, w[i], w[i + 1]));
    return best;
}

}  // namespace games::squiddalgona
