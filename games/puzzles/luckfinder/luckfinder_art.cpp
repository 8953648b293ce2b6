/*
 * Paints the game's pictures and synthesizes its sounds. Apart from DrawIcon, the public functions
 * hand kit::Cached a name and a lambda that makes the asset, so the names act as keys and must
 * stay distinct within the game. Symbol and the shape helpers draw around a given centre at a
 * given size, which lets the same shapes serve the cards, the result screen and the icon. Shapes
 * are laid back to front, so the order of calls is part of each picture. After UseUnits the canvas
 * width counts as 1 and y grows upwards, so a canvas that isn't square has a different height in
 * units.
 */
#include "games/puzzles/luckfinder/luckfinder_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::luckfinder::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265f;

// Two circles form the lobes and a triangle pointing down forms the rest. The circles are 0.55 s
// in radius and sit 0.15 s above the triangle's base, so there they reach about 1.03 s to each
// side; the base corners at 1.02 s lie just inside that edge, and the outline runs on without a
// step. The heart spans from 0.8 s above c to 1.1 s below it.
void Heart(Painter& p, Vector2 c, float s, const Paint& paint) {
    p.Circle({c.x - 0.5f * s, c.y + 0.25f * s}, 0.55f * s, paint, 0.004f);
    p.Circle({c.x + 0.5f * s, c.y + 0.25f * s}, 0.55f * s, paint, 0.004f);
    p.Polygon({{c.x - 1.02f * s, c.y + 0.1f * s}, {c.x + 1.02f * s, c.y + 0.1f * s}, {c.x, c.y - 1.1f * s}}, paint,
              0.02f * s, 0.004f);
}

// Four discs sit on the diagonals at 45, 135, 225 and 315 degrees. Their distance from c equals
// their radius, 0.5 s, so the discs meet at c and leave no hole in the middle. The stem runs 1.3 s
// below c, further than the leaves, so callers place c above the middle of the space they want to
// fill.
void CloverShape(Painter& p, Vector2 c, float s, const Paint& paint) {
    for (int k = 0; k < 4; ++k) {
        const float a = (45.f + 90.f * k) * kPi / 180.f;
        p.Circle({c.x + std::cos(a) * 0.5f * s, c.y + std::sin(a) * 0.5f * s}, 0.5f * s, paint, 0.004f);
    }
    p.Line({c.x, c.y}, {c.x + 0.3f * s, c.y - 1.3f * s}, 0.16f * s, paint);
}

// One of twelve symbols, centred at c, about r across.
void Symbol(Painter& p, int symbol, Vector2 c, float r, Color main, Color shade) {
    // The gradient covers the full height from c.y + r to c.y - r, so a symbol smaller than r
    // shows just the middle part of it.
    const Paint fill = Paint::Linear({c.x, c.y + r}, main, {c.x, c.y - r}, shade);
    switch (symbol) {
        case 0:
            p.Star(c, r, r * 0.45f, 5, fill, 90, 0.004f);
            break;
        case 1:
            Heart(p, c, r * 0.55f, fill);
            break;
        case 2:
            CloverShape(p, {c.x, c.y + 0.15f * r}, r * 0.55f, fill);
            break;
        case 3:  // moon
            p.Circle(c, r * 0.8f, fill, 0.004f);
            // The crescent comes from covering part of the disc with white, not from cutting it
            // out, so the moon needs a white ground. The cover is shifted by 0.5 r and has a
            // radius of 0.7 r, which leaves at most 0.6 r of the disc's width.
            p.Circle({c.x + r * 0.4f, c.y + r * 0.3f}, r * 0.7f, Paint::Solid(Color(1, 1, 1, 1)), 0.004f);
            break;
        case 4:  // sun
            for (int k = 0; k < 10; ++k) {
                const float a = k * 36.f * kPi / 180.f;
                p.Line({c.x + std::cos(a) * r * 0.6f, c.y + std::sin(a) * r * 0.6f},
                       {c.x + std::cos(a) * r, c.y + std::sin(a) * r}, r * 0.14f, Paint::Solid(main));
            }
            p.Circle(c, r * 0.5f, fill, 0.004f);
            break;
        case 5:  // diamond
            p.Polygon(
                {{c.x, c.y + r}, {c.x + r * 0.7f, c.y + r * 0.2f}, {c.x, c.y - r}, {c.x - r * 0.7f, c.y + r * 0.2f}},
                fill, 0.01f, 0.004f);
            p.Polygon({{c.x, c.y + r}, {c.x + r * 0.7f, c.y + r * 0.2f}, {c.x, c.y + r * 0.2f}},
                      Paint::Solid(Color(1, 1, 1, 0.35f)), 0, 0.004f);
            break;
        case 6:  // flower
            for (int k = 0; k < 5; ++k) {
                const float a = (90.f + k * 72.f) * kPi / 180.f;
                p.Circle({c.x + std::cos(a) * r * 0.5f, c.y + std::sin(a) * r * 0.5f}, r * 0.4f, fill, 0.004f);
            }
            // The petals end 0.1 r short of the centre, and this disc covers the gap, so it has to
            // come after them.
            p.Circle(c, r * 0.3f, Paint::Solid(Color(1.f, 0.9f, 0.3f)), 0.004f);
            break;
        case 7:  // leaf
            p.Ellipse(c, {r * 0.5f, r}, fill, 35, 0.004f);
            // The vein leans 0.95 r sideways over 1.35 r of height, about 35 degrees, to match the
            // tilt of the ellipse; change one and the other must follow.
            p.Line({c.x + r * 0.5f, c.y - r * 0.7f}, {c.x - r * 0.45f, c.y + r * 0.65f}, r * 0.06f,
                   Paint::Solid(Color(1, 1, 1, 0.5f)));
            break;
        case 8:  // drop
            p.Circle({c.x, c.y - r * 0.25f}, r * 0.6f, fill, 0.004f);
            // At this height the round part is about 0.57 r wide to each side, so a base of 0.55 r
            // stays inside it and the tip grows out without visible corners.
            p.Polygon({{c.x - r * 0.55f, c.y - r * 0.05f}, {c.x + r * 0.55f, c.y - r * 0.05f}, {c.x, c.y + r}}, fill, 0,
                      0.004f);
            p.Circle({c.x - r * 0.2f, c.y - r * 0.2f}, r * 0.14f, Paint::Solid(Color(1, 1, 1, 0.55f)), 0.01f);
            break;
        case 9:  // lightning bolt
            p.Polygon({{c.x + r * 0.2f, c.y + r},
                       {c.x - r * 0.55f, c.y - r * 0.05f},
                       {c.x - r * 0.02f, c.y - r * 0.05f},
                       {c.x - r * 0.25f, c.y - r},
                       {c.x + r * 0.55f, c.y + r * 0.15f},
                       {c.x + r * 0.05f, c.y + r * 0.15f}},
                      fill, 0.01f, 0.004f);
            break;
        case 10:  // crown
            p.Polygon({{c.x - r * 0.8f, c.y - r * 0.5f},
                       {c.x + r * 0.8f, c.y - r * 0.5f},
                       {c.x + r * 0.9f, c.y + r * 0.5f},
                       {c.x + r * 0.45f, c.y},
                       {c.x, c.y + r * 0.7f},
                       {c.x - r * 0.45f, c.y},
                       {c.x - r * 0.9f, c.y + r * 0.5f}},
                      fill, 0.02f, 0.004f);
            // Each bead sits 0.05 r above its spike: the middle spike ends at 0.7 r, the outer two
            // at 0.5 r.
            for (float x : {-0.9f, 0.f, 0.9f})
                p.Circle({c.x + x * r, c.y + (x == 0.f ? 0.75f : 0.55f) * r}, r * 0.12f, Paint::Solid(main), 0.004f);
            break;
        // Takes symbol 11 and any number without a case of its own.
        default:  // bell
            p.Polygon({{c.x - r * 0.75f, c.y - r * 0.55f},
                       {c.x + r * 0.75f, c.y - r * 0.55f},
                       {c.x + r * 0.5f, c.y + r * 0.1f},
                       {c.x + r * 0.35f, c.y + r * 0.7f},
                       {c.x - r * 0.35f, c.y + r * 0.7f},
                       {c.x - r * 0.5f, c.y + r * 0.1f}},
                      fill, 0.05f, 0.004f);
            p.Circle({c.x, c.y - r * 0.7f}, r * 0.18f, Paint::Solid(shade), 0.004f);
            break;
    }
}

}  // namespace

// Accepts any index, since it is wrapped before use. The cache key holds the index as passed, so 0
// and 24 look the same but are stored under separate names.
std::shared_ptr<engine::Sprite> Picture(int index) {
    return kit::Cached<engine::Sprite>("luckfinder", "picture" + std::to_string(index), [index] {
        Painter p(256, 256);
        p.UseUnits();
        // Warm cards for even pictures, cool ones for odd: the two of a pair never share a family.
        static const Color kWarm[] = {Color(1.f, 0.45f, 0.35f), Color(1.f, 0.7f, 0.2f), Color(0.95f, 0.35f, 0.6f)};
        static const Color kCool[] = {Color(0.25f, 0.55f, 0.95f), Color(0.2f, 0.75f, 0.55f), Color(0.55f, 0.4f, 0.9f)};
        // In C++ the remainder of a negative number is negative or zero, hence the added
        // kPictures: -1 gives -1, then 23, the last picture.
        const int i = ((index % kPictures) + kPictures) % kPictures;
        // Pictures i and i + 12 get the same symbol, and the i / 12 term keeps them apart by
        // colour. Pictures 1 and 13 both have symbol 5, but 1 takes kCool[0] and 13 takes kCool[(6
        // + 1) % 3], which is kCool[1]. Without that term both would be kCool[0].
        const Color main = (i % 2 == 0 ? kWarm : kCool)[(i / 2 + i / 12) % 3];
        const Color shade = Color::Lerp(main, Color::black, 0.35f);
        p.RoundedRect({0.5f, 0.5f}, {0.48f, 0.48f}, 0.08f, Paint::Solid(Color(0.85f, 0.82f, 0.78f)), 0, 0.005f);
        p.RoundedRect({0.5f, 0.5f}, {0.46f, 0.46f}, 0.07f,
                      Paint::Linear({0.5f, 1.f}, Color::white, {0.5f, 0.f}, Color(0.94f, 0.93f, 0.9f)));
        const int symbol = (i * 5) % 12;  // every symbol once among the even and once among the odd pictures
        Symbol(p, symbol, {0.5f, 0.5f}, 0.3f, main, shade);
        return p.ToSprite(256.f);
    });
}

std::shared_ptr<engine::Sprite> Shutter() {
    return kit::Cached<engine::Sprite>("luckfinder", "shutter", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.RoundedRect({0.5f, 0.5f}, {0.5f, 0.5f}, 0, Paint::Solid(Color(0.55f, 0.58f, 0.64f)));
        // Eight slats fill the height: the centres run from 0.0625 to 0.9375 in steps of 0.125,
        // and each slat is 0.1 high. The 0.025 left between neighbours lets the darker plate show
        // as a groove.
        for (int k = 0; k < 8; ++k) {
            const float y = 0.0625f + k * 0.125f;
            p.RoundedRect({0.5f, y}, {0.5f, 0.05f}, 0,
                          Paint::Linear({0.5f, y + 0.05f}, Color(0.82f, 0.85f, 0.9f), {0.5f, y - 0.05f},
                                        Color(0.5f, 0.53f, 0.6f)));
        }
        // The handle lies on the lowest slat, at the edge that rises last when the shutter moves
        // up.
        p.RoundedRect({0.5f, 0.05f}, {0.1f, 0.025f}, 0.02f, Paint::Solid(Color(0.3f, 0.3f, 0.34f)));
        return p.ToSprite(128.f);
    });
}

std::shared_ptr<engine::Sprite> ShutterBox() {
    return kit::Cached<engine::Sprite>("luckfinder", "shutterbox", [] {
        Painter p(256, 64);
        p.UseUnits();
        // The canvas is four times as wide as it is high, so y ends at 0.25 here, and 0.125 is
        // both the middle and half the height.
        p.RoundedRect({0.5f, 0.125f}, {0.5f, 0.125f}, 0.03f,
                      Paint::Linear({0.5f, 0.25f}, Color(0.45f, 0.3f, 0.6f), {0.5f, 0.f}, Color(0.28f, 0.16f, 0.4f)));
        p.Line({0.05f, 0.04f}, {0.95f, 0.04f}, 0.01f, Paint::Solid(Color(0, 0, 0, 0.3f)));
        return p.ToSprite(256.f);
    });
}

std::shared_ptr<engine::Sprite> MarkerDisc() {
    return kit::Cached<engine::Sprite>("luckfinder", "disc", [] {
        Painter p(96, 96);
        p.UseUnits();
        // The light centre is moved up and to the left of the disc's own centre, which makes the
        // flat disc look domed.
        p.Circle({0.5f, 0.5f}, 0.46f,
                 Paint::Radial({0.4f, 0.6f}, 0.6f, Color(1, 1, 1, 0.95f), Color(0.85f, 0.82f, 0.9f)), 0.02f);
        return p.ToSprite(96.f);
    });
}

std::shared_ptr<engine::Sprite> Tick() {
    return kit::Cached<engine::Sprite>("luckfinder", "tick", [] {
        Painter p(96, 96);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Solid(Color(0.25f, 0.75f, 0.4f)), 0.02f);
        // Both strokes share the point (0.44, 0.34), the tick's corner; move it in both lines or
        // the tick breaks apart.
        p.Line({0.28f, 0.52f}, {0.44f, 0.34f}, 0.09f, Paint::Solid(Color::white));
        p.Line({0.44f, 0.34f}, {0.74f, 0.68f}, 0.09f, Paint::Solid(Color::white));
        return p.ToSprite(96.f);
    });
}

std::shared_ptr<engine::Sprite> Cross() {
    return kit::Cached<engine::Sprite>("luckfinder", "cross", [] {
        Painter p(96, 96);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Solid(Color(0.9f, 0.3f, 0.3f)), 0.02f);
        p.Line({0.32f, 0.32f}, {0.68f, 0.68f}, 0.09f, Paint::Solid(Color::white));
        p.Line({0.32f, 0.68f}, {0.68f, 0.32f}, 0.09f, Paint::Solid(Color::white));
        return p.ToSprite(96.f);
    });
}

std::shared_ptr<engine::Sprite> MarkRing() {
    return kit::Cached<engine::Sprite>("luckfinder", "ring", [] {
        Painter p(96, 96);
        p.UseUnits();
        p.Ring({0.5f, 0.5f}, 0.42f, 0.08f, Paint::Solid(Color(1.f, 0.8f, 0.2f)), 0.02f);
        return p.ToSprite(96.f);
    });
}

std::shared_ptr<engine::Sprite> Clover() {
    return kit::Cached<engine::Sprite>("luckfinder", "clover", [] {
        Painter p(256, 256);
        p.UseUnits();
        CloverShape(p, {0.5f, 0.56f}, 0.2f,
                    Paint::Radial({0.45f, 0.62f}, 0.4f, Color(0.45f, 0.9f, 0.45f), Color(0.1f, 0.55f, 0.25f)));
        return p.ToSprite(256.f);
    });
}

std::shared_ptr<engine::Sprite> Backdrop() {
    return kit::Cached<engine::Sprite>("luckfinder", "backdrop", [] {
        Painter p(64, 128);
        p.UseUnits();
        // The canvas is twice as high as it is wide, so y runs to 2 and the gradient must start
        // there to reach the top edge.
        p.RoundedRect({0.5f, 1.f}, {0.5f, 1.f}, 0,
                      Paint::Linear({0.5f, 2.f}, Color(0.42f, 0.3f, 0.7f), {0.5f, 0.f}, Color(0.16f, 0.1f, 0.32f)));
        return p.ToSprite(64.f);
    });
}

std::shared_ptr<engine::AudioClip> Flip() {
    return kit::Cached<engine::AudioClip>("luckfinder", "flip", [] {
        return engine::synth::Whoosh({.seconds = 0.14f, .lowHz = 800, .highHz = 4800, .volume = 0.5f, .seed = 61},
                                     "LuckFinderFlip");
    });
}

std::shared_ptr<engine::AudioClip> Window() {
    return kit::Cached<engine::AudioClip>("luckfinder", "window", [] {
        std::vector<float> samples;
        for (int k = 0; k < 12; ++k) {
            // The pitch climbs by 60 per click, from 1500 to 2160, so the rattle rises as the
            // shutter rolls up. A separate seed for each click keeps the twelve from sharing one.
            auto rattle = engine::synth::Click({.seconds = 0.02f,
                                                .frequency = 1500.f + 60.f * k,
                                                .volume = 0.5f,
                                                .seed = static_cast<uint32_t>(70 + k)});
            samples.insert(samples.end(), rattle->data().begin(), rattle->data().end());
            // Silence between clicks is counted from the end of the click, so a longer click also
            // stretches the whole sound.
            samples.resize(samples.size() + 1400, 0.f);
        }
        return engine::synth::Normalised("LuckFinderWindow", std::move(samples), 0.55f);
    });
}

std::shared_ptr<engine::AudioClip> Clock() {
    return kit::Cached<engine::AudioClip>("luckfinder", "clock", [] {
        std::vector<float> samples;
        for (int k = 0; k < 2; ++k) {
            auto tick = engine::synth::Click(
                {.seconds = 0.03f, .frequency = k == 0 ? 2600.f : 2000.f, .volume = 0.6f, .seed = 80u + k});
            samples.insert(samples.end(), tick->data().begin(), tick->data().end());
            // Pads to an absolute length, not by a fixed amount: the second tick starts at sample
            // 22050 whatever the first one's length, and the clip ends at 44100. Looped, the two
            // ticks therefore follow each other at equal distances; silence appended as in Window
            // would add the ticks' own length to the beat.
            samples.resize(static_cast<size_t>(22050 * (k + 1)), 0.f);
        }
        return engine::synth::Normalised("LuckFinderClock", std::move(samples), 0.6f);
    });
}

std::shared_ptr<engine::AudioClip> Winning() {
    return kit::Cached<engine::AudioClip>("luckfinder", "winning", [] {
        return engine::synth::Melody(engine::synth::Instrument::Bell,
                                     {{72, 0.f, 0}, {76, 0.1f, 0}, {79, 0.2f, 0}, {84, 0.3f, 0.6f}}, 0.6f);
    });
}

// Works on the caller's painter and doesn't call UseUnits, so the painter must already use unit
// coordinates. The result isn't cached here.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.45f, 0.32f, 0.72f), Color(0.18f, 0.1f, 0.34f));
    p.RoundedRect({0.3f, 0.38f}, {0.17f, 0.17f}, 0.03f, Paint::Solid(Color(0.98f, 0.97f, 0.94f)));
    Symbol(p, 1, {0.3f, 0.38f}, 0.11f, Color(0.95f, 0.35f, 0.5f), Color(0.7f, 0.15f, 0.3f));
    p.RoundedRect({0.7f, 0.38f}, {0.17f, 0.17f}, 0.03f, Paint::Solid(Color(0.98f, 0.97f, 0.94f)));
    // The card reaches from 0.21 to 0.55 in height and this plate covers 0.35 to 0.55, so the
    // lower part stays visible and the shutter looks half open.
    p.RoundedRect({0.7f, 0.45f}, {0.17f, 0.1f}, 0, Paint::Solid(Color(0.62f, 0.65f, 0.7f)));
    for (int k = 0; k < 3; ++k)
        p.Line({0.54f, 0.38f + 0.05f * k}, {0.86f, 0.38f + 0.05f * k}, 0.008f, Paint::Solid(Color(0.4f, 0.42f, 0.48f)));
    // Reaches from 0.54 to 0.6, over the plate's top edge at 0.55, so it has to be painted after
    // the plate.
    p.RoundedRect({0.7f, 0.57f}, {0.19f, 0.03f}, 0.01f, Paint::Solid(Color(0.3f, 0.18f, 0.45f)));
    CloverShape(p, {0.5f, 0.78f}, 0.07f, Paint::Solid(Color(0.35f, 0.85f, 0.4f)));
}

}  // namespace games::luckfinder::art
