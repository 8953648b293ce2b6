/*
 * Paints the sprites and synthesises the sounds of the game's frame in code. The picture functions
 * draw from back to front with a Painter, whose y grows upward, and turn the canvas into a sprite;
 * the sound functions pass note lists or tone parameters to the synth. Both kinds go through two
 * small helpers that file the result in the engine's asset store under a "copycolor/" key.
 * DrawIcon stands apart: it paints on the caller's Painter and stores nothing.
 */
#include "games/cleaning/copycolor/copycolor_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/assets/assets.h"
#include "engine/audio/synth.h"
#include "games/common/art.h"

namespace games::copycolor::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;
namespace synth = engine::synth;

namespace {
// The key is the picture's identity in the store, so each sprite here needs a key of its own.
std::shared_ptr<engine::Sprite> Cached(const char* key, std::function<std::shared_ptr<engine::Sprite>()> make) {
    return engine::Assets::GetOrCreate<engine::Sprite>(key, make);
}
// Takes a std::string, unlike the sprite helper, because some keys are put together from a variant
// number or a picture's name.
std::shared_ptr<engine::AudioClip> CachedClip(const std::string& key,
                                              std::function<std::shared_ptr<engine::AudioClip>()> make) {
    return engine::Assets::GetOrCreate<engine::AudioClip>(key, make);
}
const Color kSkin(1.f, 0.84f, 0.7f), kSkinShade(0.93f, 0.68f, 0.55f), kInk(0.2f, 0.13f, 0.12f);
}  // namespace

std::shared_ptr<engine::Sprite> Backdrop() {
    return Cached("copycolor/backdrop", [] {
        Painter p(270, 480);
        p.UsePixels();
        p.RoundedRect({135, 240}, {135, 240}, 0,
                      Paint::Linear({0, 480}, Color(0.99f, 0.93f, 0.86f), {0, 0}, Color(0.93f, 0.88f, 0.99f)));
        // Faint paint dots in a loose grid.
        const Color dots[] = {Color(1, 0.55f, 0.55f, 0.13f), Color(0.5f, 0.75f, 1, 0.13f), Color(1, 0.85f, 0.3f, 0.15f),
                              Color(0.5f, 0.85f, 0.5f, 0.13f)};
        int k = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 5; ++x, ++k) {
                // Odd rows shift by 27, half the 54 pixel spacing, which staggers the grid. Their
                // last dot is centred at 27 + 4 * 54 + 27 = 270, on the right edge, so half of it
                // is cut off.
                float cx = 27 + x * 54 + (y % 2) * 27, cy = 25 + y * 54;
                // With five dots to a row, the radius depends on the column alone: 6, 8, 10, 7, 9
                // from left to right. The colour index equals (x + y) % 4, so equal colours run
                // along diagonals.
                p.Circle({cx, cy}, 6 + (k * 7) % 5, Paint::Solid(dots[k % 4]), 1.5f);
            }
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Card() {
    return Cached("copycolor/card", [] {
        Painter p(160, 160);
        p.UsePixels();
        p.RoundedRect({80, 76}, {66, 66}, 34, Paint::Solid({0.25f, 0.15f, 0.3f, 0.22f}), 0, 10);
        p.RoundedRect({80, 82}, {64, 64}, 32, Paint::Solid(Color::white));
        // The 60 pixel borders must contain the whole rounded corner, or stretching would distort
        // it. The card's left edge is at 80 - 64 = 16 and its curve ends at 16 + 32 = 48, which
        // leaves a plain 40 pixel middle to stretch.
        return p.ToSprite(100.f, {0.5f, 0.5f}, {60, 60, 60, 60});
    });
}

std::shared_ptr<engine::Sprite> Tray() {
    return Cached("copycolor/tray", [] {
        Painter p(160, 160);
        p.UsePixels();
        p.RoundedRect({80, 76}, {70, 62}, 50, Paint::Solid({0.25f, 0.15f, 0.3f, 0.2f}), 0, 10);
        // The gradient's ends are the body's top and bottom, 82 + 60 = 142 and 82 - 60 = 22, so
        // they have to move with its size.
        p.RoundedRect({80, 82}, {68, 60}, 48,
                      Paint::Linear({0, 142}, Color(1, 1, 1, 0.95f), {0, 22}, Color(0.94f, 0.92f, 0.98f, 0.95f)));
        return p.ToSprite(100.f, {0.5f, 0.5f}, {64, 64, 64, 64});
    });
}

std::shared_ptr<engine::Sprite> ButtonRim() {
    return Cached("copycolor/rim", [] {
        Painter p(160, 160);
        p.UseUnits();
        p.Circle({0.5f, 0.46f}, 0.44f, Paint::Solid({0.2f, 0.1f, 0.25f, 0.3f}), 0.04f);
        p.Circle({0.5f, 0.5f}, 0.44f, Paint::Linear({0, 0.94f}, Color::white, {0, 0.06f}, Color(0.88f, 0.88f, 0.92f)));
        return p.ToSprite();
    });
}

// The light spot sits up and left of the middle. The shading radius of 0.6 just covers the
// farthest rim point, about 0.59 away at the lower right, so only there does the paint come close
// to its darkest, 0.86 of the tint.
std::shared_ptr<engine::Sprite> PaintBlob() {
    return Cached("copycolor/blob", [] {
        Painter p(160, 160);
        p.UseUnits();
        // White so the button's colour tints it; darker toward the rim like a wet drop of paint.
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Radial({0.42f, 0.6f}, 0.6f, Color::white, Color(0.86f, 0.86f, 0.86f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Gloss() {
    return Cached("copycolor/gloss", [] {
        Painter p(160, 160);
        p.UseUnits();
        p.Ellipse({0.37f, 0.68f}, {0.17f, 0.1f}, Paint::Solid({1, 1, 1, 0.7f}), 35, 0.03f);
        p.Circle({0.66f, 0.3f}, 0.04f, Paint::Solid({1, 1, 1, 0.45f}), 0.02f);
        return p.ToSprite();
    });
}

// The hand points up and to the left with its index finger; the fingertip sits at (0.2, 0.93).
Vector2 HandPivot() { return {0.2f, 0.93f}; }

// The pivot, in pixels about (51, 275), has to stay on the fingertip: the finger reaches 78 from
// (74, 196) at a 14 degree tilt, so it ends near (55, 272). Moving or tilting the finger means
// changing HandPivot too.
std::shared_ptr<engine::Sprite> Hand() {
    return Cached("copycolor/hand", [] {
        Painter p(256, 296);
        p.UsePixels();
        // Draws the whole silhouette in one paint. Half sizes and corner radii grow by the same
        // amount, so a grown copy sticks out evenly on every side.
        auto shape = [&](Vector2 offset, Paint paint, float grow) {
            // Index finger, three folded fingers, the thumb, the palm and the cuff.
            p.RoundedRect({74 + offset.x, 196 + offset.y}, {25 + grow, 78 + grow}, 25 + grow, paint, 14);
            p.RoundedRect({142 + offset.x, 118 + offset.y}, {72 + grow, 64 + grow}, 44 + grow, paint, 8);
            for (int i = 0; i < 3; ++i)
                p.RoundedRect({122 + i * 36 + offset.x, 168 - i * 6 + offset.y}, {20 + grow, 30 + grow}, 20 + grow,
                              paint, 6);
            p.RoundedRect({72 + offset.x, 112 + offset.y}, {22 + grow, 44 + grow}, 22 + grow, paint, -38);
            p.RoundedRect({168 + offset.x, 44 + offset.y}, {56 + grow, 30 + grow}, 12 + grow, paint, 8);
        };
        shape({6, -8}, Paint::Solid({0, 0, 0, 0.22f}), 5);  // soft shadow
        // Must come before the ungrown skin pass, which covers all of it but a 5 pixel edge; that
        // edge is the outline.
        shape({0, 0}, Paint::Solid(kInk), 5);               // outline
        shape({0, 0}, Paint::Linear({60, 260}, kSkin, {200, 60}, kSkinShade), 0);
        // The cuff in white over the wrist, the nail on the fingertip, the knuckle creases.
        p.RoundedRect({168, 44}, {56, 30}, 12,
                      Paint::Linear({0, 74}, Color::white, {0, 14}, Color(0.82f, 0.86f, 0.95f)), 8);
        p.RoundedRect({72, 250}, {13, 16}, 12, Paint::Solid(Color(1, 0.93f, 0.88f)), 14);
        // Uses the same steps as the folded fingers, 36 right and 6 down, so each crease stays
        // about 20 pixels below its finger's centre.
        for (int i = 0; i < 3; ++i)
            p.Line({110.f + i * 36, 148.f - i * 6}, {130.f + i * 36, 150.f - i * 6}, 3,
                   Paint::Solid({0.55f, 0.3f, 0.25f, 0.6f}));
        return p.ToSprite(100.f, HandPivot());
    });
}

std::shared_ptr<engine::Sprite> Confetti() {
    return Cached("copycolor/confetti", [] {
        Painter p(32, 20);
        p.UsePixels();
        p.RoundedRect({16, 10}, {14, 8}, 3, Paint::Solid(Color::white));
        return p.ToSprite();
    });
}

// Coordinates are fractions of the canvas. The background goes first because everything after it
// is painted on top.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(1.f, 0.86f, 0.62f), Color(0.98f, 0.56f, 0.62f));
    // A card with an apple: the left half coloured, the right half still a line drawing.
    p.RoundedRect({0.5f, 0.54f}, {0.34f, 0.33f}, 0.06f, Paint::Solid({0.3f, 0.1f, 0.2f, 0.25f}), 0, 0.03f,
                  {0.01f, -0.02f});
    p.RoundedRect({0.5f, 0.56f}, {0.33f, 0.32f}, 0.06f, Paint::Solid(Color::white));
    const Color ink(0.12f, 0.1f, 0.14f), red(0.9f, 0.22f, 0.25f), leaf(0.25f, 0.62f, 0.3f);
    p.Line({0.5f, 0.7f}, {0.47f, 0.8f}, 0.04f, Paint::Solid(ink));
    // The apple's outline is one line around both lobes; inside, red on the left, white on the right.
    auto apple = [](Vector2 q) {
        // The smaller of two signed distances joins the circles into one shape. At (0.5, 0.52)
        // both give 0.08 - 0.17 = -0.09, which is inside, so no line appears between the lobes.
        return std::min(Painter::CircleDistance(q, {0.42f, 0.52f}, 0.17f),
                        Painter::CircleDistance(q, {0.58f, 0.52f}, 0.17f));
    };
    const engine::Rect box(0.2f, 0.3f, 0.6f, 0.42f);
    p.Fill(apple, box, Paint::Solid(ink));
    // Adding 0.024 shrinks the apple and leaves an ink rim; the maximum then keeps only what is
    // also left of x = 0.5. The point (0.42, 0.52) gives max(-0.146, -0.08) = -0.08 and is filled,
    // while (0.58, 0.52) gives 0.08 and is not.
    p.Fill([&](Vector2 q) { return std::max(apple(q) + 0.024f, q.x - 0.5f); }, box, Paint::Solid(red));
    p.Fill([&](Vector2 q) { return std::max(apple(q) + 0.024f, 0.5f - q.x); }, box, Paint::Solid(Color::white));
    p.Ellipse({0.37f, 0.58f}, {0.03f, 0.055f}, Paint::Solid({1, 1, 1, 0.85f}), -20);
    // The slightly larger ink ellipse stays visible around the leaf as its outline.
    p.Ellipse({0.62f, 0.79f}, {0.08f, 0.035f}, Paint::Solid(ink), 25);
    p.Ellipse({0.62f, 0.79f}, {0.065f, 0.022f}, Paint::Solid(leaf), 25);
    // Paint dots along the bottom.
    const Color dots[] = {red, Color(1.f, 0.78f, 0.15f), Color(0.2f, 0.55f, 0.95f), leaf};
    for (int i = 0; i < 4; ++i) {
        // Centres run 0.26, 0.42, 0.58, 0.74, which is symmetric about the middle.
        Vector2 c{0.26f + i * 0.16f, 0.13f};
        p.Circle(c, 0.065f, Paint::Solid({0.2f, 0.1f, 0.2f, 0.25f}), 0.02f, {0, -0.01f});
        p.Circle(c, 0.06f, Paint::Solid(Color::white));
        p.Circle(c, 0.045f, Paint::Solid(dots[i]));
    }
}

std::shared_ptr<engine::AudioClip> CorrectSound() {
    return CachedClip("copycolor/correct", [] {
        // The second note is seven semitones higher and starts after 0.07 s, while the first still
        // rings.
        return synth::Melody(synth::Instrument::Bell, {{84, 0.f, 0.35f}, {91, 0.07f, 0.45f}}, 0.6f, "Correct");
    });
}

std::shared_ptr<engine::AudioClip> WrongSound() {
    return CachedClip("copycolor/wrong", [] {
        synth::ToneParams t;
        // The pitch slides down from 240 to 150 within the 0.22 s.
        t.frequency = 240, t.endFrequency = 150, t.seconds = 0.22f, t.wave = synth::Wave::Triangle, t.volume = 0.5f;
        t.envelope = {0.004f, 0.06f, 0.5f, 0.1f};
        return synth::Tone(t, "Wrong");
    });
}

std::shared_ptr<engine::AudioClip> ClickSound() {
    return CachedClip("copycolor/click", [] {
        synth::PopParams pop;
        pop.frequency = 900, pop.seconds = 0.07f, pop.volume = 0.5f;
        return synth::Pop(pop, "ColorClick");
    });
}

// Variant 0 starts on 72 and any other number on 74, but each number gets its own cache entry.
std::shared_ptr<engine::AudioClip> CompleteJingle(int variant) {
    return CachedClip("copycolor/complete" + std::to_string(variant), [variant] {
        // Rising marimba arpeggios ending on a held chord.
        const int root = variant == 0 ? 72 : 74;
        // For root 72 this climbs 72, 76, 79, 84, then sounds 76, 79 and 84 together at 0.52 s.
        std::vector<synth::NoteEvent> notes{{root, 0.f, 0},        {root + 4, 0.12f, 0}, {root + 7, 0.24f, 0},
                                            {root + 12, 0.36f, 0}, {root + 4, 0.52f, 0}, {root + 7, 0.52f, 0},
                                            {root + 12, 0.52f, 0}};
        return synth::Melody(synth::Instrument::Marimba, notes, 0.7f, "Complete");
    });
}

// Each note starts 0.15 s after the last and the first two last 0.16 s, so the phrase runs on
// without gaps.
std::shared_ptr<engine::AudioClip> Announcement(int variant) {
    return CachedClip("copycolor/intro" + std::to_string(variant), [variant] {
        const int root = variant == 0 ? 67 : 69;
        return synth::Melody(synth::Instrument::Flute,
                             {{root, 0.f, 0.16f}, {root + 5, 0.15f, 0.16f}, {root + 9, 0.3f, 0.3f}}, 0.5f, "Intro");
    });
}

std::shared_ptr<engine::AudioClip> NameTune(const std::string& name, const std::string& kind) {
    return CachedClip("copycolor/name/" + name, [name, kind] {
        // Each kind of picture has its own voice; the name picks the turn of the tune.
        synth::Instrument voice = kind == "animal"  ? synth::Instrument::Marimba
                                  : kind == "fruit" ? synth::Instrument::Pluck
                                  : kind == "house" ? synth::Instrument::Bell
                                                    : synth::Instrument::Organ;
        // This is the FNV-1a hash, so a name gives the same tune on every run. Unsigned arithmetic
        // wraps on overflow by definition, and the cast keeps bytes above 127 from being
        // sign-extended where char is signed.
        unsigned hash = 2166136261u;
        for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        static const int kSteps[] = {0, 2, 4, 5, 7, 9, 11, 12};
        std::vector<synth::NoteEvent> notes;
        const int root = 64 + static_cast<int>(hash % 5);
        for (int i = 0; i < 4; ++i) {
            // Each of the first three notes takes its own three bits of the hash, giving an index
            // from 0 to 7. A hash of 200 gives root 64 and steps 2, 5, 0, so the notes are 66, 69,
            // 64, 76: the last is fixed an octave above the root and held longer, which closes
            // each tune alike.
            int step = kSteps[(hash >> (3 * i + 3)) % 8];
            notes.push_back({root + (i == 3 ? 12 : step), 0.14f * i, i == 3 ? 0.4f : 0.16f});
        }
        return synth::Melody(voice, notes, 0.6f, name);
    });
}

}  // namespace games::copycolor::art
