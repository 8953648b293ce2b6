/*
 * Draws the table's pictures with a Painter and synthesizes its clips, passing each result through
 * kit::Cached under the "pinball" group and a key of its own. Most pictures go by way of Painted,
 * which turns a canvas into a sprite at a given scale; the flipper builds its sprite itself. Rails
 * holds the wall geometry in world units, and Playfield strokes those same polylines, so a rail
 * changed there moves in the picture and in the colliders together. DrawIcon stands apart: it
 * paints straight onto the caller's painter and caches nothing.
 */
#include "games/action/pinball/pinball_art.h"

#include <cmath>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::pinball::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

// Serves both as the canvas scale and as the sprite's pixels per unit, so that the picture comes
// out exactly as large as the field: 8.8 by 14.6 units make about 704 by 1168 pixels.
constexpr float kPixelsPerUnit = 80;

// A sprite's size in the world is its pixels divided by ppu, so 220 pixels at the default 200 give
// 1.1 units. The key has to differ for each distinct picture, including variants of one picture
// that depend on an argument.
std::shared_ptr<engine::Sprite> Painted(const char* key, int w, int h, const std::function<void(Painter&)>& draw,
                                        float ppu = 200) {
    return kit::Cached<engine::Sprite>("pinball", key, [&] {
        Painter p(w, h);
        draw(p);
        return engine::Sprite::Create(p.ToTexture(), ppu);
    });
}

}  // namespace

// Points are in the table's world units, and each neighbouring pair in a polyline is one straight
// wall. The outer wall is open at the bottom: it runs up the left side from y -6.6, over the arch
// and down the right side to -10.6.
std::vector<std::vector<Vector2>> Rails() {
    std::vector<Vector2> outer{{-1.f, -6.6f}, {-1.f, 1.2f}};
    // The round top, from the left wall over to the right one.
    for (int k = 1; k < 16; ++k) {
        // The angle falls from near pi to near 0, so the points run left to right; k = 8 gives pi
        // / 2 and the crown at (3, 3.4). The ends k = 0 and k = 16 are left out because (-1, 1.2)
        // and (7, 1.2) are pushed by hand, and doubling them would make walls of almost no length.
        const float a = 3.14159265f * (1 - k / 16.f);
        outer.push_back({3.f + 4.f * std::cos(a), 1.2f + 2.2f * std::sin(a)});
    }
    outer.push_back({7.f, 1.2f});
    outer.push_back({7.f, -10.6f});
    // The lane between x 6.1 and 7 is 0.9 wide, about twice the ball. Its inner wall stops at y
    // -0.2, below the arch, which leaves the opening into the table. The two inlanes end at the x
    // of the flippers' hinges, a tenth of a unit above them, so a change here has to go with the
    // hinges.
    return {outer,
            {{6.1f, -10.6f}, {6.1f, -0.2f}},                // the launch lane's inner wall
            {{-1.f, -6.6f}, {0.95f, -7.85f}},               // the left inlane to its flipper
            {{6.1f, -6.6f}, {5.05f, -7.85f}},               // the right one
            {{0.2f, -4.2f}, {0.2f, -5.9f}, {1.2f, -6.6f}},  // the left slingshot's rail
            {{5.f, -4.2f}, {5.f, -5.9f}, {4.f, -6.6f}}};    // the right one
}

std::shared_ptr<engine::Sprite> Playfield() {
    const Vector2 size = kFieldMax - kFieldMin;
    const int w = static_cast<int>(size.x * kPixelsPerUnit), h = static_cast<int>(size.y * kPixelsPerUnit);
    return Painted(
        "playfield", w, h,
        [&](Painter& p) {
            // World to picture pixels, with the origin at kFieldMin and y still pointing up: (3,
            // -6.3) becomes (4.4, 4.5) * 80 = (352, 360).
            auto px = [&](Vector2 world) { return (world - kFieldMin) * kPixelsPerUnit; };
            // A constant negative distance counts every pixel as inside the shape, so the gradient
            // covers the whole canvas.
            p.Fill([](Vector2) { return -1.f; }, {0, 0, float(w), float(h)},
                   Paint::Linear({0, float(h)}, Color(0.16f, 0.1f, 0.4f), {0, 0}, Color(0.05f, 0.12f, 0.3f)));
            // Stars and arrows printed on the wood.
            for (int k = 0; k < 40; ++k) {
                // The second argument tells the x, y and size draws of one star apart; with the
                // same one, the three would rise and fall together.
                const Vector2 at{kit::Hash01(k, 1, 7) * w, kit::Hash01(k, 2, 7) * h};
                p.Star(at, 6 + 8 * kit::Hash01(k, 3, 7), 3, 5, Paint::Solid(Color(1, 1, 1, 0.12f)));
            }
            // The opacity climbs with the height, 0.35, 0.55 and 0.75, so the row of arrows
            // brightens up the table.
            for (int k = 0; k < 3; ++k) {
                const Vector2 c = px({3.f, -6.3f + 0.8f * k});
                p.Polygon({c + Vector2{-28, -14}, c + Vector2{0, 14}, c + Vector2{28, -14}},
                          Paint::Solid(Color(1, 0.5f, 0.2f, 0.35f + 0.2f * k)));
            }
            // The drain's dark mouth between the flippers.
            p.RoundedRect(px({3.f, -10.2f}), Vector2{1.4f, 0.5f} * kPixelsPerUnit, 20,
                          Paint::Solid(Color(0, 0, 0, 0.6f)));
            // The launch lane, darker, with its arrow up.
            const Vector2 lane = px({6.55f, -4.8f});
            // x 6.55 is midway between the lane's walls at 6.1 and 7.
            p.RoundedRect(lane, Vector2{0.42f, 5.6f} * kPixelsPerUnit, 10, Paint::Solid(Color(0.04f, 0.05f, 0.15f)));
            for (int k = 0; k < 4; ++k) {
                const Vector2 c = px({6.55f, -8.f + 1.6f * k});
                p.Polygon({c + Vector2{-16, -10}, c + Vector2{0, 10}, c + Vector2{16, -10}},
                          Paint::Solid(Color(kLit.r, kLit.g, kLit.b, 0.5f)));
            }
            // Rails are stroked last so that the lane and the drain can't cover them. Writing i +
            // 1 < size() also copes with an empty rail, where size() - 1 would wrap round to a
            // huge number.
            for (const auto& rail : Rails())
                for (size_t i = 0; i + 1 < rail.size(); ++i) {
                    // The wide dark stroke goes first and the narrow light one over it, which
                    // leaves a dark edge on both sides.
                    p.Line(px(rail[i]), px(rail[i + 1]), 10, Paint::Solid(Color(0.4f, 0.42f, 0.48f)));
                    p.Line(px(rail[i]), px(rail[i + 1]), 5, Paint::Solid(kRail));
                }
        },
        kPixelsPerUnit);
}

std::shared_ptr<engine::Sprite> BallSprite() {
    return Painted("ball", 88, 88, [](Painter& p) {
        // The gradient's centre sits up and to the left of the ball's, as if lit from there; the
        // bouncer and its cap are shaded from the same side.
        p.Circle({44, 44}, 43, Paint::Radial({32, 58}, 60, Color(1, 1, 1), Color(0.35f, 0.37f, 0.42f)));
        p.Circle({31, 59}, 10, Paint::Solid(Color(1, 1, 1, 0.9f)), 6);
    });  // 0.44 units across
}

std::shared_ptr<engine::Sprite> Flipper() {
    // Painted offers no pivot, and this picture needs one at its hinge, so it creates its sprite
    // directly.
    return kit::Cached<engine::Sprite>("pinball", "flipper", [] {
        Painter p(340, 80);
        // Round at the hinge, tapering to the tip; a red rubber band around it.
        p.Polygon({{40, 4}, {320, 26}, {320, 54}, {40, 76}}, Paint::Solid(Color(0.85f, 0.1f, 0.15f)), 0);
        p.Circle({40, 40}, 36, Paint::Solid(Color(0.85f, 0.1f, 0.15f)));
        p.Circle({314, 40}, 14, Paint::Solid(Color(0.85f, 0.1f, 0.15f)));
        // The white face repeats the red outline a little smaller on top of it; at the hinge,
        // radius 28 over 36 leaves 8 pixels of red.
        p.Polygon({{40, 12}, {316, 31}, {316, 49}, {40, 68}},
                  Paint::Linear({0, 70}, Color(1, 1, 1), {0, 10}, Color(0.8f, 0.82f, 0.86f)));
        p.Circle({40, 40}, 28, Paint::Linear({0, 70}, Color(1, 1, 1), {0, 10}, Color(0.8f, 0.82f, 0.86f)));
        p.Circle({40, 40}, 9, Paint::Solid(Color(0.4f, 0.4f, 0.45f)));
        // The hinge sits at the picture's left circle.
        return engine::Sprite::Create(p.ToTexture(), {0, 0, 340, 80}, {40.f / 340, 0.5f}, 200);
    });
}

std::shared_ptr<engine::Sprite> Bouncer() {
    return Painted("bouncer", 220, 220, [](Painter& p) {
        p.Circle({110, 110}, 108, Paint::Solid(Color(0.15f, 0.15f, 0.2f)));
        p.Circle({110, 110}, 100, Paint::Radial({90, 130}, 120, Color(1, 0.45f, 0.55f), kBouncer));
        p.Ring({110, 110}, 78, 8, Paint::Solid(Color(1, 1, 1, 0.85f)));
    });  // 1.1 units across
}

std::shared_ptr<engine::Sprite> BouncerCap() {
    return Painted("cap", 120, 120, [](Painter& p) {
        p.Circle({60, 60}, 58, Paint::Radial({48, 72}, 70, Color(1, 1, 0.9f), Color(1, 0.75f, 0.2f)));
        p.Star({60, 60}, 40, 18, 5, Paint::Solid(kBouncer));
    });
}

std::shared_ptr<engine::Sprite> Ring() {
    return Painted("ring", 220, 220, [](Painter& p) {
        p.Ring({110, 110}, 96, 16, Paint::Solid(Color(1, 0.95f, 0.6f)), 8);
    });
}

// The two states need separate keys, or whichever was drawn first would be handed out for both.
std::shared_ptr<engine::Sprite> Target(bool lit) {
    return Painted(lit ? "targetLit" : "targetDark", 140, 140, [lit](Painter& p) {
        // The glow fades to zero opacity at its rim and is painted before the lamp, so it shows
        // only around it.
        if (lit)
            p.Circle({70, 70}, 68, Paint::Radial({70, 70}, 68, Color(1, 0.9f, 0.3f, 0.8f), Color(1, 0.6f, 0.1f, 0)));
        p.Circle({70, 70}, 44, Paint::Solid(Color(0.2f, 0.18f, 0.1f)));
        p.Circle({70, 70}, 38,
                 lit ? Paint::Radial({60, 82}, 50, Color(1, 1, 0.8f), kLit) : Paint::Solid(Color(0.35f, 0.3f, 0.15f)));
        p.Star({70, 70}, 26, 11, 5, Paint::Solid(lit ? Color(1, 0.4f, 0.1f) : Color(0.25f, 0.2f, 0.1f)));
    });
}

std::shared_ptr<engine::Sprite> Button() {
    return Painted("button", 256, 256, [](Painter& p) {
        // The dark disc sits 10 pixels lower than the bright one and shows mostly below it, which
        // makes the button look raised.
        p.Circle({128, 124}, 120, Paint::Solid(Color(0.55f, 0.05f, 0.1f)));
        p.Circle({128, 134}, 116, Paint::Radial({110, 170}, 140, Color(1, 0.45f, 0.45f), Color(0.85f, 0.1f, 0.15f)));
        p.Circle({100, 180}, 30, Paint::Solid(Color(1, 1, 1, 0.35f)), 16);
    });
}

std::shared_ptr<engine::AudioClip> Flip() {
    return kit::Cached<engine::AudioClip>("pinball", "flip", [] {
        return engine::synth::Thump({.seconds = 0.08f, .frequency = 220, .noise = 0.7f, .volume = 0.7f, .seed = 71},
                                    "PinballFlip");
    });
}

std::shared_ptr<engine::AudioClip> Bump() {
    return kit::Cached<engine::AudioClip>("pinball", "bump", [] {
        return engine::synth::Pop({.seconds = 0.12f, .frequency = 480, .sweep = 2.2f, .volume = 0.8f, .seed = 72},
                                  "PinballBump");
    });
}

std::shared_ptr<engine::AudioClip> Chime() {
    return kit::Cached<engine::AudioClip>("pinball", "chime", [] {
        return engine::synth::Melody(engine::synth::Instrument::Bell, {{84, 0, 0}, {88, 0.08f, 0}, {91, 0.16f, 0}},
                                     0.6f);
    });
}

std::shared_ptr<engine::AudioClip> Drain() {
    return kit::Cached<engine::AudioClip>("pinball", "drain", [] {
        // The pitch slides down two octaves, from 440 to 110, over the 0.7 seconds. Designated
        // initializers have to keep the order in which the struct declares its fields.
        return engine::synth::Tone({.frequency = 440,
                                    .seconds = 0.7f,
                                    .wave = engine::synth::Wave::Square,
                                    .volume = 0.4f,
                                    .endFrequency = 110},
                                   "PinballDrain");
    });
}

void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.25f, 0.2f, 0.6f), Color(0.06f, 0.08f, 0.25f));
    // From here on coordinates and radii are fractions of the picture instead of pixels, so the
    // icon's shapes have to come after this call.
    p.UseUnits();
    p.Circle({0.68f, 0.66f}, 0.17f, Paint::Radial({0.64f, 0.7f}, 0.2f, Color(1, 0.45f, 0.55f), kBouncer));
    p.Ring({0.68f, 0.66f}, 0.12f, 0.02f, Paint::Solid(Color(1, 1, 1, 0.9f)));
    p.Polygon({{0.14f, 0.3f}, {0.62f, 0.18f}, {0.62f, 0.24f}, {0.14f, 0.4f}}, Paint::Solid(Color(0.95f, 0.95f, 1.f)));
    p.Circle({0.16f, 0.35f}, 0.06f, Paint::Solid(Color(0.85f, 0.1f, 0.15f)));
    p.Circle({0.38f, 0.5f}, 0.09f, Paint::Radial({0.35f, 0.54f}, 0.12f, Color(1, 1, 1), Color(0.4f, 0.42f, 0.48f)));
}

}  // namespace games::pinball::art
