/*
 * Paints the game's sprites on small canvases and builds its sound clips from synth calls. A
 * getter wraps its work in a lambda and passes it with a key through the Sprite or Clip template
 * to kit::Cached, so whatever changes the result, such as the water sides or the wrapped
 * background index, has to be part of the key. Shapes are laid down back to front, which makes the
 * order of the paint calls part of the picture. In unit coordinates x runs from 0 to 1 across the
 * canvas and y grows upwards. The round buttons share one painted base, and the backgrounds share
 * one colour table.
 */
#include "games/levels/dotconnect/dotconnect_art.h"

#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::Pipweave::art {

using engine::Color;
using engine::Paint;
using engine::Vector2;
namespace synth = engine::synth;

namespace {

// Shared by the Sprite and Clip templates, so pictures and sounds are filed under the same folder
// name.
constexpr const char* kFolder = "dotconnect";

// Uses the canvas width as pixels per unit, so the sprite comes out one unit wide whatever its
// resolution: 128 / 128 = 1 and 96 / 96 = 1. Detail can be raised by enlarging the canvas without
// changing the size on the board.
std::shared_ptr<engine::Sprite> Unit(engine::Painter& p) { return p.ToSprite(static_cast<float>(p.width())); }

// The key alone names the picture: two different drawings under one key could not be told apart.
// The lambda is forwarded, not called here, so it must carry by value whatever it needs.
template <class Make>
std::shared_ptr<engine::Sprite> Sprite(const std::string& key, Make&& make) {
    return kit::Cached<engine::Sprite>(kFolder, key, std::forward<Make>(make));
}

// The counterpart of Sprite for sounds, with the same rule that a key stands for exactly one
// result.
template <class Make>
std::shared_ptr<engine::AudioClip> Clip(const std::string& key, Make&& make) {
    return kit::Cached<engine::AudioClip>(kFolder, key, std::forward<Make>(make));
}

}  // namespace

std::shared_ptr<engine::Sprite> DotSprite() {
    return Sprite("dot", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        // Shadow first: it sits at 0.47, a little below the dot's centre at 0.52, and is slightly
        // larger (0.42 against 0.4), so a soft rim shows beneath the body painted over it.
        p.Circle({0.5f, 0.47f}, 0.42f, Paint::Solid(Color(0, 0, 0, 0.22f)), 0.05f);
        // White to light grey, with no hue of its own, because a tint multiplies these values. The
        // gradient's centre is up and to the left of the dot's, which places the light there.
        p.Circle({0.5f, 0.52f}, 0.4f, Paint::Radial({0.42f, 0.62f}, 0.5f, Color::white, Color(0.78f, 0.78f, 0.78f)),
                 0.01f);
        // The highlight goes on last and lies on the same upper left side as the gradient's bright
        // centre.
        p.Ellipse({0.4f, 0.66f}, {0.13f, 0.08f}, Paint::Solid(Color(1, 1, 1, 0.65f)), -30, 0.04f);
        return Unit(p);
    });
}

std::shared_ptr<engine::Sprite> BlastRing() {
    return Sprite("blast", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        p.Ring({0.5f, 0.5f}, 0.38f, 0.07f, Paint::Solid(Color::white), 0.03f);
        // Eight sparks at steps of 0.785398, an eighth of a full turn in radians. Their centres
        // lie 0.46 from the middle and their radius is 0.035, so they reach 0.495 and just stay
        // inside the canvas edge at 0.5.
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(k) * 0.785398f;
            p.Circle({0.5f + 0.46f * std::cos(a), 0.5f + 0.46f * std::sin(a)}, 0.035f, Paint::Solid(Color::white),
                     0.01f);
        }
        return Unit(p);
    });
}

std::shared_ptr<engine::Sprite> CrossBlast() {
    return Sprite("cross", [] {
        engine::Painter p(256, 256);
        p.UseUnits();
        const Color glow(1, 1, 0.85f, 0.9f);
        // The second argument holds half sizes: 0.5 either side of the centre makes a bar that
        // spans the canvas from edge to edge, 0.05 thick. The next bar is the same with the axes
        // swapped.
        p.RoundedRect({0.5f, 0.5f}, {0.5f, 0.025f}, 0.02f, Paint::Solid(glow), 0, 0.02f);
        p.RoundedRect({0.5f, 0.5f}, {0.025f, 0.5f}, 0.02f, Paint::Solid(glow), 0, 0.02f);
        // Covers the crossing of the two bars, where their translucent colours overlap, and fades
        // to alpha 0 at its own radius so that no rim shows.
        p.Circle({0.5f, 0.5f}, 0.07f, Paint::Radial({0.5f, 0.5f}, 0.07f, Color::white, Color(1, 1, 0.7f, 0)));
        return Unit(p);
    });
}

std::shared_ptr<engine::Sprite> TileGround() {
    return Sprite("tile", [] {
        engine::Painter p(96, 96);
        p.UseUnits();
        // Half sizes of 0.47 leave a margin of 0.03 on each side, so neighbouring tiles spaced one
        // unit apart show a gap of 0.06 between them.
        p.RoundedRect({0.5f, 0.5f}, {0.47f, 0.47f}, 0.14f,
                      Paint::Linear({0, 1}, Color(0.95f, 0.96f, 1.f, 0.92f), {0, 0}, Color(0.84f, 0.86f, 0.94f, 0.92f)),
                      0, 0.01f);
        return Unit(p);
    });
}

std::shared_ptr<engine::Sprite> Ice() {
    return Sprite("ice", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        // Alpha 0.62 lets whatever is drawn beneath the ice show through. The shape has the same
        // half sizes as TileGround, so it covers the tile exactly apart from the slightly tighter
        // corners.
        p.RoundedRect({0.5f, 0.5f}, {0.47f, 0.47f}, 0.12f,
                      Paint::Linear({0, 1}, Color(0.86f, 0.96f, 1.f, 0.62f), {1, 0}, Color(0.55f, 0.8f, 0.98f, 0.62f)),
                      0, 0.01f);
        p.Ring({0.5f, 0.5f}, 0.44f, 0.03f, Paint::Solid(Color(1, 1, 1, 0.8f)));
        // The cracks are joined segments: one runs in to (0.42, 0.55), where it forks in two, and
        // the right branch bends once more at (0.72, 0.46). Widths shrink from 0.02 to 0.014 on
        // the way. Moving a joint means changing it in each segment that shares it.
        const Color crack(1, 1, 1, 0.85f);
        p.Line({0.2f, 0.78f}, {0.42f, 0.55f}, 0.02f, Paint::Solid(crack));
        p.Line({0.42f, 0.55f}, {0.36f, 0.3f}, 0.018f, Paint::Solid(crack));
        p.Line({0.42f, 0.55f}, {0.72f, 0.46f}, 0.016f, Paint::Solid(crack));
        p.Line({0.72f, 0.46f}, {0.82f, 0.2f}, 0.014f, Paint::Solid(crack));
        p.Ellipse({0.3f, 0.8f}, {0.12f, 0.05f}, Paint::Solid(Color(1, 1, 1, 0.6f)), 30, 0.03f);
        return Unit(p);
    });
}

std::shared_ptr<engine::Sprite> IceShards() {
    return Sprite("shards", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        for (int k = 0; k < 7; ++k) {
            // Steps of 0.9 radians put the seventh shard at 5.4, which leaves about 0.88 back to
            // the first, so the ring looks nearly even without being exactly regular.
            const float a = static_cast<float>(k) * 0.9f;
            const Vector2 c{0.5f + 0.36f * std::cos(a), 0.5f + 0.36f * std::sin(a)};
            // A small lopsided triangle around c. The points are offsets from c and are not turned
            // with the angle, so all the shards point the same way.
            p.Polygon({{c.x, c.y + 0.06f}, {c.x + 0.04f, c.y - 0.04f}, {c.x - 0.05f, c.y - 0.03f}},
                      Paint::Solid(Color(0.85f, 0.95f, 1.f, 0.95f)));
        }
        return Unit(p);
    });
}

std::shared_ptr<engine::Sprite> Hole() {
    return Sprite("hole", [] {
        engine::Painter p(96, 96);
        p.UseUnits();
        // Half transparent, so the hole darkens what lies behind it; the faint diagonal cross is
        // painted over it.
        p.RoundedRect({0.5f, 0.5f}, {0.44f, 0.44f}, 0.14f, Paint::Solid(Color(0.1f, 0.1f, 0.16f, 0.55f)), 0, 0.02f);
        p.Line({0.32f, 0.32f}, {0.68f, 0.68f}, 0.05f, Paint::Solid(Color(1, 1, 1, 0.25f)));
        p.Line({0.32f, 0.68f}, {0.68f, 0.32f}, 0.05f, Paint::Solid(Color(1, 1, 1, 0.25f)));
        return Unit(p);
    });
}

// Builds one of sixteen shapes from the four neighbour flags. The flags are spelled into the key
// in a fixed order, so up and right give "waterur" and no neighbours give plain "water"; leaving
// one out would make different shapes share a picture.
std::shared_ptr<engine::Sprite> Water(bool up, bool down, bool left, bool right) {
    const std::string key =
        std::string("water") + (up ? "u" : "") + (down ? "d" : "") + (left ? "l" : "") + (right ? "r" : "");
    return Sprite(key, [=] {
        engine::Painter p(96, 96);
        p.UseUnits();
        // A rounded square whose corners stay square where water continues on either side of them.
        const float r = 0.22f;
        const Paint water =
            Paint::Linear({0, 1}, Color(0.36f, 0.74f, 1.f, 0.92f), {0, 0}, Color(0.12f, 0.46f, 0.92f, 0.92f));
        // A joined side runs to the canvas edge, a dry one stops 0.04 short. With water only on
        // the left, the body spans x from 0 to 0.96 and y from 0.04 to 0.96.
        const float x0 = left ? 0.f : 0.04f, x1 = right ? 1.f : 0.96f, y0 = down ? 0.f : 0.04f, y1 = up ? 1.f : 0.96f;
        // Returns a signed distance for Fill: negative inside the water, zero on its edge,
        // positive outside. It captures by value, so it does not depend on the surrounding locals.
        auto inside = [=](Vector2 q) {
            // A corner is rounded only when both sides that meet there are dry. One joined side is
            // enough to keep it square, otherwise a notch would show where the two cells meet.
            const bool roundTL = !up && !left, roundTR = !up && !right, roundBL = !down && !left,
                       roundBR = !down && !right;
            // Distance to a circle of radius r for a round corner. A square corner yields -1,
            // which is below any box distance found within r of a corner, so the max below leaves
            // the box edge unchanged.
            auto corner = [&](bool round, float cx, float cy) {
                return round ? std::hypot(q.x - cx, q.y - cy) - r : -1.f;
            };
            // Distance to the plain box: the largest of the four overshoots, which is negative
            // only when q is within all four sides.
            float d = std::max({x0 - q.x, q.x - x1, y0 - q.y, q.y - y1});
            // The circle counts only inside its own corner square. For an all-dry cell, the box
            // corner (0.04, 0.96) is hypot(0.22, 0.22) - 0.22, about 0.09, from the circle centred
            // at (0.26, 0.74), so it is cut off although the box distance there is 0.
            if (q.x < x0 + r && q.y > y1 - r) d = std::max(d, corner(roundTL, x0 + r, y1 - r));
            if (q.x > x1 - r && q.y > y1 - r) d = std::max(d, corner(roundTR, x1 - r, y1 - r));
            if (q.x < x0 + r && q.y < y0 + r) d = std::max(d, corner(roundBL, x0 + r, y0 + r));
            if (q.x > x1 - r && q.y < y0 + r) d = std::max(d, corner(roundBR, x1 - r, y0 + r));
            return d;
        };
        // The rectangle given is the whole canvas, since joined sides reach right up to it.
        p.Fill(inside, {0, 0, 1, 1}, water, 0.01f);
        // Ripples.
        p.Arc({0.36f, 0.62f}, 0.12f, 0.018f, 20, 160, Paint::Solid(Color(1, 1, 1, 0.45f)));
        p.Arc({0.64f, 0.36f}, 0.09f, 0.016f, 200, 340, Paint::Solid(Color(1, 1, 1, 0.35f)));
        // A little over one unit, so that joined cells meet across the gap between the tiles.
        return p.ToSprite(static_cast<float>(p.width()) / 1.07f);
    });
}

// The goal icon is the very sprite that covers a cell, so a change to Ice shows in both places.
std::shared_ptr<engine::Sprite> GoalIce() { return Ice(); }

std::shared_ptr<engine::Sprite> GoalDrop() {
    return Sprite("drop", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        // The round belly of the drop. At y 0.46 it is about 0.27 wide on either side of the
        // middle, so the base corners of the triangle below, 0.25 out, stay hidden within it and
        // the outline has no steps.
        p.Circle({0.5f, 0.38f}, 0.28f,
                 Paint::Radial({0.42f, 0.44f}, 0.35f, Color(0.6f, 0.88f, 1.f), Color(0.1f, 0.45f, 0.95f)), 0.01f);
        p.Polygon({{0.5f, 0.95f}, {0.25f, 0.46f}, {0.75f, 0.46f}}, Paint::Solid(Color(0.25f, 0.62f, 1.f)), 0.02f);
        p.Ellipse({0.4f, 0.42f}, {0.06f, 0.1f}, Paint::Solid(Color(1, 1, 1, 0.7f)), 20, 0.02f);
        return Unit(p);
    });
}

namespace {
// The shared round button: shadow, face from colour a at the top to b at the bottom, a white rim,
// then the symbol on top. draw is a plain function pointer, so callers can pass only lambdas
// without captures. It is not reflected in the key, so a new symbol needs a new key.
std::shared_ptr<engine::Sprite> Button(const std::string& key, Color a, Color b, void (*draw)(engine::Painter&)) {
    return Sprite(key, [=] {
        engine::Painter p(192, 192);
        p.UseUnits();
        p.Circle({0.5f, 0.47f}, 0.46f, Paint::Solid(Color(0, 0, 0, 0.25f)), 0.03f);
        // The face is centred at (0.5, 0.52), not the canvas middle; the symbols drawn by the
        // callers are built around that point.
        p.Circle({0.5f, 0.52f}, 0.45f, Paint::Linear({0, 1}, a, {0, 0}, b), 0.01f);
        p.Ring({0.5f, 0.52f}, 0.43f, 0.025f, Paint::Solid(Color(1, 1, 1, 0.7f)));
        draw(p);
        return Unit(p);
    });
}
}  // namespace

std::shared_ptr<engine::Sprite> PowerColour() {
    return Button("pcolour", Color(1.f, 0.55f, 0.75f), Color(0.75f, 0.2f, 0.5f), [](engine::Painter& p) {
        const Color dots[] = {Color(1, 0.2f, 0.2f), Color(0.1f, 0.9f, 0.95f), Color(0.2f, 0.9f, 0.3f),
                              Color(1, 0.85f, 0.1f)};
        for (int k = 0; k < 4; ++k) {
            // Starts at 45 degrees and moves a quarter turn per dot, which puts the four colours
            // on the diagonals; the star then fills the middle.
            const float a = 0.785f + static_cast<float>(k) * 1.5708f;
            p.Circle({0.5f + 0.17f * std::cos(a), 0.52f + 0.17f * std::sin(a)}, 0.1f, Paint::Solid(dots[k]), 0.01f);
        }
        p.Star({0.5f, 0.52f}, 0.1f, 0.045f, 5, Paint::Solid(Color::white));
    });
}

std::shared_ptr<engine::Sprite> PowerCross() {
    return Button("pcross", Color(1.f, 0.8f, 0.35f), Color(0.9f, 0.45f, 0.1f), [](engine::Painter& p) {
        p.RoundedRect({0.5f, 0.52f}, {0.3f, 0.06f}, 0.05f, Paint::Solid(Color::white));
        p.RoundedRect({0.5f, 0.52f}, {0.06f, 0.3f}, 0.05f, Paint::Solid(Color::white));
        p.Circle({0.5f, 0.52f}, 0.1f, Paint::Solid(Color(1, 0.3f, 0.2f)), 0.01f);
    });
}

std::shared_ptr<engine::Sprite> PowerGrid() {
    return Button("pgrid", Color(0.55f, 0.85f, 1.f), Color(0.15f, 0.45f, 0.9f), [](engine::Painter& p) {
        // Nine dots in steps of 0.18: x from 0.32 to 0.68 and y from 0.34 to 0.7, which centres
        // the grid on the button's face.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                p.Circle({0.32f + 0.18f * static_cast<float>(i), 0.34f + 0.18f * static_cast<float>(j)}, 0.06f,
                         Paint::Solid(Color::white), 0.01f);
        // The arc leaves a quarter turn open. Its 30 degree end lies near (0.79, 0.69), where the
        // triangle below forms the arrowhead; changing the radius or that angle means moving the
        // triangle too.
        p.Arc({0.5f, 0.52f}, 0.33f, 0.035f, 30, 300, Paint::Solid(Color(1, 1, 1, 0.9f)));
        p.Polygon({{0.8f, 0.7f}, {0.86f, 0.54f}, {0.7f, 0.58f}}, Paint::Solid(Color::white));
    });
}

std::shared_ptr<engine::Sprite> PowerShuffle() {
    return Button("pshuffle", Color(0.7f, 1.f, 0.55f), Color(0.2f, 0.7f, 0.3f), [](engine::Painter& p) {
        // The two strokes mirror each other about y = 0.52, and so do the arrowheads: 0.74 pairs
        // with 0.3 and 0.6 with 0.44.
        p.Line({0.26f, 0.36f}, {0.7f, 0.68f}, 0.05f, Paint::Solid(Color::white));
        p.Line({0.26f, 0.68f}, {0.7f, 0.36f}, 0.05f, Paint::Solid(Color::white));
        p.Polygon({{0.78f, 0.74f}, {0.62f, 0.74f}, {0.74f, 0.6f}}, Paint::Solid(Color::white));
        p.Polygon({{0.78f, 0.3f}, {0.62f, 0.3f}, {0.74f, 0.44f}}, Paint::Solid(Color::white));
    });
}

std::shared_ptr<engine::Sprite> Gear() {
    return Button("gear", Color(0.85f, 0.85f, 0.95f), Color(0.5f, 0.5f, 0.65f), [](engine::Painter& p) {
        // Inner and outer radii of 0.22 and 0.3 are close, so the eight points read as teeth
        // rather than as rays. The circle on top makes the hub.
        p.Star({0.5f, 0.52f}, 0.3f, 0.22f, 8, Paint::Solid(Color::white), 0, 0.01f);
        p.Circle({0.5f, 0.52f}, 0.1f, Paint::Solid(Color(0.55f, 0.55f, 0.7f)), 0.01f);
    });
}

std::shared_ptr<engine::Sprite> Arrow(bool left) {
    // The unary plus turns each lambda into a function pointer. Without it the two branches would
    // have different closure types and the conditional would not compile. The shapes are mirror
    // images about x = 0.5.
    auto draw = left ? +[](engine::Painter& p) { p.Polygon({{0.3f, 0.52f}, {0.62f, 0.76f}, {0.62f, 0.28f}}, Paint::Solid(Color::white), 0.03f); }
                     : +[](engine::Painter& p) { p.Polygon({{0.7f, 0.52f}, {0.38f, 0.76f}, {0.38f, 0.28f}}, Paint::Solid(Color::white), 0.03f); };
    return Button(left ? "arrowl" : "arrowr", Color(1.f, 0.75f, 0.4f), Color(0.92f, 0.45f, 0.15f), draw);
}

std::shared_ptr<engine::Sprite> Coin() {
    return Sprite("coin", [] {
        engine::Painter p(96, 96);
        p.UseUnits();
        // The gradient's bright centre is up and to the left, as on the dots; the darker ring and
        // the pale star are stamped over it.
        p.Circle({0.5f, 0.5f}, 0.46f,
                 Paint::Radial({0.4f, 0.62f}, 0.55f, Color(1.f, 0.93f, 0.5f), Color(0.9f, 0.6f, 0.1f)), 0.01f);
        p.Ring({0.5f, 0.5f}, 0.34f, 0.04f, Paint::Solid(Color(0.8f, 0.5f, 0.05f)));
        p.Star({0.5f, 0.5f}, 0.18f, 0.08f, 5, Paint::Solid(Color(1.f, 0.98f, 0.75f)));
        return Unit(p);
    });
}

std::shared_ptr<engine::Sprite> Pill() {
    return Sprite("pill", [] {
        engine::Painter p(256, 96);
        // Pixel coordinates here, since the canvas is not square. Half sizes of 124 and 44 leave 4
        // pixels all round, and a corner radius equal to the half height makes the ends full
        // semicircles.
        p.UsePixels();
        p.RoundedRect({128, 48}, {124, 44}, 44, Paint::Solid(Color::white), 0, 1.5f);
        auto s = p.ToSprite(100.f, {0.5f, 0.5f}, engine::Vector4(46, 46, 46, 46));
        return s;
    });
}

std::shared_ptr<engine::Sprite> Card() {
    return Sprite("card", [] {
        engine::Painter p(128, 128);
        p.UsePixels();
        // A square 124 pixels wide with corners of 40, which leaves 44 pixels of straight edge on
        // each side. Like the pill it is plain white, so it can take any tint.
        p.RoundedRect({64, 64}, {62, 62}, 40, Paint::Solid(Color::white), 0, 1.5f);
        return p.ToSprite(100.f, {0.5f, 0.5f}, engine::Vector4(44, 44, 44, 44));
    });
}

std::shared_ptr<engine::Sprite> Star() {
    return Sprite("star", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        p.Star({0.5f, 0.5f}, 0.46f, 0.21f, 5,
               Paint::Linear({0, 1}, Color(1, 0.95f, 0.5f), {0, 0}, Color(1, 0.7f, 0.1f)), 0, 0.01f);
        return Unit(p);
    });
}

// Bypasses the Sprite template: the key and the painting belong to kit, so the size is decided
// there as well.
std::shared_ptr<engine::Sprite> Lock() { return kit::LockSprite(); }

std::shared_ptr<engine::Sprite> Check() {
    return Sprite("check", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.44f, Paint::Solid(Color(0.2f, 0.75f, 0.35f)), 0.01f);
        // The two strokes of the tick share the point (0.45, 0.34) and have equal width, so they
        // join without a step.
        p.Line({0.3f, 0.5f}, {0.45f, 0.34f}, 0.07f, Paint::Solid(Color::white));
        p.Line({0.45f, 0.34f}, {0.72f, 0.66f}, 0.07f, Paint::Solid(Color::white));
        return Unit(p);
    });
}

namespace {
// One background's colours: the sky's upper and lower ends and the lights floating in it. The
// hills get no entry of their own, being derived from bottom. The table has kBackgrounds rows;
// with fewer, the rest would silently be default values, while more would not compile.
struct Theme {
    Color top, bottom, spark;
};
// Twenty skies, each with its own bokeh: dawn, sea, forest, dusk, candy, night...
const Theme kThemes[kBackgrounds] = {
    {{0.98f, 0.78f, 0.62f}, {0.62f, 0.42f, 0.7f}, {1, 0.95f, 0.8f}},
    {{0.55f, 0.85f, 0.95f}, {0.1f, 0.35f, 0.6f}, {0.8f, 1, 1}},
    {{0.7f, 0.9f, 0.6f}, {0.15f, 0.45f, 0.3f}, {1, 1, 0.7f}},
    {{0.98f, 0.6f, 0.45f}, {0.35f, 0.15f, 0.4f}, {1, 0.8f, 0.6f}},
    {{1.f, 0.78f, 0.88f}, {0.7f, 0.45f, 0.85f}, {1, 1, 1}},
    {{0.2f, 0.22f, 0.45f}, {0.05f, 0.05f, 0.15f}, {0.9f, 0.9f, 1}},
    {{0.95f, 0.9f, 0.6f}, {0.85f, 0.5f, 0.2f}, {1, 1, 0.85f}},
    {{0.6f, 0.95f, 0.9f}, {0.1f, 0.5f, 0.55f}, {0.9f, 1, 1}},
    {{0.85f, 0.75f, 1.f}, {0.3f, 0.25f, 0.6f}, {1, 0.9f, 1}},
    {{1.f, 0.7f, 0.6f}, {0.8f, 0.25f, 0.3f}, {1, 0.9f, 0.8f}},
    {{0.75f, 0.85f, 1.f}, {0.35f, 0.45f, 0.8f}, {1, 1, 1}},
    {{0.55f, 0.75f, 0.45f}, {0.2f, 0.3f, 0.15f}, {0.95f, 1, 0.7f}},
    {{1.f, 0.88f, 0.7f}, {0.55f, 0.3f, 0.2f}, {1, 0.95f, 0.75f}},
    {{0.4f, 0.3f, 0.6f}, {0.1f, 0.08f, 0.25f}, {1, 0.8f, 1}},
    {{0.65f, 1.f, 0.8f}, {0.2f, 0.6f, 0.5f}, {1, 1, 0.9f}},
    {{1.f, 0.65f, 0.8f}, {0.5f, 0.2f, 0.45f}, {1, 0.85f, 0.95f}},
    {{0.9f, 0.95f, 1.f}, {0.55f, 0.65f, 0.8f}, {1, 1, 1}},
    {{0.3f, 0.55f, 0.8f}, {0.05f, 0.15f, 0.35f}, {0.7f, 0.9f, 1}},
    {{1.f, 0.85f, 0.45f}, {0.75f, 0.35f, 0.15f}, {1, 1, 0.8f}},
    {{0.5f, 0.4f, 0.75f}, {0.15f, 0.35f, 0.55f}, {0.9f, 0.85f, 1}},
};
}  // namespace

// Wraps any index into the table. The remainder of a negative number is negative in C++, hence the
// added kBackgrounds: -1 gives -1, then 19, then 19, while 23 gives 3. Background wraps in the
// same way, so both agree on the theme.
engine::Color BackgroundTop(int index) { return kThemes[((index % kBackgrounds) + kBackgrounds) % kBackgrounds].top; }

std::shared_ptr<engine::Sprite> Background(int index) {
    const int i = ((index % kBackgrounds) + kBackgrounds) % kBackgrounds;
    // The key uses the wrapped index, so 3 and 23 share one picture.
    return Sprite("bg" + std::to_string(i), [i] {
        const Theme& t = kThemes[i];
        engine::Painter p(216, 384, t.bottom);
        p.UseUnits();
        // Centred on a canvas 1.78 units high (384 / 216) and larger than it on all sides, so the
        // gradient covers it fully and no edge of the rectangle shows.
        p.RoundedRect({0.5f, 0.889f}, {0.6f, 0.95f}, 0, Paint::Linear({0, 1.78f}, t.top, {0, 0}, t.bottom));
        // Soft rounds of light, placed by the background's own hash.
        for (int k = 0; k < 14; ++k) {
            // The last argument differs per property (71, 73, 79, 83), so position, size and
            // brightness do not move together. Nothing random is involved in the call, so a
            // background keeps its pattern.
            const float x = kit::Hash01(i, k, 71u), y = kit::Hash01(i, k, 73u) * 1.78f;
            const float r = 0.04f + 0.1f * kit::Hash01(i, k, 79u);
            Color c = t.spark;
            c.a = 0.1f + 0.18f * kit::Hash01(i, k, 83u);
            // Fades to the same colour at alpha 0 rather than to transparent black, which would
            // dirty the rim.
            p.Circle({x, y}, r, Paint::Radial({x, y}, r, c, Color(c.r, c.g, c.b, 0)));
        }
        // Rolling hills at the foot, darker than the sky.
        const Color hill(t.bottom.r * 0.8f, t.bottom.g * 0.8f, t.bottom.b * 0.8f, 0.7f);
        p.Ellipse({0.25f, 0.02f}, {0.5f, 0.16f}, Paint::Solid(hill), 0, 0.01f);
        p.Ellipse({0.85f, 0.0f}, {0.45f, 0.12f}, Paint::Solid(hill), 0, 0.01f);
        // 20 pixels per unit, which makes the picture 10.8 units wide and 19.2 high.
        return p.ToSprite(216.f / 10.8f);
    });
}

// ---------------------------------------------------------------- sounds

std::vector<std::shared_ptr<engine::AudioClip>> PathNotes() {
    // A major pentatonic climb, one marimba note per path length.
    static const int kNotes[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
    std::vector<std::shared_ptr<engine::AudioClip>> out;
    // The bound must match the length of kNotes. That array is static, so the lambda reads it
    // without a capture and needs to copy only i. The result holds indices 0 to 9; a caller with a
    // longer path has to limit its index.
    for (int i = 0; i < 10; ++i)
        out.push_back(Clip("note" + std::to_string(i),
                           [i] { return synth::Note(synth::Instrument::Marimba, kNotes[i], 0.35f, 0.6f); }));
    return out;
}

std::vector<std::shared_ptr<engine::AudioClip>> Collected() {
    // Two variants with the same timing, three notes started 0.05 apart, at different pitches.
    return {Clip("collect0",
                 [] {
                     return synth::Melody(synth::Instrument::Bell, {{84, 0, 0}, {88, 0.05f, 0}, {91, 0.1f, 0}}, 0.5f,
                                          "DotCollect");
                 }),
            Clip("collect1", [] {
                return synth::Melody(synth::Instrument::Bell, {{86, 0, 0}, {89, 0.05f, 0}, {93, 0.1f, 0}}, 0.5f,
                                     "DotCollect2");
            })};
}

std::vector<std::shared_ptr<engine::AudioClip>> RemovePops() {
    std::vector<std::shared_ptr<engine::AudioClip>> out;
    for (int i = 0; i < 4; ++i)
        out.push_back(Clip("pop" + std::to_string(i), [i] {
            // Frequency climbs by 90 per variant (480, 570, 660, 750) and the seed changes along
            // with it. Designated initialisers have to keep the order in which the fields are
            // declared, here and in the other synth calls.
            return synth::Pop({.seconds = 0.08f,
                               .frequency = 480.f + 90.f * static_cast<float>(i),
                               .sweep = 2.f,
                               .volume = 0.55f,
                               .seed = static_cast<uint32_t>(30 + i)},
                              "DotPop");
        }));
    return out;
}

std::shared_ptr<engine::AudioClip> SpawnTick() {
    // Twenty milliseconds at low volume, so that many of them close together stay in the
    // background.
    return Clip("spawn", [] {
        return synth::Click({.seconds = 0.02f, .frequency = 2400, .volume = 0.25f, .seed = 41}, "DotDrop");
    });
}

std::vector<std::shared_ptr<engine::AudioClip>> WaterSplashes() {
    // The two splashes differ in length, pitch, wetness and seed, so alternating them is audible.
    return {Clip("water0",
                 [] {
                     return synth::Squish(
                         {.seconds = 0.25f, .frequency = 260, .wetness = 0.95f, .volume = 0.35f, .seed = 51}, "Splash");
                 }),
            Clip("water1", [] {
                return synth::Squish({.seconds = 0.3f, .frequency = 200, .wetness = 0.9f, .volume = 0.35f, .seed = 52},
                                     "Splash2");
            })};
}

std::shared_ptr<engine::AudioClip> Click() {
    // Made with synth::Pop, whereas SpawnTick is the one that uses synth::Click.
    return Clip("click", [] {
        return synth::Pop({.seconds = 0.05f, .frequency = 1400, .sweep = 0.6f, .volume = 0.6f, .seed = 5}, "DotClick");
    });
}

std::shared_ptr<engine::AudioClip> Win() {
    return Clip("win", [] {
        // Four rising notes started 0.12 apart, against the three falling, slower ones of Lose.
        return synth::Melody(synth::Instrument::Bell, {{72, 0, 0}, {76, 0.12f, 0}, {79, 0.24f, 0}, {84, 0.36f, 0.8f}},
                             0.7f, "DotWin");
    });
}

std::shared_ptr<engine::AudioClip> Lose() {
    return Clip("lose", [] {
        return synth::Melody(synth::Instrument::Piano, {{67, 0, 0.3f}, {63, 0.25f, 0.3f}, {60, 0.5f, 0.7f}}, 0.6f,
                             "DotLose");
    });
}

std::shared_ptr<engine::AudioClip> Purchase() {
    return Clip("purchase", [] {
        return synth::Melody(synth::Instrument::Bell, {{88, 0, 0}, {93, 0.08f, 0}}, 0.6f, "DotCoins");
    });
}

std::shared_ptr<engine::AudioClip> Error() {
    return Clip("error", [] {
        return synth::Tone({.frequency = 180, .seconds = 0.25f, .wave = synth::Wave::Square, .volume = 0.35f},
                           "DotError");
    });
}

std::shared_ptr<engine::AudioClip> ShuffleSound() {
    return Clip("shuffle", [] {
        return synth::Whoosh({.seconds = 0.5f, .lowHz = 400, .highHz = 3000, .volume = 0.5f, .seed = 61}, "DotShuffle");
    });
}

std::shared_ptr<engine::AudioClip> ColourSound() {
    return Clip("colour", [] {
        return synth::Melody(synth::Instrument::Marimba, {{79, 0, 0}, {83, 0.06f, 0}, {86, 0.12f, 0}, {91, 0.18f, 0}},
                             0.6f, "DotColour");
    });
}

std::shared_ptr<engine::AudioClip> CrossSound() {
    // Keyed "crossfx", distinct from the "cross" that CrossBlast uses in the same folder.
    return Clip("crossfx", [] {
        return synth::Tone(
            {.frequency = 300, .seconds = 0.45f, .wave = synth::Wave::Saw, .volume = 0.4f, .endFrequency = 1400},
            "DotCross");
    });
}

std::shared_ptr<engine::AudioClip> ResetSound() {
    return Clip("reset", [] {
        return synth::Whoosh({.seconds = 0.7f, .lowHz = 200, .highHz = 1800, .volume = 0.5f, .seed = 62}, "DotReset");
    });
}

std::shared_ptr<engine::AudioClip> MenuMusic() {
    return Clip("music", [] {
        std::vector<synth::NoteEvent> notes;
        const int tune[] = {72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 76, 74};
        // Sixteen notes at an even 0.3 spacing, the last starting at 4.5. The bound must follow
        // the length of tune.
        for (int i = 0; i < 16; ++i) notes.push_back({tune[i], 0.3f * static_cast<float>(i), 0.5f});
        return synth::Melody(synth::Instrument::Marimba, notes, 0.35f, "DotMenuMusic");
    });
}

// Draws straight onto the caller's painter and caches nothing. Positions are in units, a mode this
// function does not set itself.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.45f, 0.35f, 0.85f), Color(0.2f, 0.12f, 0.45f));
    const Color colours[] = {Color(1, 0.25f, 0.3f), Color(0.15f, 0.9f, 0.95f), Color(1, 0.85f, 0.15f)};
    // A three by three board; a red path bends through four dots.
    const int colourOf[3][3] = {{0, 0, 1}, {2, 0, 1}, {2, 0, 0}};
    // The path goes down before the dots so that they cover its ends and bends. It visits row 0
    // columns 0 and 1, row 1 column 1, then row 2 columns 1 and 2, which are the cells holding
    // colour 0 in the table.
    p.Line({0.28f, 0.72f}, {0.5f, 0.72f}, 0.06f, Paint::Solid(colours[0]));
    p.Line({0.5f, 0.72f}, {0.5f, 0.28f}, 0.06f, Paint::Solid(colours[0]));
    p.Line({0.5f, 0.28f}, {0.72f, 0.28f}, 0.06f, Paint::Solid(colours[0]));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Row 0 is at the top: y falls by 0.22 per row because y grows upwards.
            const Vector2 at{0.28f + 0.22f * static_cast<float>(c), 0.72f - 0.22f * static_cast<float>(r)};
            p.Circle(at, 0.085f,
                     Paint::Radial({at.x - 0.03f, at.y + 0.03f}, 0.12f, Color::white, colours[colourOf[r][c]]), 0.01f);
        }
}

}  // namespace games::Pipweave::art
