/*
 * Paints the game's materials, sprites and icon in code and synthesises its two sounds. Every
 * asset function hands kit::Cached a builder under the group "bowling" and a name of its own, so a
 * new asset needs a name not yet used here. Textures are computed pixel by pixel from coordinates,
 * while sprites are layered shapes in which later calls cover earlier ones. DrawIcon differs: it
 * draws straight onto the caller's painter and caches nothing.
 */
#include "games/action/bowling/bowling_art.h"

#include <cmath>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::bowling::art {

using engine::Color;
using engine::Paint;

std::shared_ptr<engine::Material> Lane() {
    return kit::Cached<engine::Material>("bowling", "lane", [] {
        auto m = engine::Material::Create("Standard");
        // x across the lane (128 px), z along it (512 px): maple boards, the guide dots and arrows.
        m->SetMainTexture(kit::PaintTexture(128, 512, [](float x, float y) {
            // Boards are 8 pixels wide, so 128 pixels hold 16 of them. The tone depends on the
            // board number alone, which keeps one shade along the full length.
            const int board = static_cast<int>(x) / 8;
            // The noise shifts the phase of the sine so the grain wavers; the result stays within
            // 0 to 1.
            const float grain = std::sin(y * 0.05f + 4 * kit::Fbm(x * 0.2f, y * 0.02f, 3)) * 0.5f + 0.5f;
            const float tone = 0.9f + 0.1f * kit::Hash01(board, 0, 5);
            const bool joint = static_cast<int>(x) % 8 == 0;
            float k = tone * (0.92f + 0.08f * grain) * (joint ? 0.85f : 1.f);
            // Arrows a little way down the lane, in a chevron.
            for (int a = -3; a <= 3; ++a) {
                // Seven arrows, two boards apart, from x = 16 to 112; each step away from the
                // middle starts 14 pixels further along, which forms the chevron.
                const float ax = 64 + a * 16.f, ay = 150 + std::abs(a) * 14.f;
                // Half the width shrinks from 3 to 0 over 12 pixels. For a = 2 the arrow starts at
                // (96, 178), and at y = 182 it covers x within 2 of 96.
                if (std::fabs(x - ax) < 3 - (y - ay) * 0.25f && y > ay && y < ay + 12) k *= 0.35f;
            }
            // One factor scales all three channels, so joints, grain and arrows darken the wood
            // without changing its hue.
            return Color(0.72f * k, 0.53f * k, 0.33f * k, 1);
        }));
        m->SetFloat("_Glossiness", 0.45f);
        return m;
    });
}

std::shared_ptr<engine::Material> Gutter() {
    return kit::Cached<engine::Material>("bowling", "gutter", [] {
        auto m = engine::Material::Create("Standard");
        m->SetColor(Color(0.32f, 0.34f, 0.38f));
        m->SetFloat("_Metallic", 0.5f);
        m->SetFloat("_Glossiness", 0.6f);
        return m;
    });
}

std::shared_ptr<engine::Material> SideBoard() {
    return kit::Cached<engine::Material>("bowling", "side", [] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(kit::PaintTexture(64, 256, [](float, float y) {
            // Six rows in every 64 are pink, giving four stripes; 256 is a multiple of 64, so the
            // spacing stays even where the texture repeats.
            const bool stripe = std::fmod(y, 64.f) < 6;
            return stripe ? Color(0.95f, 0.35f, 0.75f, 1) : Color(0.18f, 0.14f, 0.35f, 1);
        }));
        return m;
    });
}

std::shared_ptr<engine::Material> PitWall() {
    return kit::Cached<engine::Material>("bowling", "pit", [] {
        auto m = engine::Material::Create("Unlit/Texture");
        m->SetMainTexture(kit::PaintTexture(256, 128, [](float x, float y) {
            const float t = y / 128.f;
            // On the 128 pixel height the bands run from about 67.8 to 73.0 and from 87.7 to 91.5,
            // the upper one thinner.
            const bool neon = std::fabs(t - 0.55f) < 0.02f || std::fabs(t - 0.7f) < 0.015f;
            if (neon) return Color(0.2f, 0.85f, 0.95f, 1);
            const float k = 0.8f + 0.2f * kit::Fbm(x * 0.03f, y * 0.03f, 4);
            // Only blue gains with t, so the wall shifts slightly towards blue with increasing y.
            return Color(0.12f * k, 0.1f * k, 0.22f * k + 0.05f * t, 1);
        }));
        return m;
    });
}

std::shared_ptr<engine::Material> Ball() {
    return kit::Cached<engine::Material>("bowling", "ball", [] {
        auto m = engine::Material::Create("Standard");
        // Swirled resin with the three finger holes on one side.
        m->SetMainTexture(kit::PaintTexture(256, 128, [](float x, float y) {
            // The sine bends the noise's x coordinate by up to 2 either way, which turns plain
            // patches into swirls.
            const float swirl = kit::Fbm(x * 0.03f + 2 * std::sin(y * 0.05f), y * 0.04f, 11);
            const Color deep(0.08f, 0.14f, 0.55f), light(0.35f, 0.55f, 1.f);
            Color c = Color::Lerp(deep, light, swirl);
            // Hole centres in texture pixels, each with a radius of 4 (16 is the square). The
            // point (63, 72) is 9 + 4 = 13 from the first centre, so it is dark.
            const float hx[3] = {60, 72, 66}, hy[3] = {70, 70, 56};
            for (int h = 0; h < 3; ++h)
                if ((x - hx[h]) * (x - hx[h]) + (y - hy[h]) * (y - hy[h]) < 16) c = Color(0.03f, 0.03f, 0.05f, 1);
            c.a = 1;
            return c;
        }));
        m->SetFloat("_Glossiness", 0.92f);
        return m;
    });
}

std::shared_ptr<engine::Material> Pin() {
    return kit::Cached<engine::Material>("bowling", "pin", [] {
        auto m = engine::Material::Create("Standard");
        // v runs up the pin by length: two red bands round the neck.
        m->SetMainTexture(kit::PaintTexture(32, 128, [](float, float y) {
            const float v = y / 128.f;
            // The bands cover rows of about 82 to 87 and 91 to 96 out of 128. x is ignored, so
            // they close all the way round the pin; moving them means matching the mesh's v.
            const bool band = (v > 0.64f && v < 0.68f) || (v > 0.71f && v < 0.75f);
            return band ? Color(0.85f, 0.1f, 0.12f, 1) : Color(0.97f, 0.96f, 0.93f, 1);
        }));
        m->SetFloat("_Glossiness", 0.8f);
        return m;
    });
}

std::shared_ptr<engine::Sprite> JoystickBase() {
    return kit::Cached<engine::Sprite>("bowling", "stickBase", [] {
        engine::Painter p(512, 128);
        p.UseUnits();
        // Units span the width: the bar is a quarter as tall as it is wide.
        p.RoundedRect({0.5f, 0.125f}, {0.48f, 0.1f}, 0.1f, Paint::Solid(Color(0.1f, 0.1f, 0.18f, 0.55f)));
        p.RoundedRect({0.5f, 0.125f}, {0.38f, 0.008f}, 0.004f, Paint::Solid(Color(1, 1, 1, 0.35f)));
        // Mirrors one arrowhead to both ends: the tips lie at x = 0.05 and 0.95, the flat sides at
        // 0.09 and 0.91.
        for (float side : {-1.f, 1.f})
            p.Polygon({{0.5f + side * 0.45f, 0.125f}, {0.5f + side * 0.41f, 0.155f}, {0.5f + side * 0.41f, 0.095f}},
                      Paint::Solid(Color(1, 1, 1, 0.75f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> JoystickKnob() {
    return kit::Cached<engine::Sprite>("bowling", "stickKnob", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        // The soft shadow goes first and 0.05 lower, so the knob drawn next covers all but its
        // lower rim.
        p.Circle({0.5f, 0.47f}, 0.44f, Paint::Solid(Color(0, 0, 0, 0.3f)), 0.04f);
        p.Circle({0.5f, 0.52f}, 0.4f, Paint::Radial({0.42f, 0.62f}, 0.5f, Color(1, 1, 1), Color(0.75f, 0.8f, 0.9f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> RestartButton() {
    return kit::Cached<engine::Sprite>("bowling", "restart", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Radial({0.45f, 0.6f}, 0.5f, Color(1, 1, 1), Color(0.88f, 0.9f, 0.95f)));
        // The ring spans 280 degrees and leaves a gap of 80; the triangle below sits over the end
        // at 40 degrees, near (0.68, 0.65), and makes it an arrow.
        p.Arc({0.5f, 0.5f}, 0.24f, 0.07f, 40, 320, Paint::Solid(Color(0.2f, 0.45f, 0.9f)));
        p.Polygon({{0.62f, 0.78f}, {0.78f, 0.62f}, {0.58f, 0.56f}}, Paint::Solid(Color(0.2f, 0.45f, 0.9f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::AudioClip> Roll() {
    return kit::Cached<engine::AudioClip>("bowling", "roll", [] {
        // The 260 Hz low-pass leaves a dull rumble, and the fixed seed keeps the noise the same on
        // each build. It is made as a one-shot, so looping it would need loopable set.
        return engine::synth::NoiseBed(
            {.seconds = 1.2f, .volume = 0.45f, .lowpassHz = 260, .loopable = false, .seed = 41}, "BowlingRoll");
    });
}

std::shared_ptr<engine::AudioClip> PinHit() {
    return kit::Cached<engine::AudioClip>("bowling", "pinhit", [] {
        return engine::synth::Thump({.seconds = 0.18f, .frequency = 420, .noise = 0.6f, .volume = 0.8f, .seed = 42},
                                    "BowlingPinHit");
    });
}

void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.2f, 0.16f, 0.38f), Color(0.08f, 0.07f, 0.16f));
    // Narrowing from 0.6 wide at the bottom to 0.24 at the top makes the lane recede.
    p.Polygon({{0.2f, 0.05f}, {0.8f, 0.05f}, {0.62f, 0.6f}, {0.38f, 0.6f}}, Paint::Solid(Color(0.9f, 0.72f, 0.5f)));
    // Three pins at the far end, one tumbling.
    auto pin = [&](float x, float y, float s, float angle) {
        p.Ellipse({x, y}, {0.05f * s, 0.1f * s}, Paint::Solid(Color(0.97f, 0.96f, 0.93f)), angle);
        // 0.01745 turns degrees into radians. At -35 the sine is about -0.57, so the head moves
        // 0.057 to the right and stays over the leaning body; at 0 it sits straight above.
        p.Ellipse({x - 0.1f * s * std::sin(angle * 0.01745f), y + 0.12f * s}, {0.03f * s, 0.05f * s},
                  Paint::Solid(Color(0.97f, 0.96f, 0.93f)), angle);
        p.Line({x - 0.035f * s, y + 0.07f * s}, {x + 0.035f * s, y + 0.07f * s}, 0.015f * s,
               Paint::Solid(Color(0.85f, 0.1f, 0.12f)));
    };
    pin(0.44f, 0.62f, 1, 0);
    pin(0.56f, 0.62f, 1, 0);
    pin(0.66f, 0.66f, 1, -35);
    // Drawn after the lane and pins so the ball lies in front, with its finger holes last on top
    // of it.
    p.Circle({0.45f, 0.3f}, 0.17f, Paint::Radial({0.4f, 0.36f}, 0.2f, Color(0.4f, 0.6f, 1.f), kBallBlue));
    for (auto h : {engine::Vector2{0.42f, 0.36f}, engine::Vector2{0.49f, 0.36f}, engine::Vector2{0.455f, 0.29f}})
        p.Circle(h, 0.022f, Paint::Solid(Color(0.03f, 0.03f, 0.06f)));
}

}  // namespace games::bowling::art
