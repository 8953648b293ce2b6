/*
 * Paints the game's sprites and synthesizes its sounds. Sprite functions pass a drawing to
 * Painted, which makes a texture of it and keeps the sprite under a key; sound functions use the
 * same cache directly. Runner and Standing share Figure, so their poses match in size and place
 * and can be swapped on one renderer. Pixel coordinates start at the bottom left with y upward,
 * and later shapes cover earlier ones, so the order of the drawing calls matters. DrawIcon caches
 * nothing and draws on the painter it is given.
 */
#include "games/action/redlightgreenlight/redlightgreenlight_art.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::redlightgreenlight::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

std::shared_ptr<engine::Sprite> Painted(const std::string& key, int w, int h, const std::function<void(Painter&)>& draw,
                                        float ppu = 100) {
    // Only the key tells pictures apart. Whatever a drawing depends on (view, frame, number) must
    // be part of its key, or a second value would get the first one's picture.
    return kit::Cached<engine::Sprite>("redlightgreenlight", key, [&] {
        Painter p(w, h);
        draw(p);
        return engine::Sprite::Create(p.ToTexture(), ppu);
    });
}

const Color kSkin(0.96f, 0.78f, 0.62f);
const Color kHair(0.1f, 0.07f, 0.05f);
const Color kShoe(0.95f, 0.95f, 0.95f);

// A runner in a 120 x 180 picture, feet at the bottom. swing -1..1 moves the legs and arms.
void Figure(Painter& p, bool front, float swing, int number) {
    const Paint suit = Paint::Solid(kTracksuit), dark = Paint::Solid(Color(0.06f, 0.36f, 0.3f));
    // Legs and shoes.
    for (int side : {-1, 1}) {
        // The two sides get opposite signs, so only one leg is raised at a time. With swing 1 the
        // foot of side 1 goes to (82, 30) and the other stays low at (38, 14); the max keeps a
        // negative lift from pushing a foot below its standing height.
        const float lift = swing * side;
        const Vector2 hip{60.f + 12 * side, 78}, foot{60.f + 16 * side + lift * 6, 14 + std::max(0.f, lift) * 16};
        p.Line(hip, foot, 20, side > 0 ? suit : dark);
        p.Ellipse(foot + Vector2{0, -4}, {12, 7}, Paint::Solid(kShoe));
    }
    // Body with the white stripes of the suit.
    p.RoundedRect({60, 100}, {26, 30}, 10, suit);
    p.Line({36, 128}, {36, 76}, 3, Paint::Solid(Color(1, 1, 1, 0.9f)));
    p.Line({84, 128}, {84, 76}, 3, Paint::Solid(Color(1, 1, 1, 0.9f)));
    // Arms swinging against the legs.
    for (int side : {-1, 1}) {
        // The opposite sign to the leg: with swing 1 the hand of side 1 drops to y 74 while the
        // other rises to 106.
        const float s = -swing * side;
        const Vector2 shoulder{60.f + 28 * side, 124}, hand{60.f + 34 * side, 90 + s * 16};
        p.Line(shoulder, hand, 14, suit);
        p.Circle(hand, 7, Paint::Solid(kSkin));
    }
    // The number patch on the chest (front) or the back.
    p.RoundedRect({60, 104}, {14, 10}, 3, Paint::Solid(Color(1, 1, 1)));
    // Bars stand for the number: 0 draws one, 4 draws five, and 5 starts again at one, so more
    // than five runners would share patches. Five bars span x 50 to 70, inside the patch's 46 to
    // 74.
    for (int k = 0; k < number % 5 + 1; ++k)
        p.Line({50.f + 5 * k, 98}, {50.f + 5 * k, 110}, 2, Paint::Solid(Color(0.1f, 0.1f, 0.1f)));
    // The head.
    p.Circle({60, 150}, 19, Paint::Solid(kSkin));
    if (front) {
        p.Ellipse({60, 163}, {20, 9}, Paint::Solid(kHair));
        p.Circle({53, 150}, 2.5f, Paint::Solid(kHair));
        p.Circle({67, 150}, 2.5f, Paint::Solid(kHair));
        p.Ellipse({60, 141}, {5, 2.5f}, Paint::Solid(Color(0.7f, 0.3f, 0.3f)));
    } else {
        p.Circle({60, 153}, 18, Paint::Solid(kHair));
    }
}

// Adds clips into one sample buffer, part i starting at[i] seconds in. at needs an entry for each
// part. Overlapping samples are summed without a limit, so the caller has to bring the level down
// afterwards.
std::vector<float> Mix(std::vector<std::shared_ptr<engine::AudioClip>> parts, std::vector<float> at) {
    size_t n = 0;
    // The buffer reaches to the latest end of a part, not the sum of the lengths. The start is cut
    // to a whole sample just as in the copying loop below, which keeps start + k inside the
    // buffer.
    for (size_t i = 0; i < parts.size(); ++i)
        n = std::max(n, static_cast<size_t>(at[i] * engine::synth::kSampleRate) + parts[i]->data().size());
    std::vector<float> s(n);
    for (size_t i = 0; i < parts.size(); ++i) {
        const size_t start = static_cast<size_t>(at[i] * engine::synth::kSampleRate);
        const auto& d = parts[i]->data();
        for (size_t k = 0; k < d.size(); ++k) s[start + k] += d[k];
    }
    return s;
}

}  // namespace

// The picture uses world units through px, and the template shows it at 10.8 x 19.2 around the
// origin. The painted finish line therefore lies at the same kFinishY that the runners' end
// positions are worked out from: 4.6 units is pixel row 480 + 230 = 710.
std::shared_ptr<engine::Sprite> Yard() {
    return Painted(
        "yard", 540, 960,
        [](Painter& p) {
            // Units to pixels: the picture is 10.8 x 19.2 units at 50 px each, the origin in the middle.
            auto px = [](float x, float y) { return Vector2{270 + x * 50, 480 + y * 50}; };
            // The shape function answers -1 everywhere, which counts as inside, so the gradient
            // fills the whole rectangle.
            p.Fill([](Vector2) { return -1.f; }, {0, 0, 540, 960},
                   Paint::Linear({0, 960}, Color(0.8f, 0.66f, 0.46f), {0, 0}, kSand));
            for (int k = 0; k < 400; ++k) {  // grit
                // Hashes of k rather than random numbers, so the grit is the same each time it is
                // drawn. The height stops at 760, below the wall's lower edge at 795.
                const Vector2 at{kit::Hash01(k, 1, 3) * 540, kit::Hash01(k, 2, 3) * 760};
                p.Circle(at, 1 + 2 * kit::Hash01(k, 3, 3), Paint::Solid(Color(0.6f, 0.48f, 0.32f, 0.35f)));
            }
            // The wall behind, the sky above it and the tree the doll stands under.
            p.RoundedRect(px(0, 8.4f), {270, 60}, 0,
                          Paint::Linear(px(0, 9.6f), Color(0.55f, 0.8f, 1.f), px(0, 7.2f), Color(0.8f, 0.92f, 1.f)));
            // The wall spans pixel rows 795 to 855 and the sky starts at 840. Drawn after the sky,
            // it hides the seam.
            p.RoundedRect(px(0, 6.9f), {270, 30}, 0, Paint::Solid(Color(0.75f, 0.58f, 0.72f)));
            p.Line(px(3.2f, 5.6f), px(3.2f, 8.6f), 26, Paint::Solid(Color(0.4f, 0.26f, 0.15f)));
            for (int k = 0; k < 7; ++k)
                p.Circle(px(3.2f + 0.9f * std::cos(k * 0.9f), 8.5f + 0.6f * std::sin(k * 1.3f)), 42,
                         Paint::Solid(Color(0.2f + 0.05f * (k % 3), 0.5f + 0.05f * (k % 2), 0.2f)));
            // The finish line.
            p.Line(px(-5.4f, kFinishY), px(5.4f, kFinishY), 10, Paint::Solid(kLine));
        },
        50);
}

std::shared_ptr<engine::Sprite> DollBody() {
    return Painted("dollBody", 220, 300, [](Painter& p) {
        // Legs in white socks and black shoes, the orange pinafore over a yellow shirt.
        for (float x : {88.f, 132.f}) {
            p.RoundedRect({x, 46}, {12, 40}, 8, Paint::Solid(kSkin));
            p.RoundedRect({x, 26}, {13, 18}, 6, Paint::Solid(Color(1, 1, 1)));
            p.Ellipse({x, 10}, {18, 9}, Paint::Solid(Color(0.1f, 0.1f, 0.1f)));
        }
        // The dress starts at y 80 while the legs reach up to 86, so it has to be drawn after them
        // to cover their tops.
        p.Polygon({{40, 80}, {180, 80}, {150, 250}, {70, 250}}, Paint::Solid(kDress), 8);
        p.RoundedRect({110, 262}, {46, 30}, 14, Paint::Solid(Color(1, 0.85f, 0.25f)));
        for (int side : {-1, 1}) {
            p.Line({110.f + 48 * side, 272}, {110.f + 62 * side, 170}, 20, Paint::Solid(Color(1, 0.85f, 0.25f)));
            p.Circle({110.f + 62 * side, 160}, 12, Paint::Solid(kSkin));
            p.Line({110.f + 28 * side, 250}, {110.f + 30 * side, 130}, 10, Paint::Solid(Color(0.85f, 0.4f, 0.08f)));
        }
    });  // 2.2 x 3 units
}

// All views share the picture size and the head's centre, so changing the sprite turns the head
// without moving it. The side view looks to the left.
std::shared_ptr<engine::Sprite> DollHead(int view) {
    return Painted("dollHead" + std::to_string(view), 180, 180, [view](Painter& p) {
        const Vector2 c{90, 86};
        // Black bob with two bunches tied in red.
        for (int side : {-1, 1}) {
            // In the side view the left bunch would stick out in front of the face.
            if (view == 1 && side < 0) continue;
            p.Circle(c + Vector2{70.f * side, 16}, 26, Paint::Solid(kHair));
            p.Circle(c + Vector2{52.f * side, 22}, 9, Paint::Solid(kLine));
        }
        p.Circle(c, 70, Paint::Solid(kHair));
        // From behind there is only hair and a thin arc across it; returning here leaves out the
        // face.
        if (view == 2) {
            p.Arc(c + Vector2{0, 10}, 50, 4, 30, 150, Paint::Solid(Color(0.25f, 0.2f, 0.18f)));
            return;
        }
        const Vector2 face = view == 0 ? c + Vector2{0, -8} : c + Vector2{-22, -8};
        p.Ellipse(face, view == 0 ? Vector2{56, 58} : Vector2{40, 56}, Paint::Solid(kSkin));
        p.Ellipse(face + Vector2{0, 42}, {view == 0 ? 58.f : 44.f, 22}, Paint::Solid(kHair));  // fringe
        const float eyeY = face.y + 4;
        for (int side : {-1, 1}) {
            // The side view has one eye. Its x does not depend on side, so without this skip the
            // same eye would be painted twice, and the half-transparent cheek would come out
            // darker. It lands at 90 - 22 - 14 = 54; the front view's eyes are at 70 and 110.
            if (view == 1 && side > 0) continue;
            const float x = face.x + (view == 0 ? 20.f * side : -14.f);
            p.Ellipse({x, eyeY}, {9, 11}, Paint::Solid(Color(1, 1, 1)));
            p.Circle({x, eyeY - 1}, 6, Paint::Solid(Color(0.1f, 0.06f, 0.05f)));
            p.Circle({x + 2, eyeY + 2}, 2, Paint::Solid(Color(1, 1, 1)));
            p.Circle({x, eyeY - 18}, 7, Paint::Solid(Color(1, 0.55f, 0.55f, 0.45f)));
        }
        p.Ellipse({face.x + (view == 0 ? 0.f : -24), face.y - 28}, {10, 5}, Paint::Solid(Color(0.8f, 0.2f, 0.25f)));
    });
}

// The underscore in the key keeps frame and number apart: without it, frame 1 of runner 12 and
// frame 11 of runner 2 would both end in 112.
std::shared_ptr<engine::Sprite> Runner(bool front, int frame, int number) {
    const std::string key =
        std::string(front ? "front" : "back") + std::to_string(frame) + "_" + std::to_string(number);
    // One full sine wave over kRunFrames, so the last frame leads back into the first. The 0.8
    // offset avoids a frame with the legs level: four frames give swings of about 0.72, 0.70,
    // -0.72 and -0.70.
    return Painted(key, 120, 180,
                   [=](Painter& p) { Figure(p, front, std::sin(frame * 6.2831853f / kRunFrames + 0.8f), number); });
}

std::shared_ptr<engine::Sprite> Standing(int number) {
    return Painted("stand" + std::to_string(number), 120, 180, [=](Painter& p) { Figure(p, false, 0, number); });
}

// Painted in black and white only, so one picture serves both buttons; the template gives each its
// colour.
std::shared_ptr<engine::Sprite> ButtonFace() {
    return Painted("button", 256, 160, [](Painter& p) {
        p.RoundedRect({128, 76}, {124, 72}, 40, Paint::Solid(Color(0, 0, 0, 0.25f)));
        p.RoundedRect({128, 84}, {120, 70}, 38, Paint::Solid(Color(1, 1, 1)));
        p.RoundedRect({128, 100}, {104, 40}, 28, Paint::Solid(Color(1, 1, 1, 0.4f)), 0, 10);
    });
}

std::shared_ptr<engine::AudioClip> Song() {
    return kit::Cached<engine::AudioClip>("redlightgreenlight", "song", [] {
        // A sing-song children's chant of our own, four seconds at its own speed.
        const int notes[] = {67, 67, 69, 67, 64, 67, 67, 69, 71, 69, 67, 64, 62, 64, 67};
        const float lengths[] = {0.25f, 0.25f, 0.25f, 0.25f, 0.5f,  0.25f, 0.25f, 0.25f,
                                 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.5f};
        std::vector<engine::synth::NoteEvent> song;
        float at = 0;
        // The loop runs over notes and reads lengths with the same index, so both arrays must keep
        // the same count. The lengths add up to 4.25 s.
        for (size_t i = 0; i < std::size(notes); ++i) {
            // A note sounds for 90% of its slot; the gap separates repeated notes such as the
            // opening 67, 67.
            song.push_back({notes[i], at, lengths[i] * 0.9f});
            at += lengths[i];
        }
        return engine::synth::Melody(engine::synth::Instrument::Flute, song, 0.6f, "DollSong");
    });
}

std::shared_ptr<engine::AudioClip> Warning() {
    return kit::Cached<engine::AudioClip>("redlightgreenlight", "warning", [] {
        return engine::synth::Note(engine::synth::Instrument::Bell, 84, 0.5f, 0.5f);
    });
}

std::shared_ptr<engine::AudioClip> Alert() {
    return kit::Cached<engine::AudioClip>("redlightgreenlight", "alert", [] {
        // At 9 Hz over 0.6 s the pitch wavers about five times, which sets this sound apart from
        // the steady bell of Warning.
        return engine::synth::Tone({.frequency = 880,
                                    .seconds = 0.6f,
                                    .wave = engine::synth::Wave::Triangle,
                                    .volume = 0.45f,
                                    .vibratoHz = 9,
                                    .vibratoSemitones = 1.5f},
                                   "DollAlert");
    });
}

std::shared_ptr<engine::AudioClip> Eliminated() {
    return kit::Cached<engine::AudioClip>("redlightgreenlight", "eliminated", [] {
        // The pitch slides from 150 down to 70 Hz, a little over an octave.
        return engine::synth::Tone(
            {.frequency = 150, .seconds = 0.5f, .wave = engine::synth::Wave::Saw, .volume = 0.55f, .endFrequency = 70},
            "RunnerOut");
    });
}

std::shared_ptr<engine::AudioClip> Complete() {
    return kit::Cached<engine::AudioClip>("redlightgreenlight", "complete", [] {
        return engine::synth::Melody(engine::synth::Instrument::Marimba,
                                     {{72, 0, 0}, {76, 0.12f, 0}, {79, 0.24f, 0}, {84, 0.36f, 0.6f}}, 0.7f, "RaceWon");
    });
}

std::shared_ptr<engine::AudioClip> Cheering() {
    return kit::Cached<engine::AudioClip>("redlightgreenlight", "cheering", [] {
        auto crowd = engine::synth::NoiseBed({.color = engine::synth::Noise::Pink,
                                              .seconds = 1.8f,
                                              .volume = 0.4f,
                                              .lowpassHz = 2500,
                                              .loopable = false,
                                              .seed = 81});
        auto whoop = engine::synth::Tone({.frequency = 500, .seconds = 0.5f, .volume = 0.3f, .endFrequency = 900}, "");
        // The whoop runs from 0.2 to 0.7 s, inside the crowd's 1.8 s, so the crowd alone sets the
        // length.
        auto s = Mix({crowd, whoop}, {0, 0.2f});
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / engine::synth::kSampleRate;
            // Fades in over the first 0.1 s and out over roughly the last 0.6 s: the factor is
            // 0.51 at 1.5 s and 0.01 at 1.8 s. The 1.8 repeats the crowd's length above, and the
            // two must change together.
            s[i] *= std::min(1.f, t / 0.1f) * std::min(1.f, (1.8f - t) / 0.6f + 0.01f);
        }
        // Levelled last, because both the sum and the fades change how loud the loudest sample is.
        return engine::synth::Normalised("Cheering", std::move(s), 0.6f);
    });
}

std::shared_ptr<engine::AudioClip> Fail() {
    return kit::Cached<engine::AudioClip>("redlightgreenlight", "fail", [] {
        // Three falling notes, each starting as the one before ends, 1.3 s in all.
        return engine::synth::Melody(engine::synth::Instrument::Organ,
                                     {{67, 0, 0.3f}, {63, 0.3f, 0.3f}, {60, 0.6f, 0.7f}}, 0.5f, "RaceLost");
    });
}

void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.95f, 0.82f, 0.6f), Color(0.8f, 0.62f, 0.4f));
    // From here on coordinates run from 0 to 1 across the tile instead of pixels.
    p.UseUnits();
    p.Line({0.05f, 0.42f}, {0.95f, 0.42f}, 0.025f, Paint::Solid(kLine));
    p.Polygon({{0.36f, 0.45f}, {0.64f, 0.45f}, {0.6f, 0.72f}, {0.4f, 0.72f}}, Paint::Solid(kDress));
    p.Circle({0.5f, 0.8f}, 0.13f, Paint::Solid(kHair));
    // Smaller than the hair circle and set slightly lower, so a rim of hair stays visible around
    // the face.
    p.Ellipse({0.5f, 0.78f}, {0.1f, 0.1f}, Paint::Solid(kSkin));
    p.Ellipse({0.5f, 0.86f}, {0.1f, 0.04f}, Paint::Solid(kHair));
    for (float x : {0.46f, 0.54f}) p.Circle({x, 0.79f}, 0.015f, Paint::Solid(kHair));
    p.RoundedRect({0.3f, 0.2f}, {0.06f, 0.09f}, 0.03f, Paint::Solid(kTracksuit));
    p.Circle({0.3f, 0.33f}, 0.045f, Paint::Solid(kHair));
    p.RoundedRect({0.7f, 0.16f}, {0.06f, 0.09f}, 0.03f, Paint::Solid(kTracksuit));
    p.Circle({0.7f, 0.29f}, 0.045f, Paint::Solid(kHair));
}

}  // namespace games::redlightgreenlight::art
