/*
 * Makes the wall game's pictures and its rolling sound in code. Each public function gives
 * kit::Cached a key and a builder lambda under the shared kArt name, so keys must differ between
 * functions and carry the values that shape the result, as OldSurface does with its seed. The two
 * wall layers are computed texel by texel and wrapped by FromPixels, while the other pictures are
 * painted as shapes in which later calls cover earlier ones. Noise and scatter come from fixed
 * seeds, so a picture looks the same on each run. Both wall layers take their scale from
 * kWallWidth, which keeps them exactly on top of each other.
 */
#include "games/cleaning/wallroller/wallroller_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/painter.h"
#include "engine/audio/synth.h"
#include "games/common/procedural.h"

namespace games::WallPaint::art {

namespace {

using kit::Fbm;
using kit::Hash01;
using kit::ValueNoise;

using engine::Color;
using engine::Color32;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

// Where this game's drawn art is kept for the run.
constexpr std::string_view kArt = "wallpaint";

// Scales the three colour channels and leaves alpha alone. Nothing is clamped, so a k above 1
// could push a channel past 1; the callers pass 0.78 and 0.62.
Color Shade(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

constexpr int kTexW = 200, kTexH = 297;  // about 60 texels a world unit

// Expects w * h texels row by row, with row 0 at the foot of the picture. The pivot is the centre,
// so both wall layers line up when they are placed at the same point.
std::shared_ptr<engine::Sprite> FromPixels(int w, int h, const std::vector<Color32>& px, const std::string& name,
                                           float ppu) {
    auto t = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBA32, false);
    t->name = name;
    t->SetPixels32(px);
    // Clamping keeps filtered samples at the border from picking up colour from the opposite edge.
    t->SetWrapMode(engine::TextureWrapMode::Clamp);
    t->Apply();
    return engine::Sprite::Create(t, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f},
                                  ppu);
}

}  // namespace

std::shared_ptr<engine::Sprite> Garden() {
    return kit::Cached<engine::Sprite>(kArt, "garden", [] {
        const int w = 300, h = 540;  // 4.05 x 7.29 world units
        Painter p(w, h);
        // The second pair is a half size, so 0.6 of the picture overshoots each border by a tenth
        // and no edge of the rectangle shows. The blend runs from y = 540 down to y = 189.
        p.RoundedRect({w * 0.5f, h * 0.5f}, {w * 0.6f, h * 0.6f}, 0,
                      Paint::Linear({0, static_cast<float>(h)}, Color(0.33f, 0.6f, 0.93f), {0, h * 0.35f},
                                    Color(0.78f, 0.9f, 1.f)));
        p.Circle({240, 470}, 50, Paint::Radial({240, 470}, 50, Color(1, 0.97f, 0.75f, 0.7f), Color(1, 0.95f, 0.7f, 0)));
        p.Circle({240, 470}, 20, Paint::Solid(Color(1, 0.96f, 0.72f)));
        // Each cloud is a centre and a scale. Offsets and radii are all multiplied by s, so the
        // second cloud is the first one at 0.7 size: its largest puff has radius 10.5 instead of
        // 15.
        for (auto [cx, cy, s] : {std::tuple{60.f, 500.f, 1.f}, std::tuple{180.f, 430.f, 0.7f}}) {
            p.Ellipse({cx, cy - 4 * s}, {32 * s, 9 * s}, Paint::Solid(Color(0.94f, 0.96f, 1.f)));
            p.Circle({cx - 12 * s, cy + 2 * s}, 11 * s, Paint::Solid(Color::white));
            p.Circle({cx + 5 * s, cy + 8 * s}, 15 * s, Paint::Solid(Color::white));
            p.Circle({cx + 19 * s, cy + 1 * s}, 10 * s, Paint::Solid(Color::white));
        }
        // Hedges and trees either side of the wall, a lawn at the foot.
        for (float side : {0.f, 1.f}) {
            // The side is 0 or 1, which puts x on the left or right border. Bushes sit 6 to 14
            // pixels inside the right border and 14 to 22 inside the left, so part of each is cut
            // off by the picture's edge. Their centres are 46 apart and their radii at least 34,
            // so neighbours overlap into a closed hedge.
            float x = side * w;
            for (int k = 0; k < 7; ++k) {
                float cy = 120 + k * 46.f, r = 34 + 10 * Hash01(k, static_cast<int>(side), 3);
                p.Circle({x + (side ? -14.f : 14.f) + 8 * Hash01(k, 4, 3), cy}, r,
                         Paint::Radial({x + (side ? -30.f : 30.f), cy + 12}, r * 1.3f, Color(0.36f, 0.66f, 0.3f),
                                       Color(0.14f, 0.4f, 0.16f)));
            }
        }
        // Painted after the hedges to hide their feet: the lowest bush reaches down to about y =
        // 76, and the lawn's top is at 100.
        p.RoundedRect({w * 0.5f, 40}, {w * 0.6f, 60}, 0,
                      Paint::Linear({0, 100}, Color(0.45f, 0.74f, 0.32f), {0, 0}, Color(0.3f, 0.58f, 0.22f)));
        // Blades start at up to y = 95 and are 7 tall, so the highest ones reach 102 and roughen
        // the lawn's straight upper edge.
        for (int k = 0; k < 160; ++k) {
            float x = Hash01(k, 1, 8) * w, y = Hash01(k, 2, 8) * 95;
            p.Line({x, y}, {x + 3 * (Hash01(k, 3, 8) - 0.5f), y + 7}, 1.4f,
                   Paint::Solid(Color(0.25f, 0.52f, 0.18f, 0.8f)));
        }
        return p.ToSprite(w / 4.05f);
    });
}

// Builds the weathered layer from the bottom up: stained plaster, leftover paint, rain streaks,
// moss, then cracks over everything. The order matters, since each step blends over or replaces
// the colour left by the one before.
std::shared_ptr<engine::Sprite> OldSurface(int seed) {
    return kit::Cached<engine::Sprite>(kArt, "old" + std::to_string(seed), [seed] {
        // Neighbouring seeds end up 31 apart, while the layers below use s to s + 5. Seed 1 gives
        // 38 to 43 and seed 2 starts at 69, so two walls do not share a noise layer.
        const uint32_t s = static_cast<uint32_t>(seed) * 31u + 7u;
        std::vector<Color32> px(static_cast<size_t>(kTexW) * kTexH);
        const Color plaster(0.74f, 0.7f, 0.62f), dark(0.45f, 0.41f, 0.35f), oldPaint(0.84f, 0.78f, 0.62f),
            moss(0.36f, 0.45f, 0.22f);
        for (int y = 0; y < kTexH; ++y)
            for (int x = 0; x < kTexW; ++x) {
                float n = Fbm(x / 26.f, y / 26.f, s);
                float grain = Hash01(x, y, s + 1);
                // Squaring n keeps middling noise pale and lets only the peaks go dark: n = 0.5
                // adds about 0.14 of the dark colour, n = 1 adds 0.55.
                Color c = Color::Lerp(plaster, dark, 0.55f * n * n + 0.08f * grain);
                // Patches of an older blue coat that has not peeled yet.
                float patch = Fbm(x / 40.f + 7.f, y / 40.f, s + 2);
                if (patch > 0.64f) {
                    // The coat fades in over a narrow band of noise: at 0.65 the mix is 0.25 * 0.8
                    // = 0.2, and from 0.68 on it stays at 0.8, so some plaster still shows
                    // through.
                    c = Color::Lerp(c, oldPaint, std::min(1.f, (patch - 0.64f) * 25.f) * 0.8f);
                    if (patch < 0.655f) c = Shade(c, 0.78f);  // the peeling edge
                }
                // Rain streaks from the top and damp with moss at the foot.
                float streak = std::pow(ValueNoise(x / 4.f, 0.f, s + 3), 5.f) *
                               std::clamp(1.f - (kTexH - y) / (kTexH * 0.6f), 0.f, 1.f);
                // The streak noise depends on x alone, so a streak runs straight down its column.
                // The fifth power leaves only the strongest columns (0.5 becomes 0.03, 0.9 becomes
                // 0.59), and the fade reaches zero at about y = 119, 0.6 of the height below the
                // top.
                c = Color::Lerp(c, Color(0.38f, 0.33f, 0.27f), streak * 0.6f);
                // Full strength at y = 0 and gone at about y = 65, which is 0.22 of the height;
                // the noise breaks the moss into clumps.
                float damp = std::clamp(1.f - y / (kTexH * 0.22f), 0.f, 1.f) * Fbm(x / 12.f, y / 12.f, s + 4);
                c = Color::Lerp(c, moss, damp * 0.8f);
                // The surface starts fully opaque, because rolling reveals the fresh wall by
                // taking this alpha away.
                c.a = 1.f;
                px[static_cast<size_t>(y) * kTexW + x] = Color32(c);
            }
        // Cracks: wandering dark lines.
        for (int k = 0; k < 6; ++k) {
            float x = Hash01(k, 1, s) * kTexW, y = Hash01(k, 2, s) * kTexH;
            float a = Hash01(k, 3, s) * 6.28f;
            for (int step = 0; step < 70; ++step) {
                // The heading drifts by at most 0.45 radians a step, so a crack bends instead of
                // zigzagging. Seventy steps of 1.2 texels limit its path to 84 texels.
                a += (Hash01(k, step, s + 5) - 0.5f) * 0.9f;
                x += std::cos(a) * 1.2f, y += std::sin(a) * 1.2f;
                int ix = static_cast<int>(x), iy = static_cast<int>(y);
                // Must come before the write: the loop below also touches ix + 1, and the largest
                // ix let through is 198, so the last column written is 199. A crack that reaches
                // the border simply ends there.
                if (ix < 1 || iy < 1 || ix >= kTexW - 1 || iy >= kTexH - 1) break;
                for (auto [dx, dy] : {std::pair{0, 0}, std::pair{1, 0}})
                    px[static_cast<size_t>(iy + dy) * kTexW + ix + dx] = Color32(Color(0.24f, 0.21f, 0.18f, 1.f));
            }
        }
        return FromPixels(kTexW, kTexH, px, "OldWall" + std::to_string(seed), kTexW / kWallWidth);
    });
}

// Holds grey values only, so one picture serves all wall colours: the renderer's colour tints it.
std::shared_ptr<engine::Sprite> FreshPlaster() {
    return kit::Cached<engine::Sprite>(kArt, "fresh", [] {
        std::vector<Color32> px(static_cast<size_t>(kTexW) * kTexH);
        for (int y = 0; y < kTexH; ++y)
            for (int x = 0; x < kTexW; ++x) {
                // Soft vertical roller bands and a faint orange-peel texture.
                float band = 0.97f + 0.03f * std::sin(x * 0.19f + 2.f * ValueNoise(0.f, y / 30.f, 11));
                float peel = 0.96f + 0.05f * Fbm(x / 3.f, y / 3.f, 12);
                // The peel factor can go slightly over 1 (0.96 + 0.05), so the product is capped
                // at white. At the low end it is about 0.94 * 0.96 = 0.9, which keeps the texture
                // faint under the tint.
                float v = std::min(1.f, band * peel);
                px[static_cast<size_t>(y) * kTexW + x] = Color32(Color(v, v, v, 1.f));
            }
        return FromPixels(kTexW, kTexH, px, "FreshWall", kTexW / kWallWidth);
    });
}

std::shared_ptr<engine::Sprite> Trim() {
    return kit::Cached<engine::Sprite>(kArt, "trim", [] {
        const float ppu = 60.f;
        // Adds 0.12 units beyond the wall on the left and right and 0.18 above and below, giving
        // 212 by 315 pixels after truncation. The middle stays transparent so the wall shows
        // through this picture, which is drawn over it.
        const int w = static_cast<int>((kWallWidth + 0.24f) * ppu), h = static_cast<int>((kWallHeight + 0.36f) * ppu);
        Painter p(w, h);
        const Color wood(0.55f, 0.36f, 0.2f), woodDark(0.36f, 0.22f, 0.12f);
        // The cap along the top, posts at the sides, a stone footing below.
        p.RoundedRect(
            {w * 0.5f, h - 9.f}, {w * 0.5f, 9}, 4,
            Paint::Linear({0, static_cast<float>(h)}, Color::Lerp(wood, Color::white, 0.2f), {0, h - 18.f}, woodDark));
        p.RoundedRect({w * 0.5f, h - 20.f}, {w * 0.5f - 6, 3}, 2, Paint::Solid(Color(0, 0, 0, 0.3f)), 0, 3);
        // The posts run from y = 14 to h - 14. That overlaps the cap, whose lower edge is at h -
        // 18, and puts their feet under the footing, which is painted next and reaches up to 21.
        for (float x : {5.f, w - 5.f})
            p.RoundedRect({x, h * 0.5f}, {6, h * 0.5f - 14}, 3, Paint::Linear({x - 6, 0}, wood, {x + 6, 0}, woodDark));
        p.RoundedRect({w * 0.5f, 10}, {w * 0.5f, 11}, 3,
                      Paint::Linear({0, 21}, Color(0.62f, 0.6f, 0.56f), {0, 0}, Color(0.4f, 0.38f, 0.35f)));
        return p.ToSprite(ppu);
    });
}

// The key holds the colour to three decimals, for example head-0.470-0.720-0.930, so colours that
// round alike share one picture. Alpha is not part of the key.
std::shared_ptr<engine::Sprite> RollerHead(Color paint) {
    char key[64];
    std::snprintf(key, sizeof key, "head-%.3f-%.3f-%.3f", paint.r, paint.g, paint.b);
    return kit::Cached<engine::Sprite>(kArt, key, [paint] {
        const int w = 256, h = 96;
        Painter p(w, h);
        p.RoundedRect({w * 0.5f, h * 0.5f - 3}, {w * 0.5f - 6, h * 0.5f - 8}, 30, Paint::Solid(Color(0, 0, 0, 0.3f)), 0,
                      6);
        // A cylinder of fluffy nap soaked in paint: lit along the top, shaded below.
        p.RoundedRect(
            {w * 0.5f, h * 0.5f}, {w * 0.5f - 10, h * 0.5f - 10}, 28,
            Paint::Linear({0, h - 10.f}, Color::Lerp(paint, Color::white, 0.35f), {0, 10}, Shade(paint, 0.62f)));
        // The tufts are translucent white or black rather than shades of the paint, so the same
        // scatter works on each colour, half lightening and half darkening.
        for (int k = 0; k < 420; ++k) {
            float x = 16 + (w - 32) * Hash01(k, 1, 21), y = 14 + (h - 28) * Hash01(k, 2, 21);
            float t = Hash01(k, 3, 21);
            p.Circle({x, y}, 1.6f, Paint::Solid(t > 0.5f ? Color(1, 1, 1, 0.18f) : Color(0, 0, 0, 0.14f)));
        }
        p.RoundedRect({w * 0.5f, h * 0.72f}, {w * 0.5f - 26, 5}, 4, Paint::Solid(Color(1, 1, 1, 0.3f)));
        for (float x : {12.f, w - 12.f})
            p.RoundedRect({x, h * 0.5f}, {7, h * 0.5f - 12}, 5, Paint::Solid(Color(0.75f, 0.76f, 0.78f)));
        return p.ToSprite(256.f);
    });
}

std::shared_ptr<engine::Sprite> RollerFrame() {
    return kit::Cached<engine::Sprite>(kArt, "frame", [] {
        const int w = 256, h = 420;
        Painter p(w, h);
        const Color steel(0.78f, 0.8f, 0.83f), steelDark(0.5f, 0.52f, 0.56f);
        // The bent wire from the roller's right end down to the grip.
        Vector2 a(244, 372), b(250, 330), c(140, 290), d(128, 240);
        // Each piece is a wide dark line with a narrower light one shifted up and to the left,
        // which makes the wire look round.
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}}) {
            p.Line(from, to, 12, Paint::Solid(steelDark));
            p.Line(from + Vector2(-1, 1), to + Vector2(-1, 1), 6, Paint::Solid(steel));
        }
        p.RoundedRect({128, 130}, {20, 110}, 18,
                      Paint::Linear({108, 0}, Color(0.95f, 0.42f, 0.2f), {148, 0}, Color(0.7f, 0.24f, 0.1f)));
        for (int k = 0; k < 6; ++k)
            p.RoundedRect({128, 60.f + 30 * k}, {20, 2}, 1, Paint::Solid(Color(0.55f, 0.18f, 0.08f, 0.7f)));
        // Painted last to cover the joint where the wire ends and the grip begins, both at y =
        // 240.
        p.RoundedRect({128, 236}, {14, 10}, 4, Paint::Solid(steelDark));
        // The pivot is point a, the wire's upper end, so the frame's position is where the wire
        // meets the roller. The scale equals RollerHead's, which keeps the two in proportion.
        return p.ToSprite(256.f, {244.f / w, 372.f / h});
    });
}

std::shared_ptr<engine::Sprite> PaintTray() {
    return kit::Cached<engine::Sprite>(kArt, "tray", [] {
        const int w = 280, h = 110;
        Painter p(w, h);
        p.Ellipse({w * 0.5f, 16}, {w * 0.46f, 12}, Paint::Solid(Color(0, 0, 0, 0.25f)), 0, 6);
        // A trapezoid, 252 wide at the rim and 212 at the foot; the ellipse painted next covers
        // its straight upper edge and reads as the open top.
        p.Polygon({{14, 70}, {w - 14.f, 70}, {w - 34.f, 18}, {34, 18}},
                  Paint::Linear({0, 70}, Color(0.86f, 0.87f, 0.9f), {0, 18}, Color(0.6f, 0.62f, 0.66f)), 6);
        p.Ellipse({w * 0.5f, 70}, {w * 0.5f - 16, 16}, Paint::Solid(Color(0.7f, 0.72f, 0.76f)));
        return p.ToSprite(200.f);
    });
}

std::shared_ptr<engine::Sprite> Bird() {
    return kit::Cached<engine::Sprite>(kArt, "bird", [] {
        const int w = 400, h = 200;
        Painter p(w, h);
        const Color ink(0.15f, 0.17f, 0.22f);
        // Two swept wings from a small body.
        p.Polygon({{200, 92}, {120, 150}, {40, 160}, {110, 128}, {182, 86}}, Paint::Solid(ink), 6);
        p.Polygon({{200, 92}, {280, 150}, {360, 160}, {290, 128}, {218, 86}}, Paint::Solid(ink), 6);
        p.Ellipse({200, 88}, {30, 13}, Paint::Solid(ink));
        p.Circle({228, 94}, 9, Paint::Solid(ink));
        return p.ToSprite(100.f);
    });
}

std::shared_ptr<engine::Sprite> NextButton() {
    return kit::Cached<engine::Sprite>(kArt, "next", [] {
        Painter p(320, 150);
        p.RoundedRect({160, 70}, {150, 62}, 60, Paint::Solid(Color(0, 0, 0, 0.3f)), 0, 8);
        p.RoundedRect({160, 76}, {148, 60}, 58,
                      Paint::Linear({0, 136}, Color(0.45f, 0.88f, 0.45f), {0, 16}, Color(0.16f, 0.6f, 0.25f)));
        p.RoundedRect({160, 112}, {128, 10}, 8, Paint::Solid(Color(1, 1, 1, 0.25f)));
        p.Polygon({{120, 106}, {120, 46}, {206, 76}}, Paint::Solid(Color::white), 6);
        p.RoundedRect({220, 76}, {6, 30}, 4, Paint::Solid(Color::white));
        return p.ToSprite(100.f);
    });
}

// White, so that a particle's own colour can tint it. Coordinates here run from 0 to 1, and radius
// 0.42 leaves about 2.5 of the 32 pixels clear on each side.
std::shared_ptr<engine::Texture2D> Speck() {
    return kit::Cached<engine::Texture2D>(kArt, "speck", [] {
        Painter p(32, 32);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.42f, Paint::Solid(Color::white), 0.06f);
        p.Circle({0.4f, 0.6f}, 0.12f, Paint::Solid(Color(1, 1, 1, 1)));
        return p.ToTexture();
    });
}

std::shared_ptr<engine::AudioClip> RollLoop() {
    return kit::Cached<engine::AudioClip>(kArt, "roll", [] {
        const int rate = engine::synth::kSampleRate;
        auto body =
            engine::synth::NoiseBed(
                {.color = engine::synth::Noise::Brown, .seconds = 2.f, .volume = 0.6f, .lowpassHz = 900.f, .seed = 101})
                ->data();
        auto stick =
            engine::synth::NoiseBed(
                {.color = engine::synth::Noise::Pink, .seconds = 2.f, .volume = 0.4f, .lowpassHz = 4000.f, .seed = 102})
                ->data();
        // Takes the shorter length so that neither noise bed is read past its end.
        std::vector<float> out(std::min(body.size(), stick.size()));
        for (size_t n = 0; n < out.size(); ++n) {
            float t = static_cast<float>(n) / rate;
            // The wet nap sticks and lets go with each turn of the roller, four turns a second.
            float turn = 0.5f + 0.5f * std::sin(2.f * engine::Mathf::PI * 4.f * t);
            // The low rumble is steady and only the sticky hiss pulses. Squaring sharpens the
            // pulse: halfway up, the hiss has a quarter of its peak. Four turns a second make
            // eight whole turns in the two-second bed, so the pulse does not jump where the sound
            // loops.
            out[n] = body[n] * 0.8f + stick[n] * 0.5f * turn * turn;
        }
        // Scales the loudest sample to 0.8 to leave headroom: a peak of 0.4 doubles everything. A
        // silent buffer is left alone, since its peak of 0 would be a divisor.
        float top = 0.f;
        for (float v : out) top = std::max(top, std::abs(v));
        if (top > 0.f)
            for (float& v : out) v *= 0.8f / top;
        return engine::AudioClip::FromSamples("WallRoll", std::move(out), 1, rate);
    });
}

}  // namespace games::WallPaint::art
