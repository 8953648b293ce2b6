/*
 * Draws every sprite of the game and builds its sounds in code. Most public functions pass
 * kit::Cached a key and a lambda; the lambda makes a canvas or samples, has the drawing or sound
 * helpers fill it, and returns the finished asset. The drawing helpers work in an insect's own
 * units through a Pen, which maps them to canvas pixels, so the same code serves separate part
 * sprites, assembled pictures and the icon. The looks table supplies sizes, joints, splat colours
 * and the names used in the keys. Later strokes cover earlier ones, so the order of the calls is
 * part of each drawing.
 */
#include "games/action/insectsmash/insectsmash_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::insectsmash::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

constexpr float kDeg = 3.14159265f / 180.f;
constexpr float kPixelsPerUnit = 2;  // sprite pixels per canvas unit

// Blends all four channels, alpha included: t of 0 gives a, 1 gives b. Nothing clamps t, so
// callers keep it between 0 and 1.
Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}
// Replaces the alpha rather than multiplying it; the alpha c came with is lost.
Color Alpha(Color c, float a) { return Color(c.r, c.g, c.b, a); }

// Draws in an insect's (or a part's) own units: an origin on the canvas, a scale, a turn and an
// optional mirror image across the part's own y axis.
struct Pen {
    // Held by reference, so a Pen, and any part pen copied from it, must not outlive its Painter.
    Painter& p;
    Vector2 origin;
    float scale = kPixelsPerUnit;
    float turn = 0;
    bool mirror = false;

    // The order matters: mirror, then turn, then scale, then shift by the origin. Mirroring before
    // the turn flips the part across its own axis; mirroring after it would flip across the
    // canvas's axis and send a turned leg the wrong way.
    Vector2 P(float x, float y) const {
        if (mirror) x = -x;
        const float c = std::cos(turn * kDeg), s = std::sin(turn * kDeg);
        return origin + Vector2{c * x - s * y, s * x + c * y} * scale;
    }
    Vector2 P(Vector2 v) const { return P(v.x, v.y); }
    float L(float v) const { return v * scale; }
    // A mirror image reverses the sense of rotation, so a mirrored pen negates a shape's own tilt
    // before adding the turn. With turn 30 and a tilt of 10 this gives 40, or 20 when mirrored.
    float A(float degrees) const { return turn + (mirror ? -degrees : degrees); }
    // Parts nest: scale is inherited, while place, angle and mirroring build on this pen's. For
    // the ant's front leg (hip 6,24, angle 35, length 50), the point 50 along the axis is at about
    // (47, 52.7); passing hip -6, angle -35 and flip puts its twin at (-47, 52.7).
    Pen At(Vector2 where, float degrees, bool flip) const {
        // A part placed in this pen's space: its joint at where, turned by degrees, mirrored or not.
        Pen part = *this;
        // Read from this pen and not from part, whose fields are changing here.
        part.origin = P(where);
        part.turn = A(degrees);
        // Two flips cancel out, so a flipped part on a mirrored pen is drawn unmirrored again.
        part.mirror = mirror != flip;
        return part;
    }

    void Circle(float x, float y, float r, const Paint& paint, float soft = 0) const {
        p.Circle(P(x, y), L(r), paint, L(soft));
    }
    void Ellipse(float x, float y, float rx, float ry, const Paint& paint, float degrees = 0, float soft = 0) const {
        p.Ellipse(P(x, y), {L(rx), L(ry)}, paint, A(degrees), L(soft));
    }
    void Line(float x0, float y0, float x1, float y1, float thick, const Paint& paint, float soft = 0) const {
        p.Line(P(x0, y0), P(x1, y1), L(thick), paint, L(soft));
    }
    // Takes points, rounding and softness in the pen's units; the corners are mapped one by one,
    // so the outline follows the mirror and the turn.
    void Poly(const std::vector<Vector2>& points, const Paint& paint, float rounding = 0, float soft = 0) const {
        std::vector<Vector2> mapped;
        mapped.reserve(points.size());
        for (Vector2 v : points) mapped.push_back(P(v));
        p.Polygon(mapped, paint, L(rounding), L(soft));
    }
    // A thick line through points, its thickness running from the first value to the last.
    void Limb(const std::vector<Vector2>& points, float from, float to, const Paint& paint) const {
        // Written as i + 1 < size because size() is unsigned: with an empty list, size() - 1 would
        // wrap round to a huge number. Fewer than two points draw nothing.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            // Thickness changes in steps, one value per segment. Dividing by size - 2 makes the
            // last segment exactly the end value: three points give one segment at from and one at
            // to. Two points have a single segment, which takes from and avoids dividing by zero.
            const float t = points.size() > 2 ? static_cast<float>(i) / static_cast<float>(points.size() - 2) : 0;
            Line(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, from + (to - from) * t, paint);
        }
    }
    // Gradients go through the same mapping as shapes, so a highlight stays on the same spot of
    // the insect when the pen is turned or mirrored.
    Paint Radial(float x, float y, float r, Color inner, Color outer) const {
        return Paint::Radial(P(x, y), L(r), inner, outer);
    }
    Paint Linear(float x0, float y0, Color a, float x1, float y1, Color b) const {
        return Paint::Linear(P(x0, y0), a, P(x1, y1), b);
    }
};

Paint Solid(Color c) { return Paint::Solid(c); }
const Color kShadow(0, 0, 0, 0.22f);

// ---- the looks

const Look kLooks[kKinds] = {
    {"Ant",
     {120, 160},
     {{{6, 24}, 35, 50}, {{8, 16}, -8, 54}, {{6, 8}, -42, 62}},
     16,
     0.32f,
     true,
     {{5, 60}, 62, 42},
     false,
     {},
     Color(0.12f, 0.08f, 0.06f),
     Color(0.22f, 0.15f, 0.1f),
     110},
    {"Bug",
     {150, 160},
     {{{20, 22}, 35, 46}, {{26, 6}, -10, 50}, {{22, -10}, -45, 56}},
     13,
     0.42f,
     true,
     {{7, 66}, 72, 48},
     false,
     {},
     Color(0.36f, 0.58f, 0.2f),
     Color(0.58f, 0.7f, 0.22f),
     140},
    {"Cockroach",
     {150, 240},
     {{{24, 48}, 40, 72}, {{30, 20}, -12, 86}, {{28, -6}, -48, 108}},
     18,
     0.24f,
     true,
     {{7, 96}, 78, 150},
     false,
     {},
     Color(0.47f, 0.23f, 0.1f),
     Color(0.74f, 0.62f, 0.34f),
     180},
    {"Fly",
     {160, 160},
     {{{12, 28}, 38, 42}, {{15, 18}, -6, 44}, {{13, 6}, -40, 50}},
     12,
     0.5f,
     false,
     {},
     true,
     {{7, 14}, -58, 78},
     Color(0.4f, 0.4f, 0.4f),
     Color(0.5f, 0.11f, 0.08f),
     120},
};

// ---- the parts, each in its own units

void Shadows(const Pen& pen, Kind kind) {
    // The offset goes through the pen's own mapping, so on a turned insect the shadow shifts along
    // the insect's axes, not the canvas's. Legs, antennae and wings get no shadow.
    const Pen s = pen.At({4, -6}, 0, false);
    switch (kind) {
        case Kind::Ant:
            // These ellipses repeat the centres, and nearly the radii, of the abdomen, thorax and
            // head in AntBody; if a body part moves there, its shadow has to move here.
            s.Ellipse(0, -36, 23, 30, Solid(kShadow), 0, 4);
            s.Ellipse(0, 16, 11, 19, Solid(kShadow), 0, 4);
            s.Ellipse(0, 48, 16, 17, Solid(kShadow), 0, 4);
            break;
        case Kind::Bug:
            s.Ellipse(0, 0, 48, 64, Solid(kShadow), 0, 6);
            break;
        case Kind::Cockroach:
            s.Ellipse(0, -6, 46, 106, Solid(kShadow), 0, 6);
            break;
        case Kind::Fly:
            s.Ellipse(0, 8, 24, 48, Solid(kShadow), 0, 5);
            break;
    }
}

void AntBody(const Pen& pen) {
    const Color dark(0.06f, 0.04f, 0.03f), mid(0.3f, 0.2f, 0.14f);
    pen.Ellipse(0, -36, 23, 30, pen.Radial(-7, -26, 36, mid, dark));
    // The bands shorten away from y = -34 to suit the oval: half width 18 at -34, and 18 - 12 *
    // 0.3 = 14.4 at -22 and -46. Each falls by 3 from left to right.
    for (float y : {-22.f, -34.f, -46.f})
        pen.Line(-18 + std::abs(y + 34) * 0.3f, y, 18 - std::abs(y + 34) * 0.3f, y - 3, 1.6f, Solid(Alpha(dark, 0.6f)));
    pen.Ellipse(-8, -26, 5, 10, Solid(Color(1, 1, 1, 0.28f)), 10, 3);
    pen.Ellipse(0, -4, 6, 5, pen.Radial(-2, -3, 7, mid, dark));
    pen.Ellipse(0, 16, 10, 19, pen.Radial(-3, 20, 18, mid, dark));
    pen.Ellipse(-3, 20, 2.5f, 7, Solid(Color(1, 1, 1, 0.22f)), 0, 2);
    pen.Ellipse(0, 35, 5, 4, Solid(dark));
    // The head with its eyes and mandibles.
    for (int side : {-1, 1}) {
        // Mandibles come before the head so that the head's ellipse covers their roots at y = 60,
        // leaving the tips showing above it.
        pen.Line(side * 6.f, 60, side * 8.f, 67, 3.6f, Solid(Color(0.3f, 0.16f, 0.08f)));
        pen.Line(side * 8.f, 67, side * 2.f, 72, 3.f, Solid(Color(0.3f, 0.16f, 0.08f)));
    }
    pen.Ellipse(0, 48, 16, 17, pen.Radial(-5, 53, 22, mid, dark));
    for (int side : {-1, 1}) {
        pen.Ellipse(side * 11.f, 51, 3.5f, 5, Solid(Color(0.02f, 0.02f, 0.02f)), side * 15.f);
        pen.Circle(side * 11.f - 1, 53, 1.2f, Solid(Color(1, 1, 1, 0.7f)));
    }
}

void BugBody(const Pen& pen) {
    const Color light(0.6f, 0.8f, 0.32f), dark(0.18f, 0.38f, 0.1f);
    const std::vector<Vector2> shield = {{-10, 68}, {10, 68},  {14, 52},  {48, 42},  {51, 30},   {44, 18},
                                         {46, 0},   {40, -30}, {26, -55}, {0, -66},  {-26, -55}, {-40, -30},
                                         {-46, 0},  {-44, 18}, {-51, 30}, {-48, 42}, {-14, 52}};
    pen.Poly(shield, pen.Radial(-10, 20, 80, light, dark), 2);
    // The rim of the abdomen, banded.
    for (int i = 0; i < 5; ++i) {
        const float y = -4 - 11.f * i;
        const float x = 45 - 0.04f * (y + 4) * (y + 4) * 0.55f;
        for (int side : {-1, 1})
            pen.Ellipse(side * x, y, 4, 5, Solid(i % 2 ? Color(0.85f, 0.72f, 0.35f) : Color(0.15f, 0.25f, 0.08f)));
    }
    // The pronotum's fine pits and its shoulder band.
    for (int i = 0; i < 40; ++i) {
        // The pits are scattered by hashing the index under a fixed seed; the middle argument
        // differs for x and y so that the two don't move together.
        const float x = -40 + 80 * kit::Hash01(i, 1, 31), y = 22 + 22 * kit::Hash01(i, 2, 31);
        // Drops the pits that would fall off the narrowing shoulders: the limit is 46 at y = 22,
        // wider than any x drawn, and about 33 at y = 44.
        if (std::abs(x) < 46 - (y - 22) * 0.6f) pen.Circle(x, y, 1, Solid(Alpha(dark, 0.5f)));
    }
    pen.Line(-44, 24, 44, 24, 2, Solid(Alpha(dark, 0.35f)));
    // The scutellum, pale-tipped, and the dark membrane of the wings at the tail.
    pen.Poly({{-24, 20}, {24, 20}, {0, -36}}, pen.Linear(0, 20, Color(0.5f, 0.74f, 0.26f), 0, -36, light), 3);
    pen.Circle(0, -28, 3, Solid(Color(0.92f, 0.88f, 0.6f)));
    pen.Poly({{-20, -42}, {20, -42}, {0, -64}}, Solid(Color(0.3f, 0.24f, 0.15f, 0.85f)), 3);
    pen.Ellipse(-18, 10, 6, 14, Solid(Color(1, 1, 1, 0.2f)), -10, 4);
    // The head.
    pen.Poly({{-12, 52}, {12, 52}, {9, 68}, {-9, 68}}, Solid(dark), 1.5f);
    for (int side : {-1, 1}) pen.Circle(side * 12.f, 57, 3.2f, Solid(Color(0.45f, 0.12f, 0.08f)));
}

void CockroachBody(const Pen& pen) {
    const Color wingLight(0.64f, 0.34f, 0.16f), wingDark(0.28f, 0.12f, 0.05f);
    // Cerci at the tail, then the wings over the abdomen.
    for (int side : {-1, 1}) pen.Line(side * 6.f, -100, side * 16.f, -122, 3, Solid(Color(0.55f, 0.35f, 0.18f)));
    // The wing ellipse reaches down to y = -108, so it hides the roots of the cerci at -100 and
    // leaves their ends sticking out.
    pen.Ellipse(0, -14, 44, 94, pen.Radial(-12, 0, 100, wingLight, wingDark));
    pen.Line(2, 40, -3, -104, 2, Solid(Alpha(wingDark, 0.8f)));
    for (int k = 0; k < 5; ++k)
        pen.Line(-30 + 6.f * k, 20 - 4.f * k, -22 + 4.f * k, -80 + 6.f * k, 1, Solid(Alpha(wingDark, 0.35f)));
    pen.Ellipse(-18, -4, 7, 52, Solid(Color(1, 0.9f, 0.8f, 0.22f)), 3, 5);
    pen.Ellipse(16, -20, 4, 34, Solid(Color(1, 0.9f, 0.8f, 0.12f)), -3, 4);
    // The head peeking out under the pronotum, and the pronotum with its dark saddle.
    pen.Ellipse(0, 90, 15, 11, Solid(Color(0.35f, 0.18f, 0.08f)));
    // Eyes and head go in before the pronotum, whose ellipse tops out at y = 92. What stays
    // visible is mainly the front rim of the head, which reaches 101.
    for (int side : {-1, 1}) pen.Ellipse(side * 11.f, 92, 3, 6, Solid(Color(0.08f, 0.04f, 0.02f)), side * -25.f);
    pen.Ellipse(0, 62, 42, 30, pen.Linear(0, 92, Color(0.9f, 0.74f, 0.5f), 0, 32, Color(0.66f, 0.44f, 0.22f)));
    pen.Ellipse(0, 58, 28, 21, pen.Radial(0, 62, 30, Color(0.42f, 0.22f, 0.09f), Color(0.26f, 0.12f, 0.05f)), 0, 3);
    pen.Line(0, 76, 0, 42, 1.5f, Solid(Color(0.75f, 0.55f, 0.3f, 0.6f)));
    pen.Ellipse(-20, 74, 10, 5, Solid(Color(1, 1, 1, 0.25f)), 20, 4);
}

void FlyBody(const Pen& pen) {
    // The abdomen, chequered grey, with its bristles.
    pen.Ellipse(0, -16, 22, 27, pen.Radial(-6, -10, 30, Color(0.55f, 0.5f, 0.42f), Color(0.16f, 0.14f, 0.12f)));
    for (int i = 0; i < 6; ++i) {
        // The remainder picks the column and the integer division the row, giving two columns of
        // three patches at y = -6, -14 and -22.
        const float x = (i % 2 ? 8.f : -8.f), y = -6 - 8.f * (i / 2);
        pen.Ellipse(x, y, 6, 4, Solid(Color(0.75f, 0.72f, 0.65f, 0.35f)));
    }
    for (int i = 0; i < 24; ++i) {
        // Radius from 12 up to 24, squeezed by 0.8 across, keeps the roots of the bristles inside
        // the 22 by 27 abdomen. Each bristle then points slightly outwards and 2.5 towards the
        // tail.
        const float a = 6.2831853f * kit::Hash01(i, 5, 41), r = 12 + 12 * kit::Hash01(i, 6, 41);
        const float x = std::cos(a) * r * 0.8f, y = -16 + std::sin(a) * r;
        pen.Line(x, y, x * 1.08f, y - 2.5f, 0.8f, Solid(Color(0.05f, 0.05f, 0.05f, 0.8f)));
    }
    // The thorax with its dark stripes.
    pen.Ellipse(0, 16, 21, 19, pen.Radial(-5, 20, 24, Color(0.62f, 0.62f, 0.6f), Color(0.22f, 0.22f, 0.23f)));
    for (float x : {-10.f, -3.5f, 3.5f, 10.f})
        pen.Line(x, 5, x * 0.85f, 30, 3, Solid(Color(0.08f, 0.08f, 0.08f, 0.6f)));
    // The head: two big red eyes.
    pen.Ellipse(0, 37, 19, 12, Solid(Color(0.5f, 0.45f, 0.38f)));
    for (int side : {-1, 1}) {
        pen.Ellipse(side * 12.f, 41, 12, 14,
                    pen.Radial(side * 9.f, 45, 16, Color(0.9f, 0.3f, 0.18f), Color(0.42f, 0.05f, 0.04f)), side * 20.f);
        pen.Ellipse(side * 10.f, 46, 3, 4, Solid(Color(1, 1, 1, 0.45f)), 0, 1.5f);
    }
}

void BodyOf(const Pen& pen, Kind kind) {
    switch (kind) {
        case Kind::Ant:
            return AntBody(pen);
        case Kind::Bug:
            return BugBody(pen);
        case Kind::Cockroach:
            return CockroachBody(pen);
        case Kind::Fly:
            return FlyBody(pen);
    }
}

// Used for the legs and, darkened, for the scraps in a squash mark, so a change here shows in
// both.
Color LegColour(Kind kind) {
    switch (kind) {
        case Kind::Ant:
            return Color(0.14f, 0.09f, 0.06f);
        case Kind::Bug:
            return Color(0.3f, 0.42f, 0.14f);
        case Kind::Cockroach:
            return Color(0.48f, 0.27f, 0.12f);
        case Kind::Fly:
            return Color(0.07f, 0.07f, 0.07f);
    }
    // Reached when the value is none of the four enumerators.
    return Color::black;
}

// A leg of length l along +x from its hip: coxa, femur, tibia and the foot.
void LegOf(const Pen& pen, Kind kind, float l) {
    // Every coordinate and thickness below is a multiple of l. That is what lets Leg draw one
    // sprite at length 60 and have it stretched to other lengths without changing its proportions.
    const Color c = LegColour(kind);
    const Paint paint = Solid(c);
    const float w = kind == Kind::Cockroach ? 1.3f : kind == Kind::Bug ? 1.15f : 1;
    // Three points make two segments, so the first limb is coxa and femur and the second is tibia
    // and foot. Both meet at the knee, (0.5 l, 0.11 l). For an ant's leg of 60 the four
    // thicknesses are 6, 4.5, 3.3 and 2.1.
    pen.Limb({{0, 0}, {0.14f * l, 0.03f * l}, {0.5f * l, 0.11f * l}}, 0.1f * l * w, 0.075f * l * w, paint);
    pen.Limb({{0.5f * l, 0.11f * l}, {0.86f * l, -0.01f * l}, {l, -0.08f * l}}, 0.055f * l * w, 0.035f * l * w, paint);
    // Lies over the knee, where the two limbs of different thickness join.
    pen.Circle(0.5f * l, 0.11f * l, 0.05f * l * w, Solid(Mix(c, Color::white, 0.18f)));
    if (kind == Kind::Cockroach)
        for (int k = 1; k < 4; ++k) {  // the spines of the tibia
            const float x = 0.5f * l + 0.1f * l * k, y = 0.11f * l - 0.04f * l * k;
            pen.Line(x, y, x + 0.045f * l, y - 0.05f * l, 0.014f * l, paint);
        }
    if (kind == Kind::Fly)
        for (int k = 0; k < 6; ++k) {  // its hairs
            // The hairs stay level along the femur and then sink with the tibia: for k from 0 to
            // 5, y is 0.1 l three times, then 0.07 l, 0.04 l and 0.01 l.
            const float x = 0.2f * l + 0.12f * l * k, y = 0.1f * l - 0.03f * l * std::max(0, k - 2);
            pen.Line(x, y, x + 0.04f * l, y + 0.07f * l, 0.015f * l, paint);
        }
}

void AntennaOf(const Pen& pen, Kind kind, float l) {
    switch (kind) {
        case Kind::Ant: {  // elbowed, with a club
            const Paint paint = Solid(Color(0.16f, 0.1f, 0.07f));
            pen.Line(0, 0, 0.45f * l, 0, 0.07f * l, paint);
            pen.Limb({{0.45f * l, 0}, {0.7f * l, 0.14f * l}, {0.92f * l, 0.26f * l}}, 0.055f * l, 0.06f * l, paint);
            pen.Ellipse(0.95f * l, 0.28f * l, 0.07f * l, 0.045f * l, paint, 30);
            break;
        }
        case Kind::Bug:  // five segments, banded
            for (int k = 0; k < 5; ++k) {
                const float x0 = 0.2f * l * k, x1 = x0 + 0.19f * l;
                pen.Line(x0, 0.02f * l * k, x1, 0.02f * l * (k + 1), 0.07f * l,
                         Solid(k % 2 ? Color(0.55f, 0.45f, 0.2f) : Color(0.2f, 0.3f, 0.1f)));
            }
            break;
        case Kind::Cockroach: {  // a long whip, curving out
            std::vector<Vector2> whip;
            for (int k = 0; k <= 10; ++k) {
                const float t = k / 10.f;
                // An arch with a droop at the end. At t = 0.5 the height is 0.08 l - 0.0125 l =
                // 0.0675 l; at t = 1 the arch is gone and the tip sits 0.05 l below the axis. For
                // l = 150 that is about 10 above and 7.5 below.
                whip.push_back({t * l, 0.16f * l * t * (1 - t) * 2 - 0.05f * l * t * t});
            }
            // The thickness here is in plain units, not a share of l, so unlike the legs this whip
            // changes its proportions if drawn at another length. Antenna therefore has to pass
            // the kind's own length.
            pen.Limb(whip, 3.2f, 1.1f, Solid(Color(0.42f, 0.22f, 0.1f)));
            break;
        }
        case Kind::Fly:
            break;
    }
}

// A fly's wing along +x from its root: clear, veined, a little smoky at the root.
void WingOf(const Pen& pen, float l) {
    // The 4 is a tilt in degrees, not a softness: it fills the degrees parameter, which comes
    // first.
    pen.Ellipse(0.52f * l, 0, 0.5f * l, 0.19f * l,
                pen.Linear(0, 0, Color(0.7f, 0.72f, 0.75f, 0.7f), l, 0, Color(0.88f, 0.9f, 0.94f, 0.38f)), 4);
    const Paint vein = Solid(Color(0.25f, 0.22f, 0.2f, 0.6f));
    pen.Line(0.02f * l, 0.02f * l, 0.95f * l, 0.06f * l, 0.018f * l, vein);
    pen.Line(0.05f * l, -0.02f * l, 0.9f * l, -0.08f * l, 0.015f * l, vein);
    pen.Line(0.3f * l, 0.04f * l, 0.75f * l, -0.13f * l, 0.012f * l, vein);
    pen.Line(0.5f * l, 0.05f * l, 0.95f * l, -0.02f * l, 0.012f * l, vein);
    pen.Ellipse(0.06f * l, 0, 0.07f * l, 0.05f * l, Solid(Color(0.2f, 0.18f, 0.16f, 0.8f)));
}

// The six legs, the antennae and the wings of a standing insect, placed by its look.
void LimbsOf(const Pen& pen, Kind kind, bool wings) {
    const Look& look = LookOf(kind);
    // The looks table describes the right side. For the left, hip x and angle change sign and the
    // pen is flipped, which together make an exact mirror image.
    for (int side : {1, -1}) {
        // Draws in two passes, because legs and antennae belong under the body and wings over it:
        // call with false, then BodyOf, then true. The second pass draws nothing for a kind
        // without wings.
        if (!wings) {
            for (const art::Limb& leg : look.legs)
                LegOf(pen.At({side * leg.hip.x, leg.hip.y}, side * leg.angle, side < 0), kind, leg.length);
            if (look.antennae)
                AntennaOf(pen.At({side * look.antenna.hip.x, look.antenna.hip.y}, side * look.antenna.angle, side < 0),
                          kind, look.antenna.length);
        } else if (look.wings) {
            WingOf(pen.At({side * look.wing.hip.x, look.wing.hip.y}, side * look.wing.angle, side < 0),
                   look.wing.length);
        }
    }
}

// The width is a fraction of the length, not a size in units. The key must tell apart all that
// changes the drawing, since the sprite is looked up by it. The inner lambda captures by
// reference, so it relies on being run before this call returns.
std::shared_ptr<engine::Sprite> PartSprite(const std::string& key, float length, float width,
                                           const std::function<void(const Pen&)>& draw) {
    return kit::Cached<engine::Sprite>("insectsmash", key, [&] {
        // Rounded up so that a fractional size doesn't shave off the last row or column; a length
        // of 60 gives 120 pixels.
        const int w = static_cast<int>(std::ceil(length * kPixelsPerUnit)),
                  h = static_cast<int>(std::ceil(length * width * kPixelsPerUnit));
        Painter p(w, h);
        // The pen starts at the middle of the left edge and parts are drawn along +x. The pivot
        // given to ToSprite is that same point, so the sprite turns about its joint; the two have
        // to change together.
        draw(Pen{p, {0, h / 2.f}});
        return p.ToSprite(100.f, {0, 0.5f});
    });
}

// The look's name goes into the cache keys, so two kinds sharing a name would share sprites and
// sounds.
const char* KeyOf(Kind kind) { return LookOf(kind).name; }

// ---- the squash marks

void SplatOf(const Pen& pen, Kind kind, float side, uint32_t seed) {
    const Look& look = LookOf(kind);
    // The base radius is well below half the side to leave room for the drops, whose centres lie
    // up to 1.6 r, or 0.48 of the side, from the middle. For a side of 110, r is 33 and that is
    // 52.8 out of 55.
    const float r = side * 0.3f;
    const Color main = look.splat;
    const Color inner = Mix(main, Color::white, 0.3f);
    // Drops flung out and streaks towards them.
    for (int i = 0; i < 12; ++i) {
        // The second argument of the hash numbers the property (angle, distance, size and so on),
        // so each varies on its own; reusing a number would tie two of them together. The seed
        // picks the whole pattern.
        const float a = 6.2831853f * kit::Hash01(i, 1, seed), d = r * (1.05f + 0.55f * kit::Hash01(i, 2, seed));
        const float dr = r * (0.05f + 0.09f * kit::Hash01(i, 3, seed));
        pen.Circle(std::cos(a) * d, std::sin(a) * d, dr, Solid(main));
        // Every third drop, so four of the twelve, gets a streak from the centre. The blob painted
        // later covers where the streaks meet.
        if (i % 3 == 0) pen.Line(0, 0, std::cos(a) * d * 0.95f, std::sin(a) * d * 0.95f, dr * 1.2f, Solid(main));
    }
    // The blob, ragged at its edge.
    std::vector<Vector2> blob;
    for (int k = 0; k < 32; ++k) {
        const float a = 6.2831853f * k / 32.f;
        // Noise, rather than a separate hash per corner, makes neighbouring radii related, so the
        // edge bulges in lobes instead of turning into spikes.
        const float rr = r * (0.72f + 0.45f * kit::ValueNoise(k * 0.45f, 0.5f, seed));
        blob.push_back({std::cos(a) * rr, std::sin(a) * rr});
    }
    pen.Poly(blob, pen.Radial(-0.15f * r, 0.2f * r, r * 1.2f, inner, main), 1.5f, 0.5f);
    pen.Ellipse(-0.25f * r, 0.25f * r, 0.22f * r, 0.12f * r, Solid(Color(1, 1, 1, 0.3f)), 30, 0.08f * r);
    // What is left of the insect: bits of leg and shell.
    const Color bits = kind == Kind::Fly ? Color(0.08f, 0.08f, 0.08f) : Mix(LegColour(kind), Color::black, 0.3f);
    for (int i = 0; i < 7; ++i) {
        const float a = 6.2831853f * kit::Hash01(i, 7, seed), d = r * (0.3f + 0.6f * kit::Hash01(i, 8, seed));
        const float x = std::cos(a) * d, y = std::sin(a) * d, len = r * 0.28f;
        // Within 0.6 radians either side of the outward direction, so the scraps look flung from
        // the middle without lining up like spokes.
        const float b = a + 1.2f * (kit::Hash01(i, 9, seed) - 0.5f);
        pen.Line(x, y, x + std::cos(b) * len, y + std::sin(b) * len, r * 0.05f, Solid(bits));
    }
    switch (kind) {
        case Kind::Fly:  // torn wings
            pen.Ellipse(0.4f * r, -0.3f * r, 0.45f * r, 0.16f * r, Solid(Color(0.85f, 0.88f, 0.92f, 0.55f)), -30);
            pen.Ellipse(-0.45f * r, 0.1f * r, 0.38f * r, 0.14f * r, Solid(Color(0.85f, 0.88f, 0.92f, 0.5f)), 70);
            break;
        case Kind::Bug:
        case Kind::Cockroach:  // shell chips
            for (int i = 0; i < 5; ++i) {
                const float a = 6.2831853f * kit::Hash01(i, 11, seed), d = r * 0.5f * kit::Hash01(i, 12, seed);
                const float x = std::cos(a) * d, y = std::sin(a) * d, s = r * 0.16f;
                pen.Poly({{x - s, y}, {x, y + s * 0.8f}, {x + s * 0.9f, y - s * 0.2f}, {x + s * 0.1f, y - s}},
                         Solid(Mix(kind == Kind::Bug ? Color(0.2f, 0.42f, 0.12f) : Color(0.45f, 0.2f, 0.08f),
                                   Color::black, 0.1f * i)));
            }
            break;
        case Kind::Ant:
            pen.Ellipse(0.1f * r, 0.05f * r, 0.35f * r, 0.22f * r, Solid(Color(0.08f, 0.05f, 0.04f, 0.8f)), 20);
            break;
    }
}

// ---- sounds

// A crunch: the finger's tap on the floor, cracks of the shell scattered over its first moments, the
// squish after them.
std::shared_ptr<engine::AudioClip> Crunch(const std::string& name, float seconds, float tapHz, int cracks,
                                          float crackHz, float squishHz, float wetness, uint32_t seed) {
    using namespace engine::synth;
    // The clip's full length, fixed before mixing; the layers are fitted into it and never
    // lengthen it.
    const int n = static_cast<int>(seconds * kSampleRate);
    std::vector<float> s(static_cast<size_t>(n), 0.f);
    const auto add = [&](const std::shared_ptr<engine::AudioClip>& clip, float at, float gain) {
        const auto& d = clip->data();
        const int start = static_cast<int>(at * kSampleRate);
        // Samples past the end are cut off, and a layer starting beyond the end adds nothing. A
        // start time must not be negative, as it becomes an index.
        for (size_t i = 0; i < d.size() && start + static_cast<int>(i) < n; ++i)
            s[static_cast<size_t>(start) + i] += d[i] * gain;
    };
    add(Thump({.seconds = 0.12f, .frequency = tapHz, .noise = 0.5f, .volume = 1.f, .seed = seed}, ""), 0, 0.7f);
    for (int k = 0; k < cracks; ++k) {
        // Multiplying two hashes crowds the cracks towards the start: the product averages about a
        // quarter, so a typical crack comes near 0.02 s, while the latest possible is 0.074 s.
        const float at = 0.004f + 0.07f * kit::Hash01(k, 1, seed) * kit::Hash01(k, 2, seed);
        const float hz = crackHz * (0.7f + 0.6f * kit::Hash01(k, 3, seed));
        // Named in full because this namespace has a Click of its own, and a name from an
        // enclosing namespace hides one brought in by a using directive. The seeds run from seed +
        // 1, and with at most 14 cracks stay clear of the squish's seed + 50.
        add(engine::synth::Click(
                {.seconds = 0.012f, .frequency = hz, .volume = 1.f, .seed = seed + 1 + static_cast<uint32_t>(k)}, ""),
            at, 0.35f + 0.4f * kit::Hash01(k, 4, seed));
    }
    // Starts at 0.02 s and lasts 0.03 s less than the clip, so it ends 0.01 s before the clip
    // does: for 0.22 s it runs from 0.02 to 0.21. The clip must be longer than 0.03 s.
    add(Squish(
            {.seconds = seconds - 0.03f, .frequency = squishHz, .wetness = wetness, .volume = 1.f, .seed = seed + 50},
            ""),
        0.02f, 0.8f);
    // The layers are simply added, so their sum can pass 1 where they overlap; the level is
    // settled here, once, after mixing.
    return Normalised(name, std::move(s), 0.9f);
}

}  // namespace

// The kind is used as an index, so the table must keep the order of the enum, and kind must be one
// of its kKinds values.
const Look& LookOf(Kind kind) { return kLooks[static_cast<int>(kind)]; }

// Holds shadow and body without legs, antennae or wings, which have sprites of their own and can
// be moved separately.
std::shared_ptr<engine::Sprite> Body(Kind kind) {
    return kit::Cached<engine::Sprite>("insectsmash", std::string("body") + KeyOf(kind), [kind] {
        const Vector2 size = LookOf(kind).size;
        Painter p(static_cast<int>(size.x * kPixelsPerUnit), static_cast<int>(size.y * kPixelsPerUnit));
        // The insect's origin is the centre of the canvas. The ant, 160 units tall, gets 320
        // pixels and has room for y from -80 to 80; whatever is drawn beyond is cut off.
        const Pen pen{p, {p.width() / 2.f, p.height() / 2.f}};
        Shadows(pen, kind);
        BodyOf(pen, kind);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Leg(Kind kind) {
    constexpr float kLength = 60;  // drawn at one length, stretched to each leg's
    return PartSprite(std::string("leg") + KeyOf(kind), kLength, kLegWidth,
                      [kind](const Pen& pen) { LegOf(pen, kind, kLength); });
}

std::shared_ptr<engine::Sprite> Antenna(Kind kind) {
    // The fly's antenna entry is empty and AntennaOf draws nothing for it; the minimum of 20 still
    // gives the canvas a real size, so the result is a blank sprite.
    const float length = std::max(LookOf(kind).antenna.length, 20.f);
    return PartSprite(std::string("antenna") + KeyOf(kind), length, kAntennaWidth,
                      [kind, length](const Pen& pen) { AntennaOf(pen, kind, length); });
}

// Takes no kind and has a plain key: there is one wing drawing, and a second winged kind would get
// the same one.
std::shared_ptr<engine::Sprite> Wing() {
    constexpr float kLength = 80;
    return PartSprite("wing", kLength, kWingWidth, [](const Pen& pen) { WingOf(pen, kLength); });
}

std::shared_ptr<engine::Sprite> Splat(Kind kind) {
    return kit::Cached<engine::Sprite>("insectsmash", std::string("splat") + KeyOf(kind), [kind] {
        const float side = LookOf(kind).splatSize;
        const int px = static_cast<int>(side * kPixelsPerUnit);
        Painter p(px, px);
        // The seed differs by kind, 70 plus its number, so the marks differ in shape as well as
        // colour, while one kind's mark stays the same.
        SplatOf(Pen{p, {px / 2.f, px / 2.f}}, kind, side, 70 + static_cast<uint32_t>(kind));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Picture(Kind kind) {
    return kit::Cached<engine::Sprite>("insectsmash", std::string("picture") + KeyOf(kind), [kind] {
        const Look& look = LookOf(kind);
        // The larger dimension plus 15% is fitted to the 256 pixels, so small and large kinds fill
        // the picture alike: the ant gets 256 / 184 = 1.39 pixels per unit, the cockroach 256 /
        // 276 = 0.93.
        const float side = std::max(look.size.x, look.size.y) * 1.15f;
        const int px = 256;
        Painter p(px, px);
        const Pen pen{p, {px / 2.f, px / 2.f - 4}, px / side};
        Shadows(pen, kind);
        // Legs go over the shadow but under the body, which hides the hips; the wings follow after
        // the body.
        LimbsOf(pen, kind, false);
        BodyOf(pen, kind);
        LimbsOf(pen, kind, true);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::AudioClip> Squash(Kind kind) {
    return kit::Cached<engine::AudioClip>("insectsmash", std::string("squash") + KeyOf(kind), [kind] {
        switch (kind) {
            case Kind::Ant:  // small and dry
                return Crunch("InsectSmashAnt", 0.22f, 140, 4, 4200, 420, 0.25f, 301);
            case Kind::Bug:  // the shell cracks
                return Crunch("InsectSmashBug", 0.3f, 110, 8, 2600, 260, 0.5f, 302);
            case Kind::Cockroach:  // a big crunch and a wet squish
                return Crunch("InsectSmashCockroach", 0.38f, 90, 14, 2000, 180, 0.75f, 303);
            case Kind::Fly:  // soft and wet, its buzz cut short
            {
                // An unnamed intermediate clip: its samples are mixed with the buzz below, and the
                // named clip is made from the result.
                auto splat = Crunch("", 0.26f, 120, 2, 3000, 320, 0.85f, 304);
                auto buzz = engine::synth::Tone({.frequency = 210,
                                                 .seconds = 0.06f,
                                                 .wave = engine::synth::Wave::Saw,
                                                 .envelope = {0.002f, 0.02f, 0.6f, 0.03f},
                                                 .volume = 1.f,
                                                 .endFrequency = 120},
                                                "");
                // A copy, so the mix doesn't write into the clip it came from. The buzz lasts 0.06
                // s of the 0.26 s, and the loop stops at the shorter of the two.
                std::vector<float> s(splat->data());
                const auto& b = buzz->data();
                for (size_t i = 0; i < s.size() && i < b.size(); ++i) s[i] += b[i] * 0.3f;
                return engine::synth::Normalised("InsectSmashFly", std::move(s), 0.9f);
            }
        }
        // A value outside the enum gets the ant's sound instead of running off the end without a
        // clip.
        return Crunch("InsectSmashAnt", 0.22f, 140, 4, 4200, 420, 0.25f, 301);
    });
}

std::shared_ptr<engine::AudioClip> Click() {
    return kit::Cached<engine::AudioClip>("insectsmash", "click", [] {
        return engine::synth::Pop({.seconds = 0.05f, .frequency = 1100, .sweep = 0.7f, .volume = 0.7f, .seed = 5},
                                  "InsectSmashClick");
    });
}

std::shared_ptr<engine::Sprite> Floor() {
    return kit::Cached<engine::Sprite>("insectsmash", "floor", [] {
        // Five tiles across the screen, grouted, each of its own tone, with a fine speckle.
        constexpr int kW = 360, kH = 640;
        constexpr float kTilePx = 72, kGrout = 2.f;
        auto tex = kit::PaintTexture(kW, kH, [](float x, float y) {
            const int col = static_cast<int>(x / kTilePx), row = static_cast<int>(y / kTilePx);
            // The position within the tile, from 0 up to 72. Grout takes the first 2 pixels on the
            // low side of each tile, so neighbours share one line instead of drawing two.
            const float fx = std::fmod(x, kTilePx), fy = std::fmod(y, kTilePx);
            if (fx < kGrout || fy < kGrout) return Color(0.7f, 0.67f, 0.6f, 1);
            // The tile's column and row give one shade for the whole tile, while the noise adds a
            // slow drift across it that ignores tile borders.
            const float tone = 0.97f + 0.05f * kit::Hash01(col, row, 3) + 0.03f * kit::Fbm(x * 0.05f, y * 0.05f, 4);
            // Darkens a pixel by 12% when its hash is above 0.985, which is about 1.5% of them.
            const float speck = kit::Hash01(static_cast<int>(x), static_cast<int>(y), 8) > 0.985f ? 0.88f : 1.f;
            // A soft edge by the grout, as glazed tiles have.
            const float edge = std::min({fx - kGrout, fy - kGrout, kTilePx - fx, kTilePx - fy});
            // Rises from 0.94 at the grout to 0.94 + 0.015 * 4 = 1 four pixels in, so it meets the
            // flat part without a step. Changing one of these numbers alone would leave a visible
            // line.
            const float rim = edge < 4 ? 0.94f + 0.015f * edge : 1.f;
            const float k = tone * speck * rim;
            return Color(kTile.r * k, kTile.g * k, kTile.b * k, 1);
        });
        return engine::Sprite::Create(tex);
    });
}

// Both states have their own key. The lit plate is a white disc of 0.45 with a gold one of 0.4 on
// top, which leaves a ring 0.05 wide, 10 pixels on this canvas.
std::shared_ptr<engine::Sprite> Plate(bool selected) {
    return kit::Cached<engine::Sprite>("insectsmash", selected ? "plateLit" : "plate", [selected] {
        Painter p(200, 200);
        p.UseUnits();
        kit::SoftShadow(p, {0.5f, 0.47f}, {0.42f, 0.42f});
        if (selected) {
            p.Circle({0.5f, 0.5f}, 0.45f, Paint::Solid(Color::white));
            p.Circle({0.5f, 0.5f}, 0.4f,
                     Paint::Radial({0.42f, 0.6f}, 0.5f, Color(1, 0.9f, 0.5f), Color(0.92f, 0.6f, 0.1f)));
        } else {
            p.Circle({0.5f, 0.5f}, 0.42f, Paint::Radial({0.42f, 0.6f}, 0.5f, Color::white, Color(0.85f, 0.83f, 0.8f)));
        }
        return p.ToSprite();
    });
}

// The background repeats Plate's colours and radii so that this button matches the other four; a
// change to one needs the same change in the other.
std::shared_ptr<engine::Sprite> RandomPlate(bool active) {
    return kit::Cached<engine::Sprite>("insectsmash", active ? "randomLit" : "random", [active] {
        Painter p(200, 200);
        p.UseUnits();
        kit::SoftShadow(p, {0.5f, 0.47f}, {0.42f, 0.42f});
        if (active) {
            p.Circle({0.5f, 0.5f}, 0.45f, Paint::Solid(Color::white));
            p.Circle({0.5f, 0.5f}, 0.4f,
                     Paint::Radial({0.42f, 0.6f}, 0.5f, Color(1, 0.9f, 0.5f), Color(0.92f, 0.6f, 0.1f)));
        } else {
            p.Circle({0.5f, 0.5f}, 0.42f, Paint::Radial({0.42f, 0.6f}, 0.5f, Color::white, Color(0.85f, 0.83f, 0.8f)));
        }
        // A tilted die showing five.
        p.RoundedRect({0.5f, 0.5f}, {0.2f, 0.2f}, 0.05f, Paint::Solid(Color(0, 0, 0, 0.25f)), 14, 0.02f,
                      {0.015f, -0.02f});
        p.RoundedRect({0.5f, 0.5f}, {0.2f, 0.2f}, 0.05f,
                      Paint::Linear({0.3f, 0.7f}, Color::white, {0.7f, 0.3f}, Color(0.86f, 0.86f, 0.9f)), 14);
        // Must equal the 14 degrees given to both rounded squares above, or the pips would sit
        // askew on the die.
        const float a = 14 * kDeg;
        for (Vector2 d : {Vector2{0, 0}, Vector2{-1, -1}, Vector2{1, 1}, Vector2{-1, 1}, Vector2{1, -1}}) {
            // Turns each pip's offset about the centre by hand, since the circles are placed one
            // at a time. The pip at (1, 1) moves by 0.1 * (0.970 - 0.242) = 0.073 across and 0.1 *
            // (0.242 + 0.970) = 0.121 along y.
            const Vector2 at{0.5f + 0.1f * (d.x * std::cos(a) - d.y * std::sin(a)),
                             0.5f + 0.1f * (d.x * std::sin(a) + d.y * std::cos(a))};
            p.Circle(at, 0.032f, Paint::Solid(Color(0.75f, 0.12f, 0.1f)));
        }
        return p.ToSprite();
    });
}

// Paints on a canvas supplied by the caller and caches nothing. The steps switch between unit and
// pixel coordinates, so a new step has to go where its own coordinates are in force.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.96f, 0.92f, 0.84f), Color(0.82f, 0.76f, 0.66f));
    p.UseUnits();
    for (float x : {0.34f, 0.67f}) p.Line({x, 0.05f}, {x, 0.95f}, 0.008f, Paint::Solid(Color(0.6f, 0.56f, 0.5f, 0.6f)));
    for (float y : {0.34f, 0.67f}) p.Line({0.05f, y}, {0.95f, y}, 0.008f, Paint::Solid(Color(0.6f, 0.56f, 0.5f, 0.6f)));
    p.UsePixels();  // the pens below draw in canvas pixels
    // The width alone sets positions on both axes and the scales, so the layout expects a square
    // canvas and grows with it: at 420 pixels the insects are drawn at one pixel per unit.
    const float w = static_cast<float>(p.width());
    // Painted first, so the insects would lie over the mark. Seed 90 gives it a different shape
    // from the cockroach's mark in the game, which uses 72.
    SplatOf(Pen{p, {0.72f * w, 0.28f * w}, w / 360.f}, Kind::Cockroach, 180, 90);
    // The whole insect is turned by its pen; At adds that turn to each limb's, so legs and
    // antennae need no angles of their own here. Neither insect in the icon has wings, so the
    // second LimbsOf pass is left out.
    const Pen roach{p, {0.38f * w, 0.5f * w}, w / 420.f, -25};
    Shadows(roach, Kind::Cockroach);
    LimbsOf(roach, Kind::Cockroach, false);
    BodyOf(roach, Kind::Cockroach);
    const Pen ant{p, {0.78f * w, 0.74f * w}, w / 420.f, 140};
    Shadows(ant, Kind::Ant);
    LimbsOf(ant, Kind::Ant, false);
    BodyOf(ant, Kind::Ant);
    // Hands the painter back in unit coordinates, not in the pixel mode used for the insects.
    p.UseUnits();
}

}  // namespace games::insectsmash::art
