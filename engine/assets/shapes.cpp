/*
 * Draws sprites on the CPU by evaluating a colour function at pixel centres. A shape method clamps
 * its arguments, builds a key from the clamped values and passes Cached a builder, whose result
 * the asset registry keeps under that key. The round shapes, the rounded rectangle and the star
 * work out a distance to their outline in pixels, negative inside, and Coverage turns it into
 * alpha. Clamping has to precede the key, so that requests ending up with the same size share one
 * sprite.
 */
#include "engine/assets/shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/assets/assets.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Any parameter that changes the pixels must be passed in here, or two different shapes would
// share one sprite. Floats are written with six decimals, so a diameter of 128 becomes
// "/128.000000" and values that differ by less than that collapse into one key.
std::string Key(const char* kind, std::initializer_list<float> params, std::initializer_list<Color> colors) {
    std::string k = std::string("shapes/") + kind;
    for (float p : params) k += "/" + std::to_string(p);
    for (const Color& c : colors) k += "/" + ColorUtility::ToHtmlStringRGBA(c);
    return k;
}

int ClampSize(int s) { return std::clamp(s, 1, 4096); }

// Fills a texture pixel by pixel from a function of the pixel centre.
std::shared_ptr<Texture2D> Paint(int w, int h, const std::function<Color(float, float)>& f) {
    auto tex = Texture2D::Create(w, h);
    std::vector<Color32> px(static_cast<size_t>(w) * h);
    // Sampling at centres keeps shapes symmetric: four pixels sit at 0.5, 1.5, 2.5 and 3.5, evenly
    // around the middle at 2. Row 0 is the bottom of the image.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = Color32(f(x + 0.5f, y + 0.5f));
    tex->SetPixels32(px);
    tex->SetWrapMode(TextureWrapMode::Clamp);
    tex->Apply();
    return tex;
}

std::shared_ptr<Sprite> Cached(const std::string& key, const std::function<std::shared_ptr<Sprite>()>& make) {
    return Assets::GetOrCreate<Sprite>(key, [&] {
        // The builders capture their caller's locals by reference, so make has to run before the
        // shape method returns and must not be stored for later.
        auto s = make();
        s->name = key;
        if (s->texture()) s->texture()->name = key;
        return s;
    });
}

std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture2D> tex, Vector4 border = Vector4::zero) {
    return Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                          Vector2(0.5f, 0.5f), Shapes::kPixelsPerUnit, border);
}

}  // namespace

std::shared_ptr<Sprite> Shapes::Circle(int diameter, Color color) {
    diameter = ClampSize(diameter);
    return Cached(Key("circle", {static_cast<float>(diameter)}, {color}), [&] {
        float r = diameter * 0.5f;
        return Whole(Paint(diameter, diameter, [&](float x, float y) {
            // With diameter 4 the radius is 2: the corner pixel at (0.5, 0.5) lies 2.12 from the
            // centre, so d is 0.12 and coverage 0.38, while the pixel at (2.5, 2.5) is fully
            // covered.
            float d = std::hypot(x - r, y - r) - r;
            return color.WithAlpha(color.a * Coverage(d));
        }));
    });
}

std::shared_ptr<Sprite> Shapes::Ring(int diameter, float thickness, Color color) {
    diameter = ClampSize(diameter);
    thickness = std::clamp(thickness, 0.01f, 1.f);
    return Cached(Key("ring", {static_cast<float>(diameter), thickness}, {color}), [&] {
        float r = diameter * 0.5f;
        float inner = r * (1.f - thickness);
        return Whole(Paint(diameter, diameter, [&](float x, float y) {
            float len = std::hypot(x - r, y - r);
            // The larger distance wins, so a pixel must be within the outer circle and beyond the
            // inner one. With radius 50 and thickness 0.2 the hole's radius is 40: length 45 gives
            // -5, inside the band, and length 38 gives 2, in the hole.
            float d = std::max(len - r, inner - len);
            return color.WithAlpha(color.a * Coverage(d));
        }));
    });
}

std::shared_ptr<Sprite> Shapes::RoundedRect(int width, int height, int radius, Color color) {
    width = ClampSize(width);
    height = ClampSize(height);
    // Half the shorter side is the most a corner can take; beyond it the core half-sizes below
    // would turn negative. A 10 by 40 rectangle asked for radius 24 gets 5.
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    return Cached(
        Key("roundrect", {static_cast<float>(width), static_cast<float>(height), static_cast<float>(radius)}, {color}),
        [&] {
            float hw = width * 0.5f, hh = height * 0.5f, rr = static_cast<float>(radius);
            auto tex = Paint(width, height, [&](float x, float y) {
                // Folding with fabs treats the four corners as one. The results are offsets from a
                // core rectangle that is smaller by the radius on each side.
                float qx = std::fabs(x - hw) - (hw - rr), qy = std::fabs(y - hh) - (hh - rr);
                float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
                // For 128 by 128 and radius 24 the core half-size is 40. The corner pixel has
                // offsets 23.5 and 23.5, so d is 33.2 - 24 = 9.2 and it is clear; a pixel midway
                // along the left edge gets 23.5 - 24 = -0.5 and is solid.
                float d = outside + std::min(std::max(qx, qy), 0.f) - rr;
                return color.WithAlpha(color.a * Coverage(d));
            });
            float b = static_cast<float>(radius);
            return Whole(tex, Vector4(b, b, b, b));
        });
}

std::shared_ptr<Sprite> Shapes::Star(int diameter, int points, float inner, Color color) {
    diameter = ClampSize(diameter);
    points = std::clamp(points, 3, 32);
    inner = std::clamp(inner, 0.05f, 1.f);
    return Cached(Key("star", {static_cast<float>(diameter), static_cast<float>(points), inner}, {color}), [&] {
        // One pixel of margin leaves room for the soft edge around the tips, which the texture
        // border would otherwise cut.
        float r = diameter * 0.5f - 1.f;
        // The outline as a polygon: tips and notches alternate, the first tip pointing up.
        std::vector<Vector2> poly;
        for (int i = 0; i < points * 2; ++i) {
            // Five points give steps of 36 degrees: i = 0 is the tip at 90 degrees, i = 1 the
            // notch at 126.
            float a = Mathf::PI * 0.5f + Mathf::PI * i / points;
            float rad = (i % 2 == 0) ? r : r * inner;
            poly.emplace_back(diameter * 0.5f + std::cos(a) * rad, diameter * 0.5f + std::sin(a) * rad);
        }
        return Whole(Paint(diameter, diameter, [&](float x, float y) {
            // Signed distance to the polygon: nearest edge, sign by even-odd crossing.
            Vector2 p(x, y);
            float best = 1e30f;
            bool in = false;
            // Starting j at the last vertex includes the edge that closes the outline.
            for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                Vector2 a = poly[j], b = poly[i];
                Vector2 e = b - a, w = p - a;
                // Clamping t keeps the nearest point on the edge itself instead of its endless
                // line.
                float t = std::clamp(Vector2::Dot(w, e) / Vector2::Dot(e, e), 0.f, 1.f);
                best = std::min(best, (w - e * t).magnitude());
                // Comparing both ends with the same strict test counts a shared vertex once and
                // skips horizontal edges, whose zero height would otherwise be a divisor.
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
            }
            float d = in ? -best : best;
            return color.WithAlpha(color.a * Coverage(d));
        }));
    });
}

std::shared_ptr<Sprite> Shapes::Bubble(int diameter, Color tint) {
    diameter = ClampSize(diameter);
    return Cached(Key("bubble", {static_cast<float>(diameter)}, {tint}), [&] {
        float r = diameter * 0.5f;
        return Whole(Paint(diameter, diameter, [&](float x, float y) {
            float dx = x - r, dy = y - r;
            float len = std::hypot(dx, dy);
            float cover = Coverage(len - r);
            if (cover <= 0.f) return Color::clear;
            float t = std::clamp(len / r, 0.f, 1.f);
            // Thin body, a rim that brightens towards the edge, and a highlight up and to the left.
            float alpha = 0.18f + 0.6f * std::pow(t, 6.f);
            float hx = dx + r * 0.35f, hy = dy - r * 0.35f;
            // The highlight fades linearly to nothing at 0.22 of the radius from its centre.
            float spot = std::clamp(1.f - std::hypot(hx, hy) / (r * 0.22f), 0.f, 1.f);
            Color c = Color::Lerp(tint, Color::white, spot);
            c.a = std::clamp(alpha + spot * 0.8f, 0.f, 1.f) * cover * tint.a;
            return c;
        }));
    });
}

std::shared_ptr<Sprite> Shapes::Gradient(int width, int height, Color a, Color b, bool vertical) {
    width = ClampSize(width);
    height = ClampSize(height);
    return Cached(
        Key("gradient", {static_cast<float>(width), static_cast<float>(height), vertical ? 1.f : 0.f}, {a, b}), [&] {
            return Whole(Paint(width, height, [&](float x, float y) {
                // Subtracting 0.5 recovers the pixel index, so the first row or column is exactly
                // a and the last exactly b. Height 5 gives 0, 0.25, 0.5, 0.75 and 1; a single row
                // avoids dividing by zero and takes a.
                float t = vertical ? (height > 1 ? (y - 0.5f) / (height - 1) : 0.f)
                                   : (width > 1 ? (x - 0.5f) / (width - 1) : 0.f);
                return Color::Lerp(a, b, t);
            }));
        });
}

std::shared_ptr<Sprite> Shapes::RadialGradient(int diameter, Color inner, Color outer) {
    diameter = ClampSize(diameter);
    return Cached(Key("radial", {static_cast<float>(diameter)}, {inner, outer}), [&] {
        float r = diameter * 0.5f;
        return Whole(Paint(diameter, diameter, [&](float x, float y) {
            float len = std::hypot(x - r, y - r);
            Color c = Color::Lerp(inner, outer, len / r);
            // Multiplying keeps the translucency blended from the two colours while softening the
            // rim.
            c.a *= Coverage(len - r);
            return c;
        }));
    });
}

std::shared_ptr<Sprite> Shapes::Square(int size, Color color) {
    size = ClampSize(size);
    return Cached(Key("square", {static_cast<float>(size)}, {color}), [&] {
        auto tex = Texture2D::Solid(size, size, color);
        // Paint is bypassed here, so the wrap mode has to be set separately.
        tex->SetWrapMode(TextureWrapMode::Clamp);
        return Whole(tex);
    });
}

}  // namespace engine
