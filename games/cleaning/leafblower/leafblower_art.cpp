/*
 * Paints the garden, leaf, shadow, blower and puff textures and synthesises the motor loop, in
 * code rather than from asset files. Each function hands kit::Cached a key and a lambda that does
 * the work, with kArt as the shared group, so the keys must stay distinct within it. The garden is
 * laid out in world units through ToPx, from the same view and lawn constants the scene uses,
 * which keeps the painted lawn lined up with the lawn the leaves are tested against. Painting runs
 * back to front: later shapes cover earlier ones.
 */
#include "games/cleaning/leafblower/leafblower_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/painter.h"
#include "engine/audio/synth.h"
#include "games/common/procedural.h"

namespace games::leafblower::art {

namespace {

using kit::Hash01;

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Texture2D;
using engine::Vector2;

// Where this game's drawn art is kept for the run.
constexpr std::string_view kArt = "leafblower";

// The canvas size below follows from this scale: 10.8 by 19.2 world units at 50 texels each give
// 540 by 960. Change the scale or the view size and kW and kH must change too.
constexpr float kPx = 50.f;  // garden texels a world unit
constexpr int kW = 540, kH = 960;

// Maps world x and z to canvas texels, with z growing up the picture. The view's left edge x =
// -5.4 gives 0 and its bottom edge z = 0.5 - 9.6 = -9.1 gives 0; z = 10.1 gives 960.
Vector2 ToPx(float x, float z) {
    return {(x + kViewWidth * 0.5f) * kPx, (z - kViewCentreZ + kViewHeight * 0.5f) * kPx};
}

}  // namespace

std::shared_ptr<Texture2D> Garden() {
    return kit::Cached<Texture2D>(kArt, "garden", [] {
        Painter p(kW, kH, Color(0.55f, 0.52f, 0.48f, 1));
        // Paving all round, in staggered slabs.
        for (int row = 0; row < 40; ++row)
            for (int col = -1; col < 12; ++col) {
                // Odd rows shift by half a slab. Columns start at -1 so the left edge stays
                // covered: in an odd row that slab is centred on x = 0. The pitch of 50 by 25
                // against slabs of 46 by 22 leaves the base colour showing as joints.
                float x = col * 50.f + (row % 2) * 25.f + 25.f, y = row * 25.f + 12.f;
                float n = Hash01(row, col, 3);
                p.RoundedRect({x, y}, {23, 11}, 3,
                              Paint::Solid(Color(0.66f + 0.08f * n, 0.63f + 0.07f * n, 0.58f + 0.06f * n)));
            }
        // The flower bed along the top and the deck along the bottom.
        Vector2 bedA = ToPx(-5.4f, kLawnMaxZ + 0.35f), bedB = ToPx(5.4f, 10.2f);
        // RoundedRect takes a centre and half sizes, hence the two halvings. The bed starts at
        // texel 822.5 and runs to 965, just past the canvas top, so no gap shows there.
        p.RoundedRect((bedA + bedB) * 0.5f, (bedB - bedA) * 0.5f, 0, Paint::Solid(Color(0.36f, 0.25f, 0.16f)));
        for (int k = 0; k < 90; ++k) {
            // Hash01 depends just on its arguments, so the garden comes out alike on each run. The
            // second argument picks a separate stream for x, y, size and shade; reusing one would
            // tie those values together.
            Vector2 c(Hash01(k, 1, 5) * kW, bedA.y + 10 + Hash01(k, 2, 5) * (bedB.y - bedA.y - 20));
            p.Circle(c, 9 + 6 * Hash01(k, 3, 5), Paint::Solid(Color(0.2f, 0.45f + 0.15f * Hash01(k, 4, 5), 0.2f)));
        }
        for (int k = 0; k < 60; ++k) {
            Vector2 c(Hash01(k, 6, 5) * kW, bedA.y + 12 + Hash01(k, 7, 5) * (bedB.y - bedA.y - 24));
            // The hue starts at 0.9 and may pass 1, so fmod wraps it: a hash of 0.5 gives 1.075,
            // which becomes 0.075. Blooms thus range from pink through red to yellow.
            Color bloom = Color::HSVToRGB(std::fmod(0.9f + 0.35f * Hash01(k, 8, 5), 1.f), 0.6f, 1.f);
            for (int petal = 0; petal < 5; ++petal) {
                float a = petal * 72.f * engine::Mathf::Deg2Rad;
                p.Circle(c + Vector2(std::cos(a), std::sin(a)) * 5.f, 4.5f, Paint::Solid(bloom));
            }
            p.Circle(c, 3, Paint::Solid(Color(1, 0.9f, 0.4f)));
        }
        Vector2 deckA = ToPx(-5.4f, -9.2f), deckB = ToPx(5.4f, kLawnMinZ - 0.35f);
        // Boards start at texel -5 and step by 22, so the last one starts at 105 and ends at 125,
        // beyond the deck's nominal end of 112.5. The lawn's edging is painted later and covers
        // the overrun where the two meet.
        for (float y = deckA.y; y < deckB.y; y += 22.f) {
            p.RoundedRect({kW * 0.5f, y + 10}, {kW * 0.5f, 10}, 2,
                          Paint::Linear({0, y + 20}, Color(0.72f, 0.5f, 0.3f), {0, y}, Color(0.58f, 0.38f, 0.22f)));
            p.RoundedRect({kW * 0.5f, y + 0.5f}, {kW * 0.5f, 1}, 0, Paint::Solid(Color(0.35f, 0.22f, 0.12f)));
        }
        // The lawn in its stone edging, mown in stripes.
        Vector2 lawnA = ToPx(kLawnMinX, kLawnMinZ), lawnB = ToPx(kLawnMaxX, kLawnMaxZ);
        Vector2 lawnC = (lawnA + lawnB) * 0.5f, half = (lawnB - lawnA) * 0.5f;
        // The edging is two larger rectangles under the grass: a light one 14 texels wider on each
        // side, then a darker one 4 wider that reads as the groove beside the lawn.
        p.RoundedRect(lawnC, half + Vector2(14, 14), 10, Paint::Solid(Color(0.78f, 0.76f, 0.7f)));
        p.RoundedRect(lawnC, half + Vector2(4, 4), 6, Paint::Solid(Color(0.5f, 0.48f, 0.44f)));
        p.RoundedRect(lawnC, half, 4, Paint::Solid(Color(0.36f, 0.62f, 0.26f)));
        const int stripes = 8;
        for (int s = 0; s < stripes; ++s) {
            // The lawn spans texels 40 to 500, so each of the eight stripes is 57.5 wide. Both
            // edges come from the same formula, so one stripe ends exactly where the next begins.
            float x0 = lawnA.x + (lawnB.x - lawnA.x) * s / stripes,
                  x1 = lawnA.x + (lawnB.x - lawnA.x) * (s + 1) / stripes;
            Color c = s % 2 ? Color(0.33f, 0.58f, 0.24f) : Color(0.4f, 0.67f, 0.29f);
            p.RoundedRect({(x0 + x1) * 0.5f, lawnC.y}, {(x1 - x0) * 0.5f, half.y}, 0, Paint::Solid(c));
        }
        for (int k = 0; k < 2600; ++k) {
            // Blades are rooted inside the lawn and rise 3.5 texels, so one at the top edge still
            // ends within the 4-texel groove.
            Vector2 c(lawnA.x + Hash01(k, 1, 9) * (lawnB.x - lawnA.x), lawnA.y + Hash01(k, 2, 9) * (lawnB.y - lawnA.y));
            float t = Hash01(k, 3, 9);
            p.Line(c, c + Vector2(2.f * (Hash01(k, 4, 9) - 0.5f), 3.5f), 1.1f,
                   Paint::Solid(t > 0.5f ? Color(0.5f, 0.78f, 0.36f, 0.7f) : Color(0.22f, 0.45f, 0.16f, 0.6f)));
        }
        return p.ToTexture();
    });
}

std::shared_ptr<Texture2D> LeafShape(int kind) {
    // Clamped before the key is built, so an out-of-range kind shares a real kind's entry: 7
    // becomes 2 and uses "leaf2", and -1 becomes 0.
    kind = std::clamp(kind, 0, kLeafKinds - 1);
    return kit::Cached<Texture2D>(kArt, "leaf" + std::to_string(kind), [kind] {
        Painter p(128, 128);
        p.UseUnits();
        const Color body(1, 1, 1), vein(0.62f, 0.58f, 0.5f), edge(0.8f, 0.76f, 0.7f);
        std::vector<Vector2> outline;
        if (kind == 0) {  // maple: five lobes with points
            for (int k = 0; k < 60; ++k) {
                float a = engine::Mathf::PI * 0.5f + 2.f * engine::Mathf::PI * k / 60.f;
                // Gives 1 at five angles 72 degrees apart, starting straight up, and 0 midway
                // between them. The 0.6 power below lifts the middle values, 0.5 to about 0.66,
                // which fills out the lobes and narrows the notches.
                float lobe = 0.5f + 0.5f * std::cos(5.f * (a - engine::Mathf::PI * 0.5f));
                // The radius runs from 0.2 in a notch to 0.44 at a tip. Between 225 and 315
                // degrees the lobes are cut to 0.4 of their length, so the two beside the stalk
                // reach just 0.296.
                float r = 0.2f + 0.24f * std::pow(lobe, 0.6f) *
                                     (a > engine::Mathf::PI * 1.25f && a < engine::Mathf::PI * 1.75f ? 0.4f : 1.f);
                outline.push_back({0.5f + std::cos(a) * r, 0.52f + std::sin(a) * r});
            }
        } else if (kind == 1) {  // oak: a long leaf with round lobes
            for (int k = 0; k < 60; ++k) {
                float t = 2.f * engine::Mathf::PI * k / 60.f;
                // Seven ripples round the outline swing the half width between 0.156 and 0.244,
                // while the height stays a plain 0.42.
                float w = 0.2f * (1.f + 0.22f * std::cos(7.f * t));
                outline.push_back({0.5f + std::cos(t) * w, 0.5f + std::sin(t) * 0.42f});
            }
        } else {  // birch: a pointed oval with a toothed edge
            for (int k = 0; k < 60; ++k) {
                float t = 2.f * engine::Mathf::PI * k / 60.f;
                // The absolute value is needed because a negative base with a fractional power
                // gives NaN; the next line puts the side back from the cosine's sign. Odd points
                // stand 5 percent further out, 0.231 against 0.22 at the widest, which makes the
                // teeth.
                float w = 0.22f * std::pow(std::abs(std::cos(t)), 0.8f) * (1.f + 0.05f * (k % 2));
                outline.push_back({0.5f + (std::cos(t) > 0 ? w : -w), 0.5f + std::sin(t) * 0.38f});
            }
        }
        p.Polygon(outline, Paint::Solid(edge), 0.012f);
        p.Polygon(outline, Paint::Radial({0.45f, 0.6f}, 0.5f, body, Color(0.86f, 0.84f, 0.8f)));
        // The midrib starts at 0.05, below the lowest point of each outline, so its foot sticks
        // out as the stalk. On the maple the blade begins at about 0.32.
        p.Line({0.5f, 0.05f}, {0.5f, 0.82f}, 0.022f, Paint::Solid(vein));
        for (int k = 0; k < 4; ++k) {
            float y = 0.3f + 0.12f * k;
            p.Line({0.5f, y}, {0.3f, y + 0.12f}, 0.012f, Paint::Solid(vein));
            p.Line({0.5f, y}, {0.7f, y + 0.12f}, 0.012f, Paint::Solid(vein));
        }
        return p.ToTexture();
    });
}

std::shared_ptr<Texture2D> SoftShadow() {
    return kit::Cached<Texture2D>(kArt, "shadow", [] {
        Painter p(64, 64);
        p.UseUnits();
        // The gradient reaches zero alpha at the circle's own radius, so no rim shows however far
        // the quad is stretched. Leaves and blower share this picture at different sizes.
        p.Circle({0.5f, 0.5f}, 0.48f, Paint::Radial({0.5f, 0.5f}, 0.48f, Color(0, 0, 0, 0.45f), Color(0, 0, 0, 0)));
        return p.ToTexture();
    });
}

std::shared_ptr<Texture2D> BlowerTop() {
    return kit::Cached<Texture2D>(kArt, "blower", [] {
        // Drawn in texels, as UseUnits is not called here. The 1 to 2 shape matches the 1.6 by 3.2
        // quad it is shown on; another ratio would stretch the blower.
        Painter p(200, 400);
        const Color orange(0.98f, 0.5f, 0.12f), orangeDark(0.76f, 0.32f, 0.06f), black(0.12f, 0.12f, 0.13f),
            grey(0.35f, 0.36f, 0.38f);
        // The tube runs up from the motor to the nozzle at the top.
        p.RoundedRect({100, 250}, {22, 140}, 18, Paint::Linear({78, 0}, grey, {122, 0}, black));
        for (int k = 0; k < 9; ++k)
            p.RoundedRect({100, 150.f + 24 * k}, {23, 2}, 1, Paint::Solid(Color(0, 0, 0, 0.35f)));
        p.RoundedRect({100, 386}, {26, 12}, 6, Paint::Solid(orange));
        // The motor housing with its grip and the pull-cord handle.
        p.RoundedRect({100, 92}, {78, 80}, 40,
                      Paint::Radial({80, 120}, 110, Color::Lerp(orange, Color::white, 0.25f), orangeDark));
        // The tube's lower end, from 110 up, lies beneath the housing, which reaches 172. Painting
        // the housing after the tube hides that end and makes the two look joined.
        p.RoundedRect({100, 92}, {46, 50}, 20, Paint::Solid(Color(0.2f, 0.2f, 0.22f)));
        for (int k = 0; k < 5; ++k)
            p.RoundedRect({100, 62.f + 15 * k}, {36, 3}, 2, Paint::Solid(Color(0.45f, 0.46f, 0.5f)));
        p.RoundedRect({100, 178}, {40, 12}, 8, Paint::Solid(black));
        p.RoundedRect({60, 34}, {14, 8}, 4, Paint::Solid(Color(0.85f, 0.15f, 0.12f)));
        return p.ToTexture();
    });
}

std::shared_ptr<Texture2D> Puff() {
    return kit::Cached<Texture2D>(kArt, "puff", [] {
        Painter p(64, 64);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.48f, Paint::Radial({0.5f, 0.5f}, 0.48f, Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0)));
        // A faint arc over the upper half gives the round puff a crest, so its rotation in the air
        // stream can be seen.
        p.Arc({0.5f, 0.5f}, 0.26f, 0.05f, 20, 160, Paint::Solid(Color(1, 1, 1, 0.35f)));
        return p.ToTexture();
    });
}

std::shared_ptr<engine::AudioClip> MotorLoop() {
    return kit::Cached<engine::AudioClip>(kArt, "motor", [] {
        const int rate = engine::synth::kSampleRate;
        // Two seconds hold whole cycles of each tone: 220 of the 110 Hz base and 6 of the 3 Hz
        // wobble. The tonal part therefore meets itself without a click when the clip repeats; a
        // new length or pitch should keep that.
        const float seconds = 2.f;
        auto air = engine::synth::NoiseBed({.color = engine::synth::Noise::White,
                                            .seconds = seconds,
                                            .volume = 0.5f,
                                            .lowpassHz = 6000.f,
                                            .seed = 111})
                       ->data();
        std::vector<float> out(static_cast<size_t>(rate * seconds));
        for (size_t n = 0; n < out.size(); ++n) {
            float t = static_cast<float>(n) / rate;
            // A small two-stroke at 110 Hz: a buzzy saw with its second and third partials, under a rush of air.
            float saw = 0.f;
            // Six sines from 110 to 660 Hz, each weakened by its number, add up to a rounded
            // sawtooth.
            for (int h = 1; h <= 6; ++h) saw += std::sin(2.f * engine::Mathf::PI * 110.f * h * t) / h;
            float wobble = 1.f + 0.08f * std::sin(2.f * engine::Mathf::PI * 3.f * t);
            // The noise may hold fewer samples than the loop, so the index is checked and missing
            // air counts as silence.
            out[n] = 0.32f * saw * wobble + (n < air.size() ? 0.45f * air[n] : 0.f);
        }
        float top = 0.f;
        for (float v : out) top = std::max(top, std::abs(v));
        // Scales the loudest sample to 0.75, so the sum of saw and air cannot clip: a peak of 1.5
        // gives a gain of 0.5. The saw keeps the peak above zero, so the division is defined.
        for (float& v : out) v *= 0.75f / top;
        return engine::AudioClip::FromSamples("LeafBlowerMotor", std::move(out), 1, rate);
    });
}

}  // namespace games::leafblower::art
