/*
 * Makes the game's materials, crack sprite, sounds and icon in code, without asset files. Wooden
 * surfaces share one grain function and differ in colour, seed and plank width. Most results go
 * through kit::Cached under a "hammernail" key, while Lit builds a new material at each call.
 * Random-looking detail comes from fixed seeds, so it comes out the same every time.
 */
#include "games/action/hammernail/hammernail_art.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::hammernail::art {

using engine::Color;
using engine::Paint;

namespace {

Color Shade(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, 1); }

// The key alone names the cached texture; colour, seed or gloss are not part of it, so each
// different look needs a key of its own.
std::shared_ptr<engine::Material> Textured(const std::string& key, float gloss,
                                           const std::function<Color(float, float)>& shade) {
    return kit::Cached<engine::Material>("hammernail", key, [&] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(kit::PaintTexture(256, 256, shade));
        m->SetFloat("_Glossiness", gloss);
        return m;
    });
}

Color Wood(Color base, float x, float y, uint32_t seed, float plank) {
    // Noise runs ten times finer across the grain than along it, which draws it into streaks. The
    // plank number times 7 shifts the noise so that neighbouring planks differ. With planks of 42,
    // y of 85 lies in plank 2, is shifted by 14, and at 1 past the edge falls in the dark joint.
    const float grain = kit::Fbm(x * 0.02f + std::floor(y / plank) * 7, y * 0.2f, seed);
    Color c = Shade(base, 0.8f + 0.35f * grain);
    if (std::fmod(y, plank) < 2) c = Shade(base, 0.4f);  // the joint between planks
    return c;
}

}  // namespace

// Each caller gets its own material and can change it without touching another's; Steel and
// SunkSteel cache theirs.
std::shared_ptr<engine::Material> Lit(Color colour, float gloss) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(colour);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

std::shared_ptr<engine::Material> Planks() {
    return Textured("planks", 0.1f, [](float x, float y) { return Wood(kWall, x, y, 3, 42); });
}

// Tints repeat after six: 7 gives the colour, key and seed of 1. The tint must not be negative, as
// the remainder indexes the table. A plank width of 256 spans the texture, leaving one joint at
// its edge.
std::shared_ptr<engine::Material> Board(int tint) {
    static const Color kTints[] = {Color(0.85f, 0.68f, 0.45f), Color(0.55f, 0.33f, 0.2f), Color(0.9f, 0.8f, 0.6f),
                                   Color(0.4f, 0.5f, 0.55f),   Color(0.7f, 0.3f, 0.25f),  Color(0.45f, 0.6f, 0.35f)};
    const Color base = kTints[tint % 6];
    return Textured("board" + std::to_string(tint % 6), 0.15f,
                    [base, tint](float x, float y) { return Wood(base, x, y, 10 + tint % 6, 256); });
}

std::shared_ptr<engine::Material> Steel() {
    return kit::Cached<engine::Material>("hammernail", "steel", [] { return Lit(kSteel, 0.85f); });
}

std::shared_ptr<engine::Material> SunkSteel() {
    return kit::Cached<engine::Material>("hammernail", "sunk", [] { return Lit(Color(0.45f, 0.46f, 0.5f), 0.5f); });
}

std::shared_ptr<engine::Material> Handle() {
    // x and y are swapped, so the grain runs along the texture's y; at width 400 no second plank
    // begins within 256.
    return Textured("handle", 0.3f, [](float x, float y) { return Wood(Color(0.75f, 0.52f, 0.3f), y, x, 5, 400); });
}

std::shared_ptr<engine::Sprite> Crack() {
    return kit::Cached<engine::Sprite>("hammernail", "crack", [] {
        engine::Painter p(128, 128);
        // Jagged lines out from the blow, thinning at their ends.
        for (int k = 0; k < 7; ++k) {
            engine::Vector2 at{64, 64};
            // Seven branches start about 0.9 radians apart, nearly a full turn of 6.28, each with
            // its own offset. Every step then bends by at most 0.45 either way.
            float a = k * 0.9f + kit::Hash01(k, 1, 5);
            float width = 5;
            for (int s = 0; s < 5; ++s) {
                a += (kit::Hash01(k, s + 2, 5) - 0.5f) * 0.9f;
                const engine::Vector2 to =
                    at + engine::Vector2{std::cos(a), std::sin(a)} * (8 + 6 * kit::Hash01(k, s, 9));
                p.Line(at, to, width, Paint::Solid(Color(0.12f, 0.07f, 0.04f, 0.9f)));
                at = to;
                // The five segments are 5, 3.6, 2.6, 1.9 and 1.3 wide.
                width *= 0.72f;
            }
        }
        // Drawn last, to cover the point where the branches meet.
        p.Circle({64, 64}, 9, Paint::Solid(Color(0.1f, 0.06f, 0.03f, 0.85f)), 3);
        return engine::Sprite::Create(p.ToTexture(), 128);
    });
}

std::shared_ptr<engine::AudioClip> NailRing() {
    return kit::Cached<engine::AudioClip>("hammernail", "ring", [] {
        // A hard knock and the ringing of steel.
        auto knock = engine::synth::Click({.seconds = 0.02f, .frequency = 3000, .volume = 1, .seed = 91}, "");
        auto ring = engine::synth::Tone(
            {.frequency = 1850, .seconds = 0.35f, .envelope = {0.001f, 0.05f, 0.3f, 0.25f}, .volume = 0.5f}, "");
        auto body =
            engine::synth::Thump({.seconds = 0.12f, .frequency = 160, .noise = 0.3f, .volume = 0.8f, .seed = 92}, "");
        // The ring is the longest of the three sounds, so its samples serve as the base; the
        // shorter ones are added from the start until they run out.
        std::vector<float> s(ring->data());
        for (size_t i = 0; i < s.size(); ++i) {
            if (i < knock->data().size()) s[i] += knock->data()[i];
            if (i < body->data().size()) s[i] += body->data()[i] * 0.7f;
        }
        // The volumes can add up to about 2.06 (0.5, 1 and 0.8 times 0.7), so the sum is brought
        // back to a level of 0.9.
        return engine::synth::Normalised("NailRing", std::move(s), 0.9f);
    });
}

std::shared_ptr<engine::AudioClip> WallKnock() {
    return kit::Cached<engine::AudioClip>("hammernail", "knock", [] {
        // Lower and noisier than the thump within NailRing (110 against 160, noise 0.6 against
        // 0.3), so wood and nail sound apart.
        return engine::synth::Thump({.seconds = 0.22f, .frequency = 110, .noise = 0.6f, .volume = 0.9f, .seed = 93},
                                    "WallKnock");
    });
}

void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.95f, 0.75f, 0.45f), Color(0.7f, 0.45f, 0.25f));
    // The shapes below are given as fractions of the icon, so this must come before them.
    p.UseUnits();
    p.RoundedRect({0.5f, 0.2f}, {0.42f, 0.1f}, 0.02f, Paint::Solid(Color(0.55f, 0.33f, 0.18f)));
    p.RoundedRect({0.42f, 0.36f}, {0.018f, 0.07f}, 0.005f, Paint::Solid(kSteel));
    p.RoundedRect({0.42f, 0.43f}, {0.06f, 0.014f}, 0.005f, Paint::Solid(kSteel));
    p.Line({0.5f, 0.55f}, {0.85f, 0.9f}, 0.06f, Paint::Solid(Color(0.75f, 0.52f, 0.3f)));
    // Turned by 45 degrees to sit square on the handle, which rises equally in x and y, and drawn
    // after it to cover its end.
    p.RoundedRect({0.48f, 0.56f}, {0.16f, 0.06f}, 0.02f, Paint::Solid(Color(0.35f, 0.36f, 0.4f)), 45);
    for (int k = 0; k < 3; ++k)
        p.Line({0.3f - 0.05f * k, 0.52f + 0.03f * k}, {0.22f - 0.05f * k, 0.6f + 0.03f * k}, 0.012f,
               Paint::Solid(Color(1, 1, 1, 0.8f)));
}

}  // namespace games::hammernail::art
