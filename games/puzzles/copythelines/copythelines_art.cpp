/*
 * Paints the game's sprites and synthesizes its sounds in code, so no image or audio file is
 * loaded here. The getters pass a builder to kit::Cached under kArt and a name of their own; a new
 * picture or sound needs an unused name for its type. The sprite builders choose units or pixels
 * first, paint from back to front and finish with ToSprite. The two boards share Board and differ
 * in surface colours, while DrawIcon paints straight onto the caller's painter.
 */
#include "games/puzzles/copythelines/copythelines_art.h"

#include <string>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::copythelines::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

constexpr const char* kArt = "copythelines";

// Works in units where the width is 1 and the height is h, about 0.805 for a 410 by 330 painter.
// Box sizes are half extents, so the first box fills the whole picture and the later ones leave
// the wooden frame showing.
void Board(Painter& p, Color top, Color bottom) {
    const float h = static_cast<float>(p.height()) / static_cast<float>(p.width());
    p.RoundedRect({0.5f, h * 0.5f}, {0.5f, h * 0.5f}, 0.04f,
                  Paint::Linear({0, h}, Color(0.72f, 0.46f, 0.26f), {0, 0}, Color(0.55f, 0.33f, 0.17f)));
    // The inset is 0.03 on all sides; the surface painted next is inset 0.035, which leaves a dark
    // lip 0.005 wide between wood and board.
    p.RoundedRect({0.5f, h * 0.5f}, {0.47f, h * 0.5f - 0.03f}, 0.015f, Paint::Solid(Color(0.4f, 0.24f, 0.12f)));
    p.RoundedRect({0.5f, h * 0.5f}, {0.465f, h * 0.5f - 0.035f}, 0.012f, Paint::Linear({0, h}, top, {0, 0}, bottom));
    // Old chalk wiped across the board.
    for (int i = 0; i < 5; ++i)
        p.Ellipse({0.2f + i * 0.16f, h * (0.3f + 0.1f * (i % 3))}, {0.12f, 0.03f}, Paint::Solid({1, 1, 1, 0.035f}),
                  -8.f + i * 5, 0.03f);
    // The ledge spans heights 0.006 to 0.03, so it stays within the bottom strip of the frame and
    // does not cover the drawing surface.
    p.RoundedRect({0.5f, 0.018f}, {0.3f, 0.012f}, 0.006f, Paint::Solid(Color(0.5f, 0.3f, 0.15f)));
}

}  // namespace

std::shared_ptr<engine::Sprite> Wall() {
    return kit::Cached<engine::Sprite>(kArt, "wall", [] {
        Painter p(270, 480);
        p.UseUnits();
        // The shape function returns -1 at every point, which counts as inside, so the gradient
        // covers the full bounds. Their height of 1.78 is 480 / 270 rounded up.
        p.Fill([](Vector2) { return -1.f; }, {0, 0, 1, 1.78f},
               Paint::Linear({0, 1.78f}, Color(0.99f, 0.93f, 0.78f), {0, 0}, Color(0.96f, 0.8f, 0.62f)));
        for (int i = 0; i < 12; ++i)
            p.RoundedRect({0.04f + i * 0.09f, 0.9f}, {0.012f, 0.9f}, 0.f, Paint::Solid({1, 1, 1, 0.16f}));
        // Painted after the stripes to cover their lower ends; at a half width of 0.6 it runs past
        // both sides, so its own ends stay out of view.
        p.RoundedRect({0.5f, 0.06f}, {0.6f, 0.06f}, 0.f, Paint::Solid(Color(0.7f, 0.45f, 0.28f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> DemoBoard() {
    return kit::Cached<engine::Sprite>(kArt, "demo_board", [] {
        Painter p(410, 330);
        p.UseUnits();
        Board(p, Color(0.2f, 0.45f, 0.32f), Color(0.14f, 0.34f, 0.24f));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> PlayBoard() {
    return kit::Cached<engine::Sprite>(kArt, "play_board", [] {
        Painter p(410, 330);
        p.UseUnits();
        Board(p, Color(0.2f, 0.28f, 0.42f), Color(0.13f, 0.19f, 0.31f));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Dot() {
    return kit::Cached<engine::Sprite>(kArt, "dot", [] {
        Painter p(96, 96);
        p.UseUnits();
        // The shadow sits 0.04 below the disc and its lower edge just reaches the picture's bottom
        // (0.46 - 0.46 = 0), so a larger radius or offset would cut it off.
        p.Circle({0.5f, 0.46f}, 0.46f, Paint::Solid({0, 0, 0, 0.25f}), 0.04f);
        p.Circle({0.5f, 0.5f}, 0.44f, Paint::Solid(Color::white));
        p.Circle({0.5f, 0.5f}, 0.34f,
                 Paint::Radial({0.42f, 0.6f}, 0.45f, Color(1.f, 0.72f, 0.3f), Color(0.95f, 0.42f, 0.15f)));
        p.Circle({0.4f, 0.62f}, 0.08f, Paint::Solid({1, 1, 1, 0.6f}));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Chalk() {
    return kit::Cached<engine::Sprite>(kArt, "chalk", [] {
        Painter p(64, 16);
        p.UsePixels();
        // Runs the full 64 pixels across, so a stretched line has no empty margin at its ends. The
        // 2 pixels left above and below keep the long edges clear of the border.
        p.RoundedRect({32, 8}, {32, 6}, 5, Paint::Solid({1, 1, 1, 0.95f}));
        for (int i = 0; i < 9; ++i) p.Circle({4.f + i * 7.f, i % 2 ? 4.f : 12.f}, 1.3f, Paint::Solid({1, 1, 1, 0.4f}));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Pencil() {
    return kit::Cached<engine::Sprite>(kArt, "pencil", [] {
        Painter p(200, 200);
        p.UseUnits();
        const Vector2 tip{0.06f, 0.06f};
        const float angle = 45;
        // This is the unit vector for the 45 degrees in angle. The boxes turn by angle while their
        // centres and the point's polygons follow dir, so the two must change together.
        const Vector2 dir{0.7071f, 0.7071f};
        // Gives the point at distance t from the tip along the pencil's axis. The body, centred at
        // 0.66 with half length 0.4, covers t from 0.26 to 1.06.
        auto along = [&](float t) { return Vector2{tip.x + dir.x * t, tip.y + dir.y * t}; };
        const Color ink(0.25f, 0.17f, 0.1f);
        // Body, ferrule and eraser as boxes along the pencil, the sharpened wood and the lead at its point.
        p.RoundedRect(along(0.66f), {0.42f, 0.085f}, 0.02f, Paint::Solid(ink), angle);
        p.RoundedRect(along(0.66f), {0.4f, 0.07f}, 0.015f,
                      Paint::Linear({0.5f, 0.62f}, Color(1, 0.85f, 0.25f), {0.62f, 0.5f}, Color(0.95f, 0.65f, 0.1f)),
                      angle);
        p.RoundedRect(along(0.66f), {0.4f, 0.012f}, 0.f, Paint::Solid(Color(0.9f, 0.6f, 0.1f)), angle);
        p.RoundedRect(along(1.02f), {0.05f, 0.075f}, 0.01f, Paint::Solid(Color(0.75f, 0.76f, 0.8f)), angle);
        p.RoundedRect(along(1.12f), {0.06f, 0.072f}, 0.04f, Paint::Solid(Color(1, 0.55f, 0.6f)), angle);
        const Vector2 n{-dir.y, dir.x};
        // The sharpened wood ends at t = 0.26, exactly where the yellow body starts; moving or
        // resizing the body means moving this too.
        const Vector2 base = along(0.26f);
        p.Polygon({tip, {base.x + n.x * 0.075f, base.y + n.y * 0.075f}, {base.x - n.x * 0.075f, base.y - n.y * 0.075f}},
                  Paint::Solid(Color(0.96f, 0.8f, 0.6f)), 0.005f);
        // The lead keeps the wood's taper: at 0.09 of the 0.26 length, the half width is 0.075 *
        // 0.09 / 0.26, about 0.026.
        const Vector2 lead = along(0.09f);
        p.Polygon({tip, {lead.x + n.x * 0.026f, lead.y + n.y * 0.026f}, {lead.x - n.x * 0.026f, lead.y - n.y * 0.026f}},
                  Paint::Solid(Color(0.2f, 0.2f, 0.22f)));
        // The canvas is square, so the tip's unit coordinates are also fractions of the sprite and
        // can serve as its pivot unchanged.
        return p.ToSprite(100.f, tip);
    });
}

std::shared_ptr<engine::AudioClip> Slide() {
    return kit::Cached<engine::AudioClip>(kArt, "slide", [] { return engine::synth::Whoosh({}, "CopyTheLinesSlide"); });
}

std::shared_ptr<engine::AudioClip> LineDrawn() {
    return kit::Cached<engine::AudioClip>(kArt, "line", [] {
        return engine::synth::Tone({.frequency = 2400,
                                    .seconds = 0.12f,
                                    .wave = engine::synth::Wave::Noise,
                                    .envelope = {.attack = 0.005f, .decay = 0.05f, .sustain = 0.4f, .release = 0.05f},
                                    .volume = 0.35f,
                                    .seed = 9},
                                   "CopyTheLinesChalk");
    });
}

std::shared_ptr<engine::AudioClip> Correct(int which) {
    // The number is part of the cached name; with one shared name the variants could not be told
    // apart.
    return kit::Cached<engine::AudioClip>(kArt, "correct" + std::to_string(which), [which] {
        // Each step of which raises both notes by 2: 0 gives 72 and 79, 1 gives 74 and 81.
        const int root = 72 + which * 2;
        return engine::synth::Melody(engine::synth::Instrument::Bell, {{root, 0, 0.12f}, {root + 7, 0.08f, 0.2f}},
                                     0.5f);
    });
}

std::shared_ptr<engine::AudioClip> Wrong() {
    return kit::Cached<engine::AudioClip>(kArt, "wrong", [] {
        return engine::synth::Tone({.frequency = 220,
                                    .seconds = 0.25f,
                                    .wave = engine::synth::Wave::Triangle,
                                    .volume = 0.5f,
                                    .endFrequency = 160},
                                   "CopyTheLinesWrong");
    });
}

void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.22f, 0.48f, 0.34f), Color(0.12f, 0.3f, 0.22f));
    const Vector2 house[] = {{0.22f, 0.2f}, {0.62f, 0.2f}, {0.62f, 0.52f}, {0.22f, 0.52f}, {0.42f, 0.76f}};
    // Pairs of indices into house: the first four close the walls, the last two raise the roof
    // from corners 3 and 2 to the peak at 4. Reordering the points would break them.
    const int lines[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {3, 4}, {4, 2}};
    for (auto& l : lines) p.Line(house[l[0]], house[l[1]], 0.035f, Paint::Solid({1, 1, 1, 0.95f}));
    for (const Vector2& c : house) {
        p.Circle(c, 0.055f, Paint::Solid(Color::white));
        p.Circle(c, 0.04f, Paint::Solid(Color(0.97f, 0.55f, 0.2f)));
    }
    // The outline is 0.01 larger than the yellow body each way. The eraser and the point are
    // placed by hand along the same 20 degree lean, so a new angle needs new positions for both.
    p.RoundedRect({0.78f, 0.5f}, {0.05f, 0.26f}, 0.02f, Paint::Solid(Color(0.25f, 0.17f, 0.1f)), -20);
    p.RoundedRect({0.78f, 0.5f}, {0.04f, 0.25f}, 0.015f, Paint::Solid(Color(1, 0.82f, 0.2f)), -20);
    p.RoundedRect({0.87f, 0.74f}, {0.04f, 0.04f}, 0.02f, Paint::Solid(Color(1, 0.55f, 0.6f)), -20);
    p.Polygon({{0.7f, 0.28f}, {0.66f, 0.17f}, {0.62f, 0.26f}}, Paint::Solid(Color(0.96f, 0.8f, 0.6f)));
}

}  // namespace games::copythelines::art
