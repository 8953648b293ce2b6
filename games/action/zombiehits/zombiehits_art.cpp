/*
 * Makes the game's look and sound in code: textures painted pixel by pixel, synthesised clips and
 * the tile's icon. The makers go through kit::Cached under a key of their own, except Lit, which
 * builds a new material on each call. The surface painters start from a base colour and lay
 * patches over it where noise passes a threshold, so later steps cover earlier ones. Sky paints
 * only the moon's halo; the disc and the trees are separate sprites from Moon and TreeLine.
 */
#include "games/action/zombiehits/zombiehits_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::zombiehits::art {

namespace {

using engine::Color;
using engine::Paint;

// The key alone names the cached material, so two looks must not share one; size, gloss and shade
// play no part in it. shade receives pixel coordinates, not shares of the texture.
std::shared_ptr<engine::Material> Textured(const char* key, int w, int h, float gloss,
                                           const std::function<Color(float, float)>& shade) {
    return kit::Cached<engine::Material>("zombiehits", key, [&] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(kit::PaintTexture(w, h, shade));
        m->SetFloat("_Glossiness", gloss);
        return m;
    });
}

Color Shade(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, 1); }

}  // namespace

std::shared_ptr<engine::Material> Lit(Color colour, float gloss, Color glow) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(colour);
    m->SetFloat("_Glossiness", gloss);
    m->SetColor("_EmissionColor", glow);
    return m;
}

std::shared_ptr<engine::Material> Skin() {
    return Textured("skin", 128, 128, 0.25f, [](float x, float y) {
        const float n = kit::Fbm(x * 0.08f, y * 0.08f, 3);
        Color c = Color::Lerp(kSkin, Color(0.4f, 0.46f, 0.3f), n);
        // Bruised, rotting patches.
        if (kit::Fbm(x * 0.05f + 9, y * 0.05f, 7) > 0.68f) c = Color::Lerp(c, Color(0.42f, 0.3f, 0.36f), 0.6f);
        return c;
    });
}

std::shared_ptr<engine::Material> Shirt() {
    return Textured("shirt", 128, 128, 0.1f, [](float x, float y) {
        // Gives a checker of two by two pixel blocks: at x 1, y 2 only x falls in the first half
        // of its four pixels, so the cloth darkens to 0.96; at 1, 1 both do and it stays 1.
        const float weave = (static_cast<int>(x) % 4 < 2) != (static_cast<int>(y) % 4 < 2) ? 0.96f : 1.f;
        Color c = Shade(kShirt, weave * (0.85f + 0.3f * kit::Fbm(x * 0.06f, y * 0.06f, 11)));
        const float dirt = kit::Fbm(x * 0.04f, y * 0.04f, 13);
        if (dirt > 0.62f) c = Color::Lerp(c, Color(0.3f, 0.26f, 0.2f), 0.5f);
        // Blood stains and a few tears showing skin.
        if (kit::Fbm(x * 0.07f + 4, y * 0.07f, 17) > 0.74f) c = Color(0.45f, 0.06f, 0.05f, 1);
        // Dirt only tints the cloth, while blood and tears replace the colour outright. Tears come
        // last, so skin shows unstained where they overlap.
        if (kit::Fbm(x * 0.09f + 1, y * 0.09f + 5, 19) > 0.77f) c = Shade(kSkin, 0.85f);
        return c;
    });
}

std::shared_ptr<engine::Material> Ground() {
    auto m = Textured("ground", 256, 256, 0.05f, [](float x, float y) {
        const float u = x / 256.f;
        const float n = kit::Fbm(x * 0.05f, y * 0.05f, 23);
        Color grass = Color::Lerp(Color(0.14f, 0.26f, 0.12f), Color(0.24f, 0.38f, 0.18f), n);
        if (kit::Hash01(static_cast<int>(x), static_cast<int>(y), 5) > 0.93f) grass = Shade(grass, 1.4f);
        // A trodden dirt path down the middle.
        const float path = std::fabs(u - 0.5f) + (kit::Fbm(x * 0.02f, y * 0.02f, 29) - 0.5f) * 0.08f;
        // path is the distance from the middle line, shifted by up to 0.04 either way for noise of
        // 0 to 1. At noise 0.5 the strip reaches 0.045 to each side, about 23 of 256 pixels in
        // all. It is painted after the bright tufts, so none show on it.
        if (path < 0.045f) grass = Color::Lerp(Color(0.25f, 0.2f, 0.15f), Color(0.32f, 0.27f, 0.2f), n);
        return grass;
    });
    // Four repeats one way but a single one across keep it to one path. This runs on every call,
    // and setting the same value again changes nothing.
    m->SetMainTextureScale({1, 4});
    return m;
}

std::shared_ptr<engine::Material> Stone() {
    return Textured("stone", 64, 64, 0.15f, [](float x, float y) {
        const float n = kit::Fbm(x * 0.1f, y * 0.1f, 31);
        Color c = Color::Lerp(Color(0.42f, 0.43f, 0.45f), Color(0.3f, 0.31f, 0.33f), n);
        if (kit::Fbm(x * 0.15f, y * 0.15f + 3, 37) > 0.7f) c = Color::Lerp(c, Color(0.25f, 0.35f, 0.2f), 0.6f);  // moss
        return c;
    });
}

std::shared_ptr<engine::Material> Sky() {
    return kit::Cached<engine::Material>("zombiehits", "sky", [] {
        auto m = engine::Material::Create("Unlit/Texture");
        m->SetMainTexture(kit::PaintTexture(512, 256, [](float x, float y) {
            const float u = x / 512.f, v = y / 256.f;
            Color c = Color::Lerp(Color(0.14f, 0.15f, 0.3f), kNight, v);
            const float cloud = kit::Fbm(u * 6, v * 3, 41);
            if (cloud > 0.55f) c = Color::Lerp(c, Color(0.22f, 0.22f, 0.34f), (cloud - 0.55f) * 2);
            // About 3 pixels in 1000 become stars, with none in the lowest quarter of the sky.
            // They are set after the clouds and so show through them.
            if (kit::Hash01(static_cast<int>(x), static_cast<int>(y), 43) > 0.997f && v > 0.25f)
                c = Color(0.9f, 0.9f, 1, 1);
            // The moon's halo; the moon and the trees are drawn finer in front.
            const float d = std::hypot((u - kMoonU) * 2, v - kMoonV);
            // d counts u twice because the texture is twice as wide as high, which keeps the halo
            // round. The blend holds 0.35 up to d 0.05 and falls to 0 at 0.2; at 0.125 it is
            // 0.175.
            if (d < 0.2f) c = Color::Lerp(c, Color(0.6f, 0.62f, 0.75f), 0.35f * (1 - std::max(0.f, d - 0.05f) / 0.15f));
            return c;
        }));
        return m;
    });
}

std::shared_ptr<engine::Sprite> Moon() {
    return kit::Cached<engine::Sprite>("zombiehits", "moon", [] {
        constexpr int n = 256;
        auto tex = kit::PaintTexture(n, n, [](float x, float y) {
            const float u = x / n - 0.5f, v = y / n - 0.5f, r = std::hypot(u, v);
            const float crater = kit::Fbm(u * 9 + 3, v * 9 + 3, 47);
            Color c = Color::Lerp(Color(0.98f, 0.96f, 0.85f), Color(0.82f, 0.8f, 0.7f), crater);
            // The rim fades over 1.5 pixels, from full at a radius near 0.474 to nothing at 0.48,
            // which leaves about 5 clear pixels to the border.
            c.a = std::clamp((0.48f - r) * n / 1.5f, 0.f, 1.f);
            return c;
        });
        tex->SetWrapMode(engine::TextureWrapMode::Clamp);
        return engine::Sprite::Create(tex, n / 6.f);  // six units across, as wide as its disc in the sky
    });
}

std::shared_ptr<engine::Sprite> TreeLine() {
    return kit::Cached<engine::Sprite>("zombiehits", "trees", [] {
        constexpr int w = 1536, h = 240;
        // The line's height per column, as a share of the strip.
        std::vector<float> top(w);
        // Heights are measured like v below, against the whole sky. The columns fall into 40
        // groups of about 38, and some three in ten of these add humps of up to 0.1. With noise of
        // 0 to 1 the line stays between 0.16 and 0.31, and kTreeStrip has to be larger or the tops
        // are cut flat.
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w;
            top[x] = 0.16f + 0.05f * kit::Fbm(u * 14, 1, 53) +
                     (kit::Hash01(static_cast<int>(u * 40), 0, 59) > 0.7f ? 0.1f * std::fabs(std::sin(u * 300)) : 0);
        }
        auto tex = kit::PaintTexture(w, h, [&](float x, float y) {
            // The strip spans the sky's lowest kTreeStrip of its height.
            const float v = y / h * kTreeStrip;
            const float edge = top[std::min(w - 1, static_cast<int>(x))];
            Color c(0.03f, 0.04f, 0.06f, 1);
            // Turns the gap to the edge into pixels and spreads it over 1.5 of them: alpha is 0.5
            // on the edge and 1 from 0.75 pixels below it.
            c.a = std::clamp((edge - v) * h / kTreeStrip / 1.5f + 0.5f, 0.f, 1.f);
            return c;
        });
        tex->SetWrapMode(engine::TextureWrapMode::Clamp);  // no dark seam along the top from the bottom row
        return engine::Sprite::Create(tex, w / 120.f);
    });
}

std::shared_ptr<engine::AudioClip> Hit() {
    return kit::Cached<engine::AudioClip>("zombiehits", "hit", [] {
        return engine::synth::Thump({.seconds = 0.28f, .frequency = 85, .noise = 0.45f, .volume = 0.9f, .seed = 61},
                                    "ZombieHit");
    });
}

std::shared_ptr<engine::AudioClip> Headshot() {
    return kit::Cached<engine::AudioClip>("zombiehits", "headshot", [] {
        // A wet splat over a hard knock.
        auto knock =
            engine::synth::Thump({.seconds = 0.3f, .frequency = 120, .noise = 0.6f, .volume = 1.f, .seed = 62}, "");
        auto splat =
            engine::synth::Squish({.seconds = 0.4f, .frequency = 140, .wetness = 0.95f, .volume = 1.f, .seed = 63}, "");
        std::vector<float> s(static_cast<size_t>(0.45f * engine::synth::kSampleRate));
        const auto& a = knock->data();
        const auto& b = splat->data();
        // The 0.45 s buffer outlasts both parts, and each counts as silence past its end. A full
        // knock plus 0.8 of the splat can pass 1, so the sum is normalised afterwards.
        for (size_t i = 0; i < s.size(); ++i) s[i] = (i < a.size() ? a[i] : 0.f) + (i < b.size() ? b[i] * 0.8f : 0.f);
        return engine::synth::Normalised("ZombieHeadshot", std::move(s), 0.95f);
    });
}

std::shared_ptr<engine::AudioClip> Throw() {
    return kit::Cached<engine::AudioClip>("zombiehits", "throw", [] {
        return engine::synth::Whoosh({.seconds = 0.25f, .lowHz = 400, .highHz = 1800, .volume = 0.45f, .seed = 64},
                                     "ZombieThrow");
    });
}

void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.2f, 0.22f, 0.42f), Color(0.05f, 0.06f, 0.14f));
    p.UseUnits();
    p.Circle({0.78f, 0.8f}, 0.1f,
             Paint::Radial({0.78f, 0.8f}, 0.1f, Color(1, 0.98f, 0.85f), Color(0.85f, 0.83f, 0.7f)));
    // The head, a little tilted, with its dark eye sockets, red eyes and a gaping mouth.
    p.RoundedRect({0.45f, 0.12f}, {0.2f, 0.14f}, 0.05f, Paint::Solid(kShirt), -6);
    p.Ellipse({0.45f, 0.47f}, {0.25f, 0.29f},
              Paint::Radial({0.38f, 0.58f}, 0.35f, Color(0.64f, 0.74f, 0.52f), Color(0.38f, 0.46f, 0.3f)), -8);
    // The eyes follow the head's tilt: 0.5435 high at x 0.36 and 0.515 at x 0.55.
    for (float x : {0.36f, 0.55f}) {
        p.Circle({x, 0.53f - (x - 0.45f) * 0.15f}, 0.065f, Paint::Solid(Color(0.15f, 0.12f, 0.1f)));
        p.Circle({x, 0.53f - (x - 0.45f) * 0.15f}, 0.03f,
                 Paint::Radial({x, 0.53f}, 0.03f, Color(1, 0.4f, 0.3f), Color(0.8f, 0.05f, 0.05f)));
    }
    p.Ellipse({0.46f, 0.33f}, {0.11f, 0.06f}, Paint::Solid(Color(0.18f, 0.04f, 0.05f)), -8);
    for (int k = 0; k < 4; ++k)
        p.RoundedRect({0.39f + 0.045f * k, 0.37f}, {0.014f, 0.02f}, 0.005f, Paint::Solid(Color(0.9f, 0.88f, 0.7f)));
    p.Circle({0.62f, 0.62f}, 0.04f, Paint::Solid(Color(0.45f, 0.05f, 0.05f)));  // a wound
    // The ball on its way, with its speed lines.
    p.Circle({0.82f, 0.4f}, 0.08f, Paint::Radial({0.8f, 0.43f}, 0.09f, Color(1, 0.5f, 0.4f), Color(0.8f, 0.1f, 0.1f)));
    // The lines start just right of the ball's edge at 0.9, so it reads as flying left towards the
    // head.
    for (int k = 0; k < 3; ++k)
        p.Line({0.92f, 0.36f + 0.04f * k}, {0.99f, 0.34f + 0.04f * k}, 0.012f, Paint::Solid(Color(1, 1, 1, 0.6f)));
}

}  // namespace games::zombiehits::art
