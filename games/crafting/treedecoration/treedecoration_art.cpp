/*
 * Paints the pictures and synthesizes the sounds of the tree decorating screen. The sprite and
 * clip functions hand kit::Cached a folder, a key and a lambda that makes the asset, and pass back
 * its shared pointer; square pictures go through Face, which sets up the canvas for them. Drawing
 * uses units in which the canvas is 1 wide and y grows upwards, so a canvas taller than it is wide
 * reaches past 1. Shapes painted later cover earlier ones, so the order of the calls is part of
 * each picture. DrawIcon stands apart: it paints straight onto the caller's painter and shares
 * DrawFir with Tree.
 */
#include "games/crafting/treedecoration/treedecoration_art.h"

#include <cmath>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::treedecoration::art {

using engine::Color;
using engine::Paint;
using engine::Vector2;

namespace {

constexpr const char* kFolder = "treedecoration";

// A fir of three tiers on its trunk and pot, in a box of width 1 and height h (units of width).
void DrawFir(engine::Painter& p, Vector2 base, float scale) {
    // Maps the fir's own coordinates, x = 0 on the trunk's axis and y = 0 at the foot of the pot,
    // onto the canvas. Tree passes base (0.5, 0.01) and scale 0.98, so the tip at y = 1.3 lands at
    // 0.01 + 1.274 = 1.284, below the canvas top of 720 / 512 = 1.406. Lengths such as radii and
    // line widths don't pass through here and have to be multiplied by scale themselves.
    auto at = [&](float x, float y) { return Vector2(base.x + x * scale, base.y + y * scale); };
    // Pot and trunk.
    p.Polygon({at(-0.17f, 0.0f), at(0.17f, 0.0f), at(0.21f, 0.17f), at(-0.21f, 0.17f)},
              Paint::Linear(at(0, 0), Color(0.55f, 0.12f, 0.1f), at(0, 0.17f), Color(0.78f, 0.2f, 0.16f)), 0.01f);
    p.RoundedRect(at(0, 0.18f), {0.24f * scale, 0.025f * scale}, 0.01f * scale,
                  Paint::Solid(Color(0.85f, 0.7f, 0.25f)));
    // The trunk runs from y = 0.19 to 0.33, so the pot's rim at its foot and the lowest tier at
    // its top, which starts at 0.3, both overlap it and leave no gap.
    p.RoundedRect(at(0, 0.26f), {0.055f * scale, 0.07f * scale}, 0.01f * scale,
                  Paint::Linear(at(-0.05f, 0), Color(0.36f, 0.22f, 0.12f), at(0.05f, 0), Color(0.5f, 0.32f, 0.18f)));
    const Color dark(0.05f, 0.33f, 0.16f), light(0.16f, 0.55f, 0.26f);
    // Each row holds the height of the hem, half the width at the hem and the height of the tip.
    // Rows go from the bottom up, and each hem lies below the tip before it (0.6 under 0.78, 0.88
    // under 1.06), so the upper tier is painted over the lower one's point.
    const float tiers[3][3] = {{0.3f, 0.48f, 0.78f}, {0.6f, 0.38f, 1.06f}, {0.88f, 0.28f, 1.3f}};
    for (const auto& t : tiers) {
        // The snow stroke below follows the left slope of the triangle: at 0.45 of the height,
        // 0.55 of the half width is left. For the lowest tier it starts at x = -0.264, y = 0.516,
        // right on the edge, and ends slightly inside it, so the two pairs of factors have to
        // change together.
        const float y0 = t[0], half = t[1], top = t[2];
        // A branch tier: a wide triangle with a scalloped hem.
        p.Polygon({at(-half, y0), at(half, y0), at(0, top)},
                  Paint::Linear(at(-half, y0), dark, at(half * 0.6f, top), light), 0.02f * scale);
        // Splits the hem into six equal parts with a circle in the middle of each. The lowest tier
        // has half = 0.48 and a step of 0.16, so the centres run from -0.40 to 0.40 and stay clear
        // of the tier's corners.
        for (int k = 0; k < 6; ++k) {
            const float x = -half + (k + 0.5f) * (2 * half / 6);
            p.Circle(at(x, y0 + 0.005f), 0.045f * scale, Paint::Solid(dark));
        }
        // Snow on the tier's shoulders.
        p.Line(at(-half * 0.55f, y0 + (top - y0) * 0.45f), at(-half * 0.2f, y0 + (top - y0) * 0.78f), 0.018f * scale,
               Paint::Solid(Color(0.93f, 0.97f, 1.f, 0.85f)));
    }
}

// Makes a 192 by 192 sprite, so both axes run from 0 to 1. Decoration tags and button names are
// used as keys in the same folder, so a new picture needs a key that no other picture here has.
// The lambda holds draw by reference and must therefore run before Face returns.
std::shared_ptr<engine::Sprite> Face(const std::string& key, const std::function<void(engine::Painter&)>& draw) {
    return kit::Cached<engine::Sprite>(kFolder, key, [&] {
        engine::Painter p(192, 192);
        p.UseUnits();
        draw(p);
        return p.ToSprite();
    });
}

// The cap is painted first and reaches down to y = 0.80, while the ball's top is at 0.82, so the
// ball hides the joint. The gradient's centre sits up and to the left of the ball's, on the same
// side as the white glint, which makes the light agree.
void Bauble(engine::Painter& p, Color c) {
    p.RoundedRect({0.5f, 0.86f}, {0.08f, 0.06f}, 0.02f,
                  Paint::Linear({0.42f, 0.86f}, Color(0.95f, 0.8f, 0.35f), {0.58f, 0.86f}, Color(0.7f, 0.55f, 0.2f)));
    p.Ring({0.5f, 0.95f}, 0.04f, 0.015f, Paint::Solid(Color(0.8f, 0.65f, 0.3f)));
    p.Circle(
        {0.5f, 0.46f}, 0.36f,
        Paint::Radial({0.38f, 0.58f}, 0.5f, Color::Lerp(c, Color::white, 0.45f), Color::Lerp(c, Color::black, 0.35f)),
        0.01f);
    p.Arc({0.5f, 0.46f}, 0.22f, 0.04f, 30, 150, Paint::Solid(Color(1, 1, 1, 0.35f)));
    p.Ellipse({0.38f, 0.62f}, {0.08f, 0.05f}, Paint::Solid(Color(1, 1, 1, 0.7f)), 35, 0.02f);
}

void Star(engine::Painter& p, Color c) {
    p.Star({0.5f, 0.5f}, 0.46f, 0.2f, 5,
           Paint::Radial({0.5f, 0.55f}, 0.45f, Color::Lerp(c, Color::white, 0.5f), Color::Lerp(c, Color::black, 0.2f)),
           0, 0.01f);
    p.Star({0.5f, 0.52f}, 0.2f, 0.09f, 5, Paint::Solid(Color(1, 1, 1, 0.4f)), 0);
}

// The wire is part of a circle centred near the top edge, so it sags in the middle. The bulbs use
// the same centre and radius, 0.55, and must follow if the wire's curve changes.
void Lights(engine::Painter& p, Color a, Color b) {
    p.Arc({0.5f, 0.95f}, 0.55f, 0.02f, 205, 335, Paint::Solid(Color(0.1f, 0.3f, 0.12f)));
    for (int k = 0; k < 4; ++k) {
        // Arc takes degrees but cos and sin need radians. The bulbs sit at 215, 251, 287 and 323
        // degrees, inside the wire's span of 205 to 335.
        const float ang = (215.f + k * 36.f) * 3.14159f / 180.f;
        const Vector2 c(0.5f + std::cos(ang) * 0.55f, 0.95f + std::sin(ang) * 0.55f);
        // Even bulbs take b and odd ones a, so the first bulb on the left has the second colour
        // passed in.
        const Color col = k % 2 ? a : b;
        // The halo keeps the bulb's own colour and lowers just the alpha to 0 at the rim, so it
        // fades out without a dark edge. It comes before the socket and the bulb, which have to
        // lie on top.
        p.Circle(
            {c.x, c.y - 0.1f}, 0.14f,
            Paint::Radial({c.x, c.y - 0.1f}, 0.14f, Color(col.r, col.g, col.b, 0.45f), Color(col.r, col.g, col.b, 0)));
        p.RoundedRect({c.x, c.y - 0.02f}, {0.03f, 0.03f}, 0.01f, Paint::Solid(Color(0.3f, 0.3f, 0.3f)));
        p.Ellipse({c.x, c.y - 0.1f}, {0.05f, 0.08f},
                  Paint::Radial({c.x - 0.01f, c.y - 0.08f}, 0.09f, Color::Lerp(col, Color::white, 0.6f), col));
    }
}

void Cane(engine::Painter& p, Color stripe) {
    const std::vector<Vector2> path = {{0.58f, 0.08f}, {0.58f, 0.62f}};
    p.Line(path[0], path[1], 0.13f, Paint::Solid(Color(0.97f, 0.97f, 0.97f)));
    // The hook's right end is at x = 0.42 + 0.16 = 0.58, the stem's own x, and both are 0.13
    // thick, so they read as one bent stick. Moving either one means moving the other.
    p.Arc({0.42f, 0.66f}, 0.16f, 0.13f, 0, 180, Paint::Solid(Color(0.97f, 0.97f, 0.97f)));
    for (int k = 0; k < 5; ++k)
        p.Line({0.52f, 0.12f + k * 0.11f}, {0.64f, 0.18f + k * 0.11f}, 0.035f, Paint::Solid(stripe));
    // The hook's stripes point outwards from its centre, at 20, 65, 110 and 155 degrees. They run
    // from radius 0.11 to 0.21, within the band of 0.095 to 0.225 that the white arc fills, so
    // they don't stick out.
    for (int k = 0; k < 4; ++k) {
        const float a = (20.f + k * 45.f) * 3.14159f / 180.f;
        p.Line({0.42f + std::cos(a) * 0.11f, 0.66f + std::sin(a) * 0.11f},
               {0.42f + std::cos(a) * 0.21f, 0.66f + std::sin(a) * 0.21f}, 0.035f, Paint::Solid(stripe));
    }
    p.Line({0.55f, 0.1f}, {0.55f, 0.6f}, 0.02f, Paint::Solid(Color(1, 1, 1, 0.6f)));
}

void Present(engine::Painter& p, Color box, Color ribbon) {
    p.RoundedRect({0.5f, 0.38f}, {0.34f, 0.3f}, 0.03f,
                  Paint::Linear({0.2f, 0.38f}, Color::Lerp(box, Color::white, 0.2f), {0.8f, 0.38f}, box));
    p.RoundedRect({0.5f, 0.7f}, {0.38f, 0.07f}, 0.02f, Paint::Solid(Color::Lerp(box, Color::white, 0.3f)));
    p.RoundedRect({0.5f, 0.42f}, {0.05f, 0.35f}, 0.01f, Paint::Solid(ribbon));
    p.Ellipse({0.4f, 0.82f}, {0.1f, 0.06f}, Paint::Solid(ribbon), 30);
    p.Ellipse({0.6f, 0.82f}, {0.1f, 0.06f}, Paint::Solid(ribbon), -30);
    p.Circle({0.5f, 0.79f}, 0.04f, Paint::Solid(Color::Lerp(ribbon, Color::black, 0.2f)));
}

void Bell(engine::Painter& p) {
    const Color gold(0.95f, 0.75f, 0.2f);
    p.Polygon({{0.2f, 0.25f}, {0.8f, 0.25f}, {0.68f, 0.55f}, {0.62f, 0.8f}, {0.38f, 0.8f}, {0.32f, 0.55f}},
              Paint::Linear({0.2f, 0.5f}, Color::Lerp(gold, Color::white, 0.4f), {0.8f, 0.5f},
                            Color::Lerp(gold, Color::black, 0.3f)),
              0.06f);
    p.Circle({0.5f, 0.18f}, 0.08f, Paint::Solid(Color(0.7f, 0.5f, 0.12f)));
    p.Ellipse({0.4f, 0.9f}, {0.1f, 0.05f}, Paint::Solid(Color(0.85f, 0.1f, 0.15f)), 25);
    p.Ellipse({0.6f, 0.9f}, {0.1f, 0.05f}, Paint::Solid(Color(0.85f, 0.1f, 0.15f)), -25);
}

void Bow(engine::Painter& p) {
    const Color red(0.85f, 0.08f, 0.12f);
    // The two loops mirror each other, gradient included: dark red at the outer end, lighter
    // towards x = 0.5. The knot is painted last and covers the place where loops and tails meet.
    p.Ellipse({0.3f, 0.6f}, {0.22f, 0.13f}, Paint::Linear({0.1f, 0.6f}, red, {0.5f, 0.6f}, Color(1, 0.35f, 0.35f)), 20);
    p.Ellipse({0.7f, 0.6f}, {0.22f, 0.13f}, Paint::Linear({0.9f, 0.6f}, red, {0.5f, 0.6f}, Color(1, 0.35f, 0.35f)),
              -20);
    p.Line({0.46f, 0.55f}, {0.3f, 0.15f}, 0.09f, Paint::Solid(red));
    p.Line({0.54f, 0.55f}, {0.7f, 0.15f}, 0.09f, Paint::Solid(red));
    p.Circle({0.5f, 0.58f}, 0.08f, Paint::Solid(Color(0.65f, 0.04f, 0.08f)));
}

void FlakeOrnament(engine::Painter& p) {
    const Paint ice = Paint::Solid(Color(0.85f, 0.95f, 1.f));
    // Six arms 60 degrees apart, each with two barbs turned 0.7 radians, about 40 degrees, off the
    // arm. The barbs leave the arm at radius 0.26 and reach about 0.34 along it, short of the tip
    // at 0.42.
    for (int k = 0; k < 6; ++k) {
        const float a = k * 3.14159f / 3;
        const Vector2 tip(0.5f + std::cos(a) * 0.42f, 0.5f + std::sin(a) * 0.42f);
        p.Line({0.5f, 0.5f}, tip, 0.05f, ice);
        const Vector2 mid(0.5f + std::cos(a) * 0.26f, 0.5f + std::sin(a) * 0.26f);
        p.Line(mid, {mid.x + std::cos(a + 0.7f) * 0.1f, mid.y + std::sin(a + 0.7f) * 0.1f}, 0.035f, ice);
        p.Line(mid, {mid.x + std::cos(a - 0.7f) * 0.1f, mid.y + std::sin(a - 0.7f) * 0.1f}, 0.035f, ice);
    }
    p.Circle({0.5f, 0.5f}, 0.07f, Paint::Solid(Color(0.6f, 0.85f, 1.f)));
}

}  // namespace

std::shared_ptr<engine::Sprite> Background() {
    return kit::Cached<engine::Sprite>(kFolder, "background", [] {
        engine::Painter p(540, 960);
        p.UseUnits();
        const float h = 960.f / 540.f;
        // The sky reaches 0.1 past the canvas on each side so that no edge shows. Its gradient
        // ends at y = 0.3, just under the top of the snowy ground at 0.32, which is painted over
        // it later.
        p.RoundedRect({0.5f, h / 2}, {0.6f, h / 2 + 0.1f}, 0,
                      Paint::Linear({0.5f, h}, Color(0.05f, 0.08f, 0.25f), {0.5f, 0.3f}, Color(0.2f, 0.32f, 0.6f)));
        for (int k = 0; k < 70; ++k) {
            // The second argument of Hash01 differs for x, y and size, so the three don't follow
            // one another. Stars start at y = 0.55, and the left hill, which rises to 0.58, is
            // painted afterwards and covers those that fall behind it.
            const float x = kit::Hash01(k, 1, 7), y = 0.55f + (h - 0.55f) * kit::Hash01(k, 2, 7);
            p.Circle({x, y}, 0.002f + 0.004f * kit::Hash01(k, 3, 7), Paint::Solid(Color(1, 1, 0.9f, 0.85f)));
        }
        p.Circle({0.82f, h - 0.25f}, 0.07f,
                 Paint::Radial({0.8f, h - 0.24f}, 0.08f, Color(1, 1, 0.92f), Color(0.9f, 0.9f, 0.8f)));
        p.Ellipse({0.2f, 0.36f}, {0.7f, 0.22f}, Paint::Solid(Color(0.78f, 0.85f, 0.95f)));
        p.Ellipse({0.85f, 0.3f}, {0.6f, 0.2f}, Paint::Solid(Color(0.86f, 0.91f, 0.98f)));
        p.RoundedRect({0.5f, 0.12f}, {0.6f, 0.2f}, 0,
                      Paint::Linear({0.5f, 0.3f}, Color(0.93f, 0.96f, 1.f), {0.5f, 0}, Color(0.8f, 0.86f, 0.95f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Tree() {
    return kit::Cached<engine::Sprite>(kFolder, "tree", [] {
        engine::Painter p(512, 720);
        p.UseUnits();
        DrawFir(p, {0.5f, 0.01f}, 0.98f);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> PaletteBack() {
    return kit::Cached<engine::Sprite>(kFolder, "palette", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        p.RoundedRect({0.5f, 0.5f}, {0.5f, 0.5f}, 0.3f, Paint::Solid(Color(1, 1, 1, 1)));
        // The corner radius is 0.3 of 128 pixels, 38.4, which fits inside the 40 passed for each
        // side. A larger radius needs larger values here too.
        return p.ToSprite(100.f, {0.5f, 0.5f}, engine::Vector4(40, 40, 40, 40));
    });
}

std::shared_ptr<engine::Sprite> Trash() {
    return kit::Cached<engine::Sprite>(kFolder, "trash", [] {
        // At 224 / 192 the canvas is about 1.17 units high, which leaves room for the lid's
        // handle, whose top is at 1.055.
        engine::Painter p(192, 224);
        p.UseUnits();
        const Color metal(0.55f, 0.6f, 0.66f), darkMetal(0.35f, 0.39f, 0.45f);
        p.Polygon({{0.18f, 0.86f}, {0.82f, 0.86f}, {0.74f, 0.04f}, {0.26f, 0.04f}},
                  Paint::Linear({0.2f, 0.5f}, Color::Lerp(metal, Color::white, 0.3f), {0.8f, 0.5f}, darkMetal), 0.03f);
        // The ribs lean in with the sides of the bin: they start at x = 0.36, 0.50 and 0.64 at the
        // top and end at 0.38, 0.50 and 0.62 at the bottom.
        for (int k = 0; k < 3; ++k)
            p.Line({0.36f + k * 0.14f, 0.76f}, {0.38f + k * 0.12f, 0.14f}, 0.035f, Paint::Solid(darkMetal));
        p.RoundedRect({0.5f, 0.93f}, {0.4f, 0.05f}, 0.03f, Paint::Solid(darkMetal));
        p.RoundedRect({0.5f, 1.02f}, {0.1f, 0.035f}, 0.02f, Paint::Solid(darkMetal));
        return p.ToSprite();
    });
}

// The cream paper is opaque and fills the whole canvas, so the middle of the card is blank paper
// and not a hole. Anything meant to appear on the card has to be drawn above this sprite.
std::shared_ptr<engine::Sprite> CardFrame() {
    return kit::Cached<engine::Sprite>(kFolder, "card", [] {
        engine::Painter p(540, 960);
        p.UseUnits();
        const float h = 960.f / 540.f;
        const Paint gold = Paint::Linear({0, 0}, Color(0.95f, 0.78f, 0.3f), {1, h}, Color(0.75f, 0.55f, 0.15f));
        const Paint red = Paint::Solid(Color(0.72f, 0.06f, 0.1f));
        // Cream paper sprinkled with pale snowflakes.
        p.RoundedRect({0.5f, h / 2}, {0.5f, h / 2}, 0, Paint::Solid(Color(0.96f, 0.94f, 0.88f)));
        for (int k = 0; k < 40; ++k)
            p.Circle({0.1f + 0.8f * kit::Hash01(k, 5, 9), 0.1f + (h - 0.3f) * kit::Hash01(k, 6, 9)}, 0.006f,
                     Paint::Solid(Color(0.82f, 0.88f, 0.96f)));
        // A red band with a gold rim on every side, the middle open.
        p.RoundedRect({0.5f, 0.03f}, {0.5f, 0.03f}, 0, red);
        // The top band is 0.18 high, three times the 0.06 of the bottom and side bands. The
        // flecks, the gold rims and the upper holly all measure from h with this height in mind.
        p.RoundedRect({0.5f, h - 0.09f}, {0.5f, 0.09f}, 0, red);
        p.RoundedRect({0.03f, h / 2}, {0.03f, h / 2}, 0, red);
        p.RoundedRect({0.97f, h / 2}, {0.03f, h / 2}, 0, red);
        p.RoundedRect({0.5f, 0.065f}, {0.44f, 0.008f}, 0, gold);
        p.RoundedRect({0.5f, h - 0.185f}, {0.44f, 0.008f}, 0, gold);
        // The upright rims are centred 0.06 below the middle because the bands above and below
        // differ in height. With h = 1.778 they run from 0.06 to 1.598, which is h - 0.18, and so
        // meet both bands exactly.
        p.RoundedRect({0.065f, h / 2 - 0.06f}, {0.008f, h / 2 - 0.12f}, 0, gold);
        p.RoundedRect({0.935f, h / 2 - 0.06f}, {0.008f, h / 2 - 0.12f}, 0, gold);
        // Holly at the corners: two leaves and three berries.
        const Vector2 corners[4] = {{0.09f, 0.09f}, {0.91f, 0.09f}, {0.09f, h - 0.21f}, {0.91f, h - 0.21f}};
        for (const Vector2& c : corners) {
            p.Ellipse({c.x - 0.04f, c.y}, {0.06f, 0.025f}, Paint::Solid(Color(0.1f, 0.45f, 0.18f)), 25);
            p.Ellipse({c.x + 0.04f, c.y}, {0.06f, 0.025f}, Paint::Solid(Color(0.08f, 0.4f, 0.15f)), -25);
            // The comparison counts as 1 for the middle berry and 0 for the others, so that one
            // sits 0.012 higher and the three form a small triangle.
            for (int k = 0; k < 3; ++k)
                p.Circle({c.x - 0.015f + k * 0.015f, c.y + 0.02f + (k == 1) * 0.012f}, 0.014f,
                         Paint::Solid(Color(0.9f, 0.1f, 0.12f)));
        }
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Snowflake() {
    return Face("flake", [](engine::Painter& p) {
        p.Circle({0.5f, 0.5f}, 0.45f, Paint::Radial({0.5f, 0.5f}, 0.45f, Color(1, 1, 1, 1), Color(1, 1, 1, 0)));
    });
}

std::shared_ptr<engine::Sprite> Raindrop() {
    return kit::Cached<engine::Sprite>(kFolder, "raindrop", [] {
        // The canvas is 32 by 128, so it is 4 units high and the streak can run from 0.2 to 3.8.
        // It is nearly solid at the bottom and fades upwards, like a tail behind a falling drop.
        engine::Painter p(32, 128);
        p.UseUnits();
        p.Line(
            {0.5f, 0.2f}, {0.5f, 3.8f}, 0.25f,
            Paint::Linear({0.5f, 0.2f}, Color(0.75f, 0.85f, 1.f, 0.9f), {0.5f, 3.8f}, Color(0.75f, 0.85f, 1.f, 0.1f)));
        return p.ToSprite();
    });
}

const std::vector<Decoration>& Decorations() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the list keeps its sprites alive. The order is the palette's, so inserting an
    // entry shifts those after it.
    static const std::vector<Decoration> all = [] {
        std::vector<Decoration> d;
        // The tag serves both as the decoration's name and as the cache key of its picture, so
        // changing a tag changes both.
        auto add = [&](const std::string& tag, const std::function<void(engine::Painter&)>& draw) {
            d.push_back({tag, Face(tag, draw)});
        };
        const Color baubles[6] = {Color(0.85f, 0.08f, 0.12f), Color(0.95f, 0.72f, 0.15f), Color(0.15f, 0.4f, 0.9f),
                                  Color(0.78f, 0.8f, 0.85f),  Color(0.55f, 0.2f, 0.75f),  Color(0.1f, 0.6f, 0.3f)};
        const char* names[6] = {"red", "gold", "blue", "silver", "purple", "green"};
        // Names and colours are paired by index, so the two arrays must keep the same order: k = 3
        // gives bauble_silver with the pale grey. The colour is copied into the lambda.
        for (int k = 0; k < 6; ++k)
            add(std::string("bauble_") + names[k], [c = baubles[k]](engine::Painter& p) { Bauble(p, c); });
        add("star_gold", [](engine::Painter& p) { Star(p, Color(1.f, 0.8f, 0.15f)); });
        add("star_silver", [](engine::Painter& p) { Star(p, Color(0.85f, 0.88f, 0.95f)); });
        add("lights_warm", [](engine::Painter& p) { Lights(p, Color(1.f, 0.8f, 0.3f), Color(1.f, 0.3f, 0.2f)); });
        add("lights_cool", [](engine::Painter& p) { Lights(p, Color(0.3f, 0.7f, 1.f), Color(0.4f, 1.f, 0.5f)); });
        add("cane_red", [](engine::Painter& p) { Cane(p, Color(0.85f, 0.08f, 0.12f)); });
        add("cane_green", [](engine::Painter& p) { Cane(p, Color(0.1f, 0.6f, 0.25f)); });
        add("present_red", [](engine::Painter& p) { Present(p, Color(0.8f, 0.1f, 0.15f), Color(0.98f, 0.85f, 0.3f)); });
        add("present_blue",
            [](engine::Painter& p) { Present(p, Color(0.15f, 0.35f, 0.8f), Color(0.95f, 0.95f, 1.f)); });
        add("present_green",
            [](engine::Painter& p) { Present(p, Color(0.1f, 0.55f, 0.3f), Color(0.9f, 0.15f, 0.2f)); });
        add("bell", Bell);
        add("bow", Bow);
        add("flake_ornament", FlakeOrnament);
        return d;
    }();
    return all;
}

std::shared_ptr<engine::Sprite> RoundButton() {
    return Face("button", [](engine::Painter& p) {
        // The shadow goes first and slightly lower than the face: it reaches down to y = 0.02 and
        // the face to 0.07, so a thin crescent stays visible beneath.
        p.Circle({0.5f, 0.48f}, 0.46f, Paint::Solid(Color(0, 0, 0, 0.25f)), 0.02f);
        p.Circle({0.5f, 0.52f}, 0.45f,
                 Paint::Linear({0.5f, 0.95f}, Color(1, 1, 1), {0.5f, 0.05f}, Color(0.85f, 0.88f, 0.92f)));
    });
}

// Uses the same drawing as the flake_ornament decoration, so a change to FlakeOrnament alters
// both.
std::shared_ptr<engine::Sprite> SnowIcon() { return Face("snowicon", FlakeOrnament); }

std::shared_ptr<engine::Sprite> RainIcon() {
    return Face("rainicon", [](engine::Painter& p) {
        // The cloud's parts share one opaque colour, so their overlaps don't show; a translucent
        // colour would reveal the separate shapes.
        const Paint cloud = Paint::Solid(Color(0.45f, 0.55f, 0.7f));
        p.Circle({0.35f, 0.6f}, 0.16f, cloud);
        p.Circle({0.55f, 0.68f}, 0.2f, cloud);
        p.Circle({0.72f, 0.58f}, 0.14f, cloud);
        p.RoundedRect({0.53f, 0.5f}, {0.3f, 0.08f}, 0.06f, cloud);
        for (int k = 0; k < 3; ++k)
            p.Line({0.35f + k * 0.15f, 0.34f}, {0.3f + k * 0.15f, 0.16f}, 0.04f,
                   Paint::Solid(Color(0.3f, 0.55f, 0.95f)));
    });
}

std::shared_ptr<engine::Sprite> MusicIcon() {
    return Face("musicicon", [](engine::Painter& p) {
        const Paint ink = Paint::Solid(Color(0.75f, 0.1f, 0.2f));
        p.Ellipse({0.34f, 0.26f}, {0.11f, 0.08f}, ink, 20);
        p.Ellipse({0.7f, 0.34f}, {0.11f, 0.08f}, ink, 20);
        p.Line({0.43f, 0.28f}, {0.43f, 0.78f}, 0.04f, ink);
        p.Line({0.79f, 0.36f}, {0.79f, 0.86f}, 0.04f, ink);
        p.Line({0.43f, 0.76f}, {0.79f, 0.84f}, 0.09f, ink);
    });
}

std::shared_ptr<engine::Sprite> OffMark() {
    return Face("offmark", [](engine::Painter& p) {
        p.Line({0.18f, 0.18f}, {0.82f, 0.82f}, 0.09f, Paint::Solid(Color(0.85f, 0.1f, 0.1f)));
    });
}

std::shared_ptr<engine::Sprite> GearIcon() {
    return Face("gearicon", [](engine::Painter& p) {
        const Paint ink = Paint::Solid(Color(0.35f, 0.4f, 0.5f));
        // Each bar passes through the centre and sticks out on both sides, so eight bars at steps
        // of 22.5 degrees give sixteen teeth. The last is at 157.5 degrees; going on to 180 would
        // repeat the first.
        for (int k = 0; k < 8; ++k) p.RoundedRect({0.5f, 0.5f}, {0.06f, 0.34f}, 0.02f, ink, k * 22.5f);
        p.Circle({0.5f, 0.5f}, 0.25f, ink);
        // The hole is white paint, not a cut-out, so it matches a white button but would show as a
        // dot on another colour.
        p.Circle({0.5f, 0.5f}, 0.1f, Paint::Solid(Color::white));
    });
}

std::shared_ptr<engine::Sprite> ClearIcon() {
    return Face("clearicon", [](engine::Painter& p) {
        // A broom sweeping.
        p.Line({0.72f, 0.85f}, {0.42f, 0.38f}, 0.05f, Paint::Solid(Color(0.55f, 0.35f, 0.18f)));
        p.Polygon({{0.3f, 0.44f}, {0.5f, 0.32f}, {0.4f, 0.1f}, {0.12f, 0.24f}}, Paint::Solid(Color(0.9f, 0.72f, 0.3f)),
                  0.02f);
        for (int k = 0; k < 3; ++k)
            p.Line({0.18f + k * 0.08f, 0.25f - k * 0.04f}, {0.33f + k * 0.06f, 0.4f - k * 0.03f}, 0.015f,
                   Paint::Solid(Color(0.7f, 0.52f, 0.2f)));
    });
}

std::shared_ptr<engine::Sprite> ShareIcon() {
    return Face("shareicon", [](engine::Painter& p) {
        const Paint ink = Paint::Solid(Color(0.15f, 0.55f, 0.3f));
        p.Line({0.3f, 0.5f}, {0.7f, 0.75f}, 0.05f, ink);
        p.Line({0.3f, 0.5f}, {0.7f, 0.25f}, 0.05f, ink);
        p.Circle({0.3f, 0.5f}, 0.12f, ink);
        p.Circle({0.7f, 0.75f}, 0.12f, ink);
        p.Circle({0.7f, 0.25f}, 0.12f, ink);
    });
}

std::shared_ptr<engine::Sprite> Arrow(bool up) {
    // The direction has to be part of the key, or both arrows would share one cached picture. With
    // s = 1 the base is at y = 0.35 and the tip at 0.7; with s = -1 they are at 0.65 and 0.3.
    return Face(up ? "arrowup" : "arrowdown", [up](engine::Painter& p) {
        const float s = up ? 1.f : -1.f;
        p.Polygon({{0.2f, 0.5f - 0.15f * s}, {0.8f, 0.5f - 0.15f * s}, {0.5f, 0.5f + 0.2f * s}},
                  Paint::Solid(Color(0.2f, 0.3f, 0.5f)), 0.04f);
    });
}

std::shared_ptr<engine::AudioClip> Music() {
    return kit::Cached<engine::AudioClip>(kFolder, "music", [] {
        using engine::synth::NoteEvent;
        // A gentle waltz in G on bells over a plucked bass: 8 bars of 3 beats at 0.32 s a beat.
        const float beat = 0.32f;
        const int melody[] = {67, 71, 74, 76, 74, 71, 72, 74, 76, 79, 76, 74, 71, 74, 72, 71, 69, 67,
                              69, 71, 72, 74, 72, 69, 67, 71, 74, 79, 78, 76, 74, 72, 71, 69, 71, 67};
        std::vector<NoteEvent> bells;
        // Notes start two thirds of a beat apart, about 0.213 s, so the 36 of them make a loop of
        // 7.68 s. The count is written out here and in length, and both must change with the
        // melody array.
        for (int k = 0; k < 36; ++k) bells.push_back({melody[k], k * beat * 2.f / 3.f, 0});
        const float length = 36 * beat * 2.f / 3.f;
        std::vector<NoteEvent> bass;
        const int roots[] = {43, 48, 50, 43, 45, 50, 43, 43, 48, 50, 43, 43};
        // Twelve roots share the length equally, 0.64 s each, so one bass note lies under three
        // melody notes. The 12 must match the size of roots.
        for (int bar = 0; bar < 12; ++bar) bass.push_back({roots[bar], bar * length / 12.f, length / 12.f});
        auto top = engine::synth::Melody(engine::synth::Instrument::Bell, bells, 0.5f, "TreeBells");
        auto low = engine::synth::Melody(engine::synth::Instrument::Pluck, bass, 0.4f, "TreeBass");
        // The bells' clip sets the sample rate of the mix; the fixed rate is used if there is no
        // such clip, and the buffer then still gets a proper length.
        const int rate = top ? top->frequency() : 44100;
        const size_t n = static_cast<size_t>(length * static_cast<float>(rate));
        std::vector<float> mix(n, 0.f);
        // The tail of the last notes rings on into the start: the loop has no seam.
        auto addIn = [&](const std::shared_ptr<engine::AudioClip>& clip, float gain) {
            // Samples are added one to one, so a clip with another rate or more channels would
            // play at the wrong speed; such a clip, or a null one, is left out. If both are left
            // out, the mix stays silent.
            if (!clip || clip->channels() != 1 || clip->frequency() != rate) return;
            const std::vector<float>& s = clip->data();
            // The index wraps at n. At 44100 samples a second n is about 338688, so sample 338690
            // of a clip is added to sample 2 of the loop.
            for (size_t i = 0; i < s.size(); ++i) mix[i % n] += s[i] * gain;
        };
        addIn(top, 0.7f);
        addIn(low, 0.45f);
        return engine::synth::Normalised("TreeDecorationMusic", std::move(mix), 0.5f);
    });
}

std::shared_ptr<engine::AudioClip> Rain() {
    return kit::Cached<engine::AudioClip>(kFolder, "rain", [] {
        return engine::synth::NoiseBed({.seconds = 4, .volume = 0.35f, .lowpassHz = 2500, .seed = 44}, "TreeRain");
    });
}

std::shared_ptr<engine::AudioClip> Tap() {
    return kit::Cached<engine::AudioClip>(
        kFolder, "tap", [] { return engine::synth::Note(engine::synth::Instrument::Bell, 84, 0.3f, 0.6f); });
}

std::shared_ptr<engine::AudioClip> TrashClunk() {
    return kit::Cached<engine::AudioClip>(kFolder, "trash", [] {
        return engine::synth::Thump({.seconds = 0.3f, .frequency = 140, .noise = 0.5f, .volume = 0.8f, .seed = 45},
                                    "TreeTrash");
    });
}

// Unlike the sprite functions, this neither caches nor calls UseUnits, so the painter must be
// working in units by the time DrawFir runs. The fir's tip comes to 0.08 + 1.3 * 0.62 = 0.886, and
// the star, centred at 0.9 and painted last, covers it; a new scale or base means moving the star
// and the dots as well.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.16f, 0.24f, 0.52f), Color(0.05f, 0.08f, 0.22f));
    DrawFir(p, {0.5f, 0.08f}, 0.62f);
    const Color dots[5] = {Color(0.9f, 0.1f, 0.15f), Color(1, 0.8f, 0.2f), Color(0.3f, 0.6f, 1),
                           Color(0.9f, 0.1f, 0.15f), Color(1, 0.8f, 0.2f)};
    const Vector2 at[5] = {{0.38f, 0.32f}, {0.6f, 0.36f}, {0.47f, 0.52f}, {0.56f, 0.64f}, {0.42f, 0.7f}};
    for (int k = 0; k < 5; ++k)
        p.Circle(at[k], 0.035f, Paint::Radial({at[k].x - 0.01f, at[k].y + 0.01f}, 0.04f, Color::white, dots[k]));
    p.Star({0.5f, 0.9f}, 0.08f, 0.035f, 5, Paint::Solid(Color(1, 0.85f, 0.2f)), 90);
}

}  // namespace games::treedecoration::art
