/*
 * Paints the three sprites and synthesizes the tap sound, each inside a builder handed to
 * kit::Cached under the game's name and a key of its own. Two pictures sharing a key would
 * collide, so a new one needs a new key. DrawIcon stands apart: it paints straight onto the
 * caller's painter and stores nothing. The shapes use unit coordinates with y growing upward.
 */
#include "games/puzzles/huecolors/huecolors_art.h"

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::huecolors::art {

using engine::Color;
using engine::Paint;
using engine::Vector2;

std::shared_ptr<engine::Sprite> Tile() {
    return kit::Cached<engine::Sprite>("huecolors", "tile", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        // The shading stays between white and 0.88 grey because the level's colour tints this
        // sprite; a darker base would shift the colours the player has to compare.
        p.RoundedRect({0.5f, 0.5f}, {0.47f, 0.47f}, 0.1f,
                      Paint::Linear({0.5f, 1.f}, Color::white, {0.5f, 0.f}, Color(0.88f, 0.88f, 0.88f)), 0, 0.01f);
        p.RoundedRect({0.5f, 0.53f}, {0.42f, 0.4f}, 0.08f, Paint::Solid(Color(1, 1, 1, 0.08f)), 0, 0.04f);
        return p.ToSprite(128.f);
    });
}

std::shared_ptr<engine::Sprite> LockDot() {
    return kit::Cached<engine::Sprite>("huecolors", "lockdot", [] {
        engine::Painter p(64, 64);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.4f,
                 Paint::Radial({0.42f, 0.58f}, 0.45f, Color(0.3f, 0.3f, 0.32f), Color(0.08f, 0.08f, 0.1f)), 0.03f);
        p.Circle({0.4f, 0.6f}, 0.1f, Paint::Solid(Color(1, 1, 1, 0.35f)), 0.06f);
        return p.ToSprite(64.f);
    });
}

std::shared_ptr<engine::Sprite> Heart() {
    return kit::Cached<engine::Sprite>("huecolors", "heart", [] {
        engine::Painter p(256, 256);
        p.UseUnits();
        const Paint red = Paint::Radial({0.38f, 0.66f}, 0.6f, Color(1.f, 0.5f, 0.6f), Color(0.86f, 0.1f, 0.28f));
        p.Circle({0.33f, 0.62f}, 0.2f, red, 0.006f);
        p.Circle({0.67f, 0.62f}, 0.2f, red, 0.006f);
        // The triangle's top edge runs from 0.14 to 0.86, just inside the circles' outer edges at
        // 0.13 and 0.87, and the shared paint keeps the seams from showing.
        p.Polygon({{0.14f, 0.56f}, {0.86f, 0.56f}, {0.5f, 0.12f}}, red, 0.03f, 0.006f);
        p.Ellipse({0.3f, 0.7f}, {0.07f, 0.04f}, Paint::Solid(Color(1, 1, 1, 0.55f)), 35, 0.03f);
        return p.ToSprite(256.f);
    });
}

std::shared_ptr<engine::AudioClip> Tap() {
    return kit::Cached<engine::AudioClip>("huecolors", "tap", [] {
        return engine::synth::Tone({.frequency = 620,
                                    .seconds = 0.09f,
                                    .wave = engine::synth::Wave::Triangle,
                                    .envelope = {.attack = 0.002f, .decay = 0.05f, .sustain = 0.2f, .release = 0.03f},
                                    .volume = 0.6f,
                                    .endFrequency = 480},
                                   "HueColorsTap");
    });
}

void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.16f, 0.16f, 0.22f), Color(0.06f, 0.06f, 0.1f));
    const Color tl(1.f, 0.45f, 0.4f), tr(1.f, 0.85f, 0.35f), bl(0.35f, 0.4f, 0.95f), br(0.3f, 0.85f, 0.7f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            // Both fractions reach 1 on the last column and row, so the corner tiles get the exact
            // corner colours.
            const float u = c / 2.f, v = r / 3.f;
            const Color colour = Color::Lerp(Color::Lerp(tl, tr, u), Color::Lerp(bl, br, u), v);
            const Vector2 at{0.28f + 0.22f * c, 0.8f - 0.2f * r};
            p.RoundedRect(at, {0.095f, 0.085f}, 0.02f, Paint::Solid(colour));
            // Skipping the middle column of the first and last rows puts the dots on the corner
            // tiles.
            if ((r == 0 || r == 3) && c != 1) p.Circle(at, 0.022f, Paint::Solid(Color(0.1f, 0.1f, 0.12f)), 0.005f);
        }
}

}  // namespace games::huecolors::art
