/*
 * Paints the game's sprites, synthesizes its note and draws its home tile. Each function that
 * returns a sprite or clip passes kit::Cached a group name, a key and a lambda that makes the
 * asset, so two assets of one type need different keys. Shapes are laid down back to front: what
 * is painted later covers what came before. Both button faces start from the shared Face disc,
 * while DrawIcon paints into a painter its caller supplies and returns nothing.
 */
#include "games/puzzles/onelinedraw/onelinedraw_art.h"

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::onelinedraw::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

std::shared_ptr<engine::Sprite> Paper() {
    return kit::Cached<engine::Sprite>("onelinedraw", "paper", [] {
        Painter p(270, 480);
        p.UsePixels();
        p.RoundedRect({135, 240}, {135, 240}, 0,
                      Paint::Linear({0, 480}, Color(0.99f, 0.93f, 0.86f), {0, 0}, Color(0.9f, 0.88f, 0.98f)));
        // Starting half a step in keeps the dots off the top and left edges: x runs 12 to 252 and
        // y runs 12 to 468, which makes 11 columns and 20 rows.
        for (int y = 12; y < 480; y += 24)
            for (int x = 12; x < 270; x += 24)
                p.Circle({float(x), float(y)}, 1.2f, Paint::Solid({0.4f, 0.35f, 0.5f, 0.12f}));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Bead() {
    return kit::Cached<engine::Sprite>("onelinedraw", "bead", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.44f, Paint::Solid({0, 0, 0, 0.25f}), 0.04f, {0.02f, -0.03f});
        // The dark disc shows only as a rim: the face painted next has radius 0.32, so a ring 0.10
        // wide stays visible.
        p.Circle({0.5f, 0.5f}, 0.42f, Paint::Solid(Color(0.22f, 0.2f, 0.32f)));
        p.Circle({0.5f, 0.5f}, 0.32f, Paint::Radial({0.42f, 0.6f}, 0.4f, Color::white, Color(0.86f, 0.86f, 0.92f)));
        p.Circle({0.4f, 0.62f}, 0.08f, Paint::Solid({1, 1, 1, 0.9f}));
        return p.ToSprite(128.f);
    });
}

namespace {

// Must be called before a button's own symbol is drawn, because its opaque disc covers the middle
// of the picture.
void Face(Painter& p, Color top, Color bottom) {
    p.Circle({0.5f, 0.5f}, 0.47f, Paint::Solid({0, 0, 0, 0.2f}), 0.03f, {0, -0.02f});
    p.Circle({0.5f, 0.5f}, 0.45f, Paint::Linear({0, 0.95f}, top, {0, 0.05f}, bottom));
    p.Ring({0.5f, 0.5f}, 0.43f, 0.02f, Paint::Solid({1, 1, 1, 0.6f}));
}

}  // namespace

std::shared_ptr<engine::Sprite> HintFace() {
    return kit::Cached<engine::Sprite>("onelinedraw", "hint", [] {
        Painter p(192, 192);
        p.UseUnits();
        Face(p, Color(1.f, 0.82f, 0.3f), Color(0.98f, 0.6f, 0.15f));
        p.Circle({0.5f, 0.58f}, 0.17f, Paint::Radial({0.46f, 0.62f}, 0.2f, Color::white, Color(1.f, 0.95f, 0.7f)));
        p.RoundedRect({0.5f, 0.36f}, {0.08f, 0.07f}, 0.02f, Paint::Solid(Color::white));
        p.RoundedRect({0.5f, 0.27f}, {0.06f, 0.025f}, 0.02f, Paint::Solid(Color(0.95f, 0.95f, 0.95f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> SkipFace() {
    return kit::Cached<engine::Sprite>("onelinedraw", "skip", [] {
        Painter p(192, 192);
        p.UseUnits();
        Face(p, Color(0.45f, 0.8f, 1.f), Color(0.25f, 0.5f, 0.95f));
        // The two shapes span x 0.30 to 0.48 and 0.46 to 0.66, so the first one's tip just reaches
        // into the second.
        for (float x : {0.38f, 0.56f})
            p.Polygon({{x - 0.08f, 0.68f}, {x + 0.1f, 0.5f}, {x - 0.08f, 0.32f}}, Paint::Solid(Color::white), 0.02f);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::AudioClip> Connect() {
    return kit::Cached<engine::AudioClip>("onelinedraw", "connect", [] {
        return engine::synth::Note(engine::synth::Instrument::Marimba, 76, 0.35f, 0.6f);
    });
}

void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.99f, 0.9f, 0.8f), Color(0.88f, 0.85f, 0.98f));
    // The corners are listed as a walk, so some appear more than once: nine entries make eight
    // lines between five different places.
    const Vector2 house[] = {{0.28f, 0.22f}, {0.72f, 0.22f}, {0.72f, 0.56f}, {0.28f, 0.56f}, {0.28f, 0.22f},
                             {0.72f, 0.56f}, {0.5f, 0.8f},   {0.28f, 0.56f}, {0.72f, 0.22f}};
    const Color ink(0.78f, 0.78f, 0.86f), stroke(1.f, 0.45f, 0.25f);
    // The first five lines, up to the diagonal that ends at (0.72, 0.56), take the stroke colour;
    // the two roof lines and the other diagonal stay grey.
    for (int i = 0; i + 1 < 9; ++i) p.Line(house[i], house[i + 1], 0.045f, Paint::Solid(i < 5 ? stroke : ink));
    // The beads come after every line so that they cover the line ends.
    for (const Vector2& c : house) {
        p.Circle(c, 0.05f, Paint::Solid(Color(0.22f, 0.2f, 0.32f)));
        p.Circle(c, 0.034f, Paint::Solid(Color::white));
    }
}

}  // namespace games::onelinedraw::art
