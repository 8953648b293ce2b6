/*
 * Paints balloon sprites pixel by pixel and keeps them in the asset registry under a key made from
 * their look. The painter layers string, knot and body in that order, so the later parts cover the
 * earlier ones. Their edges come from approximate signed distances, negative inside, that are
 * turned into coverage, and the patterns are masks that lighten the body's colour.
 */
#include "games/common/families/balloons.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/painter.h"
#include "engine/assets/shapes.h"
#include "engine/render/texture.h"
#include "games/common/procedural.h"

namespace games::kit {

using engine::Color;
using engine::Mathf;
using engine::Over;

namespace {

float StarDistance(float x, float y, float r) {
    // Five-pointed star as the distance to a polar outline, good enough for small decorations.
    float ang = std::atan2(y, x);
    // Adding a full turn keeps fmod's input positive, since atan2 goes down to -pi. k then runs
    // from 0 to 1 across each 72-degree sector, and the edge is r at both ends and r/2 midway: 14
    // and 7 pixels for the stars below.
    float k = std::fmod(ang + 3.14159265f * 2 + 3.14159265f / 2, 2 * 3.14159265f / 5) / (2 * 3.14159265f / 5);
    float edge = r * (0.5f + 0.5f * std::fabs(2 * k - 1));
    return std::sqrt(x * x + y * y) - edge;
}

float PatternMask(Pattern p, float u, float v) {
    // u, v: body coordinates in pixels from the centre.
    switch (p) {
        case Pattern::Plain:
            return 0;
        case Pattern::Lines: {
            // The mask is 1 within 2 pixels of d = 13 and falls to 0 at 3. At the centre d is 1000
            // mod 26 = 12, so a line runs through it.
            float d = std::fmod(std::fabs(u + v * 0.6f) + 1000.f, 26.f);
            return Mathf::Clamp01(1.5f - std::fabs(d - 13.f) + 1.5f);
        }
        case Pattern::Stripes: {
            // v is negative below the centre, and the added 1000 keeps fmod's result from going
            // negative. 18 of every 44 pixels are striped.
            float d = std::fmod(v + 1000.f, 44.f);
            return d < 18.f ? Mathf::Clamp01(std::min(d, 18.f - d) + 0.5f) : 0.f;
        }
        case Pattern::Dots: {
            // Odd columns sit half a cell, 17 pixels, lower: for u = 34, v = 17 the nearest dot
            // centre is (34, 17) itself.
            float cu = std::round(u / 34.f) * 34.f,
                  cv = std::round((v + (static_cast<int>(std::round(u / 34.f)) & 1) * 17.f) / 34.f) * 34.f -
                       (static_cast<int>(std::round(u / 34.f)) & 1) * 17.f;
            float d = std::sqrt((u - cu) * (u - cu) + (v - cv) * (v - cv)) - 8.f;
            return engine::Shapes::Coverage(d);
        }
        case Pattern::Stars: {
            const float cells = 46.f;
            float cu = std::round(u / cells) * cells;
            float row = std::round(v / cells);
            float shift = (static_cast<int>(row) & 1) ? cells * 0.5f : 0.f;
            cu = std::round((u - shift) / cells) * cells + shift;
            float cv = row * cells;
            return engine::Shapes::Coverage(StarDistance(u - cu, v - cv, 14.f));
        }
    }
    return 0;
}

}  // namespace

std::shared_ptr<engine::Sprite> BalloonSprite(Color body, Pattern pattern, float ppu, bool withString) {
    // Alpha is not in the key: the painted alpha never comes from body, so colours that differ
    // only there can share a sprite.
    std::string key = "kit/balloon/" + std::to_string(static_cast<int>(pattern)) + "/" +
                      std::to_string(static_cast<engine::Color32>(body).r) + "," +
                      std::to_string(static_cast<engine::Color32>(body).g) + "," +
                      std::to_string(static_cast<engine::Color32>(body).b) + "/" + std::to_string(ppu) +
                      (withString ? "/s" : "");
    return engine::Assets::GetOrCreate<engine::Sprite>(key, [&] {
        using A = BalloonArt;
        Color light = Color::Lerp(body, Color::white, 0.55f);
        auto tex = PaintTexture(A::kWidth, A::kHeight, [&](float x, float y) {
            Color out(0, 0, 0, 0);
            float u = x - A::kCentreX, v = y - A::kCentreY;
            // The body narrows towards the knot: a slightly egg-shaped ellipse.
            float rx = A::kRadiusX * (v < 0 ? 1.f + v / (A::kRadiusY * 6.f) : 1.f);
            float e = std::sqrt((u / rx) * (u / rx) + (v / A::kRadiusY) * (v / A::kRadiusY));
            // e is 1 on the outline, and scaling by the smaller radius turns the difference into a
            // rough distance in pixels.
            float dist = (e - 1.f) * std::min(rx, A::kRadiusY);
            // Knot below the body.
            float ky = A::kCentreY - A::kRadiusY;
            // The knot's half-width tapers from 9.2 pixels at 2 above ky to 0.8 at 12 below it.
            float knot = std::max(std::fabs(u) - (8.f - (ky - y) * 0.6f), std::max(y - ky - 2.f, ky - 12.f - y));
            if (withString && y < ky - 10.f) {
                float sx = A::kCentreX + 7.f * std::sin((ky - y) * 0.07f);
                float c = engine::Shapes::Coverage(std::fabs(x - sx) - 1.6f);
                out = Over(out, Color(0.95f, 0.95f, 0.95f, 0.85f * c));
            }
            float kc = engine::Shapes::Coverage(knot);
            if (kc > 0) out = Over(out, Color(body.r * 0.8f, body.g * 0.8f, body.b * 0.8f, kc));
            float bc = engine::Shapes::Coverage(dist);
            if (bc > 0) {
                float shade = 0.78f + 0.22f * (1.f - e * e);
                Color c(body.r * shade, body.g * shade, body.b * shade, 1.f);
                float pm = PatternMask(pattern, u, v);
                if (pm > 0) c = Color::Lerp(c, light, pm * 0.9f);
                // Glossy highlight up and to the left.
                float hu = (u + 36.f) / 20.f, hv = (v - 44.f) / 34.f;
                float h = Mathf::Clamp01(1.f - std::sqrt(hu * hu + hv * hv));
                c = Color::Lerp(c, Color::white, h * 0.75f);
                // Set after the blends, so the edge coverage replaces whatever alpha they gave.
                c.a = bc;
                out = Over(out, c);
            }
            return out;
        });
        return engine::Sprite::Create(tex, engine::Rect(0, 0, A::kWidth, A::kHeight), {0.5f, A::kCentreY / A::kHeight},
                                      ppu);
    });
}

}  // namespace games::kit
