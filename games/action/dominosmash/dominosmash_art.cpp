/*
 * Paints Domino Smash's textures pixel by pixel, wraps them in materials and synthesises its
 * sounds, so this code loads no asset files. The shared materials, the button sprite and the clips
 * are built inside a lambda handed to kit::Cached under the game's name and a key; whatever
 * changes the result must therefore show in that key. A theme number picks one row of colours, and
 * the backdrop, floor and haze read the same row so that they match. Tile and character numbers
 * are wrapped into their tables, which lets callers count on upwards. The icon is the exception:
 * it is drawn straight into the painter it is given.
 */
#include "games/action/dominosmash/dominosmash_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::dominosmash::art {

using engine::Color;
using engine::Paint;

namespace {
// Used only to turn the icon's tile lean from degrees into radians.
constexpr float kPi = 3.14159265f;

// Wraps a texture in the Standard shader, which reacts to the scene's lights, unlike the Unlit
// ones used for the sky and the glow. Gloss runs here from 0.1 for the floor to 0.6 for the
// character's small parts.
std::shared_ptr<engine::Material> Lit(std::shared_ptr<engine::Texture2D> texture, float gloss = 0.2f) {
    auto m = engine::Material::Create("Standard");
    m->SetMainTexture(std::move(texture));
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// Blends linearly, alpha included, and does not clamp t, so callers keep it within 0 to 1. Mixing
// with opaque black at 0.25 leaves three quarters of each colour channel and keeps an opaque
// colour opaque.
Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}
}  // namespace

// Meadow, beach, snow, desert at sunset, night, candy land, autumn wood.
const Theme& ThemeOf(int index) {
    // The values are positional, in the order of Theme's fields: sky top, sky bottom, hills, two
    // floor tones, haze. The row order matters too, because Backdrop draws its stars for row 4,
    // the night.
    static const Theme themes[kThemes] = {
        {Color(0.35f, 0.62f, 0.95f), Color(0.78f, 0.9f, 1.f), Color(0.36f, 0.62f, 0.3f), Color(0.46f, 0.74f, 0.32f),
         Color(0.4f, 0.66f, 0.28f), Color(0.85f, 0.95f, 1.f, 0.8f)},
        {Color(0.2f, 0.7f, 0.92f), Color(0.7f, 0.95f, 0.98f), Color(0.1f, 0.55f, 0.7f), Color(0.95f, 0.85f, 0.6f),
         Color(0.9f, 0.78f, 0.52f), Color(0.9f, 1.f, 1.f, 0.8f)},
        {Color(0.55f, 0.7f, 0.9f), Color(0.92f, 0.95f, 1.f), Color(0.8f, 0.86f, 0.95f), Color(0.93f, 0.96f, 1.f),
         Color(0.84f, 0.9f, 0.98f), Color(1.f, 1.f, 1.f, 0.85f)},
        {Color(0.95f, 0.45f, 0.35f), Color(1.f, 0.8f, 0.5f), Color(0.75f, 0.4f, 0.25f), Color(0.93f, 0.68f, 0.4f),
         Color(0.88f, 0.6f, 0.34f), Color(1.f, 0.85f, 0.65f, 0.8f)},
        {Color(0.04f, 0.05f, 0.18f), Color(0.18f, 0.2f, 0.42f), Color(0.08f, 0.1f, 0.24f), Color(0.22f, 0.26f, 0.5f),
         Color(0.18f, 0.21f, 0.43f), Color(0.35f, 0.4f, 0.7f, 0.7f)},
        {Color(0.98f, 0.7f, 0.85f), Color(1.f, 0.92f, 0.96f), Color(0.75f, 0.55f, 0.9f), Color(1.f, 0.78f, 0.88f),
         Color(0.98f, 0.9f, 0.95f), Color(1.f, 0.95f, 1.f, 0.8f)},
        {Color(0.98f, 0.72f, 0.4f), Color(1.f, 0.9f, 0.7f), Color(0.72f, 0.3f, 0.14f), Color(0.66f, 0.42f, 0.24f),
         Color(0.58f, 0.36f, 0.2f), Color(1.f, 0.88f, 0.7f, 0.8f)},
    };
    // In C++ the remainder keeps the sign of the left side, so one % is not enough for negative
    // numbers: -1 % 7 is -1, adding 7 gives 6, the last theme. An index of 7 comes back to 0.
    return themes[((index % kThemes) + kThemes) % kThemes];
}

// Paints a tile's face in one of six colours. The key holds the wrapped number, so kinds 1 and 7
// share one material however far a level counts.
std::shared_ptr<engine::Material> Domino(int kind) {
    static const Color bodies[] = {Color(0.95f, 0.2f, 0.25f),  Color(0.2f, 0.5f, 0.95f), Color(0.98f, 0.75f, 0.1f),
                                   Color(0.25f, 0.75f, 0.35f), Color(0.6f, 0.3f, 0.85f), Color(0.98f, 0.5f, 0.15f)};
    const int k = ((kind % 6) + 6) % 6;
    return kit::Cached<engine::Material>("dominosmash", "domino" + std::to_string(k), [k] {
        const Color body = bodies[k];
        // A face: u across (64 px), v up (128 px); a white bar across the middle and pips of two numbers.
        const int a = 1 + k % 6, b = 1 + (k * 2 + 3) % 6;
        // Gives the pip centres for a number from 1 to 6, in a unit square covering one half of
        // the tile. The number minus one is used as an index, so it must stay in that range. Both
        // formulas above do: k = 4 gives 5 and 1 + 11 % 6 = 6.
        auto pips = [](int n) {
            static const std::vector<std::vector<engine::Vector2>> layouts = {
                {{0.5f, 0.5f}},
                {{0.28f, 0.28f}, {0.72f, 0.72f}},
                {{0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}},
                {{0.28f, 0.28f}, {0.72f, 0.28f}, {0.28f, 0.72f}, {0.72f, 0.72f}},
                {{0.26f, 0.26f}, {0.74f, 0.26f}, {0.5f, 0.5f}, {0.26f, 0.74f}, {0.74f, 0.74f}},
                {{0.28f, 0.22f}, {0.72f, 0.22f}, {0.28f, 0.5f}, {0.72f, 0.5f}, {0.28f, 0.78f}, {0.72f, 0.78f}},
            };
            return layouts[static_cast<size_t>(n - 1)];
        };
        // The lists are copies, and the painting lambda below captures them by value together with
        // the body colour.
        const auto top = pips(a), bottom = pips(b);
        auto texture = kit::PaintTexture(64, 128, [=](float x, float y) {
            const float u = x / 64.f, v = y / 128.f;
            // The texture is twice as tall as it is wide, so v counts double to keep the dark rim
            // even: 0.05 of 64 pixels across and 0.025 of 128 pixels up are both 3.2 pixels.
            const float edge = std::min({u, 1 - u, v * 2, (1 - v) * 2});
            Color base = edge < 0.05f ? Mix(body, Color(0, 0, 0, 1), 0.25f) : body;
            // Tested before the pips, so the bar wins where they might meet. It reaches 0.02 *
            // 128, about 2.5 pixels, to either side of the middle.
            if (std::fabs(v - 0.5f) < 0.02f && u > 0.12f && u < 0.88f) return Color(0.98f, 0.97f, 0.92f, 1);
            const bool upper = v > 0.5f;
            // Stretches the pixel's own half to 0 to 1, so both halves can use the same pip
            // layouts: v = 0.75 lies at 0.5, the middle of the upper half.
            const float lv = upper ? (v - 0.5f) * 2 : v * 2;
            for (const auto& p : upper ? top : bottom) {
                // One half is 64 by 64 pixels, so the same factor on both axes keeps the pips
                // round. The limit of 30 is a squared distance, giving a radius of about 5.5
                // pixels.
                const float dx = (u - p.x) * 64, dy = (lv - p.y) * 64;
                if (dx * dx + dy * dy < 30) return Color(0.98f, 0.97f, 0.92f, 1);
            }
            return base;
        });
        return Lit(texture, 0.55f);
    });
}

// Unlit, so the strip stays equally bright whatever the sun's angle or strength.
std::shared_ptr<engine::Material> StruckGlow() {
    return kit::Cached<engine::Material>("dominosmash", "glow", [] {
        auto m = engine::Material::Create("Unlit/Texture");
        m->SetMainTexture(kit::PaintTexture(8, 8, [](float, float) { return Color(1.f, 0.95f, 0.55f, 1); }));
        return m;
    });
}

// Paints hills below and a graded sky above. The theme number also shifts the waves of the
// skyline, so the themes differ in shape as well as in colour.
std::shared_ptr<engine::Material> Backdrop(int theme) {
    return kit::Cached<engine::Material>("dominosmash", "backdrop" + std::to_string(theme), [theme] {
        const Theme& t = ThemeOf(theme);
        auto m = engine::Material::Create("Unlit/Texture");
        // Capturing t by value copies the Theme itself, although t is a reference outside.
        m->SetMainTexture(kit::PaintTexture(512, 256, [t, theme](float x, float y) {
            const float v = y / 256.f, th = static_cast<float>(theme);
            // Three sines of rising frequency and falling height make the ridge. Their swings add
            // up to 0.092, so it stays between 0.268 and 0.452 of the picture's height, and the
            // divisions by hill and by 1 - hill below never meet zero.
            const float hill = 0.36f + 0.05f * std::sin(x * 0.012f + th) + 0.03f * std::sin(x * 0.031f + 2 * th) +
                               0.012f * std::sin(x * 0.09f + th);
            // Darkens the land towards the bottom: 15% black at v = 0, none at the ridge. The min
            // holds the shade at zero for pixels above it.
            const Color land = Mix(t.hills, Color(0, 0, 0, 1), 0.15f * (1 - std::min(v, hill) / hill));
            // The factor 1.3 makes the sky reach its top colour early, about 77% of the way from
            // ridge to upper edge; the clamp holds it there.
            Color sky = Mix(t.skyBottom, t.skyTop, std::clamp((v - hill) / (1 - hill) * 1.3f, 0.f, 1.f));
            // The distance to the ridge in pixels, spread over three of them: 1.5 pixels below
            // gives 0, on the ridge 0.5, and 1.5 pixels above gives 1.
            const float edge = std::clamp((v - hill) * 256 / 3 + 0.5f, 0.f, 1.f);  // a soft skyline
            // Also returns the pure land, where edge is 0, so only open sky gets as far as the
            // star test.
            if (edge < 1) return Mix(land, sky, edge);
            if (theme == 4 && kit::Hash01(static_cast<int>(x), static_cast<int>(y), 9) > 0.985f)
                return Color(1, 1, 0.9f, 1);  // stars
            return sky;
        }));
        return m;
    });
}

// Paints a chequered floor with a faint grain, kept almost matt by the low gloss.
std::shared_ptr<engine::Material> Floor(int theme) {
    return kit::Cached<engine::Material>("dominosmash", "floor" + std::to_string(theme), [theme] {
        const Theme& t = ThemeOf(theme);
        // Two-unit squares over the floor's 40 by 23.5 units.
        return Lit(
            kit::PaintTexture(320, 188,
                              [t, theme](float x, float y) {
                                  // 320 pixels over 40 units is 8 pixels a unit, so 16 pixels make
                                  // a two-unit square. Pixel (20, 5) is in column 1, row 0; the
                                  // sum is odd, so it takes floorB.
                                  const bool check = (static_cast<int>(x / 16) + static_cast<int>(y / 16)) % 2 == 0;
                                  // The theme goes into the noise seed, so the grain differs from
                                  // floor to floor. One factor scales all three channels, which
                                  // changes brightness without shifting the hue.
                                  const float grain =
                                      0.92f + 0.08f * kit::Fbm(x * 0.1f, y * 0.1f, 90u + static_cast<uint32_t>(theme));
                                  Color c = check ? t.floorA : t.floorB;
                                  return Color(c.r * grain, c.g * grain, c.b * grain, 1);
                              }),
            0.1f);
    });
}

// Paints a veil that is thickest at the bottom and gone at the top, to be laid over the far
// scenery.
std::shared_ptr<engine::Material> Haze(int theme) {
    return kit::Cached<engine::Material>("dominosmash", "haze" + std::to_string(theme), [theme] {
        const Theme& t = ThemeOf(theme);
        auto m = engine::Material::Create("Unlit/Transparent");
        m->SetMainTexture(kit::PaintTexture(16, 64, [t](float, float y) {
            const float v = y / 64.f;
            Color c = t.haze;
            // The power makes it thin out quickly. With the meadow's haze alpha of 0.8 it starts
            // at 0.44 and is down to about 0.15 halfway up. The max keeps the base from going
            // negative, for which a fractional power has no real result.
            c.a = 0.55f * t.haze.a * std::pow(std::max(0.f, 1 - v), 1.6f);
            return c;
        }));
        return m;
    });
}

// White with three greyer rows out of 32, which draws a thin line along one edge of the faces.
std::shared_ptr<engine::Material> Wall() {
    return kit::Cached<engine::Material>("dominosmash", "wall", [] {
        return Lit(kit::PaintTexture(32, 32,
                                     [](float, float y) {
                                         return y < 3 ? Color(0.8f, 0.82f, 0.86f, 1) : Color(0.98f, 0.98f, 0.99f, 1);
                                     }),
                   0.4f);
    });
}

std::shared_ptr<engine::Material> Pit() {
    return kit::Cached<engine::Material>("dominosmash", "pit", [] {
        auto m = engine::Material::Create("Unlit/Texture");
        m->SetMainTexture(kit::PaintTexture(8, 8, [](float, float) { return Color(0.06f, 0.05f, 0.08f, 1); }));
        return m;
    });
}

Color CharacterColour(int index) {
    static const Color colours[] = {Color(1.f, 0.55f, 0.1f),   Color(0.2f, 0.75f, 0.95f), Color(0.95f, 0.35f, 0.6f),
                                    Color(0.45f, 0.85f, 0.3f), Color(0.98f, 0.85f, 0.2f), Color(0.6f, 0.45f, 0.95f),
                                    Color(0.9f, 0.25f, 0.2f)};
    // Both sevens stand for the length of the list above and must change with it.
    return colours[((index % 7) + 7) % 7];
}

// The key keeps the number unwrapped, because the colour repeats after seven while the stripes go
// by odd and even: 7 has the colour of 0 but is striped.
std::shared_ptr<engine::Material> Body(int index) {
    return kit::Cached<engine::Material>("dominosmash", "body" + std::to_string(index), [index] {
        const Color c = CharacterColour(index);
        // A belly patch on the front (u 0.5 is the front of the capsule).
        return Lit(kit::PaintTexture(128, 64,
                                     [c, index](float x, float y) {
                                         // An ellipse of 22 by 16 pixels from centre to rim, at
                                         // pixel (96, 26). Where it shows on the character also
                                         // depends on the quarter turn MakeCharacter gives the
                                         // body mesh.
                                         const float dx = (x - 96) / 22, dy = (y - 26) / 16;
                                         if (dx * dx + dy * dy < 1) return Mix(c, Color(1, 1, 1, 1), 0.55f);
                                         // Four rows in every sixteen are darkened, for odd
                                         // numbers. The patch has already returned by now, so the
                                         // stripes do not cross it.
                                         if (index % 2 == 1 && static_cast<int>(y) % 16 < 4)
                                             return Mix(c, Color(0, 0, 0, 1), 0.15f);  // stripes
                                         return c;
                                     }),
                   0.45f);
    });
}

// The colour is not part of the key, so a key must stand for one colour only. It also shares its
// space with this game's other materials, so names such as "wall" or "shadow" are taken.
std::shared_ptr<engine::Material> Plain(Color colour, const char* key) {
    return kit::Cached<engine::Material>("dominosmash", key, [colour] {
        return Lit(kit::PaintTexture(4, 4, [colour](float, float) { return colour; }), 0.6f);
    });
}

std::shared_ptr<engine::Material> Shadow() {
    return kit::Cached<engine::Material>("dominosmash", "shadow", [] {
        auto m = engine::Material::Create("Unlit/Transparent");
        m->SetMainTexture(kit::PaintTexture(64, 64, [](float x, float y) {
            const float dx = (x - 32) / 32, dy = (y - 32) / 32;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Black that is 35% opaque in the middle and fades evenly to nothing 32 pixels out. In
            // the corners r reaches about 1.4, and the max holds the alpha at zero there.
            return Color(0, 0, 0, 0.35f * std::max(0.f, 1 - r));
        }));
        return m;
    });
}

std::shared_ptr<engine::Material> Arrow() {
    return kit::Cached<engine::Material>("dominosmash", "arrow", [] {
        auto m = engine::Material::Create("Unlit/Texture");
        m->SetMainTexture(kit::PaintTexture(8, 8, [](float, float) { return Color(1, 1, 1, 1); }));
        return m;
    });
}

std::shared_ptr<engine::Material> PowerBar() {
    return kit::Cached<engine::Material>("dominosmash", "power", [] {
        auto m = engine::Material::Create("Unlit/Transparent");
        // Along the bar (v): green at the character, red at full pull.
        m->SetMainTexture(kit::PaintTexture(8, 64, [](float, float y) {
            const float v = y / 64.f;
            return Mix(Color(0.3f, 0.95f, 0.4f, 0.9f), Color(1.f, 0.25f, 0.2f, 0.9f), v);
        }));
        return m;
    });
}

std::shared_ptr<engine::Sprite> RestartButton() {
    return kit::Cached<engine::Sprite>("dominosmash", "restart", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Radial({0.45f, 0.6f}, 0.5f, Color(1, 1, 1), Color(0.88f, 0.9f, 0.95f)));
        // Runs from 40 to 320 degrees, leaving a gap of 80 degrees; the triangle below forms the
        // arrowhead at one end of it.
        p.Arc({0.5f, 0.5f}, 0.24f, 0.07f, 40, 320, Paint::Solid(Color(0.95f, 0.35f, 0.2f)));
        p.Polygon({{0.62f, 0.78f}, {0.78f, 0.62f}, {0.58f, 0.56f}}, Paint::Solid(Color(0.95f, 0.35f, 0.2f)));
        return p.ToSprite();
    });
}

// Mixes a short high click with a longer, lower knock. MakeTile passes the same kind here and to
// Domino, so with four pitches against six colours a pairing comes round again after twelve kinds.
std::shared_ptr<engine::AudioClip> Clack(int kind) {
    const int k = ((kind % 4) + 4) % 4;
    return kit::Cached<engine::AudioClip>("dominosmash", "clack" + std::to_string(k), [k] {
        // Gives 1800, 2060, 2320 or 2580 Hz; the knock below climbs alongside from 380 to 500 Hz.
        const float hz = 1800 + 260.f * static_cast<float>(k);
        auto click = engine::synth::Click(
            {.seconds = 0.03f, .frequency = hz, .volume = 0.8f, .seed = 60u + static_cast<uint32_t>(k)});
        auto knock = engine::synth::Thump({.seconds = 0.09f,
                                           .frequency = 380 + 40.f * static_cast<float>(k),
                                           .noise = 0.5f,
                                           .volume = 0.6f,
                                           .seed = 64u + static_cast<uint32_t>(k)});
        // The knock lasts longer, so its samples are copied as the base and the click is added
        // onto their start. The loop checks both lengths and so never reads or writes past the
        // shorter one.
        std::vector<float> mixed = knock->data();
        for (size_t i = 0; i < mixed.size() && i < click->data().size(); ++i) mixed[i] += click->data()[i];
        // The sum of the two parts can peak higher than either alone, so the mix is brought to a
        // common level of 0.8.
        return engine::synth::Normalised("DominoClack" + std::to_string(k), std::move(mixed), 0.8f);
    });
}

std::shared_ptr<engine::AudioClip> Launch() {
    return kit::Cached<engine::AudioClip>("dominosmash", "launch", [] {
        return engine::synth::Whoosh({.seconds = 0.35f, .lowHz = 400, .highHz = 2600, .volume = 0.6f, .seed = 71},
                                     "DominoLaunch");
    });
}

std::shared_ptr<engine::AudioClip> Bump() {
    return kit::Cached<engine::AudioClip>("dominosmash", "bump", [] {
        return engine::synth::Thump({.seconds = 0.22f, .frequency = 140, .noise = 0.35f, .volume = 0.85f, .seed = 72},
                                    "DominoBump");
    });
}

std::shared_ptr<engine::AudioClip> Boing() {
    return kit::Cached<engine::AudioClip>("dominosmash", "boing", [] {
        return engine::synth::Tone({.frequency = 320,
                                    .seconds = 0.3f,
                                    .wave = engine::synth::Wave::Triangle,
                                    .volume = 0.5f,
                                    .endFrequency = 180,
                                    .vibratoHz = 18,
                                    .vibratoSemitones = 1.5f},
                                   "DominoBoing");
    });
}

std::shared_ptr<engine::AudioClip> Win() {
    return kit::Cached<engine::AudioClip>("dominosmash", "win", [] {
        return engine::synth::Melody(engine::synth::Instrument::Marimba,
                                     {{72, 0, 0}, {76, 0.1f, 0}, {79, 0.2f, 0}, {84, 0.32f, 0.5f}}, 0.7f, "DominoWin");
    });
}

// Paints from back to front, since later shapes cover earlier ones: background, grass, tiles,
// trail, then the character.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.45f, 0.75f, 1.f), Color(0.3f, 0.62f, 0.3f));
    p.Polygon({{0.f, 0.f}, {1.f, 0.f}, {1.f, 0.45f}, {0.f, 0.45f}}, Paint::Solid(Color(0.46f, 0.74f, 0.32f)));
    // A row of dominoes, the front ones toppling over the next.
    const Color colours[] = {Color(0.95f, 0.2f, 0.25f), Color(0.2f, 0.5f, 0.95f), Color(0.98f, 0.75f, 0.1f),
                             Color(0.25f, 0.75f, 0.35f), Color(0.6f, 0.3f, 0.85f)};
    for (int i = 0; i < 5; ++i) {
        const float x = 0.34f + 0.13f * static_cast<float>(i);
        // The first two tiles lean by -55 and -35 degrees; the other three stand upright.
        const float lean = i < 2 ? -55.f + 20.f * static_cast<float>(i) : 0.f;
        const engine::Vector2 c{x + (i < 2 ? 0.04f : 0.f), 0.42f + (i < 2 ? -0.04f : 0.f)};
        p.RoundedRect(c, {0.045f, 0.11f}, 0.015f, Paint::Solid(colours[i]), lean);
        // The bar across the middle and a pip on each half, turned with the tile.
        const float rad = lean * kPi / 180;
        // The tile's own axes after the turn, so that bar and pips follow it. At -55 degrees up is
        // about (0.82, 0.57), towards the right; at 0 it is (0, 1).
        const engine::Vector2 up{-std::sin(rad), std::cos(rad)}, across{std::cos(rad), std::sin(rad)};
        p.Line(c - across * 0.03f, c + across * 0.03f, 0.01f, Paint::Solid(Color::white));
        for (float side : {-1.f, 1.f}) p.Circle(c + up * (0.055f * side), 0.014f, Paint::Solid(Color::white));
    }
    // The character flying in from the left with a trail.
    for (int k = 0; k < 3; ++k)
        p.Line({0.06f + 0.04f * static_cast<float>(k), 0.52f - 0.02f * static_cast<float>(k)},
               {0.16f + 0.02f * static_cast<float>(k), 0.48f - 0.02f * static_cast<float>(k)}, 0.015f,
               Paint::Solid(Color(1, 1, 1, 0.7f)));
    p.Circle({0.24f, 0.45f}, 0.09f, Paint::Radial({0.21f, 0.49f}, 0.1f, Color(1, 0.75f, 0.4f), Color(1, 0.55f, 0.1f)));
    // Both eyes lie to the right of the head's centre at 0.24, so the character looks the way it
    // flies.
    p.Circle({0.26f, 0.48f}, 0.018f, Paint::Solid(Color(0.1f, 0.08f, 0.1f)));
    p.Circle({0.3f, 0.47f}, 0.018f, Paint::Solid(Color(0.1f, 0.08f, 0.1f)));
}

}  // namespace games::dominosmash::art
