/*
 * Paints the sprites and synthesises the sound clips of a card game in code. The card drawings
 * share one unit system: x runs from 0 to 1 across the width and y upwards from 0 to kAspect, with
 * kMid at the centre. Shapes are laid down in painting order, later ones covering earlier ones, so
 * swapping two calls can change the picture. The functions that return a sprite or clip pass their
 * work to kit::Cached under a name, with the argument added where there is one; DrawIcon paints
 * straight onto the painter it is given.
 */
#include "games/puzzles/memorycards/memorycards_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::memorycards::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

constexpr int kCardPixelsW = 210, kCardPixelsH = 280;
// The cast keeps this from being an integer division, which would give 1 instead of 280 / 210 =
// 1.333.
constexpr float kAspect = static_cast<float>(kCardPixelsH) / kCardPixelsW;  // card height in units of its width
const Vector2 kMid{0.5f, kAspect * 0.5f};

// The card's outline: a rounded rectangle a little inside the texture.
void CardBase(Painter& p, const Paint& paint) {
    p.RoundedRect(kMid, {0.47f, kAspect * 0.5f - 0.03f}, 0.08f, paint, 0, 0.006f);
}

// Two circles form the lobes and a triangle the point; s scales the whole shape about c. The
// circles have radius 0.55 s but sit only 0.5 s from the middle, so they overlap there and leave
// no gap. The shape reaches from about 0.8 s above c to 1.1 s below it, so c is not its exact
// middle.
void Heart(Painter& p, Vector2 c, float s, const Paint& paint) {
    p.Circle({c.x - 0.5f * s, c.y + 0.25f * s}, 0.55f * s, paint, 0.005f);
    p.Circle({c.x + 0.5f * s, c.y + 0.25f * s}, 0.55f * s, paint, 0.005f);
    p.Polygon({{c.x - 1.02f * s, c.y + 0.1f * s}, {c.x + 1.02f * s, c.y + 0.1f * s}, {c.x, c.y - 1.1f * s}}, paint,
              0.02f * s, 0.005f);
}

// Draws the motif on top of a finished card front. Numbers 0 to 8 have their own case and whatever
// remains gets the tree, so a new motif needs a case before default.
void DrawPicture(Painter& p, int picture) {
    const Vector2 c = kMid;
    switch (picture) {
        case 0:  // apple
            p.Circle({c.x - 0.13f, c.y - 0.02f}, 0.2f,
                     Paint::Radial({0.36f, c.y + 0.08f}, 0.3f, Color(1.f, 0.4f, 0.35f), Color(0.78f, 0.08f, 0.1f)),
                     0.005f);
            p.Circle({c.x + 0.13f, c.y - 0.02f}, 0.2f,
                     Paint::Radial({0.56f, c.y + 0.08f}, 0.3f, Color(1.f, 0.4f, 0.35f), Color(0.78f, 0.08f, 0.1f)),
                     0.005f);
            // Fills the notch between the two halves at the bottom, while the dip at the top stays
            // open for the stalk.
            p.Circle({c.x, c.y - 0.1f}, 0.2f, Paint::Solid(Color(0.8f, 0.1f, 0.12f)), 0.005f);
            p.Line({c.x, c.y + 0.14f}, {c.x + 0.03f, c.y + 0.27f}, 0.035f, Paint::Solid(Color(0.42f, 0.26f, 0.12f)));
            p.Ellipse({c.x + 0.11f, c.y + 0.25f}, {0.1f, 0.045f}, Paint::Solid(Color(0.3f, 0.68f, 0.25f)), 25, 0.005f);
            p.Ellipse({c.x - 0.12f, c.y + 0.06f}, {0.04f, 0.07f}, Paint::Solid(Color(1, 1, 1, 0.45f)), -20, 0.02f);
            break;
        case 1:  // cherries
            // Both stalks meet at (c.x + 0.05, c.y + 0.26) under the leaf. They are painted before
            // the fruit, which covers their lower ends: a cherry's top is at c.y - 0.04, above the
            // ends at c.y - 0.12 and c.y - 0.1.
            p.Line({c.x - 0.14f, c.y - 0.12f}, {c.x + 0.05f, c.y + 0.26f}, 0.025f,
                   Paint::Solid(Color(0.36f, 0.5f, 0.18f)));
            p.Line({c.x + 0.16f, c.y - 0.1f}, {c.x + 0.05f, c.y + 0.26f}, 0.025f,
                   Paint::Solid(Color(0.36f, 0.5f, 0.18f)));
            p.Ellipse({c.x + 0.14f, c.y + 0.27f}, {0.11f, 0.05f}, Paint::Solid(Color(0.32f, 0.66f, 0.24f)), -15,
                      0.005f);
            for (float x : {-0.14f, 0.16f}) {
                p.Circle({c.x + x, c.y - 0.17f}, 0.13f,
                         Paint::Radial({c.x + x - 0.04f, c.y - 0.12f}, 0.17f, Color(0.95f, 0.2f, 0.3f),
                                       Color(0.55f, 0.02f, 0.1f)),
                         0.005f);
                p.Circle({c.x + x - 0.05f, c.y - 0.12f}, 0.03f, Paint::Solid(Color(1, 1, 1, 0.6f)), 0.015f);
            }
            break;
        case 2:  // star
            p.Star(c, 0.36f, 0.16f, 5,
                   Paint::Radial({c.x, c.y + 0.05f}, 0.4f, Color(1.f, 0.95f, 0.55f), Color(1.f, 0.66f, 0.08f)), 90,
                   0.006f);
            p.Star({c.x - 0.05f, c.y + 0.06f}, 0.1f, 0.05f, 5, Paint::Solid(Color(1, 1, 1, 0.5f)), 90, 0.02f);
            break;
        case 3:  // heart
            // Raised by 0.03 to centre the shape: at s = 0.22 it reaches 0.176 up and 0.242 down,
            // so its middle lies 0.033 below the point passed in.
            Heart(p, {c.x, c.y + 0.03f}, 0.22f,
                  Paint::Radial({c.x - 0.1f, c.y + 0.12f}, 0.4f, Color(1.f, 0.5f, 0.7f), Color(0.86f, 0.1f, 0.4f)));
            p.Circle({c.x - 0.12f, c.y + 0.12f}, 0.04f, Paint::Solid(Color(1, 1, 1, 0.55f)), 0.02f);
            break;
        case 4:  // sun
            // Twelve rays 30 degrees apart close the circle. They start at 0.22, just outside the
            // disc's radius of 0.2.
            for (int k = 0; k < 12; ++k) {
                const float a = k * 30.f * 3.14159265f / 180.f;
                p.Line({c.x + std::cos(a) * 0.22f, c.y + std::sin(a) * 0.22f},
                       {c.x + std::cos(a) * 0.36f, c.y + std::sin(a) * 0.36f}, 0.04f,
                       Paint::Solid(Color(1.f, 0.62f, 0.1f)));
            }
            p.Circle(
                c, 0.2f,
                Paint::Radial({c.x - 0.05f, c.y + 0.05f}, 0.25f, Color(1.f, 0.95f, 0.45f), Color(1.f, 0.72f, 0.12f)),
                0.005f);
            break;
        case 5:  // moon and a little star
            p.Circle(c, 0.28f,
                     Paint::Radial({c.x - 0.08f, c.y}, 0.3f, Color(1.f, 0.96f, 0.7f), Color(0.95f, 0.8f, 0.3f)),
                     0.005f);
            // Cuts the crescent by painting over the disc in the card's own colour. The value is
            // close to the gradient in Face at this height, so a change to that gradient has to be
            // repeated here or the cut shows as a patch. The star comes afterwards because this
            // circle would cover part of it.
            p.Circle({c.x + 0.14f, c.y + 0.1f}, 0.24f, Paint::Solid(Color(0.98f, 0.96f, 0.9f)), 0.005f);
            p.Star({c.x + 0.2f, c.y - 0.16f}, 0.08f, 0.035f, 5, Paint::Solid(Color(0.3f, 0.45f, 0.85f)), 90, 0.005f);
            break;
        case 6:  // fish
            // The tail goes first, so that the body, which reaches to c.x + 0.21, covers the
            // tail's tip at c.x + 0.14.
            p.Polygon({{c.x + 0.14f, c.y}, {c.x + 0.36f, c.y + 0.16f}, {c.x + 0.36f, c.y - 0.16f}},
                      Paint::Solid(Color(0.1f, 0.55f, 0.85f)), 0.02f, 0.005f);
            p.Ellipse({c.x - 0.05f, c.y}, {0.26f, 0.16f},
                      Paint::Linear({c.x, c.y + 0.16f}, Color(0.3f, 0.8f, 1.f), {c.x, c.y - 0.16f},
                                    Color(0.05f, 0.4f, 0.75f)),
                      0, 0.005f);
            p.Circle({c.x - 0.17f, c.y + 0.04f}, 0.04f, Paint::Solid(Color::white), 0.005f);
            p.Circle({c.x - 0.17f, c.y + 0.04f}, 0.02f, Paint::Solid(Color(0.05f, 0.05f, 0.1f)), 0.005f);
            p.Arc({c.x - 0.02f, c.y}, 0.1f, 0.02f, -60, 60, Paint::Solid(Color(1, 1, 1, 0.5f)));
            // The bubbles grow as they rise: radii 0.025, 0.033 and 0.041 at heights 0.16, 0.25
            // and 0.34 above the centre.
            for (int k = 0; k < 3; ++k)
                p.Ring({c.x - 0.32f + 0.03f * k, c.y + 0.16f + 0.09f * k}, 0.025f + 0.008f * k, 0.01f,
                       Paint::Solid(Color(0.3f, 0.7f, 0.95f)));
            break;
        case 7:  // flower
            p.Line({c.x, c.y - 0.36f}, {c.x, c.y}, 0.035f, Paint::Solid(Color(0.3f, 0.62f, 0.24f)));
            p.Ellipse({c.x + 0.09f, c.y - 0.24f}, {0.09f, 0.04f}, Paint::Solid(Color(0.36f, 0.7f, 0.28f)), 30, 0.005f);
            for (int k = 0; k < 6; ++k) {
                const float a = k * 60.f * 3.14159265f / 180.f;
                // The petal's angle is passed in degrees, while std::cos and std::sin need the
                // radians in a. Turning each petal by its own angle makes it point outwards, and
                // the yellow disc painted last hides the inner ends.
                p.Ellipse({c.x + std::cos(a) * 0.12f, c.y + 0.08f + std::sin(a) * 0.12f}, {0.1f, 0.06f},
                          Paint::Solid(Color(0.78f, 0.45f, 0.95f)), k * 60.f, 0.005f);
            }
            p.Circle({c.x, c.y + 0.08f}, 0.07f, Paint::Solid(Color(1.f, 0.84f, 0.2f)), 0.005f);
            break;
        case 8:  // mushroom
            p.RoundedRect({c.x, c.y - 0.15f}, {0.08f, 0.15f}, 0.05f, Paint::Solid(Color(0.98f, 0.92f, 0.8f)), 0,
                          0.005f);
            // The cap's lower edge lies at c.y - 0.02, just below the top of the stem at c.y, so
            // the two join without a gap.
            p.Polygon({{c.x - 0.32f, c.y - 0.02f},
                       {c.x + 0.32f, c.y - 0.02f},
                       {c.x + 0.22f, c.y + 0.2f},
                       {c.x, c.y + 0.28f},
                       {c.x - 0.22f, c.y + 0.2f}},
                      Paint::Radial({c.x, c.y + 0.2f}, 0.4f, Color(1.f, 0.35f, 0.3f), Color(0.78f, 0.1f, 0.1f)), 0.04f,
                      0.005f);
            for (const Vector2 d :
                 {Vector2{-0.14f, 0.12f}, Vector2{0.1f, 0.18f}, Vector2{0.2f, 0.05f}, Vector2{-0.02f, 0.04f}})
                p.Circle({c.x + d.x, c.y + d.y}, 0.04f, Paint::Solid(Color::white), 0.005f);
            break;
        default:  // pine tree
            p.RoundedRect({c.x, c.y - 0.3f}, {0.05f, 0.07f}, 0.01f, Paint::Solid(Color(0.5f, 0.32f, 0.16f)));
            for (int k = 0; k < 3; ++k) {
                // Tiers go from the widest at the bottom to the narrowest at the top: half-widths
                // 0.3, 0.23 and 0.16. Each is 0.24 tall but only 0.17 above the one before, so it
                // overlaps that one by 0.07.
                const float y = c.y - 0.22f + 0.17f * k, w = 0.3f - 0.07f * k;
                p.Polygon(
                    {{c.x - w, y}, {c.x + w, y}, {c.x, y + 0.24f}},
                    Paint::Linear({c.x, y + 0.24f}, Color(0.3f, 0.7f, 0.3f), {c.x, y}, Color(0.08f, 0.42f, 0.18f)),
                    0.02f, 0.005f);
            }
            break;
    }
}

// Repeats a small pattern over the back's inner field.
void BackPattern(Painter& p, int design) {
    const Vector2 half{0.39f, kAspect * 0.5f - 0.11f};
    static const Color kFields[] = {Color(0.78f, 0.12f, 0.16f), Color(0.12f, 0.3f, 0.7f), Color(0.1f, 0.5f, 0.3f),
                                    Color(0.45f, 0.18f, 0.6f)};
    // The table holds four colours, so kBackDesigns may be at most 4 and design must not be
    // negative, or the index leaves the array. A further design needs a colour here as well as a
    // pattern below.
    const Color field = kFields[design % kBackDesigns];
    const Color light = Color::Lerp(field, Color::white, 0.35f);
    p.RoundedRect(kMid, half, 0.05f, Paint::Solid(field), 0, 0.004f);
    switch (design % kBackDesigns) {
        case 0:  // diamonds
            // The grid runs a little past the field: the column at i = 4 reaches 0.36 + 0.045 =
            // 0.405 from the middle, where the field ends at 0.39. The parity test also holds for
            // negative sums, since an odd one leaves -1 and not 0.
            for (int i = -4; i <= 4; ++i)
                for (int j = -6; j <= 6; ++j)
                    if ((i + j) % 2 == 0)
                        p.Polygon({{kMid.x + i * 0.09f, kMid.y + j * 0.09f - 0.045f},
                                   {kMid.x + i * 0.09f + 0.045f, kMid.y + j * 0.09f},
                                   {kMid.x + i * 0.09f, kMid.y + j * 0.09f + 0.045f},
                                   {kMid.x + i * 0.09f - 0.045f, kMid.y + j * 0.09f}},
                                  Paint::Solid(light), 0, 0.004f);
            break;
        case 1:  // rays from the middle
            // Sixteen rays 22.5 degrees apart. The length 0.7 is more than the 0.68 from the
            // middle to a corner of the field, so the diagonals are filled too.
            for (int k = 0; k < 16; ++k) {
                const float a = k * 22.5f * 3.14159265f / 180.f;
                p.Line(kMid, {kMid.x + std::cos(a) * 0.7f, kMid.y + std::sin(a) * 0.7f}, 0.03f, Paint::Solid(light));
            }
            p.Circle(kMid, 0.12f, Paint::Solid(Color(1.f, 0.86f, 0.4f)), 0.005f);
            break;
        case 2:  // checks
            // Squares with a half-size of 0.035 on a 0.07 pitch touch at their corners, so
            // changing one number means changing the other.
            for (int i = -5; i <= 5; ++i)
                for (int j = -7; j <= 7; ++j)
                    if ((i + j) % 2 == 0)
                        p.RoundedRect({kMid.x + i * 0.07f, kMid.y + j * 0.07f}, {0.035f, 0.035f}, 0,
                                      Paint::Solid(light));
            break;
        default:  // dots
            // Odd rows shift by half the 0.09 pitch. For negative odd rows j % 2 is -1, which also
            // counts as true, so the shift continues below the middle.
            for (int i = -4; i <= 4; ++i)
                for (int j = -6; j <= 6; ++j)
                    p.Circle({kMid.x + i * 0.09f + (j % 2 ? 0.045f : 0.f), kMid.y + j * 0.08f}, 0.025f,
                             Paint::Solid(light), 0.004f);
            break;
    }
    // The white margin framed round the field hides the pattern's ragged ends.
    p.Fill(
        [half](Vector2 q) {
            // Distances are negative inside a shape, so the maximum of the outer one and the
            // negated inner one is negative only in the ring between them. At 0.43 to the right of
            // the middle the values are -0.04 and -0.04, so it is painted; at the middle the
            // second is 0.39, so the field stays visible.
            return std::max(Painter::BoxDistance(q, kMid, {0.47f, kAspect * 0.5f - 0.03f}, 0.08f),
                            -Painter::BoxDistance(q, kMid, half, 0.05f));
        },
        engine::Rect(0, 0, 1, kAspect), Paint::Solid(Color(0.97f, 0.96f, 0.93f)), 0.004f);
}

}  // namespace

// The name uses the number as given, while the motif uses its remainder by kFaces, so two numbers
// that differ by kFaces show the same motif under separate names.
std::shared_ptr<engine::Sprite> Face(int picture) {
    return kit::Cached<engine::Sprite>("memorycards", "face" + std::to_string(picture), [picture] {
        Painter p(kCardPixelsW, kCardPixelsH);
        p.UseUnits();
        CardBase(p, Paint::Solid(Color(0.75f, 0.72f, 0.66f)));
        // Inset by 0.015 from the base on all sides, which leaves a darker rim about 3 pixels
        // wide.
        p.RoundedRect(kMid, {0.455f, kAspect * 0.5f - 0.045f}, 0.07f,
                      Paint::Linear({0, kAspect}, Color(1.f, 0.99f, 0.95f), {0, 0}, Color(0.95f, 0.92f, 0.85f)));
        DrawPicture(p, picture % kFaces);
        // Pixels per world unit, chosen so that the 210-pixel texture comes out kCardWidth wide.
        // Back uses the same value, so both sides of a card have the same size.
        return p.ToSprite(kCardPixelsW / kCardWidth);
    });
}

std::shared_ptr<engine::Sprite> Back(int design) {
    return kit::Cached<engine::Sprite>("memorycards", "back" + std::to_string(design), [design] {
        Painter p(kCardPixelsW, kCardPixelsH);
        p.UseUnits();
        CardBase(p, Paint::Solid(Color(0.96f, 0.95f, 0.92f)));
        BackPattern(p, design);
        return p.ToSprite(kCardPixelsW / kCardWidth);
    });
}

// A wooden rim with a felt field inset by 0.03. At 270 / 11 pixels per unit the sprite is 11 units
// wide and about 19.6 high. The threads lean by the full height, so k has to start far to the
// left, at -40, for them to cover the upper left corner as well.
std::shared_ptr<engine::Sprite> Table() {
    return kit::Cached<engine::Sprite>("memorycards", "table", [] {
        const int w = 270, h = 480;
        Painter p(w, h);
        p.UseUnits();
        const float top = static_cast<float>(h) / w;
        p.RoundedRect({0.5f, top * 0.5f}, {0.5f, top * 0.5f}, 0,
                      Paint::Linear({0, top}, Color(0.45f, 0.27f, 0.14f), {0, 0}, Color(0.3f, 0.17f, 0.08f)));
        p.RoundedRect({0.5f, top * 0.5f}, {0.47f, top * 0.5f - 0.03f}, 0.05f,
                      Paint::Radial({0.5f, top * 0.5f}, 1.0f, Color(0.16f, 0.52f, 0.32f), Color(0.06f, 0.3f, 0.18f)));
        // The felt's weave: faint diagonal threads.
        for (int k = -40; k < 40; ++k)
            p.Line({0.05f + k * 0.05f, 0.05f}, {0.05f + k * 0.05f + top, top - 0.05f}, 0.004f,
                   Paint::Solid(Color(1, 1, 1, 0.025f)));
        p.Mask([top](Vector2 q) { return Painter::BoxDistance(q, {0.5f, top * 0.5f}, {0.5f, top * 0.5f}, 0); });
        return p.ToSprite(w / 11.f);
    });
}

std::shared_ptr<engine::Sprite> CardShadow() {
    return kit::Cached<engine::Sprite>("memorycards", "shadow", [] {
        Painter p(120, 150);
        p.UseUnits();
        // The soft edge needs room: 0.4 + 0.07 stays below the half-width 0.5 and 0.52 + 0.07
        // below the half-height 0.625, so the blur is not cut off at the texture's border.
        p.RoundedRect({0.5f, 0.625f}, {0.4f, 0.52f}, 0.08f, Paint::Solid(Color(0, 0, 0, 0.4f)), 0, 0.07f);
        // The texture is 1.2 card widths wide and the shadow fills 0.8 of it, which makes 0.96 of
        // a card width, slightly more than the 0.94 of the painted card.
        return p.ToSprite(120.f / (kCardWidth * 1.2f));
    });
}

// Four slaps of 0.08 s, each followed by 0.07 s of silence, give one slap per 0.15 s, the same
// interval at which Deal sends in the holders. Change both together to keep them in step.
std::shared_ptr<engine::AudioClip> Placing() {
    return kit::Cached<engine::AudioClip>("memorycards", "placing", [] {
        std::vector<float> samples;
        const int rate = 44100;
        for (int k = 0; k < 4; ++k) {
            auto slap = engine::synth::Thump({.seconds = 0.08f,
                                              .frequency = 220,
                                              .noise = 0.8f,
                                              .volume = 0.5f,
                                              .seed = static_cast<uint32_t>(30 + k)});
            // Refers to samples held by slap, so slap has to live until they have been copied.
            const std::vector<float>& s = slap->data();
            samples.insert(samples.end(), s.begin(), s.end());
            samples.resize(samples.size() + static_cast<size_t>(rate * 0.07f), 0.f);
        }
        return engine::synth::Normalised("MemoryCardsPlacing", std::move(samples), 0.6f);
    });
}

std::shared_ptr<engine::AudioClip> SingleFlip() {
    return kit::Cached<engine::AudioClip>("memorycards", "flip", [] {
        return engine::synth::Whoosh({.seconds = 0.12f, .lowHz = 900, .highHz = 5000, .volume = 0.5f, .seed = 41},
                                     "MemoryCardsFlip");
    });
}

std::shared_ptr<engine::AudioClip> DoubleFlip() {
    return kit::Cached<engine::AudioClip>("memorycards", "doubleflip", [] {
        auto one = engine::synth::Whoosh({.seconds = 0.1f, .lowHz = 700, .highHz = 4200, .volume = 0.5f, .seed = 42});
        auto two = engine::synth::Whoosh({.seconds = 0.1f, .lowHz = 800, .highHz = 4600, .volume = 0.5f, .seed = 43});
        std::vector<float> samples = one->data();
        // A pause of 1800 samples, about 0.04 s at 44100 a second, separates the two sweeps so
        // that they are heard as two cards. The second sweep is pitched slightly higher.
        samples.resize(samples.size() + 1800, 0.f);
        const std::vector<float>& second = two->data();
        samples.insert(samples.end(), second.begin(), second.end());
        return engine::synth::Normalised("MemoryCardsDoubleFlip", std::move(samples), 0.55f);
    });
}

std::shared_ptr<engine::AudioClip> Shuffling() {
    return kit::Cached<engine::AudioClip>("memorycards", "shuffling", [] {
        std::vector<float> samples;
        for (int k = 0; k < 14; ++k) {
            // The pitch climbs from 2200 to 2560 Hz over five ticks and then starts again, and the
            // seed changes with k, so the ticks don't sound like one repeated sample.
            auto tick = engine::synth::Click({.seconds = 0.02f,
                                              .frequency = 2200.f + 90.f * (k % 5),
                                              .volume = 0.5f,
                                              .seed = static_cast<uint32_t>(50 + k)});
            const std::vector<float>& s = tick->data();
            samples.insert(samples.end(), s.begin(), s.end());
            samples.resize(samples.size() + 1200, 0.f);
        }
        return engine::synth::Normalised("MemoryCardsShuffling", std::move(samples), 0.5f);
    });
}

void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.2f, 0.6f, 0.38f), Color(0.06f, 0.3f, 0.18f));
    // Layers a shadow, a light card and a coloured inner panel, all turned by the same angle. The
    // panel is 0.03 smaller on each side, which leaves the card's border visible.
    auto card = [&](Vector2 c, float angle, Color fill) {
        p.RoundedRect({c.x + 0.015f, c.y - 0.02f}, {0.15f, 0.2f}, 0.03f, Paint::Solid(Color(0, 0, 0, 0.3f)), angle,
                      0.02f);
        p.RoundedRect(c, {0.15f, 0.2f}, 0.03f, Paint::Solid(Color(0.98f, 0.97f, 0.93f)), angle);
        p.RoundedRect(c, {0.12f, 0.17f}, 0.02f, Paint::Solid(fill), angle);
    };
    // Painted from left to right: the centres are 0.26 apart and the cards 0.3 wide, so each one
    // overlaps the card before it.
    card({0.24f, 0.46f}, 10, Color(0.78f, 0.12f, 0.16f));
    card({0.5f, 0.52f}, 0, Color(0.99f, 0.97f, 0.92f));
    card({0.76f, 0.46f}, -10, Color(0.99f, 0.97f, 0.92f));
    Heart(p, {0.5f, 0.54f}, 0.07f, Paint::Solid(Color(0.9f, 0.15f, 0.42f)));
    Heart(p, {0.76f, 0.48f}, 0.07f, Paint::Solid(Color(0.9f, 0.15f, 0.42f)));
}

}  // namespace games::memorycards::art
