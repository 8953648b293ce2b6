/*
 * Paints the game's sprites, synthesizes its click and draws its home tile. Each sprite and the
 * click is built inside a kit::Cached call under its own key, and the number given to ToSprite or
 * Sprite::Create is pixels per world unit, which fixes the sprite's size. Segments and halo are
 * painted without hue so that a renderer's colour can tint them. DrawIcon paints straight into the
 * caller's painter.
 */
#include "games/puzzles/ringcolors/ringcolors_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::RingColorMatch::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

constexpr float kPixelsPerUnit = 64.f;
constexpr float kGapDegrees = 1.6f;

}  // namespace

std::shared_ptr<engine::Sprite> Segment(int ring) {
    return kit::Cached<engine::Sprite>("ringcolors", "segment" + std::to_string(ring), [ring] {
        // Only the band's own corner of the turn is painted; the pivot, the rings' centre, lies outside it.
        const float outer = (InnerRadius(ring) + kRingWidth) * kPixelsPerUnit;
        const float inner = InnerRadius(ring) * kPixelsPerUnit, width = kRingWidth * kPixelsPerUnit;
        const float mid = inner + width * 0.5f;
        const float from = kGapDegrees * engine::Mathf::Deg2Rad,
                    to = (360.f / kSegments - kGapDegrees) * engine::Mathf::Deg2Rad;
        const Vector2 a{std::cos(from), std::sin(from)}, b{std::cos(to), std::sin(to)};
        // Within a sixth of a turn the lowest x lies on the inner radius at the far spoke, and the
        // lowest y at the near one. Ring 1, with radii of 60.8 and 118.4 pixels, gets x0 = 28 and
        // y0 = -2, and so a canvas of 94 by 106 with a margin of about 3 pixels.
        const float x0 = std::floor(inner * b.x) - 3.f, y0 = std::floor(inner * a.y) - 3.f;
        const int w = static_cast<int>(std::ceil(outer - x0)) + 3,
                  h = static_cast<int>(std::ceil(outer * b.y - y0)) + 3;
        Painter p(w, h);
        p.UsePixels();
        const Vector2 c{-x0, -y0};
        // A band between two radii cut by two spokes, its corners rounded by `round` pixels.
        auto sector = [=](float bandHalf, float round, float radiusShift) {
            return [=](Vector2 q) {
                const Vector2 d = q - c;
                const float band = std::fabs(d.magnitude() - (mid + radiusShift)) - (bandHalf - round);
                // The first cross product is positive for points counterclockwise of spoke a, the
                // second for points clockwise of spoke b. Both are distances in pixels because a
                // and b have length 1.
                const float side1 = -(a.x * d.y - a.y * d.x) + round, side2 = -(d.x * b.y - d.y * b.x) + round;
                return std::max({band, side1, side2}) - round;
            };
        };
        const engine::Rect all(0, 0, static_cast<float>(w), static_cast<float>(h));
        p.Fill(sector(width * 0.5f, 10.f, 0.f), all,
               Paint::Radial(c, inner + width, Color(0.62f, 0.62f, 0.62f), Color::white));
        // Enamel gloss: a light band along the outer edge.
        p.Fill(sector(width * 0.08f, 4.f, width * 0.3f), all, Paint::Solid(Color(1, 1, 1, 0.5f)), 2.f);
        // The pivot is a fraction of the canvas and may lie outside it: for ring 1 its x is -28 /
        // 94, about -0.3. Turning a segment therefore carries it round the rings' centre.
        return p.ToSprite(kPixelsPerUnit, {c.x / static_cast<float>(w), c.y / static_cast<float>(h)});
    });
}

std::shared_ptr<engine::Sprite> Hub() {
    return kit::Cached<engine::Sprite>("ringcolors", "hub", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.48f}, 0.44f, Paint::Solid(Color(0, 0, 0, 0.35f)), 0.04f);
        p.Circle({0.5f, 0.5f}, 0.42f,
                 Paint::Radial({0.38f, 0.64f}, 0.6f, Color(1.f, 0.92f, 0.6f), Color(0.7f, 0.5f, 0.18f)));
        p.Circle({0.5f, 0.5f}, 0.26f,
                 Paint::Radial({0.44f, 0.58f}, 0.3f, Color(0.95f, 0.8f, 0.45f), Color(0.62f, 0.44f, 0.15f)));
        p.Circle({0.4f, 0.62f}, 0.08f, Paint::Solid(Color(1, 1, 1, 0.6f)), 0.03f);
        return p.ToSprite(128.f / 1.5f);
    });
}

std::shared_ptr<engine::Sprite> Peg() {
    return kit::Cached<engine::Sprite>("ringcolors", "peg", [] {
        Painter p(64, 64);
        p.UseUnits();
        p.Polygon({{0.22f, 0.8f}, {0.78f, 0.8f}, {0.5f, 0.2f}}, Paint::Solid(Color(0, 0, 0, 0.35f)), 0.08f, 0.05f);
        p.Polygon({{0.24f, 0.84f}, {0.76f, 0.84f}, {0.5f, 0.26f}},
                  Paint::Linear({0.5f, 0.84f}, Color::white, {0.5f, 0.26f}, Color(0.8f, 0.84f, 0.9f)), 0.08f);
        return p.ToSprite(64.f / 0.42f);
    });
}

std::shared_ptr<engine::Sprite> Halo() {
    return kit::Cached<engine::Sprite>("ringcolors", "halo", [] {
        Painter p(256, 256);
        p.UseUnits();
        p.Ring({0.5f, 0.5f}, 0.38f, 0.08f, Paint::Solid(Color(1, 1, 1, 0.7f)), 0.07f);
        p.Circle({0.5f, 0.5f}, 0.48f, Paint::Radial({0.5f, 0.5f}, 0.48f, Color(1, 1, 1, 0.35f), Color(1, 1, 1, 0)));
        // At 12 units across, the glow's radius is 0.48 * 12 = 5.76, past the outer ring's 4.85,
        // so it shows around the rings.
        return p.ToSprite(256.f / 12.f);
    });
}

std::shared_ptr<engine::Sprite> Sparkle() {
    return kit::Cached<engine::Sprite>("ringcolors", "sparkle", [] {
        Painter p(64, 64);
        p.UseUnits();
        p.Star({0.5f, 0.5f}, 0.48f, 0.12f, 4, Paint::Solid(Color::white));
        p.Circle({0.5f, 0.5f}, 0.14f, Paint::Solid(Color::white), 0.05f);
        return p.ToSprite(64.f / 0.6f);
    });
}

std::shared_ptr<engine::Sprite> Background() {
    return kit::Cached<engine::Sprite>("ringcolors", "background", [] {
        auto texture = kit::PaintTexture(270, 480, [](float x, float y) {
            // Both axes are divided by the width, so the glow is round; level with its centre it
            // has fallen to exp(-0.75), about 0.47, at the side edges.
            const float dx = (x - 135.f) / 270.f, dy = (y - 250.f) / 270.f;
            const float glow = std::exp(-(dx * dx + dy * dy) * 3.f);
            const Color c = Color::Lerp(Color(0.05f, 0.06f, 0.16f), Color(0.18f, 0.2f, 0.38f), glow);
            const float grain = (kit::Hash01(static_cast<int>(x), static_cast<int>(y), 5) - 0.5f) * 0.02f;
            return Color(c.r + grain, c.g + grain, c.b + grain, 1.f);
        });
        return engine::Sprite::Create(texture, 27.f);
    });
}

std::shared_ptr<engine::AudioClip> Click() {
    return kit::Cached<engine::AudioClip>("ringcolors", "click", [] {
        // At 360 degrees a second, edges 60 degrees apart pass a peg every sixth of a second, far
        // longer than this clip's 0.02, so one ring's clicks stay separate.
        return engine::synth::Click({.seconds = 0.02f, .frequency = 2600, .volume = 0.7f, .seed = 124},
                                    "RingColorsClick");
    });
}

void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.18f, 0.2f, 0.38f), Color(0.05f, 0.06f, 0.16f));
    // Repeats the first theme of MakeThemes; a change to that theme has to be made here too if the
    // tile is to match.
    const Color colours[kSegments] = {Color(1.f, 0.36f, 0.42f),  Color(1.f, 0.62f, 0.2f), Color(1.f, 0.88f, 0.3f),
                                      Color(0.36f, 0.86f, 0.5f), Color(0.3f, 0.66f, 1.f), Color(0.7f, 0.45f, 0.95f)};
    const Vector2 c{0.5f, 0.5f};
    for (int ring = 1; ring <= kRings; ++ring) {
        // Ring 4 runs from 0.355 to 0.44, inside the tile's half-width of 0.5, with 0.01 left
        // between rings.
        const float inner = 0.07f + (ring - 1) * 0.095f, width = 0.085f;
        for (int s = 0; s < kSegments; ++s) {
            const float from = s * 60.f + 2.f, to = s * 60.f + 58.f;
            p.Arc(c, inner + width * 0.5f, width, from, to, Paint::Solid(colours[s]));
        }
    }
    p.Circle(c, 0.05f, Paint::Radial({0.48f, 0.52f}, 0.06f, Color(1.f, 0.9f, 0.6f), Color(0.7f, 0.5f, 0.18f)));
}

}  // namespace games::RingColorMatch::art
