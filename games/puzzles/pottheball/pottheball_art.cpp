/*
 * Paints the game's sprites and synthesizes its three sounds from numbers alone. Two painting
 * styles are used: the table and the room backgrounds compute a colour for each texel from its
 * position, while the pockets, balls, tutorial pages and buttons stack shapes on a Painter in 0 to
 * 1 units, back to front. Colours come from one palette by pocket index, so a ball and its pocket
 * match wherever they appear. Sprites and clips go through a cache keyed by name and, where there
 * are variants, by index or direction. The icon is the exception: it draws straight into the
 * caller's painter.
 */
#include "games/puzzles/pottheball/pottheball_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::pottheball::art {

using engine::Color;
using engine::Over;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

constexpr const char* kFolder = "pottheball";
// Texels per table unit. The table is 3.2 by 5.24 units, so its texture comes to 384 by 628
// texels, the fraction of 628.8 being cut off.
constexpr float kTablePpu = 120.f;

// The order is the pocket order and callers rely on it by number: 1 is blue, 2 is black and 4 is
// red in the pictures below.
const Color kColours[6] = {Color(0.56f, 0.25f, 0.78f), Color(0.16f, 0.42f, 0.92f), Color(0.1f, 0.1f, 0.12f),
                           Color(1.f, 0.8f, 0.12f),    Color(0.9f, 0.16f, 0.16f),  Color(0.14f, 0.66f, 0.28f)};
const Color kFelt(0.05f, 0.48f, 0.3f), kFeltDark(0.02f, 0.3f, 0.18f);
const Color kWood(0.45f, 0.24f, 0.1f), kWoodDark(0.28f, 0.13f, 0.05f);

Color Lighter(Color c, float t) { return Color::Lerp(c, Color::white, t); }
Color Darker(Color c, float t) { return Color::Lerp(c, Color::black, t); }

// Signed distance to a rounded rectangle centred on the origin: negative inside, 0 on the edge,
// positive outside. With half sizes 1.6 and 2.62 and radius 0.3, the centre gives -1.3 - 0.3 =
// -1.6, the distance to the nearest side. The table's zones are all cut by comparing such
// distances.
float RoundedBox(float x, float y, float hx, float hy, float r) {
    const float qx = std::fabs(x) - hx + r, qy = std::fabs(y) - hy + r;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// A wooden grain along y.
Color Wood(float x, float y, uint32_t seed) {
    const float grain = kit::Fbm(x * 1.5f, y * 14.f, seed);
    // The sine runs through one light and dark cycle in 2/9 of a unit of x, and adding the noise
    // to its phase bends the stripes so they don't look ruled.
    const float rings = 0.5f + 0.5f * std::sin((x * 9.f + grain * 4.f) * 3.14159f);
    return Color::Lerp(kWoodDark, kWood, 0.35f + 0.45f * rings + 0.2f * grain);
}

// Layers go on back to front: shadow, shaded body, white spot, shine. The shading and highlights
// scale with r, but the shadow's offset and blur are fixed in picture units, so a small ball shows
// relatively more shadow than a big one.
void PaintPoolBall(Painter& p, Color c, Vector2 o, float r) {
    p.Circle({o.x + 0.02f, o.y - 0.03f}, r, Paint::Solid({0, 0, 0, 0.3f}), 0.03f);
    p.Circle(o, r, Paint::Radial({o.x - r * 0.3f, o.y + r * 0.35f}, r * 1.5f, Lighter(c, 0.45f), Darker(c, 0.45f)));
    // The white spot where a ball's number sits, and the shine.
    p.Circle({o.x + r * 0.08f, o.y + r * 0.08f}, r * 0.32f, Paint::Solid(Color(0.97f, 0.97f, 0.95f)));
    p.Ellipse({o.x - r * 0.38f, o.y + r * 0.45f}, {r * 0.28f, r * 0.16f}, Paint::Solid({1, 1, 1, 0.7f}), 35.f,
              r * 0.06f);
}

}  // namespace

// Clamping keeps the array read in range: -1, the index of an unknown tag, gives purple, and 6
// gives green.
Color PoolColourOf(int colour) { return kColours[std::clamp(colour, 0, 5)]; }

std::shared_ptr<engine::Sprite> Table() {
    return kit::Cached<engine::Sprite>(kFolder, "table", [] {
        const int w = static_cast<int>(2 * kTableHalfWidth * kTablePpu),
                  h = static_cast<int>(2 * kTableHalfHeight * kTablePpu);
        auto tex = kit::PaintTexture(w, h, [=](float px, float py) {
            // Moves the origin to the table's centre and turns texels into table units: px 192
            // gives 192 / 120 - 1.6 = 0.
            const float x = px / kTablePpu - kTableHalfWidth, y = py / kTablePpu - kTableHalfHeight;
            const float outer = RoundedBox(x, y, kTableHalfWidth, kTableHalfHeight, 0.3f);
            if (outer > 0) return Color(0, 0, 0, 0);
            // From here the distance to the felt's edge picks the zone: below 0 is felt, 0 to 0.14
            // is cushion, and the rest is wooden rail.
            const float felt = RoundedBox(x, y, kFeltHalfWidth, kFeltHalfHeight, 0.04f);
            if (felt < 0) {
                // The felt: lit in the middle, a faint nap, the cushions' shadow along the edges.
                const float cx = x / kFeltHalfWidth, cy = y / kFeltHalfHeight;
                // cx and cy run from -1 to 1 over the felt, so the blend towards the dark green is
                // 0 at the centre, 0.5 at the middle of a side and 1 in a corner.
                Color c = Color::Lerp(Lighter(kFelt, 0.08f), kFeltDark, std::min(1.f, 0.5f * (cx * cx + cy * cy)));
                c = Color::Lerp(c, kFeltDark, 0.12f * kit::ValueNoise(px / 3.f, py / 3.f, 7));
                // The shadow is strongest, 0.35, at the cushion and fades out 0.12 units in: at
                // felt = -0.06 it is 0.175. The max stops it from going negative nearer the
                // middle.
                c = Over(c, Color(0, 0, 0, 0.35f * std::max(0.f, 1.f + felt / 0.12f)));
                // The head string and the spot.
                if (std::fabs(y + kFeltHalfHeight * 0.5f) < 0.008f) c = Over(c, Color(1, 1, 1, 0.25f));
                if (std::hypot(x, y - kFeltHalfHeight * 0.5f) < 0.03f) c = Over(c, Color(1, 1, 1, 0.5f));
                return c;
            }
            if (felt < 0.14f) {
                // The cushion: a green bevel falling to the felt.
                const float t = felt / 0.14f;
                // At the felt t is 0 and the darker green wins; at the rail t is 1 and the lighter
                // one does, which makes the cushion look sloped.
                return Color::Lerp(Lighter(kFelt, 0.05f), Darker(kFelt, 0.25f), 1.f - t);
            }
            // The rail: wood with a lit outer edge and brass diamonds.
            Color c = Wood(x, y, 3);
            if (outer > -0.05f) c = Color::Lerp(c, Lighter(kWood, 0.35f), 0.6f);
            const float rail = felt - 0.14f;
            c = Over(c, Color(0, 0, 0, 0.3f * std::max(0.f, 1.f - rail / 0.06f)));
            // Distance from the felt's edge to the middle of a side rail: 0.14 + 0.31 / 2 = 0.295.
            // The end rails below reuse it.
            const float midRail = 0.14f + (kTableHalfWidth - kFeltHalfWidth - 0.14f) * 0.5f;
            for (int k = -3; k <= 3; ++k) {
                // Adding the absolute distances makes each mark a diamond instead of a disc. Marks
                // sit 0.5375 units apart along a side, and k = 0 is skipped because the side
                // pocket lies there.
                const float dy = y - k * kFeltHalfHeight / 4.f, dx = std::fabs(x) - (kFeltHalfWidth + midRail);
                if (k != 0 && std::fabs(k) != 4 && std::fabs(dx) + std::fabs(dy) < 0.045f)
                    c = Color(0.93f, 0.84f, 0.55f);
            }
            // The step of 2 takes k from -1 to 1, giving two marks on each end rail, at x = -0.575
            // and 0.575.
            for (int k = -1; k <= 1; k += 2) {
                const float dx = x - k * kFeltHalfWidth / 2.f, dy = std::fabs(y) - (kFeltHalfHeight + midRail);
                if (std::fabs(dx) + std::fabs(dy) < 0.045f) c = Color(0.93f, 0.84f, 0.55f);
            }
            return c;
        });
        return engine::Sprite::Create(tex, kTablePpu);
    });
}

std::shared_ptr<engine::Sprite> Pocket(int colour, float diameter) {
    // The cache key carries the colour but not the diameter; the template passes the same 2 *
    // kPocketRadius for each of the six pockets.
    return kit::Cached<engine::Sprite>(kFolder, "pocket" + std::to_string(colour), [colour, diameter] {
        const Color c = PoolColourOf(colour);
        Painter p(128, 128);
        p.UseUnits();
        // A ring of the pocket's colour around the dark drop, its leather lip catching the light.
        p.Circle({0.5f, 0.5f}, 0.49f, Paint::Radial({0.4f, 0.62f}, 0.7f, Lighter(c, 0.35f), Darker(c, 0.35f)));
        // The black pocket gets a stronger white rim, since its own ring is nearly as dark as the
        // hole.
        p.Ring({0.5f, 0.5f}, 0.47f, 0.03f, Paint::Solid(Color(1, 1, 1, colour == 2 ? 0.5f : 0.3f)));
        p.Circle({0.5f, 0.5f}, 0.33f,
                 Paint::Radial({0.5f, 0.44f}, 0.36f, Color(0.01f, 0.01f, 0.02f), Color(0.1f, 0.1f, 0.1f)));
        p.Arc({0.5f, 0.5f}, 0.335f, 0.03f, 200.f, 340.f, Paint::Solid(Color(1, 1, 1, 0.25f)));
        // Dividing the 128 texels by the diameter makes the sprite exactly that many units wide,
        // in whatever units the caller measures.
        return p.ToSprite(128.f / diameter);
    });
}

std::shared_ptr<engine::Sprite> Ball(int colour) {
    return kit::Cached<engine::Sprite>(kFolder, "ball" + std::to_string(colour), [colour] {
        Painter p(96, 96);
        p.UseUnits();
        PaintPoolBall(p, PoolColourOf(colour), {0.5f, 0.5f}, 0.46f);
        // 96 texels over 0.6 units gives 160 texels per unit. The ball's disc has a radius of 0.46
        // * 0.6 = 0.276 units, leaving a thin margin for the soft shadow.
        return p.ToSprite(96.f / kBallDiameter);
    });
}

std::shared_ptr<engine::Sprite> Background(int index) {
    return kit::Cached<engine::Sprite>(kFolder, "background" + std::to_string(index), [index] {
        const int w = 270, h = 480;
        auto tex = kit::PaintTexture(w, h, [=](float px, float py) {
            // The patterns work in u and v from 0 to 1, so their counts of planks, tiles and slabs
            // don't depend on the texture's size.
            const float u = px / w, v = py / h;
            Color c;
            switch (index) {
                case 0: {  // a wooden floor of long planks
                    const float plank = std::floor(u * 6.f);
                    // Each of the six plank columns gets its own shift of up to 3 lengths, so the
                    // end joints don't line up across the floor.
                    const float shift = kit::Hash01(static_cast<int>(plank), 0, 5) * 3.f;
                    const float along = v * 2.f + shift;
                    c = Color::Lerp(
                        Color(0.36f, 0.2f, 0.1f), Color(0.58f, 0.36f, 0.18f),
                        0.5f + 0.35f * (kit::Fbm(u * 40.f, along * 4.f, 9) - 0.5f) +
                            0.25f * (kit::Hash01(static_cast<int>(plank), static_cast<int>(along), 6) - 0.5f));
                    if (std::fmod(u * 6.f, 1.f) < 0.03f || std::fmod(along, 1.f) < 0.006f) c = Darker(c, 0.5f);
                    break;
                }
                case 1: {  // blue and white tiles
                    const int tx = static_cast<int>(u * 8.f), ty = static_cast<int>(v * 14.f);
                    // The parity of column plus row gives the checkerboard. Eight by fourteen
                    // cells on 270 by 480 texels are about 34 texels each way, so the tiles look
                    // square.
                    const bool light = (tx + ty) % 2 == 0;
                    c = light ? Color(0.86f, 0.9f, 0.95f) : Color(0.2f, 0.36f, 0.62f);
                    const float gx = std::fmod(u * 8.f, 1.f), gy = std::fmod(v * 14.f, 1.f);
                    if (gx < 0.04f || gy < 0.04f) c = Color(0.7f, 0.72f, 0.76f);
                    break;
                }
                case 2: {  // a deep red carpet with a diamond pattern
                    // Distances from the cell's centre, 0 to 0.5 on each axis. Where they add up
                    // to about 0.35, the line below draws a gold diamond outline.
                    const float dx = std::fabs(std::fmod(u * 5.f, 1.f) - 0.5f),
                                dy = std::fabs(std::fmod(v * 9.f, 1.f) - 0.5f);
                    c = Color(0.45f, 0.06f, 0.1f);
                    if (std::fabs(dx + dy - 0.35f) < 0.04f) c = Color(0.78f, 0.58f, 0.22f);
                    c = Color::Lerp(c, Darker(c, 0.4f), 0.3f * kit::ValueNoise(px / 1.5f, py / 1.5f, 4));
                    break;
                }
                // Index 3 lands here, and so does any index outside 0 to 3, so an unexpected
                // number still gives a picture.
                default: {  // dark slate slabs
                    // Odd columns are shifted by half a slab. The gap test below repeats the same
                    // shift, so that the dark lines fall on the borders where the tone changes.
                    const int sx = static_cast<int>(u * 3.f), sy = static_cast<int>(v * 5.f + (sx % 2) * 0.5f);
                    const float tone = kit::Hash01(sx, sy, 8);
                    c = Color::Lerp(Color(0.18f, 0.2f, 0.23f), Color(0.3f, 0.33f, 0.36f), tone);
                    c = Color::Lerp(c, Darker(c, 0.4f), 0.4f * kit::Fbm(u * 12.f, v * 20.f, 2));
                    const float gx = std::fmod(u * 3.f, 1.f), gy = std::fmod(v * 5.f + (sx % 2) * 0.5f, 1.f);
                    if (gx < 0.012f || gy < 0.008f) c = Color(0.08f, 0.08f, 0.1f);
                    break;
                }
            }
            // A soft light over the table's middle.
            const float d = std::hypot(u - 0.5f, (v - 0.55f) * 1.4f);
            // The bottom corner (0, 0) has d of about 0.92, and times 1.1 that passes 1, so the
            // min holds it at the full darkening of 60% towards black.
            return Color::Lerp(c, Darker(c, 0.6f), std::min(1.f, d * 1.1f));
        });
        return engine::Sprite::Create(tex, 100.f);
    });
}

std::shared_ptr<engine::Sprite> TutorialPicture(int page) {
    return kit::Cached<engine::Sprite>(kFolder, "tutorial" + std::to_string(page), [page] {
        Painter p(256, 256);
        p.UseUnits();
        p.RoundedRect({0.5f, 0.5f}, {0.48f, 0.48f}, 0.08f, Paint::Linear({0, 0}, kFeltDark, {0, 1}, kFelt));
        if (page == 0) {
            // A phone tilted to the right, a ball rolling the same way.
            p.RoundedRect({0.5f, 0.52f}, {0.17f, 0.3f}, 0.04f, Paint::Solid(Color(0.15f, 0.15f, 0.18f)), -18.f);
            // The screen shares the phone body's centre and its -18 degree turn, so change both
            // together or it slides out of the frame.
            p.RoundedRect({0.5f, 0.52f}, {0.14f, 0.25f}, 0.02f, Paint::Solid(Color(0.55f, 0.8f, 0.95f)), -18.f);
            p.Arc({0.5f, 0.5f}, 0.4f, 0.025f, 60.f, 120.f, Paint::Solid(Color::white));
            p.Polygon({{0.73f, 0.88f}, {0.67f, 0.79f}, {0.78f, 0.8f}}, Paint::Solid(Color::white));
            PaintPoolBall(p, PoolColourOf(4), {0.78f, 0.2f}, 0.07f);
            p.Line({0.45f, 0.16f}, {0.66f, 0.19f}, 0.02f, Paint::Solid(Color(1, 1, 1, 0.6f)));
        } else if (page == 1) {
            // A red ball rolling into the red pocket.
            p.Circle({0.78f, 0.76f}, 0.14f, Paint::Solid(PoolColourOf(4)));
            p.Circle({0.78f, 0.76f}, 0.09f, Paint::Solid(Color(0.02f, 0.02f, 0.03f)));
            PaintPoolBall(p, PoolColourOf(4), {0.3f, 0.3f}, 0.1f);
            p.Line({0.42f, 0.42f}, {0.62f, 0.62f}, 0.03f, Paint::Solid(Color::white));
            p.Polygon({{0.68f, 0.68f}, {0.56f, 0.66f}, {0.66f, 0.56f}}, Paint::Solid(Color::white));
        } else {
            // A blue ball in the red pocket: a cross.
            p.Circle({0.5f, 0.55f}, 0.2f, Paint::Solid(PoolColourOf(4)));
            p.Circle({0.5f, 0.55f}, 0.13f, Paint::Solid(Color(0.02f, 0.02f, 0.03f)));
            PaintPoolBall(p, PoolColourOf(1), {0.5f, 0.55f}, 0.1f);
            p.Line({0.62f, 0.12f}, {0.86f, 0.36f}, 0.05f, Paint::Solid(Color(1.f, 0.3f, 0.3f)));
            p.Line({0.86f, 0.12f}, {0.62f, 0.36f}, 0.05f, Paint::Solid(Color(1.f, 0.3f, 0.3f)));
        }
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> GearSprite() {
    return kit::Cached<engine::Sprite>(kFolder, "gear", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.47f}, 0.47f, Paint::Solid(Color(0, 0, 0, 0.25f)), 0.04f);
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Solid(Color::white));
        const Color g(0.25f, 0.3f, 0.4f);
        // The eight points make the teeth. The disc that follows fills the star's body so just the
        // tips stick out, and the white one on top opens the hub.
        p.Star({0.5f, 0.5f}, 0.3f, 0.24f, 8, Paint::Solid(g));
        p.Circle({0.5f, 0.5f}, 0.24f, Paint::Solid(g));
        p.Circle({0.5f, 0.5f}, 0.1f, Paint::Solid(Color::white));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> CheckSprite() {
    return kit::Cached<engine::Sprite>(kFolder, "check", [] {
        Painter p(96, 96);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Solid(Color(0.14f, 0.66f, 0.28f)));
        p.Line({0.28f, 0.5f}, {0.44f, 0.34f}, 0.09f, Paint::Solid(Color::white));
        // Starts where the first stroke ends, at (0.44, 0.34), so the two join into one tick.
        p.Line({0.44f, 0.34f}, {0.74f, 0.68f}, 0.09f, Paint::Solid(Color::white));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> ArrowSprite(bool right) {
    return kit::Cached<engine::Sprite>(kFolder, right ? "arrowRight" : "arrowLeft", [right] {
        Painter p(96, 96);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Solid(Color(0.16f, 0.42f, 0.92f)));
        // Mirrors the triangle about x = 0.5: the tip lies at 0.7 for right and at 0.3 for left.
        const float s = right ? 1.f : -1.f;
        p.Polygon({{0.5f + 0.2f * s, 0.5f}, {0.5f - 0.12f * s, 0.72f}, {0.5f - 0.12f * s, 0.28f}},
                  Paint::Solid(Color::white), 0.03f);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::AudioClip> Clack() {
    return kit::Cached<engine::AudioClip>(kFolder, "clack", [] {
        return engine::synth::Click({.seconds = 0.03f, .frequency = 2600, .volume = 0.6f, .seed = 21},
                                    "PotTheBallClack");
    });
}

std::shared_ptr<engine::AudioClip> Drop() {
    return kit::Cached<engine::AudioClip>(kFolder, "drop", [] {
        return engine::synth::Thump({.seconds = 0.3f, .frequency = 140, .noise = 0.25f, .volume = 0.8f, .seed = 22},
                                    "PotTheBallDrop");
    });
}

std::shared_ptr<engine::AudioClip> WinChime() {
    return kit::Cached<engine::AudioClip>(kFolder, "win", [] {
        return engine::synth::Melody(engine::synth::Instrument::Marimba,
                                     {{67, 0.f, 0}, {72, 0.1f, 0}, {76, 0.2f, 0}, {79, 0.3f, 0}, {84, 0.42f, 0}}, 0.65f,
                                     "PotTheBallWin");
    });
}

// Neither switches to units nor makes a sprite, so the painter must arrive already in 0 to 1 units
// and the caller keeps the result.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.36f, 0.22f, 0.12f), Color(0.2f, 0.11f, 0.05f));
    p.RoundedRect({0.5f, 0.5f}, {0.38f, 0.38f}, 0.06f,
                  Paint::Radial({0.5f, 0.5f}, 0.55f, Lighter(kFelt, 0.15f), kFeltDark));
    // Two coloured pockets in the felt's corners, a red ball rolling into the red one.
    for (const auto& [at, colour] : {std::pair{Vector2{0.23f, 0.77f}, 4}, std::pair{Vector2{0.77f, 0.23f}, 1}}) {
        p.Circle(at, 0.1f,
                 Paint::Radial({at.x - 0.03f, at.y + 0.03f}, 0.14f, Lighter(PoolColourOf(colour), 0.3f),
                               Darker(PoolColourOf(colour), 0.3f)));
        p.Circle(at, 0.065f, Paint::Solid(Color(0.02f, 0.02f, 0.03f)));
    }
    p.Line({0.4f, 0.6f}, {0.58f, 0.42f}, 0.018f, Paint::Solid(Color(1, 1, 1, 0.45f)));
    // Lies on the diagonal between the two pockets, 0.11 from the red one on each axis, so it
    // reads as about to drop.
    PaintPoolBall(p, PoolColourOf(4), {0.34f, 0.66f}, 0.075f);
    PaintPoolBall(p, PoolColourOf(1), {0.64f, 0.5f}, 0.075f);
    PaintPoolBall(p, PoolColourOf(3), {0.45f, 0.32f}, 0.075f);
}

}  // namespace games::pottheball::art
