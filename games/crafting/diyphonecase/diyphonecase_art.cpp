/*
 * Paints the game's pictures and synthesizes its sounds at run time. Coordinates are in units of
 * the canvas width with y pointing up, so a canvas twice as tall as wide runs from 0 to 2 in
 * height. Sprites and sounds go through a cache under one folder name, where the key alone tells
 * entries apart, while the three paintable case textures are made anew on each call. The case
 * parts and the lenses share one canvas size and one set of measurements, which is what makes them
 * line up when stacked. Within a picture later shapes cover earlier ones, so the order of the
 * drawing calls matters.
 */
#include "games/crafting/diyphonecase/diyphonecase_art.h"

#include <cmath>
#include <string>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::diyphonecase::art {

using engine::Color;
using engine::Paint;
using engine::Vector2;

namespace {

constexpr const char* kFolder = "diyphonecase";
// 280 by 560 pixels gives a canvas of 1 by 2 units, which is why the case is centred on (0.5, 1).
// Another ratio would put that literal centre off the middle.
constexpr int kCaseW = 280, kCaseH = 560;
// The case in units of its width: half size, corner, the camera opening's centre and half size.
const Vector2 kHalf(0.47f, 0.97f);
// With the half size below, the opening spans x 0.11 to 0.43 and y 1.50 to 1.82, in the upper left
// of the case.
const Vector2 kCamera(0.27f, 1.66f);
const Vector2 kCameraHalf(0.16f, 0.16f);

// Goes around the cache that Face uses. Spraying writes dots into the texture's own pixels, so a
// shared texture would show one holder's paint to all the others.
std::shared_ptr<engine::Texture2D> Readable(const engine::Painter& p) {
    auto tex = p.ToTexture();
    return tex;
}

// Makes a sprite once for each key. A cached key brings back the earlier sprite whatever draw
// would paint, so the key must spell out everything the picture depends on, and two different
// pictures must not share one. The inner lambda holds these parameters by reference and must
// therefore run before Face returns.
std::shared_ptr<engine::Sprite> Face(const std::string& key, int w, int h,
                                     const std::function<void(engine::Painter&)>& draw) {
    return kit::Cached<engine::Sprite>(kFolder, key, [&] {
        engine::Painter p(w, h);
        p.UseUnits();
        draw(p);
        return p.ToSprite();
    });
}

}  // namespace

std::shared_ptr<engine::Texture2D> CaseBack() {
    engine::Painter p(kCaseW, kCaseH);
    p.UseUnits();
    p.RoundedRect({0.5f, 1.f}, kHalf, 0.14f, Paint::Solid(Color::white));
    // Mask keeps the pixels where its function is negative. BoxDistance is negative inside the
    // box, so the minus sign turns the test round: the opening is cleared and the rest of the back
    // stays.
    p.Mask([](Vector2 q) { return -engine::Painter::BoxDistance(q, kCamera, kCameraHalf, 0.07f); });
    return Readable(p);
}

std::shared_ptr<engine::Texture2D> CameraRing() {
    engine::Painter p(kCaseW, kCaseH);
    p.UseUnits();
    // The outer half size is 0.16 + 0.04 = 0.2, so once the opening is cut a band 0.04 wide is
    // left around it.
    p.RoundedRect(kCamera, kCameraHalf + Vector2(0.04f, 0.04f), 0.1f, Paint::Solid(Color::white));
    // Must be the same box and corner as the cut in CaseBack, or the ring's inner edge would no
    // longer follow the hole.
    p.Mask([](Vector2 q) { return -engine::Painter::BoxDistance(q, kCamera, kCameraHalf, 0.07f); });
    return Readable(p);
}

std::shared_ptr<engine::Texture2D> Bumper() {
    engine::Painter p(kCaseW, kCaseH);
    p.UseUnits();
    p.RoundedRect({0.5f, 1.f}, kHalf + Vector2(0.025f, 0.025f), 0.16f, Paint::Solid(Color::white));
    p.Mask([](Vector2 q) {
        // The cut is 0.005 smaller than the back on each side. The rim therefore runs from 0.465
        // to 0.495 across and overlaps the back slightly, leaving no gap between the two textures.
        return -engine::Painter::BoxDistance(q, {0.5f, 1.f}, kHalf - Vector2(0.005f, 0.005f), 0.14f);
    });
    return Readable(p);
}

std::shared_ptr<engine::Sprite> Lenses() {
    return Face("lenses", kCaseW, kCaseH, [](engine::Painter& p) {
        // Fills exactly the box that CaseBack cuts out, so the dark plate shows through the
        // opening edge to edge.
        p.RoundedRect(kCamera, kCameraHalf, 0.07f, Paint::Solid(Color(0.12f, 0.12f, 0.14f)));
        // Two lenses stand one above the other at (0.20, 1.73) and (0.20, 1.59), with the third
        // beside them at (0.34, 1.66).
        const Vector2 lens[3] = {kCamera + Vector2(-0.07f, 0.07f), kCamera + Vector2(-0.07f, -0.07f),
                                 kCamera + Vector2(0.07f, 0)};
        // Each lens is built from the back forward: grey rim, dark glass, then a small glint.
        // Glass highlight and glint both lean to the upper left, so the light seems to come from
        // one side.
        for (const Vector2& c : lens) {
            p.Circle(c, 0.055f, Paint::Solid(Color(0.3f, 0.3f, 0.34f)));
            p.Circle(c, 0.04f,
                     Paint::Radial(c + Vector2(-0.01f, 0.01f), 0.045f, Color(0.25f, 0.3f, 0.5f),
                                   Color(0.02f, 0.02f, 0.05f)));
            p.Circle(c + Vector2(-0.012f, 0.012f), 0.01f, Paint::Solid(Color(1, 1, 1, 0.7f)));
        }
        // Sits at (0.35, 1.75), 0.09 from the third lens's centre. The two radii add up to 0.075,
        // so the flash and the lens do not touch.
        p.Circle(kCamera + Vector2(0.08f, 0.09f), 0.02f, Paint::Solid(Color(1, 0.95f, 0.8f)));
    });
}

std::shared_ptr<engine::Sprite> Workbench() {
    return kit::Cached<engine::Sprite>(kFolder, "bench", [] {
        engine::Painter p(270, 480);
        p.UseUnits();
        const float h = 480.f / 270.f;
        // The rectangle reaches 0.1 past every edge of the canvas (x from -0.1 to 1.1), so the
        // softened border of the shape falls outside and the background has no pale rim.
        p.RoundedRect({0.5f, h / 2}, {0.6f, h / 2 + 0.1f}, 0,
                      Paint::Linear({0.5f, h}, Color(0.98f, 0.9f, 0.93f), {0.5f, 0}, Color(0.86f, 0.8f, 0.95f)));
        // Position and size come from a hash of k, with a different second number for x, y and
        // radius so the three do not move together. The same arguments give the same dots each
        // time the picture is made.
        for (int k = 0; k < 24; ++k)
            p.Circle({kit::Hash01(k, 1, 3), h * kit::Hash01(k, 2, 3)}, 0.02f + 0.03f * kit::Hash01(k, 3, 3),
                     Paint::Solid(Color(1, 1, 1, 0.35f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> SprayCan(Color c) {
    // The casts cut off the fraction, so 0.5 becomes 127, and colours closer than one such step
    // share a can. The underscores keep channel values apart: without them 1, 23 and 12, 3 would
    // read the same.
    const std::string key = "can" + std::to_string(static_cast<int>(c.r * 255)) + "_" +
                            std::to_string(static_cast<int>(c.g * 255)) + "_" +
                            std::to_string(static_cast<int>(c.b * 255));
    return Face(key, 128, 256, [c](engine::Painter& p) {
        // The gradient runs from x 0.2 to 0.8, exactly the body's left and right edges. Light on
        // the left and dark on the right makes the flat shape look round.
        p.RoundedRect({0.5f, 0.8f}, {0.3f, 0.62f}, 0.12f,
                      Paint::Linear({0.2f, 0}, Color::Lerp(c, Color::white, 0.35f), {0.8f, 0},
                                    Color::Lerp(c, Color::black, 0.3f)));
        // Has the same half width as the body, so the label wraps from edge to edge.
        p.RoundedRect({0.5f, 0.9f}, {0.3f, 0.16f}, 0.02f, Paint::Solid(Color(1, 1, 1, 0.85f)));
        p.RoundedRect({0.5f, 1.5f}, {0.22f, 0.08f}, 0.06f, Paint::Solid(Color(0.75f, 0.76f, 0.8f)));
        p.RoundedRect({0.5f, 1.66f}, {0.1f, 0.1f}, 0.03f, Paint::Solid(Color(0.25f, 0.25f, 0.28f)));
        // Spans x 0.58 to 0.70 while the nozzle block ends at 0.60, so the outlet sticks out on
        // the right.
        p.RoundedRect({0.64f, 1.7f}, {0.06f, 0.025f}, 0.01f, Paint::Solid(Color(0.15f, 0.15f, 0.15f)));
        // Drawn last so that the streak of light, from y 0.3 to 1.3, also crosses the label at
        // 0.74 to 1.06.
        p.RoundedRect({0.34f, 0.8f}, {0.04f, 0.5f}, 0.03f, Paint::Solid(Color(1, 1, 1, 0.3f)));
    });
}

std::shared_ptr<engine::Sprite> Mist() {
    return Face("mist", 64, 64, [](engine::Painter& p) {
        // The gradient reaches zero alpha at 0.48, the circle's own radius, so the mist fades out
        // with no visible edge.
        p.Circle({0.5f, 0.5f}, 0.48f, Paint::Radial({0.5f, 0.5f}, 0.48f, Color(1, 1, 1, 0.8f), Color(1, 1, 1, 0)));
    });
}

std::shared_ptr<engine::Sprite> Swatch() {
    return Face("swatch", 128, 128, [](engine::Painter& p) {
        // The shadow comes first, 0.03 lower and 0.02 larger than the disc, so only a sliver shows
        // below it. The disc is pure white, and multiplying it by a colour gives exactly that
        // colour.
        p.Circle({0.5f, 0.47f}, 0.42f, Paint::Solid(Color(0, 0, 0, 0.2f)), 0.03f);
        p.Circle({0.5f, 0.5f}, 0.4f, Paint::Solid(Color::white));
    });
}

std::shared_ptr<engine::Sprite> Ring() {
    return Face("ring", 128, 128, [](engine::Painter& p) {
        // Radius and stroke width add up to 0.5 at most, so the line cannot be clipped by the
        // canvas edge.
        p.Ring({0.5f, 0.5f}, 0.44f, 0.06f, Paint::Solid(Color::white));
    });
}

std::shared_ptr<engine::Sprite> ModeButton(bool selected, bool spray) {
    // Both flags go into the key, giving four separate sprites such as "modeonspray" and
    // "modeoffsticker". The canvas is half as tall as wide, so its vertical middle is 0.25.
    return Face(std::string("mode") + (selected ? "on" : "off") + (spray ? "spray" : "sticker"), 256, 128,
                [selected, spray](engine::Painter& p) {
                    // Fill and ink swap roles between the two states, so the symbol stands out
                    // against the button in both.
                    const Color fill = selected ? Color(0.95f, 0.35f, 0.55f) : Color(1, 1, 1);
                    const Color ink = selected ? Color::white : Color(0.95f, 0.35f, 0.55f);
                    p.RoundedRect({0.5f, 0.25f}, {0.48f, 0.23f}, 0.2f, Paint::Solid(fill));
                    if (spray) {
                        p.RoundedRect({0.5f, 0.22f}, {0.06f, 0.13f}, 0.03f, Paint::Solid(ink));
                        p.RoundedRect({0.5f, 0.38f}, {0.03f, 0.03f}, 0.01f, Paint::Solid(ink));
                        // k % 3 picks one of three columns and k - 2 one of five heights. k = 0
                        // lands at (0.60, 0.30) and k = 4 at (0.63, 0.42), which looks like
                        // scattered droplets.
                        for (int k = 0; k < 5; ++k)
                            p.Circle({0.6f + 0.03f * (k % 3), 0.36f + 0.03f * (k - 2)}, 0.012f, Paint::Solid(ink));
                    } else {
                        p.Star({0.5f, 0.25f}, 0.15f, 0.07f, 5, Paint::Solid(ink));
                    }
                });
}

// Accepts kinds 0 to 7 only. Kinds 4 and up take the default branch, which uses kind - 4 as an
// index into a table of four, so a larger or negative kind would read outside it.
std::shared_ptr<engine::Sprite> SmallButton(int kind) {
    return Face("small" + std::to_string(kind), 96, 96, [kind](engine::Painter& p) {
        const Color fill = kind == 0   ? Color(0.9f, 0.25f, 0.25f)
                           : kind == 1 ? Color(0.2f, 0.7f, 0.35f)
                                       : Color(0.3f, 0.45f, 0.85f);
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Solid(fill));
        const Paint ink = Paint::Solid(Color::white);
        switch (kind) {
            case 0:
                p.Line({0.32f, 0.32f}, {0.68f, 0.68f}, 0.1f, ink);
                p.Line({0.32f, 0.68f}, {0.68f, 0.32f}, 0.1f, ink);
                break;
            case 1:
                p.Line({0.28f, 0.5f}, {0.44f, 0.34f}, 0.1f, ink);
                p.Line({0.44f, 0.34f}, {0.72f, 0.68f}, 0.1f, ink);
                break;
            case 2:
            case 3: {
                const bool right = kind == 2;
                p.Arc({0.5f, 0.5f}, 0.24f, 0.08f, right ? -60.f : 60.f, right ? 200.f : 320.f, ink);
                // For kind 2 this is the point where the arc begins, at -60 degrees: 0.5 + 0.24 *
                // 0.5 = 0.62 across and 0.5 - 0.24 * 0.87 = 0.29 up. A change of the arc's radius
                // or start angle has to be carried over here by hand.
                const Vector2 tip = right ? Vector2(0.62f, 0.29f) : Vector2(0.38f, 0.29f);
                p.Polygon(
                    {tip + Vector2(0, 0.12f), tip + Vector2(right ? 0.14f : -0.14f, -0.02f), tip + Vector2(0, -0.12f)},
                    ink);
                break;
            }
            default: {
                // The order up, down, left, right has to match kinds 4 to 7.
                const Vector2 dirs[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
                // n is d turned by a quarter, so one formula draws all four arrows. For kind 4, d
                // is (0, 1) and n is (-1, 0): the tip is at (0.5, 0.72) and the base corners are
                // at (0.3, 0.36) and (0.7, 0.36).
                const Vector2 d = dirs[kind - 4], n(-d.y, d.x);
                const Vector2 c(0.5f, 0.5f);
                p.Polygon({c + d * 0.22f, c - d * 0.14f + n * 0.2f, c - d * 0.14f - n * 0.2f}, ink, 0.02f);
            }
        }
    });
}

std::shared_ptr<engine::Sprite> ResetIcon() {
    return Face("reset", 128, 128, [](engine::Painter& p) {
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Solid(Color::white));
        p.Arc({0.5f, 0.5f}, 0.24f, 0.07f, 60, 340, Paint::Solid(Color(0.95f, 0.35f, 0.55f)));
        // Covers the arc's start at 60 degrees, about (0.62, 0.71), to form the arrow head. The
        // arc stops at 340, leaving a gap of 80 degrees that makes it read as a turn.
        p.Polygon({{0.56f, 0.86f}, {0.7f, 0.7f}, {0.5f, 0.64f}}, Paint::Solid(Color(0.95f, 0.35f, 0.55f)));
    });
}

std::shared_ptr<engine::Sprite> ClearIcon() {
    return Face("clear", 128, 128, [](engine::Painter& p) {
        p.Circle({0.5f, 0.5f}, 0.46f, Paint::Solid(Color::white));
        // Both blocks have the same tilt of 35 degrees and overlap, so together they read as one
        // two-coloured object.
        p.RoundedRect({0.42f, 0.44f}, {0.18f, 0.12f}, 0.04f, Paint::Solid(Color(0.95f, 0.6f, 0.75f)), 35);
        p.RoundedRect({0.6f, 0.62f}, {0.14f, 0.12f}, 0.04f, Paint::Solid(Color(0.7f, 0.75f, 0.85f)), 35);
    });
}

const std::vector<std::shared_ptr<engine::Sprite>>& Stickers() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing. A sprite's place in the list is the order of the
    // push_back calls below; inserting a drawing in the middle shifts the index of all that
    // follow.
    static const std::vector<std::shared_ptr<engine::Sprite>> all = [] {
        std::vector<std::function<void(engine::Painter&)>> draw;
        // Draws the shape from two discs and a triangle, enlarged by grow. With grow 0.05 the
        // discs go from 0.19 to 0.24 and the lower tip drops from 0.14 to 0.07, giving the white
        // backing that shows as a border around the plain version.
        auto heart = [](engine::Painter& p, float grow, const Paint& paint) {
            p.Circle({0.35f, 0.6f}, 0.19f + grow, paint);
            p.Circle({0.65f, 0.6f}, 0.19f + grow, paint);
            p.Polygon({{0.17f - grow, 0.55f}, {0.83f + grow, 0.55f}, {0.5f, 0.14f - grow * 1.4f}}, paint, 0.02f);
        };
        draw.push_back([&, heart](engine::Painter& p) {
            heart(p, 0.05f, Paint::Solid(Color::white));
            heart(p, 0, Paint::Linear({0.5f, 0.8f}, Color(1, 0.35f, 0.5f), {0.5f, 0.1f}, Color(0.85f, 0.1f, 0.3f)));
        });
        draw.push_back([](engine::Painter& p) {
            p.Star({0.5f, 0.5f}, 0.48f, 0.24f, 5, Paint::Solid(Color::white), 0, 0.01f);
            p.Star({0.5f, 0.5f}, 0.42f, 0.2f, 5, Paint::Solid(Color(1, 0.82f, 0.15f)), 0, 0.01f);
        });
        draw.push_back([](engine::Painter& p) {
            p.Circle({0.5f, 0.5f}, 0.46f, Paint::Solid(Color::white));
            p.Circle({0.5f, 0.5f}, 0.41f, Paint::Solid(Color(1, 0.85f, 0.2f)));
            p.Circle({0.37f, 0.6f}, 0.05f, Paint::Solid(Color(0.2f, 0.15f, 0.1f)));
            p.Circle({0.63f, 0.6f}, 0.05f, Paint::Solid(Color(0.2f, 0.15f, 0.1f)));
            // Angles run counterclockwise from the right, so 200 to 340 passes through 270, the
            // bottom of the circle, and draws a smile.
            p.Arc({0.5f, 0.48f}, 0.22f, 0.05f, 200, 340, Paint::Solid(Color(0.2f, 0.15f, 0.1f)));
        });
        draw.push_back([](engine::Painter& p) {
            // All white discs are laid down before any pink one. In a single loop the white rim of
            // each petal would cut into the pink of the petal before it.
            for (int k = 0; k < 5; ++k) {
                // 1.2566 is a fifth of a full turn in radians and 1.5708 a quarter turn, so the
                // first petal points straight up, centred on (0.5, 0.72).
                const float a = k * 1.2566f + 1.5708f;
                p.Circle({0.5f + 0.22f * std::cos(a), 0.5f + 0.22f * std::sin(a)}, 0.2f, Paint::Solid(Color::white));
            }
            for (int k = 0; k < 5; ++k) {
                const float a = k * 1.2566f + 1.5708f;
                p.Circle({0.5f + 0.22f * std::cos(a), 0.5f + 0.22f * std::sin(a)}, 0.16f,
                         Paint::Solid(Color(0.95f, 0.5f, 0.75f)));
            }
            p.Circle({0.5f, 0.5f}, 0.12f, Paint::Solid(Color(1, 0.85f, 0.3f)));
        });
        draw.push_back([](engine::Painter& p) {
            const Color bands[5] = {Color(0.95f, 0.2f, 0.25f), Color(1, 0.6f, 0.15f), Color(1, 0.9f, 0.2f),
                                    Color(0.3f, 0.8f, 0.4f), Color(0.3f, 0.55f, 0.95f)};
            // The stroke is centred on its radius, so the white covers 0.08 to 0.52 and leaves a
            // border of 0.07 inside and outside the coloured bands.
            p.Arc({0.5f, 0.25f}, 0.3f, 0.44f, 0, 180, Paint::Solid(Color::white));
            // The radius shrinks by 0.06, the same as the band width, so neighbouring bands meet
            // without gap or overlap: 0.42, 0.36, 0.30, 0.24, 0.18.
            for (int k = 0; k < 5; ++k) p.Arc({0.5f, 0.25f}, 0.42f - k * 0.06f, 0.06f, 0, 180, Paint::Solid(bands[k]));
        });
        draw.push_back([](engine::Painter& p) {
            const Paint fur = Paint::Solid(Color(0.35f, 0.35f, 0.4f));
            // The white head and ears are larger copies that go down first; the fur over them
            // leaves a rim, 0.05 wide around the head.
            p.Circle({0.5f, 0.45f}, 0.36f, Paint::Solid(Color::white));
            p.Polygon({{0.18f, 0.62f}, {0.26f, 0.92f}, {0.44f, 0.72f}}, Paint::Solid(Color::white), 0.03f);
            p.Polygon({{0.82f, 0.62f}, {0.74f, 0.92f}, {0.56f, 0.72f}}, Paint::Solid(Color::white), 0.03f);
            p.Circle({0.5f, 0.45f}, 0.31f, fur);
            p.Polygon({{0.23f, 0.62f}, {0.28f, 0.85f}, {0.42f, 0.7f}}, fur);
            p.Polygon({{0.77f, 0.62f}, {0.72f, 0.85f}, {0.58f, 0.7f}}, fur);
            p.Ellipse({0.39f, 0.5f}, {0.05f, 0.07f}, Paint::Solid(Color(0.6f, 0.9f, 0.4f)));
            p.Ellipse({0.61f, 0.5f}, {0.05f, 0.07f}, Paint::Solid(Color(0.6f, 0.9f, 0.4f)));
            p.Polygon({{0.46f, 0.38f}, {0.54f, 0.38f}, {0.5f, 0.33f}}, Paint::Solid(Color(1, 0.6f, 0.7f)));
        });
        draw.push_back([](engine::Painter& p) {
            // Each bar passes through the centre and sticks out at both ends, so 12 bars at steps
            // of 15 degrees cover the full circle with 24 rays.
            for (int k = 0; k < 12; ++k)
                p.RoundedRect({0.5f, 0.5f}, {0.035f, 0.46f}, 0.03f, Paint::Solid(Color(1, 0.65f, 0.15f)), k * 15.f);
            p.Circle({0.5f, 0.5f}, 0.3f, Paint::Solid(Color::white));
            p.Circle({0.5f, 0.5f}, 0.26f, Paint::Solid(Color(1, 0.85f, 0.2f)));
        });
        draw.push_back([](engine::Painter& p) {
            p.Circle({0.5f, 0.5f}, 0.44f, Paint::Solid(Color::white));
            p.Circle({0.5f, 0.5f}, 0.39f, Paint::Solid(Color(0.95f, 0.92f, 0.6f)));
            // A dark disc shifted to the upper right covers most of the yellow one and leaves a
            // crescent.
            p.Circle({0.68f, 0.62f}, 0.33f, Paint::Solid(Color(0.25f, 0.25f, 0.5f)));
            // Here the distance is not negated, so the inside is kept. It trims the dark disc,
            // which reaches about 0.55 from the centre, back to the white disc's radius of 0.44.
            p.Mask([](Vector2 q) { return engine::Painter::CircleDistance(q, {0.5f, 0.5f}, 0.44f); });
        });
        draw.push_back([](engine::Painter& p) {
            // The first pass draws the whole cloud enlarged in white, the second at its true size
            // in blue. Finishing the white pass first keeps its puffs from covering blue ones.
            for (float grow : {0.05f, 0.f}) {
                const Paint c = Paint::Solid(grow > 0 ? Color::white : Color(0.7f, 0.85f, 1));
                p.Circle({0.32f, 0.45f}, 0.16f + grow, c);
                p.Circle({0.52f, 0.56f}, 0.22f + grow, c);
                p.Circle({0.72f, 0.44f}, 0.15f + grow, c);
                p.RoundedRect({0.52f, 0.37f}, {0.3f + grow, 0.08f + grow}, 0.08f, c);
            }
        });
        draw.push_back([](engine::Painter& p) {
            const std::vector<Vector2> bolt = {{0.58f, 0.95f}, {0.25f, 0.45f}, {0.48f, 0.45f},
                                               {0.38f, 0.05f}, {0.78f, 0.58f}, {0.54f, 0.58f}};
            // The same outline is drawn twice, and only the last number differs. The wider white
            // one has to come first to remain visible as a border.
            p.Polygon(bolt, Paint::Solid(Color::white), 0.05f);
            p.Polygon(bolt, Paint::Solid(Color(1, 0.85f, 0.1f)), 0.0f);
        });
        draw.push_back([](engine::Painter& p) {
            p.Polygon({{0.2f, 0.66f}, {0.8f, 0.66f}, {0.5f, 0.1f}}, Paint::Solid(Color(0.4f, 0.8f, 0.95f)), 0.02f);
            p.Polygon({{0.2f, 0.66f}, {0.32f, 0.84f}, {0.68f, 0.84f}, {0.8f, 0.66f}},
                      Paint::Solid(Color(0.6f, 0.9f, 1)), 0.02f);
            p.Line({0.32f, 0.66f}, {0.5f, 0.12f}, 0.02f, Paint::Solid(Color(1, 1, 1, 0.7f)));
        });
        draw.push_back([](engine::Painter& p) {
            const Paint gold =
                Paint::Linear({0.5f, 0.8f}, Color(1, 0.88f, 0.35f), {0.5f, 0.2f}, Color(0.85f, 0.6f, 0.1f));
            p.Polygon({{0.15f, 0.3f},
                       {0.85f, 0.3f},
                       {0.9f, 0.75f},
                       {0.68f, 0.55f},
                       {0.5f, 0.82f},
                       {0.32f, 0.55f},
                       {0.1f, 0.75f}},
                      gold, 0.02f);
            // Reuses the crown's gradient, which is fixed to canvas positions and not to the
            // shape, so the band blends into the points above it with no seam.
            p.RoundedRect({0.5f, 0.26f}, {0.36f, 0.06f}, 0.02f, gold);
            p.Circle({0.5f, 0.42f}, 0.05f, Paint::Solid(Color(0.85f, 0.15f, 0.3f)));
        });
        draw.push_back([](engine::Painter& p) {
            const Paint pad = Paint::Solid(Color(0.55f, 0.35f, 0.25f));
            p.Ellipse({0.5f, 0.36f}, {0.2f, 0.16f}, pad);
            // The comparison counts as 1 or 0, which lifts the two middle toes by 0.1: the heights
            // are 0.6, 0.7, 0.7, 0.6 at x 0.24, 0.41, 0.58, 0.75.
            for (int k = 0; k < 4; ++k)
                p.Ellipse({0.24f + k * 0.17f, 0.6f + (k == 1 || k == 2) * 0.1f}, {0.07f, 0.09f}, pad);
        });
        draw.push_back([](engine::Painter& p) {
            const Paint ink = Paint::Solid(Color(0.55f, 0.3f, 0.85f));
            p.Ellipse({0.32f, 0.24f}, {0.13f, 0.1f}, ink, 20);
            p.Ellipse({0.72f, 0.34f}, {0.13f, 0.1f}, ink, 20);
            p.Line({0.43f, 0.26f}, {0.43f, 0.8f}, 0.05f, ink);
            p.Line({0.83f, 0.36f}, {0.83f, 0.88f}, 0.05f, ink);
            p.Line({0.43f, 0.78f}, {0.83f, 0.86f}, 0.1f, ink);
        });
        draw.push_back([](engine::Painter& p) {
            // The stalks are drawn before the fruit and end inside it, so the cherries hide their
            // lower ends.
            p.Line({0.36f, 0.4f}, {0.52f, 0.84f}, 0.035f, Paint::Solid(Color(0.3f, 0.55f, 0.2f)));
            p.Line({0.66f, 0.36f}, {0.52f, 0.84f}, 0.035f, Paint::Solid(Color(0.3f, 0.55f, 0.2f)));
            p.Ellipse({0.62f, 0.84f}, {0.12f, 0.05f}, Paint::Solid(Color(0.35f, 0.7f, 0.3f)), 20);
            for (Vector2 c : {Vector2(0.33f, 0.3f), Vector2(0.67f, 0.27f)}) {
                p.Circle(
                    c, 0.17f,
                    Paint::Radial(c + Vector2(-0.05f, 0.05f), 0.2f, Color(1, 0.4f, 0.45f), Color(0.75f, 0.05f, 0.12f)));
                p.Circle(c + Vector2(-0.06f, 0.06f), 0.03f, Paint::Solid(Color(1, 1, 1, 0.8f)));
            }
        });
        draw.push_back([](engine::Painter& p) {
            const Paint wing =
                Paint::Linear({0.1f, 0.8f}, Color(0.3f, 0.75f, 1), {0.5f, 0.3f}, Color(0.6f, 0.35f, 0.95f));
            // Left and right wings mirror each other about x = 0.5 with opposite tilts, so a
            // change to one side needs the same change on the other. The body comes last and
            // covers the inner ends.
            p.Ellipse({0.3f, 0.64f}, {0.2f, 0.16f}, wing, 30);
            p.Ellipse({0.7f, 0.64f}, {0.2f, 0.16f}, wing, -30);
            p.Ellipse({0.34f, 0.34f}, {0.14f, 0.11f}, wing, -30);
            p.Ellipse({0.66f, 0.34f}, {0.14f, 0.11f}, wing, 30);
            p.RoundedRect({0.5f, 0.5f}, {0.035f, 0.26f}, 0.03f, Paint::Solid(Color(0.2f, 0.15f, 0.2f)));
        });
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
        // The index becomes part of the cache key, so each drawing gets its own entry. The drawers
        // run here, while the list that holds them still exists.
        for (size_t i = 0; i < draw.size(); ++i)
            sprites.push_back(Face("sticker" + std::to_string(i), 192, 192, draw[i]));
        return sprites;
    }();
    return all;
}

std::shared_ptr<engine::AudioClip> SprayHiss() {
    return kit::Cached<engine::AudioClip>(kFolder, "hiss", [] {
        // The fixed seed asks for the same noise each time the clip is made. Designated
        // initializers must keep the order in which the struct declares its fields.
        return engine::synth::NoiseBed({.seconds = 2, .volume = 0.4f, .lowpassHz = 7000, .seed = 61}, "PhoneCaseHiss");
    });
}

std::shared_ptr<engine::AudioClip> Click() {
    return kit::Cached<engine::AudioClip>(kFolder, "click", [] {
        return engine::synth::Click({.seconds = 0.02f, .frequency = 2600, .volume = 0.6f, .seed = 62},
                                    "PhoneCaseClick");
    });
}

// Paints straight into the caller's painter and caches nothing, unlike the sprites above.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(1, 0.75f, 0.85f), Color(0.75f, 0.55f, 0.95f));
    p.RoundedRect({0.44f, 0.5f}, {0.2f, 0.36f}, 0.07f, Paint::Solid(Color(0.3f, 0.75f, 0.95f)));
    // The dots fall between x 0.30 and 0.58 and y 0.56 and 0.80. Even with their radius of 0.02
    // they stay on the case, which spans 0.24 to 0.64 and 0.14 to 0.86.
    for (int k = 0; k < 30; ++k)
        p.Circle({0.3f + 0.28f * kit::Hash01(k, 1, 5), 0.56f + 0.24f * kit::Hash01(k, 2, 5)}, 0.02f,
                 Paint::Solid(Color(1, 0.4f, 0.6f, 0.8f)));
    // Comes after the dots so that the camera covers any paint that lands on it.
    p.RoundedRect({0.33f, 0.74f}, {0.06f, 0.06f}, 0.025f, Paint::Solid(Color(0.15f, 0.15f, 0.2f)));
    p.Star({0.48f, 0.4f}, 0.1f, 0.045f, 5, Paint::Solid(Color(1, 0.85f, 0.2f)));
    p.RoundedRect({0.74f, 0.38f}, {0.08f, 0.16f}, 0.04f, Paint::Solid(Color(0.95f, 0.3f, 0.45f)));
    p.RoundedRect({0.74f, 0.58f}, {0.04f, 0.04f}, 0.01f, Paint::Solid(Color(0.3f, 0.3f, 0.35f)));
}

}  // namespace games::diyphonecase::art
