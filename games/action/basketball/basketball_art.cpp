/*
 * Paints and synthesises the game's assets from formulas, so nothing here is loaded from an image
 * or sound file. Each accessor hands kit::Cached a key of its own and a lambda that makes the
 * asset; the lambdas capture nothing, so no caller can vary the result. Textures come from a
 * function called with pixel coordinates that returns one colour, while sprites and the icon are
 * drawn as shapes on a Painter. The scene builder hangs the materials on meshes whose sizes it
 * sets itself, so the patterns here are in pixels, not world units.
 */
#include "games/action/basketball/basketball_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::basketball::art {

using engine::Color;
using engine::Paint;

namespace {
constexpr float kPi = 3.14159265f;
}

std::shared_ptr<engine::Material> Ball() {
    return kit::Cached<engine::Material>("basketball", "ball", [] {
        auto m = engine::Material::Create("Standard");
        // u runs around the ball (256 px), v from pole to pole (128 px).
        m->SetMainTexture(kit::PaintTexture(256, 128, [](float x, float y) {
            const float u = x / 256.f, v = y / 128.f;
            // One hash value serves a cell of 2 by 2 pixels, which gives grains rather than
            // single-pixel noise, and it moves the brightness by a tenth at most.
            const float pebble = 0.9f + 0.1f * kit::Hash01(static_cast<int>(x / 2), static_cast<int>(y / 2), 3);
            auto near = [](float d, float w) { return std::fabs(d) < w; };
            bool seam = near(v - 0.5f, 0.012f);                             // the equator
            // Taking u modulo 0.5 draws two lines with one test: the distance is zero at u = 0.25
            // and u = 0.75, which is x = 64 and x = 192.
            seam = seam || near(std::fmod(u + 1.f, 0.5f) - 0.25f, 0.004f);  // two meridians
            // At the equator bend is 0.09, so the curves cross it at u = 0.09, 0.41, 0.59 and
            // 0.91. At v = 0.25 and 0.75 bend falls to 0 and the curves meet at u = 0 and 0.5,
            // closing two loops.
            const float bend = 0.09f * std::cos((v - 0.5f) * kPi * 2);      // the curved seams
            seam = seam || near(std::fmod(u + 1.f, 0.5f) - bend, 0.008f) ||
                   near(std::fmod(u + 1.f, 0.5f) - (0.5f - bend), 0.008f);
            if (seam) return Color(0.08f, 0.05f, 0.04f, 1);
            return Color(kBallOrange.r * pebble, kBallOrange.g * pebble, kBallOrange.b * pebble, 1);
        }));
        m->SetFloat("_Glossiness", 0.3f);
        return m;
    });
}

std::shared_ptr<engine::Material> Parquet() {
    return kit::Cached<engine::Material>("basketball", "parquet", [] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(kit::PaintTexture(256, 128, [](float x, float y) {
            const int board = static_cast<int>(y) / 16;
            // The shift depends on the row alone, so the joints of neighbouring rows don't line
            // up. The joint test and the tone below must use the same shift: with a shift of 20
            // the joint falls at x = 44, and the tone's index goes from 0 to 1 at that same pixel.
            const float shift = kit::Hash01(board, 1, 7) * 64;
            const bool joint = static_cast<int>(y) % 16 == 0 || static_cast<int>(x + shift) % 64 == 0;
            const float grain = std::sin(x * 0.15f + 5 * kit::Fbm(x * 0.02f, y * 0.1f, 4)) * 0.5f + 0.5f;
            const float tone = 0.85f + 0.15f * kit::Hash01(static_cast<int>((x + shift) / 64), board, 9);
            const float k = (joint ? 0.7f : 1.f) * tone * (0.9f + 0.1f * grain);
            return Color(0.86f * k, 0.6f * k, 0.34f * k, 1);
        }));
        m->SetMainTextureScale({2, 1});
        m->SetFloat("_Glossiness", 0.55f);
        return m;
    });
}

std::shared_ptr<engine::Material> GymWall() {
    return kit::Cached<engine::Material>("basketball", "wall", [] {
        // Unlit, so the painted gradient keeps its colours when the directional light turns with
        // the hoop.
        auto m = engine::Material::Create("Unlit/Texture");
        // Painted blocks, darker at the top, with a white stripe at hand height.
        m->SetMainTexture(kit::PaintTexture(256, 256, [](float x, float y) {
            const float t = y / 256.f;  // 0 at the bottom
            const int row = static_cast<int>(y) / 8;
            // Blocks are 24 by 8 pixels, and odd rows move by half a block: in row 1 the joint is
            // at x = 12, since 12 + 12 = 24. The hash below uses the same offset, so a shade fills
            // exactly one block.
            const bool mortar = static_cast<int>(y) % 8 == 0 || static_cast<int>(x + (row % 2) * 12) % 24 == 0;
            // Returned before the mortar is applied, so the stripe runs unbroken from y = 41 to y
            // = 51.
            if (t > 0.16f && t < 0.2f) return Color(0.92f, 0.92f, 0.95f, 1);
            Color c = Color::Lerp(kWallBottom, kWallTop, t);
            const float k = (mortar ? 0.88f : 1.f) *
                            (0.96f + 0.04f * kit::Hash01(static_cast<int>(x + (row % 2) * 12) / 24, row, 2));
            return Color(c.r * k, c.g * k, c.b * k, 1);
        }));
        return m;
    });
}

std::shared_ptr<engine::Material> Backboard() {
    return kit::Cached<engine::Material>("basketball", "board", [] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(kit::PaintTexture(64, 64, [](float x, float y) {
            const bool edge = x < 4 || x > 59 || y < 4 || y > 59;
            // The outer rectangle less the inner one leaves strokes 4 pixels wide, for example x
            // from 20 to 24 on the left.
            const bool square = (x > 20 && x < 44 && y > 14 && y < 36) && !(x > 24 && x < 40 && y > 18 && y < 36);
            if (edge || square) return Color(0.85f, 0.12f, 0.1f, 1);
            return Color(0.97f, 0.97f, 0.98f, 1);
        }));
        m->SetFloat("_Glossiness", 0.7f);
        return m;
    });
}

std::shared_ptr<engine::Material> RingMetal() {
    return kit::Cached<engine::Material>("basketball", "ring", [] {
        auto m = engine::Material::Create("Standard");
        m->SetColor(kRingOrange);
        m->SetFloat("_Glossiness", 0.8f);
        m->SetFloat("_Metallic", 0.3f);
        return m;
    });
}

std::shared_ptr<engine::Material> Pole() {
    return kit::Cached<engine::Material>("basketball", "pole", [] {
        auto m = engine::Material::Create("Standard");
        m->SetColor(Color(0.25f, 0.27f, 0.3f));
        m->SetFloat("_Glossiness", 0.6f);
        return m;
    });
}

std::shared_ptr<engine::Material> Net() {
    return kit::Cached<engine::Material>("basketball", "net", [] {
        auto m = engine::Material::Create("Unlit/Transparent");
        // Diagonal cords crossing each other: a diamond mesh.
        m->SetMainTexture(kit::PaintTexture(128, 64, [](float x, float y) {
            // std::fmod keeps the sign of its first argument, and a negative result would pass the
            // cord test below. x - y goes down to about -64, so 256 is added; as a multiple of 16
            // it leaves the pattern where it was. The width of 128 is a multiple of 16 too, so the
            // cords join up where the texture closes round the net.
            const float a = std::fmod(x + y + 256, 16.f), b = std::fmod(x - y + 256, 16.f);
            const bool cord = a < 2.2f || b < 2.2f || y > 60;
            // The gaps are white at zero alpha, so a blend of cord and gap texels has no dark
            // fringe.
            return cord ? Color(0.97f, 0.97f, 0.97f, 1) : Color(1, 1, 1, 0);
        }));
        return m;
    });
}

std::shared_ptr<engine::Sprite> Shadow() {
    return kit::Cached<engine::Sprite>("basketball", "shadow", [] {
        engine::Painter p(128, 32);
        p.UseUnits();
        // Units span the width: the canvas is a quarter as tall.
        p.Ellipse({0.5f, 0.125f}, {0.46f, 0.1f},
                  Paint::Radial({0.5f, 0.125f}, 0.46f, Color(0, 0, 0, 0.55f), Color(0, 0, 0, 0)), 0, 0.02f);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Puff() {
    return kit::Cached<engine::Sprite>("basketball", "puff", [] {
        engine::Painter p(64, 64);
        p.UseUnits();
        // The gradient's centre is 0.05 left of and above the circle's, which puts the brightest
        // spot off centre.
        p.Circle({0.5f, 0.5f}, 0.42f,
                 Paint::Radial({0.45f, 0.55f}, 0.45f, Color(1, 1, 1, 0.9f), Color(0.9f, 0.9f, 0.95f, 0)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::AudioClip> Swish() {
    return kit::Cached<engine::AudioClip>("basketball", "swish", [] {
        // Longer, louder and higher than AirTap, 1200 to 5200 Hz against 400 to 1800, so a goal
        // stands out from a tap in the air.
        return engine::synth::Whoosh({.seconds = 0.35f, .lowHz = 1200, .highHz = 5200, .volume = 0.7f, .seed = 21},
                                     "BasketballSwish");
    });
}

std::shared_ptr<engine::AudioClip> Bounce() {
    return kit::Cached<engine::AudioClip>("basketball", "bounce", [] {
        return engine::synth::Thump({.seconds = 0.22f, .frequency = 110, .noise = 0.25f, .volume = 0.9f, .seed = 22},
                                    "BasketballBounce");
    });
}

std::shared_ptr<engine::AudioClip> AirTap() {
    return kit::Cached<engine::AudioClip>("basketball", "airtap", [] {
        return engine::synth::Whoosh({.seconds = 0.18f, .lowHz = 400, .highHz = 1800, .volume = 0.45f, .seed = 23},
                                     "BasketballAirTap");
    });
}

void DrawIcon(engine::Painter& p) {
    // These are the numbers of kWallBottom and kWallTop written out, so a change to the wall's
    // colours has to be made here as well.
    kit::IconBackground(p, Color(0.36f, 0.44f, 0.66f), Color(0.2f, 0.27f, 0.45f));
    p.RoundedRect({0.5f, 0.1f}, {0.5f, 0.1f}, 0, Paint::Solid(Color(0.86f, 0.6f, 0.34f)));
    // The backboard and the hoop with its net.
    p.RoundedRect({0.8f, 0.62f}, {0.05f, 0.2f}, 0.02f, Paint::Solid(Color(0.97f, 0.97f, 0.98f)));
    // Same centre and height as the white shape but narrower, so it shows as a red stripe down the
    // middle.
    p.RoundedRect({0.8f, 0.62f}, {0.012f, 0.2f}, 0.006f, Paint::Solid(Color(0.85f, 0.12f, 0.1f)));
    // The cords start 0.06 apart and end 0.04 apart, so the net narrows from 0.24 to 0.16. They
    // are drawn before the ring, whose thick line then covers their upper ends.
    for (int k = 0; k < 5; ++k) {
        const float x = 0.5f + 0.06f * k;
        p.Line({x, 0.5f}, {0.56f + 0.04f * k, 0.34f}, 0.012f, Paint::Solid(Color::white));
    }
    p.Line({0.46f, 0.5f}, {0.76f, 0.5f}, 0.035f, Paint::Solid(kRingOrange));
    // The ball above it.
    p.Circle({0.4f, 0.72f}, 0.14f, Paint::Radial({0.36f, 0.77f}, 0.17f, Color(1, 0.62f, 0.3f), kBallOrange));
    // The outline and the two seams repeat the ball's centre and radius as numbers: 0.4 - 0.14 =
    // 0.26 and 0.4 + 0.14 = 0.54. Moving or resizing the ball means changing all of them.
    p.Arc({0.4f, 0.72f}, 0.14f, 0.015f, 0, 360, Paint::Solid(Color(0.1f, 0.06f, 0.05f)));
    p.Line({0.26f, 0.72f}, {0.54f, 0.72f}, 0.015f, Paint::Solid(Color(0.1f, 0.06f, 0.05f)));
    p.Line({0.4f, 0.58f}, {0.4f, 0.86f}, 0.015f, Paint::Solid(Color(0.1f, 0.06f, 0.05f)));
}

}  // namespace games::basketball::art
