/*
 * Draws the game's sprites with a painter or a per-pixel function and writes its background tunes
 * as note lists. The sprite and tune functions build their result inside kit::Cached, under one
 * folder and a key that names the picture and, where there is an argument, its number. The disc,
 * tray, needle and dust take their scale from a size in world units, so they fit together on the
 * table. ShapeIcon and DrawIcon trace the groove from the same outlines the game is played on, so
 * the pictures follow any change to the shapes. DrawIcon paints straight into the caller's
 * painter.
 */
#include "games/crafting/squiddalgona/squiddalgona_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"
#include "games/crafting/squiddalgona/squiddalgona_rules.h"

namespace games::squiddalgona::art {

using engine::Color;
using engine::Paint;
using engine::Vector2;

namespace {

constexpr const char* kFolder = "squiddalgona";
constexpr float kPi = 3.14159265f;

// Eased step from 0 at a to 1 at b, flat at both ends. It needs a and b to differ, since their
// difference is the divisor.
float Smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// The clamp lets callers pass raw weights: a negative one leaves a as it is, and one above 1 gives
// plain b.
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.f, 1.f)); }

// The candy at a point of the unit square (centre 0.5, 0.5): colour and coverage.
Color CandyAt(float u, float v) {
    const float x = u - 0.5f, y = v - 0.5f;
    const float d = std::sqrt(x * x + y * y);
    const float a = std::atan2(y, x);
    // The poured rim is not quite round.
    const float rim = 0.47f + 0.006f * std::sin(3 * a + 0.7f) + 0.004f * std::sin(7 * a + 2.1f) +
                      0.008f * (kit::ValueNoise(std::cos(a) * 3 + 5, std::sin(a) * 3 + 5, 31) - 0.5f);
    // The edge fades over a thin band, from full cover at rim - 0.006 to none at rim + 0.002,
    // which keeps the disc's outline from looking jagged.
    const float cover = 1 - Smooth(rim - 0.006f, rim + 0.002f, d);
    // Pixels off the candy leave here, before the noise and pore work.
    if (cover <= 0) return Color(0, 0, 0, 0);
    const float toRim = d / rim;
    Color c = Mix(Color(0.98f, 0.8f, 0.45f), Color(0.86f, 0.56f, 0.22f), Smooth(0.35f, 0.97f, toRim));
    // Toffee tones in soft clouds.
    const float cloud = kit::Fbm(u * 7, v * 7, 41);
    // Only cloud values above 0.45 tint the candy, because Mix clamps the negative weights: 0.7
    // gives a weight of 0.15, 0.3 gives none.
    c = Mix(c, Color(0.8f, 0.5f, 0.18f), (cloud - 0.45f) * 0.6f);
    // The honeycomb's pores: small round holes, darker inside, their lower lip lit.
    constexpr float kCells = 64;
    const int cx = static_cast<int>(u * kCells), cy = static_cast<int>(v * kCells);
    // A pore can spill over its own cell, so the neighbours are searched too. Its centre lies at
    // most 0.8 into the cell and its lit lip reaches 1.5 * 0.42 = 0.63 further, 1.43 cells in all,
    // so one ring of neighbours is enough.
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i) {
            // The hashes depend on the cell alone, so every pixel near a pore agrees on whether it
            // exists, where it lies and how large it is.
            if (kit::Hash01(i, j, 53) > 0.6f) continue;
            const float px = (i + 0.2f + 0.6f * kit::Hash01(i, j, 54)) / kCells;
            const float py = (j + 0.2f + 0.6f * kit::Hash01(i, j, 55)) / kCells;
            const float r = (0.12f + 0.3f * kit::Hash01(i, j, 56)) / kCells;
            // Distance in pore radii: below 1 is inside the hole, and from 1 to 1.5 is the lip,
            // drawn only on the side where v is below the centre.
            const float q = std::hypot(u - px, v - py) / r;
            if (q < 1)
                c = Mix(c, Color(0.66f, 0.38f, 0.12f), (1 - q * q) * 0.9f);
            else if (q < 1.5f && v < py)
                c = Mix(c, Color(1.f, 0.9f, 0.66f), (1.5f - q) * 0.8f);
        }
    // The 512 steps match the disc texture's size, giving one grain value per pixel. The tint is
    // weak, with a weight of at most 0.09.
    const float grain = kit::Hash01(static_cast<int>(u * 512), static_cast<int>(v * 512), 61);
    c = Mix(c, grain > 0.5f ? Color(1, 0.92f, 0.7f) : Color(0.7f, 0.42f, 0.14f), std::abs(grain - 0.5f) * 0.18f);
    // The caramelised edge and the gloss across the top left.
    c = Mix(c, Color(0.66f, 0.36f, 0.1f), Smooth(0.9f, 1.f, toRim) * 0.8f);
    // The highlight is centred up and left of the middle and falls to nothing 0.22 away; squaring
    // it below softens its border.
    const float gloss = std::max(0.f, 1 - std::hypot(x + 0.16f, y - 0.18f) / 0.22f);
    c = Mix(c, Color(1, 0.97f, 0.86f), gloss * gloss * 0.22f);
    // Coverage goes in after the last mix, so the rim alone decides the alpha, whatever the mixes
    // did to it.
    c.a = cover;
    return c;
}

}  // namespace

std::shared_ptr<engine::Sprite> CandyDisc() {
    return kit::Cached<engine::Sprite>(kFolder, "disc", [] {
        constexpr int kSize = 512;
        auto tex = kit::PaintTexture(kSize, kSize, [](float x, float y) { return CandyAt(x / kSize, y / kSize); });
        // 512 pixels over 8.8 units is about 58 pixels per unit. The candy's mean radius of 0.47
        // of the sprite is then about 4.1 units, which leaves room around outlines that reach 2.5.
        return engine::Sprite::Create(tex, kSize / kDiscDiameter);
    });
}

std::shared_ptr<engine::Sprite> Tray() {
    return kit::Cached<engine::Sprite>(kFolder, "tray", [] {
        engine::Painter p(256, 256);
        p.UseUnits();
        p.Circle({0.5f, 0.485f}, 0.47f, Paint::Solid(Color(0, 0, 0, 0.3f)), 0.03f);
        p.Circle({0.5f, 0.5f}, 0.46f,
                 Paint::Linear({0.2f, 0.9f}, Color(0.93f, 0.94f, 0.96f), {0.8f, 0.1f}, Color(0.62f, 0.64f, 0.68f)));
        // The inner disc runs the gradient the other way, dark at the top left, so it reads as
        // sunken inside the raised rim.
        p.Circle({0.5f, 0.5f}, 0.415f,
                 Paint::Linear({0.2f, 0.9f}, Color(0.7f, 0.72f, 0.76f), {0.8f, 0.1f}, Color(0.88f, 0.89f, 0.92f)));
        // The sprite is 8.8 * 1.22 = 10.7 units wide, so the sunken part has a radius of about 4.5
        // units and the candy, at about 4.1, lies within it.
        return p.ToSprite(256 / (kDiscDiameter * 1.22f));
    });
}

std::shared_ptr<engine::Sprite> Needle() {
    return kit::Cached<engine::Sprite>(kFolder, "needle", [] {
        engine::Painter p(64, 640);
        p.UsePixels();
        const Paint steel = Paint::Linear({18, 0}, Color(0.55f, 0.57f, 0.62f), {46, 0}, Color(0.97f, 0.98f, 1.f));
        // The shaft tapers to the point at the bottom.
        p.Polygon({{32, 1}, {42, 120}, {45, 600}, {19, 600}, {22, 120}}, Paint::Solid(Color(0.25f, 0.27f, 0.32f)));
        p.Polygon({{32, 6}, {40, 120}, {42, 598}, {22, 598}, {24, 120}}, steel);
        p.Circle({32, 606}, 14, Paint::Solid(Color(0.25f, 0.27f, 0.32f)));
        p.Circle({32, 606}, 12, steel);
        p.RoundedRect({32, 592}, {3.5f, 16}, 3, Paint::Solid(Color(0.2f, 0.2f, 0.25f, 0.95f)));
        p.Line({36, 140}, {37, 560}, 2.5f, Paint::Solid(Color(1, 1, 1, 0.8f)));
        // 640 pixels at 200 per unit make a needle 3.2 units long. The pivot at the bottom centre
        // puts the object's position at the point, so turning the needle leaves the point in
        // place.
        return p.ToSprite(640 / 3.2f, {0.5f, 0.f});
    });
}

std::shared_ptr<engine::Sprite> Dust() {
    return kit::Cached<engine::Sprite>(kFolder, "dust", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        for (int i = 0; i < 40; ++i) {
            // The square root spreads the grains evenly over the disc's area; a plain hash would
            // crowd them in the middle. The farthest grain ends at 0.42 + 0.034 = 0.454 from the
            // centre, inside the sprite.
            const float a = 2 * kPi * kit::Hash01(i, 1, 71), r = 0.42f * std::sqrt(kit::Hash01(i, 2, 71));
            const float s = 0.012f + 0.022f * kit::Hash01(i, 3, 71);
            p.Circle(
                {0.5f + r * std::cos(a), 0.5f + r * std::sin(a)}, s,
                Paint::Solid(Mix(Color(1, 0.9f, 0.65f, 0.95f), Color(0.9f, 0.66f, 0.3f, 0.9f), kit::Hash01(i, 4, 71))));
        }
        // The puff is 0.6 units across.
        return p.ToSprite(128 / 0.6f);
    });
}

std::shared_ptr<engine::Sprite> ShapeIcon(int shape) {
    return kit::Cached<engine::Sprite>(kFolder, "icon" + std::to_string(shape), [shape] {
        engine::Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.47f,
                 Paint::Radial({0.45f, 0.55f}, 0.5f, Color(0.99f, 0.82f, 0.48f), Color(0.85f, 0.55f, 0.22f)));
        const auto& line = Shape(shape).line;
        std::vector<Vector2> pts;
        // Thins the outline to roughly 64 points: the circle's 524 give a step of 8 and 66 points.
        // The floor of 1 keeps the loop below moving when a line has fewer than 64.
        const size_t step = std::max<size_t>(1, line.size() / 64);
        // The 2.5 is the outlines' largest radius (kLargestRadius in the rules code) and must
        // change with it; the shape then reaches 0.32 from the centre, inside the candy's 0.47.
        for (size_t k = 0; k < line.size(); k += step) pts.push_back(Vector2(0.5f, 0.5f) + line[k] * (0.32f / 2.5f));
        for (size_t k = 0; k < pts.size(); ++k) {
            const Vector2 a = pts[k], b = pts[(k + 1) % pts.size()];
            // The light stroke is shifted down and right, so it shows past the groove on that side
            // as its lit edge.
            p.Line(a + Vector2(0.006f, -0.006f), b + Vector2(0.006f, -0.006f), 0.03f, Paint::Solid(kGrooveLight));
            p.Line(a, b, 0.032f, Paint::Solid(kGroove));
        }
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Star() {
    return kit::Cached<engine::Sprite>(kFolder, "star", [] {
        engine::Painter p(256, 256);
        p.UseUnits();
        // The glow's outer colour has zero alpha at the sprite's border, so it ends without a
        // visible rim.
        p.Circle({0.5f, 0.5f}, 0.5f,
                 Paint::Radial({0.5f, 0.5f}, 0.5f, Color(1, 0.95f, 0.6f, 0.8f), Color(1, 0.8f, 0.3f, 0)));
        p.Star({0.5f, 0.5f}, 0.4f, 0.18f, 5,
               Paint::Linear({0.5f, 0.9f}, Color(1, 0.95f, 0.5f), {0.5f, 0.1f}, Color(1, 0.65f, 0.1f)), 0, 0.01f);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Card() {
    return kit::Cached<engine::Sprite>(kFolder, "card", [] {
        engine::Painter p(256, 256);
        p.UseUnits();
        // The shadow is slightly larger than the card and sits 0.01 lower; it has to be painted
        // first to stay beneath.
        p.RoundedRect({0.5f, 0.49f}, {0.48f, 0.48f}, 0.1f, Paint::Solid(Color(0, 0, 0, 0.3f)), 0, 0.02f);
        p.RoundedRect({0.5f, 0.5f}, {0.47f, 0.47f}, 0.09f,
                      Paint::Linear({0.5f, 1}, Color(1, 0.97f, 0.9f), {0.5f, 0}, Color(0.98f, 0.88f, 0.7f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::AudioClip> Background(int which) {
    return kit::Cached<engine::AudioClip>(kFolder, "background" + std::to_string(which), [which] {
        using engine::synth::Instrument;
        using engine::synth::NoteEvent;
        // Three gentle tunes of eight bars, each a loop.
        static const int kTunes[3][16] = {{72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 71},
                                          {69, 72, 76, 74, 72, 69, 67, 69, 72, 76, 79, 76, 74, 72, 71, 69},
                                          {60, 64, 67, 72, 65, 69, 72, 77, 67, 71, 74, 79, 64, 67, 72, 76}};
        static const Instrument kVoices[3] = {Instrument::Bell, Instrument::Flute, Instrument::Marimba};
        // An index out of range plays the nearest tune. The same clamped number picks the notes,
        // the voice and the tempo, so the two tables must stay in the same order.
        const int w = std::clamp(which, 0, 2);
        const float beat = w == 1 ? 0.6f : 0.45f;
        std::vector<NoteEvent> notes;
        for (int i = 0; i < 16; ++i) {
            // The flute's notes get a length of 0.95 beat, which leaves a small gap before the
            // next one; the other two voices pass 0.
            notes.push_back({kTunes[w][i], beat * static_cast<float>(i), w == 1 ? beat * 0.95f : 0.f});
            // Each fourth note also sounds 24 semitones lower as a bass. It lasts 3.5 beats and so
            // ends before the next bass note at 4.
            if (i % 4 == 0) notes.push_back({kTunes[w][i] - 24, beat * static_cast<float>(i), beat * 3.5f});
        }
        return engine::synth::Melody(kVoices[w], notes, 0.35f, "SquidDalgonaBackground" + std::to_string(w));
    });
}

void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.2f, 0.55f, 0.52f), Color(0.08f, 0.3f, 0.3f));
    kit::SoftShadow(p, {0.5f, 0.44f}, {0.4f, 0.38f});
    p.Circle({0.5f, 0.5f}, 0.4f,
             Paint::Radial({0.44f, 0.58f}, 0.42f, Color(0.99f, 0.82f, 0.46f), Color(0.84f, 0.54f, 0.2f)));
    p.Ring({0.5f, 0.5f}, 0.39f, 0.03f, Paint::Solid(Color(0.7f, 0.4f, 0.12f)));
    // The index depends on the order of the list in MakeShapes.
    const auto& line = Shape(3).line;  // the umbrella
    std::vector<Vector2> pts;
    // There is no floor on this step: an outline of radius 2.5 with points 0.03 apart has far more
    // than 60 of them, so the division cannot give 0.
    for (size_t k = 0; k < line.size(); k += line.size() / 60) pts.push_back(Vector2(0.5f, 0.52f) + line[k] * 0.1f);
    for (size_t k = 0; k < pts.size(); ++k) p.Line(pts[k], pts[(k + 1) % pts.size()], 0.022f, Paint::Solid(kGroove));
    // The needle, leaning in from the top right.
    p.Line({0.86f, 0.9f}, {0.6f, 0.44f}, 0.03f,
           Paint::Linear({0.8f, 0.9f}, Color(0.96f, 0.97f, 1.f), {0.6f, 0.44f}, Color(0.6f, 0.62f, 0.68f)));
    p.Circle({0.87f, 0.92f}, 0.025f, Paint::Solid(Color(0.9f, 0.92f, 0.96f)));
}

}  // namespace games::squiddalgona::art
