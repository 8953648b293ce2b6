/*
 * Paints the dish-washing game's pictures and synthesises its sounds in code instead of loading
 * files. A picture function hands a key and a lambda to Cached; the lambda sizes a Painter, picks
 * pixel or unit coordinates, paints and turns the result into a sprite. The sound functions take
 * the same path through CachedClip with one synth call each. Shapes are painted back to front, so
 * the order of the calls decides what covers what. DrawIcon stands apart: it paints into the
 * caller's Painter and stores nothing.
 */
#include "games/cleaning/dishes/dishes_art.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/assets/assets.h"
#include "engine/audio/synth.h"
#include "games/common/art.h"

namespace games::dishes::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;
namespace synth = engine::synth;

namespace {

// The key alone identifies a picture, so two drawings must not share one, and whatever the lambda
// captures has to show in it. With kind captured under a fixed key, every kind would get the
// picture that was painted first.
std::shared_ptr<engine::Sprite> Cached(const std::string& key, std::function<std::shared_ptr<engine::Sprite>()> make) {
    return engine::Assets::GetOrCreate<engine::Sprite>(key, make);
}
// Clips are stored as their own asset type, and their keys sit under "dishes/sound/", apart from
// the picture keys.
std::shared_ptr<engine::AudioClip> CachedClip(const std::string& key,
                                              std::function<std::shared_ptr<engine::AudioClip>()> make) {
    return engine::Assets::GetOrCreate<engine::AudioClip>(key, make);
}

// A t of 0 gives a and 1 gives b; t is not clamped, and alpha is blended along with the colour.
// Mixing 0.2 of black into a channel of 0.98 leaves 0.784.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A blobby splat: a ring of overlapping circles around a centre, in units.
void Splat(Painter& p, Vector2 c, float r, Color colour, int seed) {
    // Nine steps of 40 degrees close the ring, and the seed turns it and varies the radii. The
    // sine keeps each radius between 0.3r and 0.8r, and the centres lie at most 0.5r out, so a
    // splat never reaches beyond 1.3r. Callers need that much room around c.
    for (int i = 0; i < 9; ++i) {
        float a = (i * 40.f + seed * 17.f) * engine::Mathf::Deg2Rad;
        float rr = r * (0.55f + 0.25f * std::sin(seed * 3.1f + i * 1.7f));
        p.Circle({c.x + std::cos(a) * r * 0.5f, c.y + std::sin(a) * r * 0.45f}, rr, Paint::Solid(colour));
    }
    // Ring circles can be as small as 0.3r with centres up to 0.5r away, which could leave the
    // middle open; this one closes it.
    p.Circle(c, r * 0.7f, Paint::Solid(colour));
}

}  // namespace

std::shared_ptr<engine::Sprite> Wall() {
    return Cached("dishes/wall", [] {
        Painter p(270, 240);
        p.UsePixels();
        // RoundedRect takes a centre and half sizes, so (135, 120) given twice fills the whole 270
        // by 240 canvas.
        p.RoundedRect({135, 120}, {135, 120}, 0,
                      Paint::Linear({0, 240}, Color(0.78f, 0.9f, 0.93f), {0, 0}, Color(0.66f, 0.83f, 0.88f)));
        // Square tiles with light grout and a soft sheen on each.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 9; ++x) {
                // Tiles sit on a 30 pixel grid with the first centre at 15. Nine across make 270
                // and eight up make 240, so a change of canvas size needs new loop limits too.
                Vector2 c{15.f + x * 30, 15.f + y * 30};
                // A half size of 13.5 makes a 27 pixel tile in its 30 pixel cell, and the 3 pixels
                // left between neighbours show the background as grout.
                p.RoundedRect(c, {13.5f, 13.5f}, 3,
                              Paint::Linear({c.x - 13, c.y + 13}, Color(0.86f, 0.95f, 0.97f), {c.x + 13, c.y - 13},
                                            Color(0.72f, 0.87f, 0.91f)));
                p.Ellipse({c.x - 5, c.y + 6}, {6, 3}, Paint::Solid({1, 1, 1, 0.35f}), 30);
            }
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Counter() {
    return Cached("dishes/counter", [] {
        Painter p(270, 280);
        p.UsePixels();
        const Color wood(0.74f, 0.52f, 0.33f), woodDark(0.58f, 0.38f, 0.23f);
        // Cabinet front with two doors and handles.
        p.RoundedRect({135, 110}, {135, 110}, 0, Paint::Linear({0, 220}, wood, {0, 0}, woodDark));
        // The door centres lie 67 pixels either side of the middle at 135.
        for (float x : {68.f, 202.f}) {
            // The dark panel is 4 pixels wider than the door on each side and reaches 6 below but
            // only 2 above, so what stays visible reads as a shadowed gap.
            p.RoundedRect({x, 92}, {60, 82}, 8, Paint::Solid({0.35f, 0.2f, 0.1f, 0.35f}));
            p.RoundedRect({x, 94}, {56, 78}, 7,
                          Paint::Linear({0, 170}, Color(0.8f, 0.58f, 0.38f), {0, 20}, Color(0.66f, 0.45f, 0.28f)));
            // Each handle moves towards the middle of the cabinet: the left door's goes to 68 + 44
            // = 112, the right one's to 202 - 44 = 158.
            p.RoundedRect({x + (x < 135 ? 44.f : -44.f), 128}, {4, 16}, 4, Paint::Solid(Color(0.85f, 0.86f, 0.9f)));
        }
        // The ledge the sponge and bottles stand on.
        p.RoundedRect({135, 200}, {135, 7}, 3, Paint::Solid(Color(0.9f, 0.9f, 0.92f)));
        // Worktop with the sink's steel rim cut into it.
        p.RoundedRect({135, 254}, {135, 26}, 0,
                      Paint::Linear({0, 280}, Color(0.97f, 0.97f, 0.98f), {0, 228}, Color(0.83f, 0.84f, 0.87f)));
        // The rim spans y 250 to 274 and the blue basin painted next spans 257 to 271, so steel
        // stays visible all round it. Both must stay inside the worktop, which runs from 228 to
        // 280.
        p.RoundedRect({135, 262}, {92, 12}, 8,
                      Paint::Linear({0, 274}, Color(0.55f, 0.6f, 0.66f), {0, 250}, Color(0.8f, 0.84f, 0.88f)));
        p.RoundedRect({135, 264}, {84, 7}, 6,
                      Paint::Linear({0, 271}, Color(0.35f, 0.55f, 0.66f), {0, 257}, Color(0.58f, 0.8f, 0.9f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Faucet() {
    return Cached("dishes/faucet", [] {
        Painter p(128, 256);
        p.UsePixels();
        // One gradient across the whole picture is shared by all the parts, so they shade as a
        // single piece of metal and the joints don't show.
        const Paint steel = Paint::Linear({20, 0}, Color(0.62f, 0.66f, 0.72f), {108, 0}, Color(0.93f, 0.95f, 0.97f));
        p.RoundedRect({84, 40}, {22, 40}, 8, steel);
        // The half circle ends at x = 56 + 44 = 100 and 56 - 44 = 12, both at y = 150. The upright
        // at x 100 reaches up to 152 and the spout at x 12 up to 150, so moving the arc means
        // moving both.
        p.Arc({56, 150}, 44, 18, 0, 180, steel);
        p.RoundedRect({100, 110}, {9, 42}, 6, steel);
        p.RoundedRect({12, 132}, {9, 18}, 6, steel);
        p.Circle({84, 92}, 16, steel);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Dish(int kind) {
    // kind is captured by value, so the lambda does not depend on this call's argument staying
    // alive.
    return Cached("dishes/dish" + std::to_string(kind), [kind] {
        Painter p(360, 360);
        p.UseUnits();
        const Vector2 c{0.5f, 0.5f};
        // The shadow is slightly larger and lower than the dish: its bottom edge is at 0, the
        // dish's at 0.03. It has to be painted first.
        p.Circle({0.5f, 0.48f}, 0.48f, Paint::Solid({0.1f, 0.2f, 0.3f, 0.3f}), 0.03f);  // shadow
        if (kind == 1) {
            // A deep bowl: bright glaze outside, a lighter well inside.
            p.Circle(c, 0.47f, Paint::Radial({0.42f, 0.6f}, 0.6f, Color(1.f, 0.8f, 0.35f), Color(0.93f, 0.55f, 0.16f)));
            // The well's highlight lies to the lower right while the outside's lies to the upper
            // left. The opposed light is what makes the inside look hollow; the plates below use
            // the same trick.
            p.Circle(c, 0.36f,
                     Paint::Radial({0.55f, 0.42f}, 0.45f, Color(1.f, 0.97f, 0.9f), Color(0.95f, 0.86f, 0.7f)));
            p.Ring(c, 0.36f, 0.012f, Paint::Solid(Color(0.85f, 0.5f, 0.18f, 0.8f)));
        } else {
            // Kind 0 is the white plate with a blue rim. Any other kind that gets here is cream
            // with a red rim, and only kind 2 also gets the flowers.
            const Color plate = kind == 0 ? Color(0.98f, 0.99f, 1.f) : Color(1.f, 0.96f, 0.86f);
            const Color rim = kind == 0 ? Color(0.2f, 0.45f, 0.85f) : Color(0.85f, 0.3f, 0.35f);
            // The edge is the plate colour moved 35% towards grey: for kind 0, red falls from 0.98
            // to 0.882.
            p.Circle(c, 0.47f, Paint::Radial({0.4f, 0.62f}, 0.7f, plate, Mix(plate, Color(0.7f, 0.75f, 0.82f), 0.35f)));
            p.Ring(c, 0.44f, 0.025f, Paint::Solid(rim));
            p.Ring(c, 0.34f, 0.01f, Paint::Solid(Mix(rim, plate, 0.5f)));
            p.Circle(c, 0.33f, Paint::Radial({0.56f, 0.44f}, 0.5f, plate, Mix(plate, Color(0.8f, 0.84f, 0.9f), 0.25f)));
            if (kind == 2)
                for (int i = 0; i < 8; ++i) {
                    float a = i * 45.f * engine::Mathf::Deg2Rad;
                    // Eight flowers, 45 degrees apart, sit at radius 0.39, midway between the
                    // rings at 0.34 and 0.44.
                    Vector2 f{0.5f + std::cos(a) * 0.39f, 0.5f + std::sin(a) * 0.39f};
                    for (int k = 0; k < 5; ++k) {
                        // Five petals lie 72 degrees apart. The extra 20 degrees per flower turns
                        // each one a little, so they don't look stamped.
                        float b = (k * 72.f + i * 20.f) * engine::Mathf::Deg2Rad;
                        p.Circle({f.x + std::cos(b) * 0.018f, f.y + std::sin(b) * 0.018f}, 0.014f, Paint::Solid(rim));
                    }
                    p.Circle(f, 0.009f, Paint::Solid(Color(1.f, 0.8f, 0.3f)));
                }
        }
        p.Ellipse({0.33f, 0.7f}, {0.12f, 0.05f}, Paint::Solid({1, 1, 1, 0.5f}), 35, 0.02f);  // glint
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Stain(int kind) {
    // The key holds the full kind although the colour repeats after four. Kinds 0 and 4 share a
    // colour but differ in shape, because kind also seeds the splats; kinds 3 and 7 come out
    // alike.
    return Cached("dishes/stain" + std::to_string(kind), [kind] {
        Painter p(128, 128);
        p.UseUnits();
        static const Color kColours[] = {Color(0.72f, 0.16f, 0.08f, 0.92f), Color(0.9f, 0.62f, 0.1f, 0.92f),
                                         Color(0.36f, 0.2f, 0.1f, 0.92f), Color(0.66f, 0.5f, 0.28f, 0.95f)};
        // kind must not be negative: -1 % 4 is -1 in C++, which would read before the start of the
        // table.
        const Color c = kColours[kind % 4];
        if (kind % 4 == 3) {
            for (int i = 0; i < 14; ++i) {
                // Steps of 2.4 radians, about 137.5 degrees, keep the crumbs from lining up in
                // spokes. r cycles through five values from 0.08 to 0.18, so a crumb's centre lies
                // at most 0.18 * 2.2 = 0.396 from the middle and stays on the canvas.
                float a = i * 2.4f, r = 0.08f + 0.025f * (i % 5);
                p.Circle({0.5f + std::cos(a) * r * 2.2f, 0.5f + std::sin(a) * r * 1.8f}, 0.03f + 0.012f * (i % 3),
                         Paint::Solid(c));
            }
            // The factor 7 modulo 5 shuffles the heights to 0, 2, 4, 1, 3, 0 steps, so the green
            // flecks don't climb in a straight line.
            for (int i = 0; i < 6; ++i)
                p.Ellipse({0.35f + i * 0.06f, 0.35f + ((i * 7) % 5) * 0.07f}, {0.03f, 0.012f},
                          Paint::Solid(Color(0.25f, 0.6f, 0.2f)), i * 50.f);
        } else {
            // With r = 0.3 the splat reaches at most 0.39 from the centre, inside the canvas edge
            // at 0.5. A larger r would soon be cut off.
            Splat(p, {0.5f, 0.5f}, 0.3f, c, kind);
            // The seed is shifted by 5 so the small splash is not a scaled copy of the large one.
            Splat(p, {0.74f, 0.3f}, 0.1f, c, kind + 5);
            p.Ellipse({0.42f, 0.58f}, {0.1f, 0.05f}, Paint::Solid({1, 1, 1, 0.25f}), 20);
        }
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> WaterDrop() {
    return Cached("dishes/drop", [] {
        Painter p(96, 96);
        p.UseUnits();
        // The first element has to be spelled as std::tuple: it fixes the list's type, and the
        // bare braces after it are converted to that type.
        for (auto [x, y, r] : {std::tuple{0.42f, 0.5f, 0.2f}, {0.7f, 0.68f, 0.11f}, {0.66f, 0.3f, 0.08f}}) {
            p.Circle({x, y - 0.02f}, r, Paint::Solid({0.05f, 0.2f, 0.4f, 0.25f}), 0.02f);
            // The gradient centre and the glint are offset by fractions of r, so drops of every
            // size look lit from the same upper left.
            p.Circle({x, y}, r,
                     Paint::Radial({x - r * 0.3f, y + r * 0.3f}, r * 1.4f, Color(0.85f, 0.95f, 1.f, 0.85f),
                                   Color(0.4f, 0.7f, 0.95f, 0.75f)));
            p.Circle({x - r * 0.35f, y + r * 0.35f}, r * 0.25f, Paint::Solid({1, 1, 1, 0.9f}));
        }
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Foam() {
    return Cached("dishes/foam", [] {
        Painter p(256, 256);
        p.UseUnits();
        for (int i = 0; i < 40; ++i) {
            // The golden angle with a square-root radius spreads the 40 bubbles evenly over a disc
            // instead of crowding the centre. r runs from about 0.04 at i = 0 to 0.358 at i = 39,
            // so even the largest bubble stays within 0.44 of the middle.
            float a = i * 2.39996f, r = 0.36f * std::sqrt((i + 0.5f) / 40.f);
            Vector2 c{0.5f + std::cos(a) * r, 0.5f + std::sin(a) * r};
            // The remainder runs 0, 3, 2, 1, giving sizes from 0.05 to 0.08 without any random
            // source.
            float size = 0.05f + 0.03f * ((i * 7) % 4) / 3.f;
            p.Circle(c, size,
                     Paint::Radial({c.x - size * 0.3f, c.y + size * 0.3f}, size * 1.3f, Color(1, 1, 1, 0.95f),
                                   Color(0.85f, 0.92f, 1.f, 0.7f)));
            // The thin outline keeps white bubbles distinct where they overlap.
            p.Ring(c, size, 0.006f, Paint::Solid(Color(0.7f, 0.8f, 0.95f, 0.6f)));
        }
        return p.ToSprite();
    });
}

namespace {
// Both sides of the sponge share this body, so its outline stays the same when one picture
// replaces the other; only the colours of the upper face are passed in. Callers add their own
// texture on top.
void SpongeBody(Painter& p, Color top, Color topDark) {
    p.RoundedRect({0.5f, 0.46f}, {0.46f, 0.3f}, 0.08f, Paint::Solid({0.2f, 0.15f, 0.05f, 0.3f}), 0, 0.03f);
    // The soft foam body, its pores, and the coloured side facing up.
    p.RoundedRect({0.5f, 0.45f}, {0.44f, 0.22f}, 0.08f,
                  Paint::Linear({0, 0.67f}, Color(1.f, 0.9f, 0.35f), {0, 0.23f}, Color(0.95f, 0.72f, 0.15f)));
    // The fractional part of i * 0.37 scatters the pores across the width: i = 3 gives 1.11, so
    // 0.11, and x = 0.12 + 0.11 * 0.76 = 0.204. The pattern is the same on every run.
    for (int i = 0; i < 18; ++i)
        p.Circle({0.12f + (i * 0.37f - std::floor(i * 0.37f)) * 0.76f, 0.3f + ((i * 7) % 6) * 0.04f},
                 0.012f + 0.006f * (i % 3), Paint::Solid(Color(0.85f, 0.6f, 0.1f, 0.7f)));
    // This layer starts at y 0.56, above the pores' highest centres at 0.5, and covers the top of
    // the foam, which ends at 0.67.
    p.RoundedRect({0.5f, 0.66f}, {0.44f, 0.1f}, 0.06f, Paint::Linear({0, 0.76f}, top, {0, 0.56f}, topDark));
}
}  // namespace

std::shared_ptr<engine::Sprite> SpongeFront() {
    return Cached("dishes/sponge/front", [] {
        Painter p(256, 192);
        p.UseUnits();
        SpongeBody(p, Color(0.3f, 0.72f, 0.35f), Color(0.16f, 0.52f, 0.24f));
        // The slanted scratches run from y 0.58 to 0.74, inside the green face that spans 0.56 to
        // 0.76.
        for (int i = 0; i < 12; ++i)
            p.Line({0.1f + i * 0.07f, 0.58f}, {0.16f + i * 0.07f, 0.74f}, 0.006f,
                   Paint::Solid(Color(0.1f, 0.4f, 0.18f, 0.6f)));
        return p.ToSprite(100.f * 256.f / 256.f);
    });
}

std::shared_ptr<engine::Sprite> SpongeBack() {
    return Cached("dishes/sponge/back", [] {
        Painter p(256, 192);
        p.UseUnits();
        SpongeBody(p, Color(1.f, 0.86f, 0.3f), Color(0.95f, 0.72f, 0.18f));
        // Lather clinging to the side that rubs.
        for (int i = 0; i < 9; ++i)
            p.Circle({0.14f + i * 0.09f, 0.25f + 0.03f * (i % 2)}, 0.04f, Paint::Solid({1, 1, 1, 0.85f}));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> GelBlob() {
    return Cached("dishes/gel", [] {
        Painter p(64, 64);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.4f,
                 Paint::Radial({0.4f, 0.62f}, 0.5f, Color(0.75f, 1.f, 0.7f, 0.95f), Color(0.2f, 0.75f, 0.35f, 0.9f)));
        p.Circle({0.38f, 0.62f}, 0.1f, Paint::Solid({1, 1, 1, 0.8f}));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Bottle(int kind) {
    return Cached("dishes/bottle" + std::to_string(kind), [kind] {
        Painter p(128, 256);
        p.UseUnits();  // 1 across, 2 up
        // Kind 0 is green with a yellow cap; every other kind is blue with a pink cap, each stored
        // under its own key.
        const Color body = kind == 0 ? Color(0.3f, 0.8f, 0.4f, 0.95f) : Color(0.3f, 0.62f, 0.95f, 0.95f);
        const Color deep = kind == 0 ? Color(0.1f, 0.52f, 0.22f, 0.95f) : Color(0.12f, 0.38f, 0.75f, 0.95f);
        const Color cap = kind == 0 ? Color(0.98f, 0.85f, 0.2f) : Color(1.f, 0.45f, 0.5f);
        // The parts are stacked with small overlaps so no gap opens: the body ends at y 1.46 and
        // the neck starts at 1.42, the neck ends at 1.62 and the cap starts at 1.61. The nozzle
        // begins where the cap ends, at 1.87, and stops at 1.99, just under the canvas top of 2.
        p.RoundedRect({0.5f, 0.78f}, {0.4f, 0.68f}, 0.16f, Paint::Linear({0.1f, 0}, deep, {0.9f, 0}, body));
        p.RoundedRect({0.5f, 1.52f}, {0.2f, 0.1f}, 0.05f, Paint::Linear({0.3f, 0}, deep, {0.7f, 0}, body));
        p.RoundedRect({0.5f, 1.74f}, {0.17f, 0.13f}, 0.05f,
                      Paint::Linear({0, 1.87f}, cap, {0, 1.6f}, Mix(cap, Color::black, 0.2f)));
        p.RoundedRect({0.5f, 1.93f}, {0.05f, 0.06f}, 0.03f, Paint::Solid(Mix(cap, Color::black, 0.25f)));  // nozzle
        // The label: a white card with a lemon and bubbles.
        p.RoundedRect({0.5f, 0.78f}, {0.3f, 0.28f}, 0.06f, Paint::Solid(Color(0.98f, 0.98f, 0.95f)));
        p.Circle({0.5f, 0.8f}, 0.14f, Paint::Solid(Color(1.f, 0.85f, 0.2f)));
        p.Ellipse({0.5f, 0.8f}, {0.14f, 0.1f}, Paint::Solid(Color(1.f, 0.93f, 0.45f)));
        for (auto [x, y, r] : {std::tuple{0.3f, 0.98f, 0.04f}, {0.7f, 0.62f, 0.05f}, {0.68f, 0.95f, 0.03f}})
            p.Ring({x, y}, r, 0.012f, Paint::Solid(deep));
        p.RoundedRect({0.26f, 0.95f}, {0.04f, 0.45f}, 0.04f, Paint::Solid({1, 1, 1, 0.35f}));  // shine
        return p.ToSprite(64.f, {0.5f, 0.5f});
    });
}

std::shared_ptr<engine::Sprite> Towel() {
    return Cached("dishes/towel", [] {
        Painter p(192, 240);
        // Units are measured by the width, so this 192 by 240 canvas runs up to y = 1.25. That is
        // why the cloth may reach 1.1.
        p.UseUnits();
        const Color cloth(0.98f, 0.96f, 0.92f), stripe(0.9f, 0.3f, 0.35f);
        p.RoundedRect({0.5f, 0.58f}, {0.42f, 0.52f}, 0.06f, Paint::Solid({0.2f, 0.1f, 0.1f, 0.25f}), 0, 0.03f,
                      {0.01f, -0.02f});
        p.RoundedRect({0.5f, 0.6f}, {0.4f, 0.5f}, 0.05f,
                      Paint::Linear({0, 1.1f}, cloth, {0, 0.1f}, Color(0.9f, 0.88f, 0.84f)));
        for (float y : {0.32f, 0.42f, 0.9f}) p.RoundedRect({0.5f, y}, {0.4f, 0.025f}, 0.01f, Paint::Solid(stripe));
        // The folds and the fringe.
        p.Line({0.3f, 1.0f}, {0.3f, 0.2f}, 0.01f, Paint::Solid({0.6f, 0.55f, 0.5f, 0.35f}));
        p.Line({0.7f, 1.0f}, {0.7f, 0.2f}, 0.01f, Paint::Solid({0.6f, 0.55f, 0.5f, 0.35f}));
        // The strands start at y 0.12, a little inside the cloth's lower edge at 0.1, so they look
        // attached to it.
        for (int i = 0; i < 12; ++i)
            p.Line({0.14f + i * 0.066f, 0.12f}, {0.14f + i * 0.066f, 0.06f}, 0.012f, Paint::Solid(cloth));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Bubble() {
    return Cached("dishes/bubble", [] {
        Painter p(64, 64);
        p.UseUnits();
        // Alpha rises from 0.15 in the middle to 0.65 at the edge, which makes a thin shell you
        // can see through instead of a solid ball.
        p.Circle({0.5f, 0.5f}, 0.44f,
                 Paint::Radial({0.5f, 0.5f}, 0.44f, Color(0.85f, 0.95f, 1.f, 0.15f), Color(0.75f, 0.88f, 1.f, 0.65f)));
        p.Circle({0.36f, 0.64f}, 0.1f, Paint::Solid({1, 1, 1, 0.9f}));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Ribbon() {
    return Cached("dishes/ribbon", [] {
        Painter p(192, 96);
        p.UsePixels();
        // The shadow has the ribbon's shape, set 6 pixels lower.
        p.RoundedRect({96, 44}, {88, 38}, 36, Paint::Solid({0.05f, 0.15f, 0.3f, 0.3f}), 0, 6);
        p.RoundedRect({96, 50}, {88, 38}, 36,
                      Paint::Linear({0, 88}, Color(0.3f, 0.7f, 1.f), {0, 12}, Color(0.15f, 0.45f, 0.88f)));
        p.RoundedRect({96, 50}, {84, 34}, 32, Paint::Solid({1, 1, 1, 0.0f}));
        p.RoundedRect({96, 70}, {76, 10}, 10, Paint::Solid({1, 1, 1, 0.22f}));
        // The 44s equal the 8 pixel margin plus the corner radius of 36, the point where the
        // rounded end turns straight. Change them together with the shape.
        return p.ToSprite(100.f, {0.5f, 0.5f}, {44, 44, 44, 44});
    });
}

std::shared_ptr<engine::Sprite> Bar() {
    return Cached("dishes/bar", [] {
        Painter p(64, 32);
        p.UsePixels();
        // The radius equals the half height of 14, so the ends are full half circles.
        p.RoundedRect({32, 16}, {30, 14}, 14, Paint::Solid(Color::white));
        return p.ToSprite(100.f, {0.5f, 0.5f}, {15, 15, 15, 15});
    });
}

std::shared_ptr<engine::Sprite> RoundButton() {
    return Cached("dishes/roundbutton", [] {
        Painter p(160, 160);
        p.UseUnits();
        // The shadow's bottom edge lies at 0.02 and the button's at 0.07, which leaves a soft
        // crescent below it.
        p.Circle({0.5f, 0.46f}, 0.44f, Paint::Solid({0, 0, 0, 0.25f}), 0.04f);
        p.Circle({0.5f, 0.5f}, 0.43f, Paint::Linear({0, 0.93f}, Color::white, {0, 0.07f}, Color(0.88f, 0.91f, 0.96f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> SpeakerIcon() {
    return Cached("dishes/speaker", [] {
        Painter p(128, 128);
        p.UseUnits();
        const Paint ink = Paint::Solid(Color(0.2f, 0.45f, 0.85f));
        p.RoundedRect({0.3f, 0.5f}, {0.08f, 0.1f}, 0.02f, ink);
        // The cone's tip lies inside the box, so the two merge, and its wide side at x 0.52 is
        // also the centre of both sound waves.
        p.Polygon({{0.3f, 0.5f}, {0.52f, 0.72f}, {0.52f, 0.28f}}, ink, 0.02f);
        p.Arc({0.52f, 0.5f}, 0.12f, 0.045f, -50, 50, ink);
        p.Arc({0.52f, 0.5f}, 0.23f, 0.045f, -50, 50, ink);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> VibrateIcon() {
    return Cached("dishes/vibrate", [] {
        Painter p(128, 128);
        p.UseUnits();
        const Paint ink = Paint::Solid(Color(0.2f, 0.45f, 0.85f));
        p.RoundedRect({0.5f, 0.5f}, {0.13f, 0.22f}, 0.04f, ink);
        p.RoundedRect({0.5f, 0.52f}, {0.09f, 0.15f}, 0.02f, Paint::Solid(Color(0.85f, 0.92f, 1.f)));
        // The sign mirrors the bars around the phone. The outer pair is shorter, 0.14 against
        // 0.24, so the shaking seems to fade outwards.
        for (float s : {-1.f, 1.f}) {
            p.Line({0.5f + s * 0.2f, 0.38f}, {0.5f + s * 0.2f, 0.62f}, 0.035f, ink);
            p.Line({0.5f + s * 0.28f, 0.43f}, {0.5f + s * 0.28f, 0.57f}, 0.035f, ink);
        }
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> NextDishIcon() {
    return Cached("dishes/nextdish", [] {
        Painter p(128, 128);
        p.UseUnits();
        const Paint ink = Paint::Solid(Color(0.2f, 0.6f, 0.35f));
        // The arc leaves an 80 degree gap on the right. The arrowhead sits over its 40 degree end,
        // near (0.67, 0.64), so changing the radius or start angle means moving the triangle as
        // well.
        p.Arc({0.5f, 0.5f}, 0.22f, 0.06f, 40, 320, ink);
        p.Polygon({{0.68f, 0.72f}, {0.82f, 0.56f}, {0.62f, 0.54f}}, ink, 0.01f);
        p.Circle({0.5f, 0.5f}, 0.09f, Paint::Solid(Color(0.85f, 0.9f, 1.f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> OffMark() {
    return Cached("dishes/off", [] {
        Painter p(128, 128);
        p.UseUnits();
        // Only the stroke is painted. The canvas matches the speaker and vibrate icons, 128 by 128
        // in units, so it crosses their middle when laid over either at the same size.
        p.Line({0.25f, 0.22f}, {0.75f, 0.78f}, 0.07f, Paint::Solid(Color(0.92f, 0.25f, 0.3f)));
        return p.ToSprite();
    });
}

// The coordinates are unit fractions, and no coordinate mode is set in this function itself.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.62f, 0.86f, 0.98f), Color(0.3f, 0.6f, 0.92f));
    // A plate half clean, a sponge and bubbles.
    p.Circle({0.48f, 0.5f}, 0.33f, Paint::Solid({0.05f, 0.15f, 0.35f, 0.3f}), 0.03f, {0.01f, -0.02f});
    p.Circle({0.48f, 0.52f}, 0.32f, Paint::Radial({0.4f, 0.62f}, 0.45f, Color::white, Color(0.82f, 0.86f, 0.92f)));
    p.Ring({0.48f, 0.52f}, 0.29f, 0.02f, Paint::Solid(Color(0.2f, 0.45f, 0.85f)));
    // By the 1.3r limit of Splat, both stains stay inside the plate's radius of 0.32: the first
    // reaches at most 0.27 from its centre, the second about 0.25.
    Splat(p, {0.38f, 0.42f}, 0.1f, Color(0.72f, 0.2f, 0.08f, 0.9f), 1);
    Splat(p, {0.58f, 0.64f}, 0.07f, Color(0.9f, 0.62f, 0.1f, 0.9f), 2);
    p.RoundedRect({0.7f, 0.3f}, {0.17f, 0.09f}, 0.04f, Paint::Solid({0.2f, 0.1f, 0, 0.3f}), -20, 0.02f,
                  {0.01f, -0.015f});
    p.RoundedRect({0.7f, 0.3f}, {0.17f, 0.09f}, 0.04f,
                  Paint::Linear({0, 0.4f}, Color(1.f, 0.9f, 0.35f), {0, 0.2f}, Color(0.95f, 0.7f, 0.15f)), -20);
    // The green face shares the sponge's -20 degree turn. Its offset of (0.02, 0.06) points along
    // the sponge's tilted up direction, so changing the angle means working out this centre again.
    p.RoundedRect({0.72f, 0.36f}, {0.16f, 0.035f}, 0.03f, Paint::Solid(Color(0.25f, 0.65f, 0.3f)), -20);
    for (auto [x, y, r] :
         {std::tuple{0.78f, 0.58f, 0.06f}, {0.86f, 0.72f, 0.04f}, {0.2f, 0.78f, 0.05f}, {0.27f, 0.86f, 0.03f}}) {
        p.Circle({x, y}, r, Paint::Solid({1, 1, 1, 0.55f}));
        p.Circle({x - r * 0.3f, y + r * 0.3f}, r * 0.3f, Paint::Solid(Color::white));
    }
}

std::shared_ptr<engine::AudioClip> SinkBubbles() {
    return CachedClip("dishes/sound/bubbles", [] {
        // Designated initialisers must follow the order in which the struct declares its fields,
        // or this does not compile.
        return synth::NoiseBed({.color = synth::Noise::Brown, .seconds = 4.f, .volume = 0.12f, .lowpassHz = 900.f},
                               "SinkBubbles");
    });
}

std::shared_ptr<engine::AudioClip> Splash() {
    return CachedClip("dishes/sound/splash", [] {
        // Splash, the two rubbing sounds and the pour use the seeds 41 to 44, one each, so no two
        // of them start from the same value.
        return synth::Whoosh({.seconds = 0.5f, .lowHz = 2500, .highHz = 500, .volume = 0.55f, .seed = 41}, "Splash");
    });
}

std::shared_ptr<engine::AudioClip> Win() {
    return CachedClip("dishes/sound/win", [] {
        // Four notes, each numbered higher than the last and placed 0.1 later; only the last has a
        // non-zero third value.
        return synth::Melody(synth::Instrument::Bell, {{79, 0.f, 0}, {84, 0.1f, 0}, {88, 0.2f, 0}, {91, 0.3f, 0.6f}},
                             0.55f, "Win");
    });
}

std::shared_ptr<engine::AudioClip> SpongeRub() {
    return CachedClip("dishes/sound/rub", [] {
        return synth::Squish({.seconds = 0.22f, .frequency = 220, .wetness = 0.85f, .volume = 0.5f, .seed = 42},
                             "SpongeRub");
    });
}

std::shared_ptr<engine::AudioClip> TowelRub() {
    return CachedClip("dishes/sound/towel", [] {
        // The same generator as the sponge's sound, told apart mainly by wetness, 0.1 here against
        // 0.85, and by a higher frequency.
        return synth::Squish({.seconds = 0.2f, .frequency = 320, .wetness = 0.1f, .volume = 0.45f, .seed = 43},
                             "TowelRub");
    });
}

std::shared_ptr<engine::AudioClip> Pour() {
    return CachedClip("dishes/sound/pour", [] {
        // Full wetness, the lowest frequency and the longest duration of the three squishes set
        // the pour apart from the rubbing sounds.
        return synth::Squish({.seconds = 0.6f, .frequency = 120, .wetness = 1.f, .volume = 0.6f, .seed = 44}, "Pour");
    });
}

}  // namespace games::dishes::art
