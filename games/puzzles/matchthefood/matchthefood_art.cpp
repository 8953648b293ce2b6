/*
 * Paints the game's sprites from vector shapes and synthesizes its two sounds, handing each result
 * through kit::Cached under the "matchthefood" group and a key of its own. A food travels from its
 * enum value to a row of a static table, and that row's draw function then paints onto a fresh 256
 * by 256 canvas. Coordinates are fractions of the canvas width with y pointing up, so UseUnits has
 * to run before the shapes are placed. Later shapes cover earlier ones, which makes the order of
 * calls in a drawing its layering. The cat drawing is shared by the game sprite and the home icon.
 */
#include "games/puzzles/matchthefood/matchthefood_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::matchthefood::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

Paint Solid(Color c) { return Paint::Solid(c); }
Paint Shine(Vector2 at, float r, Color inner, Color outer) { return Paint::Radial(at, r, inner, outer); }

// Dark brown for the outlines, pupils and mouths of the foods and the cat. The thought bubble does
// not use it; it has a grey ink of its own.
const Color kInk(0.22f, 0.14f, 0.1f);

// A filled outline: the shape once in ink, slightly larger, then in its paint.
void Blob(Painter& p, Vector2 c, Vector2 r, const Paint& paint, float angle = 0) {
    // The ink goes first with both radii 0.012 larger, so a rim of that width stays visible round
    // the paint. On a 256 pixel canvas that is about 3 pixels.
    p.Ellipse(c, {r.x + 0.012f, r.y + 0.012f}, Solid(kInk), angle, 0.004f);
    p.Ellipse(c, r, paint, angle, 0.004f);
}
// The polygon counterpart of Blob. Both passes use the same points, so the rim comes purely from
// the ink's rounding being 0.012 larger, which pushes its edge outwards.
void Shape(Painter& p, const std::vector<Vector2>& pts, const Paint& paint, float rounding = 0.02f) {
    p.Polygon(pts, Solid(kInk), rounding + 0.012f, 0.004f);
    p.Polygon(pts, paint, rounding, 0.004f);
}
// A highlight of white at 45 percent opacity. It tints what is already there, so call it after the
// surface it lies on.
void Gloss(Painter& p, Vector2 c, Vector2 r, float angle = -30) {
    p.Ellipse(c, r, Solid({1, 1, 1, 0.45f}), angle, 0.01f);
}

// Stem and leaf come first so that the fruit covers their lower ends. Two outlined lobes then
// overlap, and a last ellipse without ink hides the rims where they cross inside, leaving the
// outline round the joined shape.
void DrawApple(Painter& p) {
    p.Line({0.5f, 0.72f}, {0.54f, 0.86f}, 0.035f, Solid(Color(0.42f, 0.26f, 0.12f)));
    p.Ellipse({0.63f, 0.82f}, {0.1f, 0.045f}, Solid(Color(0.3f, 0.65f, 0.25f)), 25, 0.005f);
    Blob(p, {0.4f, 0.48f}, {0.22f, 0.26f},
         Shine({0.35f, 0.58f}, 0.35f, Color(1, 0.35f, 0.3f), Color(0.75f, 0.08f, 0.1f)));
    Blob(p, {0.6f, 0.48f}, {0.22f, 0.26f},
         Shine({0.5f, 0.58f}, 0.4f, Color(1, 0.35f, 0.3f), Color(0.72f, 0.06f, 0.1f)));
    p.Ellipse({0.5f, 0.5f}, {0.3f, 0.24f},
              Shine({0.42f, 0.6f}, 0.4f, Color(1, 0.38f, 0.32f), Color(0.78f, 0.08f, 0.1f)));
    Gloss(p, {0.36f, 0.6f}, {0.05f, 0.09f});
}

void DrawBanana(Painter& p) {
    // A crescent lying on its back: the outer curve below, the inner one above, the stem on the right.
    std::vector<Vector2> crescent;
    // The angles are radians: 3.55 to 5.87, about 203 to 336 degrees, which runs from the left end
    // through the bottom to the right end. The lowest point lies near 0.75 - 0.5 = 0.25.
    for (int i = 0; i <= 20; ++i) {
        const float t = 3.55f + i * (2.32f / 20);
        crescent.push_back({0.5f + 0.4f * std::cos(t), 0.75f + 0.5f * std::sin(t)});
    }
    // The inner curve is walked backwards so that the points form one closed loop. Walked
    // forwards, the edges joining the two curves would cross the shape. At the bottom it reaches
    // 0.8 - 0.42 = 0.38, so the banana is 0.13 thick there.
    for (int i = 20; i >= 0; --i) {
        const float t = 3.55f + i * (2.32f / 20);
        crescent.push_back({0.5f + 0.34f * std::cos(t), 0.8f + 0.42f * std::sin(t)});
    }
    Shape(p, crescent, Paint::Linear({0, 0.25f}, Color(0.95f, 0.74f, 0.1f), {0, 0.55f}, Color(1, 0.92f, 0.35f)),
          0.025f);
    // Arc takes degrees, unlike the radians used for the crescent. 235 to 305 lies evenly round
    // 270, the bottom of the circle, so the highlight follows the belly.
    p.Arc({0.5f, 0.78f}, 0.43f, 0.02f, 235, 305, Solid({1, 1, 1, 0.35f}));
    p.Line({0.84f, 0.6f}, {0.9f, 0.71f}, 0.045f, Solid(Color(0.45f, 0.32f, 0.12f)));
    p.Circle({0.15f, 0.59f}, 0.025f, Solid(Color(0.35f, 0.22f, 0.1f)));
}

void DrawCarrot(Painter& p) {
    // For k = -1, 0, 1 the leaves stand at x 0.43, 0.5 and 0.57 and lean 25, 0 and -25 degrees,
    // fanning outwards. They precede the root so that it covers their feet.
    for (int k = -1; k <= 1; ++k)
        p.Ellipse({0.5f + k * 0.07f, 0.82f}, {0.04f, 0.12f}, Solid(Color(0.25f, 0.65f, 0.22f)), k * -25.f, 0.005f);
    Shape(p, {{0.36f, 0.72f}, {0.64f, 0.72f}, {0.52f, 0.1f}, {0.48f, 0.1f}},
          Paint::Linear({0.36f, 0.5f}, Color(1, 0.62f, 0.2f), {0.64f, 0.5f}, Color(0.92f, 0.42f, 0.08f)), 0.05f);
    // The marks step down by 0.12 and shrink with the tapering root: the left end moves right by
    // 0.02 a step and the right end by 0.015, so the length across goes from 0.08 to 0.065.
    for (int i = 0; i < 4; ++i)
        p.Line({0.42f + i * 0.02f, 0.62f - i * 0.12f}, {0.5f + i * 0.015f, 0.61f - i * 0.12f}, 0.012f,
               Solid(Color(0.8f, 0.38f, 0.1f)));
}

void DrawCheese(Painter& p) {
    Shape(p, {{0.14f, 0.3f}, {0.86f, 0.3f}, {0.86f, 0.56f}, {0.14f, 0.74f}},
          Paint::Linear({0, 0.3f}, Color(1, 0.78f, 0.2f), {0, 0.7f}, Color(1, 0.88f, 0.4f)), 0.02f);
    // The pale top band shares its upper edge with the body, falling from 0.74 on the left to 0.56
    // on the right. Change the slope in both polygons together.
    p.Polygon({{0.14f, 0.74f}, {0.86f, 0.56f}, {0.86f, 0.5f}, {0.14f, 0.66f}}, Solid(Color(1, 0.93f, 0.55f)));
    const Color hole(0.9f, 0.62f, 0.1f);
    p.Circle({0.35f, 0.45f}, 0.06f, Solid(hole));
    p.Circle({0.62f, 0.4f}, 0.045f, Solid(hole));
    p.Circle({0.75f, 0.5f}, 0.03f, Solid(hole));
    p.Circle({0.22f, 0.36f}, 0.03f, Solid(hole));
}

void DrawPizza(Painter& p) {
    Shape(p, {{0.5f, 0.12f}, {0.86f, 0.74f}, {0.14f, 0.74f}}, Solid(Color(1, 0.82f, 0.35f)), 0.03f);
    // The sizes given to RoundedRect are half extents, so this crust spans y 0.7 to 0.82 and
    // covers the upper edge of the wedge, whose tip points down.
    p.RoundedRect({0.5f, 0.76f}, {0.38f, 0.06f}, 0.05f, Solid(Color(0.82f, 0.5f, 0.2f)));
    p.Polygon({{0.5f, 0.2f}, {0.8f, 0.7f}, {0.2f, 0.7f}}, Solid(Color(1, 0.78f, 0.25f)), 0.02f);
    // The centre of each shine sits 0.02 left of and above its slice, so the light seems to fall
    // from the upper left. The grapes and cherries use the same direction.
    for (Vector2 c : {Vector2{0.5f, 0.55f}, Vector2{0.37f, 0.64f}, Vector2{0.63f, 0.63f}, Vector2{0.5f, 0.35f}})
        p.Circle(c, 0.055f,
                 Shine({c.x - 0.02f, c.y + 0.02f}, 0.07f, Color(0.95f, 0.3f, 0.25f), Color(0.7f, 0.1f, 0.1f)));
    p.Circle({0.43f, 0.46f}, 0.02f, Solid(Color(0.2f, 0.5f, 0.2f)));
    p.Circle({0.6f, 0.5f}, 0.02f, Solid(Color(0.2f, 0.5f, 0.2f)));
}

void DrawDonut(Painter& p) {
    p.Circle({0.5f, 0.5f}, 0.38f, Solid(kInk));
    p.Circle({0.5f, 0.5f}, 0.365f, Shine({0.45f, 0.55f}, 0.4f, Color(0.95f, 0.72f, 0.4f), Color(0.75f, 0.45f, 0.2f)));
    p.Polygon({{0.2f, 0.5f},
               {0.25f, 0.72f},
               {0.45f, 0.84f},
               {0.7f, 0.8f},
               {0.84f, 0.58f},
               {0.82f, 0.36f},
               {0.7f, 0.4f},
               {0.6f, 0.26f},
               {0.42f, 0.3f},
               {0.3f, 0.22f}},
              Solid(Color(1, 0.5f, 0.7f)), 0.06f);
    p.Circle({0.5f, 0.52f}, 0.12f, Solid(kInk));
    p.Circle({0.5f, 0.52f}, 0.105f, Solid(Color(0, 0, 0, 0)));
    p.Circle({0.5f, 0.52f}, 0.105f, Solid(Color(0.96f, 0.93f, 0.85f)));
    const Color sprinkles[] = {Color(1, 1, 1), Color(0.3f, 0.7f, 1), Color(1, 0.9f, 0.2f), Color(0.4f, 0.85f, 0.4f)};
    // Fourteen sprinkles 0.45 radians apart span 5.85, just short of a full turn of 6.28, so the
    // last stays clear of the first. The radius cycles through 0.2, 0.245 and 0.29, outside the
    // hole's 0.12. For i = 5 the angle is 2.25, the radius 0.29 and the colour index 1, which puts
    // it near (0.32, 0.75).
    for (int i = 0; i < 14; ++i) {
        float a = i * 0.45f, r = 0.2f + (i % 3) * 0.045f;
        Vector2 c{0.5f + std::cos(a) * r, 0.52f + std::sin(a) * r};
        p.RoundedRect(c, {0.025f, 0.008f}, 0.008f, Solid(sprinkles[i % 4]), i * 37.f);
    }
    Gloss(p, {0.32f, 0.66f}, {0.05f, 0.08f}, -45);
}

void DrawStrawberry(Painter& p) {
    Shape(p, {{0.2f, 0.66f}, {0.8f, 0.66f}, {0.7f, 0.34f}, {0.5f, 0.12f}, {0.3f, 0.34f}},
          Shine({0.42f, 0.55f}, 0.5f, Color(1, 0.3f, 0.3f), Color(0.8f, 0.05f, 0.12f)), 0.12f);
    for (int i = 0; i < 5; ++i)
        p.Ellipse({0.5f + (i - 2) * 0.08f, 0.72f}, {0.05f, 0.09f}, Solid(Color(0.25f, 0.62f, 0.2f)), (i - 2) * 30.f);
    // Integer division sets the row lengths: 4 - r / 2 gives 4, 4, 3 and 3 seeds from the top
    // down. Odd rows shift right by 0.05, about half the 0.11 spacing, which staggers them.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4 - r / 2; ++c)
            p.Ellipse({0.32f + c * 0.11f + (r % 2) * 0.05f, 0.58f - r * 0.1f}, {0.012f, 0.02f},
                      Solid(Color(1, 0.9f, 0.45f)));
}

void DrawWatermelon(Painter& p) {
    std::vector<Vector2> rind, flesh;
    // From pi to two pi the sine is negative or zero, so the points trace the lower half circle,
    // and closing the polygon makes the flat cut at y 0.62.
    for (int i = 0; i <= 20; ++i) {
        float a = 3.14159f + i * 3.14159f / 20;
        rind.push_back({0.5f + std::cos(a) * 0.4f, 0.62f + std::sin(a) * 0.4f});
        flesh.push_back({0.5f + std::cos(a) * 0.33f, 0.62f + std::sin(a) * 0.33f});
    }
    Shape(p, rind, Solid(Color(0.2f, 0.58f, 0.25f)), 0.01f);
    p.Polygon(flesh, Solid(Color(0.88f, 0.95f, 0.7f)));
    // Shrinks the points in place about the centre of the cut, taking the radius from 0.33 to
    // about 0.304. The pale layer has to be painted before this, since the same list then serves
    // the red one. Points on the cut keep y 0.62, so the pale band shows along the curve and not
    // along the cut.
    for (auto& v : flesh) v = {0.5f + (v.x - 0.5f) * 0.92f, 0.62f + (v.y - 0.62f) * 0.92f};
    p.Polygon(flesh, Shine({0.5f, 0.6f}, 0.35f, Color(1, 0.4f, 0.45f), Color(0.9f, 0.15f, 0.25f)));
    for (Vector2 c : {Vector2{0.35f, 0.52f}, Vector2{0.5f, 0.44f}, Vector2{0.65f, 0.52f}, Vector2{0.43f, 0.36f},
                      Vector2{0.57f, 0.36f}, Vector2{0.5f, 0.56f}})
        p.Ellipse(c, {0.015f, 0.028f}, Solid(Color(0.15f, 0.08f, 0.08f)));
}

void DrawBurger(Painter& p) {
    // The layers are painted from the top bun down, each overlapping the one above so that no gap
    // opens between them. The patty, for example, reaches up to 0.435 while the cheese starts at
    // 0.45 and runs down behind it.
    p.Ellipse({0.5f, 0.62f}, {0.38f, 0.2f}, Solid(kInk));
    p.Ellipse({0.5f, 0.62f}, {0.365f, 0.185f},
              Shine({0.4f, 0.72f}, 0.4f, Color(1, 0.75f, 0.38f), Color(0.85f, 0.5f, 0.18f)));
    p.RoundedRect({0.5f, 0.47f}, {0.4f, 0.035f}, 0.03f, Solid(Color(0.35f, 0.75f, 0.25f)));
    p.Polygon({{0.14f, 0.45f}, {0.86f, 0.45f}, {0.7f, 0.36f}, {0.5f, 0.42f}, {0.3f, 0.36f}},
              Solid(Color(1, 0.82f, 0.2f)));
    p.RoundedRect({0.5f, 0.38f}, {0.37f, 0.055f}, 0.05f, Solid(Color(0.45f, 0.24f, 0.14f)));
    p.RoundedRect({0.5f, 0.26f}, {0.36f, 0.07f}, 0.06f, Solid(kInk));
    p.RoundedRect({0.5f, 0.26f}, {0.35f, 0.06f}, 0.06f, Solid(Color(0.92f, 0.62f, 0.3f)));
    for (int i = 0; i < 7; ++i)
        p.Ellipse({0.3f + i * 0.07f, 0.68f + (i % 2) * 0.05f}, {0.012f, 0.007f}, Solid(Color(1, 0.96f, 0.85f)), 20);
}

void DrawIceCream(Painter& p) {
    Shape(p, {{0.3f, 0.56f}, {0.7f, 0.56f}, {0.5f, 0.08f}},
          Paint::Linear({0.3f, 0}, Color(0.95f, 0.72f, 0.4f), {0.7f, 0}, Color(0.82f, 0.55f, 0.25f)), 0.02f);
    // Each pass draws a line and its mirror image about x 0.5, and the two sets cross into a
    // waffle pattern. The scoops follow because the lower one hides the line ends at y 0.56.
    for (int i = 0; i < 4; ++i) {
        p.Line({0.33f + i * 0.08f, 0.56f}, {0.45f + i * 0.03f, 0.2f}, 0.01f, Solid(Color(0.7f, 0.45f, 0.2f)));
        p.Line({0.67f - i * 0.08f, 0.56f}, {0.55f - i * 0.03f, 0.2f}, 0.01f, Solid(Color(0.7f, 0.45f, 0.2f)));
    }
    Blob(p, {0.5f, 0.62f}, {0.24f, 0.12f}, Solid(Color(1, 0.75f, 0.82f)));
    Blob(p, {0.5f, 0.76f}, {0.18f, 0.15f}, Shine({0.44f, 0.82f}, 0.25f, Color(1, 0.85f, 0.9f), Color(1, 0.6f, 0.72f)));
    p.Circle({0.52f, 0.92f}, 0.04f, Solid(Color(0.85f, 0.1f, 0.15f)));
    Gloss(p, {0.43f, 0.8f}, {0.03f, 0.05f});
}

void DrawCupcake(Painter& p) {
    Shape(p, {{0.24f, 0.5f}, {0.76f, 0.5f}, {0.68f, 0.12f}, {0.32f, 0.12f}}, Solid(Color(0.4f, 0.7f, 0.95f)), 0.02f);
    // Five pleats cut the cup into six equal parts: the top is 0.52 wide, giving steps of about
    // 0.087, and the base is 0.36 wide, giving steps of 0.06. The lines therefore lean with the
    // sides.
    for (int i = 1; i < 6; ++i)
        p.Line({0.24f + i * 0.087f, 0.5f}, {0.32f + i * 0.06f, 0.13f}, 0.012f, Solid(Color(0.3f, 0.55f, 0.85f)));
    Blob(p, {0.5f, 0.56f}, {0.3f, 0.1f}, Solid(Color(1, 0.92f, 0.95f)));
    Blob(p, {0.5f, 0.66f}, {0.23f, 0.1f}, Solid(Color(1, 0.88f, 0.93f)));
    Blob(p, {0.5f, 0.76f}, {0.14f, 0.08f}, Solid(Color(1, 0.85f, 0.9f)));
    p.Circle({0.5f, 0.87f}, 0.045f, Solid(Color(0.85f, 0.1f, 0.15f)));
    const Color sprinkles[] = {Color(1, 0.5f, 0.2f), Color(0.3f, 0.7f, 1), Color(0.5f, 0.85f, 0.3f)};
    // Height and colour both follow i % 3, so each of the three rows has a single colour.
    for (int i = 0; i < 9; ++i)
        p.RoundedRect({0.3f + i * 0.05f, 0.58f + (i % 3) * 0.07f}, {0.018f, 0.006f}, 0.006f, Solid(sprinkles[i % 3]),
                      i * 50.f);
}

void DrawFish(Painter& p) {
    // The tail goes first and the body covers its root. The fish looks left, and the gill arc
    // further down is centred on 180 degrees, so it bulges towards the head.
    Shape(p, {{0.7f, 0.5f}, {0.9f, 0.7f}, {0.88f, 0.3f}}, Solid(Color(0.3f, 0.6f, 0.95f)), 0.03f);
    Blob(p, {0.45f, 0.5f}, {0.32f, 0.2f},
         Paint::Linear({0, 0.7f}, Color(0.45f, 0.75f, 1), {0, 0.3f}, Color(0.7f, 0.9f, 1)));
    p.Arc({0.58f, 0.5f}, 0.12f, 0.015f, 110, 250, Solid(Color(0.25f, 0.5f, 0.85f)));
    p.Circle({0.26f, 0.55f}, 0.045f, Solid(Color::white));
    p.Circle({0.25f, 0.55f}, 0.025f, Solid(kInk));
    p.Arc({0.17f, 0.44f}, 0.04f, 0.012f, 200, 320, Solid(kInk));
}

void DrawEgg(Painter& p) {
    // The shaded ellipse that follows repeats this centre, size and 10 degree tilt. They have to
    // stay equal, or the shading would slip over the ink rim.
    Blob(p, {0.5f, 0.48f}, {0.4f, 0.3f}, Solid(Color::white), 10);
    p.Ellipse({0.5f, 0.48f}, {0.4f, 0.3f}, Shine({0.45f, 0.55f}, 0.45f, Color::white, Color(0.88f, 0.88f, 0.9f)), 10);
    // The yolk's rim is a darker orange disc 0.01 larger than the yolk, in place of the usual ink.
    p.Circle({0.53f, 0.47f}, 0.15f, Solid(Color(0.95f, 0.6f, 0.1f)));
    p.Circle({0.53f, 0.47f}, 0.14f, Shine({0.49f, 0.52f}, 0.16f, Color(1, 0.85f, 0.3f), Color(0.98f, 0.62f, 0.05f)));
    Gloss(p, {0.48f, 0.52f}, {0.03f, 0.05f});
}

void DrawGrapes(Painter& p) {
    p.Line({0.5f, 0.78f}, {0.55f, 0.9f}, 0.03f, Solid(Color(0.4f, 0.3f, 0.15f)));
    p.Ellipse({0.64f, 0.82f}, {0.1f, 0.05f}, Solid(Color(0.35f, 0.65f, 0.25f)), 20);
    const int rows[] = {4, 3, 3, 2, 1};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < rows[r]; ++c) {
            // Centres each row on x 0.5: four grapes get offsets of -1.5 to 1.5 steps of 0.13, so
            // they run from 0.305 to 0.695. Rows are 0.12 apart while a grape with its ink is 0.15
            // across, so lower rows overlap the ones above.
            Vector2 at{0.5f + (c - (rows[r] - 1) * 0.5f) * 0.13f, 0.7f - r * 0.12f};
            p.Circle(at, 0.075f, Solid(kInk));
            p.Circle(at, 0.065f,
                     Shine({at.x - 0.02f, at.y + 0.02f}, 0.08f, Color(0.75f, 0.45f, 0.9f), Color(0.45f, 0.18f, 0.6f)));
            p.Circle({at.x - 0.022f, at.y + 0.022f}, 0.015f, Solid({1, 1, 1, 0.6f}));
        }
}

void DrawCherries(Painter& p) {
    // Both stems end at (0.56, 0.82), where the leaf hangs. Their lower ends lie inside the fruit
    // circles and vanish when those are painted.
    p.Line({0.33f, 0.4f}, {0.56f, 0.82f}, 0.022f, Solid(Color(0.35f, 0.5f, 0.15f)));
    p.Line({0.68f, 0.36f}, {0.56f, 0.82f}, 0.022f, Solid(Color(0.35f, 0.5f, 0.15f)));
    p.Ellipse({0.66f, 0.84f}, {0.11f, 0.05f}, Solid(Color(0.3f, 0.65f, 0.25f)), -20);
    for (Vector2 c : {Vector2{0.33f, 0.3f}, Vector2{0.68f, 0.26f}}) {
        p.Circle(c, 0.16f, Solid(kInk));
        p.Circle(c, 0.145f, Shine({c.x - 0.05f, c.y + 0.05f}, 0.2f, Color(1, 0.3f, 0.35f), Color(0.65f, 0.02f, 0.1f)));
        Gloss(p, {c.x - 0.06f, c.y + 0.05f}, {0.025f, 0.04f});
    }
}

void DrawMilk(Painter& p) {
    Shape(p, {{0.3f, 0.1f}, {0.7f, 0.1f}, {0.7f, 0.62f}, {0.5f, 0.76f}, {0.3f, 0.62f}}, Solid(Color::white), 0.02f);
    // The blue top reuses the three roof points of the body, so the two polygons have to be moved
    // together.
    p.Polygon({{0.3f, 0.62f}, {0.5f, 0.76f}, {0.7f, 0.62f}, {0.7f, 0.56f}, {0.3f, 0.56f}},
              Solid(Color(0.35f, 0.6f, 0.95f)));
    p.RoundedRect({0.5f, 0.8f}, {0.1f, 0.05f}, 0.02f, Solid(kInk));
    p.RoundedRect({0.5f, 0.8f}, {0.09f, 0.04f}, 0.02f, Solid(Color(0.35f, 0.6f, 0.95f)));
    p.RoundedRect({0.5f, 0.34f}, {0.14f, 0.1f}, 0.04f, Solid(Color(0.35f, 0.6f, 0.95f)));
    p.Ellipse({0.5f, 0.34f}, {0.06f, 0.045f}, Solid(Color::white));
    p.Circle({0.47f, 0.35f}, 0.012f, Solid(kInk));
    p.Circle({0.53f, 0.35f}, 0.012f, Solid(kInk));
}

// One row per food. The name is what FoodName returns, the key becomes part of the sprite's cache
// key and has to be unique, and draw paints the food on a canvas already set to units.
struct FoodInfo {
    const char* name;
    const char* key;
    void (*draw)(Painter&);
};
// The enum value is the index, so rows have to stay in the order of Food: IceCream is 9 and picks
// the tenth row. The count in the header is written by hand. Raising it without adding a row still
// compiles and leaves a row of null pointers, while a surplus row is a compile error.
const FoodInfo kFoods[kFoodCount] = {
    {"Apple", "apple", DrawApple},
    {"Banana", "banana", DrawBanana},
    {"Carrot", "carrot", DrawCarrot},
    {"Cheese", "cheese", DrawCheese},
    {"Pizza", "pizza", DrawPizza},
    {"Donut", "donut", DrawDonut},
    {"Strawberry", "strawberry", DrawStrawberry},
    {"Watermelon", "watermelon", DrawWatermelon},
    {"Burger", "burger", DrawBurger},
    {"Ice cream", "icecream", DrawIceCream},
    {"Cupcake", "cupcake", DrawCupcake},
    {"Fish", "fish", DrawFish},
    {"Egg", "egg", DrawEgg},
    {"Grapes", "grapes", DrawGrapes},
    {"Cherries", "cherries", DrawCherries},
    {"Milk", "milk", DrawMilk},
};

// Paints from back to front: shadow, tail, body, paws, ears, head, face. There is no background,
// and the canvas has to be in units already. An eyes value other than 0 or 1 draws them shut.
void DrawCat(Painter& p, int eyes) {
    const Color fur(1, 0.66f, 0.3f), light(1, 0.85f, 0.62f), stripe(0.85f, 0.45f, 0.15f);
    p.Ellipse({0.5f, 0.06f}, {0.3f, 0.04f}, Solid({0, 0, 0, 0.18f}), 0, 0.02f);
    // The tail curls round the right side.
    p.Arc({0.78f, 0.22f}, 0.14f, 0.07f, -90, 120, Solid(kInk));
    // The fur stroke is 0.05 wide over an ink stroke of 0.07, which leaves a rim of 0.01 on each
    // side. The body painted next hides the tail's upper end.
    p.Arc({0.78f, 0.22f}, 0.14f, 0.05f, -90, 120, Solid(fur));
    Blob(p, {0.5f, 0.3f}, {0.28f, 0.26f}, Shine({0.45f, 0.35f}, 0.35f, fur, Color(0.92f, 0.55f, 0.22f)));
    p.Ellipse({0.5f, 0.28f}, {0.15f, 0.2f}, Solid(light));
    Blob(p, {0.36f, 0.08f}, {0.09f, 0.05f}, Solid(light));
    Blob(p, {0.64f, 0.08f}, {0.09f, 0.05f}, Solid(light));
    // Head with ears.
    for (float side : {-1.f, 1.f}) {
        // Multiplying by -1 or 1 mirrors the ear about x 0.5, so one set of numbers serves both
        // sides: the tips land at 0.2 and 0.8. The head comes after the ears and covers their
        // bases.
        Shape(p, {{0.5f + side * 0.28f, 0.64f}, {0.5f + side * 0.3f, 0.92f}, {0.5f + side * 0.1f, 0.76f}}, Solid(fur),
              0.02f);
        p.Polygon({{0.5f + side * 0.26f, 0.7f}, {0.5f + side * 0.27f, 0.86f}, {0.5f + side * 0.15f, 0.76f}},
                  Solid(Color(1, 0.7f, 0.7f)), 0.01f);
    }
    Blob(p, {0.5f, 0.64f}, {0.27f, 0.2f}, Shine({0.44f, 0.7f}, 0.32f, fur, Color(0.95f, 0.58f, 0.24f)));
    for (int i = -1; i <= 1; ++i)
        p.RoundedRect({0.5f + i * 0.06f, 0.8f}, {0.012f, 0.035f}, 0.01f, Solid(stripe), i * -12.f);
    p.Ellipse({0.5f, 0.57f}, {0.12f, 0.07f}, Solid(light));
    // Eyes: open with a shine, half shut, or shut as arcs.
    for (float side : {-1.f, 1.f}) {
        Vector2 e{0.5f + side * 0.1f, 0.67f};
        if (eyes == 0) {
            p.Ellipse(e, {0.045f, 0.055f}, Solid(kInk));
            // The shine is shifted left in both eyes instead of being mirrored, so that both catch
            // the light from the same side.
            p.Circle({e.x - 0.012f, e.y + 0.018f}, 0.014f, Solid(Color::white));
        } else if (eyes == 1) {
            // The half shut eye is a flatter ellipse moved down by 0.015, with its top at 0.015
            // above the eye's centre. The bar on the next line covers that top edge as the lid.
            p.Ellipse({e.x, e.y - 0.015f}, {0.045f, 0.03f}, Solid(kInk));
            p.RoundedRect({e.x, e.y + 0.01f}, {0.05f, 0.008f}, 0.006f, Solid(kInk));
        } else {
            // 200 to 340 degrees runs through the bottom of the circle, so the closed eye curves
            // downwards. The two mouth arcs use the same range.
            p.Arc({e.x, e.y + 0.02f}, 0.04f, 0.014f, 200, 340, Solid(kInk));
        }
    }
    p.Polygon({{0.47f, 0.6f}, {0.53f, 0.6f}, {0.5f, 0.57f}}, Solid(Color(0.95f, 0.45f, 0.5f)), 0.008f);
    p.Arc({0.47f, 0.56f}, 0.03f, 0.01f, 200, 340, Solid(kInk));
    p.Arc({0.53f, 0.56f}, 0.03f, 0.01f, 200, 340, Solid(kInk));
    for (float side : {-1.f, 1.f})
        for (int k = 0; k < 2; ++k)
            p.Line({0.5f + side * 0.14f, 0.58f - k * 0.025f}, {0.5f + side * 0.3f, 0.6f - k * 0.05f}, 0.006f,
                   Solid({0.3f, 0.2f, 0.15f, 0.8f}));
    p.Ellipse({0.33f, 0.58f}, {0.04f, 0.02f}, Solid({1, 0.5f, 0.5f, 0.45f}));
    p.Ellipse({0.67f, 0.58f}, {0.04f, 0.02f}, Solid({1, 0.5f, 0.5f, 0.45f}));
}

}  // namespace

std::shared_ptr<engine::Sprite> FoodSprite(Food food) {
    // The index is not checked, so the value has to be one of the enumerators. The reference
    // points into the static table and therefore stays valid for the lambda below.
    const FoodInfo& info = kFoods[static_cast<int>(food)];
    return kit::Cached<engine::Sprite>("matchthefood", std::string("food_") + info.key, [&info] {
        Painter p(256, 256);
        p.UseUnits();
        info.draw(p);
        return p.ToSprite();
    });
}

// Returns a pointer to a string literal, so the caller does not free it. The level builder also
// passes this text to kit::SpokenClip, so renaming a food changes the phrase requested there.
const char* FoodName(Food food) { return kFoods[static_cast<int>(food)].name; }

std::shared_ptr<engine::Sprite> Kitchen() {
    return kit::Cached<engine::Sprite>("matchthefood", "kitchen", [] {
        // A portrait canvas: 480 / 270 is about 1.78, so y runs from 0 to 1.78 while x runs from 0
        // to 1.
        Painter p(270, 480);
        p.UseUnits();
        // The shape function returns -1 at each point, which counts as inside, so the gradient
        // fills the whole box.
        p.Fill([](Vector2) { return -1.f; }, {0, 0, 1, 1.78f},
               Paint::Linear({0, 1.78f}, Color(1, 0.93f, 0.8f), {0, 0.6f}, Color(0.98f, 0.84f, 0.68f)));
        for (int i = 0; i < 9; ++i)
            p.RoundedRect({0.06f + i * 0.125f, 1.2f}, {0.03f, 0.6f}, 0.02f, Solid({1, 1, 1, 0.18f}));
        // The window is a brown frame, a pane 0.02 smaller on each side, and two bars that end on
        // the pane's edges at 0.32, 0.68, 1.44 and 1.66. Moving it means changing all four calls.
        p.RoundedRect({0.5f, 1.55f}, {0.2f, 0.13f}, 0.02f, Solid(Color(0.55f, 0.35f, 0.2f)));
        p.RoundedRect({0.5f, 1.55f}, {0.18f, 0.11f}, 0.01f,
                      Paint::Linear({0, 1.66f}, Color(0.6f, 0.85f, 1), {0, 1.44f}, Color(0.85f, 0.95f, 1)));
        p.Line({0.5f, 1.44f}, {0.5f, 1.66f}, 0.012f, Solid(Color(0.55f, 0.35f, 0.2f)));
        p.Line({0.32f, 1.55f}, {0.68f, 1.55f}, 0.012f, Solid(Color(0.55f, 0.35f, 0.2f)));
        // The table is wider than the canvas and starts below it, so its side and bottom edges
        // stay out of view. Its top at 0.62 covers the lower ends of the wall stripes, which begin
        // at 0.6.
        p.RoundedRect({0.5f, 0.3f}, {0.6f, 0.32f}, 0.f,
                      Paint::Linear({0, 0.62f}, Color(0.78f, 0.52f, 0.3f), {0, 0}, Color(0.6f, 0.38f, 0.2f)));
        p.RoundedRect({0.5f, 0.62f}, {0.6f, 0.02f}, 0.f, Solid(Color(0.88f, 0.64f, 0.4f)));
        for (int i = 0; i < 5; ++i)
            p.Line({0, 0.1f + i * 0.11f}, {1, 0.12f + i * 0.11f}, 0.004f, Solid({0.45f, 0.27f, 0.12f, 0.45f}));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Cat(int eyes) {
    // The eye state is part of the key, as in "cat1". With a shared key the frames of the blink
    // could not be told apart in the cache.
    return kit::Cached<engine::Sprite>("matchthefood", "cat" + std::to_string(eyes), [eyes] {
        Painter p(300, 300);
        p.UseUnits();
        DrawCat(p, eyes);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> ThoughtBubble() {
    return kit::Cached<engine::Sprite>("matchthefood", "bubble", [] {
        Painter p(320, 300);
        p.UseUnits();
        const Color ink(0.45f, 0.5f, 0.6f);
        // Paints the whole cloud in one paint, with each circle enlarged by grow. Inking all the
        // circles first and then covering them with white hides the rims inside the cloud.
        // Outlining the puffs one by one would leave arcs across it.
        auto cloud = [&](const Paint& paint, float grow) {
            const Vector2 puffs[] = {{0.5f, 0.58f},  {0.3f, 0.56f},  {0.7f, 0.56f}, {0.4f, 0.72f},
                                     {0.62f, 0.72f}, {0.36f, 0.42f}, {0.64f, 0.42f}};
            for (Vector2 c : puffs) p.Circle(c, 0.16f + grow, paint);
            p.Circle({0.14f, 0.16f}, 0.05f + grow, paint);
            p.Circle({0.06f, 0.06f}, 0.03f + grow, paint);
        };
        cloud(Solid(ink), 0.012f);
        cloud(Shine({0.45f, 0.7f}, 0.5f, Color::white, Color(0.9f, 0.94f, 1)), 0);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Plate() {
    return kit::Cached<engine::Sprite>("matchthefood", "plate", [] {
        Painter p(420, 260);
        p.UseUnits();
        p.Ellipse({0.5f, 0.27f}, {0.45f, 0.22f}, Solid({0, 0, 0, 0.2f}), 0, 0.03f);
        p.Ellipse({0.5f, 0.32f}, {0.48f, 0.26f}, Solid(Color(0.55f, 0.6f, 0.68f)));
        p.Ellipse({0.5f, 0.32f}, {0.47f, 0.25f}, Shine({0.4f, 0.4f}, 0.6f, Color::white, Color(0.86f, 0.9f, 0.95f)));
        // This darker ellipse shows round the lighter well as its wall. It reaches 0.025 beyond it
        // at the top but 0.005 at the bottom, which gives the view from slightly above.
        p.Ellipse({0.5f, 0.31f}, {0.33f, 0.17f}, Solid(Color(0.82f, 0.86f, 0.92f)));
        p.Ellipse({0.5f, 0.3f}, {0.31f, 0.155f}, Shine({0.55f, 0.25f}, 0.4f, Color::white, Color(0.93f, 0.95f, 0.98f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> OptionTile() {
    return kit::Cached<engine::Sprite>("matchthefood", "tile", [] {
        Painter p(220, 220);
        p.UseUnits();
        // The shadow is centred 0.04 lower than the tile, so it shows mainly along the bottom
        // edge. The tile is 75 percent opaque and lets the scene through.
        p.RoundedRect({0.5f, 0.48f}, {0.46f, 0.46f}, 0.12f, Solid({0, 0, 0, 0.15f}), 0, 0.03f);
        p.RoundedRect({0.5f, 0.52f}, {0.45f, 0.45f}, 0.12f, Solid({1, 1, 1, 0.75f}));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> LoadingRing() {
    return kit::Cached<engine::Sprite>("matchthefood", "ring", [] {
        Painter p(200, 200);
        p.UseUnits();
        p.Ring({0.5f, 0.5f}, 0.42f, 0.1f, Solid(Color::white));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> White() {
    return kit::Cached<engine::Sprite>("matchthefood", "white", [] {
        // The canvas is filled by the constructor's colour and no shape is placed, so UseUnits is
        // not needed.
        Painter p(8, 8, Color::white);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::AudioClip> TouchSound() {
    return kit::Cached<engine::AudioClip>("matchthefood", "touch", [] {
        // Designated initializers have to follow the order in which the parameter struct declares
        // its fields.
        return engine::synth::Pop({.seconds = 0.08f, .frequency = 700, .sweep = 1.6f, .volume = 0.6f, .seed = 7},
                                  "MatchTheFoodTouch");
    });
}

std::shared_ptr<engine::AudioClip> DropSound() {
    return kit::Cached<engine::AudioClip>("matchthefood", "drop",
                                          [] { return engine::synth::Thump({}, "MatchTheFoodDrop"); });
}

void DrawIcon(Painter& p) {
    // The caller supplies the painter and turns it into an image, so neither a canvas nor UseUnits
    // appears here. The background comes first because it would cover the cat.
    kit::IconBackground(p, Color(1, 0.9f, 0.72f), Color(0.95f, 0.7f, 0.5f));
    DrawCat(p, 0);
    // Each bubble is a grey disc under a white one 0.01 smaller. The apple inside is a plain disc
    // with a stem, as DrawApple works at fixed positions across a whole canvas and would not fit
    // the bubble.
    p.Circle({0.84f, 0.86f}, 0.15f, Solid(Color(0.45f, 0.5f, 0.6f)));
    p.Circle({0.84f, 0.86f}, 0.14f, Solid(Color::white));
    p.Circle({0.72f, 0.7f}, 0.035f, Solid(Color(0.45f, 0.5f, 0.6f)));
    p.Circle({0.72f, 0.7f}, 0.025f, Solid(Color::white));
    p.Circle({0.84f, 0.85f}, 0.08f, Shine({0.81f, 0.88f}, 0.1f, Color(1, 0.35f, 0.3f), Color(0.75f, 0.08f, 0.1f)));
    p.Line({0.84f, 0.92f}, {0.86f, 0.97f}, 0.015f, Solid(Color(0.42f, 0.26f, 0.12f)));
}

}  // namespace games::matchthefood::art
