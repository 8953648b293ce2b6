/*
 * Paints the game's surfaces and marker and makes its hit sound without loading any asset file.
 * The functions that return an asset ask kit::Cached for it by group, name and a lambda that
 * builds it, so two different assets of one type need different names. Textures come from a
 * function that takes a pixel's position and returns its colour; its tests run in order and the
 * first match wins. DrawIcon instead paints straight into the painter it is given, back to front,
 * in units from 0 to 1.
 */
#include "games/action/tabletennis/tabletennis_art.h"

#include <cmath>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::tabletennis::art {

using engine::Color;
using engine::Paint;

std::shared_ptr<engine::Material> TableTop() {
    return kit::Cached<engine::Material>("tabletennis", "top", [] {
        auto m = engine::Material::Create("Standard");
        // The top seen from above: x across (128 px), z along (256 px); white edges and the centre line.
        m->SetMainTexture(kit::PaintTexture(128, 256, [](float x, float y) {
            const bool edge = x < 4 || x > 123 || y < 4 || y > 251;
            const bool centre = std::fabs(x - 64) < 1.2f;
            if (edge || centre) return Color(0.96f, 0.96f, 0.96f, 1);
            // Noise varies the blue slightly so that the top does not look flat: a noise value of
            // 0.5 gives k = 0.975. Scaling all three channels by the same k keeps the hue.
            const float k = 0.95f + 0.05f * kit::Fbm(x * 0.08f, y * 0.08f, 5);
            return Color(kTableBlue.r * k, kTableBlue.g * k, kTableBlue.b * k, 1);
        }));
        m->SetFloat("_Glossiness", 0.45f);
        return m;
    });
}

std::shared_ptr<engine::Material> TableSide() {
    return kit::Cached<engine::Material>("tabletennis", "side", [] {
        auto m = engine::Material::Create("Standard");
        m->SetColor(Color(0.07f, 0.22f, 0.42f));
        return m;
    });
}

std::shared_ptr<engine::Material> Net() {
    return kit::Cached<engine::Material>("tabletennis", "net", [] {
        // The transparent shader is needed for the alpha values below; with an opaque one the gaps
        // between the cords would hide the table behind the net.
        auto m = engine::Material::Create("Unlit/Transparent");
        m->SetMainTexture(kit::PaintTexture(256, 32, [](float x, float y) {
            if (y > 27) return Color(0.97f, 0.97f, 0.97f, 1);  // the white tape along the top
            // One pixel in six is cord in each direction. The cast drops the fraction, so a cord
            // is a whole pixel wide. The tape is tested first, or cords would cut through it.
            const bool cord = static_cast<int>(x) % 6 == 0 || static_cast<int>(y) % 6 == 0;
            return cord ? Color(0.08f, 0.08f, 0.1f, 0.85f) : Color(0, 0, 0, 0.12f);
        }));
        return m;
    });
}

std::shared_ptr<engine::Material> Metal() {
    return kit::Cached<engine::Material>("tabletennis", "metal", [] {
        auto m = engine::Material::Create("Standard");
        m->SetColor(Color(0.55f, 0.57f, 0.6f));
        m->SetFloat("_Metallic", 0.6f);
        m->SetFloat("_Glossiness", 0.6f);
        return m;
    });
}

std::shared_ptr<engine::Material> Floor() {
    return kit::Cached<engine::Material>("tabletennis", "floor", [] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(kit::PaintTexture(128, 128, [](float x, float y) {
            const float k = 0.9f + 0.1f * kit::Fbm(x * 0.05f, y * 0.05f, 8);
            // Lines fall at y = 32 and y = 96, two to a tile, so the four repeats set below show
            // eight.
            const bool line = std::fabs(std::fmod(y, 64.f) - 32) < 1;
            if (line) return Color(0.8f, 0.68f, 0.3f, 1);
            return Color(0.46f * k, 0.2f * k, 0.17f * k, 1);
        }));
        m->SetMainTextureScale({4, 4});
        return m;
    });
}

std::shared_ptr<engine::Material> HallWall() {
    return kit::Cached<engine::Material>("tabletennis", "hallwall", [] {
        auto m = engine::Material::Create("Unlit/Texture");
        // Pale panels over a dark skirting band, the hall's windows high up.
        m->SetMainTexture(kit::PaintTexture(256, 128, [](float x, float y) {
            const float t = y / 128.f;
            if (t < 0.18f) return Color(0.14f, 0.18f, 0.28f, 1);
            // Each 32-pixel panel has one window, from just past 6 to just short of 26, so the 256
            // pixels hold eight. The seam at a panel's first pixel therefore never meets a window.
            const bool window = t > 0.62f && t < 0.86f && std::fmod(x, 32.f) > 6 && std::fmod(x, 32.f) < 26;
            if (window) return Color(0.72f, 0.84f, 0.95f, 1);
            const bool seam = static_cast<int>(x) % 32 == 0;
            const float k = seam ? 0.85f : 0.95f + 0.05f * kit::Fbm(x * 0.05f, y * 0.05f, 6);
            return Color(0.56f * k, 0.6f * k, 0.7f * k, 1);
        }));
        return m;
    });
}

std::shared_ptr<engine::Material> Rubber(bool red) {
    // The name has to differ by colour, as both rubbers are built by this one function and would
    // otherwise share an entry.
    return kit::Cached<engine::Material>("tabletennis", red ? "rubberRed" : "rubberBlack", [red] {
        auto m = engine::Material::Create("Standard");
        m->SetColor(red ? Color(0.85f, 0.1f, 0.1f) : Color(0.12f, 0.12f, 0.14f));
        m->SetFloat("_Glossiness", 0.25f);
        return m;
    });
}

std::shared_ptr<engine::Material> Blade() {
    return kit::Cached<engine::Material>("tabletennis", "blade", [] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(kit::PaintTexture(64, 64, [](float x, float y) {
            // Wood grain: the sine repeats about every 10.5 pixels of y, roughly six bands in 64,
            // and the noise bends them. It changes more slowly along x than along y, so the bands
            // run along x. g lies between 0 and 1, which keeps k between 0.85 and 1.
            const float g = std::sin(y * 0.6f + 3 * kit::Fbm(x * 0.05f, y * 0.2f, 3)) * 0.5f + 0.5f;
            const float k = 0.85f + 0.15f * g;
            return Color(0.78f * k, 0.58f * k, 0.36f * k, 1);
        }));
        return m;
    });
}

std::shared_ptr<engine::Material> Ball() {
    return kit::Cached<engine::Material>("tabletennis", "ball", [] {
        auto m = engine::Material::Create("Standard");
        m->SetColor(Color(1, 0.97f, 0.92f));
        m->SetFloat("_Glossiness", 0.6f);
        return m;
    });
}

std::shared_ptr<engine::Sprite> Marker() {
    return kit::Cached<engine::Sprite>("tabletennis", "marker", [] {
        engine::Painter p(64, 64);
        p.UseUnits();
        // The shadow fades to nothing at the circle's own radius, so no hard rim shows; 0.45 also
        // leaves a small margin inside the sprite.
        p.Circle({0.5f, 0.5f}, 0.45f, Paint::Radial({0.5f, 0.5f}, 0.45f, Color(0, 0, 0, 0.55f), Color(0, 0, 0, 0)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::AudioClip> Hit() {
    return kit::Cached<engine::AudioClip>("tabletennis", "hit", [] {
        return engine::synth::Click({.seconds = 0.05f, .frequency = 1800, .volume = 0.9f, .seed = 31},
                                    "TableTennisHit");
    });
}

void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.22f, 0.28f, 0.42f), Color(0.1f, 0.13f, 0.22f));
    // The table in perspective, its net across the middle.
    p.Polygon({{0.08f, 0.1f}, {0.92f, 0.1f}, {0.74f, 0.56f}, {0.26f, 0.56f}}, Paint::Solid(kTableBlue));
    p.Line({0.5f, 0.1f}, {0.5f, 0.56f}, 0.012f, Paint::Solid(Color::white));
    // At y = 0.36 the table's slanted sides are at about x = 0.18 and 0.82, so the net ends at
    // them. The tape's 0.385 is this line's upper edge, 0.36 plus half of 0.05.
    p.Line({0.18f, 0.36f}, {0.82f, 0.36f}, 0.05f, Paint::Solid(Color(0.1f, 0.1f, 0.12f, 0.8f)));
    p.Line({0.18f, 0.385f}, {0.82f, 0.385f}, 0.012f, Paint::Solid(Color::white));
    // The red paddle and the ball.
    p.Line({0.36f, 0.42f}, {0.24f, 0.26f}, 0.07f, Paint::Solid(Color(0.78f, 0.58f, 0.36f)));
    // Drawn after the handle, whose upper end lies inside this circle and is covered by it. The
    // gradient's centre sits up and to the left of the circle's, as it does on the ball, so both
    // seem lit from one side.
    p.Circle({0.42f, 0.56f}, 0.17f,
             Paint::Radial({0.38f, 0.6f}, 0.2f, Color(1, 0.3f, 0.25f), Color(0.75f, 0.06f, 0.06f)));
    p.Circle({0.7f, 0.74f}, 0.06f, Paint::Radial({0.68f, 0.76f}, 0.07f, Color::white, Color(0.9f, 0.88f, 0.84f)));
}

}  // namespace games::tabletennis::art
