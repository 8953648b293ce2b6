/*
 * Paints the game's sprites and builds its sound clips in code. The functions that return a sprite
 * or clip hand kit::Cached a group name, a key and a lambda; the lambda opens a Painter or calls
 * engine::synth and returns the finished asset. The helpers in the unnamed namespace draw onto a
 * Painter that their caller has set up. Coordinates come in two kinds: the target slices and the
 * home icon use fractions of the canvas from 0 to 1, while the knives, their icons and the card
 * use pixels. Later shapes cover earlier ones, so the order of calls is part of the picture.
 */
#include "games/knife/knifethrow/knifethrow_art.h"

#include <cmath>
#include <string>

#include "engine/assets/shapes.h"
#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::knifethrow::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265f;

// A wooden slice: bark, sapwood, growth rings wobbling with the grain, a few radial cracks.
void WoodSlice(Painter& p, Color bark, Color barkDark, Color wood, Color ring, uint32_t seed) {
    // The bark disc goes down first and the wood disc covers it up to 0.43, which leaves a bark
    // rim 0.06 wide.
    p.Circle({0.5f, 0.5f}, 0.49f, Paint::Radial({0.45f, 0.55f}, 0.5f, bark, barkDark));
    p.Circle({0.5f, 0.5f}, 0.43f, Paint::Radial({0.5f, 0.5f}, 0.43f, Color::Lerp(wood, Color::white, 0.12f), wood));
    // The ring radii run from 0.055 to 0.385, so they stay inside the wood at 0.43. The sine and
    // cosine shift each centre by at most 0.004, enough to look grown rather than drawn with a
    // compass.
    for (int i = 1; i <= 7; ++i) {
        float r = 0.055f * i;
        p.Ring({0.5f + 0.004f * std::sin(i * 1.7f), 0.5f + 0.004f * std::cos(i * 2.3f)}, r, 0.006f,
               Paint::Solid(Color(ring.r, ring.g, ring.b, 0.55f)));
    }
    for (int k = 0; k < 5; ++k) {
        // The second argument, 3 here and 5 for the length, separates the two draws, so a crack's
        // length doesn't follow from its angle. The seed gives each kind of wood its own cracks,
        // the same ones whenever it is painted.
        float a = (kit::Hash01(k, 3, seed) * 2.f) * kPi;
        float len = 0.12f + 0.18f * kit::Hash01(k, 5, seed);
        Vector2 from{0.5f + std::cos(a) * 0.05f, 0.5f + std::sin(a) * 0.05f};
        // Cracks start 0.05 out from the centre. With a hash of 1 the length is 0.30 and the crack
        // ends at 0.35, still short of the bark.
        Vector2 to{0.5f + std::cos(a) * (0.05f + len), 0.5f + std::sin(a) * (0.05f + len)};
        p.Line(from, to, 0.006f, Paint::Solid(Color(ring.r * 0.7f, ring.g * 0.7f, ring.b * 0.7f, 0.7f)));
    }
    p.Circle({0.5f, 0.5f}, 0.02f, Paint::Solid(ring));
}

// Peel, pith and ten segments, from the outside in. The segments reach 0.4 and the pith 0.44, so a
// pale ring stays visible between flesh and peel.
void OrangeSlice(Painter& p) {
    p.Circle({0.5f, 0.5f}, 0.49f,
             Paint::Radial({0.45f, 0.55f}, 0.5f, Color(1.f, 0.62f, 0.1f), Color(0.9f, 0.42f, 0.02f)));
    p.Circle({0.5f, 0.5f}, 0.44f, Paint::Solid(Color(1.f, 0.96f, 0.82f)));
    for (int s = 0; s < 10; ++s) {
        // Each segment owns 36 degrees and fills the middle 30, which leaves 6 degrees of pith
        // between neighbours: the first spans 3 to 33, the next 39 to 69.
        float a0 = s * 36.f + 3.f, a1 = a0 + 30.f;
        std::vector<Vector2> seg{{0.5f, 0.5f}};
        // Seven points, 5 degrees apart, stand in for the outer arc; together with the centre
        // point they close into a wedge.
        for (int k = 0; k <= 6; ++k) {
            float a = (a0 + (a1 - a0) * k / 6.f) * kPi / 180.f;
            seg.push_back({0.5f + std::cos(a) * 0.4f, 0.5f + std::sin(a) * 0.4f});
        }
        p.Polygon(seg, Paint::Radial({0.5f, 0.5f}, 0.42f, Color(1.f, 0.72f, 0.2f), Color(1.f, 0.55f, 0.08f)), 0.008f);
    }
    // Painted last to cover the spot where the ten wedge tips meet.
    p.Circle({0.5f, 0.5f}, 0.035f, Paint::Solid(Color(1.f, 0.95f, 0.8f)));
}

void Watermelon(Painter& p) {
    p.Circle({0.5f, 0.5f}, 0.49f,
             Paint::Radial({0.45f, 0.55f}, 0.5f, Color(0.25f, 0.62f, 0.22f), Color(0.1f, 0.38f, 0.1f)));
    p.Circle({0.5f, 0.5f}, 0.44f, Paint::Solid(Color(0.86f, 0.96f, 0.76f)));
    p.Circle({0.5f, 0.5f}, 0.41f,
             Paint::Radial({0.5f, 0.5f}, 0.41f, Color(0.98f, 0.3f, 0.35f), Color(0.9f, 0.18f, 0.25f)));
    for (int k = 0; k < 14; ++k) {
        // Odd seeds sit at 0.22 and even ones at 0.3. The count has to stay even for the pattern
        // to close: seed 13 at 0.22 is next to seed 0 at 0.3. The angle is in radians here for cos
        // and sin, while Ellipse below gets it in degrees.
        float a = k * (360.f / 14.f) * kPi / 180.f, r = k % 2 ? 0.22f : 0.3f;
        p.Ellipse({0.5f + std::cos(a) * r, 0.5f + std::sin(a) * r}, {0.012f, 0.022f},
                  Paint::Solid(Color(0.12f, 0.08f, 0.06f)), k * (360.f / 14.f));
    }
}

void ArcheryBoss(Painter& p) {
    p.Circle({0.5f, 0.5f}, 0.49f,
             Paint::Radial({0.45f, 0.55f}, 0.5f, Color(0.86f, 0.74f, 0.45f), Color(0.66f, 0.52f, 0.28f)));
    const Color rings[] = {Color(0.95f, 0.95f, 0.92f), Color(0.12f, 0.12f, 0.14f), Color(0.2f, 0.55f, 0.9f),
                           Color(0.9f, 0.2f, 0.18f), Color(1.f, 0.84f, 0.2f)};
    // Full discs are stacked from the largest down, with radii 0.42, 0.34, 0.26, 0.18 and 0.10, so
    // each leaves a band 0.08 wide of the one beneath. Painted the other way round, the white disc
    // would hide the rest.
    for (int i = 0; i < 5; ++i) p.Circle({0.5f, 0.5f}, 0.42f - 0.08f * i, Paint::Solid(rings[i]));
    p.Circle({0.5f, 0.5f}, 0.015f, Paint::Solid(Color(0.3f, 0.2f, 0.05f)));
}

// What sets one knife apart from another; DrawKnife keeps the lengths and the guard's position the
// same for all of them.
struct KnifeLook {
    Color blade, bladeDark, guard, handle, handleDark;
    float bladeWidth;  // of the 64-pixel width
    bool doubleEdge, rivets, hole;
};

// One row per knife, in the order of Knife's index. The values follow the field order of
// KnifeLook: five colours, the blade width, then doubleEdge, rivets and hole.
const KnifeLook kLooks[kKnives] = {
    {Color(0.92f, 0.93f, 0.96f), Color(0.6f, 0.62f, 0.68f), Color(0.3f, 0.3f, 0.32f), Color(0.16f, 0.16f, 0.18f),
     Color(0.06f, 0.06f, 0.07f), 0.36f, false, true, false},
    {Color(0.88f, 0.9f, 0.92f), Color(0.55f, 0.57f, 0.6f), Color(0.72f, 0.55f, 0.2f), Color(0.55f, 0.33f, 0.16f),
     Color(0.35f, 0.2f, 0.09f), 0.42f, false, true, false},
    {Color(0.95f, 0.95f, 0.97f), Color(0.62f, 0.64f, 0.7f), Color(0.95f, 0.75f, 0.2f), Color(0.35f, 0.1f, 0.45f),
     Color(0.2f, 0.05f, 0.26f), 0.38f, true, false, false},
    {Color(0.9f, 0.92f, 0.95f), Color(0.58f, 0.6f, 0.66f), Color(0.82f, 0.82f, 0.85f), Color(0.85f, 0.1f, 0.12f),
     Color(0.55f, 0.04f, 0.06f), 0.32f, false, false, false},
    {Color(0.8f, 0.83f, 0.87f), Color(0.45f, 0.48f, 0.54f), Color(0.45f, 0.48f, 0.54f), Color(0.6f, 0.63f, 0.68f),
     Color(0.35f, 0.37f, 0.42f), 0.4f, true, false, true},
};

// A knife, tip up, in a 64 x 256 canvas: the blade over the top 55%, the guard, the handle below.
void DrawKnife(Painter& p, const KnifeLook& k) {
    // Positions are in pixels with y growing upwards. The blade width is a share of the canvas:
    // 0.36 gives 23 pixels, centred on x = 32.
    const float w = 64, bw = w * k.bladeWidth;
    const float bladeBottom = 118, tip = 252;
    // A double edge is symmetric about the middle, with shoulders drawn in 2 pixels at y = 200 and
    // a bright ridge down the centre. A single edge slopes from 206 on the left and 190 on the
    // right to a tip slightly off centre, and its highlight runs along the left side.
    if (k.doubleEdge) {
        p.Polygon({{w / 2 - bw / 2, bladeBottom},
                   {w / 2 + bw / 2, bladeBottom},
                   {w / 2 + bw / 2 - 2, 200},
                   {w / 2, tip},
                   {w / 2 - bw / 2 + 2, 200}},
                  Paint::Linear({w / 2 - bw / 2, 0}, k.bladeDark, {w / 2 + bw / 2, 0}, k.blade), 1);
        p.Line({w / 2, bladeBottom + 4}, {w / 2, tip - 12}, 2, Paint::Solid(Color(1, 1, 1, 0.55f)));
    } else {
        p.Polygon({{w / 2 - bw / 2, bladeBottom},
                   {w / 2 + bw / 2, bladeBottom},
                   {w / 2 + bw / 2, 190},
                   {w / 2 - 2, tip},
                   {w / 2 - bw / 2, 206}},
                  Paint::Linear({w / 2 - bw / 2, 0}, k.blade, {w / 2 + bw / 2, 0}, k.bladeDark), 1);
        p.Line({w / 2 - bw / 2 + 3, bladeBottom + 4}, {w / 2 - bw / 2 + 3, 200}, 2.5f,
               Paint::Solid(Color(1, 1, 1, 0.7f)));
    }
    if (k.hole) p.Circle({w / 2, 150}, 5, Paint::Solid(Color(0.2f, 0.2f, 0.24f)));
    // The second argument is a half size, so the guard spans y 108 to 120. It is painted after the
    // blade to hide its flat base at 118, and its half width of 23 pixels clears the widest blade,
    // which is about 13.
    p.RoundedRect(
        {w / 2, bladeBottom - 4}, {w * 0.36f, 6}, 3,
        Paint::Linear({0, bladeBottom + 2}, Color::Lerp(k.guard, Color::white, 0.35f), {0, bladeBottom - 10}, k.guard));
    // The handle spans y 6 to 110 and overlaps the guard by 2 pixels, so no gap shows between
    // them.
    p.RoundedRect({w / 2, 58}, {w * 0.2f, 52}, 9, Paint::Linear({w * 0.3f, 0}, k.handle, {w * 0.7f, 0}, k.handleDark));
    p.Line({w / 2 - 5, 16}, {w / 2 - 5, 100}, 2, Paint::Solid(Color(1, 1, 1, 0.18f)));
    if (k.rivets)
        for (float y : {34.f, 62.f, 90.f}) p.Circle({w / 2, y}, 3.2f, Paint::Solid(Color(0.85f, 0.85f, 0.88f)));
    p.RoundedRect({w / 2, 8}, {w * 0.21f, 5}, 3, Paint::Solid(k.guard));
}

}  // namespace

std::shared_ptr<engine::Sprite> Target(int index, float pixelsPerUnit) {
    // The key holds the index but not pixelsPerUnit, so one index should be asked for with one
    // scale. BuildTargets passes the same value for every target.
    return kit::Cached<engine::Sprite>("knifethrow", "target" + std::to_string(index), [index, pixelsPerUnit] {
        Painter p(kTargetPixels, kTargetPixels);
        // The slice painters work in fractions of the canvas; without this call their coordinates
        // would be taken as pixels and the picture would shrink into one corner.
        p.UseUnits();
        switch (index) {
            case 1:
                WoodSlice(p, Color(0.3f, 0.2f, 0.12f), Color(0.16f, 0.1f, 0.06f), Color(0.62f, 0.42f, 0.24f),
                          Color(0.42f, 0.26f, 0.13f), 21);
                break;
            case 2:
                // The marks added after the slice lie at radius 0.46, the middle of the bark rim
                // between 0.43 and 0.49. Nine marks of 12 degrees at steps of 40 leave 28 degrees
                // of white between them.
                WoodSlice(p, Color(0.93f, 0.92f, 0.88f), Color(0.7f, 0.68f, 0.64f), Color(0.95f, 0.84f, 0.62f),
                          Color(0.78f, 0.62f, 0.4f), 22);
                // The birch's black marks on its white bark.
                for (int k = 0; k < 9; ++k)
                    p.Arc({0.5f, 0.5f}, 0.46f, 0.025f, k * 40.f, k * 40.f + 12.f,
                          Paint::Solid(Color(0.12f, 0.12f, 0.12f)));
                break;
            case 3:
                OrangeSlice(p);
                break;
            case 4:
                Watermelon(p);
                break;
            case 5:
                ArcheryBoss(p);
                break;
            // Index 0 comes here, and so does an index outside 1 to 5, so the caller gets a log
            // slice rather than an empty picture.
            default:
                WoodSlice(p, Color(0.45f, 0.3f, 0.17f), Color(0.28f, 0.18f, 0.09f), Color(0.9f, 0.72f, 0.47f),
                          Color(0.68f, 0.48f, 0.28f), 20);
        }
        return p.ToSprite(pixelsPerUnit);
    });
}

// These colours repeat by hand what Target paints and must change with it. The wood slices use
// their wood colour, the archery boss its innermost ring, and the two fruits a shade between the
// ends of their flesh gradient.
Color TargetFace(int index) {
    switch (index) {
        case 1:
            return Color(0.62f, 0.42f, 0.24f);
        case 2:
            return Color(0.95f, 0.84f, 0.62f);
        case 3:
            return Color(1.f, 0.65f, 0.15f);
        case 4:
            return Color(0.95f, 0.25f, 0.3f);
        case 5:
            return Color(1.f, 0.84f, 0.2f);
        default:
            return Color(0.9f, 0.72f, 0.47f);
    }
}

std::shared_ptr<engine::Sprite> Knife(int index, float pixelsPerUnit) {
    return kit::Cached<engine::Sprite>("knifethrow", "knife" + std::to_string(index), [index, pixelsPerUnit] {
        Painter p(64, 256);
        // In C++ the remainder of a negative number is negative, so it is shifted up and reduced
        // again to stay inside kLooks: -1 becomes 4, and 7 becomes 2.
        DrawKnife(p, kLooks[((index % kKnives) + kKnives) % kKnives]);
        return p.ToSprite(pixelsPerUnit);
    });
}

std::shared_ptr<engine::Sprite> KnifeIcon(bool filled) {
    // The two states need separate keys, or the first one painted would serve for both. They share
    // one outline in a single flat colour, so swapping the sprite changes the shade and not the
    // shape.
    return kit::Cached<engine::Sprite>("knifethrow", filled ? "iconFull" : "iconEmpty", [filled] {
        Painter p(64, 256);
        Color c = filled ? Color(1, 1, 1) : Color(0.25f, 0.2f, 0.18f, 0.8f);
        p.Polygon({{22, 118}, {42, 118}, {42, 190}, {30, 252}, {22, 206}}, Paint::Solid(c), 2);
        p.RoundedRect({32, 114}, {22, 6}, 3, Paint::Solid(c));
        p.RoundedRect({32, 58}, {13, 52}, 9, Paint::Solid(c));
        return p.ToSprite(100);
    });
}

std::shared_ptr<engine::Sprite> Backdrop() {
    return kit::Cached<engine::Sprite>("knifethrow", "backdrop", [] {
        // At 20 pixels per unit the 216 x 384 texture measures 10.8 x 19.2 units, the size
        // BuildWorld gives the wall. The vignette below divides by the same two numbers, so they
        // have to change together.
        const float ppu = 20.f;
        auto tex = kit::PaintTexture(216, 384, [ppu](float px, float py) {
            float x = px / ppu, y = py / ppu;
            // Planks are 1.8 units wide, six across the wall. At x = 4 the plank is number 2 and
            // inPlank is 0.4.
            int plank = static_cast<int>(std::floor(x / 1.8f));
            float inPlank = std::fmod(x, 1.8f);
            // Noise stretched far more in y than in x gives upright grain. The offset of 7 per
            // plank moves each to another part of the noise, so the grain doesn't run on across a
            // gap.
            float grain = kit::Fbm(x * 0.6f + plank * 7.f, y * 0.08f, 31);
            float shade = 0.8f + 0.25f * kit::Hash01(plank, 1, 9);
            Color base = Color::Lerp(Color(0.3f, 0.19f, 0.11f), Color(0.44f, 0.29f, 0.17f), grain) * shade;
            // Vignette towards the edges and the gaps between planks.
            float vx = (x / 10.8f - 0.5f) * 2.f, vy = (y / 19.2f - 0.55f) * 2.f;
            // The min caps the darkening at 35 percent, so v doesn't drop below 0.65 before the
            // gap's factor is applied.
            float v = 1.f - 0.35f * std::min(1.f, vx * vx * 0.6f + vy * vy * 0.5f);
            if (inPlank < 0.06f) v *= 0.45f;
            Color c = base * v;
            // Alpha is set back to 1 because the colour has been multiplied by shade and v, and
            // the wall has to stay opaque.
            c.a = 1;
            return c;
        });
        return engine::Sprite::Create(tex, ppu);
    });
}

std::shared_ptr<engine::Sprite> Card() {
    return kit::Cached<engine::Sprite>("knifethrow", "card", [] {
        Painter p(256, 128);
        p.RoundedRect({128, 64}, {124, 60}, 30,
                      Paint::Linear({0, 124}, Color(1.f, 0.82f, 0.3f), {0, 4}, Color(0.95f, 0.55f, 0.12f)));
        p.RoundedRect({128, 64}, {116, 52}, 24, Paint::Solid(Color(1, 1, 1, 0.12f)));
        // The borders of 40 pixels take in the rounded corners, which end 34 pixels from the edge:
        // 4 of margin and 30 of radius. The card can then be stretched to the win panel's shape
        // without distorting them.
        return p.ToSprite(100, {0.5f, 0.5f}, {40, 40, 40, 40});
    });
}

std::shared_ptr<engine::AudioClip> ThrowSound() {
    return kit::Cached<engine::AudioClip>("knifethrow", "throw", [] {
        return engine::synth::Whoosh({.seconds = 0.22f, .lowHz = 500, .highHz = 3200, .volume = 0.5f, .seed = 47},
                                     "KnifeThrowWhoosh");
    });
}

std::shared_ptr<engine::AudioClip> WoodHitSound() {
    return kit::Cached<engine::AudioClip>("knifethrow", "thunk", [] {
        return engine::synth::Thump({.seconds = 0.18f, .frequency = 150, .noise = 0.6f, .volume = 0.9f, .seed = 48},
                                    "KnifeThrowThunk");
    });
}

std::shared_ptr<engine::AudioClip> KnifeClangSound() {
    return kit::Cached<engine::AudioClip>("knifethrow", "clang", [] {
        // The pitch falls from 2600 to 2300 Hz, about two semitones, and the attack of a
        // millisecond makes it start as a strike.
        return engine::synth::Tone({.frequency = 2600,
                                    .seconds = 0.35f,
                                    .wave = engine::synth::Wave::Triangle,
                                    .envelope = {.attack = 0.001f, .decay = 0.05f, .sustain = 0.3f, .release = 0.25f},
                                    .volume = 0.5f,
                                    .endFrequency = 2300,
                                    .vibratoHz = 30,
                                    .vibratoSemitones = 0.3f,
                                    .seed = 49},
                                   "KnifeThrowClang");
    });
}

std::shared_ptr<engine::AudioClip> BreakSound() {
    return kit::Cached<engine::AudioClip>("knifethrow", "break", [] {
        // Lower, noisier and longer than the wood hit, at 70 Hz against 150 and 0.5 seconds
        // against 0.18, so a breaking target stands out from an ordinary hit.
        return engine::synth::Thump({.seconds = 0.5f, .frequency = 70, .noise = 0.85f, .volume = 1.f, .seed = 50},
                                    "KnifeThrowBreak");
    });
}

// Coordinates are fractions of the tile and UseUnits isn't called here, so the painter must arrive
// already in units.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.42f, 0.27f, 0.16f), Color(0.18f, 0.1f, 0.06f));
    p.Circle({0.5f, 0.6f}, 0.27f,
             Paint::Radial({0.46f, 0.64f}, 0.28f, Color(0.5f, 0.33f, 0.19f), Color(0.3f, 0.19f, 0.1f)));
    p.Circle({0.5f, 0.6f}, 0.235f,
             Paint::Radial({0.5f, 0.6f}, 0.24f, Color(0.96f, 0.8f, 0.55f), Color(0.86f, 0.66f, 0.4f)));
    for (int i = 1; i <= 4; ++i)
        p.Ring({0.5f, 0.6f}, 0.05f * i, 0.006f, Paint::Solid(Color(0.66f, 0.46f, 0.26f, 0.6f)));
    // Two knives stuck in the rim: a little steel showing, the guard, the handle out.
    for (float a : {205.f, 330.f}) {
        float r = a * kPi / 180.f;
        // Gives the point at distance d from the slice's centre, along the knife's angle. The
        // steel starts at 0.24, just outside the pale face at 0.235, so the blade seems to enter
        // the bark.
        auto at = [r](float d) { return Vector2{0.5f + std::cos(r) * d, 0.6f + std::sin(r) * d}; };
        p.Line(at(0.24f), at(0.31f), 0.028f, Paint::Solid(Color(0.86f, 0.88f, 0.92f)));
        p.Line(at(0.31f), at(0.43f), 0.04f, Paint::Solid(Color(0.13f, 0.13f, 0.15f)));
        // Drawn after the steel and the handle to cover their seam at 0.31. It is turned by the
        // angle in degrees, which keeps its long side across the knife.
        p.RoundedRect(at(0.31f), {0.012f, 0.04f}, 0.006f, Paint::Solid(Color(0.55f, 0.56f, 0.6f)), a);
        p.Circle(at(0.37f), 0.007f, Paint::Solid(Color(0.85f, 0.85f, 0.88f)));
    }
    // The knife flying up from below.
    p.Polygon({{0.47f, 0.2f}, {0.53f, 0.2f}, {0.53f, 0.27f}, {0.5f, 0.33f}, {0.47f, 0.28f}},
              Paint::Linear({0.47f, 0}, Color(0.95f, 0.96f, 0.98f), {0.53f, 0}, Color(0.6f, 0.62f, 0.68f)));
    p.RoundedRect({0.5f, 0.195f}, {0.04f, 0.01f}, 0.005f, Paint::Solid(Color(0.5f, 0.5f, 0.52f)));
    p.RoundedRect({0.5f, 0.14f}, {0.022f, 0.05f}, 0.01f, Paint::Solid(Color(0.12f, 0.12f, 0.14f)));
}

}  // namespace games::knifethrow::art
