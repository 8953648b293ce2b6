/*
 * Paints the game's sprites and synthesizes its three sounds, each built by a lambda handed to
 * kit::Cached under the game's name and a key of its own. The cross, nought and grid painters take
 * a centre and sizes in fractions of the picture, so the same strokes serve the full-size sprites
 * and the small icon. World sizes come from the header's constants: a texture's width in pixels
 * over its width in world units is the scale given to the sprite. Shapes are painted back to
 * front, shade first and highlight last, so the order of the calls matters.
 */
#include "games/puzzles/tictactoe/tictactoe_art.h"

#include <cmath>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::tictactoe::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

// In each pair the dark colour is the shade or edge that shows from under the lighter face.
const Color kCoral(0.94f, 0.36f, 0.38f), kCoralDark(0.68f, 0.2f, 0.26f);
const Color kTeal(0.16f, 0.62f, 0.72f), kTealDark(0.08f, 0.38f, 0.48f);
const Color kCream(0.99f, 0.97f, 0.92f), kCreamEdge(0.9f, 0.86f, 0.78f);
const Color kGrid(0.3f, 0.33f, 0.42f);

// A stroke whose thickness swells a little along its length, as a marker pen draws it.
void PenStroke(Painter& p, Vector2 a, Vector2 b, float thickness, Color colour) {
    // Twelve short lines stand in for one stroke of varying width; neighbours share an end point,
    // so no gap opens between them.
    constexpr int kSteps = 12;
    for (int i = 0; i < kSteps; ++i) {
        const float t0 = static_cast<float>(i) / kSteps, t1 = static_cast<float>(i + 1) / kSteps;
        // The sine is taken at the segment's midpoint: the end segments are about 1.016 times the
        // given thickness, the two middle ones about 1.119.
        const float swell = 1.f + 0.12f * std::sin(3.14159f * (t0 + t1) * 0.5f);
        p.Line(a + (b - a) * t0, a + (b - a) * t1, thickness * swell, Paint::Solid(colour));
    }
}

// Both dark strokes go down before either coral one; shading stroke by stroke would lay the second
// stroke's shade across the first. The offset is not scaled with r, so it shows more on the icon's
// small crosses than on the sprite.
void DrawCross(Painter& p, Vector2 c, float r, float thickness) {
    const Vector2 shade{0.012f, -0.018f};
    for (int pass = 0; pass < 2; ++pass) {
        const Color colour = pass == 0 ? kCoralDark : kCoral;
        const Vector2 o = pass == 0 ? shade : Vector2{0, 0};
        PenStroke(p, c + Vector2{-r, r} + o, c + Vector2{r, -r} + o, thickness, colour);
        PenStroke(p, c + Vector2{-r, -r} + o, c + Vector2{r, r} + o, thickness, colour);
    }
}

void DrawNought(Painter& p, Vector2 c, float r, float thickness) {
    p.Ring(c + Vector2{0.012f, -0.018f}, r, thickness, Paint::Solid(kTealDark));
    p.Ring(c, r, thickness,
           Paint::Radial(c + Vector2{-r * 0.4f, r * 0.4f}, r * 1.6f, Color(0.36f, 0.82f, 0.88f), kTeal));
    // Offset and width both follow the ring's thickness: r 0.33 with thickness 0.13 puts the arc
    // at 0.3456, 0.0286 wide.
    p.Arc(c, r + thickness * 0.12f, thickness * 0.22f, 110.f, 160.f, Paint::Solid(Color(1, 1, 1, 0.55f)));
}

void DrawGrid(Painter& p, Vector2 centre, float side, float thickness) {
    // The lines stand a sixth of the side either way from the centre and stop at 94% of the half.
    // On the board sprite the side is about 0.929, so they reach 0.436 and end inside the cream
    // face, whose half is 0.455.
    const float third = side / 3.f, half = side / 2.f, reach = half * 0.94f;
    for (int k = 1; k <= 2; ++k) {
        const float at = -half + third * k;
        PenStroke(p, centre + Vector2{at, -reach}, centre + Vector2{at, reach}, thickness, kGrid);
        PenStroke(p, centre + Vector2{-reach, at}, centre + Vector2{reach, at}, thickness, kGrid);
    }
}

}  // namespace

std::shared_ptr<engine::Sprite> Background() {
    return kit::Cached<engine::Sprite>("tictactoe", "background", [] {
        auto texture = kit::PaintTexture(270, 480, [](float x, float y) {
            const Color top(0.62f, 0.8f, 0.95f), bottom(0.78f, 0.93f, 0.86f);
            const Color c = Color::Lerp(bottom, top, y / 480.f);
            // One offset goes to all three channels, so the grain varies the lightness and hardly
            // the tint.
            const float grain = (kit::Fbm(x / 6.f, y / 6.f, 7) - 0.5f) * 0.05f;
            return Color(c.r + grain, c.g + grain, c.b + grain, 1.f);
        });
        // 270 by 480 pixels at 27 to the unit make a view 10 units wide and about 17.8 high.
        return engine::Sprite::Create(texture, 27.f);
    });
}

std::shared_ptr<engine::Sprite> Board() {
    return kit::Cached<engine::Sprite>("tictactoe", "board", [] {
        Painter p(512, 512);
        p.UseUnits();
        p.RoundedRect({0.5f, 0.49f}, {0.47f, 0.47f}, 0.07f, Paint::Solid(Color(0.1f, 0.2f, 0.3f, 0.22f)), 0, 0.025f);
        p.RoundedRect({0.5f, 0.5f}, {0.47f, 0.47f}, 0.07f, Paint::Solid(kCreamEdge));
        // The face is smaller than the edge panel and sits 0.005 higher, which leaves a rim of
        // 0.02 below but only 0.01 above, like a thick card.
        p.RoundedRect({0.5f, 0.505f}, {0.455f, 0.455f}, 0.06f,
                      Paint::Linear({0.5f, 0.05f}, Color(0.96f, 0.94f, 0.88f), {0.5f, 0.95f}, kCream));
        DrawGrid(p, {0.5f, 0.5f}, kCellUnits * 3.f / kBoardUnits, 0.022f);
        return p.ToSprite(512.f / kBoardUnits);
    });
}

std::shared_ptr<engine::Sprite> Square() {
    return kit::Cached<engine::Sprite>("tictactoe", "square", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.RoundedRect({0.5f, 0.5f}, {0.44f, 0.44f}, 0.12f, Paint::Solid(Color(1, 1, 1, 1)));
        // The texture spans 2.3 units and the tile 88% of it, about 2.02, so neighbouring tiles
        // keep clear of the grid lines.
        return p.ToSprite(128.f / (kCellUnits - 0.3f));
    });
}

std::shared_ptr<engine::Sprite> Cross() {
    return kit::Cached<engine::Sprite>("tictactoe", "cross", [] {
        Painter p(256, 256);
        p.UseUnits();
        DrawCross(p, {0.5f, 0.5f}, 0.34f, 0.14f);
        return p.ToSprite(256.f / kMarkUnits);
    });
}

std::shared_ptr<engine::Sprite> Nought() {
    return kit::Cached<engine::Sprite>("tictactoe", "nought", [] {
        Painter p(256, 256);
        p.UseUnits();
        DrawNought(p, {0.5f, 0.5f}, 0.33f, 0.13f);
        return p.ToSprite(256.f / kMarkUnits);
    });
}

std::shared_ptr<engine::Sprite> WinningBar() {
    return kit::Cached<engine::Sprite>("tictactoe", "bar", [] {
        Painter p(1024, 128);
        // The texture is not square, so the bar is laid out in pixels: the soft rim first, then
        // the gold body, then the gloss.
        p.UsePixels();
        p.RoundedRect({512, 64}, {500, 40}, 40, Paint::Solid(Color(0.9f, 0.55f, 0.05f, 0.35f)), 0, 14);
        p.RoundedRect({512, 64}, {490, 30}, 30,
                      Paint::Linear({512, 34}, Color(0.98f, 0.66f, 0.1f), {512, 94}, Color(1.f, 0.86f, 0.3f)));
        p.RoundedRect({512, 76}, {470, 7}, 7, Paint::Solid(Color(1, 1, 1, 0.5f)));
        return p.ToSprite(1024.f / kBarUnits);
    });
}

std::shared_ptr<engine::AudioClip> Tap() {
    return kit::Cached<engine::AudioClip>("tictactoe", "tap", [] {
        return engine::synth::Pop({.seconds = 0.07f, .frequency = 900, .sweep = 0.7f, .volume = 0.75f, .seed = 36},
                                  "TicTacToeTap");
    });
}

std::shared_ptr<engine::AudioClip> Win() {
    return kit::Cached<engine::AudioClip>("tictactoe", "win", [] {
        using engine::synth::Instrument;
        return engine::synth::Melody(Instrument::Marimba,
                                     {{72, 0.f, 0}, {76, 0.12f, 0}, {79, 0.24f, 0}, {84, 0.36f, 0.6f}}, 0.8f);
    });
}

std::shared_ptr<engine::AudioClip> Lose() {
    return kit::Cached<engine::AudioClip>("tictactoe", "lose", [] {
        using engine::synth::Instrument;
        return engine::synth::Melody(Instrument::Marimba, {{67, 0.f, 0}, {63, 0.18f, 0}, {60, 0.36f, 0.7f}}, 0.7f);
    });
}

void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.62f, 0.8f, 0.95f), Color(0.78f, 0.93f, 0.86f));
    kit::SoftShadow(p, {0.5f, 0.14f}, {0.36f, 0.05f});
    p.RoundedRect({0.5f, 0.5f}, {0.38f, 0.38f}, 0.06f, Paint::Solid(kCream));
    DrawGrid(p, {0.5f, 0.5f}, 0.66f, 0.022f);
    // Must stay a third of the grid's side, 0.66, or the marks drift off their cells.
    const float cell = 0.22f;
    // Row 0 is on top and y grows upwards, hence the minus: centre(0, 0) is (0.28, 0.72).
    auto centre = [&](int row, int col) { return Vector2{0.5f + (col - 1) * cell, 0.5f - (row - 1) * cell}; };
    DrawCross(p, centre(0, 0), 0.065f, 0.035f);
    DrawNought(p, centre(0, 2), 0.07f, 0.032f);
    DrawCross(p, centre(1, 1), 0.065f, 0.035f);
    DrawNought(p, centre(1, 2), 0.07f, 0.032f);
    DrawCross(p, centre(2, 2), 0.065f, 0.035f);
    // Drawn last to lie over the three crosses of the main diagonal, and 0.07 longer in x and y at
    // both ends than their centres.
    p.Line(centre(0, 0) + Vector2{-0.07f, 0.07f}, centre(2, 2) + Vector2{0.07f, -0.07f}, 0.04f,
           Paint::Solid(Color(0.98f, 0.72f, 0.15f, 0.95f)));
}

}  // namespace games::tictactoe::art
