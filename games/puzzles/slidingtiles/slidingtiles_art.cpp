/*
 * Paints the game's pictures in code and synthesises its two sounds. One valley scene is painted
 * into a shared square picture, and Tile cuts a ninth of it for a given home, adding a bevel and
 * rounded corners. The icon paints the same scene again on its own painter. Sprites and clips are
 * kept under a name in a cache, so a new one needs a name of its own. Sizes in world units come
 * from the pixels-per-unit value given to each sprite.
 */
#include "games/puzzles/slidingtiles/slidingtiles_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/render/texture.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::slidingtiles::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

constexpr int kPicture = 768;
// 768 / 3 gives 256 exactly; a picture size that 3 does not divide would leave a strip of pixels
// in no tile.
constexpr int kTilePixels = kPicture / 3;

// The valley in units (0..1 across, y up).
void PaintValley(Painter& p) {
    // The sky fills the whole square, so no pixel of a tile starts out empty. What follows is
    // painted back to front, and moving a step changes what covers what.
    p.RoundedRect({0.5f, 0.5f}, {0.5f, 0.5f}, 0,
                  Paint::Linear({0.5f, 1}, Color(0.36f, 0.42f, 0.78f), {0.5f, 0.45f}, Color(1.f, 0.72f, 0.5f)));
    // The glow fades to zero alpha at its own radius, so no ring shows against the sky.
    p.Circle({0.7f, 0.6f}, 0.2f,
             Paint::Radial({0.7f, 0.6f}, 0.2f, Color(1.f, 0.9f, 0.6f, 0.7f), Color(1, 0.8f, 0.5f, 0)));
    p.Circle({0.7f, 0.6f}, 0.085f, Paint::Solid(Color(1.f, 0.93f, 0.62f)));
    // Far mountains, then the near hills.
    p.Polygon({{0, 0.45f},
               {0.14f, 0.66f},
               {0.26f, 0.55f},
               {0.42f, 0.74f},
               {0.58f, 0.52f},
               {0.7f, 0.6f},
               {0.86f, 0.5f},
               {1, 0.62f},
               {1, 0.4f},
               {0, 0.4f}},
              Paint::Linear({0.5f, 0.74f}, Color(0.5f, 0.46f, 0.72f), {0.5f, 0.42f}, Color(0.66f, 0.56f, 0.74f)),
              0.01f);
    p.Polygon({{0.34f, 0.69f}, {0.42f, 0.74f}, {0.48f, 0.66f}, {0.44f, 0.67f}, {0.4f, 0.65f}},
              Paint::Solid(Color(0.96f, 0.94f, 1.f, 0.9f)), 0.004f);
    p.Ellipse({0.2f, 0.34f}, {0.45f, 0.14f}, Paint::Solid(Color(0.36f, 0.6f, 0.34f)));
    p.Ellipse({0.85f, 0.32f}, {0.4f, 0.12f}, Paint::Solid(Color(0.3f, 0.54f, 0.3f)));
    // The lake with the sun's glitter.
    p.Ellipse({0.52f, 0.22f}, {0.5f, 0.1f},
              Paint::Linear({0.5f, 0.3f}, Color(0.95f, 0.66f, 0.55f), {0.5f, 0.12f}, Color(0.38f, 0.46f, 0.8f)));
    // The factor 37 and the remainder by 5 scatter the streaks without a random source: for k 0 to
    // 5 the shift is -2, 0, 2, -1, 1, -2 steps of 0.02. They also get shorter towards the viewer,
    // from a half width of 0.05 down to 0.025.
    for (int k = 0; k < 6; ++k)
        p.RoundedRect({0.66f + 0.02f * ((k * 37) % 5 - 2), 0.27f - k * 0.022f}, {0.05f - k * 0.005f, 0.004f}, 0.004f,
                      Paint::Solid(Color(1.f, 0.93f, 0.7f, 0.8f)));
    // The meadow in front, with flowers.
    p.Polygon({{0, 0}, {1, 0}, {1, 0.1f}, {0.7f, 0.14f}, {0.4f, 0.12f}, {0, 0.18f}},
              Paint::Linear({0.5f, 0.18f}, Color(0.46f, 0.72f, 0.36f), {0.5f, 0}, Color(0.26f, 0.5f, 0.24f)), 0.01f);
    for (int k = 0; k < 26; ++k) {
        // The two calls differ in their second argument; with equal arguments y would follow x and
        // the flowers would stand on one slanting line.
        const float x = kit::Hash01(k, 1, 36), y = 0.02f + 0.1f * kit::Hash01(k, 2, 36);
        const Color petal = k % 3 == 0 ? Color(1, 0.85f, 0.3f) : (k % 3 == 1 ? Color(1, 0.5f, 0.6f) : Color::white);
        p.Circle({x, y}, 0.009f, Paint::Solid(petal));
    }
    // A cottage by the water.
    p.RoundedRect({0.16f, 0.38f}, {0.07f, 0.05f}, 0.005f, Paint::Solid(Color(0.98f, 0.9f, 0.76f)));
    p.Polygon({{0.07f, 0.42f}, {0.16f, 0.5f}, {0.25f, 0.42f}}, Paint::Solid(Color(0.8f, 0.26f, 0.22f)), 0.005f);
    p.RoundedRect({0.16f, 0.36f}, {0.017f, 0.03f}, 0.004f, Paint::Solid(Color(0.46f, 0.3f, 0.2f)));
    p.RoundedRect({0.115f, 0.39f}, {0.016f, 0.014f}, 0.003f, Paint::Solid(Color(0.5f, 0.72f, 0.9f)));
    p.RoundedRect({0.205f, 0.39f}, {0.016f, 0.014f}, 0.003f, Paint::Solid(Color(0.5f, 0.72f, 0.9f)));
    // Pines on the right hill.
    for (int k = 0; k < 4; ++k) {
        const float x = 0.74f + 0.07f * k, y = 0.36f + 0.015f * (k % 2);
        p.RoundedRect({x, y - 0.02f}, {0.006f, 0.02f}, 0.002f, Paint::Solid(Color(0.4f, 0.26f, 0.16f)));
        p.Polygon({{x - 0.04f, y}, {x, y + 0.12f}, {x + 0.04f, y}}, Paint::Solid(Color(0.16f, 0.4f, 0.26f)), 0.004f);
    }
    // The hot-air balloon with its stripes and basket.
    const Vector2 b{0.32f, 0.8f};
    // Three ellipses of equal height and shrinking width make the stripes, which meet at top and
    // bottom. The order matters: red to 0.11, yellow over it to 0.055, then red again to 0.02.
    p.Ellipse(b, {0.11f, 0.13f}, Paint::Solid(Color(0.92f, 0.3f, 0.3f)));
    p.Ellipse(b, {0.055f, 0.13f}, Paint::Solid(Color(1.f, 0.82f, 0.3f)));
    p.Ellipse(b, {0.02f, 0.13f}, Paint::Solid(Color(0.92f, 0.3f, 0.3f)));
    p.Ellipse(b + Vector2{-0.04f, 0.05f}, {0.025f, 0.04f}, Paint::Solid(Color(1, 1, 1, 0.35f)), -20.f);
    p.Line(b + Vector2{-0.06f, -0.11f}, b + Vector2{-0.025f, -0.19f}, 0.004f, Paint::Solid(Color(0.35f, 0.25f, 0.2f)));
    p.Line(b + Vector2{0.06f, -0.11f}, b + Vector2{0.025f, -0.19f}, 0.004f, Paint::Solid(Color(0.35f, 0.25f, 0.2f)));
    p.RoundedRect(b + Vector2{0, -0.205f}, {0.03f, 0.02f}, 0.005f, Paint::Solid(Color(0.62f, 0.4f, 0.22f)));
    // Two soft clouds.
    for (const Vector2 c : {Vector2{0.82f, 0.86f}, Vector2{0.1f, 0.66f}}) {
        p.Ellipse(c, {0.09f, 0.03f}, Paint::Solid(Color(1, 0.95f, 0.92f, 0.85f)));
        p.Circle(c + Vector2{-0.02f, 0.025f}, 0.035f, Paint::Solid(Color(1, 0.95f, 0.92f, 0.85f)));
        p.Circle(c + Vector2{0.03f, 0.02f}, 0.028f, Paint::Solid(Color(1, 0.95f, 0.92f, 0.85f)));
    }
}

}  // namespace

const Painter& Picture() {
    // A function static is painted on the first call and lives until the program ends, so the
    // returned reference stays valid and the tiles share one painting.
    static const Painter picture = [] {
        Painter p(kPicture, kPicture);
        p.UseUnits();
        PaintValley(p);
        return p;
    }();
    return picture;
}

// home must be 0 to 8, as it picks the part of the picture to read. It is also part of the cache
// name, which keeps the nine tiles apart.
std::shared_ptr<engine::Sprite> Tile(int home) {
    return kit::Cached<engine::Sprite>("slidingtiles", "tile" + std::to_string(home), [home] {
        const Painter& picture = Picture();
        const int col = home % 3, row = home / 3;
        // Homes count from the top row but pixel rows from the bottom, hence 2 - row. Home 0
        // starts at (0, 512), and home 5, in column 2 and row 1, at (512, 256).
        const int x0 = col * kTilePixels, y0 = (2 - row) * kTilePixels;
        std::vector<engine::Color32> pixels(static_cast<size_t>(kTilePixels * kTilePixels));
        const float half = kTilePixels * 0.5f, corner = 22.f;
        for (int y = 0; y < kTilePixels; ++y) {
            for (int x = 0; x < kTilePixels; ++x) {
                Color c = picture.Pixel(x0 + x, y0 + y);
                const Vector2 q{x + 0.5f, y + 0.5f};
                // Negative inside the tile. The box is a pixel smaller on each side than the
                // texture, which leaves room for the soft edge.
                const float d = Painter::BoxDistance(q, {half, half}, {half - 1.f, half - 1.f}, corner);
                // A bevel: light on the upper left rim, shade on the lower right, a thin pale edge.
                const float rim = std::clamp(1.f + d / 14.f, 0.f, 1.f);
                // rim falls from 1 at the edge to 0 at 14 pixels inside, so the middle keeps the
                // picture's colours. At x 1, y 128, d is -0.5 and light about 0.17, a 17% mix with
                // white; the mirrored pixel on the right gets as much black.
                const float light = ((q.y - q.x) / kTilePixels) * 0.35f * rim;
                c = Color::Lerp(c, light > 0 ? Color::white : Color::black, std::fabs(light));
                if (d > -4.f) c = Color::Lerp(c, Color(1, 0.97f, 0.9f), 0.55f);
                // Coverage runs over one pixel: d of -0.5 is opaque, 0 is half and 0.5 is clear.
                c.a = std::clamp(0.5f - d, 0.f, 1.f);
                pixels[static_cast<size_t>(y * kTilePixels + x)] = engine::Color32(c);
            }
        }
        auto texture = engine::Texture2D::Create(kTilePixels, kTilePixels);
        texture->SetPixels32(pixels);
        texture->Apply();
        // Makes the sprite kTileUnits wide in the world. SliderManager::IsAdjacent measures that
        // width, so changing it also changes how far a tile may stand from the blank.
        return engine::Sprite::Create(texture, kTilePixels / kTileUnits);
    });
}

std::shared_ptr<engine::Sprite> Tray() {
    return kit::Cached<engine::Sprite>("slidingtiles", "tray", [] {
        auto texture = kit::PaintTexture(512, 512, [](float x, float y) {
            const Vector2 q{x + 0.5f, y + 0.5f};
            const float d = Painter::BoxDistance(q, {256, 256}, {250, 250}, 40);
            const float inner = Painter::BoxDistance(q, {256, 256}, {226, 226}, 18);
            // x is divided by 90 and y by 6, which stretches the noise 15 times along x, so the
            // grain runs sideways.
            const float grain = kit::Fbm(x / 90.f, y / 6.f, 11);
            Color wood = Color::Lerp(Color(0.52f, 0.32f, 0.18f), Color(0.7f, 0.46f, 0.26f), grain);
            if (inner < 0)
                wood = Color::Lerp(wood, Color(0.22f, 0.13f, 0.08f), 0.6f);
            else if (inner < 6)
                wood = Color::Lerp(wood, Color(0.2f, 0.12f, 0.06f), 0.5f);
            wood.a = std::clamp(0.5f - d, 0.f, 1.f);
            return wood;
        });
        // The full texture spans three tile pitches plus 0.9 units, so the tray follows a change
        // of kPitchUnits.
        return engine::Sprite::Create(texture, 512.f / (3 * kPitchUnits + 0.9f));
    });
}

std::shared_ptr<engine::Sprite> Background() {
    return kit::Cached<engine::Sprite>("slidingtiles", "background", [] {
        auto texture = kit::PaintTexture(270, 480, [](float x, float y) {
            Color c = Color::Lerp(Color(0.98f, 0.86f, 0.72f), Color(0.72f, 0.74f, 0.92f), y / 480.f);
            const float grain = (kit::Fbm(x / 5.f, y / 5.f, 21) - 0.5f) * 0.04f;
            return Color(c.r + grain, c.g + grain, c.b + grain, 1.f);
        });
        // 270 x 480 pixels at 27 per unit cover 10 by about 17.8 units.
        return engine::Sprite::Create(texture, 27.f);
    });
}

std::shared_ptr<engine::AudioClip> Place() {
    return kit::Cached<engine::AudioClip>("slidingtiles", "place", [] {
        return engine::synth::Thump({.seconds = 0.12f, .frequency = 240, .noise = 0.45f, .volume = 0.8f, .seed = 61},
                                    "SlidingTilesPlace");
    });
}

std::shared_ptr<engine::AudioClip> Complete() {
    return kit::Cached<engine::AudioClip>("slidingtiles", "complete", [] {
        using engine::synth::Instrument;
        return engine::synth::Melody(Instrument::Bell, {{76, 0.f, 0}, {79, 0.1f, 0}, {83, 0.2f, 0}, {88, 0.3f, 0.9f}},
                                     0.75f, "SlidingTilesComplete");
    });
}

void DrawIcon(Painter& p) {
    // The valley in a wooden tray, cut by the tiles' gaps, the bottom right place blank.
    p.UseUnits();
    // Painted afresh in units instead of copied from Picture(), so it fits whatever size the
    // painter has.
    PaintValley(p);
    const Color wood(0.5f, 0.31f, 0.17f);
    for (int k = 0; k <= 3; ++k) {
        const float at = 0.06f + k * (0.88f / 3.f);
        p.Line({at, 0.04f}, {at, 0.96f}, k == 0 || k == 3 ? 0.09f : 0.022f, Paint::Solid(wood));
        p.Line({0.04f, at}, {0.96f, at}, k == 0 || k == 3 ? 0.09f : 0.022f, Paint::Solid(wood));
    }
    // The centre is two and a half cells across and half a cell up, about (0.79, 0.21). A width of
    // 0.27 fills the 0.293 cell up to the 0.022 line.
    p.RoundedRect({0.06f + 2.5f * 0.88f / 3.f, 0.06f + 0.5f * 0.88f / 3.f}, {0.135f, 0.135f}, 0.01f,
                  Paint::Solid(Color(0.25f, 0.15f, 0.09f)));
    // The mask comes last so that it rounds the corners of everything painted before it, the frame
    // lines included.
    p.Mask([](Vector2 q) { return Painter::BoxDistance(q, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.12f); });
}

}  // namespace games::slidingtiles::art
