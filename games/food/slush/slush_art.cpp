/*
 * Draws the game's sprites in code and synthesizes its three sounds, so nothing here is read from
 * an image or sound file. Each sprite function hands Cached a key and a builder that paints on a
 * Painter and ends in ToSprite; the clip functions do the same through CachedClip. After UseUnits,
 * x runs from 0 to 1 across the canvas and y runs upwards to height divided by width, and boxes
 * are given as a centre and half sizes. Later shapes cover earlier ones, so shadows come first and
 * glints last. The tank and cup are split into back, mask and front pictures that share one
 * outline function and one canvas size, which keeps them aligned.
 */
#include "games/food/slush/slush_art.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/assets/assets.h"
#include "engine/audio/synth.h"
#include "engine/math/mathf.h"
#include "games/common/art.h"

namespace games::slush::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;
namespace synth = engine::synth;

namespace {

// The key alone identifies the picture, so two drawings must not share one. Whatever a builder
// captures that changes the result has to be part of the key, as the flavour name is in FlavorIcon
// and the right or wrong name is in Badge.
std::shared_ptr<engine::Sprite> Cached(const std::string& key, std::function<std::shared_ptr<engine::Sprite>()> make) {
    return engine::Assets::GetOrCreate<engine::Sprite>("slush/" + key, make);
}
// The extra "sound/" in the prefix keeps clip keys apart from sprite keys, so a sprite and a clip
// can carry the same short name.
std::shared_ptr<engine::AudioClip> CachedClip(const std::string& key,
                                              std::function<std::shared_ptr<engine::AudioClip>()> make) {
    return engine::Assets::GetOrCreate<engine::AudioClip>("slush/sound/" + key, make);
}

// Scales brightness and leaves alpha alone. Channels are capped at 1 but not at 0, so k must not
// be negative. With k = 0.85 a channel of 0.9 becomes 0.765; with k = 1.2 it would reach 1.08 and
// be cut to 1.
Color Shade(Color c, float k) { return {std::min(1.f, c.r * k), std::min(1.f, c.g * k), std::min(1.f, c.b * k), c.a}; }
// Blends all four channels, alpha included; t = 0 gives a and t = 1 gives b. t is not clamped, so
// values outside 0 to 1 run past both colours.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A tapered cup outline in units of a canvas whose width is 1 and height h: wide at the top.
std::vector<Vector2> CupOutline(float inset, float h) {
    // The inset moves the top, the bottom and both sides inwards. For h = 1.3 and no inset the cup
    // spans y 0.04 to 1.24 and is 0.84 wide at the top and 0.6 at the bottom; with an inset of
    // 0.035 it spans 0.075 to 1.205 and is 0.77 and 0.53 wide.
    const float top = h - 0.06f - inset, bottom = 0.04f + inset;
    return {{0.08f + inset, top}, {0.92f - inset, top}, {0.8f - inset, bottom}, {0.2f + inset, bottom}};
}

// The bowl of a machine: a rounded tank, in units of a canvas 1 wide and h high.
float TankDistance(Vector2 q, float inset, float h) {
    // Signed distance: negative inside the bowl, zero on its edge. The corner radius stays 0.2 for
    // every inset, so the gap between two insets is about 1.4 times wider at the corners than
    // along the sides. With h = 1.15 and no inset the bowl spans x 0.05 to 0.95 and y 0.04 to
    // 1.11.
    return Painter::BoxDistance(q, {0.5f, h * 0.5f}, {0.45f - inset, h * 0.5f - 0.04f - inset}, 0.2f);
}

// r is half the leaf's length, and its half width is 0.45 of that; angle is in degrees. The
// gradient's end points are set from c and r alone and do not depend on the angle.
void Leaf(Painter& p, Vector2 c, float r, float angle) {
    p.Ellipse(c, {r, r * 0.45f},
              Paint::Linear({c.x - r, c.y}, Color(0.25f, 0.62f, 0.2f), {c.x + r, c.y}, Color(0.45f, 0.82f, 0.3f)),
              angle);
}

}  // namespace

// The single source of the slush colours in these drawings; DrawIcon takes its layers from here
// too. The switch has no default, so a compiler that checks enum switches can point out a flavour
// added without a colour.
Color FlavorColor(SlushFlavor flavor) {
    switch (flavor) {
        case SlushFlavor::Avocado:
            return Color(0.55f, 0.78f, 0.22f);
        case SlushFlavor::Blueberry:
            return Color(0.25f, 0.38f, 0.9f);
        case SlushFlavor::Banana:
            return Color(1.f, 0.86f, 0.25f);
        case SlushFlavor::Strawberry:
            return Color(0.95f, 0.22f, 0.35f);
        case SlushFlavor::Orange:
            return Color(1.f, 0.55f, 0.1f);
        case SlushFlavor::ConcordGrape:
            return Color(0.56f, 0.22f, 0.62f);
    }
    // Reached only by a value outside the enum's named flavours.
    return Color::white;
}

// The cache key is built from FlavorName, so each flavour needs a distinct name or two of them
// would share one icon. A flavour without a case below would get the bare white disc.
std::shared_ptr<engine::Sprite> FlavorIcon(SlushFlavor flavor) {
    return Cached(std::string("icon/") + FlavorName(flavor), [flavor] {
        Painter p(160, 160);
        p.UseUnits();
        // The shadow is slightly larger than the disc and shifted down and right, so only a thin
        // edge of it shows once the disc is painted over it.
        p.Circle({0.5f, 0.5f}, 0.47f, Paint::Solid(Color(0, 0, 0, 0.18f)), 0.03f, {0.01f, -0.02f});
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Radial({0.42f, 0.6f}, 0.6f, Color::white, Color(0.9f, 0.93f, 0.97f)));
        switch (flavor) {
            case SlushFlavor::Avocado:
                // Skin, flesh and stone are painted from the outside in. The flesh is 0.05 to 0.06
                // smaller than the skin in each half axis, which leaves the dark rim, and both
                // share the same 20 degree tilt so the rim stays even.
                p.Ellipse(
                    {0.5f, 0.46f}, {0.24f, 0.32f},
                    Paint::Linear({0.3f, 0.4f}, Color(0.16f, 0.36f, 0.1f), {0.7f, 0.6f}, Color(0.28f, 0.5f, 0.15f)),
                    -20);
                p.Ellipse({0.49f, 0.45f}, {0.19f, 0.26f},
                          Paint::Radial({0.47f, 0.5f}, 0.3f, Color(0.9f, 0.95f, 0.55f), Color(0.6f, 0.8f, 0.25f)), -20);
                p.Circle({0.47f, 0.39f}, 0.1f,
                         Paint::Radial({0.44f, 0.43f}, 0.12f, Color(0.72f, 0.45f, 0.25f), Color(0.45f, 0.25f, 0.1f)));
                break;
            case SlushFlavor::Blueberry:
                // Only the first element names std::tuple: that fixes the list's element type, and
                // the bare braces after it convert to it. The berries overlap, and the upper one
                // comes last so that it lies in front.
                for (auto [x, y, r] : {std::tuple{0.36f, 0.42f, 0.16f}, {0.62f, 0.4f, 0.17f}, {0.5f, 0.62f, 0.16f}}) {
                    // The light spot is placed up and left of the centre in proportion to the
                    // radius. For the first berry, r = 0.16 puts it at (0.312, 0.468) and the star
                    // at y = 0.42 + 0.088 = 0.508.
                    p.Circle({x, y}, r,
                             Paint::Radial({x - r * 0.3f, y + r * 0.3f}, r * 1.3f, Color(0.45f, 0.55f, 0.95f),
                                           Color(0.12f, 0.16f, 0.5f)));
                    p.Star({x, y + r * 0.55f}, r * 0.3f, r * 0.12f, 5, Paint::Solid(Color(0.1f, 0.1f, 0.3f)));
                }
                break;
            case SlushFlavor::Banana:
                // Angles run counter-clockwise from the right, so 200 to 340 degrees is the lower
                // part of the circle and the banana hangs like a smile. Its ends fall near (0.19,
                // 0.59) and (0.81, 0.59), where the two brown tips are placed; moving the arc
                // means moving them too.
                p.Arc({0.5f, 0.7f}, 0.33f, 0.13f, 200, 340,
                      Paint::Linear({0.2f, 0.4f}, Color(1.f, 0.92f, 0.35f), {0.8f, 0.4f}, Color(0.95f, 0.75f, 0.1f)));
                p.Circle({0.2f, 0.6f}, 0.04f, Paint::Solid(Color(0.4f, 0.28f, 0.1f)));
                p.Circle({0.8f, 0.6f}, 0.035f, Paint::Solid(Color(0.4f, 0.28f, 0.1f)));
                break;
            case SlushFlavor::Strawberry:
                p.Polygon(
                    {{0.5f, 0.16f}, {0.78f, 0.55f}, {0.72f, 0.68f}, {0.28f, 0.68f}, {0.22f, 0.55f}},
                    Paint::Linear({0.5f, 0.2f}, Color(0.75f, 0.05f, 0.15f), {0.5f, 0.7f}, Color(1.f, 0.3f, 0.35f)),
                    0.06f);
                // Nine seeds in three rows of three: i % 3 is the column and i / 3 the row, and
                // the odd row is shifted by 0.03 to stagger it. Seed 4 is column 1 of row 1, at
                // (0.49, 0.44).
                for (int i = 0; i < 9; ++i)
                    p.Ellipse({0.36f + 0.1f * (i % 3) + 0.03f * (i / 3 % 2), 0.34f + 0.1f * (i / 3)}, {0.012f, 0.02f},
                              Paint::Solid(Color(1, 0.9f, 0.5f)));
                // Five leaves go around a flat ellipse. The position uses radians and the leaf's
                // own turn uses degrees: 1.25 radians is about 72 degrees, a fifth of a circle, so
                // each leaf points roughly outwards.
                for (int i = 0; i < 5; ++i)
                    Leaf(p, {0.5f + 0.1f * std::cos(i * 1.25f), 0.73f + 0.04f * std::sin(i * 1.25f)}, 0.1f, i * 72.f);
                break;
            case SlushFlavor::Orange:
                p.Circle({0.5f, 0.47f}, 0.3f,
                         Paint::Radial({0.42f, 0.56f}, 0.4f, Color(1.f, 0.72f, 0.25f), Color(0.95f, 0.45f, 0.05f)));
                for (int i = 0; i < 8; ++i) {
                    // The cosine and sine need radians. Eight steps of 45 degrees close the
                    // circle, and the spokes end at 0.25, just short of the pith ring at 0.27.
                    const float a = i * 45.f * engine::Mathf::Deg2Rad;
                    p.Line({0.5f, 0.47f}, {0.5f + 0.25f * std::cos(a), 0.47f + 0.25f * std::sin(a)}, 0.015f,
                           Paint::Solid(Color(1, 0.9f, 0.7f, 0.8f)));
                }
                p.Ring({0.5f, 0.47f}, 0.27f, 0.03f, Paint::Solid(Color(1, 0.92f, 0.75f)));
                Leaf(p, {0.62f, 0.8f}, 0.1f, 30);
                break;
            case SlushFlavor::ConcordGrape:
                for (auto [x, y] : {std::pair{0.38f, 0.62f},
                                    {0.54f, 0.64f},
                                    {0.66f, 0.6f},
                                    {0.44f, 0.48f},
                                    {0.6f, 0.46f},
                                    {0.52f, 0.32f}}) {
                    p.Circle({x, y}, 0.1f,
                             Paint::Radial({x - 0.03f, y + 0.03f}, 0.13f, Color(0.78f, 0.45f, 0.85f),
                                           Color(0.32f, 0.08f, 0.38f)));
                }
                // The stem starts at y = 0.7, inside the top berry, which reaches 0.74, so it has
                // to be drawn after the berries to stay visible down to its foot.
                p.Line({0.52f, 0.7f}, {0.56f, 0.84f}, 0.03f, Paint::Solid(Color(0.4f, 0.28f, 0.12f)));
                Leaf(p, {0.66f, 0.8f}, 0.11f, -20);
                break;
        }
        // The argument is pixels per world unit. Passing the canvas width makes the sprite one
        // unit wide, as nearly all the sprites here are.
        return p.ToSprite(160);
    });
}

std::shared_ptr<engine::Sprite> Shop() {
    return Cached("shop", [] {
        constexpr int W = 270, H = 480;
        Painter p(W, H, Color(0.98f, 0.86f, 0.9f));
        p.UseUnits();
        // The cast is needed because 480 / 270 in integers would give 1 instead of about 1.78, and
        // every height measured from the top would be wrong.
        const float h = static_cast<float>(H) / W;
        // A candy-pink tiled wall, a striped awning at the top and a wooden counter at the bottom.
        p.RoundedRect({0.5f, h * 0.5f}, {0.5f, h * 0.5f}, 0,
                      Paint::Linear({0, h}, Color(1.f, 0.9f, 0.93f), {0, 0}, Color(0.93f, 0.75f, 0.84f)));
        for (int row = 0; row < 30; ++row)
            for (int col = 0; col < 9; ++col) {
                // Odd rows are shifted by half a tile to give a brick pattern. Tiles are 0.11 wide
                // on a pitch of 0.125, and 0.05 high on a pitch of 0.06. Rows from y = 0.34
                // upwards run past the canvas top, and the awning and counter are painted later to
                // cover the pattern's upper and lower ends.
                const float x = (col + 0.5f + (row % 2) * 0.5f) / 8.f, y = 0.34f + row * 0.06f;
                p.RoundedRect({x, y}, {0.055f, 0.025f}, 0.008f, Paint::Solid(Color(1, 1, 1, 0.18f)));
            }
        // Each of the eight stripes is 1/8 wide and 0.2 high, and a circle of the same half width
        // at its lower end makes the scalloped edge. Stripe 0 covers x 0 to 0.125.
        for (int i = 0; i < 8; ++i) {
            const Color stripe = i % 2 ? Color::white : Color(0.35f, 0.72f, 0.95f);
            p.RoundedRect({(i + 0.5f) / 8.f, h - 0.1f}, {1 / 16.f, 0.1f}, 0, Paint::Solid(stripe));
            p.Circle({(i + 0.5f) / 8.f, h - 0.2f}, 1 / 16.f, Paint::Solid(stripe));
        }
        p.RoundedRect({0.5f, h - 0.205f}, {0.5f, 0.006f}, 0, Paint::Solid(Color(0, 0, 0, 0.08f)), 0, 0.01f,
                      {0, -0.03f});
        // The counter fills y 0 to 0.32, and the lighter edge board after it spans 0.295 to 0.335,
        // hiding the seam between wall and counter.
        p.RoundedRect({0.5f, 0.16f}, {0.5f, 0.16f}, 0,
                      Paint::Linear({0, 0.32f}, Color(0.72f, 0.48f, 0.3f), {0, 0}, Color(0.5f, 0.3f, 0.18f)));
        p.RoundedRect({0.5f, 0.315f}, {0.5f, 0.02f}, 0,
                      Paint::Linear({0, 0.335f}, Color(0.92f, 0.72f, 0.5f), {0, 0.295f}, Color(0.68f, 0.45f, 0.28f)));
        for (int i = 0; i < 5; ++i)
            p.Line({0, 0.05f + i * 0.055f}, {1, 0.04f + i * 0.058f}, 0.004f,
                   Paint::Solid(Color(0.35f, 0.2f, 0.1f, 0.25f)));
        return p.ToSprite(W);
    });
}

std::shared_ptr<engine::Sprite> TankBack() {
    return Cached("tankBack", [] {
        Painter p(200, 230);
        p.UseUnits();
        // Must equal canvas height over width, 230 / 200. TankMask and TankFront use the same
        // canvas, h and sprite scale; changing one alone would shift the bowl against its mask or
        // lid.
        const float h = 1.15f;
        p.Fill([h](Vector2 q) { return TankDistance(q, 0, h); }, {0, 0, 1, h},
               Paint::Linear({0, 0}, Color(0.75f, 0.88f, 0.95f, 0.35f), {1, 0}, Color(0.9f, 0.96f, 1.f, 0.25f)));
        // Taking the absolute distance and subtracting 0.012 turns the filled shape into a band
        // 0.024 wide centred on the outline. The inset of 0.015 keeps the band just inside the
        // bowl's edge.
        p.Fill([h](Vector2 q) { return std::abs(TankDistance(q, 0.015f, h)) - 0.012f; }, {0, 0, 1, h},
               Paint::Solid(Color(0.85f, 0.93f, 1.f, 0.7f)));
        return p.ToSprite(200);
    });
}

std::shared_ptr<engine::Sprite> TankMask() {
    return Cached("tankMask", [] {
        Painter p(200, 230);
        p.UseUnits();
        const float h = 1.15f;
        // The inner edge of the rim lies 0.015 + 0.012 = 0.027 inside the bowl, so an inset of
        // 0.04 keeps the masked area clear of the rim.
        p.Fill([h](Vector2 q) { return TankDistance(q, 0.04f, h); }, {0, 0, 1, h}, Paint::Solid(Color::white));
        return p.ToSprite(200);
    });
}

std::shared_ptr<engine::Sprite> TankFront() {
    return Cached("tankFront", [] {
        Painter p(200, 230);
        p.UseUnits();
        const float h = 1.15f;
        // Glints on the clear bowl, the lid on top and the ring where it meets the body.
        p.RoundedRect({0.2f, 0.6f}, {0.035f, 0.3f}, 0.035f, Paint::Solid(Color(1, 1, 1, 0.45f)));
        p.RoundedRect({0.3f, 0.72f}, {0.015f, 0.16f}, 0.015f, Paint::Solid(Color(1, 1, 1, 0.35f)));
        // The lid spans y 1.05 to 1.15 and so covers the top edge of the bowl, which ends at 1.11.
        p.RoundedRect({0.5f, h - 0.05f}, {0.44f, 0.05f}, 0.04f,
                      Paint::Linear({0, h}, Color(0.95f, 0.97f, 1.f), {0, h - 0.1f}, Color(0.62f, 0.68f, 0.75f)));
        p.RoundedRect({0.5f, h - 0.012f}, {0.12f, 0.02f}, 0.02f, Paint::Solid(Color(0.55f, 0.6f, 0.68f)));
        return p.ToSprite(200);
    });
}

std::shared_ptr<engine::Sprite> MachineBody() {
    return Cached("body", [] {
        Painter p(220, 210);
        p.UseUnits();
        p.RoundedRect({0.5f, 0.47f}, {0.46f, 0.43f}, 0.08f, Paint::Solid(Color(0, 0, 0, 0.25f)), 0, 0.04f,
                      {0.01f, -0.02f});
        p.RoundedRect({0.5f, 0.48f}, {0.46f, 0.43f}, 0.08f,
                      Paint::Linear({0, 0}, Color(0.78f, 0.8f, 0.85f), {1, 0}, Color(0.96f, 0.97f, 1.f)));
        // The dark recess spans y 0.18 to 0.82, inside the body's 0.05 to 0.91. The ledge above
        // overlaps it by 0.01, the vent slots sit below it, and the green lamp lies in its lower
        // right corner.
        p.RoundedRect({0.5f, 0.5f}, {0.38f, 0.32f}, 0.06f,
                      Paint::Linear({0, 0.8f}, Color(0.25f, 0.3f, 0.4f), {0, 0.2f}, Color(0.14f, 0.17f, 0.24f)));
        p.RoundedRect({0.5f, 0.86f}, {0.46f, 0.05f}, 0.04f,
                      Paint::Linear({0, 0.9f}, Color(0.98f, 0.99f, 1.f), {0, 0.82f}, Color(0.7f, 0.72f, 0.78f)));
        for (int i = 0; i < 5; ++i)
            p.RoundedRect({0.2f + 0.15f * i, 0.12f}, {0.04f, 0.012f}, 0.01f, Paint::Solid(Color(0.4f, 0.42f, 0.48f)));
        p.Circle({0.83f, 0.2f}, 0.025f, Paint::Solid(Color(0.3f, 0.95f, 0.4f)));
        return p.ToSprite(220);
    });
}

std::shared_ptr<engine::Sprite> Spout() {
    return Cached("spout", [] {
        Painter p(80, 100);
        p.UseUnits();
        p.Polygon({{0.1f, 1.2f}, {0.9f, 1.2f}, {0.66f, 0.35f}, {0.34f, 0.35f}},
                  Paint::Linear({0, 0}, Color(0.55f, 0.58f, 0.65f), {1, 0}, Color(0.9f, 0.92f, 0.96f)), 0.04f);
        // The nozzle reaches up to 0.36 and the funnel ends at 0.35, so the small overlap leaves
        // no gap between them.
        p.RoundedRect({0.5f, 0.2f}, {0.17f, 0.16f}, 0.05f,
                      Paint::Linear({0, 0}, Color(0.3f, 0.32f, 0.38f), {1, 0}, Color(0.6f, 0.62f, 0.7f)));
        return p.ToSprite(80);
    });
}

std::shared_ptr<engine::Sprite> Handle() {
    return Cached("handle", [] {
        Painter p(90, 200);
        p.UseUnits();
        // On this 90 by 200 canvas y runs to about 2.22. The metal rod covers 0 to 0.7 and the red
        // grip 0.7 to 2.2.
        p.RoundedRect({0.5f, 0.35f}, {0.12f, 0.35f}, 0.08f,
                      Paint::Linear({0, 0}, Color(0.55f, 0.58f, 0.65f), {1, 0}, Color(0.92f, 0.94f, 0.98f)));
        p.Circle({0.5f, 1.72f}, 0.38f, Paint::Solid(Color(0, 0, 0, 0.25f)), 0.05f, {0.02f, -0.05f});
        p.RoundedRect({0.5f, 1.45f}, {0.3f, 0.75f}, 0.28f,
                      Paint::Linear({0.2f, 0}, Color(0.95f, 0.25f, 0.3f), {0.8f, 0}, Color(0.7f, 0.08f, 0.15f)));
        p.RoundedRect({0.38f, 1.6f}, {0.06f, 0.45f}, 0.06f, Paint::Solid(Color(1, 1, 1, 0.4f)));
        return p.ToSprite(90);
    });
}

std::shared_ptr<engine::Sprite> CupBack() {
    return Cached("cupBack", [] {
        Painter p(200, 260);
        p.UseUnits();
        const float h = 1.3f;
        // The shadow on the counter comes first, so the half-clear cup is painted over it and lets
        // it show through.
        p.Ellipse({0.5f, 0.05f}, {0.4f, 0.04f}, Paint::Solid(Color(0, 0, 0, 0.3f)), 0, 0.04f);
        p.Polygon(CupOutline(0, h),
                  Paint::Linear({0, 0}, Color(0.8f, 0.9f, 0.98f, 0.4f), {1, 0}, Color(0.95f, 0.98f, 1.f, 0.3f)), 0.02f);
        return p.ToSprite(200);
    });
}

std::shared_ptr<engine::Sprite> CupMask() {
    return Cached("cupMask", [] {
        Painter p(200, 260);
        p.UseUnits();
        // The inset of 0.035 is larger than the 0.012 by which CupFront's wall line reaches
        // inwards, so the masked area stops short of the glass wall. The canvas and the 1.3 must
        // match CupBack and CupFront.
        p.Polygon(CupOutline(0.035f, 1.3f), Paint::Solid(Color::white), 0.01f);
        return p.ToSprite(200);
    });
}

std::shared_ptr<engine::Sprite> CupFront() {
    return Cached("cupFront", [] {
        Painter p(200, 260);
        p.UseUnits();
        const float h = 1.3f;
        // Built once outside the lambda, which refers to it for every point it is asked about;
        // calling CupOutline inside would allocate a new vector each time.
        const auto outline = CupOutline(0, h);
        p.Fill([&](Vector2 q) { return std::abs(Painter::PolygonDistance(q, outline)) - 0.012f; }, {0, 0, 1, h},
               Paint::Solid(Color(0.9f, 0.96f, 1.f, 0.85f)));
        // h - 0.06 is the top of the outline at zero inset, so this bright rim sits on the cup's
        // mouth and must follow any change in CupOutline.
        p.RoundedRect({0.5f, h - 0.06f}, {0.43f, 0.025f}, 0.025f, Paint::Solid(Color(1, 1, 1, 0.9f)));
        p.Polygon({{0.17f, h - 0.15f}, {0.22f, h - 0.15f}, {0.3f, 0.15f}, {0.26f, 0.15f}},
                  Paint::Solid(Color(1, 1, 1, 0.45f)), 0.01f);
        p.Polygon({{0.76f, h - 0.2f}, {0.78f, h - 0.2f}, {0.7f, 0.3f}, {0.69f, 0.3f}},
                  Paint::Solid(Color(1, 1, 1, 0.3f)), 0.005f);
        return p.ToSprite(200);
    });
}

std::shared_ptr<engine::Sprite> Straw() {
    return Cached("straw", [] {
        Painter p(60, 300);
        p.UseUnits();
        const float h = 5.f;
        p.RoundedRect({0.5f, h * 0.5f}, {0.25f, h * 0.5f - 0.05f}, 0.2f, Paint::Solid(Color::white));
        // Stripes repeat every 0.4 and rise 0.2 from left to right. The last one reaches y = 5.05
        // on the right, beyond the straw's end at 4.95.
        for (int i = 0; i < 12; ++i)
            p.Polygon({{0.25f, 0.3f + i * 0.4f},
                       {0.75f, 0.5f + i * 0.4f},
                       {0.75f, 0.65f + i * 0.4f},
                       {0.25f, 0.45f + i * 0.4f}},
                      Paint::Solid(Color(0.95f, 0.3f, 0.45f)));
        // Trims the stripes to the straw's rounded ends, so it must come after them and use the
        // same box as the white body.
        p.Mask([h](Vector2 q) { return Painter::BoxDistance(q, {0.5f, h * 0.5f}, {0.25f, h * 0.5f - 0.05f}, 0.2f); });
        return p.ToSprite(60);
    });
}

std::shared_ptr<engine::Sprite> Blob() {
    return Cached("blob", [] {
        Painter p(64, 64);
        p.UseUnits();
        // Painted white, so a colour multiplied onto it comes out unchanged. The radius plus the
        // 0.06 after the paint still ends at 0.48, inside the canvas.
        p.Circle({0.5f, 0.5f}, 0.42f, Paint::Solid(Color::white), 0.06f);
        return p.ToSprite(64);
    });
}

std::shared_ptr<engine::Sprite> BookPage() {
    return Cached("bookPage", [] {
        Painter p(240, 300);
        p.UseUnits();
        const float h = 1.25f;
        // A clipboard: brown board, white paper with ruled lines, a metal clip at the top.
        p.RoundedRect({0.5f, h * 0.5f - 0.01f}, {0.48f, h * 0.5f - 0.02f}, 0.06f, Paint::Solid(Color(0, 0, 0, 0.3f)), 0,
                      0.03f, {0.01f, -0.015f});
        p.RoundedRect({0.5f, h * 0.5f}, {0.48f, h * 0.5f - 0.02f}, 0.06f,
                      Paint::Linear({0, h}, Color(0.7f, 0.45f, 0.25f), {0, 0}, Color(0.55f, 0.33f, 0.18f)));
        // The paper spans y of about 0.04 to 1.14 and leaves the top of the board free for the
        // clip.
        p.RoundedRect({0.5f, h * 0.47f}, {0.42f, h * 0.44f}, 0.02f, Paint::Solid(Color(0.99f, 0.98f, 0.94f)));
        for (int i = 0; i < 9; ++i)
            p.Line({0.12f, 0.14f + i * 0.1f}, {0.88f, 0.14f + i * 0.1f}, 0.004f,
                   Paint::Solid(Color(0.55f, 0.7f, 0.9f, 0.5f)));
        p.Line({0.2f, 0.06f}, {0.2f, h - 0.1f}, 0.004f, Paint::Solid(Color(0.95f, 0.4f, 0.4f, 0.5f)));
        p.RoundedRect({0.5f, h - 0.06f}, {0.18f, 0.05f}, 0.03f,
                      Paint::Linear({0, h}, Color(0.95f, 0.96f, 0.98f), {0, h - 0.12f}, Color(0.55f, 0.58f, 0.62f)));
        return p.ToSprite(100);  // 2.4 by 3 units: the book at its own scale
    });
}

std::shared_ptr<engine::Sprite> BookGlass() {
    return Cached("bookGlass", [] {
        Painter p(120, 156);
        p.UseUnits();
        const auto outline = CupOutline(0, 1.3f);
        // The same outline as the real glass, with the same 1.3 height ratio, but the line is 0.05
        // wide instead of 0.024.
        p.Fill([&](Vector2 q) { return std::abs(Painter::PolygonDistance(q, outline)) - 0.025f; }, {0, 0, 1, 1.3f},
               Paint::Solid(Color(0.3f, 0.4f, 0.55f)));
        return p.ToSprite(120);
    });
}

std::shared_ptr<engine::Sprite> BookLayer() {
    return Cached("bookLayer", [] {
        Painter p(120, 26);
        p.UseUnits();
        // The canvas is only 26 / 120, or about 0.217, high; the bar fills y 0.008 to 0.208 of it,
        // leaving a sliver of margin above and below.
        p.RoundedRect({0.5f, 0.108f}, {0.44f, 0.1f}, 0.03f, Paint::Solid(Color::white));
        return p.ToSprite(120);
    });
}

std::shared_ptr<engine::Sprite> Dim() {
    return Cached("dim", [] {
        // The canvas colour is the whole picture, alpha included, so no shape is drawn and
        // UseUnits is not needed. The sprite is one unit square and has to be scaled to cover
        // more.
        Painter p(16, 16, Color(0.05f, 0.08f, 0.2f, 0.55f));
        return p.ToSprite(16);
    });
}

std::shared_ptr<engine::Sprite> Badge(bool right) {
    // Each result has its own key, since the captured flag changes both the colours and the sign.
    return Cached(right ? "badgeRight" : "badgeWrong", [right] {
        Painter p(256, 256);
        p.UseUnits();
        const Color a = right ? Color(0.45f, 0.9f, 0.35f) : Color(1.f, 0.4f, 0.35f);
        const Color b = right ? Color(0.15f, 0.6f, 0.2f) : Color(0.75f, 0.1f, 0.15f);
        p.Star({0.5f, 0.5f}, 0.48f, 0.4f, 14, Paint::Solid(Color(0, 0, 0, 0.25f)), 0, 0.03f);
        p.Star({0.5f, 0.52f}, 0.47f, 0.4f, 14, Paint::Radial({0.42f, 0.62f}, 0.6f, a, b));
        p.Ring({0.5f, 0.52f}, 0.33f, 0.025f, Paint::Solid(Color(1, 1, 1, 0.8f)));
        if (right) {
            // The two strokes of the tick share the point (0.45, 0.4), so they join without a gap.
            // The strokes of the cross below meet at (0.5, 0.52), the centre of the ring.
            p.Line({0.33f, 0.53f}, {0.45f, 0.4f}, 0.07f, Paint::Solid(Color::white));
            p.Line({0.45f, 0.4f}, {0.7f, 0.68f}, 0.07f, Paint::Solid(Color::white));
        } else {
            p.Line({0.36f, 0.38f}, {0.64f, 0.66f}, 0.07f, Paint::Solid(Color::white));
            p.Line({0.36f, 0.66f}, {0.64f, 0.38f}, 0.07f, Paint::Solid(Color::white));
        }
        return p.ToSprite(256);
    });
}

std::shared_ptr<engine::Sprite> ResetIcon() {
    return Cached("reset", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.48f}, 0.46f, Paint::Solid(Color(0, 0, 0, 0.25f)), 0.04f);
        p.Circle({0.5f, 0.5f}, 0.45f, Paint::Radial({0.4f, 0.62f}, 0.6f, Color::white, Color(0.88f, 0.9f, 0.95f)));
        // The arc covers 280 degrees and leaves a gap of 80 on the right. Its 60 degree end lies
        // near (0.62, 0.71), which is where the arrow head is drawn over it.
        p.Arc({0.5f, 0.5f}, 0.24f, 0.07f, 60, 340, Paint::Solid(Color(0.25f, 0.55f, 0.95f)));
        p.Polygon({{0.64f, 0.82f}, {0.76f, 0.6f}, {0.52f, 0.6f}}, Paint::Solid(Color(0.25f, 0.55f, 0.95f)));
        return p.ToSprite(128);
    });
}

// Paints on the caller's painter and neither caches nor makes a sprite. The straw comes before the
// slush, so the layers hide its lower end and it seems to stand in the cup.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(1.f, 0.78f, 0.86f), Color(0.55f, 0.75f, 1.f));
    // A tall cup with three layers of slush and a striped straw.
    const Color layers[3] = {FlavorColor(SlushFlavor::Blueberry), FlavorColor(SlushFlavor::Strawberry),
                             FlavorColor(SlushFlavor::Banana)};
    p.Line({0.58f, 0.6f}, {0.7f, 0.94f}, 0.045f, Paint::Solid(Color(0.95f, 0.3f, 0.45f)));
    p.Ellipse({0.5f, 0.12f}, {0.24f, 0.035f}, Paint::Solid(Color(0, 0, 0, 0.2f)), 0, 0.03f);
    for (int i = 0; i < 3; ++i) {
        const float y0 = 0.14f + i * 0.19f, y1 = y0 + 0.19f;
        // The half width grows by 0.25 per unit of height from 0.18 at the base. A layer's upper
        // width equals the next one's lower width, so the sides run straight: 0.18, 0.2275, 0.275,
        // 0.3225. The white ellipse at y = 0.71, half width 0.325, then caps the last layer.
        const float w0 = 0.18f + (y0 - 0.14f) * 0.25f, w1 = 0.18f + (y1 - 0.14f) * 0.25f;
        p.Polygon({{0.5f - w0, y0}, {0.5f + w0, y0}, {0.5f + w1, y1}, {0.5f - w1, y1}},
                  Paint::Linear({0.3f, 0}, Shade(layers[i], 0.85f), {0.7f, 0}, Mix(layers[i], Color::white, 0.25f)));
    }
    p.Ellipse({0.5f, 0.71f}, {0.325f, 0.05f}, Paint::Solid(Color(1, 1, 1, 0.9f)));
    p.Line({0.24f, 0.66f}, {0.33f, 0.18f}, 0.025f, Paint::Solid(Color(1, 1, 1, 0.5f)));
}

std::shared_ptr<engine::AudioClip> MachineHum() {
    return CachedClip("hum", [] {
        // Low-passed brown noise gives a dull rumble. The fixed seed is there to make the noise
        // repeatable, and the designated initializers here and below must keep the order in which
        // the parameter struct declares its fields.
        return synth::NoiseBed(
            {.color = synth::Noise::Brown, .seconds = 2.f, .volume = 0.35f, .lowpassHz = 700.f, .seed = 61},
            "SlushHum");
    });
}

std::shared_ptr<engine::AudioClip> Sip() {
    return CachedClip("sip", [] {
        return synth::Squish({.seconds = 0.3f, .frequency = 260, .wetness = 0.95f, .volume = 0.6f, .seed = 62}, "Sip");
    });
}

std::shared_ptr<engine::AudioClip> PageFlip() {
    return CachedClip("page", [] {
        return synth::Whoosh({.seconds = 0.22f, .lowHz = 900, .highHz = 3200, .volume = 0.4f, .seed = 63}, "PageFlip");
    });
}

}  // namespace games::slush::art
