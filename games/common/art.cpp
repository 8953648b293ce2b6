/*
 * Paints the kit's button and badge pictures from plain shapes. Each sprite function gives the
 * registry a key and a lambda that paints the picture, so a new picture needs a key of its own.
 * Inside a lambda UseUnits comes first, because the coordinates after it are fractions of the
 * canvas with y pointing up, and later shapes cover earlier ones. The two painter helpers at the
 * end draw on a painter the caller owns and cache nothing.
 */
#include "games/common/art.h"

#include "engine/assets/assets.h"

namespace games::kit {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

// The round white face of a top-bar button, with its shadow, in units of a 1-wide canvas.
void ButtonFace(Painter& p) {
    // The shadow reaches down to 0.47 - 0.43 = 0.04 and the face to 0.51 - 0.42 = 0.09, so a dark
    // rim shows below the button.
    p.Circle({0.5f, 0.47f}, 0.43f, Paint::Solid({0, 0, 0, 0.28f}), 0.05f);
    p.Circle({0.5f, 0.51f}, 0.42f, Paint::Linear({0, 0.9f}, Color::white, {0, 0.1f}, Color(0.9f, 0.92f, 0.96f)));
    p.Ring({0.5f, 0.51f}, 0.415f, 0.012f, Paint::Solid({0.7f, 0.74f, 0.82f, 0.9f}));
}

}  // namespace

std::shared_ptr<engine::Sprite> HomeButtonSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("kit/button/home", [] {
        Painter p(192, 192);
        p.UseUnits();
        ButtonFace(p);
        const Color roof(0.93f, 0.36f, 0.3f), wall(0.99f, 0.62f, 0.24f), door(0.45f, 0.24f, 0.16f);
        p.Polygon({{0.26f, 0.5f}, {0.5f, 0.73f}, {0.74f, 0.5f}}, Paint::Solid(roof), 0.025f);
        p.RoundedRect({0.64f, 0.67f}, {0.035f, 0.06f}, 0.01f, Paint::Solid(roof));  // chimney
        // Sizes are half extents: the walls span y 0.28 to 0.52 and overlap the roof's base at
        // 0.5, which leaves no gap.
        p.RoundedRect({0.5f, 0.4f}, {0.17f, 0.12f}, 0.02f,
                      Paint::Linear({0, 0.5f}, wall, {0, 0.28f}, Color(0.95f, 0.5f, 0.18f)));
        p.RoundedRect({0.5f, 0.35f}, {0.045f, 0.07f}, 0.03f, Paint::Solid(door));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> NextButtonSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("kit/button/next", [] {
        Painter p(192, 192);
        p.UseUnits();
        ButtonFace(p);
        const Color arrow(0.2f, 0.62f, 0.95f);
        p.Line({0.3f, 0.51f}, {0.64f, 0.51f}, 0.09f, Paint::Solid(arrow));
        // The head starts at x 0.56, before the shaft ends at 0.64, so the two join without a
        // seam.
        p.Polygon({{0.56f, 0.66f}, {0.75f, 0.51f}, {0.56f, 0.36f}}, Paint::Solid(arrow), 0.02f);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> VibrationSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("kit/button/vibration", [] {
        Painter p(192, 192);
        p.UseUnits();
        ButtonFace(p);
        const Color body(0.25f, 0.3f, 0.42f), glass(0.55f, 0.8f, 1.f);
        p.RoundedRect({0.5f, 0.51f}, {0.13f, 0.22f}, 0.04f, Paint::Solid(body));
        p.RoundedRect({0.5f, 0.53f}, {0.1f, 0.16f}, 0.02f,
                      Paint::Linear({0, 0.69f}, glass, {0, 0.37f}, Color(0.3f, 0.55f, 0.9f)));
        p.Circle({0.5f, 0.33f}, 0.018f, Paint::Solid(glass));
        // Two arcs on each side, at radius 0.2 and 0.26. The left pair spans 150 to 210 degrees
        // and the right pair -30 to 30, so both bulge away from the phone.
        for (float side : {-1.f, 1.f})
            for (int k = 0; k < 2; ++k)
                p.Arc({0.5f + side * 0.04f, 0.51f}, 0.2f + 0.06f * k, 0.022f, side < 0 ? 150.f : -30.f,
                      side < 0 ? 210.f : 30.f, Paint::Solid(Color(0.95f, 0.55f, 0.2f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> SlashSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("kit/button/slash", [] {
        Painter p(192, 192);
        p.UseUnits();
        // The wider white line goes first and leaves an edge of (0.11 - 0.07) / 2 = 0.02 on both
        // sides of the red one.
        p.Line({0.22f, 0.22f}, {0.78f, 0.8f}, 0.11f, Paint::Solid(Color::white));
        p.Line({0.22f, 0.22f}, {0.78f, 0.8f}, 0.07f, Paint::Solid(Color(0.92f, 0.2f, 0.22f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> LockSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("kit/lock", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.47f, Paint::Solid({0.05f, 0.05f, 0.12f, 0.62f}));
        const Color gold(1.f, 0.83f, 0.3f), deep(0.85f, 0.6f, 0.12f);
        // The half ring ends at x 0.5 ± 0.13, which is where the two straight legs start. The body
        // is painted after them and hides their lower ends.
        p.Arc({0.5f, 0.56f}, 0.13f, 0.07f, 0, 180, Paint::Solid(Color(0.85f, 0.87f, 0.9f)));
        p.Line({0.37f, 0.56f}, {0.37f, 0.5f}, 0.07f, Paint::Solid(Color(0.85f, 0.87f, 0.9f)));
        p.Line({0.63f, 0.56f}, {0.63f, 0.5f}, 0.07f, Paint::Solid(Color(0.85f, 0.87f, 0.9f)));
        p.RoundedRect({0.5f, 0.4f}, {0.2f, 0.15f}, 0.04f, Paint::Linear({0, 0.55f}, gold, {0, 0.25f}, deep));
        p.Circle({0.5f, 0.42f}, 0.035f, Paint::Solid(Color(0.35f, 0.22f, 0.05f)));
        p.Line({0.5f, 0.42f}, {0.5f, 0.33f}, 0.03f, Paint::Solid(Color(0.35f, 0.22f, 0.05f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> AdBadgeSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("kit/adbadge", [] {
        Painter p(64, 64);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Solid(Color(0.92f, 0.2f, 0.3f)));
        p.Polygon({{0.4f, 0.3f}, {0.72f, 0.5f}, {0.4f, 0.7f}}, Paint::Solid(Color::white), 0.02f);
        return p.ToSprite();
    });
}

// Switches the painter to units itself, unlike SoftShadow, which draws in whatever units the
// painter already has.
void IconBackground(Painter& p, Color top, Color bottom) {
    p.UseUnits();
    p.RoundedRect({0.5f, 0.5f}, {0.5f, 0.5f}, 0.16f, Paint::Linear({0, 1}, top, {0, 0}, bottom));
    // A faint sheen across the top half.
    p.Ellipse({0.3f, 0.86f}, {0.5f, 0.22f}, Paint::Solid({1, 1, 1, 0.12f}), -12.f, 0.08f);
}

// The blur grows with the longer radius: radii of 0.3 and 0.1 give 0.3 * 0.35 = 0.105.
void SoftShadow(Painter& p, Vector2 centre, Vector2 radii, float strength) {
    p.Ellipse(centre, radii, Paint::Solid({0, 0, 0, strength}), 0, std::max(radii.x, radii.y) * 0.35f);
}

}  // namespace games::kit
