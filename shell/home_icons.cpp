/*
 * Draws the home screen's icons from simple shapes and turns them into sprites. Each Draw function
 * paints on a canvas in unit coordinates, and the sprite functions create a square canvas, switch
 * it to units, draw and convert. Compound shapes are distance functions, negative inside: min
 * joins two shapes, max keeps their overlap, and max with a negated distance cuts one out of the
 * other. Later fills cover earlier ones, so the order of calls sets what lies on top.
 */
#include "shell/home_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/assets/painter.h"

namespace shell::home_icons {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

std::shared_ptr<engine::Sprite> Drawn(const std::function<void(Painter&)>& draw) {
    Painter canvas(kSide, kSide);
    canvas.UseUnits();
    draw(canvas);
    return canvas.ToSprite();
}

}  // namespace

void DrawBack(Painter& canvas, Color colour) {
    const Paint ink = Paint::Solid(colour);
    canvas.Line({0.62f, 0.82f}, {0.32f, 0.5f}, 0.12f, ink);
    canvas.Line({0.32f, 0.5f}, {0.62f, 0.18f}, 0.12f, ink);
}

void DrawHeart(Painter& canvas) {
    const Color red(0.96f, 0.28f, 0.42f), light(1.f, 0.55f, 0.64f);
    auto heart = [](Vector2 p) {
        // Two lobes and the point below them.
        const float lobes = std::min(Painter::CircleDistance(p, {0.33f, 0.62f}, 0.2f),
                                     Painter::CircleDistance(p, {0.67f, 0.62f}, 0.2f));
        const float point = Painter::PolygonDistance(p, {{0.15f, 0.56f}, {0.85f, 0.56f}, {0.5f, 0.14f}});
        return std::min(lobes, point);
    };
    // The translucent shadow goes down first, shifted by 0.03 towards the bottom, so the heart
    // then covers it except along the lower rim.
    canvas.Fill(heart, {0, 0, 1, 1}, Paint::Solid({0.4f, 0.05f, 0.15f, 0.35f}), 0.02f, {0.f, -0.03f});
    canvas.Fill(heart, {0, 0, 1, 1}, Paint::Linear({0.5f, 0.85f}, light, {0.5f, 0.15f}, red));
    canvas.Ellipse({0.34f, 0.68f}, {0.07f, 0.045f}, Paint::Solid({1, 1, 1, 0.7f}), 35.f);
}

void DrawMysteryBox(Painter& canvas) {
    const Color body(0.55f, 0.36f, 0.92f), dark(0.4f, 0.24f, 0.75f), ribbon(1.f, 0.82f, 0.3f);
    // Sizes are half extents: 0.38 plus and minus 0.26 gives 0.64 and 0.12, the ends of the
    // gradient.
    canvas.RoundedRect({0.5f, 0.38f}, {0.32f, 0.26f}, 0.05f, Paint::Linear({0.5f, 0.64f}, body, {0.5f, 0.12f}, dark));
    canvas.RoundedRect({0.5f, 0.66f}, {0.38f, 0.09f}, 0.04f, Paint::Solid(body));
    canvas.RoundedRect({0.5f, 0.45f}, {0.06f, 0.33f}, 0.01f, Paint::Solid(ribbon));
    // The bow on the lid.
    canvas.Ellipse({0.4f, 0.8f}, {0.1f, 0.06f}, Paint::Solid(ribbon), 25.f);
    canvas.Ellipse({0.6f, 0.8f}, {0.1f, 0.06f}, Paint::Solid(ribbon), -25.f);
    canvas.Circle({0.5f, 0.77f}, 0.045f, Paint::Solid({0.95f, 0.65f, 0.15f}));
    // A question mark on the front.
    const Paint mark = Paint::Solid(Color::white);
    // The hook ends at -60 degrees, at x = 0.3 + 0.07 * 0.5 = 0.335 and y = 0.42 - 0.07 * 0.866 =
    // 0.36, which is where the stem begins.
    canvas.Arc({0.3f, 0.42f}, 0.07f, 0.04f, -60.f, 180.f, mark);
    canvas.Line({0.335f, 0.36f}, {0.3f, 0.31f}, 0.04f, mark);
    canvas.Circle({0.3f, 0.22f}, 0.025f, mark);
}

namespace {

// A folded crescent: the outer curve less the hollow under the fold.
float CookieDistance(Vector2 p) {
    const float outer = Painter::CircleDistance(p, {0.5f, 0.42f}, 0.36f);
    const float inner = Painter::CircleDistance(p, {0.5f, 0.12f}, 0.3f);
    // The point (0.5, 0.3) is 0.24 inside the outer circle but also 0.12 inside the hollow, so the
    // result is +0.12 and it is cut away.
    return std::max(outer, -inner);
}

// Where the crack runs across the cookie: a zigzag down its middle.
float CrackX(float y) { return 0.5f + 0.035f * std::sin(y * 45.f); }

void PaintCookie(Painter& canvas, const Painter::Distance& shape) {
    const Color gold(0.98f, 0.75f, 0.35f), edge(0.82f, 0.52f, 0.18f);
    canvas.Fill(shape, {0, 0, 1, 1}, Paint::Solid({0.4f, 0.2f, 0.05f, 0.3f}), 0.02f, {0.f, -0.03f});
    canvas.Fill(shape, {0, 0, 1, 1}, Paint::Radial({0.42f, 0.62f}, 0.45f, gold, edge));
}

}  // namespace

void DrawFortuneCookie(Painter& canvas) {
    DrawWholeFortuneCookie(canvas);
    // The slip peeking out of the fold.
    canvas.RoundedRect({0.78f, 0.3f}, {0.12f, 0.04f}, 0.01f, Paint::Solid(Color::white), -30.f);
}

void DrawWholeFortuneCookie(Painter& canvas) {
    PaintCookie(canvas, CookieDistance);
    canvas.Arc({0.5f, 0.2f}, 0.38f, 0.03f, 40.f, 140.f, Paint::Solid({0.82f, 0.52f, 0.18f}));
}

void DrawFortuneCookieHalf(Painter& canvas, bool left) {
    PaintCookie(canvas, [left](Vector2 p) {
        // Both halves use the same CrackX, so their edges fit together. At y = 0 the crack is at
        // 0.5: x = 0.4 gives -0.1 for the left half, which keeps it, and +0.1 for the right, which
        // drops it.
        const float side = left ? p.x - CrackX(p.y) : CrackX(p.y) - p.x;
        return std::max(CookieDistance(p), side);
    });
    // The broken edge shows the paler inside.
    const float x0 = left ? -0.03f : 0.f, x1 = left ? 0.f : 0.03f;
    canvas.Fill(
        [left, x0, x1](Vector2 p) {
            const float crack = CrackX(p.y);
            // A strip 0.03 wide on this half's side of the crack; the max with the cookie's
            // distance keeps it from spilling past the outline.
            const float band = std::max(p.x - (crack + x1), (crack + x0) - p.x);
            return std::max(CookieDistance(p), band);
        },
        {0, 0, 1, 1}, Paint::Solid({1.f, 0.9f, 0.65f, 1.f}));
    (void)left;
}

void DrawGear(Painter& canvas, Color colour) {
    auto gear = [](Vector2 p) {
        const Vector2 c{0.5f, 0.5f};
        float d = Painter::CircleDistance(p, c, 0.3f);
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 4.f;
            const Vector2 at{c.x + std::cos(a) * 0.34f, c.y + std::sin(a) * 0.34f};
            // Each tooth is turned to point outwards, in degrees: i = 2 gives 90, a tooth centred
            // at (0.5, 0.84).
            d = std::min(d, Painter::BoxDistance(p, at, {0.08f, 0.065f}, 0.02f, a * 180.f / 3.14159265f));
        }
        // The hole is cut after the teeth are joined to the disc.
        return std::max(d, -Painter::CircleDistance(p, c, 0.13f));
    };
    canvas.Fill(gear, {0, 0, 1, 1}, Paint::Solid(colour));
}

std::shared_ptr<engine::Sprite> Back(Color colour) {
    return Drawn([colour](Painter& p) { DrawBack(p, colour); });
}
std::shared_ptr<engine::Sprite> Heart() { return Drawn(DrawHeart); }
std::shared_ptr<engine::Sprite> MysteryBox() { return Drawn(DrawMysteryBox); }
std::shared_ptr<engine::Sprite> FortuneCookie() { return Drawn(DrawFortuneCookie); }
std::shared_ptr<engine::Sprite> WholeFortuneCookie(int side) {
    // Sized by the caller instead of kSide; unit coordinates make the same drawing fit either
    // size.
    Painter canvas(side, side);
    canvas.UseUnits();
    DrawWholeFortuneCookie(canvas);
    return canvas.ToSprite();
}
std::shared_ptr<engine::Sprite> FortuneCookieHalf(bool left, int side) {
    Painter canvas(side, side);
    canvas.UseUnits();
    DrawFortuneCookieHalf(canvas, left);
    return canvas.ToSprite();
}
std::shared_ptr<engine::Sprite> Gear(Color colour) {
    return Drawn([colour](Painter& p) { DrawGear(p, colour); });
}

}  // namespace shell::home_icons
