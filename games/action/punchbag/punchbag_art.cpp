/*
 * Paints the game's materials, its punch sound and its home icon from code, with no asset files
 * loaded here. Leather, bricks and floor each hand a colour function to one shared helper, which
 * keeps the finished material in kit::Cached under the game's name and a key; the thump is kept
 * the same way. Plain coloured materials skip that cache, so a caller that wants to share one must
 * hold on to the pointer.
 */
#include "games/action/punchbag/punchbag_art.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::punchbag::art {

using engine::Color;
using engine::Paint;

namespace {

// Alpha comes out as 1 whatever the input had, and a k above 1 brightens without a clamp here.
Color Shade(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, 1); }

// The colour function gets pixel coordinates, not 0 to 1. Size, gloss and function are not part of
// the key, so each look needs a key of its own.
std::shared_ptr<engine::Material> Textured(const char* key, int w, int h, float gloss,
                                           const std::function<Color(float, float)>& shade) {
    return kit::Cached<engine::Material>("punchbag", key, [&] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(kit::PaintTexture(w, h, shade));
        m->SetFloat("_Glossiness", gloss);
        return m;
    });
}

}  // namespace

std::shared_ptr<engine::Material> Lit(Color colour, float gloss) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(colour);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

std::shared_ptr<engine::Material> Leather() {
    // u around the bag, v along it.
    return Textured("leather", 256, 256, 0.45f, [](float x, float y) {
        Color c = Shade(kLeather, 0.88f + 0.18f * kit::Fbm(x * 0.12f, y * 0.12f, 3));
        // Four upright seams with their stitches, and the stitching along the bands.
        const float seam = std::fmod(x, 64.f);
        // The width of 256 holds four spans of 64, so the pattern closes around the bag. At x = 68
        // the remainder is 4, a stitch column: y = 10 leaves 2 and is thread, y = 13 leaves 5 and
        // is a gap.
        if (seam < 2.f) c = Shade(c, 0.55f);
        if (seam > 3.f && seam < 4.5f && std::fmod(y, 8.f) < 4.f) c = Color(0.92f, 0.88f, 0.8f, 1);
        return c;
    });
}

std::shared_ptr<engine::Material> Bricks() {
    return Textured("bricks", 512, 512, 0.05f, [](float x, float y) {
        constexpr float kH = 10, kW = 22;
        const int row = static_cast<int>(y / kH);
        // Odd rows shift by half a brick. For x = 15, y = 12: row 1, bx = 26, column 1, and the
        // remainders 4 and 2 both clear the 1.5 of mortar.
        const float bx = x + (row % 2) * kW / 2;
        const int col = static_cast<int>(bx / kW);
        const bool mortar = std::fmod(y, kH) < 1.5f || std::fmod(bx, kW) < 1.5f;
        if (mortar) return Color(0.62f, 0.6f, 0.56f, 1);
        // The hash takes the brick's column and row, so a whole brick shares one tone; the noise
        // adds grain within it.
        const float tone = 0.8f + 0.3f * kit::Hash01(col, row, 9) + 0.1f * kit::Fbm(x * 0.3f, y * 0.3f, 7);
        return Shade(kBrick, tone);
    });
}

std::shared_ptr<engine::Material> Floor() {
    return Textured("floor", 128, 128, 0.1f, [](float x, float y) {
        // Rubber gym tiles.
        const bool joint = std::fmod(x, 64.f) < 1.5f || std::fmod(y, 64.f) < 1.5f;
        const float fleck = kit::Hash01(static_cast<int>(x), static_cast<int>(y), 4) > 0.93f ? 0.3f : 0.f;
        Color c(0.16f + fleck * 0.5f, 0.16f + fleck * 0.5f, 0.18f + fleck * 0.5f, 1);
        return joint ? Color(0.08f, 0.08f, 0.09f, 1) : c;
    });
}

std::shared_ptr<engine::AudioClip> Thump() {
    return kit::Cached<engine::AudioClip>("punchbag", "thump", [] {
        // The deep body of the bag with the slap of the glove on leather.
        auto body =
            engine::synth::Thump({.seconds = 0.3f, .frequency = 65, .noise = 0.35f, .volume = 1.f, .seed = 51}, "");
        auto slap =
            engine::synth::Squish({.seconds = 0.07f, .frequency = 420, .wetness = 0.1f, .volume = 1.f, .seed = 52}, "");
        std::vector<float> s(body->data());
        const auto& b = slap->data();
        // Samples are added by index, so both clips need the same sample rate. The body sets the
        // length, and past the slap's 0.07 s it sounds alone. The sum can pass full scale, which
        // is why normalising comes last.
        for (size_t i = 0; i < s.size() && i < b.size(); ++i) s[i] += b[i] * 0.6f;
        return engine::synth::Normalised("PunchBagThump", std::move(s), 0.95f);
    });
}

void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.95f, 0.55f, 0.3f), Color(0.55f, 0.2f, 0.12f));
    p.UseUnits();
    for (float x : {0.4f, 0.6f}) p.Line({0.5f, 0.97f}, {x, 0.82f}, 0.012f, Paint::Solid(Color(0.75f, 0.75f, 0.78f)));
    // Sizes are half extents: 0.5 ± 0.17 gives the 0.33 and 0.67 where the gradient starts and
    // ends. The bands are drawn later so that they cover the body's ends.
    p.RoundedRect({0.5f, 0.47f}, {0.17f, 0.36f}, 0.12f,
                  Paint::Linear({0.33f, 0.5f}, Color(0.85f, 0.15f, 0.15f), {0.67f, 0.5f}, Color(0.5f, 0.05f, 0.06f)));
    p.RoundedRect({0.5f, 0.78f}, {0.17f, 0.05f}, 0.04f, Paint::Solid(kBand));
    p.RoundedRect({0.5f, 0.16f}, {0.17f, 0.05f}, 0.04f, Paint::Solid(kBand));
    // A glove coming in from the left, with its lines of speed.
    p.Ellipse({0.24f, 0.5f}, {0.13f, 0.1f},
              Paint::Radial({0.22f, 0.54f}, 0.14f, Color(0.3f, 0.5f, 1.f), Color(0.1f, 0.2f, 0.65f)));
    p.RoundedRect({0.1f, 0.5f}, {0.05f, 0.07f}, 0.02f, Paint::Solid(Color(0.95f, 0.95f, 0.95f)));
    for (int k = 0; k < 3; ++k)
        p.Line({0.72f, 0.38f + 0.1f * k}, {0.86f, 0.36f + 0.12f * k}, 0.014f, Paint::Solid(Color(1, 1, 1, 0.7f)));
}

}  // namespace games::punchbag::art
