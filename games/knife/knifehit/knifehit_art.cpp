/*
 * Paints the game's sprites and synthesizes its sound clips on demand, with no asset files read
 * here. The public sprite and clip functions give kit::Cached a key under "knifehit" and a lambda
 * that makes the item; the sprite lambdas open a Painter, choose its coordinate system, draw, and
 * finish with ToSprite. Shared drawing lives in helpers, so a whole disc or coin and its broken
 * pieces come from the same strokes. Later strokes cover earlier ones, so the order of draw calls
 * is part of each picture, and masks go last. DrawIcon stands apart: it paints straight onto the
 * caller's Painter and caches nothing.
 */
#include "games/knife/knifehit/knifehit_art.h"

#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "engine/core/format.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::PVKnifeHit::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265f;
// Centre of the unit square in which the discs and the sunburst are drawn; y grows upward.
const Vector2 kC{0.5f, 0.5f};
// Rim radius of the discs. It leaves a clear margin of 0.03 on each side, and the details below
// are sized from it, so they move with it if it changes.
constexpr float kR = 0.47f;

// Point at distance r from c, with the angle counted counter-clockwise from the right. Polar(kC,
// 0.25f, 90) gives about (0.5, 0.75), straight above the centre. Angles below 0 or above 360 need
// no wrapping, because sine and cosine repeat.
Vector2 Polar(Vector2 c, float r, float degrees) {
    const float a = degrees * kPi / 180.f;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// Scales the colour but keeps its alpha. A factor above 1 brightens and nothing is clamped here:
// the knife handles use 1.25, which takes their largest channel, 0.55, to about 0.69.
Color Shade(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

// A disc with a darker rim, its face lit from the upper left.
void Face(Painter& p, Color rim, Color inner, Color outer, float rimWidth) {
    // The rim is a full disc that the second circle covers except for a band rimWidth wide. With
    // 0.05 the lit face has a radius of 0.42.
    p.Circle(kC, kR, Paint::Solid(rim));
    p.Circle(kC, kR - rimWidth, Paint::Radial({0.42f, 0.6f}, kR, inner, outer));
}

// Paints one target over the full unit square. Most cases start with Face and add details on top,
// and a shading ring follows the switch. There is no default case, so a new Disc value without its
// own case would get that ring and nothing else.
void DrawDisc(Painter& p, Disc disc) {
    switch (disc) {
        case Disc::Log: {
            Face(p, Color(0.36f, 0.22f, 0.12f), Color(0.93f, 0.76f, 0.52f), Color(0.78f, 0.56f, 0.33f), 0.05f);
            // The growth rings drift to the lower right as they widen, so the log doesn't look
            // machine-made. The fifth has radius 0.375 and its centre is 0.025 off, so it reaches
            // about 0.4 and stays inside the 0.42 face.
            for (int k = 1; k <= 5; ++k)
                p.Ring(kC + Vector2(0.004f * k, -0.003f * k), 0.075f * k, 0.008f,
                       Paint::Solid(Color(0.6f, 0.4f, 0.22f, 0.7f)));
            p.Line({0.5f, 0.5f}, {0.72f, 0.2f}, 0.01f, Paint::Solid(Color(0.45f, 0.28f, 0.15f, 0.8f)));
            break;
        }
        case Disc::Orange: {
            Face(p, Color(0.95f, 0.5f, 0.05f), Color(1, 0.78f, 0.3f), Color(0.98f, 0.62f, 0.12f), 0.05f);
            // The pale pith, which stays visible between the segments painted next.
            p.Circle(kC, kR - 0.07f, Paint::Solid(Color(1, 0.95f, 0.82f)));
            // Ten segments, one every 36 degrees. At the outer end a segment runs from a + 6 to a
            // + 30, so 12 degrees of pith remain before the next one starts at a + 42.
            for (int k = 0; k < 10; ++k) {
                const float a = 36.f * k;
                p.Polygon({Polar(kC, 0.04f, a + 4), Polar(kC, 0.37f, a + 6), Polar(kC, 0.37f, a + 30),
                           Polar(kC, 0.04f, a + 32)},
                          Paint::Radial(kC, 0.4f, Color(1, 0.72f, 0.2f), Color(1, 0.55f, 0.08f)), 0.01f);
            }
            break;
        }
        case Disc::Cheese: {
            Face(p, Color(0.85f, 0.62f, 0.1f), Color(1, 0.92f, 0.45f), Color(0.97f, 0.8f, 0.28f), 0.035f);
            const Vector2 holes[] = {{0.32f, 0.62f}, {0.6f, 0.7f},  {0.66f, 0.38f},
                                     {0.4f, 0.34f},  {0.5f, 0.52f}, {0.25f, 0.45f}};
            // Radii paired by index with the hole centres above; both arrays must keep the 6
            // entries that the loop reads.
            const float sizes[] = {0.06f, 0.045f, 0.07f, 0.04f, 0.03f, 0.035f};
            for (int k = 0; k < 6; ++k) {
                p.Circle(holes[k], sizes[k], Paint::Solid(Color(0.86f, 0.66f, 0.16f)));
                // The lighter floor of the hole is smaller and shifted to the lower right, which
                // leaves the thickest dark edge at the upper left and makes the hole look sunken.
                p.Circle(holes[k] + Vector2(0.006f, -0.006f), sizes[k] * 0.8f, Paint::Solid(Color(0.95f, 0.78f, 0.3f)));
            }
            break;
        }
        case Disc::Melon: {
            Face(p, Color(0.12f, 0.45f, 0.15f), Color(1, 0.38f, 0.4f), Color(0.9f, 0.2f, 0.26f), 0.06f);
            p.Ring(kC, kR - 0.065f, 0.02f, Paint::Solid(Color(0.85f, 0.95f, 0.7f)));
            for (int k = 0; k < 14; ++k) {
                // Spreads the seeds without random numbers: k % 3 picks a radius of 0.13, 0.23 or
                // 0.33, and odd seeds turn 7 degrees further. Seed 4 lands at radius 0.23 and 104
                // degrees. The last seed is at 345 degrees, so the spiral ends before it meets the
                // first.
                const Vector2 at = Polar(kC, 0.13f + 0.1f * (k % 3), 26.f * k + 7.f * (k % 2));
                p.Ellipse(at, {0.016f, 0.026f}, Paint::Solid(Color(0.12f, 0.08f, 0.08f)), 26.f * k);
            }
            break;
        }
        case Disc::Stone: {
            Face(p, Color(0.3f, 0.32f, 0.36f), Color(0.72f, 0.74f, 0.78f), Color(0.5f, 0.52f, 0.56f), 0.04f);
            const Paint crack = Paint::Solid(Color(0.28f, 0.29f, 0.32f));
            // The three cracks meet at (0.45, 0.55); move that point in all three lines or the
            // crack comes apart.
            p.Line({0.3f, 0.75f}, {0.45f, 0.55f}, 0.012f, crack);
            p.Line({0.45f, 0.55f}, {0.42f, 0.35f}, 0.01f, crack);
            p.Line({0.45f, 0.55f}, {0.7f, 0.5f}, 0.01f, crack);
            // Seven specks at 51 degrees almost close the circle: the last is at 306, leaving a
            // gap of 54.
            for (int k = 0; k < 7; ++k)
                p.Circle(Polar(kC, 0.25f, 51.f * k), 0.025f, Paint::Solid(Color(0.6f, 0.62f, 0.66f)));
            break;
        }
        case Disc::Pizza: {
            Face(p, Color(0.72f, 0.45f, 0.2f), Color(0.98f, 0.72f, 0.32f), Color(0.92f, 0.55f, 0.2f), 0.07f);
            // The cheese ends at kR - 0.08, the same radius at which the slice cuts below stop, so
            // the cuts don't run into the crust.
            p.Circle(kC, kR - 0.08f, Paint::Radial(kC, 0.4f, Color(0.98f, 0.85f, 0.45f), Color(0.92f, 0.6f, 0.25f)));
            // Toppings alternate between radius 0.12 for even k and 0.26 for odd k. The 20 degree
            // offset keeps their centres off the cuts, which lie at multiples of 60.
            for (int k = 0; k < 8; ++k)
                p.Circle(Polar(kC, 0.12f + 0.14f * (k % 2), 45.f * k + 20), 0.045f,
                         Paint::Solid(Color(0.75f, 0.12f, 0.1f)));
            for (int k = 0; k < 6; ++k)
                p.Line(kC, Polar(kC, kR - 0.08f, 60.f * k), 0.006f, Paint::Solid(Color(0.7f, 0.45f, 0.2f, 0.6f)));
            break;
        }
        case Disc::Tomato: {
            Face(p, Color(0.6f, 0.05f, 0.05f), Color(1, 0.35f, 0.3f), Color(0.85f, 0.1f, 0.1f), 0.03f);
            // The leaf's tilt equals its polar angle, so its long axis points away from the
            // centre. The first leaf points straight up, and the inner ends cross the centre,
            // where the stem circle covers them.
            for (int k = 0; k < 5; ++k)
                p.Ellipse(Polar(kC, 0.07f, 72.f * k + 90), {0.09f, 0.03f}, Paint::Solid(Color(0.2f, 0.6f, 0.15f)),
                          72.f * k + 90);
            p.Circle(kC, 0.035f, Paint::Solid(Color(0.15f, 0.45f, 0.1f)));
            p.Ellipse({0.36f, 0.68f}, {0.08f, 0.04f}, Paint::Solid(Color(1, 1, 1, 0.35f)), 30);
            break;
        }
        case Disc::Lemon: {
            Face(p, Color(0.95f, 0.8f, 0.05f), Color(1, 0.97f, 0.6f), Color(0.98f, 0.9f, 0.35f), 0.05f);
            p.Circle(kC, kR - 0.07f, Paint::Solid(Color(1, 0.98f, 0.85f)));
            // Same scheme as the orange with eight wider segments: 45 degrees apart, 33 degrees
            // wide at the outer end, again with 12 degrees of pith between them.
            for (int k = 0; k < 8; ++k) {
                const float a = 45.f * k;
                p.Polygon({Polar(kC, 0.04f, a + 4), Polar(kC, 0.36f, a + 6), Polar(kC, 0.36f, a + 39),
                           Polar(kC, 0.04f, a + 41)},
                          Paint::Radial(kC, 0.4f, Color(1, 0.95f, 0.55f), Color(0.98f, 0.85f, 0.25f)), 0.01f);
            }
            break;
        }
        case Disc::Tire: {
            Face(p, Color(0.08f, 0.08f, 0.09f), Color(0.25f, 0.25f, 0.27f), Color(0.14f, 0.14f, 0.15f), 0.02f);
            // Tread blocks turned with the rim so their long side follows it. Neighbours are about
            // 0.11 apart at radius 0.43 and a block is 0.07 long, so gaps remain between them.
            for (int k = 0; k < 24; ++k)
                p.RoundedRect(Polar(kC, kR - 0.04f, 15.f * k), {0.012f, 0.035f}, 0.006f,
                              Paint::Solid(Color(0.05f, 0.05f, 0.05f)), 15.f * k);
            // The metal wheel covers the middle of the rubber face and leaves a dark band from
            // 0.24 out to the rim. The bolts and hub must come after it.
            p.Circle(kC, 0.24f,
                     Paint::Radial({0.45f, 0.55f}, 0.26f, Color(0.88f, 0.9f, 0.94f), Color(0.55f, 0.58f, 0.62f)));
            for (int k = 0; k < 5; ++k)
                p.Circle(Polar(kC, 0.13f, 72.f * k + 90), 0.025f, Paint::Solid(Color(0.3f, 0.3f, 0.33f)));
            p.Circle(kC, 0.05f, Paint::Solid(Color(0.4f, 0.42f, 0.45f)));
            break;
        }
        case Disc::Shield: {
            Face(p, Color(0.55f, 0.4f, 0.1f), Color(0.75f, 0.2f, 0.2f), Color(0.5f, 0.08f, 0.1f), 0.06f);
            p.Ring(kC, 0.3f, 0.025f, Paint::Solid(Color(0.95f, 0.8f, 0.3f)));
            // The gradient runs from y 0.3 to 0.7, the reach of the star's outer radius of 0.2
            // around the centre, so the whole colour range falls on the star.
            p.Star(kC, 0.2f, 0.08f, 5,
                   Paint::Linear({0.5f, 0.3f}, Color(0.85f, 0.65f, 0.15f), {0.5f, 0.7f}, Color(1, 0.9f, 0.45f)), 90);
            // Rivets centred in the rim band, which runs from radius 0.41 to 0.47.
            for (int k = 0; k < 8; ++k)
                p.Circle(Polar(kC, kR - 0.03f, 45.f * k), 0.018f, Paint::Solid(Color(0.95f, 0.85f, 0.5f)));
            break;
        }
        case Disc::Clock: {
            Face(p, Color(0.35f, 0.36f, 0.42f), Color(1, 1, 0.97f), Color(0.88f, 0.88f, 0.84f), 0.05f);
            // Twelve marks whose long side points at the centre. Every third one, at 0, 90, 180
            // and 270 degrees, is longer.
            for (int k = 0; k < 12; ++k)
                p.RoundedRect(Polar(kC, 0.34f, 30.f * k), {k % 3 == 0 ? 0.035f : 0.02f, 0.008f}, 0.004f,
                              Paint::Solid(Color(0.2f, 0.2f, 0.25f)), 30.f * k);
            p.Line(kC, Polar(kC, 0.2f, 120), 0.018f, Paint::Solid(Color(0.15f, 0.15f, 0.2f)));
            p.Line(kC, Polar(kC, 0.3f, 20), 0.012f, Paint::Solid(Color(0.15f, 0.15f, 0.2f)));
            p.Circle(kC, 0.025f, Paint::Solid(Color(0.8f, 0.2f, 0.2f)));
            break;
        }
        case Disc::Cookie: {
            Face(p, Color(0.6f, 0.38f, 0.18f), Color(0.9f, 0.7f, 0.42f), Color(0.78f, 0.55f, 0.3f), 0.03f);
            const Vector2 chips[] = {{0.35f, 0.65f}, {0.6f, 0.68f},  {0.68f, 0.42f}, {0.42f, 0.38f},
                                     {0.52f, 0.55f}, {0.26f, 0.46f}, {0.55f, 0.25f}, {0.75f, 0.58f}};
            // The chip's x position doubles as its tilt, a cheap way to vary the angles: x 0.35
            // gives 70 degrees, x 0.75 gives 150.
            for (const Vector2& c : chips)
                p.Ellipse(c, {0.035f, 0.028f}, Paint::Solid(Color(0.3f, 0.16f, 0.08f)), c.x * 200);
            break;
        }
    }
    // A soft shading at the lower right, the same light on every target.
    p.Ring(kC + Vector2(0.01f, -0.01f), kR - 0.01f, 0.02f, Paint::Solid(Color(0, 0, 0, 0.18f)));
}

// The enum's number as text, shared by DiscSprite and DiscPiece. Log gives "disc0" for the whole
// target and "disc0piece2" for its third quarter.
std::string DiscKey(Disc disc) { return engine::fmt::Int(static_cast<int>(disc)); }

// Builds a knife from the top down: the blade length fixes the base line, and guard, handle,
// rivets and pommel hang from it at fixed distances. The pommel ends 1.48 below the base, so a
// blade longer than 2.47 would push it off the canvas. The longest here, 2.3, puts the base at
// 1.65 and the pommel's lower end at 0.17.
void DrawKnife(Painter& p, Blade blade) {
    // Units: 0..1 across, 0..4 up; the tip at the top.
    struct Look {
        Color steel, edge, handle, guard;
        // The width is the full blade width and must stay below 1 to fit the canvas; the widest,
        // 0.95, spans 0.025 to 0.975.
        float bladeLength, bladeWidth;
        // Chooses the one-sided point over the symmetric one. The cleaver's shape is picked before
        // this is read.
        bool curved;
    };
    // Indexed by the Blade value, so the rows must keep the enum's order and there must be one for
    // each blade.
    static const Look looks[kBladeCount] = {
        {Color(0.82f, 0.85f, 0.9f), Color(0.97f, 0.98f, 1), Color(0.2f, 0.2f, 0.22f), Color(0.6f, 0.62f, 0.66f), 2.2f,
         0.7f, false},
        {Color(0.7f, 0.72f, 0.76f), Color(0.92f, 0.94f, 0.96f), Color(0.55f, 0.32f, 0.15f), Color(0.78f, 0.65f, 0.3f),
         2.0f, 0.8f, true},
        {Color(0.75f, 0.8f, 0.86f), Color(1, 1, 1), Color(0.45f, 0.12f, 0.15f), Color(0.9f, 0.75f, 0.3f), 2.3f, 0.55f,
         false},
        {Color(0.6f, 0.63f, 0.68f), Color(0.88f, 0.9f, 0.92f), Color(0.35f, 0.22f, 0.12f), Color(0.45f, 0.45f, 0.5f),
         1.9f, 0.95f, false},
        {Color(0.3f, 0.32f, 0.36f), Color(0.6f, 0.62f, 0.68f), Color(0.15f, 0.15f, 0.18f), Color(0.3f, 0.3f, 0.34f),
         2.0f, 0.6f, false},
        {Color(0.72f, 0.76f, 0.7f), Color(0.94f, 0.96f, 0.9f), Color(0.2f, 0.45f, 0.25f), Color(0.55f, 0.55f, 0.5f),
         2.25f, 0.75f, true},
    };
    const Look& l = looks[static_cast<int>(blade)];
    // The tip stays 0.05 below the canvas top for every blade; w is half the width, measured from
    // the centre line at x 0.5.
    const float top = 3.95f, base = top - l.bladeLength, w = l.bladeWidth / 2;
    std::vector<Vector2> outline;
    if (blade == Blade::Cleaver) {
        // A blunt end instead of a point: it slopes from 3.9 on the right down to 3.7 on the left.
        outline = {{0.5f - w, base}, {0.5f + w, base}, {0.5f + w, top - 0.05f}, {0.5f - w, top - 0.25f}};
    } else if (l.curved) {
        // The right side leaves the straight at 60% of the length and the left at 75%, already
        // narrowed to 0.7 w, so the point looks swept. For a 2.0 blade on base 1.95 these
        // shoulders sit at 3.15 and 3.45.
        outline = {{0.5f - w, base},
                   {0.5f + w, base},
                   {0.5f + w, base + l.bladeLength * 0.6f},
                   {0.5f, top},
                   {0.5f - w * 0.7f, base + l.bladeLength * 0.75f}};
    } else {
        outline = {{0.5f - w, base},
                   {0.5f + w, base},
                   {0.5f + w * 0.85f, base + l.bladeLength * 0.7f},
                   {0.5f, top},
                   {0.5f - w * 0.85f, base + l.bladeLength * 0.7f}};
    }
    p.Polygon(outline, Paint::Linear({0.5f - w, 0}, l.steel, {0.5f + w, 0}, l.edge), 0.01f);
    // A darker groove just left of the centre line. It ends at 75% of the length, before the blade
    // narrows to its tip.
    p.Line({0.5f - w * 0.15f, base + 0.1f}, {0.5f - w * 0.15f, base + l.bladeLength * 0.75f}, 0.03f,
           Paint::Solid(Shade(l.steel, 0.82f)));
    // The hanging hole is dark paint, not a cut, so the background doesn't show through it.
    if (blade == Blade::Cleaver)
        p.Circle({0.5f + w * 0.45f, top - 0.35f}, 0.07f, Paint::Solid(Color(0.2f, 0.2f, 0.22f)));
    // The guard spans base - 0.13 to base + 0.01. It overlaps both the blade's foot and the
    // handle's top at base - 0.09, hiding the joint, although the handle is painted after it.
    p.RoundedRect({0.5f, base - 0.06f}, {0.46f, 0.07f}, 0.04f, Paint::Solid(l.guard));
    p.RoundedRect({0.5f, base - 0.75f}, {0.22f, 0.66f}, 0.1f,
                  Paint::Linear({0.28f, 0}, Shade(l.handle, 1.25f), {0.72f, 0}, Shade(l.handle, 0.75f)));
    // Rivets at 0.35, 0.70 and 1.05 below the base, all within the handle, which ends at 1.41.
    for (int k = 0; k < 3; ++k) p.Circle({0.5f, base - 0.35f - 0.35f * k}, 0.045f, Paint::Solid(l.guard));
    p.RoundedRect({0.5f, base - 1.42f}, {0.25f, 0.06f}, 0.04f, Paint::Solid(l.guard));
}

// Paints a symbol around the centre of a unit square, without a background. The caller sets up the
// coordinates and paints the button first. Most parts use the one ink colour, so overlapping
// pieces merge into a single shape.
void DrawSymbol(Painter& p, Symbol s, Color ink) {
    const Paint fill = Paint::Solid(ink);
    switch (s) {
        case Symbol::Play:
            p.Polygon({{0.4f, 0.3f}, {0.72f, 0.5f}, {0.4f, 0.7f}}, fill, 0.03f);
            break;
        case Symbol::Gift:
            p.RoundedRect({0.5f, 0.42f}, {0.2f, 0.14f}, 0.02f, fill);
            p.RoundedRect({0.5f, 0.6f}, {0.23f, 0.05f}, 0.02f, fill);
            break;
        case Symbol::Knife:
            p.Polygon({{0.46f, 0.42f}, {0.56f, 0.42f}, {0.55f, 0.72f}, {0.5f, 0.8f}, {0.46f, 0.7f}}, fill, 0.01f);
            p.RoundedRect({0.51f, 0.32f}, {0.04f, 0.1f}, 0.02f, fill);
            break;
        case Symbol::Gear:
            p.Star({0.5f, 0.5f}, 0.24f, 0.18f, 8, fill);
            p.Circle({0.5f, 0.5f}, 0.08f, Paint::Solid(Color(1, 1, 1, 0)));
            break;
        case Symbol::Sound:
        // Both states share the speaker body, so a toggled button changes nothing but the part to
        // its right.
        case Symbol::Mute:
            p.Polygon({{0.3f, 0.42f}, {0.4f, 0.42f}, {0.52f, 0.3f}, {0.52f, 0.7f}, {0.4f, 0.58f}, {0.3f, 0.58f}}, fill,
                      0.01f);
            if (s == Symbol::Sound) {
                // The arcs are centred on the speaker's mouth and span 100 degrees, facing right.
                p.Arc({0.52f, 0.5f}, 0.1f, 0.03f, -50, 50, fill);
                p.Arc({0.52f, 0.5f}, 0.18f, 0.03f, -50, 50, fill);
            } else {
                p.Line({0.58f, 0.4f}, {0.72f, 0.6f}, 0.04f, fill);
                p.Line({0.58f, 0.6f}, {0.72f, 0.4f}, 0.04f, fill);
            }
            break;
        case Symbol::Music:
        case Symbol::MusicOff:
            p.Circle({0.42f, 0.36f}, 0.07f, fill);
            p.Circle({0.64f, 0.42f}, 0.07f, fill);
            p.Line({0.48f, 0.36f}, {0.48f, 0.68f}, 0.035f, fill);
            p.Line({0.7f, 0.42f}, {0.7f, 0.74f}, 0.035f, fill);
            p.Line({0.48f, 0.68f}, {0.7f, 0.74f}, 0.05f, fill);
            // The strike has its own red instead of the ink, because in the same colour it would
            // merge with the notes.
            if (s == Symbol::MusicOff)
                p.Line({0.28f, 0.28f}, {0.76f, 0.76f}, 0.045f, Paint::Solid(Color(0.85f, 0.15f, 0.15f)));
            break;
        case Symbol::Star:
            p.Star({0.5f, 0.5f}, 0.24f, 0.11f, 5, fill, 90);
            break;
        case Symbol::Share:
            p.Circle({0.36f, 0.5f}, 0.06f, fill);
            p.Circle({0.64f, 0.66f}, 0.06f, fill);
            p.Circle({0.64f, 0.34f}, 0.06f, fill);
            p.Line({0.36f, 0.5f}, {0.64f, 0.66f}, 0.03f, fill);
            p.Line({0.36f, 0.5f}, {0.64f, 0.34f}, 0.03f, fill);
            break;
        case Symbol::Trophy:
            p.Polygon({{0.34f, 0.7f}, {0.66f, 0.7f}, {0.6f, 0.48f}, {0.4f, 0.48f}}, fill, 0.03f);
            p.RoundedRect({0.5f, 0.4f}, {0.03f, 0.08f}, 0.01f, fill);
            p.RoundedRect({0.5f, 0.3f}, {0.12f, 0.03f}, 0.01f, fill);
            break;
        case Symbol::Home:
            p.Polygon({{0.28f, 0.5f}, {0.5f, 0.72f}, {0.72f, 0.5f}}, fill, 0.02f);
            p.RoundedRect({0.5f, 0.4f}, {0.15f, 0.12f}, 0.01f, fill);
            break;
        case Symbol::Replay:
            // The ring leaves 0 to 60 degrees open at the upper right, and the arrowhead sits on
            // the end at 60 degrees.
            p.Arc({0.5f, 0.5f}, 0.18f, 0.05f, 60, 360, fill);
            p.Polygon({{0.58f, 0.72f}, {0.72f, 0.62f}, {0.56f, 0.56f}}, fill, 0.01f);
            break;
        case Symbol::Close:
            p.Line({0.36f, 0.36f}, {0.64f, 0.64f}, 0.06f, fill);
            p.Line({0.36f, 0.64f}, {0.64f, 0.36f}, 0.06f, fill);
            break;
    }
}

// Puts the clips under the same "knifehit" group as the sprites. The maker is taken by value and
// moved on, which spares a second copy of the std::function.
std::shared_ptr<engine::AudioClip> Cache(const std::string& key,
                                         std::function<std::shared_ptr<engine::AudioClip>()> make) {
    return kit::Cached<engine::AudioClip>("knifehit", key, std::move(make));
}

}  // namespace

// The lambda takes the disc by value, so it holds no reference to this call's parameter.
std::shared_ptr<engine::Sprite> DiscSprite(Disc disc) {
    return kit::Cached<engine::Sprite>("knifehit", "disc" + DiscKey(disc), [disc] {
        Painter p(256, 256);
        p.UseUnits();
        DrawDisc(p, disc);
        return p.ToSprite();
    });
}

// Paints the whole target and masks away the other three quarters. A piece therefore keeps its
// place in the full square, and the pieces can be drawn at the target's own position and size
// before they fly apart. The piece number belongs in the key, or the quarters would share one
// entry. Expects k from 0 to 3.
std::shared_ptr<engine::Sprite> DiscPiece(Disc disc, int k) {
    return kit::Cached<engine::Sprite>("knifehit", "disc" + DiscKey(disc) + "piece" + engine::fmt::Int(k), [disc, k] {
        Painter p(256, 256);
        p.UseUnits();
        DrawDisc(p, disc);
        const float from = 90.f * static_cast<float>(k) * kPi / 180.f;
        // The mask returns a signed distance: zero or below keeps the pixel, above zero clears it.
        p.Mask([from](Vector2 q) {
            // Inside the quarter: between its two edges, with a jagged break along them.
            const Vector2 d = q - kC;
            // Angle past the quarter's first edge, wrapped to 0..2 pi by the loop below. For k = 3
            // the edge is at 270 degrees; a point at -45 gives -315, which wraps to 45 and so
            // counts as inside. Without the wrap it would be cleared.
            float a = std::atan2(d.y, d.x) - from;
            while (a < 0) a += 2 * kPi;
            // Shifts the edges by up to 0.02 radians, a little over one degree, depending on the
            // distance from the centre. A full wave takes about 0.105 units, so some four and a
            // half fit between centre and rim.
            const float wobble = 0.02f * std::sin(d.magnitude() * 60.f);
            // Angular room to the nearer edge, negative outside the quarter.
            const float inside = std::min(a - wobble, kPi / 2 - a + wobble);
            // Multiplying by the radius turns the angle into a length: 0.17 radians inside the
            // edge at radius 0.4 gives about -0.07. The added 0.002 keeps outside points above
            // zero even at the centre, where the product vanishes.
            return inside >= 0 ? -inside * d.magnitude() : -inside * d.magnitude() + 0.002f;
        });
        return p.ToSprite();
    });
}

// The canvas must stay four times as tall as wide: a unit is the canvas width, so this gives
// DrawKnife the 0..4 height it draws in.
std::shared_ptr<engine::Sprite> KnifeSprite(Blade blade) {
    return kit::Cached<engine::Sprite>("knifehit", "knife" + engine::fmt::Int(static_cast<int>(blade)), [blade] {
        Painter p(64, 256);
        p.UseUnits();
        DrawKnife(p, blade);
        return p.ToSprite();
    });
}

// One flat colour for all parts, so the knife reads as a silhouette at counter size. The two
// states have separate keys.
std::shared_ptr<engine::Sprite> KnifeIcon(bool used) {
    return kit::Cached<engine::Sprite>("knifehit", used ? "iconUsed" : "iconReady", [used] {
        Painter p(32, 128);
        p.UseUnits();
        const Paint fill = Paint::Solid(used ? Color(0.3f, 0.3f, 0.34f) : Color::white);
        p.Polygon({{0.2f, 1.7f}, {0.8f, 1.7f}, {0.75f, 3.3f}, {0.5f, 3.9f}, {0.25f, 3.3f}}, fill, 0.02f);
        p.RoundedRect({0.5f, 1.62f}, {0.42f, 0.07f}, 0.04f, fill);
        p.RoundedRect({0.5f, 0.9f}, {0.22f, 0.66f}, 0.1f, fill);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Spike() {
    return kit::Cached<engine::Sprite>("knifehit", "spike", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.Polygon({{0.3f, 0.22f}, {0.7f, 0.22f}, {0.5f, 0.96f}},
                  Paint::Linear({0.3f, 0}, Color(0.9f, 0.92f, 0.96f), {0.7f, 0}, Color(0.45f, 0.47f, 0.52f)), 0.01f);
        p.Line({0.5f, 0.24f}, {0.5f, 0.9f}, 0.015f, Paint::Solid(Color(1, 1, 1, 0.5f)));
        // The base comes last to cover the spike's foot: the foot is at 0.22 and the base reaches
        // up to 0.26.
        p.RoundedRect({0.5f, 0.16f}, {0.3f, 0.1f}, 0.05f,
                      Paint::Linear({0, 0.06f}, Color(0.3f, 0.32f, 0.36f), {0, 0.26f}, Color(0.62f, 0.64f, 0.7f)));
        return p.ToSprite();
    });
}

namespace {
// Shared by Coin and CoinHalf, so a cut coin shows the same face as the whole one. Expects unit
// coordinates.
void DrawCoin(Painter& p) {
    p.Circle({0.5f, 0.5f}, 0.46f, Paint::Solid(Color(0.78f, 0.52f, 0.05f)));
    p.Circle({0.5f, 0.5f}, 0.4f, Paint::Radial({0.4f, 0.62f}, 0.5f, Color(1, 0.93f, 0.45f), Color(0.95f, 0.7f, 0.12f)));
    p.Star({0.5f, 0.5f}, 0.22f, 0.1f, 5, Paint::Solid(Color(0.85f, 0.58f, 0.08f)), 90);
    p.Ellipse({0.36f, 0.68f}, {0.08f, 0.04f}, Paint::Solid(Color(1, 1, 1, 0.5f)), 35);
}
}  // namespace

std::shared_ptr<engine::Sprite> Coin() {
    return kit::Cached<engine::Sprite>("knifehit", "coin", [] {
        Painter p(128, 128);
        p.UseUnits();
        DrawCoin(p);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> CoinHalf(bool right) {
    return kit::Cached<engine::Sprite>("knifehit", right ? "coinRight" : "coinLeft", [right] {
        Painter p(128, 128);
        p.UseUnits();
        DrawCoin(p);
        p.Mask([right](Vector2 q) {
            // Negative on the side to keep, as the mask requires. For the right half, x 0.7 gives
            // -0.2 and stays, while x 0.3 gives 0.2 and is cleared. The sine, at most 0.015,
            // matters just near the middle, where it makes the cut wavy.
            const float d = right ? 0.5f - q.x : q.x - 0.5f;
            return d + 0.015f * std::sin(q.y * 40.f);
        });
        return p.ToSprite();
    });
}

// Smooth gradients need little detail, so a canvas of 90 by 160 pixels is enough for the full
// view.
std::shared_ptr<engine::Sprite> Backdrop() {
    return kit::Cached<engine::Sprite>("knifehit", "backdrop", [] {
        Painter p(90, 160);
        p.UsePixels();
        // Sizes are half extents: 46 by 81 around the centre overshoots the canvas by a pixel on
        // each side, so no soft edge shows at the border.
        p.RoundedRect({45, 80}, {46, 81}, 0,
                      Paint::Linear({0, 0}, Color(0.07f, 0.09f, 0.16f), {0, 160}, Color(0.2f, 0.16f, 0.3f)));
        p.Circle({45, 110}, 60, Paint::Radial({45, 110}, 60, Color(1, 1, 1, 0.08f), Color(1, 1, 1, 0)));
        return p.ToSprite(10.f);  // the whole view, 9 by 16 units
    });
}

std::shared_ptr<engine::Sprite> Spark() {
    return kit::Cached<engine::Sprite>("knifehit", "spark", [] {
        Painter p(64, 64);
        p.UseUnits();
        // Fades to white with zero alpha rather than to black, so the rim doesn't darken as it
        // thins out.
        p.Circle({0.5f, 0.5f}, 0.5f, Paint::Radial({0.5f, 0.5f}, 0.5f, Color::white, Color(1, 1, 1, 0)));
        return p.ToSprite();
    });
}

// The canvas is twice as wide as tall and a unit is its width, so y runs from 0 to 0.5 and the
// badge is centred at 0.25.
std::shared_ptr<engine::Sprite> TitleBadge() {
    return kit::Cached<engine::Sprite>("knifehit", "title", [] {
        Painter p(512, 256);
        p.UseUnits();
        p.RoundedRect({0.5f, 0.25f}, {0.48f, 0.2f}, 0.08f,
                      Paint::Linear({0, 0.05f}, Color(0.55f, 0.1f, 0.12f), {0, 0.45f}, Color(0.9f, 0.25f, 0.2f)));
        p.RoundedRect({0.5f, 0.25f}, {0.46f, 0.18f}, 0.07f, Paint::Solid(Color(1, 1, 1, 0.08f)));
        // Two crossed knives over the badge.
        for (int side = -1; side <= 1; side += 2) {
            // The side, -1 or 1, mirrors the knife about x 0.5. For 1 it runs from (0.32, 0.08) to
            // (0.68, 0.44).
            const Vector2 a(0.5f - 0.18f * side, 0.08f), b(0.5f + 0.18f * side, 0.44f);
            p.Line(a, b, 0.035f, Paint::Solid(Color(0.92f, 0.94f, 0.98f)));
            // The handle is a thicker stroke over the first 30% of the same line, so it must
            // follow the blade.
            p.Line(a, a + (b - a) * 0.3f, 0.05f, Paint::Solid(Color(0.3f, 0.18f, 0.1f)));
        }
        return p.ToSprite();
    });
}

// The face colour goes into the key as whole numbers, with underscores to keep neighbouring digits
// apart. Gift on a face of (0.5, 0.25, 1) gives "button1_127_63_255"; the casts cut off fractions.
std::shared_ptr<engine::Sprite> RoundButton(Symbol symbol, Color face) {
    const std::string key =
        "button" + engine::fmt::Int(static_cast<int>(symbol)) + "_" + engine::fmt::Int(static_cast<int>(face.r * 255)) +
        "_" + engine::fmt::Int(static_cast<int>(face.g * 255)) + "_" + engine::fmt::Int(static_cast<int>(face.b * 255));
    return kit::Cached<engine::Sprite>("knifehit", key, [symbol, face] {
        Painter p(128, 128);
        p.UseUnits();
        // The shadow comes first, slightly larger and 0.03 lower than the face, so it shows mainly
        // along the bottom edge.
        p.Circle({0.5f, 0.47f}, 0.45f, Paint::Solid(Color(0, 0, 0, 0.3f)), 0.03f);
        p.Circle({0.5f, 0.5f}, 0.44f, Paint::Linear({0, 0.1f}, Shade(face, 0.75f), {0, 0.9f}, face));
        p.Circle({0.5f, 0.56f}, 0.36f, Paint::Solid(Color(1, 1, 1, 0.12f)));
        DrawSymbol(p, symbol, Color::white);
        return p.ToSprite();
    });
}

// Twelve rays 30 degrees apart and 12 wide, leaving clear gaps of 18. They fade to nothing at
// radius 0.5, so their ends aren't visible at the canvas edge.
std::shared_ptr<engine::Sprite> Sunburst() {
    return kit::Cached<engine::Sprite>("knifehit", "sunburst", [] {
        Painter p(256, 256);
        p.UseUnits();
        for (int k = 0; k < 12; ++k) {
            const float a = 30.f * k;
            p.Polygon({kC, Polar(kC, 0.5f, a - 6), Polar(kC, 0.5f, a + 6)},
                      Paint::Radial(kC, 0.5f, Color(1, 0.9f, 0.4f, 0.7f), Color(1, 0.8f, 0.2f, 0)));
        }
        return p.ToSprite();
    });
}

std::shared_ptr<engine::AudioClip> HitTarget() {
    return Cache("hitTarget", [] {
        return engine::synth::Thump({.seconds = 0.14f, .frequency = 180, .noise = 0.55f, .volume = 0.9f, .seed = 31},
                                    "KnifeHitThunk");
    });
}

// The high pitch, sliding from 1900 to 1750 with a quick wobble, sets the clash of knives clearly
// apart from HitTarget's low, noisy thump at 180.
std::shared_ptr<engine::AudioClip> HitKnife() {
    return Cache("hitKnife", [] {
        return engine::synth::Tone({.frequency = 1900,
                                    .seconds = 0.35f,
                                    .wave = engine::synth::Wave::Triangle,
                                    .envelope = {.attack = 0.001f, .decay = 0.05f, .sustain = 0.3f, .release = 0.25f},
                                    .volume = 0.6f,
                                    .endFrequency = 1750,
                                    .vibratoHz = 30,
                                    .vibratoSemitones = 0.4f},
                                   "KnifeHitClang");
    });
}

std::shared_ptr<engine::AudioClip> HitCoin() {
    return Cache("hitCoin", [] {
        // Notes are given as pitch, start and length in seconds. The second starts at 0.06 while
        // the first still sounds until 0.2, so the two blend into one chime.
        return engine::synth::Melody(engine::synth::Instrument::Bell, {{88, 0, 0.2f}, {93, 0.06f, 0.3f}}, 0.6f,
                                     "KnifeHitCoin");
    });
}

std::shared_ptr<engine::AudioClip> LevelCompleted() {
    return Cache("levelCompleted", [] {
        // The notes rise and overlap by 0.05 seconds; the longer last one ends the clip's notes at
        // 0.7.
        return engine::synth::Melody(engine::synth::Instrument::Marimba,
                                     {{72, 0, 0.15f}, {76, 0.1f, 0.15f}, {79, 0.2f, 0.15f}, {84, 0.3f, 0.4f}}, 0.7f,
                                     "KnifeHitLevelUp");
    });
}

std::shared_ptr<engine::AudioClip> ButtonClick() {
    return Cache("button", [] {
        return engine::synth::Pop({.seconds = 0.05f, .frequency = 900, .sweep = 1.4f, .volume = 0.6f, .seed = 7},
                                  "KnifeHitButton");
    });
}

std::shared_ptr<engine::AudioClip> Tick() {
    return Cache("tick", [] {
        return engine::synth::Click({.seconds = 0.02f, .frequency = 2600, .volume = 0.6f, .seed = 9}, "KnifeHitTick");
    });
}

std::shared_ptr<engine::AudioClip> Rewarded() {
    return Cache("rewarded", [] {
        return engine::synth::Melody(engine::synth::Instrument::Bell,
                                     {{84, 0, 0.1f}, {88, 0.07f, 0.1f}, {91, 0.14f, 0.1f}, {96, 0.21f, 0.3f}}, 0.55f,
                                     "KnifeHitRewarded");
    });
}

std::shared_ptr<engine::AudioClip> Unlock() {
    return Cache("unlock", [] {
        return engine::synth::Melody(engine::synth::Instrument::Pluck,
                                     {{67, 0, 0.12f}, {74, 0.09f, 0.12f}, {79, 0.18f, 0.35f}}, 0.65f, "KnifeHitUnlock");
    });
}

std::shared_ptr<engine::AudioClip> Music() {
    return Cache("music", [] {
        std::vector<engine::synth::NoteEvent> notes;
        const int line[] = {57, 60, 64, 60, 55, 59, 62, 59};
        // Eight notes start 0.4 seconds apart and last 0.35, so a short rest separates them. The
        // last starts at 2.8 and ends at 3.15. The loop's count must match the number of pitches
        // in the array.
        for (int k = 0; k < 8; ++k) notes.push_back({line[k], 0.4f * k, 0.35f});
        return engine::synth::Melody(engine::synth::Instrument::Marimba, notes, 0.35f, "KnifeHitMusic");
    });
}

// Draws in 0..1 coordinates on a Painter it doesn't create or finish. The background must come
// first, since the log and knives lie on top of it.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.25f, 0.2f, 0.4f), Color(0.07f, 0.08f, 0.16f));
    // The log, with three knives stuck in its lower rim and one on its way.
    const Vector2 c(0.5f, 0.6f);
    p.Circle(c, 0.27f, Paint::Solid(Color(0.36f, 0.22f, 0.12f)));
    p.Circle(c, 0.24f, Paint::Radial({0.44f, 0.66f}, 0.27f, Color(0.93f, 0.76f, 0.52f), Color(0.78f, 0.56f, 0.33f)));
    for (int k = 1; k <= 3; ++k) p.Ring(c, 0.06f * k, 0.008f, Paint::Solid(Color(0.6f, 0.4f, 0.22f, 0.7f)));
    // The blade shows from the rim at 0.27 out to 0.34, and the thicker handle goes on to 0.45. No
    // knife sits at 270 degrees, which keeps the way clear for the one flying up from below.
    for (float a : {230.f, 290.f, 340.f}) {
        const Vector2 rim = Polar(c, 0.27f, a), out = Polar(c, 0.45f, a);
        p.Line(rim, Polar(c, 0.34f, a), 0.035f, Paint::Solid(Color(0.85f, 0.88f, 0.92f)));
        p.Line(Polar(c, 0.34f, a), out, 0.045f, Paint::Solid(Color(0.22f, 0.22f, 0.25f)));
    }
    // The flying knife's tip is at y 0.3, just short of the log's lower edge at 0.33, so it reads
    // as not yet stuck.
    p.Polygon({{0.47f, 0.14f}, {0.53f, 0.14f}, {0.52f, 0.26f}, {0.5f, 0.3f}, {0.48f, 0.26f}},
              Paint::Solid(Color(0.9f, 0.92f, 0.96f)), 0.005f);
    p.RoundedRect({0.5f, 0.08f}, {0.025f, 0.06f}, 0.01f, Paint::Solid(Color(0.22f, 0.22f, 0.25f)));
}

}  // namespace games::PVKnifeHit::art
