/*
 * Paints the room's pictures and synthesizes its sounds in code. Each public function except
 * DrawIcon hands a lambda to kit::Cached under the "roomdecoration" group and its own key, and the
 * lambda builds the sprite or clip. ItemIcon chooses one of six private drawing functions by kind,
 * and that function branches on style. Shapes are placed in a unit square with y pointing up and
 * are layered back to front, so the order of the calls is part of each picture.
 */
#include "games/levels/roomdecoration/roomdecoration_art.h"

#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::roomdecoration::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

Paint Solid(Color c) { return Paint::Solid(c); }
// Scales the colour channels and leaves alpha alone, so a shade is as opaque as its source: the
// blue couch fabric (0.28, 0.4, 0.58) at 0.9 becomes (0.252, 0.36, 0.522).
Color Darker(Color c, float f = 0.75f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// Styles 1 and 2 paint their own set and return early; any other value falls through to the screen
// on a cabinet. Centres are paired with half sizes, so the style 1 casing at y 0.52 with half
// height 0.24 ends at 0.76, which is where both aerials start.
void DrawTelevision(Painter& p, int style) {
    const Color black(0.08f, 0.08f, 0.1f), screen(0.16f, 0.26f, 0.44f);
    if (style == 1) {
        const Color wood(0.55f, 0.34f, 0.18f);
        p.Line({0.32f, 0.1f}, {0.34f, 0.3f}, 0.025f, Solid(wood));
        p.Line({0.68f, 0.1f}, {0.66f, 0.3f}, 0.025f, Solid(wood));
        p.Line({0.5f, 0.76f}, {0.32f, 0.94f}, 0.012f, Solid(Color(0.7f, 0.7f, 0.72f)));
        p.Line({0.5f, 0.76f}, {0.7f, 0.92f}, 0.012f, Solid(Color(0.7f, 0.7f, 0.72f)));
        p.RoundedRect({0.5f, 0.52f}, {0.3f, 0.24f}, 0.05f, Solid(wood));
        // Sits left of the casing's centre to leave a strip for the knobs: the screen ends at x
        // 0.62 and the casing at 0.8, with the knobs at 0.7.
        p.RoundedRect({0.43f, 0.52f}, {0.19f, 0.17f}, 0.06f, Solid(Color(0.22f, 0.3f, 0.27f)));
        p.Circle({0.7f, 0.6f}, 0.03f, Solid(black));
        p.Circle({0.7f, 0.48f}, 0.03f, Solid(black));
        return;
    }
    if (style == 2) {
        p.RoundedRect({0.5f, 0.2f}, {0.44f, 0.07f}, 0.02f, Solid(Color(0.93f, 0.93f, 0.9f)));
        p.RoundedRect({0.5f, 0.3f}, {0.25f, 0.018f}, 0.01f, Solid(Color(0.2f, 0.2f, 0.22f)));
        p.RoundedRect({0.5f, 0.58f}, {0.44f, 0.24f}, 0.015f, Solid(black));
        // Half sizes are 0.02 smaller than those of the black casing, which leaves an even bezel.
        // Painted in the other order, the casing would hide the screen.
        p.RoundedRect({0.5f, 0.58f}, {0.42f, 0.22f}, 0.01f, Solid(screen));
        // Nothing here clips this slanted glare, so its corners have to stay on the screen: it
        // runs from y 0.38 to 0.78, the screen from 0.36 to 0.8. Resize both together.
        p.Polygon({{0.2f, 0.38f}, {0.3f, 0.38f}, {0.45f, 0.78f}, {0.35f, 0.78f}}, Solid(Color(0.3f, 0.42f, 0.62f)));
        return;
    }
    p.RoundedRect({0.5f, 0.2f}, {0.36f, 0.1f}, 0.02f, Solid(Color(0.42f, 0.27f, 0.16f)));
    p.RoundedRect({0.5f, 0.33f}, {0.04f, 0.03f}, 0.005f, Solid(black));
    p.RoundedRect({0.5f, 0.58f}, {0.33f, 0.21f}, 0.015f, Solid(black));
    p.RoundedRect({0.5f, 0.58f}, {0.31f, 0.19f}, 0.01f, Solid(screen));
    p.Polygon({{0.25f, 0.41f}, {0.33f, 0.41f}, {0.45f, 0.75f}, {0.37f, 0.75f}}, Solid(Color(0.3f, 0.42f, 0.62f)));
}

// Styles 0 and 1 nest shapes around one centre, largest first, so that each new one leaves a
// border of the one before. In reverse order only the outermost colour would remain.
void DrawCarpet(Painter& p, int style) {
    if (style == 1) {
        p.Ellipse({0.5f, 0.5f}, {0.44f, 0.3f}, Solid(Color(0.16f, 0.46f, 0.5f)));
        p.Ellipse({0.5f, 0.5f}, {0.34f, 0.23f}, Solid(Color(0.86f, 0.8f, 0.62f)));
        p.Ellipse({0.5f, 0.5f}, {0.22f, 0.15f}, Solid(Color(0.2f, 0.55f, 0.58f)));
        p.Ellipse({0.5f, 0.5f}, {0.1f, 0.07f}, Solid(Color(0.92f, 0.66f, 0.34f)));
        return;
    }
    if (style == 2) {
        p.RoundedRect({0.5f, 0.5f}, {0.44f, 0.2f}, 0.01f, Solid(Color(0.9f, 0.88f, 0.82f)));
        const Color stripes[] = {Color(0.82f, 0.36f, 0.3f), Color(0.95f, 0.75f, 0.3f), Color(0.3f, 0.5f, 0.7f),
                                 Color(0.95f, 0.75f, 0.3f), Color(0.82f, 0.36f, 0.3f)};
        // Stripe centres run from x 0.17 to 0.83 in steps of 0.165. Each stripe is 0.09 wide, so
        // 0.075 of the pale base shows between neighbours, and the half height equals the rug's
        // 0.2 to carry the colour right to its edges.
        for (int i = 0; i < 5; ++i) p.RoundedRect({0.17f + 0.165f * i, 0.5f}, {0.045f, 0.2f}, 0, Solid(stripes[i]));
        return;
    }
    p.RoundedRect({0.5f, 0.5f}, {0.44f, 0.3f}, 0.01f, Solid(Color(0.6f, 0.12f, 0.14f)));
    p.RoundedRect({0.5f, 0.5f}, {0.39f, 0.25f}, 0.01f, Solid(Color(0.93f, 0.86f, 0.7f)));
    p.RoundedRect({0.5f, 0.5f}, {0.32f, 0.18f}, 0.01f, Solid(Color(0.72f, 0.2f, 0.2f)));
    p.Star({0.5f, 0.5f}, 0.11f, 0.06f, 6, Solid(Color(0.95f, 0.8f, 0.45f)));
}

void DrawCoffeeTable(Painter& p, int style) {
    if (style == 1) {
        p.Ellipse({0.5f, 0.14f}, {0.18f, 0.04f}, Solid(Color(0.7f, 0.72f, 0.76f)));
        p.RoundedRect({0.5f, 0.32f}, {0.03f, 0.17f}, 0.01f, Solid(Color(0.7f, 0.72f, 0.76f)));
        // Goes on after the stem because its alpha is 0.9: the stem's top, between y 0.42 and
        // 0.49, lies behind the glass and shows faintly through.
        p.Ellipse({0.5f, 0.52f}, {0.4f, 0.1f}, Solid(Color(0.62f, 0.8f, 0.86f, 0.9f)));
        p.Ellipse({0.58f, 0.56f}, {0.08f, 0.03f}, Solid(Color(0.95f, 0.55f, 0.3f)));
        return;
    }
    if (style == 2) {
        p.RoundedRect({0.5f, 0.42f}, {0.36f, 0.18f}, 0.1f, Solid(Color(0.36f, 0.44f, 0.62f)));
        for (int i = 0; i < 3; ++i) p.Circle({0.3f + 0.2f * i, 0.5f}, 0.02f, Solid(Color(0.25f, 0.32f, 0.48f)));
        // Both legs reach up to y 0.24, exactly the underside of the body (0.42 less 0.18).
        p.RoundedRect({0.3f, 0.19f}, {0.02f, 0.05f}, 0.01f, Solid(Color(0.75f, 0.6f, 0.35f)));
        p.RoundedRect({0.7f, 0.19f}, {0.02f, 0.05f}, 0.01f, Solid(Color(0.75f, 0.6f, 0.35f)));
        return;
    }
    const Color oak(0.66f, 0.46f, 0.27f), dark(0.5f, 0.34f, 0.19f);
    p.RoundedRect({0.5f, 0.56f}, {0.42f, 0.05f}, 0.01f, Solid(oak));
    p.RoundedRect({0.5f, 0.3f}, {0.38f, 0.025f}, 0.01f, Solid(dark));
    p.RoundedRect({0.14f, 0.36f}, {0.025f, 0.18f}, 0.005f, Solid(dark));
    p.RoundedRect({0.86f, 0.36f}, {0.025f, 0.18f}, 0.005f, Solid(dark));
    // This piece and the next stand on the tabletop, whose upper edge is 0.56 + 0.05 = 0.61: 0.64
    // less 0.03 and 0.66 less 0.05 both come to 0.61. Moving the top means moving them too.
    p.RoundedRect({0.35f, 0.64f}, {0.1f, 0.03f}, 0.005f, Solid(Color(0.3f, 0.5f, 0.4f)));
    p.RoundedRect({0.66f, 0.66f}, {0.03f, 0.05f}, 0.01f, Solid(Color(0.95f, 0.95f, 0.92f)));
}

// Nearly everything is measured from the half width w, so the narrower style 1 shares the code for
// back, seat, cushions and feet with the wider sofas.
void DrawCouch(Painter& p, int style) {
    Color fabric(0.28f, 0.4f, 0.58f);
    if (style == 1) fabric = Color(0.78f, 0.42f, 0.36f);
    if (style == 2) fabric = Color(0.46f, 0.5f, 0.54f);
    // The brightest fabric channel, 0.78, becomes about 0.87 here. A channel above roughly 0.89
    // would pass 1 after this scaling.
    const Color cushion(fabric.r * 1.12f, fabric.g * 1.12f, fabric.b * 1.12f);
    const float w = style == 1 ? 0.32f : 0.42f;
    p.RoundedRect({0.5f, 0.58f}, {w - 0.04f, 0.16f}, 0.06f, Solid(fabric));
    p.RoundedRect({0.5f, 0.36f}, {w, 0.1f}, 0.04f, Solid(Darker(fabric, 0.9f)));
    const int seats = style == 1 ? 2 : 3;
    for (int i = 0; i < seats; ++i) {
        // Splits the width between the arms into equal seats and takes the middle of each. With w
        // 0.42 and three seats the centres are about 0.273, 0.5 and 0.727; with w 0.32 and two
        // seats they are 0.38 and 0.62. The 0.01 taken off each half width leaves a 0.02 gap
        // between cushions.
        const float x = 0.5f - (w - 0.08f) + (2.f * (w - 0.08f)) * (i + 0.5f) / seats;
        p.RoundedRect({x, 0.45f}, {(w - 0.08f) / seats - 0.01f, 0.05f}, 0.03f, Solid(cushion));
    }
    if (style == 1) {
        p.Circle({0.5f - w, 0.5f}, 0.07f, Solid(fabric));
        p.Circle({0.5f + w, 0.5f}, 0.07f, Solid(fabric));
        p.RoundedRect({0.38f, 0.6f}, {0.07f, 0.07f}, 0.03f, Solid(Color(0.95f, 0.85f, 0.55f)));
    } else {
        p.RoundedRect({0.5f - w, 0.42f}, {0.04f, 0.14f}, 0.03f, Solid(Darker(fabric, 0.85f)));
        if (style == 0) p.RoundedRect({0.5f + w, 0.42f}, {0.04f, 0.14f}, 0.03f, Solid(Darker(fabric, 0.85f)));
        // Style 2 has a long seat in place of the right arm. It ends at 0.78 + 0.14 = 0.92, flush
        // with the base at 0.5 + w.
        if (style == 2) p.RoundedRect({0.78f, 0.3f}, {0.14f, 0.1f}, 0.04f, Solid(cushion));
    }
    p.RoundedRect({0.5f - w + 0.06f, 0.22f}, {0.015f, 0.04f}, 0.005f, Solid(Color(0.3f, 0.2f, 0.12f)));
    p.RoundedRect({0.5f + w - 0.06f, 0.22f}, {0.015f, 0.04f}, 0.005f, Solid(Color(0.3f, 0.2f, 0.12f)));
}

void DrawPlant(Painter& p, int style) {
    const Color pots[] = {Color(0.75f, 0.4f, 0.25f), Color(0.92f, 0.9f, 0.85f), Color(0.28f, 0.3f, 0.34f)};
    // The modulo keeps styles above 2 inside the array, but a negative style would still index
    // before its start, so callers must pass zero or more.
    const Color pot = pots[style % 3];
    if (style == 1) {
        const Color green(0.28f, 0.55f, 0.3f);
        p.RoundedRect({0.5f, 0.55f}, {0.08f, 0.28f}, 0.08f, Solid(green));
        p.RoundedRect({0.36f, 0.6f}, {0.05f, 0.12f}, 0.05f, Solid(green));
        p.RoundedRect({0.64f, 0.52f}, {0.05f, 0.1f}, 0.05f, Solid(green));
        // These thick strokes join the side arms to the trunk. The trunk's left edge is x 0.42 and
        // the left arm stops at 0.41, so without them the arms would float.
        p.Line({0.42f, 0.5f}, {0.36f, 0.52f}, 0.06f, Solid(green));
        p.Line({0.58f, 0.44f}, {0.64f, 0.45f}, 0.06f, Solid(green));
        p.Circle({0.5f, 0.85f}, 0.04f, Solid(Color(0.95f, 0.4f, 0.6f)));
    } else {
        const int leaves = style == 2 ? 7 : 11;
        for (int i = 0; i < leaves; ++i) {
            // Fans the leaves from 18 to 162 degrees, both ends included, which is why the divisor
            // is leaves - 1. Eleven leaves are 14.4 degrees apart and seven are 24; the middle one
            // points straight up.
            const float a = 3.14159f * (0.1f + 0.8f * static_cast<float>(i) / (leaves - 1));
            const float len = style == 2 ? 0.4f : 0.3f;
            // The leaves share one starting point: the top of the trunk for style 2, the pot's rim
            // otherwise.
            const Vector2 base(0.5f, style == 2 ? 0.62f : 0.3f);
            const Vector2 tip(base.x + std::cos(a) * len, base.y + std::sin(a) * len * 0.9f);
            p.Line(base, tip, style == 2 ? 0.06f : 0.05f,
                   Solid(Color(0.2f + 0.02f * (i % 3), 0.5f + 0.04f * (i % 2), 0.24f)));
        }
        if (style == 2) p.Line({0.5f, 0.3f}, {0.5f, 0.62f}, 0.04f, Solid(Color(0.55f, 0.42f, 0.28f)));
    }
    // The pot goes on last in every style to hide the ends of the stems. The cactus trunk, for
    // example, reaches down to y 0.27, below the rim at 0.3.
    p.Polygon({{0.36f, 0.3f}, {0.64f, 0.3f}, {0.6f, 0.08f}, {0.4f, 0.08f}}, Solid(pot));
    p.RoundedRect({0.5f, 0.3f}, {0.16f, 0.03f}, 0.01f, Solid(Darker(pot, 0.85f)));
}

void DrawLamp(Painter& p, int style) {
    const Color glow(1.f, 0.93f, 0.6f), brass(0.8f, 0.65f, 0.35f);
    if (style == 1) {
        p.RoundedRect({0.25f, 0.1f}, {0.08f, 0.03f}, 0.01f, Solid(Color(0.9f, 0.9f, 0.88f)));
        // The quarter circle joins the base at (0.25, 0.1) to (0.55, 0.4), where the straight arm
        // takes over.
        p.Arc({0.55f, 0.1f}, 0.3f, 0.02f, 90.f, 180.f, Solid(Color(0.7f, 0.72f, 0.76f)));
        p.Line({0.55f, 0.4f}, {0.72f, 0.4f}, 0.02f, Solid(Color(0.7f, 0.72f, 0.76f)));
        // The outer colour repeats the glow's red, green and blue with alpha 0, so the light fades
        // without changing hue. The shade is painted afterwards and covers the upper part.
        p.Circle({0.72f, 0.31f}, 0.06f, Paint::Radial({0.72f, 0.31f}, 0.12f, glow, Color(glow.r, glow.g, glow.b, 0)));
        p.Polygon({{0.62f, 0.34f}, {0.82f, 0.34f}, {0.76f, 0.44f}, {0.68f, 0.44f}}, Solid(Color(0.2f, 0.22f, 0.25f)));
        return;
    }
    if (style == 2) {
        const Color wood(0.55f, 0.36f, 0.2f);
        p.RoundedRect({0.5f, 0.36f}, {0.22f, 0.02f}, 0.01f, Solid(wood));
        p.Line({0.34f, 0.08f}, {0.4f, 0.35f}, 0.02f, Solid(wood));
        p.Line({0.66f, 0.08f}, {0.6f, 0.35f}, 0.02f, Solid(wood));
        p.Ellipse({0.5f, 0.46f}, {0.08f, 0.08f}, Solid(Color(0.3f, 0.56f, 0.6f)));
        p.Circle({0.5f, 0.62f}, 0.12f, Paint::Radial({0.5f, 0.62f}, 0.2f, glow, Color(glow.r, glow.g, glow.b, 0)));
        p.Polygon({{0.36f, 0.56f}, {0.64f, 0.56f}, {0.58f, 0.74f}, {0.42f, 0.74f}}, Solid(Color(0.96f, 0.9f, 0.78f)));
        return;
    }
    p.Ellipse({0.5f, 0.08f}, {0.12f, 0.03f}, Solid(Color(0.15f, 0.15f, 0.16f)));
    p.Line({0.5f, 0.08f}, {0.5f, 0.7f}, 0.02f, Solid(brass));
    // The gradient reaches 0.24 but the circle stops at 0.16, two thirds of the way through the
    // fade, so the light keeps a visible edge around the shade.
    p.Circle({0.5f, 0.72f}, 0.16f, Paint::Radial({0.5f, 0.72f}, 0.24f, glow, Color(glow.r, glow.g, glow.b, 0)));
    p.RoundedRect({0.5f, 0.8f}, {0.14f, 0.1f}, 0.01f, Solid(Color(0.95f, 0.88f, 0.74f)));
    p.RoundedRect({0.5f, 0.7f}, {0.145f, 0.012f}, 0.005f, Solid(brass));
}

}  // namespace

std::shared_ptr<engine::Sprite> TapMarker() {
    return kit::Cached<engine::Sprite>("roomdecoration", "tapmarker", [] {
        Painter p(256, 256);
        // Has to come before the shapes, whose coordinates are fractions of the canvas and not
        // pixels.
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.46f, Solid(Color(1, 1, 1, 0.35f)), 0.02f);
        // The gradient's centre lies up and to the left of the disc's, which makes the flat circle
        // look like a lit bubble. The ring that follows has the same 0.38 radius and covers the
        // disc's edge.
        p.Circle({0.5f, 0.5f}, 0.38f, Paint::Radial({0.45f, 0.58f}, 0.45f, Color::white, Color(0.9f, 0.92f, 0.98f)));
        p.Ring({0.5f, 0.5f}, 0.38f, 0.03f, Solid(Color(0.98f, 0.62f, 0.2f)));
        const Color plus(0.98f, 0.55f, 0.15f);
        p.RoundedRect({0.5f, 0.5f}, {0.2f, 0.05f}, 0.03f, Solid(plus));
        p.RoundedRect({0.5f, 0.5f}, {0.05f, 0.2f}, 0.03f, Solid(plus));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Coin() {
    return kit::Cached<engine::Sprite>("roomdecoration", "coin", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.46f, Solid(Color(0.85f, 0.6f, 0.12f)));
        // The face sits 0.02 higher than the rim, so 0.08 of dark gold shows below it and 0.04
        // above, giving the coin some thickness.
        p.Circle({0.5f, 0.52f}, 0.4f,
                 Paint::Radial({0.4f, 0.62f}, 0.5f, Color(1.f, 0.92f, 0.45f), Color(0.96f, 0.72f, 0.18f)));
        p.Ring({0.5f, 0.52f}, 0.3f, 0.03f, Solid(Color(0.86f, 0.6f, 0.14f)));
        p.Star({0.5f, 0.52f}, 0.17f, 0.08f, 5, Solid(Color(0.88f, 0.62f, 0.14f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> ItemIcon(Kind kind, int style) {
    // Both kind and style must be in the key, or different items would share one cached picture. A
    // couch in style 2 gets "item3_2", so the number follows the order of the Kind enum.
    const std::string key = "item" + std::to_string(static_cast<int>(kind)) + "_" + std::to_string(style);
    return kit::Cached<engine::Sprite>("roomdecoration", key, [kind, style] {
        Painter p(192, 192);
        p.UseUnits();
        // Painted before the item so that the item covers it.
        kit::SoftShadow(p, {0.5f, 0.1f}, {0.38f, 0.05f}, 0.2f);
        // There is no default: a new Kind without a case here would get a card picture holding
        // just the shadow.
        switch (kind) {
            case Kind::Television:
                DrawTelevision(p, style);
                break;
            case Kind::Carpet:
                DrawCarpet(p, style);
                break;
            case Kind::CoffeeTable:
                DrawCoffeeTable(p, style);
                break;
            case Kind::Couch:
                DrawCouch(p, style);
                break;
            case Kind::Plant:
                DrawPlant(p, style);
                break;
            case Kind::Lamp:
                DrawLamp(p, style);
                break;
        }
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Padlock() {
    return kit::Cached<engine::Sprite>("roomdecoration", "padlock", [] {
        Painter p(96, 96);
        p.UseUnits();
        // The shackle is a full ring centred on y 0.62, the body's top edge. The body is painted
        // over its lower half, leaving an arch.
        p.Ring({0.5f, 0.62f}, 0.2f, 0.07f, Solid(Color(0.55f, 0.57f, 0.62f)));
        p.RoundedRect({0.5f, 0.38f}, {0.3f, 0.24f}, 0.06f, Solid(Color(0.95f, 0.7f, 0.2f)));
        p.Circle({0.5f, 0.4f}, 0.06f, Solid(Color(0.45f, 0.3f, 0.1f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Tick() {
    return kit::Cached<engine::Sprite>("roomdecoration", "tick", [] {
        Painter p(96, 96);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.44f, Solid(Color(0.3f, 0.72f, 0.4f)));
        // Both strokes share the point (0.44, 0.34), the low corner of the tick; move it in both
        // lines or the mark breaks apart.
        p.Line({0.28f, 0.52f}, {0.44f, 0.34f}, 0.09f, Solid(Color::white));
        p.Line({0.44f, 0.34f}, {0.74f, 0.68f}, 0.09f, Solid(Color::white));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Star() {
    return kit::Cached<engine::Sprite>("roomdecoration", "star", [] {
        Painter p(96, 96);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.44f, Solid(Color(0.98f, 0.55f, 0.15f)));
        p.Star({0.5f, 0.5f}, 0.32f, 0.14f, 5, Solid(Color::white));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> PlayMark() {
    return kit::Cached<engine::Sprite>("roomdecoration", "playmark", [] {
        Painter p(96, 96);
        p.UseUnits();
        p.Polygon({{0.3f, 0.2f}, {0.82f, 0.5f}, {0.3f, 0.8f}}, Solid(Color::white), 0.05f);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::AudioClip> Click() {
    return kit::Cached<engine::AudioClip>("roomdecoration", "click", [] {
        return engine::synth::Pop({.seconds = 0.05f, .frequency = 1400, .sweep = 0.6f, .volume = 0.7f, .seed = 5},
                                  "RoomDecorationClick");
    });
}

std::shared_ptr<engine::AudioClip> Purchase() {
    return kit::Cached<engine::AudioClip>("roomdecoration", "purchase", [] {
        // Three climbing notes, against two falling ones in Error, let the player tell the
        // outcomes apart by ear.
        return engine::synth::Melody(engine::synth::Instrument::Bell, {{76, 0, 0}, {81, 0.08f, 0}, {88, 0.16f, 0}},
                                     0.6f, "RoomDecorationPurchase");
    });
}

std::shared_ptr<engine::AudioClip> Error() {
    return kit::Cached<engine::AudioClip>("roomdecoration", "error", [] {
        return engine::synth::Melody(engine::synth::Instrument::Marimba, {{55, 0, 0.15f}, {50, 0.12f, 0.2f}}, 0.6f,
                                     "RoomDecorationError");
    });
}

std::shared_ptr<engine::AudioClip> Place() {
    return kit::Cached<engine::AudioClip>("roomdecoration", "place", [] {
        return engine::synth::Thump({.seconds = 0.2f, .frequency = 120, .noise = 0.2f, .volume = 0.7f, .seed = 31},
                                    "RoomDecorationPlace");
    });
}

// Paints straight into the caller's painter and caches nothing, unlike the sprite functions above.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.98f, 0.88f, 0.74f), Color(0.9f, 0.7f, 0.55f));
    // Covers the full width from y 0 to 0.32 as the floor; the flattened ellipses after it read as
    // a round rug lying on it.
    p.RoundedRect({0.5f, 0.16f}, {0.5f, 0.16f}, 0, Solid(Color(0.62f, 0.42f, 0.26f)));
    p.Ellipse({0.52f, 0.2f}, {0.36f, 0.08f}, Solid(Color(0.6f, 0.12f, 0.14f)));
    p.Ellipse({0.52f, 0.2f}, {0.3f, 0.06f}, Solid(Color(0.93f, 0.86f, 0.7f)));
    // The lamp's glow over the couch.
    p.Circle({0.24f, 0.7f}, 0.2f,
             Paint::Radial({0.24f, 0.7f}, 0.22f, Color(1, 0.95f, 0.6f, 0.8f), Color(1, 0.95f, 0.6f, 0)));
    p.Line({0.24f, 0.18f}, {0.24f, 0.66f}, 0.02f, Solid(Color(0.8f, 0.65f, 0.35f)));
    p.Polygon({{0.14f, 0.66f}, {0.34f, 0.66f}, {0.3f, 0.8f}, {0.18f, 0.8f}}, Solid(Color(0.98f, 0.93f, 0.8f)));
    const Color fabric(0.28f, 0.4f, 0.58f);
    p.RoundedRect({0.58f, 0.46f}, {0.24f, 0.12f}, 0.05f, Solid(fabric));
    p.RoundedRect({0.58f, 0.32f}, {0.28f, 0.07f}, 0.03f, Solid(Color(0.24f, 0.35f, 0.52f)));
    // The arms are centred on the ends of the seat, 0.58 less and plus 0.28, so they must follow
    // if the seat is resized.
    p.RoundedRect({0.3f, 0.36f}, {0.035f, 0.11f}, 0.03f, Solid(Color(0.22f, 0.32f, 0.48f)));
    p.RoundedRect({0.86f, 0.36f}, {0.035f, 0.11f}, 0.03f, Solid(Color(0.22f, 0.32f, 0.48f)));
    p.RoundedRect({0.5f, 0.4f}, {0.07f, 0.04f}, 0.02f, Solid(Color(0.34f, 0.47f, 0.66f)));
    p.RoundedRect({0.66f, 0.4f}, {0.07f, 0.04f}, 0.02f, Solid(Color(0.34f, 0.47f, 0.66f)));
    p.RoundedRect({0.64f, 0.56f}, {0.06f, 0.05f}, 0.03f, Solid(Color(0.95f, 0.75f, 0.3f)));
    for (int i = 0; i < 7; ++i) {
        // Seven leaves spread from 27 to 153 degrees, with i = 3 pointing straight up. They start
        // on the pot's top edge at y 0.62, and the pot is painted after them to cover the joint.
        const float a = 3.14159f * (0.15f + 0.7f * i / 6.f);
        p.Line({0.84f, 0.62f}, {0.84f + std::cos(a) * 0.14f, 0.62f + std::sin(a) * 0.14f}, 0.035f,
               Solid(Color(0.22f, 0.55f, 0.28f)));
    }
    p.Polygon({{0.77f, 0.62f}, {0.91f, 0.62f}, {0.89f, 0.52f}, {0.79f, 0.52f}}, Solid(Color(0.75f, 0.4f, 0.25f)));
}

}  // namespace games::roomdecoration::art
