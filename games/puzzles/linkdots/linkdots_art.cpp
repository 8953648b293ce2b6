/*
 * Draws the game's sprites, backgrounds and icon in code and synthesises its two sounds. Most
 * functions hand kit::Cached a name and a lambda that paints on a Painter and turns the result
 * into a sprite; the sounds and backgrounds take the same route with their own builders. The
 * hexagon shapes all come from the two helpers at the top, so a change there alters nearly every
 * picture. Paint order matters throughout, because later shapes cover earlier ones.
 */
#include "games/puzzles/linkdots/linkdots_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::CTemplate::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

constexpr int kSize = 128;

// A pointy-topped hexagon round a centre, in painter units.
std::vector<Vector2> Hexagon(Vector2 c, float radius) {
    std::vector<Vector2> points;
    for (int k = 0; k < 6; ++k) {
        const float a = (90.f + 60.f * static_cast<float>(k)) * engine::Mathf::Deg2Rad;
        points.push_back({c.x + std::cos(a) * radius, c.y + std::sin(a) * radius});
    }
    return points;
}

// A hexagonal band between radius - width / 2 and radius + width / 2.
Painter::Distance HexBand(Vector2 c, float radius, float width) {
    const std::vector<Vector2> hex = Hexagon(c, radius);
    return [hex, width](Vector2 p) { return std::fabs(Painter::PolygonDistance(p, hex)) - width * 0.5f; };
}

// The whole canvas in unit coordinates, passed as the area for band fills.
const engine::Rect kUnit(0, 0, 1, 1);
// Each row holds the top colour, then the bottom one. Row 0 also colours the icon.
const Color kGradients[kBackgrounds][2] = {
    {Color(0.16f, 0.2f, 0.42f), Color(0.05f, 0.06f, 0.16f)},
    {Color(0.1f, 0.36f, 0.4f), Color(0.03f, 0.12f, 0.16f)},
    {Color(0.38f, 0.16f, 0.36f), Color(0.12f, 0.05f, 0.14f)},
    {Color(0.4f, 0.26f, 0.12f), Color(0.14f, 0.08f, 0.05f)},
};

}  // namespace

std::shared_ptr<engine::Sprite> Hexa() {
    return kit::Cached<engine::Sprite>("linkdots", "hexa", [] {
        Painter p(kSize, kSize);
        p.UseUnits();
        const Vector2 c{0.5f, 0.5f};
        // The shadow goes first and sits 0.03 lower. Its bottom corner is at 0.03 against the
        // body's 0.07, so it shows below, while its top corner at 0.91 stays under the body's
        // 0.93.
        p.Polygon(Hexagon({0.5f, 0.47f}, 0.44f), Paint::Solid(Color(0, 0, 0, 0.3f)), 0.06f, 0.03f);
        // White to grey only, so the body brings no hue of its own; the off-centre gradient puts
        // the brightest spot up and to the left.
        p.Polygon(Hexagon(c, 0.43f), Paint::Radial({0.42f, 0.62f}, 0.6f, Color::white, Color(0.72f, 0.72f, 0.72f)),
                  0.06f, 0.01f);
        // Facet light on the upper edges.
        p.Fill(HexBand(c, 0.37f, 0.035f), kUnit,
               Paint::Linear({0.5f, 0.9f}, Color(1, 1, 1, 0.55f), {0.5f, 0.4f}, Color(1, 1, 1, 0)), 0.01f);
        return p.ToSprite(static_cast<float>(kSize));
    });
}

std::shared_ptr<engine::Sprite> HexaRing() {
    return kit::Cached<engine::Sprite>("linkdots", "hexaring", [] {
        Painter p(kSize, kSize);
        p.UseUnits();
        const Vector2 c{0.5f, 0.5f};
        // The band's outer corners reach 0.38 + 0.05 = 0.43, the radius of the body in Hexa, so
        // the two line up when shown at one size.
        p.Fill(HexBand(c, 0.38f, 0.1f), kUnit, Paint::Solid(Color(1, 1, 1, 0.95f)), 0.012f);
        p.Polygon(Hexagon(c, 0.3f), Paint::Solid(Color(1, 1, 1, 0.14f)), 0.03f, 0.01f);
        return p.ToSprite(static_cast<float>(kSize));
    });
}

std::shared_ptr<engine::Sprite> Disabled() {
    return kit::Cached<engine::Sprite>("linkdots", "disabled", [] {
        Painter p(kSize, kSize);
        p.UseUnits();
        const Vector2 c{0.5f, 0.5f};
        p.Polygon(Hexagon(c, 0.4f), Paint::Solid(Color(0.36f, 0.38f, 0.44f, 0.9f)), 0.06f, 0.01f);
        p.Polygon(Hexagon(c, 0.3f), Paint::Solid(Color(0.24f, 0.26f, 0.31f, 0.95f)), 0.05f, 0.01f);
        p.Line({0.36f, 0.36f}, {0.64f, 0.64f}, 0.06f, Paint::Solid(Color(0.5f, 0.52f, 0.58f)), 0.01f);
        return p.ToSprite(static_cast<float>(kSize));
    });
}

// These paths are lookup keys, so renaming one means changing it wherever it is loaded too.
void RegisterDotSprites() {
    engine::Assets::Register<engine::Sprite>("Sprites/Hexa", Hexa());
    engine::Assets::Register<engine::Sprite>("Sprites/hexaRing", HexaRing());
    engine::Assets::Register<engine::Sprite>("Sprites/Circle-Disable", Disabled());
}

std::shared_ptr<engine::Sprite> Halo() {
    return kit::Cached<engine::Sprite>("linkdots", "halo", [] {
        Painter p(kSize, kSize);
        p.UseUnits();
        const Vector2 c{0.5f, 0.5f};
        // A wide translucent band with a thin solid one on the same radius reads as a glowing
        // line. The outer corners reach 0.455, which leaves 0.045 of canvas for the soft edge.
        p.Fill(HexBand(c, 0.43f, 0.05f), kUnit, Paint::Solid(Color(1, 1, 1, 0.8f)), 0.04f);
        p.Fill(HexBand(c, 0.43f, 0.02f), kUnit, Paint::Solid(Color::white), 0.01f);
        return p.ToSprite(static_cast<float>(kSize));
    });
}

std::shared_ptr<engine::Sprite> Ripple() {
    return kit::Cached<engine::Sprite>("linkdots", "ripple", [] {
        Painter p(kSize, kSize);
        p.UseUnits();
        const Vector2 c{0.5f, 0.5f};
        p.Fill(HexBand(c, 0.4f, 0.07f), kUnit, Paint::Solid(Color(1, 1, 1, 0.6f)), 0.05f);
        p.Fill(HexBand(c, 0.4f, 0.025f), kUnit, Paint::Solid(Color::white), 0.01f);
        return p.ToSprite(static_cast<float>(kSize));
    });
}

std::shared_ptr<engine::Sprite> Socket() {
    return kit::Cached<engine::Sprite>("linkdots", "socket", [] {
        Painter p(kSize, kSize);
        p.UseUnits();
        // At 0.47 this is wider than the 0.43 body of Hexa, so a dark margin stays visible around
        // a dot of the same size.
        p.Polygon(Hexagon({0.5f, 0.5f}, 0.47f), Paint::Solid(Color(0, 0, 0, 0.28f)), 0.05f, 0.02f);
        p.Fill(HexBand({0.5f, 0.5f}, 0.46f, 0.015f), kUnit, Paint::Solid(Color(1, 1, 1, 0.08f)), 0.01f);
        return p.ToSprite(static_cast<float>(kSize));
    });
}

std::shared_ptr<engine::Sprite> MultiMark() {
    return kit::Cached<engine::Sprite>("linkdots", "multi", [] {
        Painter p(64, 64);
        p.UseUnits();
        // The centres are 0.28 apart, less than the two radii together (0.32), so the rings cross
        // like chain links.
        p.Ring({0.36f, 0.5f}, 0.16f, 0.07f, Paint::Solid(Color::white), 0.02f);
        p.Ring({0.64f, 0.5f}, 0.16f, 0.07f, Paint::Solid(Color::white), 0.02f);
        return p.ToSprite(64.f);
    });
}

std::shared_ptr<engine::Sprite> PortalSwirl() {
    return kit::Cached<engine::Sprite>("linkdots", "portal", [] {
        Painter p(kSize, kSize);
        p.UseUnits();
        const Vector2 c{0.5f, 0.5f};
        p.Circle(c, 0.3f, Paint::Radial(c, 0.3f, Color(0.2f, 0.05f, 0.4f, 0.95f), Color(0.55f, 0.25f, 0.95f, 0.9f)),
                 0.02f);
        for (int arm = 0; arm < 3; ++arm)
            for (int k = 0; k < 14; ++k) {
                // Dividing by 13, one less than the number of spots, lets t run from 0 to exactly
                // 1.
                const float t = static_cast<float>(k) / 13.f;
                // Arms start 120 degrees apart and each twists through 200. The last spot of arm 1
                // lies at 320 degrees and radius 0.27; its own size of 0.03 brings it just to the
                // disc's edge at 0.3.
                const float a = (static_cast<float>(arm) * 120.f + t * 200.f) * engine::Mathf::Deg2Rad;
                const float r = 0.05f + t * 0.22f;
                p.Circle({c.x + std::cos(a) * r, c.y + std::sin(a) * r}, 0.018f + 0.012f * t,
                         Paint::Solid(Color(0.75f + 0.25f * t, 0.9f, 1.f, 0.9f)), 0.01f);
            }
        return p.ToSprite(static_cast<float>(kSize));
    });
}

std::shared_ptr<engine::Sprite> Bar() {
    return kit::Cached<engine::Sprite>("linkdots", "bar", [] {
        Painter p(32, 128);
        p.UsePixels();
        // Half sizes of 15 by 63 leave one pixel clear on every side, and a corner radius of 14
        // makes the ends almost round.
        p.RoundedRect({16, 64}, {15, 63}, 14, Paint::Solid(Color::white), 0, 1.f);
        return p.ToSprite(32.f);
    });
}

std::shared_ptr<engine::Sprite> Flake() {
    return kit::Cached<engine::Sprite>("linkdots", "flake", [] {
        Painter p(48, 48);
        p.UseUnits();
        p.Polygon(Hexagon({0.5f, 0.5f}, 0.45f), Paint::Solid(Color::white), 0.05f, 0.02f);
        return p.ToSprite(48.f);
    });
}

std::shared_ptr<engine::Sprite> Background(int n) {
    // Clamping comes before the name is built, so an out-of-range n shares the entry of the
    // nearest valid one and never indexes past the gradients.
    n = std::clamp(n, 0, kBackgrounds - 1);
    return kit::Cached<engine::Sprite>("linkdots", "background" + std::to_string(n), [n] {
        const Color top = kGradients[n][0], bottom = kGradients[n][1];
        constexpr int w = 270, h = 480;
        auto texture = kit::PaintTexture(w, h, [top, bottom, n](float x, float y) {
            const float t = y / static_cast<float>(h);
            Color c = Color::Lerp(bottom, top, t);
            // A faint honeycomb: the distance to the nearest cell centre of a hexagonal lattice.
            const float cell = 22.f, rowStep = cell * 0.866f;
            const float row = std::round(y / rowStep);
            // Odd rows move half a cell sideways. Testing against zero rather than one also
            // catches row -1, where fmod returns -1.
            const float shift = std::fmod(row, 2.f) != 0.f ? cell * 0.5f : 0.f;
            const float col = std::round((x - shift) / cell);
            float best = 1e9f;
            // Rounding alone can miss the nearest centre, so the neighbours are tried too. At (11,
            // 9) it picks row 0, whose centres are about 14.2 away, while the row 1 centre at (11,
            // 19.05) is only about 10.
            for (float dr = -1; dr <= 1; ++dr)
                for (float dc = -1; dc <= 1; ++dc) {
                    const float rr = row + dr, cc = col + dc;
                    const float s = std::fmod(rr, 2.f) != 0.f ? cell * 0.5f : 0.f;
                    const float cx = cc * cell + s, cy = rr * rowStep;
                    best = std::min(best, std::hypot(x - cx, y - cy));
                }
            // Zero up to 9.24 pixels from a centre, then rising to 1 at 11.24. Midway between two
            // centres, at 11, it is 0.88, so the light falls along the cell borders.
            const float edge = std::clamp((best - cell * 0.42f) / 2.f, 0.f, 1.f);
            const float glow = 0.05f * edge;
            const float grain =
                (kit::Hash01(static_cast<int>(x), static_cast<int>(y), 31u + static_cast<uint32_t>(n)) - 0.5f) * 0.02f;
            // The glow adds at most 0.05, or 0.07 in blue, so with these gradients the channels
            // stay within 0 to 1 without a clamp.
            return Color(c.r + glow + grain, c.g + glow + grain, c.b + glow * 1.4f + grain, 1.f);
        });
        return engine::Sprite::Create(texture, 27.f);
    });
}

std::shared_ptr<engine::Sprite> Plate() {
    return kit::Cached<engine::Sprite>("linkdots", "plate", [] {
        Painter p(256, 128);
        p.UsePixels();
        // The shadow spans 4 to 120 in height and the plate 10 to 122, so six pixels show below
        // and none above.
        p.RoundedRect({128, 62}, {124, 58}, 52, Paint::Solid(Color(0, 0, 0, 0.3f)), 0, 4.f);
        // The gradient's ends, 122 and 10, are the plate's top and bottom edges; move them along
        // with the rectangle.
        p.RoundedRect({128, 66}, {120, 56}, 50,
                      Paint::Linear({128, 122}, Color(1.f, 0.86f, 0.4f), {128, 10}, Color(0.95f, 0.62f, 0.18f)), 0,
                      1.f);
        return p.ToSprite(100.f);
    });
}

std::shared_ptr<engine::AudioClip> Tap() {
    return kit::Cached<engine::AudioClip>("linkdots", "tap", [] {
        return engine::synth::Pop({.seconds = 0.07f, .frequency = 700, .sweep = 1.5f, .volume = 0.6f, .seed = 101},
                                  "LinkDotsTap");
    });
}

std::shared_ptr<engine::AudioClip> Complete() {
    return kit::Cached<engine::AudioClip>("linkdots", "complete", [] {
        return engine::synth::Melody(engine::synth::Instrument::Bell,
                                     {{72, 0.f, 0.f}, {76, 0.12f, 0.f}, {79, 0.24f, 0.f}, {84, 0.38f, 0.f}}, 0.6f);
    });
}

void DrawIcon(Painter& p) {
    kit::IconBackground(p, kGradients[0][0], kGradients[0][1]);
    const Color red(0.95f, 0.26f, 0.33f), blue(0.2f, 0.62f, 0.98f);
    const float step = 0.2f, origin = 0.3f;
    // Maps a column and row of a 3 by 3 grid to 0.3, 0.5 or 0.7, which centres the grid; (2, 1)
    // lands on (0.7, 0.5).
    auto at = [&](int c, int r) {
        return Vector2{origin + step * static_cast<float>(c), origin + step * static_cast<float>(r)};
    };
    // Two paths: red along the bottom and up the right, blue round the top.
    const int redPath[][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}};
    const int bluePath[][2] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}};
    // Takes exactly four cells. The lines come before the hexagons so that the dots cover the
    // joints.
    auto path = [&](const int(&cells)[4][2], Color colour) {
        for (int i = 0; i + 1 < 4; ++i)
            p.Line(at(cells[i][0], cells[i][1]), at(cells[i + 1][0], cells[i + 1][1]), 0.035f, Paint::Solid(colour));
        for (const auto& cell : cells) p.Polygon(Hexagon(at(cell[0], cell[1]), 0.075f), Paint::Solid(colour), 0.012f);
    };
    path(redPath, red);
    path(bluePath, blue);
    // The two paths fill eight of the nine cells; the middle one stays faint with a white ring, as
    // a dot no path has reached.
    p.Polygon(Hexagon(at(1, 1), 0.075f), Paint::Solid(Color(1, 1, 1, 0.2f)), 0.012f);
    p.Fill(HexBand(at(1, 1), 0.065f, 0.02f), kUnit, Paint::Solid(Color::white), 0.004f);
}

}  // namespace games::CTemplate::art
