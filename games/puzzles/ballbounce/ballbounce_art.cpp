/*
 * Builds the game's sprites and sound clips on request: each getter hands kit::Cached a folder, a
 * name and a lambda that makes the asset. Balls and cups take their colours from TintOf, shade an
 * outline with TwoTone, then lay rims and highlights over it, so paint order is part of the
 * picture. World sizes come from the header's constants, which the template also uses for walls,
 * colliders and slots, so picture and physics move together. DrawIcon instead paints straight into
 * the caller's painter.
 */
#include "games/puzzles/ballbounce/ballbounce_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::ballbounce::art {

using engine::Color;
using engine::Over;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

constexpr const char* kFolder = "ballbounce";

// These must stay above kTints: objects in one source file are initialized in order of definition,
// and the table copies them.
const Color kRed(0.93f, 0.17f, 0.2f), kBlue(0.14f, 0.38f, 0.95f), kGreen(0.18f, 0.74f, 0.3f),
    kYellow(1.f, 0.85f, 0.12f), kCyan(0.2f, 0.86f, 0.95f), kBlack(0.08f, 0.08f, 0.1f), kGray(0.56f, 0.57f, 0.6f),
    kMagenta(0.9f, 0.18f, 0.82f), kWhite(0.97f, 0.97f, 0.97f);
// kDarkText doubles as a marker: Cup compares a tint's label with it to choose a pale window
// behind dark digits or a dark one behind white digits.
const Color kDarkText(0.12f, 0.12f, 0.16f), kLightText(1.f, 1.f, 1.f);

// Rows follow the order of kColourNames, since both are indexed by the same colour number. In the
// last three rows a is the left half and b the right, so BlueRed is blue on the left.
const std::array<Tint, 12> kTints = {{
    {kRed, kRed, kLightText},
    {kBlue, kBlue, kLightText},
    {kGreen, kGreen, kLightText},
    {kYellow, kYellow, kDarkText},
    {kCyan, kCyan, kDarkText},
    {kBlack, kBlack, kLightText},
    {kGray, kGray, kLightText},
    {kMagenta, kMagenta, kLightText},
    {kWhite, kWhite, kDarkText},
    {kBlue, kRed, kLightText},
    {kMagenta, kCyan, kLightText},
    {kYellow, kGreen, kDarkText},
}};

// t is the share of white mixed in: Lighter(kBlack, 0.45f) raises red from 0.08 to about 0.49, so
// even the black ball gets a visibly lit side.
Color Lighter(Color c, float t) { return Color::Lerp(c, Color::white, t); }
Color Darker(Color c, float t) { return Color::Lerp(c, Color::black, t); }

// Paints a shape in a's tint with b's on the right of a slanted split; both shaded from the top left.
void TwoTone(Painter& p, const Tint& tint, const Painter::Distance& shape, engine::Rect bounds, Vector2 light,
             float reach) {
    p.Fill(shape, bounds, Paint::Radial(light, reach, Lighter(tint.a, 0.45f), Darker(tint.a, 0.4f)));
    if (tint.b == tint.a) return;
    // The larger of two signed distances is negative only where both are, so b fills just the part
    // of the shape right of the split. The split runs through the centre and leans right going up:
    // x is 0.375 at y = 0 and 0.625 at y = 1.
    p.Fill([&](Vector2 q) { return std::max(shape(q), 0.5f - q.x + 0.25f * (q.y - 0.5f)); }, bounds,
           Paint::Radial(light, reach, Lighter(tint.b, 0.45f), Darker(tint.b, 0.4f)));
}

}  // namespace

// Out-of-range numbers are clamped: -1, which ColourIndex gives for an unknown name, yields the
// red tint, and 12 yields YellowGreen.
const Tint& TintOf(int colour) { return kTints[static_cast<size_t>(std::clamp(colour, 0, 11))]; }

std::shared_ptr<engine::Sprite> Ball(int colour) {
    return kit::Cached<engine::Sprite>(kFolder, "ball" + std::to_string(colour), [colour] {
        const Tint& tint = TintOf(colour);
        Painter p(96, 96);
        p.UseUnits();
        const Vector2 o{0.5f, 0.5f};
        auto disc = [o](Vector2 q) { return Painter::CircleDistance(q, o, 0.47f); };
        TwoTone(p, tint, disc, engine::Rect(0, 0, 1, 1), {0.36f, 0.66f}, 0.7f);
        // A pale rim keeps a dark ball apart from the dark box, a dark one a pale ball.
        p.Ring(o, 0.455f, 0.035f, Paint::Solid(colour == 8 ? Color(0, 0, 0, 0.25f) : Color(1, 1, 1, 0.28f)));
        // The shine is baked in at the upper left, which holds only because the ball's body has
        // its rotation frozen.
        p.Ellipse({0.36f, 0.69f}, {0.14f, 0.085f}, Paint::Solid({1, 1, 1, 0.8f}), 35.f, 0.03f);
        p.Circle({0.64f, 0.3f}, 0.05f, Paint::Solid({1, 1, 1, 0.22f}), 0.03f);
        // The full 96 pixels span 0.34 world units, the collider's diameter. The disc's radius of
        // 0.47 therefore comes to about 0.16, just inside the collider's 0.17.
        return p.ToSprite(96.f / (2.f * kBallRadius));
    });
}

// Drawn 1.3 ball diameters wide and sorted beneath the ball, so its outer part shows as a glow.
// The burst's particle material uses this texture too, so a change here also alters the sparks.
std::shared_ptr<engine::Sprite> Halo() {
    return kit::Cached<engine::Sprite>(kFolder, "halo", [] {
        Painter p(96, 96);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.5f, Paint::Radial({0.5f, 0.5f}, 0.5f, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0)));
        p.Ring({0.5f, 0.5f}, 0.36f, 0.05f, Paint::Solid(Color(1, 1, 0.85f, 0.85f)), 0.02f);
        return p.ToSprite(96.f / (2.6f * kBallRadius));
    });
}

std::shared_ptr<engine::Sprite> Cup(int colour) {
    return kit::Cached<engine::Sprite>(kFolder, "cup" + std::to_string(colour), [colour] {
        const Tint& tint = TintOf(colour);
        Painter p(160, 160);
        p.UseUnits();
        // A tapered cup: wide mouth at the top, a rounded foot.
        const std::vector<Vector2> body = {{0.07f, 0.8f}, {0.93f, 0.8f}, {0.83f, 0.1f}, {0.17f, 0.1f}};
        // Its shadow on the shelf.
        p.Ellipse({0.5f, 0.08f}, {0.38f, 0.06f}, Paint::Solid({0, 0, 0, 0.35f}), 0, 0.04f);
        // Subtracting 0.04 from the distance grows the polygon by that much and rounds its
        // corners; the mouth then reaches from 0.03 to 0.97, still within the picture.
        auto shape = [&body](Vector2 q) { return Painter::PolygonDistance(q, body) - 0.04f; };
        TwoTone(p, tint, shape, engine::Rect(0, 0, 1, 1), {0.3f, 0.75f}, 0.95f);
        // Glaze: a bright stripe down the left and a band under the rim.
        p.Line({0.2f, 0.72f}, {0.27f, 0.2f}, 0.05f, Paint::Solid({1, 1, 1, 0.35f}), 0.02f);
        p.RoundedRect({0.5f, 0.71f}, {0.42f, 0.025f}, 0.02f, Paint::Solid({0, 0, 0, 0.18f}));
        // The number's window.
        p.RoundedRect({0.5f, 0.42f}, {0.3f, 0.16f}, 0.08f,
                      Paint::Solid(tint.label == kDarkText ? Color(1, 1, 1, 0.55f) : Color(0, 0, 0, 0.3f)));
        // The rim and the dark mouth that swallows the balls.
        p.Ellipse({0.5f, 0.81f}, {0.45f, 0.1f}, Paint::Solid(Lighter(tint.a, 0.55f)));
        // The mouth sits 0.315 above the picture's centre, about 0.29 world units at
        // kCollectorSize, which matches the counter's top 0.28 above kCupY. Moving either one
        // alone would break the sunken look.
        p.Ellipse({0.5f, 0.815f}, {0.39f, 0.065f},
                  Paint::Linear({0.5f, 0.88f}, Color(0.05f, 0.05f, 0.08f), {0.5f, 0.75f}, Darker(tint.b, 0.6f)));
        return p.ToSprite(160.f / kCollectorSize);
    });
}

std::shared_ptr<engine::Sprite> Backdrop(float width, float height) {
    return kit::Cached<engine::Sprite>(kFolder, "backdrop", [width, height] {
        const float ppu = 48.f;
        // The cast drops fractions: 7.2 by 12 units become 345 by 576 pixels.
        const int w = static_cast<int>(width * ppu), h = static_cast<int>(height * ppu);
        const Color top(0.16f, 0.15f, 0.3f), bottom(0.07f, 0.07f, 0.15f);
        auto tex = kit::PaintTexture(w, h, [=](float px, float py) {
            // Pixels become world units with the origin at the picture's centre, so the painted
            // box lines up with the walls. At a width of 7.2, pixel 48 gives 1 - 3.6 = -2.6, which
            // is kLeft.
            const float x = px / ppu - width / 2, y = py / ppu - height / 2;
            const float v = py / static_cast<float>(h);
            // Around the box: a night-blue gradient with a faint grain.
            const Color c = Color::Lerp(bottom, top, v + 0.03f * (kit::ValueNoise(px / 9.f, py / 9.f, 3) - 0.5f));
            // Each is the overshoot past the box on its axis, and 0 within it. Combining them as a
            // straight-line distance rounds the bright edge's outer corners.
            const float ox = std::max({kLeft - x, x - kRight, 0.f}), oy = std::max({kBottom - y, y - kTop, 0.f});
            const float outside = std::sqrt(ox * ox + oy * oy);
            if (outside > 0.08f) return c;
            if (outside > 0.f) return Color(0.55f, 0.58f, 0.82f);  // the box's bright edge
            // Inside: a soft light from the middle, darker to the walls, with the walls' inner shadow.
            const float cx = x / (kRight - kLeft) * 2.f, cy = (y - (kTop + kBottom) / 2) / (kTop - kBottom) * 2.f;
            Color inside = Color::Lerp(Color(0.3f, 0.32f, 0.5f), Color(0.17f, 0.18f, 0.32f),
                                       std::min(1.f, (cx * cx + cy * cy) * 0.7f));
            // Distance to the nearest wall; the shadow's opacity falls from 0.35 at the wall to 0
            // at 0.25 units away, so it is 0.175 halfway.
            const float edge = std::min({x - kLeft, kRight - x, kTop - y, y - kBottom});
            inside = Over(inside, Color(0, 0, 0, 0.35f * std::max(0.f, 1.f - edge / 0.25f)));
            // The counter the cups are sunk in, its lit edge along the top.
            if (y < kShelfTop) {
                // Runs from 0 at the counter's top to 1 at the box's floor, 0.74 units below. The
                // counter's colour replaces what was computed above, wall shadow included.
                const float depth = (kShelfTop - y) / (kShelfTop - kBottom);
                inside = Color::Lerp(Color(0.36f, 0.38f, 0.58f), Color(0.22f, 0.23f, 0.38f), depth);
                if (kShelfTop - y < 0.04f) inside = Color(0.62f, 0.65f, 0.88f);
            }
            return inside;
        });
        return engine::Sprite::Create(tex, ppu);
    });
}

std::shared_ptr<engine::AudioClip> CallSound() {
    return kit::Cached<engine::AudioClip>(kFolder, "call", [] {
        return engine::synth::Whoosh({.seconds = 0.3f, .lowHz = 500, .highHz = 3000, .volume = 0.5f, .seed = 39},
                                     "BallBounceCall");
    });
}

std::shared_ptr<engine::AudioClip> CatchSound() {
    return kit::Cached<engine::AudioClip>(kFolder, "catch", [] {
        return engine::synth::Pop({.seconds = 0.06f, .frequency = 900, .sweep = 1.4f, .volume = 0.45f, .seed = 40},
                                  "BallBounceCatch");
    });
}

std::shared_ptr<engine::AudioClip> FullSound() {
    return kit::Cached<engine::AudioClip>(kFolder, "full", [] {
        // The notes start 0.08 apart, so they ring in turn. The burst template plays this clip on
        // awake, so creating a burst is enough to sound it.
        return engine::synth::Melody(engine::synth::Instrument::Bell, {{72, 0.f, 0}, {76, 0.08f, 0}, {79, 0.16f, 0}},
                                     0.6f, "BallBounceFull");
    });
}

// The coordinates are fractions of the tile, so p has to be in unit coordinates by the time the
// background is done.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.3f, 0.3f, 0.55f), Color(0.1f, 0.1f, 0.22f));
    // A red cup catching red balls while other colours bounce around.
    const std::vector<Vector2> cup = {{0.3f, 0.42f}, {0.7f, 0.42f}, {0.64f, 0.14f}, {0.36f, 0.14f}};
    p.Polygon(cup, Paint::Radial({0.4f, 0.38f}, 0.35f, Lighter(kRed, 0.4f), Darker(kRed, 0.35f)), 0.02f);
    p.Ellipse({0.5f, 0.42f}, {0.21f, 0.045f}, Paint::Solid(Lighter(kRed, 0.55f)));
    p.Ellipse({0.5f, 0.423f}, {0.17f, 0.03f}, Paint::Solid(Color(0.05f, 0.05f, 0.08f)));
    const struct {
        Vector2 at;
        Color c;
    } balls[] = {{{0.5f, 0.55f}, kRed},    {{0.42f, 0.68f}, kRed},  {{0.56f, 0.8f}, kRed},   {{0.2f, 0.75f}, kBlue},
                 {{0.8f, 0.66f}, kYellow}, {{0.24f, 0.5f}, kGreen}, {{0.78f, 0.84f}, kCyan}, {{0.8f, 0.4f}, kMagenta}};
    // Light and shine are offset from each ball's own centre towards the upper left, matching the
    // in-game balls.
    for (const auto& ball : balls) {
        p.Circle(ball.at, 0.06f,
                 Paint::Radial(ball.at + Vector2(-0.02f, 0.02f), 0.08f, Lighter(ball.c, 0.45f), Darker(ball.c, 0.35f)));
        p.Ellipse(ball.at + Vector2(-0.02f, 0.025f), {0.018f, 0.011f}, Paint::Solid({1, 1, 1, 0.75f}), 35.f);
    }
}

}  // namespace games::ballbounce::art
