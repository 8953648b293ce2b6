/*
 * Builds the game's meshes, sprites and sounds from formulas and painted shapes. Outline is the
 * common base: Prism, Wall, BrickPicture and DrawIcon all trace its points, so a change there
 * alters the liquid, the mould and the pictures together. The makers of assets go through
 * kit::Cached with a string key and a lambda, which captures its parameters by value. Pictures are
 * painted from back to front in units of the picture's width with y pointing up, so the order of
 * the paint calls decides what covers what.
 */
#include "games/crafting/brickpouring/brickpouring_art.h"

#include <cmath>
#include <string>

#include "engine/assets/meshes.h"
#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/mesh_builder.h"
#include "games/common/procedural.h"

namespace games::brickpouring::art {

using engine::Color;
using engine::Meshes;
using engine::Paint;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265f;

// The name becomes part of the cache keys, so each shape needs a different one. A value other than
// Heart or Star falls through to the tile here and in Outline, so a new shape must be added in
// both.
const char* ShapeName(FillShape s) { return s == FillShape::Heart ? "heart" : s == FillShape::Star ? "star" : "tile"; }

}  // namespace

// Returns the corners in order around the shape without repeating the first; callers close the
// loop themselves with (i + 1) % n. The shape must stay visible as a whole from the origin,
// because Prism fans its faces out from there.
std::vector<Vector2> Outline(FillShape shape) {
    std::vector<Vector2> out;
    if (shape == FillShape::Heart) {
        for (int i = 0; i < 48; ++i) {
            const float a = 2.f * kPi * static_cast<float>(i) / 48.f;
            // The exponent is a whole number, so the power of a negative sine is defined and keeps
            // its sign, which gives the heart its left half.
            const float x = 16.f * std::pow(std::sin(a), 3.f);
            const float y = 13.f * std::cos(a) - 5.f * std::cos(2 * a) - 2.f * std::cos(3 * a) - std::cos(4 * a);
            // The curve runs from -17 at the tip to about 12 at the lobes. Adding 2.5 centres it,
            // and dividing by 34 brings it to roughly -0.43 to 0.43 in height and -0.47 to 0.47 in
            // width.
            out.push_back(Vector2(x, y + 2.5f) / 34.f);
        }
    } else if (shape == FillShape::Star) {
        for (int i = 0; i < 10; ++i) {
            // Starts at the top and advances 36 degrees a step, so even steps are the five tips
            // and odd ones the notches between them.
            const float a = kPi * 0.5f + kPi * static_cast<float>(i) / 5.f;
            const float r = i % 2 == 0 ? 0.5f : 0.22f;
            // A star's tips reach 0.5 up but only about 0.4 down; the shift of 0.04 evens this out
            // to 0.46 and -0.44.
            out.push_back({r * std::cos(a), r * std::sin(a) - 0.04f});
        }
    } else {
        // A paving tile with its corners cut.
        const float w = 0.5f, h = 0.32f, c = 0.05f;
        // Eight corners, two for each cut: with these numbers the tile spans -0.5 to 0.5 in x and
        // -0.32 to 0.32 in the other axis.
        out = {{-w + c, -h}, {w - c, -h}, {w, -h + c}, {w, h - c}, {w - c, h}, {-w + c, h}, {-w, h - c}, {-w, -h + c}};
    }
    return out;
}

// Only the outline is scaled; the height stays at one unit, so a caller can set the liquid's level
// through the object's y scale.
std::shared_ptr<engine::Mesh> Prism(FillShape shape, float scale) {
    // The scale enters the key in whole hundredths, which keeps differently sized prisms of one
    // shape apart.
    const std::string key = std::string("prism-") + ShapeName(shape) + std::to_string(static_cast<int>(scale * 100));
    return kit::Cached<engine::Mesh>("brickpouring", key, [shape, scale] {
        const std::vector<Vector2> o = Outline(shape);
        kit::MeshBuilder b;
        const int n = static_cast<int>(o.size());
        // Top and bottom: fans from the centre (every outline here is seen whole from it).
        for (int face = 0; face < 2; ++face) {
            const float y = face == 0 ? 1.f : 0.f;
            const Vector3 normal(0, face == 0 ? 1.f : -1.f, 0);
            const int c = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
            std::vector<int> ring;
            // The texture coordinates come from the unscaled outline moved by 0.5, so the picture
            // on the face stays the same at every scale.
            for (const Vector2& p : o)
                ring.push_back(b.Add({p.x * scale, y, p.y * scale}, normal, {p.x + 0.5f, p.y + 0.5f}));
            for (int i = 0; i < n; ++i) b.Tri(c, ring[static_cast<size_t>(i)], ring[static_cast<size_t>((i + 1) % n)]);
        }
        for (int i = 0; i < n; ++i) {
            const Vector2 a = o[static_cast<size_t>(i)] * scale, d = o[static_cast<size_t>((i + 1) % n)] * scale;
            const Vector2 edge = d - a;
            const Vector3 normal = Vector3(edge.y, 0, -edge.x).normalized();
            // Each side gets four vertices of its own instead of sharing the rings above. Shared
            // ones would carry the up or down normal and blur the edges in the lighting.
            const int v0 = b.Add({a.x, 0, a.y}, normal, {0, 0}), v1 = b.Add({d.x, 0, d.y}, normal, {1, 0});
            const int v2 = b.Add({d.x, 1, d.y}, normal, {1, 1}), v3 = b.Add({a.x, 1, a.y}, normal, {0, 1});
            b.Quad(v0, v1, v2, v3);
        }
        return b.Build("BrickPrism");
    });
}

// Builds the outer side, the inner side and the top rim for each edge of the outline; there is no
// underside. Both rings are the outline multiplied from the centre, so the wall's thickness
// varies: with 1.0 and 1.2 a tile's wall is 0.1 thick at its ends (0.5 * 0.2) but 0.064 along its
// long sides (0.32 * 0.2).
std::shared_ptr<engine::Mesh> Wall(FillShape shape, float inner, float outer) {
    const std::string key = std::string("wall-") + ShapeName(shape);
    return kit::Cached<engine::Mesh>("brickpouring", key, [shape, inner, outer] {
        const std::vector<Vector2> o = Outline(shape);
        const int n = static_cast<int>(o.size());
        kit::MeshBuilder b;
        auto side = [&b](Vector2 a, Vector2 d, float y0, float y1, bool outward) {
            const Vector2 edge = d - a;
            Vector3 normal = Vector3(edge.y, 0, -edge.x).normalized();
            if (!outward) normal = normal * -1.f;
            const int v0 = b.Add({a.x, y0, a.y}, normal, {0, 0}), v1 = b.Add({d.x, y0, d.y}, normal, {1, 0});
            const int v2 = b.Add({d.x, y1, d.y}, normal, {1, 1}), v3 = b.Add({a.x, y1, a.y}, normal, {0, 1});
            b.Quad(v0, v1, v2, v3);
        };
        for (int i = 0; i < n; ++i) {
            const Vector2 a = o[static_cast<size_t>(i)], d = o[static_cast<size_t>((i + 1) % n)];
            side(a * outer, d * outer, 0, 1, true);
            side(a * inner, d * inner, 0, 1, false);
            const Vector3 up(0, 1, 0);
            // The rim has its own vertices at y = 1 with an upward normal, so it is lit as a flat
            // top with a hard edge to both sides.
            const int t0 = b.Add({a.x * inner, 1, a.y * inner}, up, {0, 0}),
                      t1 = b.Add({d.x * inner, 1, d.y * inner}, up, {1, 0});
            const int t2 = b.Add({d.x * outer, 1, d.y * outer}, up, {1, 1}),
                      t3 = b.Add({a.x * outer, 1, a.y * outer}, up, {0, 1});
            b.Quad(t0, t1, t2, t3);
        }
        return b.Build("BrickMouldWall");
    });
}

std::shared_ptr<engine::Mesh> Bowl() {
    return kit::Cached<engine::Mesh>("brickpouring", "bowl", [] {
        std::vector<Vector2> profile;
        // Outside from the foot up to the lip, then the inside back down.
        for (int i = 0; i <= 10; ++i) {
            const float a = kPi * 0.5f * static_cast<float>(i) / 10.f;
            // A quarter turn in ten steps: radius and height go from 0.35 and -1 at the foot to
            // 1.2 and 0 at the rim.
            profile.push_back({0.35f + 0.85f * std::sin(a), -1.f + 1.f * (1.f - std::cos(a))});
        }
        profile.push_back({1.28f, 0.02f});
        // Counts down so that the profile stays one unbroken line from the lip to the bottom.
        // Counting up would join the lip straight to the foot. The inside is 0.1 narrower than the
        // outside at the rim and ends 0.08 above the foot.
        for (int i = 10; i >= 0; --i) {
            const float a = kPi * 0.5f * static_cast<float>(i) / 10.f;
            profile.push_back({0.3f + 0.8f * std::sin(a), -0.92f + 0.92f * (1.f - std::cos(a))});
        }
        return Meshes::Revolve(profile, 40, false);
    });
}

std::shared_ptr<engine::Mesh> Drop() {
    return kit::Cached<engine::Mesh>("brickpouring", "drop", [] { return Meshes::Sphere(0.5f, 10, 8); });
}

std::shared_ptr<engine::Sprite> BrickPicture(FillShape shape, Color colour) {
    const std::string key = std::string("brick-") + ShapeName(shape) +
                            std::to_string(static_cast<int>(colour.r * 255)) + "-" +
                            std::to_string(static_cast<int>(colour.g * 255));
    return kit::Cached<engine::Sprite>("brickpouring", key, [shape, colour] {
        engine::Painter p(128, 128);
        p.UseUnits();
        std::vector<Vector2> pts;
        // Moves the outline from around the origin to the picture's middle. The factor 0.86 leaves
        // a margin: a tile spans 0.07 to 0.93 in x, which gives the shadow and soft edges room.
        for (const Vector2& o : Outline(shape)) pts.push_back({0.5f + o.x * 0.86f, 0.5f + o.y * 0.86f});
        std::vector<Vector2> shadow;
        // Shifted right and down, and painted first so that the brick covers all but its edge.
        for (const Vector2& q : pts) shadow.push_back(q + Vector2(0.02f, -0.03f));
        p.Polygon(shadow, Paint::Solid(Color(0, 0, 0, 0.3f)), 0.02f, 0.01f);
        p.Polygon(pts,
                  Paint::Linear({0.3f, 0.8f}, Color::Lerp(colour, Color::white, 0.35f), {0.7f, 0.2f},
                                Color::Lerp(colour, Color::black, 0.2f)),
                  0.02f, 0.004f);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Card() {
    return kit::Cached<engine::Sprite>("brickpouring", "card", [] {
        engine::Painter p(256, 96);
        p.UseUnits();
        // A picture of 256 by 96 is 0.375 units high, so 0.1875 is its vertical middle.
        p.RoundedRect({0.5f, 0.1875f}, {0.48f, 0.16f}, 0.06f, Paint::Solid(Color(1, 1, 1, 0.85f)), 0, 0.004f);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> GearPicture() {
    return kit::Cached<engine::Sprite>("brickpouring", "gear", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.48f, Paint::Solid(Color(0.98f, 0.62f, 0.25f)), 0.01f);
        p.Star({0.5f, 0.5f}, 0.34f, 0.26f, 8, Paint::Solid(Color::white), 0, 0.006f);
        p.Circle({0.5f, 0.5f}, 0.22f, Paint::Solid(Color::white), 0.006f);
        // The hub's hole is paint, not transparency: it repeats the background disc's orange, and
        // the two colours must change together.
        p.Circle({0.5f, 0.5f}, 0.1f, Paint::Solid(Color(0.98f, 0.62f, 0.25f)), 0.006f);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> RestartPicture() {
    return kit::Cached<engine::Sprite>("brickpouring", "restart", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.48f, Paint::Solid(Color(0.3f, 0.7f, 0.45f)), 0.01f);
        // The arc spans 290 degrees and leaves a gap of 70 for the arrowhead.
        p.Arc({0.5f, 0.5f}, 0.24f, 0.08f, 40.f, 330.f, Paint::Solid(Color::white));
        p.Polygon({{0.64f, 0.78f}, {0.82f, 0.6f}, {0.6f, 0.56f}}, Paint::Solid(Color::white), 0.01f);
        return p.ToSprite();
    });
}

// The pictures differ only in the motif on a common pale disc. Every k above 1 draws the trophy,
// so a longer loop needs a new branch too.
std::vector<std::shared_ptr<engine::Sprite>> AppreciationPictures() {
    std::vector<std::shared_ptr<engine::Sprite>> out;
    for (int k = 0; k < 3; ++k)
        out.push_back(kit::Cached<engine::Sprite>("brickpouring", "praise" + std::to_string(k), [k] {
            engine::Painter p(256, 256);
            p.UseUnits();
            const Color gold(1.f, 0.78f, 0.2f), deep(0.85f, 0.5f, 0.1f);
            p.Circle({0.5f, 0.5f}, 0.47f,
                     Paint::Radial({0.5f, 0.5f}, 0.5f, Color(1, 0.97f, 0.85f), Color(1, 0.88f, 0.6f)), 0.01f);
            if (k == 0) {  // a medal on its ribbon
                p.Polygon({{0.32f, 0.92f}, {0.46f, 0.92f}, {0.56f, 0.55f}, {0.42f, 0.55f}},
                          Paint::Solid(Color(0.9f, 0.25f, 0.3f)));
                p.Polygon({{0.54f, 0.92f}, {0.68f, 0.92f}, {0.58f, 0.55f}, {0.44f, 0.55f}},
                          Paint::Solid(Color(0.25f, 0.45f, 0.9f)));
                // Painted after both ribbons to cover their lower ends: the medal reaches up to
                // 0.62, the ribbons down to 0.55.
                p.Circle({0.5f, 0.4f}, 0.22f, Paint::Radial({0.45f, 0.45f}, 0.25f, gold, deep), 0.006f);
                p.Star({0.5f, 0.4f}, 0.13f, 0.06f, 5, Paint::Solid(Color(1, 0.95f, 0.7f)), 0, 0.004f);
            } else if (k == 1) {  // a thumb up
                p.RoundedRect({0.38f, 0.4f}, {0.08f, 0.18f}, 0.03f, Paint::Solid(Color(0.3f, 0.5f, 0.9f)));
                p.RoundedRect({0.58f, 0.42f}, {0.15f, 0.17f}, 0.07f, Paint::Solid(Color(1.f, 0.8f, 0.6f)));
                p.RoundedRect({0.56f, 0.66f}, {0.05f, 0.13f}, 0.05f, Paint::Solid(Color(1.f, 0.8f, 0.6f)), -20.f);
            } else {  // a trophy
                p.RoundedRect({0.5f, 0.2f}, {0.18f, 0.05f}, 0.02f, Paint::Solid(deep));
                p.RoundedRect({0.5f, 0.3f}, {0.05f, 0.07f}, 0.01f, Paint::Solid(gold));
                p.Ellipse({0.5f, 0.6f}, {0.22f, 0.26f},
                          Paint::Radial({0.44f, 0.66f}, 0.3f, Color(1, 0.92f, 0.5f), deep));
                p.Ring({0.27f, 0.62f}, 0.08f, 0.03f, Paint::Solid(gold));
                p.Ring({0.73f, 0.62f}, 0.08f, 0.03f, Paint::Solid(gold));
            }
            return p.ToSprite();
        }));
    return out;
}

std::shared_ptr<engine::Sprite> Pill() {
    return kit::Cached<engine::Sprite>("brickpouring", "pill", [] {
        engine::Painter p(256, 64);
        p.UseUnits();
        // The corner radius equals the half height, 0.115, which makes the ends full half circles.
        p.RoundedRect({0.5f, 0.125f}, {0.49f, 0.115f}, 0.115f, Paint::Solid(Color::white), 0, 0.004f);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::AudioClip> Pour() {
    return kit::Cached<engine::AudioClip>("brickpouring", "pour", [] {
        // The fixed seed gives the same noise on each run. The named fields must stay in the order
        // in which their struct declares them.
        return engine::synth::NoiseBed(
            {.color = engine::synth::Noise::Brown, .seconds = 2.f, .volume = 0.35f, .lowpassHz = 900, .seed = 21},
            "BrickPouringPour");
    });
}

std::shared_ptr<engine::AudioClip> Ding() {
    return kit::Cached<engine::AudioClip>(
        "brickpouring", "ding", [] { return engine::synth::Note(engine::synth::Instrument::Bell, 84, 0.8f, 0.6f); });
}

// Paints straight onto the caller's painter and keeps nothing.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.55f, 0.8f, 0.95f), Color(0.3f, 0.55f, 0.8f));
    // The mould with a pink heart setting in it.
    p.RoundedRect({0.5f, 0.24f}, {0.32f, 0.1f}, 0.04f, Paint::Solid(Color(0.35f, 0.4f, 0.55f)));
    std::vector<Vector2> heart;
    // Height is squeezed more than width, so the heart seems to lie flat. It spans about 0.20 to
    // 0.34 in y and so ends at the mould's upper edge.
    for (const Vector2& o : Outline(FillShape::Heart)) heart.push_back({0.5f + o.x * 0.34f, 0.27f + o.y * 0.16f});
    p.Polygon(heart, Paint::Solid(Color(1.f, 0.45f, 0.65f)), 0.01f);
    // The stream and the tilted bowl above.
    p.RoundedRect({0.47f, 0.45f}, {0.025f, 0.14f}, 0.02f, Paint::Solid(Color(1.f, 0.5f, 0.7f)));
    p.Ellipse({0.36f, 0.68f}, {0.24f, 0.14f},
              Paint::Linear({0.2f, 0.8f}, Color::white, {0.5f, 0.55f}, Color(0.8f, 0.84f, 0.9f)), -25.f);
    // The liquid shares the bowl's angle of -25 degrees; tilt both together.
    p.Ellipse({0.38f, 0.72f}, {0.2f, 0.07f}, Paint::Solid(Color(1.f, 0.5f, 0.7f)), -25.f);
}

}  // namespace games::brickpouring::art
