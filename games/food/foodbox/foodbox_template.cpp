// The food box's tree: a wooden table, the lunch box with its three shapes and its lid, the tray with
// three sets of food, one stencil per food, the buttons, its icon and its registration.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/physics2d/physics2d.h"
#include "games/common/kit.h"
#include "games/food/foodbox/foodbox.h"

namespace games::foodbox {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Paint;
using engine::Painter;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

// A layer index, not a mask: SetLayer takes it as it stands, while the game manager's GroundLayer
// needs the bit shifted into place.
constexpr int kGroundLayer = 8;
// Picture uses this both to size its canvas and to turn the canvas into a sprite, so the two
// cancel out and a sprite comes out at the world size asked for. Raising it makes the pictures
// finer without making them larger.
constexpr float kPixelsPerUnit = 200.f;

// Scales the three colour channels and leaves alpha alone, so translucent colours stay as
// translucent. Nothing is clamped here: a red of 0.95 shaded by 1.08 gives 1.026.
Color Shade(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// A picture of size w x h world units, painted in units of its width (y up, 0..h/w).
std::shared_ptr<engine::Sprite> Picture(float w, float h, const std::function<void(Painter&, float)>& paint) {
    // The casts drop fractions of a pixel, so a picture can come out up to one pixel short of its
    // world size on either axis.
    Painter p(static_cast<int>(w * kPixelsPerUnit), static_cast<int>(h * kPixelsPerUnit));
    p.UseUnits();
    // The painter's unit is the picture's width on both axes, so circles stay round in a picture
    // that isn't square. The callback gets the height in that unit: the tray, 4.7 by 1.95, is
    // painted over 0..1 across and 0..0.415 up.
    paint(p, h / w);
    return p.ToSprite(kPixelsPerUnit);
}

// ---- the table and the box

std::shared_ptr<engine::Sprite> WoodTile() {
    // Ten units of boards running across, seamless left to right so the table can slide by a tile.
    Painter p(640, 896);
    // This tile is laid out in pixels rather than in fractions of its width, so the numbers below
    // are distances on the 640 by 896 canvas.
    p.UsePixels();
    const Color boards[] = {Color(0.78f, 0.56f, 0.36f), Color(0.72f, 0.5f, 0.31f), Color(0.8f, 0.6f, 0.4f),
                            Color(0.74f, 0.53f, 0.33f)};
    const int rows = 8;
    for (int r = 0; r < rows; ++r) {
        // Both edges come from the same formula, so the top of one board is exactly the bottom of
        // the next and no gap opens between them. Eight rows over 896 pixels make boards 112
        // pixels high.
        const float y0 = 896.f * r / rows, y1 = 896.f * (r + 1) / rows;
        const Color c = boards[r % 4];
        // A signed distance that is negative inside the board: halfway up the first board it is
        // max(-56, -56) = -56, and at either edge it is 0. It ignores x, so a board has no left or
        // right end that could show up as a seam.
        p.Fill([&](Vector2 q) { return std::max(y0 - q.y, q.y - y1); }, engine::Rect(0, y0, 640, y1 - y0),
               Paint::Linear({0, y0}, Shade(c, 0.94f), {0, y1}, Shade(c, 1.05f)));
        // Grain: long soft streaks whose phase repeats across the tile.
        for (int g = 0; g < 5; ++g) {
            // Five streaks per board, at 15, 32, 49, 66 and 83 percent of its height, which keeps
            // them clear of the joints.
            const float y = y0 + (y1 - y0) * (0.15f + 0.17f * g);
            // One full sine wave over the tile's width. The streaks multiply it by 1 or 2, whole
            // numbers, so a streak leaves the right edge at the height where it enters the left
            // one. A factor such as 1.5 would break the seam.
            const float k = 2.f * engine::Mathf::PI / 640.f;
            // A streak sways 3 pixels either way and is 1.2 pixels thick on each side of its
            // middle, 4.2 in total, which fits the 6 pixels the rectangle allows. Adding r shifts
            // the wave from board to board so that the grain doesn't line up.
            p.Fill([&, y, k,
                    g](Vector2 q) { return std::fabs(q.y - (y + 3.f * std::sin(q.x * k * (g % 2 + 1) + r))) - 1.2f; },
                   engine::Rect(0, y - 6, 640, 12), Paint::Solid(Color(0.45f, 0.28f, 0.14f, 0.16f)), 1.f);
        }
        // The dark joint lies on the board's lower edge, where both neighbours are already
        // painted. Drawn on the upper edge instead, its upper half would be covered by the next
        // board's fill.
        p.Fill([&](Vector2 q) { return std::fabs(q.y - y0) - 1.5f; }, engine::Rect(0, y0 - 3, 640, 6),
               Paint::Solid(Color(0.35f, 0.2f, 0.1f, 0.55f)), 1.f);
    }
    // At 64 pixels per unit the canvas is 10 by 14 world units, the size Build gives each copy of
    // the tile. The two must change together.
    return p.ToSprite(64.f);
}

struct BoxShape {
    const char* name;
    Vector2 half;  // the inner area's half size
    // The inner area's corner radius in world units. The shell adds its 0.2 margin to this radius
    // as well, so the rim keeps an even width round the corners.
    float corner;
    Color shell, inner;
};
// Build adds the shapes to the box in this order, so a shape's place here is its index in
// BoxVarients. The three share one half size: the inner area is 2.84 by 2.2 units, a little more
// than the 2.65 by 2 units that count as inside the box, so one set of bounds suits them all.
const BoxShape kShapes[] = {
    {"Classic", {1.42f, 1.1f}, 0.22f, Color(0.95f, 0.42f, 0.45f), Color(0.99f, 0.95f, 0.9f)},
    {"Round", {1.42f, 1.1f}, 0.7f, Color(0.35f, 0.72f, 0.62f), Color(0.95f, 0.98f, 0.94f)},
    {"Wooden", {1.42f, 1.1f}, 0.1f, Color(0.55f, 0.34f, 0.2f), Color(0.93f, 0.84f, 0.7f)},
};

std::shared_ptr<engine::Sprite> BoxSprite(const BoxShape& s) {
    // A quarter unit is added on each side of the inner area: 0.2 for the shell and 0.05 for the
    // shadow. This gives 3.34 by 2.7 for the present shapes. Build repeats the sum when it places
    // the sprite, and the lid has the result written out.
    const float w = s.half.x * 2.f + 0.5f, h = s.half.y * 2.f + 0.5f;
    return Picture(w, h, [&](Painter& p, float hh) {
        const Vector2 c(0.5f, hh * 0.5f);
        const float u = 1.f / w;  // one world unit in painter units
        kit::SoftShadow(p, {0.5f, hh * 0.5f - 0.04f * u}, {0.48f, hh * 0.46f}, 0.35f);
        // Half sizes turned into painter units: the shell's 1.42 + 0.2 = 1.62 units become 1.62 /
        // 3.34 = 0.485, just short of the picture's edge at 0.5.
        const Vector2 outer((s.half.x + 0.2f) * u, (s.half.y + 0.2f) * u), inner(s.half.x * u, s.half.y * u);
        p.RoundedRect(c, outer, (s.corner + 0.2f) * u,
                      Paint::Linear({0.5f, hh}, Shade(s.shell, 1.08f), {0.5f, 0}, Shade(s.shell, 0.85f)));
        p.RoundedRect(c + Vector2(0, 0.02f * u), outer - Vector2(0.05f, 0.05f) * u, (s.corner + 0.16f) * u,
                      Paint::Solid(Color(1, 1, 1, 0.12f)));
        // Painted 0.03 units larger than the floor that follows, so a thin dark line stays visible
        // round the floor and makes it look sunk into the shell.
        p.RoundedRect(c, inner + Vector2(0.03f, 0.03f) * u, (s.corner + 0.02f) * u, Paint::Solid(Shade(s.shell, 0.7f)));
        p.RoundedRect(c, inner, s.corner * u, Paint::Radial(c, 0.6f, s.inner, Shade(s.inner, 0.9f)));
        // The wooden shape is recognised by its shell colour, not by its name. Its red 0.55 and
        // green 0.34 pass both limits, while the round shape fails on green (0.72) and the classic
        // one on red (0.95). Recolouring a shell can therefore add or remove the slats. They run
        // from -1.2 to 1.2 units, inside the half width of 1.42.
        if (s.shell.r < 0.6f && s.shell.g < 0.4f) {
            // The wooden box's bamboo slats.
            for (int i = -4; i <= 4; ++i)
                p.Line(c + Vector2(i * 0.3f * u, -inner.y), c + Vector2(i * 0.3f * u, inner.y), 0.012f * u,
                       Paint::Solid(Color(0.6f, 0.45f, 0.3f, 0.35f)));
        }
    });
}

std::shared_ptr<engine::Sprite> LidSprite() {
    // The picture size BoxSprite works out for a half size of 1.42 by 1.1. If the shapes in
    // kShapes grow, this and the lid's size in Build must follow.
    const float w = 3.34f, h = 2.7f;
    return Picture(w, h, [&](Painter& p, float hh) {
        const Vector2 c(0.5f, hh * 0.5f);
        const float u = 1.f / w;
        kit::SoftShadow(p, {0.5f, hh * 0.5f - 0.05f * u}, {0.48f, hh * 0.46f}, 0.3f);
        // The lid's half size of 1.62 by 1.3 is that of the shell, so a closed lid covers the rim.
        // Its alpha of 0.92 lets a trace of the box show through.
        p.RoundedRect(
            c, {1.62f * u, 1.3f * u}, 0.35f * u,
            Paint::Linear({0.5f, hh}, Color(0.6f, 0.8f, 1.f, 0.92f), {0.5f, 0}, Color(0.4f, 0.62f, 0.92f, 0.92f)));
        p.RoundedRect(c, {1.42f * u, 1.1f * u}, 0.25f * u, Paint::Solid(Color(1, 1, 1, 0.18f)));
        p.Ellipse(c + Vector2(-0.7f * u, 0.6f * u), {0.5f * u, 0.12f * u}, Paint::Solid(Color(1, 1, 1, 0.35f)), 15);
        p.RoundedRect(c, {0.36f * u, 0.12f * u}, 0.1f * u, Paint::Solid(Color(0.3f, 0.45f, 0.75f, 0.9f)));
    });
}

std::shared_ptr<engine::Sprite> TraySprite() {
    // The same size is given to TrayPicture in Build; a change here alone would stretch the tray.
    const float w = 4.7f, h = 1.95f;
    return Picture(w, h, [&](Painter& p, float hh) {
        const Vector2 c(0.5f, hh * 0.5f);
        const float u = 1.f / w;
        kit::SoftShadow(p, {0.5f, hh * 0.5f - 0.05f * u}, {0.49f, hh * 0.47f}, 0.3f);
        // The 2.3 by 0.93 half size is also the half extent of the TrayRegion collider, which
        // keeps the region in step with the tray as it is seen.
        p.RoundedRect(c, {2.3f * u, 0.93f * u}, 0.2f * u,
                      Paint::Linear({0.5f, hh}, Color(0.96f, 0.96f, 0.98f), {0.5f, 0}, Color(0.78f, 0.8f, 0.86f)));
        // The gradient runs the other way from the rim's, dark at the top and light at the bottom,
        // so this part reads as a hollow.
        p.RoundedRect(c, {2.18f * u, 0.82f * u}, 0.14f * u,
                      Paint::Linear({0.5f, hh}, Color(0.86f, 0.88f, 0.92f), {0.5f, 0}, Color(0.93f, 0.94f, 0.97f)));
    });
}

// ---- food (top-down, each about as big as its footprint)

struct Food {
    const char* name;
    // This is the size before kFoodScale is applied; Build scales a copy.
    Vector2 size;  // world units
    // Chooses a circle or a box for the tap collider, for the stencil's overlap shape and for the
    // stencil's outline. The circle's radius comes from the shorter side, so a round food should
    // have equal sides, as those below do.
    bool round;
    // Gets the painter and the picture's height in units of its width. Scaling both sides of the
    // food leaves that ratio unchanged, so the drawings don't depend on kFoodScale.
    std::function<void(Painter&, float)> paint;
};

// The foods call this before painting anything else, since a shadow drawn later would lie on top
// of them.
void Shadow(Painter& p, float hh) { kit::SoftShadow(p, {0.5f, hh * 0.5f - 0.03f}, {0.42f, hh * 0.4f}, 0.3f); }

// Built on the first call and shared afterwards. The order carries meaning: a set's position is
// its index in ItemsToPlace, a food's position picks its slot in kSlots, and the running count
// over the sets is the food's id. With five slots, a set can hold at most five foods.
const std::vector<std::vector<Food>>& Sets() {
    static const std::vector<std::vector<Food>> sets = {
        {
            {"Sandwich",
             {0.85f, 0.85f},
             false,
             [](Painter& p, float hh) {
                 Shadow(p, hh);
                 const Color bread(0.93f, 0.78f, 0.52f), crumb(1.f, 0.94f, 0.78f);
                 // The two halves are mirror images across the falling diagonal, each a crust with
                 // a smaller crumb on top. The coordinates reach 0.92 upwards, so they rely on the
                 // food being square (hh = 1).
                 p.Polygon({{0.08f, 0.1f}, {0.92f, 0.1f}, {0.08f, 0.92f}}, Paint::Solid(bread), 0.05f);
                 p.Polygon({{0.14f, 0.16f}, {0.8f, 0.16f}, {0.14f, 0.8f}}, Paint::Solid(crumb), 0.03f);
                 p.Line({0.14f, 0.84f}, {0.86f, 0.12f}, 0.035f, Paint::Solid(Color(0.45f, 0.75f, 0.3f)));
                 p.Polygon({{0.92f, 0.18f}, {0.92f, 0.92f}, {0.18f, 0.92f}}, Paint::Solid(Shade(bread, 0.95f)), 0.05f);
                 p.Polygon({{0.86f, 0.3f}, {0.86f, 0.86f}, {0.3f, 0.86f}}, Paint::Solid(crumb), 0.03f);
                 p.Line({0.22f, 0.95f}, {0.95f, 0.22f}, 0.03f, Paint::Solid(Color(0.95f, 0.4f, 0.35f)));
             }},
            {"Apple",
             {0.6f, 0.6f},
             true,
             [](Painter& p, float hh) {
                 Shadow(p, hh);
                 p.Circle({0.5f, 0.47f}, 0.42f,
                          Paint::Radial({0.38f, 0.6f}, 0.5f, Color(1.f, 0.45f, 0.4f), Color(0.72f, 0.08f, 0.12f)));
                 p.Ellipse({0.36f, 0.64f}, {0.1f, 0.05f}, Paint::Solid(Color(1, 1, 1, 0.45f)), 35);
                 p.Line({0.5f, 0.5f}, {0.56f, 0.68f}, 0.03f, Paint::Solid(Color(0.4f, 0.25f, 0.1f)));
                 p.Ellipse({0.68f, 0.7f}, {0.13f, 0.06f}, Paint::Solid(Color(0.35f, 0.7f, 0.25f)), 30);
             }},
            {"Carrots",
             {0.75f, 0.4f},
             false,
             [](Painter& p, float hh) {
                 Shadow(p, hh);
                 for (int i = 0; i < 4; ++i) {
                     // The carrots are spread by the picture's height: with hh = 0.4 / 0.75 =
                     // 0.533 they lie at about 0.12, 0.22, 0.32 and 0.42.
                     const float y = hh * (0.22f + 0.19f * i);
                     p.Line({0.08f, y}, {0.92f, y + 0.02f}, 0.07f,
                            Paint::Linear({0, y + 0.04f}, Color(1.f, 0.62f, 0.2f), {0, y - 0.04f},
                                          Color(0.9f, 0.42f, 0.08f)));
                     p.Line({0.2f, y + 0.01f}, {0.32f, y + 0.012f}, 0.008f,
                            Paint::Solid(Color(0.8f, 0.38f, 0.08f, 0.7f)));
                 }
             }},
            {"Cheese",
             {0.55f, 0.55f},
             false,
             [](Painter& p, float hh) {
                 Shadow(p, hh);
                 for (int i = 0; i < 4; ++i) {
                     // i % 2 gives the column and i / 2, an integer division, the row, so the four
                     // cubes are centred on the pairs of 0.28 and 0.72.
                     const Vector2 c(0.28f + 0.44f * (i % 2), 0.28f + 0.44f * (i / 2));
                     p.RoundedRect(c, {0.19f, 0.19f}, 0.04f,
                                   Paint::Linear({c.x, c.y + 0.2f}, Color(1.f, 0.88f, 0.4f), {c.x, c.y - 0.2f},
                                                 Color(0.95f, 0.72f, 0.2f)));
                     p.Circle(c + Vector2(0.06f, 0.05f), 0.03f, Paint::Solid(Color(0.85f, 0.62f, 0.15f)));
                 }
             }},
            {"Grapes",
             {0.58f, 0.58f},
             true,
             [](Painter& p, float hh) {
                 Shadow(p, hh);
                 const Vector2 at[] = {{0.5f, 0.2f},  {0.35f, 0.36f}, {0.65f, 0.36f}, {0.22f, 0.55f},
                                       {0.5f, 0.52f}, {0.78f, 0.55f}, {0.36f, 0.72f}, {0.64f, 0.72f}};
                 for (const Vector2& c : at)
                     p.Circle(c, 0.15f,
                              Paint::Radial(c + Vector2(-0.05f, 0.05f), 0.17f, Color(0.75f, 0.55f, 0.95f),
                                            Color(0.38f, 0.16f, 0.5f)));
                 p.Line({0.5f, 0.78f}, {0.55f, 0.95f}, 0.025f, Paint::Solid(Color(0.4f, 0.3f, 0.15f)));
             }},
        },
        {
            {"Onigiri",
             {0.68f, 0.68f},
             true,
             [](Painter& p, float hh) {
                 Shadow(p, hh);
                 p.Polygon({{0.5f, 0.94f}, {0.94f, 0.12f}, {0.06f, 0.12f}},
                           Paint::Radial({0.45f, 0.55f}, 0.6f, Color(1, 1, 1), Color(0.88f, 0.88f, 0.86f)), 0.14f);
                 p.RoundedRect({0.5f, 0.2f}, {0.2f, 0.13f}, 0.02f, Paint::Solid(Color(0.12f, 0.18f, 0.14f)));
                 p.Circle({0.5f, 0.55f}, 0.06f, Paint::Solid(Color(0.85f, 0.25f, 0.35f)));
             }},
            {"Maki",
             {0.85f, 0.32f},
             false,
             [](Painter& p, float hh) {
                 Shadow(p, hh);
                 for (int i = 0; i < 3; ++i) {
                     // Centres at 0.18, 0.5 and 0.82 are 0.32 apart and a roll is 0.31 wide, so a
                     // gap of 0.01 is left. The rolls also fit the low picture, whose half height
                     // is 0.188.
                     const Vector2 c(0.18f + 0.32f * i, hh * 0.5f);
                     p.Circle(c, 0.155f, Paint::Solid(Color(0.1f, 0.15f, 0.12f)));
                     p.Circle(c, 0.125f, Paint::Solid(Color(0.98f, 0.98f, 0.96f)));
                     // The middle roll gets the green filling, the outer two the orange one.
                     p.Circle(c, 0.05f, Paint::Solid(i == 1 ? Color(0.45f, 0.75f, 0.35f) : Color(1.f, 0.45f, 0.35f)));
                 }
             }},
            {"Omelette",
             {0.62f, 0.38f},
             false,
             [](Painter& p, float hh) {
                 Shadow(p, hh);
                 for (int i = 0; i < 3; ++i) {
                     const Vector2 c(0.19f + 0.31f * i, hh * 0.5f);
                     p.RoundedRect(
                         c, {0.14f, hh * 0.45f}, 0.04f,
                         Paint::Linear({c.x, hh}, Color(1.f, 0.88f, 0.38f), {c.x, 0}, Color(0.96f, 0.72f, 0.2f)));
                     p.Arc(c, 0.07f, 0.012f, 0, 300, Paint::Solid(Color(0.9f, 0.65f, 0.2f)));
                 }
             }},
            {"Broccoli",
             {0.56f, 0.56f},
             true,
             [](Painter& p, float hh) {
                 Shadow(p, hh);
                 // The stalk goes first so that the florets hide its upper end.
                 p.RoundedRect({0.5f, 0.22f}, {0.09f, 0.16f}, 0.05f, Paint::Solid(Color(0.6f, 0.8f, 0.4f)));
                 const Vector2 at[] = {{0.3f, 0.58f}, {0.5f, 0.7f}, {0.7f, 0.58f}, {0.4f, 0.45f}, {0.6f, 0.45f}};
                 for (const Vector2& c : at)
                     p.Circle(c, 0.18f,
                              Paint::Radial(c + Vector2(-0.05f, 0.05f), 0.2f, Color(0.4f, 0.72f, 0.3f),
                                            Color(0.16f, 0.42f, 0.14f)));
             }},
            {"Tomatoes",
             {0.46f, 0.46f},
             true,
             [](Painter& p, float hh) {
                 Shadow(p, hh);
                 const Vector2 at[] = {{0.3f, 0.32f}, {0.7f, 0.34f}, {0.5f, 0.7f}};
                 // Fruit and leaves are finished one tomato at a time, so a later tomato can cover
                 // part of an earlier one's leaves and the three look piled up.
                 for (const Vector2& c : at) {
                     p.Circle(c, 0.22f,
                              Paint::Radial(c + Vector2(-0.07f, 0.07f), 0.25f, Color(1.f, 0.45f, 0.35f),
                                            Color(0.78f, 0.1f, 0.08f)));
                     p.Star(c + Vector2(0, 0.08f), 0.07f, 0.03f, 5, Paint::Solid(Color(0.3f, 0.6f, 0.2f)));
                 }
             }},
        },
        {
            {"Strawberries",
             {0.56f, 0.56f},
             true,
             [](Painter& p, float hh) {
                 Shadow(p, hh);
                 const Vector2 at[] = {{0.32f, 0.36f}, {0.68f, 0.4f}, {0.5f, 0.7f}};
                 for (const Vector2& c : at) {
                     p.Polygon({c + Vector2(-0.16f, 0.1f), c + Vector2(0.16f, 0.1f), c + Vector2(0, -0.2f)},
                               Paint::Radial(c + Vector2(-0.05f, 0.05f), 0.25f, Color(1.f, 0.35f, 0.38f),
                                             Color(0.78f, 0.05f, 0.15f)),
                               0.1f);
                     // Four seeds from -0.06 to 0.06 across the berry, with every second one 0.02
                     // lower to make a zigzag.
                     for (int k = 0; k < 4; ++k)
                         p.Circle(c + Vector2(-0.06f + 0.04f * k, -0.02f * (k % 2)), 0.01f,
                                  Paint::Solid(Color(1.f, 0.9f, 0.5f)));
                     p.Star(c + Vector2(0, 0.12f), 0.08f, 0.03f, 5, Paint::Solid(Color(0.3f, 0.65f, 0.25f)));
                 }
             }},
            {"Kiwi",
             {0.54f, 0.54f},
             true,
             [](Painter& p, float hh) {
                 Shadow(p, hh);
                 p.Circle({0.5f, 0.5f}, 0.46f, Paint::Solid(Color(0.5f, 0.36f, 0.2f)));
                 p.Circle({0.5f, 0.5f}, 0.42f,
                          Paint::Radial({0.5f, 0.5f}, 0.42f, Color(0.85f, 0.95f, 0.6f), Color(0.45f, 0.72f, 0.15f)));
                 p.Circle({0.5f, 0.5f}, 0.12f, Paint::Solid(Color(0.95f, 0.97f, 0.85f)));
                 for (int k = 0; k < 14; ++k) {
                     const float a = k * 2.f * engine::Mathf::PI / 14.f;
                     // The seed is turned by its own angle round the fruit, so its long axis
                     // points away from the centre. cos and sin take that angle in radians, while
                     // the ellipse's rotation is in degrees, hence the conversion.
                     p.Ellipse({0.5f + 0.2f * std::cos(a), 0.5f + 0.2f * std::sin(a)}, {0.025f, 0.012f},
                               Paint::Solid(Color(0.12f, 0.1f, 0.08f)), a * engine::Mathf::Rad2Deg);
                 }
             }},
            {"Banana",
             {0.85f, 0.34f},
             false,
             [](Painter& p, float hh) {
                 Shadow(p, hh);
                 for (int k = 0; k < 3; ++k) {
                     const Vector2 c(0.2f + 0.3f * k, hh * 0.5f);
                     p.Circle(c, 0.13f, Paint::Solid(Color(0.98f, 0.86f, 0.35f)));
                     p.Circle(c, 0.11f, Paint::Radial(c, 0.11f, Color(1.f, 0.98f, 0.85f), Color(0.98f, 0.92f, 0.68f)));
                     p.Circle(c, 0.02f, Paint::Solid(Color(0.75f, 0.65f, 0.4f)));
                 }
             }},
            {"Cookie",
             {0.52f, 0.52f},
             true,
             [](Painter& p, float hh) {
                 Shadow(p, hh);
                 p.Circle({0.5f, 0.5f}, 0.45f,
                          Paint::Radial({0.42f, 0.58f}, 0.5f, Color(0.92f, 0.7f, 0.42f), Color(0.72f, 0.48f, 0.24f)));
                 const Vector2 chips[] = {{0.35f, 0.6f}, {0.6f, 0.7f},  {0.65f, 0.4f},
                                          {0.4f, 0.35f}, {0.5f, 0.52f}, {0.28f, 0.45f}};
                 for (const Vector2& c : chips) p.Circle(c, 0.05f, Paint::Solid(Color(0.3f, 0.17f, 0.08f)));
             }},
            {"Blueberries",
             {0.46f, 0.46f},
             true,
             [](Painter& p, float hh) {
                 Shadow(p, hh);
                 const Vector2 at[] = {{0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.5f}, {0.3f, 0.7f}, {0.7f, 0.7f}};
                 for (const Vector2& c : at) {
                     p.Circle(c, 0.18f,
                              Paint::Radial(c + Vector2(-0.05f, 0.05f), 0.2f, Color(0.45f, 0.5f, 0.85f),
                                            Color(0.15f, 0.17f, 0.42f)));
                     p.Star(c, 0.04f, 0.015f, 5, Paint::Solid(Color(0.1f, 0.1f, 0.25f)));
                 }
             }},
        },
    };
    return sets;
}

// Where each food of a set lies on the tray, in the tray's space.
const Vector2 kSlots[5] = {{-1.6f, 0.f}, {-0.76f, 0.f}, {0.06f, 0.f}, {0.86f, 0.f}, {1.62f, 0.f}};
// Foods are painted at their footprint times this.
constexpr float kFoodScale = 1.15f;

std::shared_ptr<engine::Sprite> StencilSprite(Vector2 size, bool round) {
    return Picture(size.x, size.y, [&](Painter& p, float hh) {
        const Color line(1, 1, 1, 0.95f), fill(1, 1, 1, 0.22f);
        // A share of the picture's width, not a world size, so the outline of a wide food is
        // thicker than that of a narrow one.
        const float t = 0.03f;
        if (round) {
            p.Circle({0.5f, hh * 0.5f}, 0.49f, Paint::Solid(fill));
            // Sixteen steps of 22.5 degrees make exactly 360, so the ring closes evenly. Each dash
            // covers 13 degrees and leaves a gap of 9.5.
            for (int k = 0; k < 16; k += 1)
                p.Arc({0.5f, hh * 0.5f}, 0.47f, t, k * 22.5f, k * 22.5f + 13.f, Paint::Solid(line));
        } else {
            p.RoundedRect({0.5f, hh * 0.5f}, {0.49f, hh * 0.49f}, 0.05f, Paint::Solid(fill));
            // The corners are listed in order round the outline, and (e + 1) % 4 joins the last
            // one back to the first.
            const Vector2 corners[4] = {{0.03f, 0.03f}, {0.97f, 0.03f}, {0.97f, hh - 0.03f}, {0.03f, hh - 0.03f}};
            for (int e = 0; e < 4; ++e) {
                const Vector2 a = corners[e], b = corners[(e + 1) % 4];
                // The number of dashes follows the side's length, with at least two: a side of
                // 0.94 gives 10, and the short side of the maki stencil, about 0.316, gives 3.
                // Dashes are thus of similar length on long and short sides.
                const int dashes = std::max(2, static_cast<int>(Vector2::Distance(a, b) / 0.09f));
                // A dash fills its step from 0.1 to 0.6, so half of each side is drawn and no dash
                // starts right on a corner.
                for (int d = 0; d < dashes; ++d)
                    p.Line(Vector2::Lerp(a, b, (d + 0.1f) / dashes), Vector2::Lerp(a, b, (d + 0.6f) / dashes), t,
                           Paint::Solid(line));
            }
        }
    });
}

// Makes a coloured button with a bold white label filling it, and returns it so that the caller
// can store its object and show or hide it later.
engine::Button* Pill(engine::Transform* parent, const std::string& name, const ui::Place& place,
                     const std::string& text, Color colour, std::function<void()> onClick) {
    auto* button =
        ui::MakeButton(parent, name, place, engine::Shapes::RoundedRect(128, 128, 60), colour, std::move(onClick));
    ui::MakeLabel(button->transform(), "Label", ui::Fill(), text, 64,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    return button;
}

std::shared_ptr<engine::Sprite> ArrowSprite(bool right) {
    Painter p(128, 128);
    p.UseUnits();
    p.Circle({0.5f, 0.5f}, 0.46f,
             Paint::Linear({0.5f, 1}, Color(1.f, 0.72f, 0.35f), {0.5f, 0}, Color(0.95f, 0.5f, 0.2f)));
    // Mirrors the arrow about x = 0.5: to the right the tip is at 0.7 and the base at 0.38, to the
    // left they are at 0.3 and 0.62.
    const float s = right ? 1.f : -1.f;
    p.Polygon({{0.5f + 0.2f * s, 0.5f}, {0.5f - 0.12f * s, 0.74f}, {0.5f - 0.12f * s, 0.26f}},
              Paint::Solid(Color::white), 0.04f);
    return p.ToSprite();
}

std::shared_ptr<engine::Sprite> CameraSprite() {
    Painter p(160, 160);
    p.UseUnits();
    p.Circle({0.5f, 0.5f}, 0.47f,
             Paint::Linear({0.5f, 1}, Color(0.45f, 0.7f, 1.f), {0.5f, 0}, Color(0.25f, 0.45f, 0.9f)));
    p.RoundedRect({0.5f, 0.46f}, {0.26f, 0.18f}, 0.05f, Paint::Solid(Color::white));
    // The bump spans 0.62 to 0.70 and the camera's body ends at 0.64, so the two overlap and read
    // as one white shape.
    p.RoundedRect({0.42f, 0.66f}, {0.08f, 0.04f}, 0.02f, Paint::Solid(Color::white));
    p.Circle({0.5f, 0.46f}, 0.11f, Paint::Solid(Color(0.3f, 0.5f, 0.9f)));
    p.Circle({0.5f, 0.46f}, 0.06f, Paint::Solid(Color(0.8f, 0.9f, 1.f)));
    return p.ToSprite();
}

// Builds the game under one root and returns it. The manager is added first because the sections
// below fill in its references as they create the objects; an object that isn't stored there is
// out of its direct reach.
GameObject* Build(engine::TemplateBuilder& b) {
    // Both tags are defined before the loop below tags the items.
    engine::Tags::Define(kItemTag);
    engine::Tags::Define(kSelectedTag);
    GameObject* root = b.Object("FoodBox");
    auto* gm = root->AddComponent<GameMan_FoodPlate>();
    engine::Camera* cam = kit::MakeCamera(root, 5.f, Color(0.74f, 0.53f, 0.34f));
    cam->transform()->SetLocalPosition({0, 0.1f, -10});
    gm->MainCam = cam;
    // The manager needs a mask with one bit per layer: 1 << 8 = 256 stands for layer 8 alone.
    gm->GroundLayer = 1 << kGroundLayer;
    auto* click = root->AddComponent<engine::AudioSource>();
    click->clip =
        engine::synth::Click({.seconds = 0.03f, .frequency = 1800, .volume = 0.5f, .seed = 7}, "FoodBoxClick");
    // Without this the click could sound as soon as the game starts; it is meant for the manager
    // to play through ObjectClick.
    click->playOnAwake = false;
    gm->ObjectClick = click;

    // The table: three seamless tiles, so that sliding it by one tile looks the same.
    GameObject* wood = b.Child(root, "WoodBackground");
    // With the parent at x = 5, the three tiles cover -10 to 20. After a slide of one tile to the
    // left they still cover -20 to 10, so the middle of the scene stays on wood.
    wood->transform()->SetLocalPosition({5, 0, 2});
    auto tile = WoodTile();
    // The last argument sets the drawing order, here the lowest: table -100, box shapes -50, tray
    // -20, food 10, stencils 30 and lid 40. A new sprite has to fit into this scale.
    for (int i = -1; i <= 1; ++i)
        kit::MakeSprite("Boards" + std::to_string(i + 1), wood->transform(), {10.f * i, 0, 0}, {10.f, 14.f}, tile,
                        Color::white, -100);
    gm->WoodBackground = wood->transform();
    GameObject* ground = b.Child(root, "Ground");
    // On a layer of its own, this pictureless surface is what the pointer ray finds, whatever
    // items or tray lie over it.
    ground->SetLayer(kGroundLayer);
    ground->transform()->SetLocalPosition({0, 0, 1});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({14.f, 14.f});

    // The box: its shapes, the lid and the parents of what it holds.
    GameObject* boxGo = b.Child(root, "Box");
    // The centre comes from the bounds, (-1.3 + 1.35) / 2 = 0.025 and (1 + 3) / 2 = 2, so the
    // picture moves with the area that counts as inside the box.
    boxGo->transform()->SetLocalPosition({(kBoxMinX + kBoxMaxX) * 0.5f, (kBoxMinY + kBoxMaxY) * 0.5f, 0.5f});
    auto* box = boxGo->AddComponent<Box>();
    for (const BoxShape& s : kShapes) {
        auto* v = kit::MakeSprite(s.name, boxGo->transform(), {0, 0, 0}, {s.half.x * 2.f + 0.5f, s.half.y * 2.f + 0.5f},
                                  BoxSprite(s), Color::white, -50);
        // The shapes start hidden, matching the box's currBoxVarient of -1; one has to be
        // activated before the box can be seen.
        v->gameObject()->SetActive(false);
        box->BoxVarients.emplace_back(v->gameObject());
    }
    auto* lidSprite =
        kit::MakeSprite("Lid", boxGo->transform(), {0, 0, -1.f}, {3.34f, 2.7f}, LidSprite(), Color::white, 40);
    auto* lid = lidSprite->gameObject()->AddComponent<BoxLid>();
    // The same place the lid was just created at, which agrees with isOpen starting out false.
    // Both positions are relative to the box, as the lid is its child.
    lid->closedPosition = {0, 0, -1.f};
    // Replaces the default of 3.2. With the box at a height of 2, the open lid's centre is at 6.6
    // and its lower edge at 5.25, well above the box area's top at 3.
    lid->openPosition = {0, 4.6f, -1.f};
    box->cover = lid;
    gm->Box_Main = box;
    GameObject* inBox = b.Child(root, "ObjectsInBox");
    GameObject* extra = b.Child(root, "ObjectsExtra");
    gm->ParentObjectsInBox = inBox->transform();
    gm->ParentObjectsExtra = extra->transform();

    // The tray and the sets it shows.
    GameObject* trayParent = b.Child(root, "TrayItems");
    // The tray hangs one unit below this parent, which is itself at -1, so the tray rests at a
    // world height of -2.
    trayParent->transform()->SetLocalPosition({0, -1, 0.05f});
    gm->ParentItemsIntendiated = trayParent->transform();
    GameObject* tray = b.Child(trayParent, "Tray");
    tray->transform()->SetLocalPosition({0, -1, 0});
    kit::MakeSprite("TrayPicture", tray->transform(), {0, 0, 0.2f}, {4.7f, 1.95f}, TraySprite(), Color::white, -20);
    GameObject* region = b.Child(tray, "TrayRegion");
    auto* regionCollider = region->AddComponent<TrayCollider>();
    regionCollider->BoxColliderSize = {2.3f, 0.93f, 0.5f};
    gm->TrayColliders.emplace_back(regionCollider);
    gm->Tray = tray->transform();

    GameObject* templates = b.Child(root, "ItemSets");
    // The sets under this inactive parent are patterns that ItemsToPlace refers to. They stay out
    // of sight, and the set on show is held separately in CurrentSetForPlacement.
    templates->SetActive(false);
    GameObject* stencils = b.Child(root, "Stencils");
    // Counts on through the sets without starting again, so the food in place k of set s has the
    // id 5 * s + k; Maki, for instance, is 6. One stencil is appended per food in the same loop,
    // so an item's iD is also its stencil's index in AllObjectStensils. Skipping a stencil would
    // shift the ones after it.
    int id = 0;
    const auto& sets = Sets();
    for (size_t s = 0; s < sets.size(); ++s) {
        GameObject* set = b.Child(templates, "Set" + std::to_string(s));
        // A world position, equal to the tray's resting height, so that the slots' offsets land on
        // the tray. If the tray moves, this must move too.
        set->transform()->SetPosition({0, -2.f, 0});
        for (size_t k = 0; k < sets[s].size(); ++k, ++id) {
            // A copy, because the shared table is const and must keep its unscaled sizes.
            Food f = sets[s][k];
            // The slots leave little room for a larger scale. The sandwich becomes 0.9775 wide and
            // ends at -1.6 + 0.489 = -1.111, while the apple, 0.69 wide and centred on -0.76,
            // starts at -1.105.
            f.size = f.size * kFoodScale;
            auto picture = Picture(f.size.x, f.size.y, f.paint);
            auto* item = kit::MakeSprite(f.name, set->transform(), {kSlots[k].x, kSlots[k].y, -0.1f}, f.size, picture,
                                         Color::white, 10);
            GameObject* go = item->gameObject();
            go->SetTag(kItemTag);
            if (f.round)
                go->AddComponent<engine::CircleCollider2D>()->SetRadius(std::min(f.size.x, f.size.y) * 0.5f);
            else
                go->AddComponent<engine::BoxCollider2D>()->SetSize({f.size.x, f.size.y});
            auto* selector = go->AddComponent<ItemSelectorFromTray>();
            selector->iD = id;

            // Its stencil: a little inside its picture, so neighbours may touch.
            auto* st = kit::MakeSprite(std::string(f.name) + "Stencil", stencils->transform(), {0, 0, -0.3f}, f.size,
                                       StencilSprite(f.size, f.round), Color::white, 30);
            auto* stencil = st->gameObject()->AddComponent<ObjectsStencils_Collider>();
            if (f.round) {
                stencil->IsSphere = true;
                // For the apple, 0.69 / 2 - 0.03 = 0.315, against a tap radius of 0.345. Two
                // stencils of this size can come within 0.63 of each other, which lets the
                // pictures overlap by up to 0.06.
                stencil->SphereRadius = std::min(f.size.x, f.size.y) * 0.5f - 0.03f;
            } else {
                stencil->IsBoxCollider = true;
                // Half extents, unlike the full size passed to the tap collider above: the
                // sandwich gets 0.9775 / 2 - 0.03, about 0.459, on both axes.
                stencil->BoxColliderSize = {f.size.x * 0.5f - 0.03f, f.size.y * 0.5f - 0.03f, 0.5f};
            }
            // Switching the stencil off clears isCheckOverlap. Switching it on again works the
            // flag out from the shape flags set above, so those must be in place before a stencil
            // is first used.
            st->gameObject()->SetActive(false);
            gm->AllObjectStensils.emplace_back(stencil);
        }
        gm->ItemsToPlace.emplace_back(set);
    }

    // The screen: box shapes on top, the finalise button, the set arrows below, and the photo and
    // new-box buttons that replace them once the box is packed.
    kit::GameCanvas canvas = kit::AddGameCanvas(root);
    // The button handlers keep these references by value and test them before calling, so a click
    // with an empty reference does nothing.
    engine::Ref<GameMan_FoodPlate> ref(gm);
    engine::Ref<Box> boxRef(box);
    // Anchored to the middle of the top edge and shifted down by 250. The arrows, centred at -200
    // and 200 and 130 wide, leave 270 between them for the 260 wide label.
    engine::RectTransform* top = ui::MakeRect(canvas.rect, "ChangeBox", ui::At({0.5f, 1}, {0, -250}, {560, 140}));
    auto* left = ui::MakeButton(top, "PreviousBox", ui::Centre({130, 130}, {-200, 0}), ArrowSprite(false), Color::white,
                                [boxRef] {
                                    if (boxRef) boxRef->Left_SwitchToPrevioisBox();
                                });
    auto* right =
        ui::MakeButton(top, "NextBox", ui::Centre({130, 130}, {200, 0}), ArrowSprite(true), Color::white, [boxRef] {
            if (boxRef) boxRef->Right_SwitchToNextBox();
        });
    ui::MakeLabel(top, "Label", ui::Centre({260, 100}), "Box", 64,
                  {.color = Color::white, .fontStyle = engine::FontStyle::Bold});
    // The group's parent is stored, so the arrows and the label can be hidden in one step.
    gm->TopButtons_ChangeBox = top->gameObject();

    auto* finalise = Pill(canvas.rect, "FinaliseButton", ui::At({0.5f, 0}, {0, 890}, {420, 130}), "Pack it!",
                          Color(0.36f, 0.75f, 0.4f), [ref] {
                              if (ref) ref->MoveTrayOutOfSpace();
                          });
    gm->BoxFinalizeBtn = finalise->gameObject();

    auto* bar = ui::MakeRect(canvas.rect, "SetArrows", ui::At({0.5f, 0}, {0, 250}, {1000, 160}));
    // Applied to the bar rather than to its arrows, so both arrows move together and stay level.
    kit::KeepAboveBanner(bar);
    ui::MakeButton(bar, "PreviousSet", ui::Centre({150, 150}, {-380, 0}), ArrowSprite(false), Color::white, [ref] {
        if (ref) ref->Tray_Left();
    });
    ui::MakeButton(bar, "NextSet", ui::Centre({150, 150}, {380, 0}), ArrowSprite(true), Color::white, [ref] {
        if (ref) ref->Tray_Right();
    });
    gm->BottomBar = bar->gameObject();

    auto* camBtn = ui::MakeButton(canvas.rect, "ShareButton", ui::At({0.5f, 0}, {-200, 560}, {200, 200}),
                                  CameraSprite(), Color::white, [ref] {
                                      if (ref) ref->ClickShare();
                                  });
    // Hidden from the start, like the new-box button below, since neither is wanted until the box
    // is packed.
    camBtn->gameObject()->SetActive(false);
    gm->CamBtn = camBtn->gameObject();
    auto* done = Pill(canvas.rect, "NewBoxButton", ui::At({0.5f, 0}, {170, 560}, {360, 150}), "New box",
                      Color(1.f, 0.55f, 0.3f), [ref] {
                          if (ref) ref->_ChangeBox();
                      });
    done->gameObject()->SetActive(false);
    gm->DoneBtn = done->gameObject();

    // Comes last because it needs the finished buttons. It gets the two arrows rather than their
    // group, so the label between them is left out, and the final buttons as RectTransforms.
    auto* layout = root->AddComponent<iPadSetter>();
    layout->TopButtons = {left->transform(), right->transform()};
    layout->BoxFinalButtons = {camBtn->rectTransform(), done->rectTransform()};
    return root;
}

// A packed lunch box with a sandwich, an apple and grapes on a wooden tile.
void DrawIcon(Painter& p) {
    // The icon is painted in a unit square from back to front, so the order of these calls decides
    // what covers what.
    kit::IconBackground(p, Color(0.86f, 0.64f, 0.42f), Color(0.66f, 0.44f, 0.26f));
    kit::SoftShadow(p, {0.5f, 0.46f}, {0.4f, 0.3f}, 0.35f);
    p.RoundedRect({0.5f, 0.5f}, {0.4f, 0.3f}, 0.07f,
                  Paint::Linear({0.5f, 0.8f}, Color(1.f, 0.5f, 0.52f), {0.5f, 0.2f}, Color(0.82f, 0.3f, 0.34f)));
    // Smaller than the shell by 0.06 on each side, which leaves a rim of even width.
    p.RoundedRect({0.5f, 0.5f}, {0.34f, 0.24f}, 0.05f, Paint::Solid(Color(0.99f, 0.95f, 0.9f)));
    p.Polygon({{0.2f, 0.3f}, {0.48f, 0.3f}, {0.2f, 0.7f}}, Paint::Solid(Color(0.93f, 0.78f, 0.52f)), 0.02f);
    p.Polygon({{0.23f, 0.34f}, {0.42f, 0.34f}, {0.23f, 0.62f}}, Paint::Solid(Color(1.f, 0.94f, 0.78f)), 0.01f);
    p.Line({0.23f, 0.63f}, {0.44f, 0.33f}, 0.015f, Paint::Solid(Color(0.45f, 0.75f, 0.3f)));
    p.Circle({0.62f, 0.6f}, 0.1f,
             Paint::Radial({0.59f, 0.64f}, 0.12f, Color(1.f, 0.45f, 0.4f), Color(0.72f, 0.08f, 0.12f)));
    p.Ellipse({0.67f, 0.7f}, {0.04f, 0.02f}, Paint::Solid(Color(0.35f, 0.7f, 0.25f)), 30);
    const Vector2 grapes[] = {{0.62f, 0.36f}, {0.7f, 0.38f}, {0.78f, 0.36f},
                              {0.66f, 0.3f},  {0.74f, 0.3f}, {0.7f, 0.44f}};
    for (const Vector2& c : grapes)
        p.Circle(
            c, 0.04f,
            Paint::Radial(c + Vector2(-0.01f, 0.01f), 0.05f, Color(0.75f, 0.55f, 0.95f), Color(0.38f, 0.16f, 0.5f)));
}

}  // namespace

// Registers the game by handing over the two functions above; neither is called from elsewhere in
// this source. Designated initialisers must follow the order in which the struct declares its
// fields.
PLENIVO_GAME({
    .name = "Food Box",
    .build = Build,
    .icon = DrawIcon,
});

}  // namespace games::foodbox
