/*
 * Draws icon tiles from signed distance functions, which are negative inside a shape and positive
 * outside. A hash of the name picks the motif, and the same tile is produced in two ways: DrawTile
 * fills shapes on a Painter, while Tile computes pixels into a texture and caches the sprite
 * through Assets. Both repeat the corner radius, gradient mixes and motif opacity, so a change to
 * one has to be made in the other to keep the pictures alike.
 */
#include "engine/assets/icons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/assets/assets.h"
#include "engine/assets/painter.h"
#include "engine/assets/shapes.h"

namespace engine {

namespace {

// Written out instead of using std::hash, whose values may differ between libraries. The unsigned
// char keeps bytes above 127 from being sign-extended, and the multiplication is meant to wrap at
// 32 bits. Changing it gives names different motifs.
uint32_t Fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// The first term measures outside the corners, the second inside the box. At the centre of a box
// with half sizes 0.36 and radius 0.1, both q values are -0.26, so the result is 0 - 0.26 - 0.1 =
// -0.36.
float RoundedBox(float x, float y, float hw, float hh, float r) {
    float qx = std::fabs(x) - (hw - r), qy = std::fabs(y) - (hh - r);
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

// Signed distance to a star polygon with its first tip up.
float StarDistance(float x, float y, int points, float outer, float inner) {
    float best = 1e9f;
    bool in = false;
    // Tips and notches alternate, so five points make ten vertices, even ones on the outer radius.
    int n = points * 2;
    auto vertex = [&](int i) {
        float a = Mathf::PI * 0.5f + Mathf::PI * i / points;
        float r = (i % 2 == 0) ? outer : inner;
        return Vector2(std::cos(a) * r, std::sin(a) * r);
    };
    for (int i = 0; i < n; ++i) {
        Vector2 a = vertex(i), b = vertex((i + 1) % n);
        Vector2 e = b - a, w = Vector2(x, y) - a;
        float t = std::clamp(Vector2::Dot(w, e) / Vector2::Dot(e, e), 0.f, 1.f);
        best = std::min(best, (w - e * t).magnitude());
        // Counts edges crossed by a ray towards +x; an odd count means inside. The two strict
        // comparisons must differ, which leaves out horizontal edges and so keeps the division
        // from hitting zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in ? -best : best;
}

// Signed distance (in units of the tile's half size) of motif k at a point centred on the tile.
float Motif(int k, float x, float y, uint32_t h) {
    float len = std::hypot(x, y);
    switch (k) {
        case 0:
            return len - 0.45f;  // disc
        case 1:
            return std::fabs(len - 0.38f) - 0.09f;  // ring
        case 2:
            return (std::fabs(x) + std::fabs(y)) * 0.7071f - 0.36f;  // diamond
        case 3: {                                                    // star
            // The hash also varies the star between 5 and 7 points, independently of the motif
            // choice since 3 and 8 share no factor.
            int points = 5 + static_cast<int>(h % 3);
            return StarDistance(x, y, points, 0.46f, 0.46f * 0.45f);
        }
        case 4: {  // three dots
            float best = 1e9f;
            for (int i = 0; i < 3; ++i) best = std::min(best, std::hypot(x - (i - 1) * 0.34f, y) - 0.13f);
            return best;
        }
        case 5:
            return RoundedBox(x, y, 0.36f, 0.36f, 0.1f);  // square
        case 6: {                                         // heart
            // Mirroring x lets one lobe serve for both. The diagonal edge meets the axis at hy of
            // about -0.37, so the heart's point lies near y = -0.47.
            float hx = std::fabs(x), hy = y + 0.1f;
            float lobe = std::hypot(hx - 0.18f, hy - 0.12f) - 0.2f;
            float tip = (hx + (-hy)) * 0.7071f - 0.26f;
            return std::min(lobe, std::max(tip, hy - 0.15f));
        }
        default:
            // The two bars are endless by themselves; the added term ends them. Along an arm the
            // distance is -0.08 + (len - 0.42), which reaches zero at 0.5.
            return std::min(std::fabs(y) - 0.08f, std::fabs(x) - 0.08f) + std::max(0.f, len - 0.42f);  // plus
    }
}

}  // namespace

int Icons::MotifOf(std::string_view name) { return static_cast<int>(Fnv1a(name) % kMotifCount); }

void Icons::DrawTile(Painter& canvas, std::string_view name, Color color) {
    canvas.UsePixels();
    const float size = static_cast<float>(std::min(canvas.width(), canvas.height()));
    const float half = size * 0.5f, radius = size * 0.18f;
    const uint32_t h = Fnv1a(name);
    const int motif = static_cast<int>(h % kMotifCount);
    const Vector2 centre{half, half};
    const Rect bounds(0, 0, size, size);
    // Taking a pixel off each half size leaves a margin for the soft edge inside the bitmap.
    auto tile = [=](Vector2 p) { return RoundedBox(p.x - half, p.y - half, half - 1.f, half - 1.f, radius); };
    Color light = Color::Lerp(color, Color::white, 0.35f), dark = Color::Lerp(color, Color::black, 0.25f);
    canvas.Fill(tile, bounds, Paint::Linear({0, 0}, dark, {0, size}, light));
    // The motif in white over the gradient, kept inside the tile's rounded edge.
    auto glyph = [=](Vector2 p) {
        Vector2 q = (p - centre) / half;
        // Motif works in half-tile units, so it is scaled back to pixels before the comparison.
        // The larger of two distances is the intersection of the shapes.
        return std::max(Motif(motif, q.x, q.y, h) * half, tile(p));
    };
    canvas.Fill(glyph, bounds, Paint::Solid(Color(1, 1, 1, 0.92f)));
}

std::shared_ptr<Sprite> Icons::Tile(std::string_view name, Color color, int size) {
    // Clamped before the key is made, so requests for 1 and 8 share one cached tile.
    size = std::clamp(size, 8, 2048);
    std::string key =
        "icons/" + std::string(name) + "/" + ColorUtility::ToHtmlStringRGBA(color) + "/" + std::to_string(size);
    return Assets::GetOrCreate<Sprite>(key, [&] {
        uint32_t h = Fnv1a(name);
        int motif = static_cast<int>(h % kMotifCount);
        float rot = 0.f;
        Color light = Color::Lerp(color, Color::white, 0.35f);
        Color dark = Color::Lerp(color, Color::black, 0.25f);
        auto tex = Texture2D::Create(size, size);
        std::vector<Color32> px(static_cast<size_t>(size) * size);
        float half = size * 0.5f;
        float radius = size * 0.18f;
        float cs = std::cos(rot), sn = std::sin(rot);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Samples at pixel centres to keep the tile symmetric: with size 8, x runs from
                // -3.5 to 3.5.
                float fx = x + 0.5f - half, fy = y + 0.5f - half;
                float tile = RoundedBox(fx, fy, half - 1.f, half - 1.f, radius);
                float cover = Shapes::Coverage(tile);
                if (cover <= 0.f) {
                    px[static_cast<size_t>(y) * size + x] = Color32(0, 0, 0, 0);
                    continue;
                }
                // Background: a soft top-to-bottom gradient of the colour.
                Color c = Color::Lerp(dark, light, (y + 0.5f) / size);
                float mx = (fx * cs + fy * sn) / half, my = (-fx * sn + fy * cs) / half;
                float m = Motif(motif, mx, my, h) * half;
                float glyph = Shapes::Coverage(m);
                c = Color::Lerp(c, Color::white, glyph * 0.92f);
                // Set after the mixes, so the alpha depends on the tile's edge and the requested
                // colour, not on the white motif.
                c.a = cover * color.a;
                px[static_cast<size_t>(y) * size + x] = Color32(c);
            }
        tex->SetPixels32(px);
        tex->SetWrapMode(TextureWrapMode::Clamp);
        tex->Apply();
        tex->name = key;
        auto sprite = Sprite::Create(tex, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)),
                                     Vector2(0.5f, 0.5f), Shapes::kPixelsPerUnit);
        sprite->name = std::string(name);
        return sprite;
    });
}

}  // namespace engine
