/*
 * Paints the game's textures from formulas and builds its sounds sample by sample or from synth
 * pieces. Textured materials and clips go through kit::Cached under the game's name and a key of
 * their own, while Lit makes a new material on each call. BoardAt settles the colour of every
 * point on the board's face for Board; DrawIcon redraws the same layout with polygons, sharing
 * only the ring constants and colours, so a change to the segment pattern has to be made in both.
 */
#include "games/action/darts/darts_art.h"

#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::darts::art {

using engine::Color;
using engine::Paint;

namespace {

constexpr float kPi = 3.14159265f;

// Alpha is forced to 1 whatever c holds, and k may exceed 1 because nothing is clamped here.
Color Shade(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, 1); }

}  // namespace

// The tests run in order of precedence: bull, outer bull and number ring return first, so no
// segment wire crosses them and the angle is never taken at the exact centre. Wires come next, and
// only then the segment colours.
Color BoardAt(float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    if (r < kBull) return kRed;
    if (r < kOuterBull) return kGreen;
    if (r > kDoubleOut) {
        // The black number ring with its thin wire.
        return r > 0.97f && r < 0.985f ? Color(0.7f, 0.7f, 0.72f) : kBlack;
    }
    // Twenty segments, the first centred straight up.
    const float angle = std::atan2(x, y) / (2 * kPi) * 20 + 0.5f;
    // The angle runs clockwise from straight up, from -9.5 to 10.5 in segments. The double modulo
    // wraps negatives: -1 becomes 19, and straight down gives 10 from either side, where floor
    // yields 10 or -10.
    const int segment = (static_cast<int>(std::floor(angle)) % 20 + 20) % 20;
    const bool even = segment % 2 == 0;
    // Thin wires between the segments and around the rings.
    const float edge = std::abs(angle - std::round(angle)) * (2 * kPi / 20) * r;
    // Whole values of angle are segment borders, and edge is the arc length to the nearest one, so
    // a wire keeps its width at every radius. At r = 0.5, 0.02 of a segment is about 0.003, inside
    // the wire. The limit applies to each side, making a full wire 0.008 wide, about two pixels of
    // Board's texture.
    const float wire = 0.004f;
    if (edge < wire) return Color(0.72f, 0.72f, 0.74f);
    // The early returns above cut the wires at kOuterBull and kDoubleOut to the half that lies on
    // this side of them.
    for (float ring : {kOuterBull, kTrebleIn, kTrebleOut, kDoubleIn, kDoubleOut})
        if (std::abs(r - ring) < wire) return Color(0.72f, 0.72f, 0.74f);
    const bool scoringRing = (r > kTrebleIn && r < kTrebleOut) || (r > kDoubleIn && r < kDoubleOut);
    // Even segments pair black with red rings, odd ones cream with green; straight up is segment
    // 0, hence black.
    if (scoringRing) return even ? kRed : kGreen;
    return even ? kBlack : kCream;
}

std::shared_ptr<engine::Material> Lit(Color colour, float gloss) {
    auto m = engine::Material::Create("Standard");
    m->SetColor(colour);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

std::shared_ptr<engine::Material> Board() {
    return kit::Cached<engine::Material>("darts", "board", [] {
        constexpr int kSize = 512;
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(kit::PaintTexture(kSize, kSize, [](float px, float py) {
            // Pixels 0 to 512 map to -1 to 1, the range BoardAt expects, with 256 at the centre.
            // The corners beyond the circle are plain black, without grain.
            const float x = px / kSize * 2 - 1, y = py / kSize * 2 - 1;
            if (x * x + y * y > 1) return kBlack;
            // Sisal fibres give the face its grain.
            return Shade(BoardAt(x, y), 0.9f + 0.12f * kit::Hash01(static_cast<int>(px), static_cast<int>(py), 5));
        }));
        m->SetFloat("_Glossiness", 0.05f);
        return m;
    });
}

std::shared_ptr<engine::Material> Wall() {
    return kit::Cached<engine::Material>("darts", "wall", [] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(kit::PaintTexture(256, 256, [](float x, float y) {
            // Upright boards painted green, with their joints and a little wear.
            const float plank = std::fmod(x, 32.f);
            // Noise changes ten times more slowly along y than along x, which draws the grain into
            // upright streaks. Adding 3 per 32-pixel board shifts the pattern, so streaks break at
            // the joints instead of running across them.
            const float grain = kit::Fbm(x * 0.05f, y * 0.005f + std::floor(x / 32) * 3, 21);
            Color c = Shade(kWall, 0.85f + 0.25f * grain);
            if (plank < 1.5f) c = Shade(kWall, 0.45f);
            return c;
        }));
        m->SetFloat("_Glossiness", 0.15f);
        return m;
    });
}

std::shared_ptr<engine::Material> Flight() {
    return kit::Cached<engine::Material>("darts", "flight", [] {
        auto m = engine::Material::Create("Standard");
        m->SetMainTexture(kit::PaintTexture(64, 64, [](float x, float y) {
            // A red flight with a white flash.
            const float d = std::abs(x - 32) + std::abs(y - 32) * 0.6f;
            // The sum describes a diamond around (32, 32), reaching 12 pixels sideways and 20 up
            // and down, since 20 * 0.6 = 12.
            return d < 12 ? Color(1, 1, 1, 1) : Color(0.85f, 0.12f, 0.16f, 1);
        }));
        m->SetFloat("_Glossiness", 0.4f);
        return m;
    });
}

std::vector<std::shared_ptr<engine::AudioClip>> Swishes() {
    std::vector<std::shared_ptr<engine::AudioClip>> out;
    for (int k = 0; k < 3; ++k)
        out.push_back(kit::Cached<engine::AudioClip>("darts", "swish" + std::to_string(k), [k] {
            // Each step of k makes the sound longer and higher: k = 2 gives 0.30 s between 800 and
            // 3600 Hz. k is also part of the cache key, without which the three would share one
            // entry.
            return engine::synth::Whoosh({.seconds = 0.22f + 0.04f * k,
                                          .lowHz = 500.f + 150.f * k,
                                          .highHz = 2600.f + 500.f * k,
                                          .volume = 0.5f,
                                          .seed = static_cast<uint32_t>(31 + k)},
                                         "DartSwish" + std::to_string(k));
        }));
    return out;
}

std::shared_ptr<engine::AudioClip> Hit() {
    return kit::Cached<engine::AudioClip>("darts", "hit", [] {
        // The dull thud of the point going into fibre, with the barrel's short ring.
        auto thud = engine::synth::Thump({.seconds = 0.16f, .frequency = 170, .noise = 0.55f, .seed = 33}, "");
        auto tick = engine::synth::Click({.seconds = 0.02f, .frequency = 2400, .volume = 0.6f, .seed = 34}, "");
        // The thud is copied so the tick can be mixed into it. The loop ends with the shorter
        // clip, so the 0.02 s tick colours only the start of the 0.16 s thud; the level is set
        // after the sum, whose peak is not known before.
        std::vector<float> s(thud->data());
        const auto& b = tick->data();
        for (size_t i = 0; i < s.size() && i < b.size(); ++i) s[i] += b[i] * 0.5f;
        return engine::synth::Normalised("DartHit", std::move(s), 0.9f);
    });
}

std::shared_ptr<engine::AudioClip> Applause() {
    return kit::Cached<engine::AudioClip>("darts", "applause", [] {
        // A small crowd: a few hundred hand claps, thick at first and thinning out.
        const int rate = engine::synth::kSampleRate;
        const float seconds = 1.8f;
        std::vector<float> s(static_cast<size_t>(seconds * rate));
        const int claps = 260;
        for (int c = 0; c < claps; ++c) {
            const float u = kit::Hash01(c, 1, 41);
            // Squaring u crowds the claps towards the start: u = 0.5 lands at 0.38 s, a quarter of
            // the way to the latest possible start at 1.53 s.
            const float at = seconds * 0.85f * u * u;
            const float loud = 0.4f + 0.6f * kit::Hash01(c, 2, 41);
            const float bright = 0.3f + 0.6f * kit::Hash01(c, 3, 41);
            const size_t start = static_cast<size_t>(at * rate);
            float low = 0;
            // After 900 samples the decay has fallen to about 0.004, so the cut is not heard. The
            // second condition keeps a late clap from writing past the buffer.
            for (size_t i = 0; i < 900 && start + i < s.size(); ++i) {
                const float n = kit::Hash01(c, static_cast<int>(i) + 7, 43) * 2 - 1;
                // A one-pole low-pass filter: low covers the share bright of the gap to each new
                // noise value, so a small share gives a duller clap.
                low += (n - low) * bright;  // each pair of hands its own colour
                s[start + i] += low * loud * std::exp(-static_cast<float>(i) / 160.f);
            }
        }
        for (size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            // Fades in over 0.05 s and out over the last 0.6 s; at t = 1.5 the gain is 0.5.
            // Starting and ending near zero avoids a click.
            s[i] *= std::min(1.f, t / 0.05f) * std::min(1.f, (seconds - t) / 0.6f);
        }
        return engine::synth::Normalised("DartApplause", std::move(s), 0.6f);
    });
}

void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.28f, 0.45f, 0.42f), Color(0.1f, 0.2f, 0.19f));
    p.UseUnits();
    const engine::Vector2 c{0.5f, 0.5f};
    p.Circle(c, 0.4f, Paint::Solid(kBlack));
    // Twenty wedges from the centre, then the rings over them.
    for (int k = 0; k < 20; ++k) {
        // The half-step offset centres wedge 0 straight up, from -9 to 9 degrees, and sin for x
        // with cos for y runs clockwise, both as in BoardAt.
        const float a0 = (k - 0.5f) * 2 * kPi / 20, a1 = (k + 0.5f) * 2 * kPi / 20;
        auto wedge = [&](float r0, float r1, Color col) {
            p.Polygon({{c.x + r0 * std::sin(a0), c.y + r0 * std::cos(a0)},
                       {c.x + r1 * std::sin(a0), c.y + r1 * std::cos(a0)},
                       {c.x + r1 * std::sin(a1), c.y + r1 * std::cos(a1)},
                       {c.x + r0 * std::sin(a1), c.y + r0 * std::cos(a1)}},
                      Paint::Solid(col));
        };
        const bool even = k % 2 == 0;
        const float R = 0.32f;
        // With an inner radius of 0 two corners meet at the centre and the wedge becomes a
        // triangle. It has to be drawn before the treble band, which lies on top of it.
        wedge(0, R * kDoubleIn, even ? kBlack : kCream);
        wedge(R * kTrebleIn, R * kTrebleOut, even ? kRed : kGreen);
        wedge(R * kDoubleIn, R * kDoubleOut, even ? kRed : kGreen);
    }
    p.Circle(c, 0.32f * kOuterBull, Paint::Solid(kGreen));
    // The bull is enlarged by half to show at icon size; at 0.013 it still fits inside the outer
    // bull's 0.022.
    p.Circle(c, 0.32f * kBull * 1.5f, Paint::Solid(kRed));
    // A dart stuck in the bull, its flight towards the viewer's top right.
    p.Line({0.5f, 0.5f}, {0.66f, 0.66f}, 0.03f, Paint::Solid(Color(0.75f, 0.76f, 0.8f)));
    p.Line({0.66f, 0.66f}, {0.76f, 0.76f}, 0.016f, Paint::Solid(Color(0.2f, 0.2f, 0.22f)));
    p.Polygon({{0.74f, 0.74f}, {0.9f, 0.8f}, {0.86f, 0.86f}, {0.8f, 0.9f}}, Paint::Solid(Color(0.85f, 0.12f, 0.16f)));
}

}  // namespace games::darts::art
