/*
 * Builds the stall game's look and sound in code, so no picture or sound files are loaded here.
 * Each accessor gives kit::Cached a key under "canknockdown" and a lambda that makes the asset:
 * materials from painted textures, sprites from a Painter, clips from the synth. The key must name
 * everything the lambda's result depends on, which is why the can's label number and the icon's
 * state are part of theirs. DrawIcon is the exception: it paints straight into the painter it is
 * handed and keeps nothing.
 */
#include "games/action/canknockdown/canknockdown_art.h"

#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::canknockdown::art {

using engine::Color;
using engine::Paint;

namespace {
// A can's wrap: u around (256 px), v up (128 px); silver rims top and bottom, a coloured label with a
// white band and a star.
std::shared_ptr<engine::Texture2D> CanWrap(Color label, Color band) {
    // The first test that matches decides the pixel, and the plain label is what remains at the
    // end.
    return kit::PaintTexture(256, 128, [label, band](float x, float y) {
        const float v = y / 128.f;
        // In pixels the rims take y below 10.24 and above 117.76 of the 128.
        if (v < 0.08f || v > 0.92f) {
            // The sine moves k between 0.55 and 0.95, which paints bright and dark streaks around
            // the metal; one streak repeats about every 21 pixels.
            const float k = 0.75f + 0.2f * std::sin(x * 0.3f);
            return Color(0.8f * k, 0.82f * k, 0.85f * k, 1);
        }
        // Half-width 0.1 of the height: y from 51.2 to 76.8 takes the band colour.
        if (std::fabs(v - 0.5f) < 0.1f) return band;
        const float cx = std::fmod(x, 128.f) - 64, cy = y - 64;
        if (cx * cx + cy * cy < 140 && std::fabs(v - 0.5f) >= 0.1f) return band;
        return label;
    });
}
}  // namespace

std::shared_ptr<engine::Material> Can(int kind) {
    static const Color labels[] = {Color(0.2f, 0.55f, 0.95f), Color(0.25f, 0.75f, 0.35f), Color(0.98f, 0.75f, 0.15f)};
    // C++ keeps the sign of the dividend in %, so the second step brings negative kinds into
    // range: 7 gives 1, and -1 gives (-1 + 3) % 3 = 2. Both the array index and the cache key rely
    // on k being 0 to 2.
    const int k = ((kind % 3) + 3) % 3;
    // The key uses k, not kind, so kinds 0, 3 and 6 ask for the same entry. The lambda takes k by
    // value and reaches labels without capturing it because that array is static.
    return kit::Cached<engine::Material>("canknockdown", "can" + std::to_string(k), [k] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(CanWrap(labels[k], Color(0.97f, 0.97f, 0.97f, 1)));
        m->SetFloat("_Metallic", 0.35f);
        m->SetFloat("_Glossiness", 0.7f);
        return m;
    });
}

std::shared_ptr<engine::Material> BombCan() {
    return kit::Cached<engine::Material>("canknockdown", "bomb", [] {
        auto m = engine::Material::Create("Standard");
        // Metallic and gloss below equal those of the ordinary cans, so the red label and dark
        // band alone tell the player which can is a bomb.
        m->SetMainTexture(CanWrap(Color(0.85f, 0.08f, 0.08f, 1), Color(0.1f, 0.1f, 0.1f, 1)));
        m->SetFloat("_Metallic", 0.35f);
        m->SetFloat("_Glossiness", 0.7f);
        return m;
    });
}

std::shared_ptr<engine::Material> Stall() {
    return kit::Cached<engine::Material>("canknockdown", "stall", [] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(kit::PaintTexture(256, 64, [](float x, float y) {
            // The noise is sampled six times more densely along y than along x, which stretches it
            // into streaks that run lengthwise like wood grain.
            const float grain = 0.9f + 0.1f * kit::Fbm(x * 0.05f, y * 0.3f, 4);
            // One pixel row in 16 is darkened to three quarters: rows 0, 16, 32 and 48 are the
            // joints, so the 64-pixel picture shows four planks.
            const bool plank = static_cast<int>(y) % 16 == 0;
            const float k = grain * (plank ? 0.75f : 1.f);
            return Color(0.62f * k, 0.38f * k, 0.2f * k, 1);
        }));
        return m;
    });
}

std::shared_ptr<engine::Material> Curtain() {
    return kit::Cached<engine::Material>("canknockdown", "curtain", [] {
        auto m = engine::Material::Create("Unlit/Texture");
        m->SetMainTexture(kit::PaintTexture(256, 128, [](float x, float) {
            // The shader is unlit, so the folds have to be painted in: brightness swings between
            // 0.6 and 1, a fold about every 31 pixels, roughly eight across the picture.
            const float fold = 0.8f + 0.2f * std::sin(x * 0.2f);
            return Color(0.55f * fold, 0.08f * fold, 0.15f * fold, 1);
        }));
        return m;
    });
}

std::shared_ptr<engine::Material> Canopy() {
    return kit::Cached<engine::Material>("canknockdown", "canopy", [] {
        auto m = engine::Material::Create("Unlit/Transparent");
        m->SetMainTexture(kit::PaintTexture(256, 64, [](float x, float y) {
            const bool red = static_cast<int>(x / 32) % 2 == 0;
            // scallop is 10 at the edges of a 32-pixel stripe and 18 in its middle. The cut below
            // is therefore at y = 14 on the edges and y = 9.2 in the middle, so every stripe ends
            // in its own rounded tongue. The stripe width and the 32 in the sine must change
            // together.
            const float scallop = 10 + 8 * std::fabs(std::sin(x * 3.14159f / 32));
            if (y < 20 - scallop * 0.6f) return Color(0, 0, 0, 0);
            return red ? Color(0.9f, 0.15f, 0.15f, 1) : Color(0.98f, 0.96f, 0.9f, 1);
        }));
        return m;
    });
}

std::shared_ptr<engine::Material> Ball() {
    return kit::Cached<engine::Material>("canknockdown", "ball", [] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(kit::PaintTexture(128, 64, [](float x, float y) {
            // The seam is 3 pixels thick and swings between y = 22 and 42. Its wave is 64 pixels
            // long, so two whole waves fit the 128-pixel width and the line meets itself where the
            // texture wraps round the ball.
            const bool seam = std::fabs(y - 32 - 10 * std::sin(x * 3.14159f / 32)) < 1.5f;
            return seam ? Color(0.95f, 0.95f, 0.95f, 1) : Color(0.95f, 0.85f, 0.2f, 1);
        }));
        m->SetFloat("_Glossiness", 0.3f);
        return m;
    });
}

std::shared_ptr<engine::Sprite> BallIcon(bool full) {
    return kit::Cached<engine::Sprite>("canknockdown", full ? "iconFull" : "iconSpent", [full] {
        engine::Painter p(96, 96);
        p.UseUnits();
        if (full) {
            p.Circle({0.5f, 0.5f}, 0.42f,
                     Paint::Radial({0.4f, 0.6f}, 0.5f, Color(1, 0.95f, 0.5f), Color(0.9f, 0.7f, 0.1f)));
            p.Arc({0.5f, 0.5f}, 0.3f, 0.04f, 200, 340, Paint::Solid(Color::white));
        } else {
            // The spent disc has the same radius as the full one, so swapping the sprites in one
            // image does not make the icon jump in size.
            p.Circle({0.5f, 0.5f}, 0.42f, Paint::Solid(Color(0.3f, 0.3f, 0.32f, 0.6f)));
            p.Ring({0.5f, 0.5f}, 0.4f, 0.04f, Paint::Solid(Color(1, 1, 1, 0.5f)));
        }
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Badge() {
    return kit::Cached<engine::Sprite>("canknockdown", "badge", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        p.Star({0.5f, 0.5f}, 0.48f, 0.36f, 12, Paint::Solid(Color(0.95f, 0.3f, 0.2f)));
        // The disc's radius of 0.34 stays within the star's smaller radius of 0.36, leaving the
        // whole jagged edge visible.
        p.Circle({0.5f, 0.5f}, 0.34f,
                 Paint::Radial({0.45f, 0.58f}, 0.4f, Color(1, 0.6f, 0.35f), Color(0.9f, 0.25f, 0.15f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Hand() {
    return kit::Cached<engine::Sprite>("canknockdown", "hand", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        const Paint skin = Paint::Solid(Color(1, 0.86f, 0.72f));
        p.RoundedRect({0.5f, 0.3f}, {0.2f, 0.2f}, 0.08f, skin);
        p.RoundedRect({0.42f, 0.62f}, {0.06f, 0.22f}, 0.06f, skin);  // the pointing finger
        for (int k = 0; k < 3; ++k) p.RoundedRect({0.52f + 0.09f * k, 0.46f}, {0.045f, 0.1f}, 0.045f, skin);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Flash() {
    return kit::Cached<engine::Sprite>("canknockdown", "flash", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        p.Star({0.5f, 0.5f}, 0.48f, 0.25f, 10,
               Paint::Radial({0.5f, 0.5f}, 0.5f, Color(1, 0.95f, 0.5f), Color(1, 0.35f, 0.05f)));
        p.Circle({0.5f, 0.5f}, 0.18f, Paint::Solid(Color(1, 1, 0.9f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Crosshair() {
    return kit::Cached<engine::Sprite>("canknockdown", "crosshair", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        const Paint red = Paint::Solid(Color(0.95f, 0.1f, 0.1f, 0.85f));
        p.Ring({0.5f, 0.5f}, 0.36f, 0.05f, red);
        // The four strokes run from 0.45 to 0.2 away from the centre. They cross the ring at 0.36
        // and leave the middle open, so the aimed-at can stays visible.
        p.Line({0.5f, 0.05f}, {0.5f, 0.3f}, 0.04f, red);
        p.Line({0.5f, 0.7f}, {0.5f, 0.95f}, 0.04f, red);
        p.Line({0.05f, 0.5f}, {0.3f, 0.5f}, 0.04f, red);
        p.Line({0.7f, 0.5f}, {0.95f, 0.5f}, 0.04f, red);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::AudioClip> Throw() {
    return kit::Cached<engine::AudioClip>("canknockdown", "throw", [] {
        return engine::synth::Whoosh({.seconds = 0.3f, .lowHz = 300, .highHz = 2000, .volume = 0.6f, .seed = 51},
                                     "CanKnockDownThrow");
    });
}

std::shared_ptr<engine::AudioClip> Clang() {
    return kit::Cached<engine::AudioClip>("canknockdown", "clang", [] {
        return engine::synth::Tone(
            {.frequency = 1250, .seconds = 0.25f, .volume = 0.55f, .endFrequency = 1100, .seed = 52},
            "CanKnockDownClang");
    });
}

std::shared_ptr<engine::AudioClip> Drop() {
    return kit::Cached<engine::AudioClip>("canknockdown", "drop", [] {
        return engine::synth::Thump({.seconds = 0.2f, .frequency = 300, .noise = 0.5f, .volume = 0.7f, .seed = 53},
                                    "CanKnockDownDrop");
    });
}

std::shared_ptr<engine::AudioClip> Bang() {
    return kit::Cached<engine::AudioClip>("canknockdown", "bang", [] {
        // Far lower and three times longer than the can's drop (55 against 300 Hz, 0.6 against 0.2
        // seconds), so a blast stands out from falling cans.
        return engine::synth::Thump({.seconds = 0.6f, .frequency = 55, .noise = 0.8f, .volume = 1.f, .seed = 54},
                                    "CanKnockDownBang");
    });
}

void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.98f, 0.82f, 0.55f), Color(0.9f, 0.55f, 0.3f));
    p.RoundedRect({0.5f, 0.2f}, {0.42f, 0.05f}, 0.01f, Paint::Solid(Color(0.62f, 0.38f, 0.2f)));
    const Color cans[] = {Color(0.2f, 0.55f, 0.95f), Color(0.25f, 0.75f, 0.35f), Color(0.85f, 0.08f, 0.08f)};
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 3 - row; ++i) {
            // Each row is centred by half its own width: row 0 gives x = 0.34, 0.5 and 0.66, row 1
            // gives 0.42 and 0.58, row 2 gives 0.5.
            const float x = 0.5f + (i - (2 - row) * 0.5f) * 0.16f, y = 0.32f + row * 0.17f;
            // n runs on across the rows, so the colours go blue, green, red, then blue, green, and
            // the can on top is red.
            p.RoundedRect({x, y}, {0.07f, 0.08f}, 0.015f, Paint::Solid(cans[n++ % 3]));
            p.RoundedRect({x, y}, {0.07f, 0.02f}, 0, Paint::Solid(Color(0.97f, 0.97f, 0.97f)));
        }
    p.Circle({0.2f, 0.78f}, 0.08f, Paint::Radial({0.18f, 0.8f}, 0.1f, Color(1, 0.95f, 0.5f), Color(0.9f, 0.7f, 0.1f)));
}

}  // namespace games::canknockdown::art
