/*
 * Paints the game's sprites and textures, by formula per pixel or by layered shapes, and mixes its
 * sounds from synthesised parts. The fish is one signed distance function, used both to cut the
 * window in the cover and to paint the picture behind it, so the two outlines agree; wall and
 * cover share one plaster function in the same way. Results go through kit::Cached under a key,
 * except for BallPaint, which makes a new material on each call, and DrawIcon, which draws into
 * the painter it is given. Later shapes cover earlier ones, so the order of draw calls matters.
 */
#include "games/action/inkball/inkball_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::inkball::art {

namespace {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

constexpr float kPi = 3.14159265f;
// Sizes the cover's texture, 16 x 56 = 896 by 20 x 56 = 1120 pixels, and is also passed on as the
// sprite's pixels per unit. Both uses must share one value for the cover to measure exactly 16 by
// 20 units.
constexpr float kCoverPixelsPerUnit = 56;

// Eased step from 0 at edge0 to 1 at edge1, flat beyond both. The edges may be given in falling
// order, which turns the step round, as Splats does for its alpha. They must not be equal, since
// their difference is the divisor. Halfway, t = 0.5 gives 0.25 x 2 = 0.5.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// The fish, one unit long nose to tail, centred: its fins' and its whole shape's signed distances
// (negative inside).
float FinsDistance(Vector2 p) {
    // Static because this runs for each pixel: the point lists are built on the first call and
    // then reused. The roots of all three shapes lie inside the body's ellipse, so no gap opens
    // between fin and body.
    static const std::vector<Vector2> tail{{-0.22f, 0}, {-0.5f, 0.21f}, {-0.44f, 0}, {-0.5f, -0.21f}};
    static const std::vector<Vector2> fin{{-0.02f, 0.18f}, {0.06f, 0.31f}, {0.2f, 0.19f}};
    static const std::vector<Vector2> belly{{0.02f, -0.18f}, {0.06f, -0.27f}, {0.14f, -0.19f}};
    // The smallest of several signed distances is the distance to their union, so a point inside
    // any one shape comes out negative.
    return std::min(
        {Painter::PolygonDistance(p, tail), Painter::PolygonDistance(p, fin), Painter::PolygonDistance(p, belly)});
}

float FishDistance(Vector2 p) {
    const Vector2 c{0.08f, 0}, r{0.37f, 0.22f};
    const Vector2 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y};
    // The ellipse is measured as a unit circle and scaled back by its shorter radius. The outline
    // itself is exact, but away from it the value can fall short of the true distance: at (0.82,
    // 0), 0.37 beyond the nose, q.x is 2 and the result is 0.22.
    const float body = (std::sqrt(q.x * q.x + q.y * q.y) - 1) * std::min(r.x, r.y);
    return std::min(body, FinsDistance(p));
}

// The fish's distance at a point of the wall (world units from the wall's centre), in world units.
float FishOnWall(float u, float v) {
    // Dividing by the width enters fish units and multiplying by it brings the distance back, so
    // callers can compare it with widths in world units. At the fish's centre the result is about
    // -0.172 x 4.6 = -0.79.
    return FishDistance({(u - kFishCentre.x) / kFishWidth, (v - kFishCentre.y) / kFishWidth}) * kFishWidth;
}

// Plaster at a point of the wall (world units from its centre): the same on the wall and its cover.
Color Plaster(float u, float v) {
    // The offset of 20 keeps the noise coordinates positive over the whole wall: u runs from -8 to
    // 8, giving 16.4 to 23.6.
    const float cloud = kit::Fbm(u * 0.45f + 20, v * 0.45f + 20, 3);
    // Grain is constant within cells 1/40 of a unit wide. The casts cut towards zero, so the cells
    // on either side of the centre lines join into one.
    const float grain = kit::Hash01(static_cast<int>(u * 40), static_cast<int>(v * 40), 5);
    const float k = 0.9f + 0.1f * cloud + 0.03f * (grain - 0.5f);
    return Color(kBackdrop.r * k, kBackdrop.g * k, kBackdrop.b * k, 1);
}

// Paints on a square canvas in unit coordinates, which are switched on before draw runs so that
// callers can give positions as fractions of the size. The key must differ from that of any other
// sprite here, or one picture would be served for both. The inner lambda holds draw and size by
// reference and is valid only during this call.
std::shared_ptr<engine::Sprite> PaintedSprite(const char* key, int size, const std::function<void(Painter&)>& draw) {
    return kit::Cached<engine::Sprite>("inkball", key, [&] {
        Painter p(size, size);
        p.UseUnits();
        draw(p);
        return p.ToSprite();
    });
}

// Gives the square buttons one common base. The icon is painted last, on top of the plate.
std::shared_ptr<engine::Sprite> ButtonSprite(const char* key, const std::function<void(Painter&)>& icon) {
    return PaintedSprite(key, 256, [&](Painter& p) {
        // The shadow sits 0.04 lower than the plate drawn over it, so what remains visible is
        // mainly a strip along the bottom, about 10 pixels of 256.
        p.RoundedRect({0.5f, 0.48f}, {0.44f, 0.44f}, 0.14f, Paint::Solid(Color(0, 0, 0, 0.3f)), 0, 0.03f);
        p.RoundedRect({0.5f, 0.52f}, {0.44f, 0.44f}, 0.14f,
                      Paint::Linear({0, 1}, Color(1, 1, 1), {0, 0}, Color(0.88f, 0.9f, 0.95f)));
        icon(p);
    });
}

}  // namespace

std::shared_ptr<engine::Material> Wall() {
    return kit::Cached<engine::Material>("inkball", "wall", [] {
        auto m = engine::Material::Create("Unlit/Texture");
        // Maps pixels to wall units from the centre: x = 0 gives -8 and x = 256 gives 0. Both axes
        // come to 32 pixels per unit, so the plaster is not stretched; a change of wall size needs
        // a matching texture size.
        m->SetMainTexture(kit::PaintTexture(512, 640, [](float x, float y) {
            return Plaster(x / 512.f * kWallWidth - kWallWidth / 2, y / 640.f * kWallHeight - kWallHeight / 2);
        }));
        return m;
    });
}

std::shared_ptr<engine::Sprite> MaskCover() {
    return kit::Cached<engine::Sprite>("inkball", "mask", [] {
        const int w = static_cast<int>(kWallWidth * kCoverPixelsPerUnit);
        const int h = static_cast<int>(kWallHeight * kCoverPixelsPerUnit);
        // The size of one texture pixel in world units, about 0.018. The soft edges below are 1.5
        // of these wide, so they stay equally sharp in pixels if the resolution changes.
        const float px = 1 / kCoverPixelsPerUnit;
        auto tex = kit::PaintTexture(w, h, [&](float x, float y) {
            const float u = x * px - kWallWidth / 2, v = y * px - kWallHeight / 2;
            const float d = FishOnWall(u, v);
            Color c = Plaster(u, v);
            // The window, with a dark pencil line round it: splats show only inside.
            const float line = 1 - Smooth(0.028f, 0.028f + 1.5f * px, std::fabs(d + 0.01f));
            // The line is solid for d from -0.038 to 0.018 and then fades, so it straddles the
            // fish's outline and lies mostly on the window's side.
            c = Color::Lerp(c, Color(0.2f, 0.22f, 0.28f), line);
            // Alpha is 1 outside the fish and falls to 0 within 1.5 pixels inside it. Taking the
            // larger of that and the line keeps the line's inner half: at d = -0.03 the plaster's
            // alpha is already 0 while the line is still 1.
            c.a = std::max(line, Smooth(-1.5f * px, 0.f, d));
            return c;
        });
        return engine::Sprite::Create(tex, kCoverPixelsPerUnit);
    });
}

std::shared_ptr<engine::Sprite> FishPicture() {
    return kit::Cached<engine::Sprite>("inkball", "fish", [] {
        // The canvas must hold the fish's full height. The upper fin reaches 0.31 units, or 158.7
        // pixels from the centre, just within the 160 available.
        const int w = 512, h = 320;
        const float fishPx = static_cast<float>(w);  // the fish spans the canvas, nose to tail
        Painter p(w, h);
        // Fish units (one unit nose to tail) to canvas pixels, the fish centred.
        auto at = [&](Vector2 f) { return Vector2{w / 2.f + f.x * fishPx, h / 2.f + f.y * fishPx}; };
        auto fish = [&](Vector2 q) {
            // The inverse of the mapping above, with the distance returned in pixels. This painter
            // is not switched to units, so positions and sizes in this function are pixels.
            return FishDistance({(q.x - w / 2.f) / fishPx, (q.y - h / 2.f) / fishPx}) * fishPx;
        };
        const engine::Rect all{0, 0, static_cast<float>(w), static_cast<float>(h)};
        p.Fill(fish, all, Paint::Linear(at({0, 0.25f}), Color(1, 0.62f, 0.1f), at({0, -0.25f}), Color(1, 0.3f, 0.25f)));
        // Blue stripes and the fins' own colour, cut to the fish.
        for (float x : {-0.12f, 0.1f, 0.3f}) {
            auto band = [&, x](Vector2 q) {
                const Vector2 f{(q.x - w / 2.f) / fishPx, (q.y - h / 2.f) / fishPx};
                // Taking the larger distance intersects the stripe with the fish, so the stripe
                // cannot spill over the outline. Each stripe is 0.07 units wide, about 36 pixels,
                // and the sine bends its centre line by up to 0.03 units to either side.
                return std::max(fish(q), (std::fabs(f.x - x - 0.03f * std::sin(f.y * 12)) - 0.035f) * fishPx);
            };
            p.Fill(band, all, Paint::Solid(Color(0.15f, 0.45f, 0.95f)));
        }
        auto tailAndFins = [&](Vector2 q) {
            return FinsDistance({(q.x - w / 2.f) / fishPx, (q.y - h / 2.f) / fishPx}) * fishPx;
        };
        // Painted after the stripes, so the fins and tail keep one plain colour even where a
        // stripe crosses them.
        p.Fill(tailAndFins, all, Paint::Solid(Color(0.95f, 0.2f, 0.45f)));
        // Scales: soft arcs over the body.
        for (int row = -2; row <= 2; ++row)
            for (int col = 0; col < 6; ++col) {
                // Odd rows shift by half a column, 0.035, like roof tiles. The bit test gives 1
                // for row -1 too, where a remainder would give -1 and shift that row the other
                // way.
                const Vector2 c = at({-0.16f + 0.07f * col + 0.035f * (row & 1), 0.06f * row});
                // Scales are drawn only if centred more than 12 pixels inside the outline. The
                // outermost at the tail end, (-0.16, 0.12), lies about 17 pixels deep and passes.
                if (fish(c) < -12) p.Arc(c, 0.03f * fishPx, 3, 200, 340, Paint::Solid(Color(1, 1, 1, 0.35f)));
            }
        p.Circle(at({0.3f, 0.05f}), 0.05f * fishPx, Paint::Solid(Color::white));
        p.Circle(at({0.31f, 0.05f}), 0.028f * fishPx, Paint::Solid(Color(0.1f, 0.1f, 0.15f)));
        p.Circle(at({0.32f, 0.065f}), 0.009f * fishPx, Paint::Solid(Color::white));
        p.Arc(at({0.4f, -0.04f}), 0.04f * fishPx, 4, 200, 300, Paint::Solid(Color(0.5f, 0.1f, 0.1f)));  // a smile
        // 512 / 4.6 is about 111.3 pixels per unit, which makes the sprite 4.6 units wide, the
        // same scale as the window in the cover.
        return p.ToSprite(fishPx / kFishWidth);
    });
}

std::vector<std::shared_ptr<engine::Sprite>> Splats() {
    std::vector<std::shared_ptr<engine::Sprite>> out;
    for (uint32_t s = 0; s < 6; ++s) {
        // The index goes into the key and into the noise seeds, so each of the six shapes is
        // cached separately and has its own outline.
        out.push_back(kit::Cached<engine::Sprite>("inkball", "splat" + std::to_string(s), [s] {
            const int n = 256;
            // Drops flung around the blob: angle, distance and size.
            struct Drop {
                float x, y, r;
            };
            std::vector<Drop> drops;
            for (int k = 0; k < 9; ++k) {
                // Drops lie 0.33 to 0.46 from the centre with radii of 0.012 to 0.042. The
                // farthest can reach 0.502, a hair past the sprite's half width of 0.5, which is
                // why the wrap mode below matters.
                const float a = 2 * kPi * kit::Hash01(k, 1, 100 + s), d = 0.33f + 0.13f * kit::Hash01(k, 2, 100 + s);
                drops.push_back(
                    {0.5f + d * std::cos(a), 0.5f + d * std::sin(a), 0.012f + 0.03f * kit::Hash01(k, 3, 100 + s)});
            }
            // Gives 5, 6, 7, 8, 5 and 6 fingers. The count must be whole, or the cosine below
            // would not meet itself where the angle jumps from pi to -pi.
            const float lobes = 5 + static_cast<float>(s % 4);
            auto tex = kit::PaintTexture(n, n, [&](float x, float y) {
                const float u = x / n, v = y / n, dx = u - 0.5f, dy = v - 0.5f;
                const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
                // A ragged edge: slow noise round the rim and a few long fingers.
                const float rim = 0.22f + 0.06f * kit::Fbm(std::cos(a) * 1.5f + 3, std::sin(a) * 1.5f + s, 200 + s) +
                                  0.07f * std::pow(std::max(0.f, std::cos(a * lobes + s)), 8.f);
                float d = r - rim;
                for (const Drop& dr : drops) d = std::min(d, std::hypot(u - dr.x, v - dr.y) - dr.r);
                // The edges are given in falling order, so alpha is 1 inside and 0 outside,
                // blended over three pixels.
                const float alpha = Smooth(1.5f / n, -1.5f / n, d);
                // Wetter in the middle, thinner at the rim.
                const float k = 0.86f + 0.14f * Smooth(0.f, 0.2f, -d);
                // Equal red, green and blue let a tint set the hue while k only darkens it a
                // little towards the rim.
                return Color(k, k, k, alpha);
            });
            tex->SetWrapMode(engine::TextureWrapMode::Clamp);  // a drop at the edge bleeds to no other edge
            // 256 pixels at 100 per unit make a splat 2.56 units across, the size the ink template
            // asks for.
            return engine::Sprite::Create(tex, 100.f);
        }));
    }
    return out;
}

// Not cached, unlike the wood and the floor: a shared material would pass one ball's colour on to
// the others. The red is only a starting value.
std::shared_ptr<engine::Material> BallPaint() {
    auto m = engine::Material::Create("Standard");
    m->SetColor(Color(1, 0, 0));
    m->SetFloat("_Glossiness", 0.85f);
    return m;
}

std::shared_ptr<engine::Material> Wood() {
    return kit::Cached<engine::Material>("inkball", "wood", [] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(kit::PaintTexture(256, 128, [](float x, float y) {
            // The noise shifts the sine's phase, which bends otherwise straight bands into grain.
            // Halving and adding 0.5 brings the sine into 0 to 1.
            const float grain = std::sin(x * 0.09f + 6 * kit::Fbm(x * 0.01f, y * 0.06f, 7)) * 0.5f + 0.5f;
            // Darkens one pixel row in every 32, which splits the 128 rows into four planks.
            const float plank = static_cast<int>(y) % 32 < 1 ? 0.7f : 1.f;
            const float k = plank * (0.82f + 0.18f * grain);
            return Color(0.62f * k, 0.4f * k, 0.22f * k, 1);
        }));
        m->SetFloat("_Glossiness", 0.35f);
        return m;
    });
}

std::shared_ptr<engine::Material> Floor() {
    return kit::Cached<engine::Material>("inkball", "floor", [] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(kit::PaintTexture(128, 128, [](float x, float y) {
            // Joints two pixels wide start at 0 and 64, so the texture holds two by two tiles. A
            // joint also lies on the texture's border, where the noise would not match up from one
            // repeat to the next.
            const bool joint = static_cast<int>(x) % 64 < 2 || static_cast<int>(y) % 64 < 2;
            const float k = joint ? 0.55f : 0.85f + 0.15f * kit::Fbm(x * 0.05f, y * 0.05f, 9);
            return Color(0.42f * k, 0.42f * k, 0.45f * k, 1);
        }));
        // Six repeats of two tiles put 12 by 12 tiles on the floor.
        m->SetMainTextureScale({6, 6});
        return m;
    });
}

std::shared_ptr<engine::Sprite> SoftShadow() {
    return PaintedSprite("shadow", 128, [](Painter& p) {
        p.Circle({0.5f, 0.5f}, 0.3f, Paint::Solid(Color(0, 0, 0, 0.55f)), 0.18f);
    });
}

std::shared_ptr<engine::Sprite> PanelCard() {
    return kit::Cached<engine::Sprite>("inkball", "panel", [] {
        Painter p(512, 448);
        p.UseUnits();
        p.RoundedRect({0.5f, 0.43f}, {0.47f, 0.4f}, 0.06f, Paint::Solid(Color(0, 0, 0, 0.35f)), 0, 0.03f, {0, -0.01f});
        p.RoundedRect({0.5f, 0.44f}, {0.47f, 0.4f}, 0.06f, Paint::Solid(Color(0.55f, 0.36f, 0.2f)));
        // Inset by 0.03 on each side from the brown card beneath, which is left showing as a
        // frame.
        p.RoundedRect({0.5f, 0.44f}, {0.44f, 0.37f}, 0.05f,
                      Paint::Linear({0, 0.8f}, kPanel, {0, 0.1f}, Color(0.92f, 0.9f, 0.86f)));
        return p.ToSprite(256.f);
    });
}

std::shared_ptr<engine::Sprite> Swatch() {
    return PaintedSprite("swatch", 128, [](Painter& p) {
        p.Circle({0.5f, 0.47f}, 0.4f, Paint::Solid(Color(0, 0, 0, 0.3f)), 0.04f);
        // Shaded only from white to light grey, so that a tint gives the swatch its colour.
        p.Circle({0.5f, 0.5f}, 0.4f, Paint::Radial({0.42f, 0.6f}, 0.5f, Color::white, Color(0.8f, 0.8f, 0.8f)));
        p.Ellipse({0.38f, 0.64f}, {0.09f, 0.05f}, Paint::Solid(Color(1, 1, 1, 0.8f)), 35);
    });
}

std::shared_ptr<engine::Sprite> Loupe() {
    return PaintedSprite("loupe", 128, [](Painter& p) {
        // The handle goes first so that the ring covers its upper end.
        p.Line({0.62f, 0.38f}, {0.88f, 0.12f}, 0.08f, Paint::Solid(Color(0.25f, 0.2f, 0.2f)));
        p.Ring({0.45f, 0.55f}, 0.3f, 0.08f, Paint::Solid(Color(0.2f, 0.2f, 0.25f)));
        p.Ring({0.45f, 0.55f}, 0.25f, 0.03f, Paint::Solid(Color::white));
    });
}

std::shared_ptr<engine::Sprite> Drop() {
    return PaintedSprite("drop", 128, [](Painter& p) {
        p.Polygon({{0.5f, 0.95f}, {0.24f, 0.45f}, {0.76f, 0.45f}}, Paint::Solid(Color::white));
        // At y = 0.45 this circle is sqrt(0.27² - 0.07²), or about 0.26, wide to each side, which
        // matches the triangle's base, so the two join without a step.
        p.Circle({0.5f, 0.38f}, 0.27f, Paint::Solid(Color::white));
        p.Ellipse({0.4f, 0.42f}, {0.05f, 0.1f}, Paint::Solid(Color(0.8f, 0.8f, 0.8f)), -20);
    });
}

std::shared_ptr<engine::Sprite> PaletteButton() {
    return ButtonSprite("btnPalette", [](Painter& p) {
        p.Ellipse({0.5f, 0.52f}, {0.3f, 0.24f}, Paint::Solid(Color(0.85f, 0.65f, 0.4f)), -10);
        p.Circle({0.62f, 0.42f}, 0.05f, Paint::Solid(Color(0.98f, 0.97f, 0.94f)));
        const Color dabs[] = {Color(0.95f, 0.15f, 0.2f), Color(1, 0.8f, 0.1f), Color(0.2f, 0.75f, 0.3f),
                              Color(0.15f, 0.4f, 0.95f), Color(0.7f, 0.2f, 0.8f)};
        const Vector2 at[] = {{0.33f, 0.52f}, {0.42f, 0.65f}, {0.57f, 0.67f}, {0.69f, 0.58f}, {0.4f, 0.4f}};
        // Pairs the two arrays by index; the count is written out, so a new dab needs a colour, a
        // place and a higher limit.
        for (int k = 0; k < 5; ++k) p.Circle(at[k], 0.05f, Paint::Solid(dabs[k]));
    });
}

std::shared_ptr<engine::Sprite> PictureButton() {
    return ButtonSprite("btnPicture", [](Painter& p) {
        p.RoundedRect({0.5f, 0.52f}, {0.3f, 0.24f}, 0.03f, Paint::Solid(Color(0.5f, 0.32f, 0.18f)));
        p.RoundedRect({0.5f, 0.52f}, {0.25f, 0.19f}, 0.02f, Paint::Solid(Color(0.75f, 0.9f, 1)));
        p.Ellipse({0.52f, 0.52f}, {0.12f, 0.07f}, Paint::Solid(Color(1, 0.55f, 0.15f)));
        p.Polygon({{0.42f, 0.52f}, {0.33f, 0.59f}, {0.33f, 0.45f}}, Paint::Solid(Color(0.95f, 0.25f, 0.45f)));
        p.Circle({0.59f, 0.54f}, 0.015f, Paint::Solid(Color(0.1f, 0.1f, 0.15f)));
    });
}

std::shared_ptr<engine::Sprite> CleanButton() {
    return ButtonSprite("btnClean", [](Painter& p) {
        p.RoundedRect({0.5f, 0.5f}, {0.25f, 0.15f}, 0.06f, Paint::Solid(Color(1, 0.85f, 0.2f)), -15);
        p.RoundedRect({0.52f, 0.58f}, {0.25f, 0.06f}, 0.04f, Paint::Solid(Color(0.2f, 0.65f, 0.35f)), -15);
        for (Vector2 b : {Vector2{0.26f, 0.32f}, Vector2{0.75f, 0.3f}, Vector2{0.7f, 0.78f}})
            p.Ring(b, 0.045f, 0.015f, Paint::Solid(Color(0.4f, 0.7f, 0.95f)));
    });
}

std::shared_ptr<engine::Sprite> RevealButton() {
    return ButtonSprite("btnReveal", [](Painter& p) {
        p.Ellipse({0.5f, 0.52f}, {0.3f, 0.16f}, Paint::Solid(Color(0.2f, 0.22f, 0.3f)));
        p.Ellipse({0.5f, 0.52f}, {0.26f, 0.12f}, Paint::Solid(Color::white));
        p.Circle({0.5f, 0.52f}, 0.1f,
                 Paint::Radial({0.5f, 0.52f}, 0.1f, Color(0.3f, 0.7f, 1), Color(0.1f, 0.35f, 0.7f)));
        p.Circle({0.5f, 0.52f}, 0.04f, Paint::Solid(Color(0.05f, 0.05f, 0.1f)));
        p.Circle({0.47f, 0.56f}, 0.015f, Paint::Solid(Color::white));
    });
}

std::shared_ptr<engine::Sprite> OkButton() {
    return kit::Cached<engine::Sprite>("inkball", "btnOk", [] {
        // The canvas is twice as wide as it is high, so the shapes are laid out in a height of
        // 0.5: centre 0.26 and half height 0.2 fill it almost fully.
        Painter p(384, 192);
        p.UseUnits();
        p.RoundedRect({0.5f, 0.24f}, {0.46f, 0.2f}, 0.2f, Paint::Solid(Color(0, 0, 0, 0.3f)), 0, 0.02f);
        p.RoundedRect({0.5f, 0.26f}, {0.46f, 0.2f}, 0.2f,
                      Paint::Linear({0, 0.45f}, Color(0.35f, 0.85f, 0.4f), {0, 0.06f}, Color(0.15f, 0.6f, 0.25f)));
        p.Line({0.38f, 0.27f}, {0.47f, 0.17f}, 0.04f, Paint::Solid(Color::white));
        p.Line({0.47f, 0.17f}, {0.64f, 0.36f}, 0.04f, Paint::Solid(Color::white));
        return p.ToSprite();
    });
}

std::vector<std::shared_ptr<engine::AudioClip>> SplatSounds() {
    std::vector<std::shared_ptr<engine::AudioClip>> out;
    for (uint32_t k = 0; k < 3; ++k)
        out.push_back(kit::Cached<engine::AudioClip>("inkball", "splat" + std::to_string(k), [k] {
            // A soft knock on the plaster under a wet slap.
            auto knock = engine::synth::Thump(
                {.seconds = 0.18f, .frequency = 110.f + 25.f * k, .noise = 0.5f, .volume = 0.8f, .seed = 70 + k}, "");
            auto wet = engine::synth::Squish(
                {.seconds = 0.3f, .frequency = 190.f + 40.f * k, .wetness = 0.9f, .volume = 1.f, .seed = 80 + k}, "");
            // At 0.32 seconds the mix outlasts both parts, 0.18 and 0.3. Past a part's end the
            // loop adds 0 instead of reading beyond its data.
            std::vector<float> s(static_cast<size_t>(0.32f * engine::synth::kSampleRate));
            const auto& a = knock->data();
            const auto& b = wet->data();
            for (size_t i = 0; i < s.size(); ++i)
                s[i] = (i < a.size() ? a[i] * 0.6f : 0.f) + (i < b.size() ? b[i] : 0.f);
            // The sum can exceed either part's own level, so the mix is brought to a common level
            // of 0.9 at the end.
            return engine::synth::Normalised("InkSplat" + std::to_string(k), std::move(s), 0.9f);
        }));
    return out;
}

std::shared_ptr<engine::AudioClip> Throw() {
    return kit::Cached<engine::AudioClip>("inkball", "throw", [] {
        return engine::synth::Whoosh({.seconds = 0.22f, .lowHz = 350, .highHz = 1600, .volume = 0.4f, .seed = 90},
                                     "InkThrow");
    });
}

void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.95f, 0.93f, 0.88f), Color(0.8f, 0.78f, 0.72f));
    p.UseUnits();
    struct Blot {
        Vector2 at;
        float r;
        Color c;
    };
    const Blot blots[] = {{{0.3f, 0.66f}, 0.15f, Color(0.95f, 0.15f, 0.3f)},
                          {{0.66f, 0.7f}, 0.12f, Color(0.15f, 0.45f, 0.95f)},
                          {{0.52f, 0.42f}, 0.16f, Color(1, 0.8f, 0.05f)},
                          {{0.24f, 0.3f}, 0.1f, Color(0.2f, 0.75f, 0.3f)}};
    int k = 0;
    for (const Blot& b : blots) {
        p.Circle(b.at, b.r, Paint::Solid(b.c));
        for (int d = 0; d < 6; ++d) {
            // Drops lie 1.1 to 1.6 radii out: for a blot of 0.15 that is 0.165 to 0.24 from its
            // centre. Hashes of blot and drop numbers, not random calls, keep the icon the same at
            // each drawing.
            const float a = 2 * kPi * kit::Hash01(k, d, 7), dist = b.r * (1.1f + 0.5f * kit::Hash01(k, d, 8));
            p.Circle({b.at.x + dist * std::cos(a), b.at.y + dist * std::sin(a)}, b.r * 0.16f, Paint::Solid(b.c));
        }
        // Feeds the hashes above; without it all four blots would wear the same ring of drops.
        ++k;
    }
    // The next ball on its way, a purple one with its shine and speed lines.
    p.Circle({0.78f, 0.24f}, 0.09f,
             Paint::Radial({0.75f, 0.28f}, 0.11f, Color(0.85f, 0.5f, 1), Color(0.5f, 0.1f, 0.7f)));
    p.Circle({0.75f, 0.28f}, 0.025f, Paint::Solid(Color(1, 1, 1, 0.8f)));
    for (int s = 0; s < 3; ++s)
        p.Line({0.88f + 0.02f * s, 0.12f + 0.04f * s}, {0.96f + 0.02f * s, 0.05f + 0.04f * s}, 0.012f,
               Paint::Solid(Color(0.4f, 0.35f, 0.45f, 0.6f)));
}

}  // namespace games::inkball::art
