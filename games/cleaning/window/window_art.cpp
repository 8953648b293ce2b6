/*
 * Draws the window game's pictures in code and synthesises its two looping sounds. Each public
 * function hands kit::Cached a key and a builder; the builder paints on a Painter, or fills a
 * pixel or sample buffer, and returns the finished asset. Painting runs back to front, so the
 * order of calls decides what hides what, and y grows upward. A wall is built in a fixed order:
 * paper, frame, holes for the panes, then decoration, with colours and border width taken from
 * kFrames. Scattered details come from hashes of loop counters or positions with fixed seeds, not
 * from a random generator.
 */
#include "games/cleaning/window/window_art.h"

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

namespace games::window::art {

namespace {

using kit::Fbm;
using kit::Hash01;
using kit::ValueNoise;

using engine::Color;
using engine::Color32;
using engine::Paint;
using engine::Painter;
using engine::Texture2D;
using engine::Vector2;

// Where this game's drawn art is kept for the run.
constexpr std::string_view kArt = "window";

Color Shade(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

// Walls are drawn at 50 pixels a world unit over the whole view.
constexpr float kPx = 50.f;
// At 50 pixels a unit the wall covers 10.8 by 19.2 world units. These sizes and kPx have to change
// together, or the pane holes drift away from where ToPx puts them.
constexpr int kWallW = 540, kWallH = 960;

// World position to wall pixel: the world's origin lies in the middle of the view, the picture's
// in its lower left corner, so half the view is added before scaling. One world unit to the right
// is 50 pixels to the right.
Vector2 ToPx(float x, float y) { return {(x + kViewWidth * 0.5f) * kPx, (y + kViewHeight * 0.5f) * kPx}; }

struct Frame {
    Color wall, wallLine, frame, frameShade;
    float border;  // frame width around the panes, world units
};

// Cuts the three panes out of everything painted so far; what is painted afterwards is not cut. A
// grow of 0.06 units makes each hole 3 pixels smaller on every side than its pane.
void PaneHoles(Painter& p, float grow) {
    // Everything but the panes (shrunk a little so the frame overlaps the glass's edge).
    p.Mask([grow](Vector2 q) {
        float d = 1e9f;
        for (int k = -1; k <= 1; ++k) {
            Vector2 c = ToPx(k * kPaneStep, kPaneY);
            // The smallest of the three distances is the distance to the nearest pane, negative
            // inside it. The sign is turned on return so that the panes count as outside and the
            // wall around them as inside.
            d = std::min(d, Painter::BoxDistance(
                                q, c, {(kPaneWidth * 0.5f - grow) * kPx, (kPaneHeight * 0.5f - grow) * kPx}, 4.f));
        }
        return -d;
    });
}

// Paints the frame as a solid slab, panes included, and leaves it to PaneHoles to open them. The
// shadow goes first so that the slab covers all of it but the rim.
void DrawFrame(Painter& p, const Frame& f) {
    // The outer panes are centred one kPaneStep from the middle, so half the width is that step,
    // half a pane and the border. Decor repeats this sum to line up with the frame.
    const float halfW = (kPaneStep + kPaneWidth * 0.5f + f.border) * kPx, halfH = (kPaneHeight * 0.5f + f.border) * kPx;
    Vector2 c = ToPx(0, kPaneY);
    p.RoundedRect(c + Vector2(0, -10), {halfW + 14, halfH + 14}, 18, Paint::Solid(Color(0, 0, 0, 0.35f)), 0, 18);
    p.RoundedRect(c, {halfW, halfH}, 10,
                  Paint::Linear(c + Vector2(-halfW, halfH), Color::Lerp(f.frame, Color::white, 0.15f),
                                c + Vector2(halfW, -halfH), f.frameShade));
    // Bevels around each pane.
    for (int k = -1; k <= 1; ++k) {
        Vector2 pc = ToPx(k * kPaneStep, kPaneY);
        p.RoundedRect(pc, {(kPaneWidth * 0.5f + 0.09f) * kPx, (kPaneHeight * 0.5f + 0.09f) * kPx}, 6,
                      Paint::Solid(f.frameShade));
        // The light face reaches 2 pixels past the pane and the dark one beneath it 4.5. Moving
        // the light one 1.5 right and down leaves a dark lip of 4 pixels at the left and top but
        // only 1 at the right and bottom, which gives the bevel its depth.
        p.RoundedRect(pc + Vector2(1.5f, -1.5f),
                      {(kPaneWidth * 0.5f + 0.04f) * kPx, (kPaneHeight * 0.5f + 0.04f) * kPx}, 5,
                      Paint::Solid(Color::Lerp(f.frame, Color::white, 0.3f)));
    }
    // The sill below.
    Vector2 sill = ToPx(0, kPaneY - kPaneHeight * 0.5f - f.border - 0.25f);
    p.RoundedRect(sill + Vector2(0, -12), {halfW + 60, 22}, 8, Paint::Solid(Color(0, 0, 0, 0.3f)), 0, 10);
    // The sill's centre is 0.25 units, or 12.5 pixels, below the frame, and it is 18 pixels tall
    // either way. It therefore overlaps the frame by 5.5 pixels and no wall shows between them.
    p.RoundedRect(sill, {halfW + 55, 18}, 8,
                  Paint::Linear(sill + Vector2(0, 18), Color::Lerp(f.frame, Color::white, 0.25f), sill - Vector2(0, 18),
                                f.frameShade));
}

void Wallpaper(Painter& p, int style, const Frame& f) {
    // Half sizes of 0.6 of the wall make the sheet run past the picture on all sides, by 54 pixels
    // at the left and right, so none of its edges can show.
    p.RoundedRect({kWallW * 0.5f, kWallH * 0.5f}, {kWallW * 0.6f, kWallH * 0.6f}, 0,
                  Paint::Linear({0, static_cast<float>(kWallH)}, Color::Lerp(f.wall, Color::white, 0.12f), {0, 0},
                                Shade(f.wall, 0.88f)));
    switch (style) {
        case 0:  // cottage stripes with little flowers
            // Ten stripes 54 pixels apart fill the 540-pixel wall. The flowers use the same step
            // but start at 40, which puts them in the gaps: the first stripe ends at 20 and the
            // next begins at 60.
            for (int x = 0; x < kWallW; x += 54)
                p.RoundedRect({x + 13.f, kWallH * 0.5f}, {7, kWallH * 0.55f}, 0, Paint::Solid(f.wallLine));
            for (int j = 0; j < 20; ++j)
                for (int i = 0; i < 10; ++i)
                    p.Circle({i * 54.f + 40, j * 50.f + (i % 2) * 25.f}, 3.5f, Paint::Solid(f.wallLine));
            break;
        case 1:  // panelled wall with a dado rail
            for (int x = 0; x < kWallW; x += 90) p.RoundedRect({x + 45.f, 110}, {36, 70}, 6, Paint::Solid(f.wallLine));
            p.RoundedRect({kWallW * 0.5f, 200}, {kWallW * 0.6f, 7}, 0, Paint::Solid(Shade(f.wallLine, 0.9f)));
            break;
        case 2:  // bricks
            for (int row = 0; row < 48; ++row)
                for (int col = -1; col < 12; ++col) {
                    // Odd rows move half a brick, 26 pixels, to form the bond, and column -1
                    // supplies the half brick this leaves open at the left edge. Bricks of 48 by
                    // 18 on a 52 by 21 grid leave joints of 4 and 3 pixels where the paper shows
                    // through.
                    float x = col * 52.f + (row % 2) * 26.f + 26.f, y = row * 21.f + 10.f;
                    float n = Hash01(row, col, 5);
                    Color b = Color::Lerp(f.wall, f.wallLine, n * 0.6f);
                    p.RoundedRect({x, y}, {24, 9}, 3, Paint::Solid(b));
                }
            break;
        case 3:  // concrete with faint form lines
            for (int y = 0; y < kWallH; y += 120)
                p.RoundedRect({kWallW * 0.5f, static_cast<float>(y)}, {kWallW * 0.6f, 1.5f}, 0,
                              Paint::Solid(f.wallLine));
            for (int k = 0; k < 60; ++k)
                p.Circle({Hash01(k, 1, 9) * kWallW, Hash01(k, 2, 9) * kWallH}, 2.f, Paint::Solid(f.wallLine));
            break;
        default:  // a child's room: stars and dots
            for (int k = 0; k < 46; ++k) {
                Vector2 c(Hash01(k, 1, 13) * kWallW, Hash01(k, 2, 13) * kWallH);
                // Odd counters give stars and even ones dots, 23 of each.
                if (k % 2)
                    p.Star(c, 12, 5, 5, Paint::Solid(f.wallLine), Hash01(k, 3, 13) * 70.f);
                else
                    p.Circle(c, 6, Paint::Solid(f.wallLine));
            }
            break;
    }
}

// What each style adds around its frame (over the wall, never over the glass).
void Decor(Painter& p, int style, const Frame& f) {
    const float halfW = (kPaneStep + kPaneWidth * 0.5f + f.border) * kPx;
    Vector2 top = ToPx(0, kPaneY + kPaneHeight * 0.5f + f.border);
    // The centre of the sill, by the same sum as in DrawFrame; the two have to stay in step or the
    // flower box and curtains lose their place.
    Vector2 bottom = ToPx(0, kPaneY - kPaneHeight * 0.5f - f.border - 0.25f);
    switch (style) {
        case 0: {  // a flower box under the sill
            Vector2 box = bottom + Vector2(0, -60);
            p.RoundedRect(box, {halfW - 10, 36}, 8,
                          Paint::Linear(box + Vector2(0, 36), Color(0.62f, 0.38f, 0.22f), box - Vector2(0, 36),
                                        Color(0.42f, 0.24f, 0.13f)));
            const Color blooms[] = {{0.95f, 0.3f, 0.4f}, {1, 0.8f, 0.25f}, {0.75f, 0.4f, 0.95f}, {1, 0.55f, 0.7f}};
            for (int k = 0; k < 11; ++k) {
                // Eleven flowers need ten gaps, hence the division by 10: the first and last stand
                // 40 pixels in from the frame's ends.
                float x = box.x - halfW + 40 + k * (2 * halfW - 80) / 10.f;
                p.Ellipse({x - 8, box.y + 40}, {10, 5}, Paint::Solid(Color(0.25f, 0.55f, 0.25f)), 30);
                p.Ellipse({x + 8, box.y + 44}, {10, 5}, Paint::Solid(Color(0.3f, 0.62f, 0.28f)), -30);
                Vector2 bc(x, box.y + 58 + 8 * Hash01(k, 1, 3));
                for (int petal = 0; petal < 5; ++petal) {
                    // Five petals 72 degrees apart close the circle. They sit 8 pixels out with a
                    // radius of 7, so they overlap into one flower, and the yellow centre is
                    // painted last to cover the join.
                    float a = petal * 72.f * engine::Mathf::Deg2Rad;
                    p.Circle(bc + Vector2(std::cos(a), std::sin(a)) * 8.f, 7, Paint::Solid(blooms[k % 4]));
                }
                p.Circle(bc, 5, Paint::Solid(Color(1, 0.9f, 0.4f)));
            }
            break;
        }
        case 1: {  // curtains drawn to the sides, a pelmet over them
            for (float side : {-1.f, 1.f}) {
                // The cloth is 50 pixels wide either side of x, so its inner edge comes 20 pixels
                // in over the frame. This style's border is 0.5 units, or 25 pixels, which keeps
                // the cloth off the glass; a narrower border would not.
                float x = top.x + side * (halfW + 30);
                std::vector<Vector2> cloth = {{x - 50, top.y + 30},
                                              {x + 50, top.y + 30},
                                              {x + 40 + side * 20, bottom.y - 140},
                                              {x - 40 + side * 20, bottom.y - 150}};
                p.Polygon(cloth,
                          Paint::Linear({x - 50, 0}, Color(0.72f, 0.12f, 0.16f), {x + 50, 0}, Color(0.5f, 0.06f, 0.1f)),
                          6);
                for (int k = 0; k < 4; ++k)
                    p.Line({x - 30 + 20 * k, top.y + 20}, {x - 30 + 20 * k + side * 15, bottom.y - 130}, 3,
                           Paint::Solid(Color(0.4f, 0.04f, 0.07f, 0.5f)));
            }
            // Painted after the curtains, so that it hides their upper ends.
            p.RoundedRect(top + Vector2(0, 40), {halfW + 90, 30}, 10,
                          Paint::Linear(top + Vector2(0, 70), Color(0.55f, 0.33f, 0.16f), top + Vector2(0, 10),
                                        Color(0.36f, 0.2f, 0.1f)));
            break;
        }
        case 2: {  // green shutters either side
            for (float side : {-1.f, 1.f}) {
                // With a half width of 42, a centre 48 pixels out leaves a gap of 6 between
                // shutter and frame.
                Vector2 c(top.x + side * (halfW + 48), ToPx(0, kPaneY).y);
                p.RoundedRect(c, {42, (kPaneHeight * 0.5f + f.border) * kPx}, 6,
                              Paint::Solid(Color(0.14f, 0.42f, 0.28f)));
                for (int k = 0; k < 26; ++k) {
                    float y = c.y - (kPaneHeight * 0.5f) * kPx + k * 16.f;
                    p.RoundedRect({c.x, y}, {34, 4}, 2, Paint::Solid(Color(0.1f, 0.32f, 0.2f)));
                }
            }
            break;
        }
        case 3: {  // a plant on the floor and a lamp's glow
            Vector2 pot = ToPx(-4.3f, -7.8f);
            p.RoundedRect(pot, {38, 44}, 8, Paint::Solid(Color(0.85f, 0.85f, 0.82f)));
            for (int k = 0; k < 9; ++k) {
                // Nine leaves fan out from -60 to 60 degrees in steps of 15. Sine gives the
                // sideways offset and cosine the height, so 0 degrees points straight up, and the
                // green brightens from 0.5 to 0.74 across the fan.
                float a = (-60.f + 15.f * k) * engine::Mathf::Deg2Rad;
                p.Ellipse(pot + Vector2(std::sin(a) * 60, 80 + std::cos(a) * 50), {14, 46},
                          Paint::Solid(Color(0.2f, 0.5f + 0.03f * k, 0.25f)), -std::sin(a) * 50);
            }
            break;
        }
        default: {  // bunting over the window
            for (int k = 0; k < 12; ++k) {
                float x = top.x - halfW + k * (2 * halfW) / 11.f;
                // The hue is divided by 12 although the position is divided by 11: flags reach
                // both ends of the frame, yet the last one stops at hue 0.92 instead of coming
                // back to the first one's red at 1.
                Color c = Color::HSVToRGB(k / 12.f, 0.55f, 1.f);
                p.Polygon({{x - 18, top.y + 52}, {x + 18, top.y + 52}, {x, top.y + 16}}, Paint::Solid(c), 2);
            }
            p.Line({top.x - halfW - 10, top.y + 54}, {top.x + halfW + 10, top.y + 54}, 3,
                   Paint::Solid(Color(0.5f, 0.4f, 0.35f)));
            break;
        }
    }
}

// Indexed by style, so the row order has to match the case numbers in Wallpaper and Decor. Each
// row gives wall, wall pattern, frame and frame shade colours, then the border in world units.
const Frame kFrames[kWindowStyles] = {
    {Color(0.96f, 0.9f, 0.78f), Color(0.92f, 0.82f, 0.66f), Color(0.97f, 0.97f, 0.95f), Color(0.78f, 0.78f, 0.76f),
     0.45f},
    {Color(0.7f, 0.8f, 0.88f), Color(0.6f, 0.7f, 0.8f), Color(0.5f, 0.31f, 0.17f), Color(0.33f, 0.19f, 0.1f), 0.5f},
    {Color(0.72f, 0.38f, 0.26f), Color(0.55f, 0.25f, 0.16f), Color(0.95f, 0.95f, 0.93f), Color(0.76f, 0.76f, 0.74f),
     0.42f},
    {Color(0.7f, 0.7f, 0.69f), Color(0.6f, 0.6f, 0.6f), Color(0.16f, 0.17f, 0.19f), Color(0.07f, 0.07f, 0.08f), 0.28f},
    {Color(1.f, 0.9f, 0.55f), Color(1.f, 0.97f, 0.85f), Color(0.98f, 0.55f, 0.7f), Color(0.78f, 0.36f, 0.5f), 0.45f},
};

// ---- views ----

constexpr int kViewW = 360, kViewH = 640;

// Covers the whole canvas, so it has to be the first thing a view paints.
void Sky(Painter& p, Color top, Color bottom) {
    p.RoundedRect({kViewW * 0.5f, kViewH * 0.5f}, {kViewW * 0.6f, kViewH * 0.6f}, 0,
                  Paint::Linear({0, kViewH * 1.f}, top, {0, 0}, bottom));
}

// Every offset and radius is multiplied by s, so the cloud keeps its shape at any size: at 1.3 the
// largest puff has a radius of 20.8 pixels. The darker base goes under the puffs and shows only
// below them.
void Cloud(Painter& p, Vector2 c, float s, Color col) {
    p.Ellipse(c + Vector2(0, -4 * s), {34 * s, 9 * s}, Paint::Solid(Shade(col, 0.92f)));
    p.Circle(c + Vector2(-14 * s, 2 * s), 12 * s, Paint::Solid(col));
    p.Circle(c + Vector2(4 * s, 8 * s), 16 * s, Paint::Solid(col));
    p.Circle(c + Vector2(20 * s, 1 * s), 11 * s, Paint::Solid(col));
}

// Fills everything below a noise ridge. Noise of 0.5 lies on baseY and the full range from 0 to 1
// spans amp either way: with baseY 300 and amp 40, noise of 0.75 gives a height of 320. A higher
// freq packs the humps closer.
void Hills(Painter& p, float baseY, float amp, float freq, uint32_t seed, Color top, Color bottom) {
    std::vector<Vector2> pts = {{-10, -10}};
    // The outline starts and ends 10 pixels outside the picture and closes below it, so its sides
    // and bottom never show.
    for (int x = -10; x <= kViewW + 10; x += 8)
        pts.push_back({static_cast<float>(x), baseY + amp * (Fbm(x * freq, 0.5f, seed) - 0.5f) * 2.f});
    pts.push_back({kViewW + 10.f, -10});
    p.Polygon(pts, Paint::Linear({0, baseY + amp}, top, {0, 0}, bottom));
}

void Meadow(Painter& p) {
    Sky(p, Color(0.35f, 0.62f, 0.95f), Color(0.78f, 0.9f, 1.f));
    p.Circle({280, 520}, 60, Paint::Radial({280, 520}, 60, Color(1, 0.97f, 0.75f, 0.7f), Color(1, 0.95f, 0.7f, 0)));
    p.Circle({280, 520}, 24, Paint::Solid(Color(1, 0.96f, 0.7f)));
    Cloud(p, {90, 470}, 1.3f, Color::white);
    Cloud(p, {230, 400}, 0.9f, Color(0.97f, 0.98f, 1.f));
    Hills(p, 300, 40, 0.012f, 3, Color(0.5f, 0.75f, 0.4f), Color(0.4f, 0.65f, 0.32f));
    // The ridges run from far to near, each lower than the one before. The trees come after this
    // one, because they stand on it and would otherwise be buried.
    Hills(p, 230, 50, 0.01f, 8, Color(0.42f, 0.7f, 0.3f), Color(0.3f, 0.55f, 0.22f));
    for (int k = 0; k < 7; ++k) {
        float x = 20 + k * 55 + 20 * Hash01(k, 1, 4), y = 240 + 30 * Hash01(k, 2, 4);
        p.RoundedRect({x, y - 20}, {4, 22}, 2, Paint::Solid(Color(0.4f, 0.26f, 0.15f)));
        p.Circle({x, y + 8}, 20,
                 Paint::Radial({x - 6, y + 16}, 26, Color(0.35f, 0.68f, 0.3f), Color(0.15f, 0.42f, 0.15f)));
    }
    Hills(p, 140, 30, 0.015f, 11, Color(0.45f, 0.78f, 0.32f), Color(0.32f, 0.6f, 0.22f));
    for (int k = 0; k < 70; ++k)
        p.Circle({Hash01(k, 1, 6) * kViewW, Hash01(k, 2, 6) * 120}, 2.2f,
                 Paint::Solid(Color::HSVToRGB(Hash01(k, 3, 6), 0.5f, 1.f)));
}

void City(Painter& p) {
    Sky(p, Color(0.25f, 0.18f, 0.45f), Color(1.f, 0.6f, 0.35f));
    p.Circle({120, 250}, 70, Paint::Radial({120, 250}, 70, Color(1, 0.85f, 0.5f, 0.8f), Color(1, 0.6f, 0.3f, 0)));
    p.Circle({120, 250}, 30, Paint::Solid(Color(1, 0.88f, 0.6f)));
    for (int layer = 0; layer < 2; ++layer) {
        Color shade = layer == 0 ? Color(0.35f, 0.25f, 0.42f) : Color(0.16f, 0.12f, 0.22f);
        float x = -10;
        // The row ends by width, not by a count. It is sure to end, since each building moves x on
        // by at least 30 pixels: 28 of wall and a gap of 2.
        for (int k = 0; x < kViewW + 10; ++k) {
            // Width and height hash different second arguments, so wide buildings are not bound to
            // be tall ones. The far layer has the higher base, 160 against 90, and so rises behind
            // the near one.
            float w = 28 + 30 * Hash01(k, layer, 21), h = (layer == 0 ? 160 : 90) + 170 * Hash01(k, layer + 4, 21);
            p.RoundedRect({x + w * 0.5f, h * 0.5f}, {w * 0.5f, h * 0.5f}, 1, Paint::Solid(shade));
            if (layer == 1)
                for (float wy = 14; wy < h - 10; wy += 14)
                    for (float wx = 6; wx < w - 6; wx += 9)
                        if (Hash01(static_cast<int>(wx + x), static_cast<int>(wy), 22) > 0.55f)
                            p.RoundedRect({x + wx, wy}, {2.2f, 3.5f}, 0.5f, Paint::Solid(Color(1, 0.85f, 0.45f)));
            x += w + 2;
        }
    }
}

void Beach(Painter& p) {
    Sky(p, Color(0.2f, 0.6f, 0.95f), Color(0.75f, 0.92f, 1.f));
    Cloud(p, {260, 520}, 1.2f, Color::white);
    p.RoundedRect({kViewW * 0.5f, 230}, {kViewW * 0.6f, 60}, 0,
                  Paint::Linear({0, 290}, Color(0.1f, 0.5f, 0.75f), {0, 170}, Color(0.2f, 0.75f, 0.8f)));
    for (int k = 0; k < 40; ++k)
        p.Ellipse({Hash01(k, 1, 31) * kViewW, 180 + Hash01(k, 2, 31) * 100}, {10 + 8 * Hash01(k, 3, 31), 1.5f},
                  Paint::Solid(Color(1, 1, 1, 0.6f)));
    std::vector<Vector2> sand = {{-10, -10}, {-10, 170}};
    for (int x = 0; x <= kViewW + 10; x += 10) sand.push_back({static_cast<float>(x), 165 + 12 * std::sin(x * 0.03f)});
    sand.push_back({kViewW + 10.f, -10});
    p.Polygon(sand, Paint::Linear({0, 175}, Color(0.98f, 0.88f, 0.62f), {0, 0}, Color(0.9f, 0.75f, 0.5f)));
    // A palm leaning over the sand.
    for (int k = 0; k < 12; ++k)
        p.Circle({60 + k * 4.f, 60 + k * 22.f}, 9 - k * 0.3f, Paint::Solid(Color(0.55f, 0.38f, 0.2f)));
    // The trunk's last disc is centred at 104, 302 with a radius of 5.7, so the crown sits just
    // above its tip.
    Vector2 crown(106, 322);
    for (int k = 0; k < 7; ++k) {
        // Seven fronds 52 degrees apart run from 10 to 322 degrees, almost a full turn. Each is
        // centred up to 44 pixels out but is 50 long either way, so the inner ends meet over the
        // crown.
        float a = (k * 52.f + 10.f) * engine::Mathf::Deg2Rad;
        p.Ellipse(crown + Vector2(std::cos(a), std::sin(a) * 0.55f) * 44.f, {50, 10},
                  Paint::Solid(Color(0.18f, 0.55f, 0.22f)), k * 52.f + 10.f);
    }
}

void Mountains(Painter& p) {
    Sky(p, Color(0.42f, 0.62f, 0.9f), Color(0.85f, 0.92f, 0.98f));
    auto peak = [&](float x, float w, float h, Color rock) {
        p.Polygon({{x - w, 200}, {x, 200 + h}, {x + w, 200}},
                  Paint::Linear({0, 200 + h}, rock, {0, 200}, Shade(rock, 0.75f)), 3);
        // The flank is 0.3 of w from the axis at 0.7 of the height, so the snow's outer corners
        // lie right on it. For the first peak they are at x 45 and 135, y 389. The two lower
        // points make the ragged edge.
        p.Polygon({{x - w * 0.3f, 200 + h * 0.7f},
                   {x, 200 + h},
                   {x + w * 0.3f, 200 + h * 0.7f},
                   {x + w * 0.12f, 200 + h * 0.64f},
                   {x - w * 0.05f, 200 + h * 0.68f}},
                  Paint::Solid(Color(0.97f, 0.98f, 1.f)), 2);
    };
    peak(90, 150, 270, Color(0.5f, 0.55f, 0.65f));
    peak(280, 170, 230, Color(0.45f, 0.5f, 0.6f));
    // The water spans 95 to 205 and so covers the feet of the peaks at 200. The grass, painted
    // last and reaching up to 95, hides the feet of the trees at 90 in the same way.
    p.RoundedRect({kViewW * 0.5f, 150}, {kViewW * 0.6f, 55}, 0,
                  Paint::Linear({0, 205}, Color(0.4f, 0.62f, 0.8f), {0, 95}, Color(0.25f, 0.45f, 0.65f)));
    for (int k = 0; k < 16; ++k) {
        float x = k * 24.f + 8 * Hash01(k, 1, 41), h = 50 + 40 * Hash01(k, 2, 41);
        p.Polygon({{x - 14, 90}, {x, 90 + h}, {x + 14, 90}}, Paint::Solid(Color(0.12f, 0.32f, 0.2f)));
    }
    p.RoundedRect({kViewW * 0.5f, 40}, {kViewW * 0.6f, 55}, 0, Paint::Solid(Color(0.2f, 0.42f, 0.22f)));
}

void Rainbow(Painter& p) {
    Sky(p, Color(0.7f, 0.78f, 1.f), Color(1.f, 0.85f, 0.92f));
    const Color bands[] = {{1, 0.3f, 0.35f},     {1, 0.62f, 0.25f}, {1, 0.92f, 0.35f},
                           {0.4f, 0.85f, 0.45f}, {0.35f, 0.6f, 1},  {0.6f, 0.4f, 0.95f}};
    // Radii shrink by 16 while each band is 16.5 wide, and the half pixel of overlap keeps the sky
    // from showing between colours. The clouds that follow cover both feet.
    for (int k = 0; k < 6; ++k) p.Arc({180, 140}, 200 - k * 16.f, 16.5f, 0, 180, Paint::Solid(bands[k]));
    Cloud(p, {40, 150}, 1.6f, Color(1, 0.96f, 1));
    Cloud(p, {320, 150}, 1.6f, Color(1, 0.96f, 1));
    // Everything scales with r. The ropes go first: their upper ends lie inside the envelope
    // painted over them, and their lower ends run just into the basket.
    auto balloon = [&](Vector2 c, float r, Color a, Color b) {
        p.Line(c + Vector2(-r * 0.4f, -r * 0.9f), c + Vector2(-r * 0.2f, -r * 1.5f), 1.2f,
               Paint::Solid(Color(0.4f, 0.3f, 0.2f)));
        p.Line(c + Vector2(r * 0.4f, -r * 0.9f), c + Vector2(r * 0.2f, -r * 1.5f), 1.2f,
               Paint::Solid(Color(0.4f, 0.3f, 0.2f)));
        p.RoundedRect(c + Vector2(0, -r * 1.62f), {r * 0.28f, r * 0.17f}, 2, Paint::Solid(Color(0.6f, 0.4f, 0.2f)));
        p.Ellipse(c, {r, r * 1.1f}, Paint::Solid(a));
        for (int s = -1; s <= 1; s += 2) p.Ellipse(c, {r * 0.42f, r * 1.1f}, Paint::Solid(b));
        p.Ellipse(c + Vector2(-r * 0.35f, r * 0.4f), {r * 0.15f, r * 0.25f}, Paint::Solid(Color(1, 1, 1, 0.4f)), 20);
    };
    balloon({90, 470}, 26, Color(1, 0.45f, 0.55f), Color(1, 0.85f, 0.4f));
    balloon({260, 540}, 20, Color(0.4f, 0.75f, 1), Color(0.95f, 0.95f, 1));
    balloon({210, 400}, 15, Color(0.7f, 0.5f, 1), Color(0.5f, 0.95f, 0.7f));
    p.RoundedRect({kViewW * 0.5f, 30}, {kViewW * 0.6f, 40}, 0,
                  Paint::Linear({0, 70}, Color(0.6f, 0.9f, 0.55f), {0, 0}, Color(0.4f, 0.75f, 0.4f)));
}

}  // namespace

std::shared_ptr<engine::Sprite> WindowWall(int style) {
    // Clamped before the key is built, so an out-of-range style shares the entry of the nearest
    // valid one and cannot read past kFrames.
    style = std::clamp(style, 0, kWindowStyles - 1);
    return kit::Cached<engine::Sprite>(kArt, "wall" + std::to_string(style), [style] {
        Painter p(kWallW, kWallH);
        const Frame& f = kFrames[style];
        Wallpaper(p, style, f);
        DrawFrame(p, f);
        // Has to come after the paper and frame, which cover the panes, and before Decor, whose
        // pieces would lose whatever fell within a hole.
        PaneHoles(p, 0.06f);
        Decor(p, style, f);
        return p.ToSprite(kPx);
    });
}

std::shared_ptr<engine::Sprite> View(int index) {
    index = std::clamp(index, 0, kViews - 1);
    return kit::Cached<engine::Sprite>(kArt, "view" + std::to_string(index), [index] {
        Painter p(kViewW, kViewH);
        switch (index) {
            case 0:
                Meadow(p);
                break;
            case 1:
                City(p);
                break;
            case 2:
                Beach(p);
                break;
            case 3:
                Mountains(p);
                break;
            default:
                Rainbow(p);
                break;
        }
        // Pixels per unit are worked out from the picture's width, so the sprite is kViewWidth
        // world units wide whatever kViewW is.
        return p.ToSprite(kViewW / kViewWidth);
    });
}

std::shared_ptr<Texture2D> Grime() {
    return kit::Cached<Texture2D>(kArt, "grime", [] {
        const int w = 128, h = 384;
        std::vector<Color32> px(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float n = Fbm(x / 24.f, y / 24.f, 5);
                // The first noise depends on x alone, so a whole column shares one strength, and
                // the sixth power leaves only a few strong: 0.9 gives 0.53, but 0.5 only 0.016.
                // The second factor fades the streak from the top down over 0.3 to 0.9 of the
                // height. With noise of 0.5 it is 230 pixels long and at half strength 115 pixels
                // down.
                float drip = std::pow(ValueNoise(x / 3.f, 0.f, 9), 6.f) *
                             std::clamp(1.f - (h - y) / (h * (0.3f + 0.6f * ValueNoise(x / 3.f, 1.f, 9))), 0.f, 1.f);
                float speck = Hash01(x, y, 17) > 0.985f ? 0.35f : 0.f;
                // Noise of 0.5 with no streak or speck gives an alpha of 0.285. The cap at 0.9
                // keeps even the thickest dirt slightly see-through.
                float a = std::clamp(0.16f + 0.5f * n * n + 0.5f * drip + speck, 0.f, 0.9f);
                Color c = Color::Lerp(Color(0.56f, 0.5f, 0.4f), Color(0.36f, 0.31f, 0.24f), n * 0.7f + drip);
                px[static_cast<size_t>(y) * w + x] = Color32(Color(c.r, c.g, c.b, a));
            }
        auto t = Texture2D::Create(w, h, engine::TextureFormat::RGBA32, false);
        t->name = "WindowGrime";
        t->SetPixels32(px);
        t->SetWrapMode(engine::TextureWrapMode::Clamp);
        t->Apply();
        return t;
    });
}

std::shared_ptr<engine::Sprite> Glint() {
    return kit::Cached<engine::Sprite>(kArt, "glint", [] {
        Painter p(64, 192);
        p.Polygon({{8, 60}, {30, 60}, {58, 150}, {36, 150}}, Paint::Solid(Color(1, 1, 1, 0.16f)), 0, 6);
        p.Polygon({{36, 40}, {44, 40}, {62, 100}, {54, 100}}, Paint::Solid(Color(1, 1, 1, 0.12f)), 0, 4);
        // Makes the 64-pixel width span one pane; the height comes to three times that.
        return p.ToSprite(64 / kPaneWidth);
    });
}

std::shared_ptr<engine::Sprite> Sponge() {
    return kit::Cached<engine::Sprite>(kArt, "sponge", [] {
        Painter p(200, 130);
        p.RoundedRect({100, 58}, {92, 50}, 22, Paint::Solid(Color(0, 0, 0, 0.25f)), 0, 10, {4, -6});
        p.RoundedRect({100, 56}, {92, 42}, 20,
                      Paint::Linear({0, 98}, Color(1.f, 0.88f, 0.3f), {0, 14}, Color(0.93f, 0.68f, 0.12f)));
        // The green layer starts at 88, ten pixels below the top of the yellow body at 98, so the
        // two join without a gap. The pores painted next have their centres at 86 or lower, which
        // keeps them on the yellow.
        p.RoundedRect({100, 104}, {90, 16}, 10,
                      Paint::Linear({0, 120}, Color(0.3f, 0.72f, 0.35f), {0, 88}, Color(0.14f, 0.5f, 0.22f)));
        for (int k = 0; k < 70; ++k)
            p.Ellipse({16 + 168 * Hash01(k, 1, 61), 22 + 64 * Hash01(k, 2, 61)},
                      {2.f + 3.f * Hash01(k, 3, 61), 1.6f + 2.f * Hash01(k, 4, 61)},
                      Paint::Solid(Color(0.78f, 0.52f, 0.06f, 0.75f)));
        for (int k = 0; k < 8; ++k)
            p.Circle({20 + k * 22.f, 104 + 4 * std::sin(k * 1.3f)}, 3, Paint::Solid(Color(0.5f, 0.85f, 0.5f, 0.6f)));
        return p.ToSprite(100.f);
    });
}

std::shared_ptr<engine::Sprite> Bucket() {
    return kit::Cached<engine::Sprite>(kArt, "bucket", [] {
        Painter p(240, 240);
        p.Ellipse({120, 188}, {108, 26}, Paint::Solid(Color(0.14f, 0.36f, 0.68f)));
        p.Ellipse({120, 190}, {98, 20},
                  Paint::Linear({0, 210}, Color(0.75f, 0.9f, 1.f), {0, 170}, Color(0.5f, 0.7f, 0.9f)));
        for (int k = 0; k < 26; ++k)
            p.Circle({40 + 160 * Hash01(k, 1, 71), 186 + 12 * Hash01(k, 2, 71)}, 6 + 8 * Hash01(k, 3, 71),
                     Paint::Solid(Color(1, 1, 1, 0.92f)));
        return p.ToSprite(100.f);
    });
}

std::shared_ptr<engine::Sprite> BucketFront() {
    // Has the same canvas and pixels per unit as Bucket, so the two line up when placed at the
    // same point, and something drawn between them appears to stand in the water.
    return kit::Cached<engine::Sprite>(kArt, "bucket-front", [] {
        Painter p(240, 240);
        p.Polygon({{14, 190}, {226, 190}, {200, 20}, {40, 20}},
                  Paint::Linear({14, 0}, Color(0.3f, 0.58f, 0.95f), {226, 0}, Color(0.12f, 0.34f, 0.7f)), 8);
        p.Ellipse({120, 192}, {108, 14}, Paint::Solid(Color(0.45f, 0.7f, 1.f)));
        p.RoundedRect({120, 110}, {90, 6}, 3, Paint::Solid(Color(0.1f, 0.28f, 0.6f, 0.6f)));
        p.Polygon({{46, 170}, {62, 170}, {64, 40}, {52, 40}}, Paint::Solid(Color(1, 1, 1, 0.22f)), 4);
        return p.ToSprite(100.f);
    });
}

std::shared_ptr<engine::Sprite> ReloadIcon() {
    return kit::Cached<engine::Sprite>(kArt, "reload", [] {
        Painter p(192, 192);
        // From here on, coordinates and sizes are fractions of the canvas instead of pixels.
        p.UseUnits();
        p.Circle({0.5f, 0.47f}, 0.46f, Paint::Solid(Color(0, 0, 0, 0.3f)), 0.04f);
        p.Circle({0.5f, 0.5f}, 0.44f,
                 Paint::Radial({0.42f, 0.62f}, 0.6f, Color(0.45f, 0.8f, 1.f), Color(0.12f, 0.45f, 0.85f)));
        p.Arc({0.5f, 0.5f}, 0.24f, 0.07f, 40, 330, Paint::Solid(Color::white));
        // The arrowhead lies over the arc's 40-degree end and turns the open ring into a reload
        // sign.
        p.Polygon({{0.66f, 0.7f}, {0.8f, 0.58f}, {0.62f, 0.52f}}, Paint::Solid(Color::white), 0.01f);
        return p.ToSprite(100.f);
    });
}

std::shared_ptr<engine::Sprite> SparkleIcon() {
    return kit::Cached<engine::Sprite>(kArt, "sparkle", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.47f}, 0.46f, Paint::Solid(Color(0, 0, 0, 0.25f)), 0.04f);
        p.Circle({0.5f, 0.5f}, 0.44f,
                 Paint::Radial({0.42f, 0.62f}, 0.6f, Color(1.f, 0.85f, 0.95f), Color(0.85f, 0.45f, 0.8f)));
        p.Star({0.5f, 0.5f}, 0.3f, 0.08f, 4, Paint::Solid(Color::white));
        p.Star({0.72f, 0.72f}, 0.1f, 0.03f, 4, Paint::Solid(Color::white));
        return p.ToSprite(100.f);
    });
}

// ---- sounds ----

std::shared_ptr<engine::AudioClip> RubLoop() {
    return kit::Cached<engine::AudioClip>(kArt, "rub", [] {
        const int rate = engine::synth::kSampleRate;
        auto base =
            engine::synth::NoiseBed(
                {.color = engine::synth::Noise::Pink, .seconds = 2.f, .volume = 0.5f, .lowpassHz = 3000.f, .seed = 91})
                ->data();
        std::vector<float> out(base.size());
        // The pitch changes all the time, so the phase is added up sample by sample; multiplying
        // the current pitch by t would make the tone jump about.
        float phase = 0.f;
        for (size_t n = 0; n < out.size(); ++n) {
            float t = static_cast<float>(n) / rate;
            // A wet squeak that rises and falls with each stroke of the sponge, twice a second.
            float stroke = 0.5f - 0.5f * std::cos(2.f * engine::Mathf::PI * 2.f * t);
            phase += 2.f * engine::Mathf::PI * (1300.f + 400.f * stroke) / rate;
            // At t = 0 the stroke is 0: half the noise and no squeak. At 0.25 seconds it is 1:
            // full noise and a squeak of 0.12 at 1700 Hz. Two seconds hold four whole strokes, so
            // the squeak is silent at both ends and its phase need not match where the loop joins.
            out[n] = base[n] * (0.5f + 0.5f * stroke) + 0.12f * stroke * stroke * std::sin(phase);
        }
        return engine::synth::Normalised("WindowRub", std::move(out), 0.8f);
    });
}

std::shared_ptr<engine::AudioClip> FoamLoop() {
    return kit::Cached<engine::AudioClip>(kArt, "foam", [] {
        const int rate = engine::synth::kSampleRate;
        auto base =
            engine::synth::NoiseBed(
                {.color = engine::synth::Noise::White, .seconds = 2.f, .volume = 0.4f, .lowpassHz = 5000.f, .seed = 92})
                ->data();
        std::vector<float> out(base.size());
        // Tiny bubbles bursting: short ticks scattered over a soft hiss.
        for (size_t n = 0; n < out.size(); ++n) out[n] = base[n] * 0.35f;
        for (int k = 0; k < 260; ++k) {
            // Starting at least 400 samples before the end leaves room for the 300 of a tick, so
            // the writes below stay inside the buffer. The buffer has to be longer than 400
            // samples, or the unsigned subtraction wraps.
            size_t at = static_cast<size_t>(Hash01(k, 1, 93) * (out.size() - 400));
            float f = 2500.f + 3500.f * Hash01(k, 2, 93);
            // Ticks are added, so overlapping ones sum. Each falls to about a third after 40
            // samples and to under a thousandth by the 300th, so cutting it off there makes no
            // click.
            for (int j = 0; j < 300; ++j)
                out[at + j] += 0.3f * std::exp(-j / 40.f) * std::sin(2.f * engine::Mathf::PI * f * j / rate);
        }
        return engine::synth::Normalised("WindowFoam", std::move(out), 0.7f);
    });
}

}  // namespace games::window::art
