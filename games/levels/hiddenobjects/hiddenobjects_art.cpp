/*
 * Paints the game's pictures in code and synthesises its sounds, so the look of a thing is changed
 * here. Things, clutter and interface sprites use coordinates from 0 to 1 with y upward, while
 * rooms are laid out in world units that WP scales down. Later shapes cover earlier ones, so the
 * order of calls is part of each picture. Sprites and clips go through kit::Cached under a name
 * within "hiddenobjects", so two different pictures must not share a name. Random-looking details
 * come from seeded hashes, which give a room the same picture whenever it is painted.
 */
#include "games/levels/hiddenobjects/hiddenobjects_art.h"

#include <cmath>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::hiddenobjects::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

Paint S(Color c) { return Paint::Solid(c); }
// A repeatable number for item i of a seed, used below as a share from 0 to 1. Callers shift the
// seed to get unrelated values for the same item.
float H(uint32_t seed, int i) { return kit::Hash01(i, 17, seed); }
// Here k is the share of brightness kept, so a smaller k is darker: 0.5 with k 0.6 becomes 0.3.
// Alpha stays as it was.
Color Dark(Color c, float k = 0.6f) { return Color(c.r * k, c.g * k, c.b * k, c.a); }
// Here k is the share of the way to white, so a larger k is lighter: 0.5 with k 0.4 becomes 0.5 +
// 0.5 * 0.4 = 0.7. Alpha stays as it was.
Color Light(Color c, float k = 0.4f) {
    return Color(c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a);
}
const Color kInk(0.16f, 0.12f, 0.1f);

void Key(Painter& p) {
    Color gold(0.95f, 0.75f, 0.2f);
    // A darker, slightly larger ring under the gold one leaves a thin outline around the bow.
    p.Ring({0.3f, 0.62f}, 0.16f, 0.07f, S(Dark(gold, 0.7f)));
    p.Ring({0.3f, 0.62f}, 0.15f, 0.05f, S(gold));
    p.Line({0.42f, 0.52f}, {0.86f, 0.16f}, 0.08f, S(gold));
    p.Line({0.72f, 0.27f}, {0.8f, 0.36f}, 0.06f, S(gold));
    p.Line({0.8f, 0.2f}, {0.88f, 0.29f}, 0.06f, S(gold));
    p.Circle({0.26f, 0.66f}, 0.035f, S(Light(gold, 0.6f)));
}
void Cup(Painter& p) {
    Color c(0.3f, 0.55f, 0.9f);
    // The handle goes first so that the body covers its inner edge: the ring reaches left to about
    // 0.61, and the body's side at that height is near 0.68.
    p.Ring({0.76f, 0.52f}, 0.13f, 0.05f, S(Dark(c, 0.8f)));
    p.Polygon({{0.16f, 0.8f}, {0.72f, 0.8f}, {0.64f, 0.2f}, {0.24f, 0.2f}},
              Paint::Linear({0.16f, 0.5f}, Light(c), {0.72f, 0.5f}, Dark(c, 0.75f)), 0.03f);
    p.Ellipse({0.44f, 0.8f}, {0.28f, 0.06f}, S(Dark(c, 0.5f)));
    p.Ellipse({0.44f, 0.14f}, {0.34f, 0.05f}, S(Color(0.92f, 0.92f, 0.95f)));
    p.Line({0.3f, 0.6f}, {0.58f, 0.6f}, 0.04f, S(Color(1, 1, 1, 0.8f)));
}
void Book(Painter& p) {
    Color c(0.75f, 0.15f, 0.2f);
    // Back cover, pages and front cover share one tilt and are shifted against each other. The
    // pages end at 0.79 and the front cover at 0.75, which leaves a strip of paper visible on the
    // right.
    p.RoundedRect({0.5f, 0.5f}, {0.3f, 0.38f}, 0.04f, S(Dark(c, 0.7f)), -8);
    p.RoundedRect({0.53f, 0.5f}, {0.26f, 0.36f}, 0.03f, S(Color(0.96f, 0.93f, 0.84f)), -8);
    p.RoundedRect({0.48f, 0.5f}, {0.27f, 0.37f}, 0.04f, S(c), -8);
    p.Line({0.3f, 0.86f}, {0.22f, 0.15f}, 0.05f, S(Dark(c, 0.5f)));
    p.RoundedRect({0.5f, 0.62f}, {0.14f, 0.05f}, 0.01f, S(Color(0.95f, 0.8f, 0.3f)), -8);
}
void Clock(Painter& p) {
    p.Circle({0.5f, 0.5f}, 0.42f, S(Color(0.55f, 0.32f, 0.16f)));
    p.Circle({0.5f, 0.5f}, 0.34f, Paint::Radial({0.44f, 0.58f}, 0.4f, Color::white, Color(0.86f, 0.84f, 0.78f)));
    for (int i = 0; i < 12; ++i) {
        // The step is a twelfth of a turn in radians. Every third dot is larger: 0 lies at the
        // right, 3 at the top (0.5, 0.78), 6 at the left and 9 at the bottom.
        float a = static_cast<float>(i) * 0.5235988f;
        p.Circle({0.5f + 0.28f * std::cos(a), 0.5f + 0.28f * std::sin(a)}, i % 3 == 0 ? 0.03f : 0.018f, S(kInk));
    }
    // The long hand points straight up and the short one right and slightly down, so the clock
    // reads about four.
    p.Line({0.5f, 0.5f}, {0.5f, 0.74f}, 0.035f, S(kInk));
    p.Line({0.5f, 0.5f}, {0.66f, 0.42f}, 0.045f, S(kInk));
    p.Circle({0.5f, 0.5f}, 0.04f, S(Color(0.8f, 0.2f, 0.2f)));
}
void Apple(Painter& p) {
    Color red(0.86f, 0.12f, 0.12f);
    // Two overlapping circles make the apple's shape. The right one is painted second and is the
    // darker, so the left looks lit.
    p.Circle({0.38f, 0.44f}, 0.28f, Paint::Radial({0.3f, 0.54f}, 0.36f, Light(red, 0.3f), Dark(red, 0.7f)));
    p.Circle({0.62f, 0.44f}, 0.28f, Paint::Radial({0.56f, 0.54f}, 0.36f, red, Dark(red, 0.6f)));
    p.Line({0.5f, 0.66f}, {0.54f, 0.86f}, 0.04f, S(Color(0.4f, 0.25f, 0.1f)));
    p.Ellipse({0.66f, 0.82f}, {0.12f, 0.05f}, S(Color(0.3f, 0.7f, 0.25f)), 25);
    p.Ellipse({0.34f, 0.56f}, {0.05f, 0.09f}, S(Color(1, 1, 1, 0.55f)), 20);
}
void Candle(Painter& p) {
    p.Ellipse({0.5f, 0.16f}, {0.3f, 0.07f}, S(Color(0.7f, 0.6f, 0.3f)));
    p.RoundedRect({0.5f, 0.44f}, {0.13f, 0.28f}, 0.03f,
                  Paint::Linear({0.37f, 0.5f}, Color(1, 0.97f, 0.88f), {0.63f, 0.5f}, Color(0.86f, 0.8f, 0.66f)));
    p.Line({0.5f, 0.72f}, {0.5f, 0.78f}, 0.02f, S(kInk));
    // The flame's lower end is at 0.76 and the wick's tip at 0.78, so the two overlap and no gap
    // shows.
    p.Ellipse({0.5f, 0.86f}, {0.06f, 0.1f},
              Paint::Radial({0.5f, 0.83f}, 0.1f, Color(1, 1, 0.7f), Color(1, 0.55f, 0.1f)));
}
void Glasses(Painter& p) {
    Color frame(0.15f, 0.15f, 0.2f);
    // The lenses are half transparent and go under the rims, so whatever lies behind the glasses
    // shows through while the frame stays solid.
    p.Circle({0.3f, 0.48f}, 0.18f, S(Color(0.6f, 0.85f, 1, 0.5f)));
    p.Circle({0.7f, 0.48f}, 0.18f, S(Color(0.6f, 0.85f, 1, 0.5f)));
    p.Ring({0.3f, 0.48f}, 0.18f, 0.05f, S(frame));
    p.Ring({0.7f, 0.48f}, 0.18f, 0.05f, S(frame));
    p.Arc({0.5f, 0.5f}, 0.08f, 0.04f, 20, 160, S(frame));
    p.Line({0.12f, 0.52f}, {0.03f, 0.62f}, 0.04f, S(frame));
    p.Line({0.88f, 0.52f}, {0.97f, 0.62f}, 0.04f, S(frame));
}
void Bell(Painter& p) {
    Color b(0.95f, 0.78f, 0.25f);
    p.Polygon(
        {{0.5f, 0.86f}, {0.72f, 0.66f}, {0.78f, 0.3f}, {0.9f, 0.22f}, {0.1f, 0.22f}, {0.22f, 0.3f}, {0.28f, 0.66f}},
        Paint::Linear({0.2f, 0.5f}, Light(b, 0.5f), {0.85f, 0.5f}, Dark(b, 0.7f)), 0.06f);
    p.Circle({0.5f, 0.16f}, 0.07f, S(Dark(b, 0.6f)));
    p.Circle({0.5f, 0.88f}, 0.05f, S(Dark(b, 0.6f)));
    p.Line({0.2f, 0.28f}, {0.8f, 0.28f}, 0.03f, S(Dark(b, 0.55f)));
}
void StarThing(Painter& p) {
    Color s(1, 0.85f, 0.2f);
    // The lower star is larger and the upper one sits 0.02 higher, so the dark rim is thicker at
    // the bottom and reads as depth.
    p.Star({0.5f, 0.5f}, 0.44f, 0.2f, 5, S(Dark(s, 0.75f)), 90);
    p.Star({0.5f, 0.52f}, 0.38f, 0.17f, 5, Paint::Radial({0.45f, 0.6f}, 0.4f, Light(s, 0.5f), s), 90);
}
void Mushroom(Painter& p) {
    // The stem reaches up to 0.5 and the cap down to 0.32, so the cap has to be painted second to
    // cover the stem's end.
    p.RoundedRect({0.5f, 0.3f}, {0.1f, 0.2f}, 0.06f, S(Color(0.96f, 0.93f, 0.85f)));
    p.Ellipse({0.5f, 0.56f}, {0.38f, 0.24f},
              Paint::Radial({0.44f, 0.64f}, 0.4f, Color(0.95f, 0.25f, 0.2f), Color(0.65f, 0.08f, 0.08f)));
    p.Circle({0.36f, 0.62f}, 0.05f, S(Color::white));
    p.Circle({0.58f, 0.7f}, 0.06f, S(Color::white));
    p.Circle({0.68f, 0.55f}, 0.04f, S(Color::white));
}
void Feather(Painter& p) {
    Color f(0.35f, 0.75f, 0.7f);
    p.Ellipse({0.5f, 0.55f}, {0.14f, 0.38f}, Paint::Linear({0.4f, 0.5f}, Light(f, 0.3f), {0.6f, 0.5f}, Dark(f, 0.7f)),
              -30);
    p.Line({0.28f, 0.12f}, {0.7f, 0.88f}, 0.025f, S(Color(0.95f, 0.95f, 0.9f)));
    for (int i = 0; i < 5; ++i) {
        // t is a place along the quill, from 0.35 to 0.75, and the barb starts there and runs 0.08
        // left and up. For t = 0.35 it goes from about (0.43, 0.39) to (0.35, 0.47).
        float t = 0.35f + 0.1f * static_cast<float>(i);
        p.Line({0.28f + 0.42f * t, 0.12f + 0.76f * t}, {0.2f + 0.42f * t, 0.2f + 0.76f * t}, 0.012f, S(Dark(f, 0.5f)));
    }
}
void Sock(Painter& p) {
    Color s(0.55f, 0.3f, 0.75f);
    p.Polygon(
        {{0.3f, 0.9f}, {0.62f, 0.9f}, {0.62f, 0.4f}, {0.82f, 0.26f}, {0.72f, 0.1f}, {0.36f, 0.22f}, {0.3f, 0.36f}},
        S(s), 0.06f);
    p.RoundedRect({0.46f, 0.84f}, {0.17f, 0.06f}, 0.02f, S(Color::white));
    p.RoundedRect({0.46f, 0.6f}, {0.16f, 0.03f}, 0.01f, S(Light(s, 0.6f)));
    p.Circle({0.74f, 0.17f}, 0.07f, S(Light(s, 0.5f)));
}

// Ties the name of a kind to the function that paints it.
struct KindArt {
    const char* name;
    void (*draw)(Painter&);
};
// The one list of kinds: Kinds() reports its names in this order and Thing() looks them up in it.
// A new kind needs a painter and a row here, and renaming one breaks any objectType that still
// uses the old spelling.
const KindArt kKinds[] = {{"Key", Key},        {"Cup", Cup},           {"Book", Book},       {"Clock", Clock},
                          {"Apple", Apple},    {"Candle", Candle},     {"Glasses", Glasses}, {"Bell", Bell},
                          {"Star", StarThing}, {"Mushroom", Mushroom}, {"Feather", Feather}, {"Sock", Sock}};

}  // namespace

// Built on the first call and kept for the rest of the program, so callers may hold on to the
// reference.
const std::vector<std::string>& Kinds() {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> k;
        for (auto& a : kKinds) k.push_back(a.name);
        return k;
    }();
    return kinds;
}

// The name must match the table exactly, capitals included; an unknown kind gives null. The lambda
// may refer to its table row because the table itself is never destroyed while the program runs.
std::shared_ptr<engine::Sprite> Thing(const std::string& kind) {
    for (auto& a : kKinds)
        if (kind == a.name)
            return kit::Cached<engine::Sprite>("hiddenobjects", "thing_" + kind, [&a] {
                Painter p(128, 128);
                p.UseUnits();
                a.draw(p);
                return p.ToSprite();
            });
    return nullptr;
}

// ---- Rooms ----

namespace {

// A painter in world units: the picture is w units wide, whatever its pixels.
struct WP {
    Painter& p;
    // One over the room's width. It turns world units into the painter's own: in a room 20 wide, x
    // = 10 becomes 0.5.
    float f;
    // Both axes use the same factor, so circles stay round; the top of a room 20 wide and 10 high
    // lies at 0.5, not at 1.
    Vector2 V(Vector2 v) const { return {v.x * f, v.y * f}; }
    // A gradient carries positions of its own, which have to shrink with the shape or its colours
    // would fall outside the picture. Works on a copy, so the caller's paint can be used again.
    Paint P(Paint q) const {
        q.p0 = V(q.p0);
        q.p1 = V(q.p1);
        q.radius *= f;
        return q;
    }
    void Circle(Vector2 c, float r, const Paint& q) { p.Circle(V(c), r * f, P(q)); }
    void Ellipse(Vector2 c, Vector2 r, const Paint& q, float angle = 0) { p.Ellipse(V(c), V(r), P(q), angle); }
    void RoundedRect(Vector2 c, Vector2 h, float r, const Paint& q, float angle = 0) {
        p.RoundedRect(V(c), V(h), r * f, P(q), angle);
    }
    void Line(Vector2 a, Vector2 b, float t, const Paint& q) { p.Line(V(a), V(b), t * f, P(q)); }
    // Takes the points by value because it scales them in place.
    void Polygon(std::vector<Vector2> pts, const Paint& q, float rounding = 0) {
        for (auto& v : pts) v = V(v);
        p.Polygon(pts, P(q), rounding * f);
    }
};

// Fills the wall from floorY to h. Rectangles take a centre and half sizes, so with h = 10 and
// floorY = 3 the centre is 6.5 and the half height 3.5. The wall darkens towards the floor.
void Wallpaper(WP& p, const RoomStyle& s, float w, float h, float floorY) {
    p.RoundedRect({w / 2, (h + floorY) / 2}, {w / 2, (h - floorY) / 2}, 0,
                  Paint::Linear({0, h}, Light(s.wall, 0.15f), {0, floorY}, Dark(s.wall, 0.85f)));
    Color a = s.wallAccent;
    // Mostly transparent, so the wall's gradient still shows through the pattern.
    a.a = 0.35f;
    switch (s.pattern) {
        case 0:
            for (float x = 0.4f; x < w; x += 1.2f)
                p.RoundedRect({x, (h + floorY) / 2}, {0.18f, (h - floorY) / 2}, 0, S(a));
            break;
        case 1:
            // Dots in rows 0.9 apart. A row is shifted by half a step when the whole part of its y
            // is odd: with the floor at 3, the row at 3.5 starts at x = 0.85 and the one at 4.4 at
            // 0.4.
            for (float y = floorY + 0.5f; y < h; y += 0.9f)
                for (float x = 0.4f + (static_cast<int>(y) % 2) * 0.45f; x < w; x += 0.9f)
                    p.Circle({x, y}, 0.09f, S(a));
            break;
        case 2:
            for (float y = floorY + 0.6f; y < h; y += 1.2f)
                for (float x = 0.6f; x < w; x += 1.2f)
                    p.Polygon({{x, y + 0.3f}, {x + 0.2f, y}, {x, y - 0.3f}, {x - 0.2f, y}}, S(a));
            break;
        // Any other pattern number gets bricks, so an unknown value still yields a finished wall.
        default:
            for (float y = floorY; y < h; y += 0.5f) {
                p.Line({0, y}, {w, y}, 0.04f, S(a));
                // Counts half-unit rows from the floor and shifts every second one by half a
                // brick: the first row gives 0, the next 0.5, so the joints do not line up.
                float off = (static_cast<int>((y - floorY) * 2) % 2) * 0.5f;
                for (float x = off; x < w; x += 1.f) p.Line({x, y}, {x, y + 0.5f}, 0.04f, S(a));
            }
    }
}

void Floor(WP& p, const RoomStyle& s, float w, float floorY) {
    p.RoundedRect({w / 2, floorY / 2}, {w / 2, floorY / 2}, 0,
                  Paint::Linear({0, floorY}, s.floor, {0, 0}, Dark(s.floor, 0.75f)));
    for (float y = 0.45f; y < floorY; y += 0.55f) p.Line({0, y}, {w, y}, 0.035f, S(Dark(s.floorAccent, 0.8f)));
    // The skirting board runs from just below floorY to 0.26 above it and hides the seam between
    // wall and floor, so it has to come after the wallpaper.
    p.RoundedRect({w / 2, floorY + 0.12f}, {w / 2, 0.14f}, 0, S(Dark(s.wood, 0.8f)));
}

// Centred on c and built from back to front: frame, glass, sun and hill, bars, curtains, rod. Sun
// and hill are not clipped, so they are sized to stay inside the glass. The rod is the widest part
// and reaches 1.9 to either side, which placement in a room must allow for.
void Window(WP& p, Vector2 c, const RoomStyle& s) {
    p.RoundedRect(c, {1.4f, 1.2f}, 0.08f, S(Dark(s.wood, 0.9f)));
    p.RoundedRect(c, {1.25f, 1.05f}, 0.04f,
                  Paint::Linear({c.x, c.y + 1}, Color(0.55f, 0.78f, 0.98f), {c.x, c.y - 1}, Color(0.85f, 0.93f, 1)));
    p.Circle({c.x + 0.6f, c.y + 0.5f}, 0.28f, S(Color(1, 0.95f, 0.7f)));
    p.Ellipse({c.x - 0.4f, c.y - 0.55f}, {0.8f, 0.3f}, S(Color(0.45f, 0.7f, 0.35f)));
    p.Line({c.x, c.y - 1.05f}, {c.x, c.y + 1.05f}, 0.09f, S(Dark(s.wood, 0.9f)));
    p.Line({c.x - 1.25f, c.y}, {c.x + 1.25f, c.y}, 0.09f, S(Dark(s.wood, 0.9f)));
    Color curtain = s.fabric;
    p.Polygon({{c.x - 1.6f, c.y + 1.3f}, {c.x - 0.9f, c.y + 1.3f}, {c.x - 1.2f, c.y - 1.4f}, {c.x - 1.7f, c.y - 1.4f}},
              S(curtain), 0.05f);
    p.Polygon({{c.x + 1.6f, c.y + 1.3f}, {c.x + 0.9f, c.y + 1.3f}, {c.x + 1.2f, c.y - 1.4f}, {c.x + 1.7f, c.y - 1.4f}},
              S(curtain), 0.05f);
    p.Line({c.x - 1.9f, c.y + 1.35f}, {c.x + 1.9f, c.y + 1.35f}, 0.08f, S(Dark(s.wood, 0.6f)));
}

// Fills a board from left to right with books of varied width, height and hue. The seed is shifted
// for height and hue, or the three would rise and fall together and wide books would always be the
// tall ones.
void Shelf(WP& p, Vector2 c, float width, const RoomStyle& s, uint32_t seed) {
    p.RoundedRect(c, {width / 2, 0.09f}, 0.02f, S(s.wood));
    p.RoundedRect({c.x, c.y - 0.12f}, {width / 2, 0.04f}, 0.01f, S(Dark(s.wood, 0.6f)));
    float x = c.x - width / 2 + 0.15f;
    // Widths run from 0.12 to 0.22, and a book is started only while more than 0.2 of the board is
    // left, so the row stops near the edge whatever the widths add up to.
    for (int i = 0; x < c.x + width / 2 - 0.2f; ++i) {
        float bw = 0.12f + 0.1f * H(seed, i);
        float bh = 0.45f + 0.3f * H(seed + 7, i);
        Color bc = Color::HSVToRGB(H(seed + 3, i), 0.55f, 0.7f);
        // The lower edge sits 0.09 above c, which is half the board's thickness, so books stand on
        // its top.
        p.RoundedRect({x + bw / 2, c.y + 0.09f + bh / 2}, {bw / 2, bh / 2}, 0.015f, S(bc));
        p.Line({x + bw / 2 - 0.03f, c.y + 0.2f}, {x + bw / 2 - 0.03f, c.y + bh - 0.05f}, 0.015f, S(Light(bc, 0.4f)));
        x += bw + 0.02f;
    }
}

// Back, seat and arms overlap in that order. The legs start at c.y - 0.27, just above the seat's
// lower edge at c.y - 0.3, so no gap opens between them.
void Sofa(WP& p, Vector2 c, const RoomStyle& s) {
    Color f = s.fabric;
    p.RoundedRect({c.x, c.y + 0.9f}, {2.2f, 0.9f}, 0.35f, S(Dark(f, 0.8f)));
    p.RoundedRect({c.x, c.y + 0.2f}, {2.5f, 0.5f}, 0.25f, S(f));
    p.RoundedRect({c.x - 2.4f, c.y + 0.5f}, {0.35f, 0.8f}, 0.2f, S(Dark(f, 0.9f)));
    p.RoundedRect({c.x + 2.4f, c.y + 0.5f}, {0.35f, 0.8f}, 0.2f, S(Dark(f, 0.9f)));
    p.Line({c.x, c.y + 0.0f}, {c.x, c.y + 0.6f}, 0.05f, S(Dark(f, 0.6f)));
    p.RoundedRect({c.x - 2.1f, c.y - 0.45f}, {0.08f, 0.18f}, 0.03f, S(Dark(s.wood, 0.5f)));
    p.RoundedRect({c.x + 2.1f, c.y - 0.45f}, {0.08f, 0.18f}, 0.03f, S(Dark(s.wood, 0.5f)));
}

// c is the middle of the top, not the foot: the legs end 1.5 below it. Their upper ends overlap
// the top's lower edge, so the parts join.
void Table(WP& p, Vector2 c, float width, const RoomStyle& s) {
    p.RoundedRect({c.x, c.y}, {width / 2, 0.14f}, 0.05f, S(s.wood));
    p.RoundedRect({c.x - width / 2 + 0.25f, c.y - 0.8f}, {0.09f, 0.7f}, 0.03f, S(Dark(s.wood, 0.7f)));
    p.RoundedRect({c.x + width / 2 - 0.25f, c.y - 0.8f}, {0.09f, 0.7f}, 0.03f, S(Dark(s.wood, 0.7f)));
}

void Cabinet(WP& p, Vector2 c, const RoomStyle& s) {
    p.RoundedRect(c, {1.1f, 1.6f}, 0.08f, S(Dark(s.wood, 0.85f)));
    // The doors lie 0.53 to either side and are 0.47 in half width, so a dark strip 0.12 wide
    // remains between them as the gap.
    p.RoundedRect({c.x - 0.53f, c.y}, {0.47f, 1.48f}, 0.05f, S(s.wood));
    p.RoundedRect({c.x + 0.53f, c.y}, {0.47f, 1.48f}, 0.05f, S(s.wood));
    p.Circle({c.x - 0.15f, c.y}, 0.06f, S(Color(0.9f, 0.8f, 0.4f)));
    p.Circle({c.x + 0.15f, c.y}, 0.06f, S(Color(0.9f, 0.8f, 0.4f)));
}

void Rug(WP& p, Vector2 c, const RoomStyle& s) {
    p.Ellipse(c, {3.2f, 0.8f}, S(Dark(s.fabric, 0.7f)));
    p.Ellipse(c, {2.9f, 0.65f}, S(Light(s.wallAccent, 0.2f)));
    p.Ellipse(c, {2.2f, 0.45f}, S(Dark(s.fabric, 0.85f)));
}

// half is half the outer size, and both its sides must be larger than the 0.12 border, or nothing
// is left for the picture inside.
void Frame(WP& p, Vector2 c, Vector2 half, const RoomStyle& s, uint32_t seed) {
    p.RoundedRect(c, half, 0.04f, S(Color(0.8f, 0.62f, 0.25f)));
    p.RoundedRect(c, {half.x - 0.12f, half.y - 0.12f}, 0.02f,
                  Paint::Linear({c.x, c.y + half.y}, Color::HSVToRGB(H(seed, 1), 0.35f, 0.9f), {c.x, c.y - half.y},
                                Color::HSVToRGB(H(seed, 2), 0.5f, 0.6f)));
    // Sized by the shorter side so that it fits wide and tall frames: 1.0 by 0.75 gives a radius
    // of 0.225.
    p.Circle({c.x + half.x * 0.3f, c.y + half.y * 0.2f}, std::min(half.x, half.y) * 0.3f, S(Light(s.wallAccent, 0.5f)));
}

// base is the foot. The shade starts at 2.5 and the pole ends at 2.6, so the shade is painted last
// and covers the pole's tip.
void Lamp(WP& p, Vector2 base, const RoomStyle& s) {
    p.Ellipse(base, {0.4f, 0.1f}, S(Dark(s.wood, 0.5f)));
    p.Line(base, {base.x, base.y + 2.6f}, 0.07f, S(Dark(s.wood, 0.5f)));
    p.Polygon({{base.x - 0.55f, base.y + 2.5f},
               {base.x + 0.55f, base.y + 2.5f},
               {base.x + 0.35f, base.y + 3.2f},
               {base.x - 0.35f, base.y + 3.2f}},
              S(Light(s.fabric, 0.5f)), 0.03f);
}

void Plant(WP& p, Vector2 base, uint32_t seed) {
    for (int i = 0; i < 7; ++i) {
        // The leaf's lean in degrees, from -50 to 50, where 0 stands upright. Adding 90 turns it
        // into a direction, which the next lines convert to radians.
        float a = -50.f + 100.f * H(seed, i);
        float len = 0.6f + 0.5f * H(seed + 1, i);
        float rad = (a + 90) * 0.01745f;
        // The centre lies half a length out from the pot's rim, so the leaf starts at the rim
        // however long it is.
        p.Ellipse({base.x + std::cos(rad) * len * 0.5f, base.y + 0.5f + std::sin(rad) * len * 0.5f},
                  {0.14f, len * 0.5f}, S(Color(0.2f + 0.15f * H(seed + 2, i), 0.55f, 0.25f)), a);
    }
    // The pot comes after the leaves and hides their lower ends.
    p.Polygon({{base.x - 0.4f, base.y + 0.5f},
               {base.x + 0.4f, base.y + 0.5f},
               {base.x + 0.3f, base.y - 0.2f},
               {base.x - 0.3f, base.y - 0.2f}},
              S(Color(0.75f, 0.4f, 0.25f)), 0.04f);
}

}  // namespace

// Paints a whole room as one sprite. The cache name holds just the id, so a style or size that
// differs needs an id of its own; otherwise the picture already stored would be returned.
std::shared_ptr<engine::Sprite> Room(const std::string& id, const RoomStyle& s, float w, float h) {
    return kit::Cached<engine::Sprite>("hiddenobjects", "room_" + id, [&s, w, h] {
        // Pixels per world unit. A room of 20 by 10 is painted on 960 by 480 pixels, and passing
        // the same number to ToSprite makes the sprite 20 by 10 units again, so positions used
        // here are positions in the room.
        const float ppu = 48;
        Painter painter(static_cast<int>(w * ppu), static_cast<int>(h * ppu));
        painter.UseUnits();
        WP P{painter, 1.f / w};
        const float floorY = h * 0.3f;
        uint32_t seed = s.seed;
        // Wall and floor come first because they are opaque and would cover the rest. The
        // furniture follows the things on the wall and stands in front of them.
        Wallpaper(P, s, w, h, floorY);
        Floor(P, s, w, floorY);
        // Keeps the window's middle at least 2.5 from both ends, enough for its curtain rod, and
        // so needs a room wider than 5. With w = 20 and a hash of 0.5 it lands at 2.5 + 15 * 0.5 =
        // 10.
        float wx = 2.5f + (w - 5) * H(seed, 1);
        Window(P, {wx, h * 0.68f}, s);
        // Puts the framed picture at the end away from the window. In a room 20 wide, a window at
        // 14 gives 2.6 and one at 6 gives 17.4; the middle counts as left.
        float fx = wx > w / 2 ? 2.6f : w - 2.6f;
        Frame(P, {fx, h * 0.8f}, {1.0f, 0.75f}, s, seed + 5);
        // Also moves away from the window, by 2.5 from the room's middle: to 7.5 for a window at
        // 14, and to 12.5 for one at 6.
        Shelf(P, {w / 2 + (wx > w / 2 ? -2.5f : 2.5f), h * 0.5f}, 3.4f, s, seed + 9);
        Shelf(P, {fx, h * 0.55f}, 2.6f, s, seed + 13);
        Rug(P, {w / 2, floorY * 0.45f}, s);
        // The furniture number picks pieces by remainder and size. 0 gives a sofa and a lamp; 1 a
        // left cabinet and a second plant, without a lamp; 2 a sofa, a lamp and a right cabinet; 3
        // both cabinets, a lamp and a second plant. Table and first plant are there in any case.
        if (s.furniture % 2 == 0)
            Sofa(P, {w * 0.35f, floorY - 0.1f}, s);
        else
            Cabinet(P, {w * 0.2f, floorY + 1.5f}, s);
        Table(P, {w * 0.68f, floorY + 0.55f}, 3.0f, s);
        if (s.furniture % 3 != 1) Lamp(P, {w * 0.9f, floorY - 0.3f}, s);
        // The seed is shifted differently for the two plants, so their leaves differ within one
        // room.
        Plant(P, {w * 0.08f, floorY - 0.2f}, seed + 21);
        if (s.furniture >= 2) Cabinet(P, {w * 0.86f, floorY + 1.5f}, s);
        if (s.furniture % 2 == 1) Plant(P, {w * 0.55f, floorY - 0.4f}, seed + 31);
        return painter.ToSprite(ppu);
    });
}

// ---- Clutter ----

std::shared_ptr<engine::Sprite> Clutter(int which) {
    // Wraps any index into range, negative ones too, since % keeps the sign in C++: -1 becomes the
    // last kind. It is done before the cache name is built, so indexes that mean the same piece
    // share one picture.
    which = ((which % kClutterKinds) + kClutterKinds) % kClutterKinds;
    return kit::Cached<engine::Sprite>("hiddenobjects", "clutter" + std::to_string(which), [which] {
        Painter p(128, 128);
        p.UseUnits();
        switch (which) {
            case 0:  // vase
                p.Polygon(
                    {{0.36f, 0.9f},
                     {0.64f, 0.9f},
                     {0.6f, 0.7f},
                     {0.8f, 0.45f},
                     {0.66f, 0.08f},
                     {0.34f, 0.08f},
                     {0.2f, 0.45f},
                     {0.4f, 0.7f}},
                    Paint::Linear({0.2f, 0.5f}, Color(0.5f, 0.8f, 0.85f), {0.8f, 0.5f}, Color(0.2f, 0.45f, 0.55f)),
                    0.05f);
                p.Line({0.25f, 0.45f}, {0.75f, 0.45f}, 0.04f, S(Color(0.95f, 0.9f, 0.7f)));
                break;
            case 1:  // box
                p.RoundedRect({0.5f, 0.42f}, {0.38f, 0.3f}, 0.03f, S(Color(0.72f, 0.52f, 0.3f)));
                p.RoundedRect({0.5f, 0.74f}, {0.42f, 0.06f}, 0.02f, S(Color(0.6f, 0.42f, 0.22f)));
                // The strip is painted over both box and lid, so it ties the two together.
                p.Line({0.5f, 0.12f}, {0.5f, 0.8f}, 0.08f, S(Color(0.85f, 0.75f, 0.55f)));
                break;
            case 2:  // bottle
                p.RoundedRect({0.5f, 0.36f}, {0.2f, 0.3f}, 0.08f, S(Color(0.2f, 0.55f, 0.3f, 0.9f)));
                p.RoundedRect({0.5f, 0.78f}, {0.07f, 0.14f}, 0.03f, S(Color(0.2f, 0.55f, 0.3f, 0.9f)));
                p.RoundedRect({0.5f, 0.93f}, {0.08f, 0.04f}, 0.01f, S(Color(0.55f, 0.35f, 0.2f)));
                // The label is as wide as the bottle and comes after the glass, which is slightly
                // transparent.
                p.RoundedRect({0.5f, 0.38f}, {0.2f, 0.1f}, 0.01f, S(Color(0.95f, 0.92f, 0.8f)));
                break;
            case 3:  // plate
                p.Ellipse({0.5f, 0.45f}, {0.46f, 0.22f}, S(Color(0.4f, 0.5f, 0.8f)));
                p.Ellipse({0.5f, 0.45f}, {0.43f, 0.19f}, S(Color(0.94f, 0.94f, 0.96f)));
                p.Ellipse({0.5f, 0.47f}, {0.3f, 0.12f}, S(Color(0.82f, 0.85f, 0.9f)));
                break;
            case 4:  // pillow
                p.RoundedRect({0.5f, 0.5f}, {0.4f, 0.3f}, 0.14f,
                              Paint::Radial({0.45f, 0.55f}, 0.5f, Color(0.95f, 0.7f, 0.75f), Color(0.75f, 0.4f, 0.5f)));
                p.Circle({0.5f, 0.5f}, 0.05f, S(Color(0.6f, 0.3f, 0.4f)));
                break;
            case 5:  // little frame
                p.RoundedRect({0.5f, 0.5f}, {0.34f, 0.42f}, 0.03f, S(Color(0.35f, 0.25f, 0.18f)));
                p.RoundedRect(
                    {0.5f, 0.5f}, {0.26f, 0.34f}, 0.02f,
                    Paint::Linear({0.5f, 0.84f}, Color(0.7f, 0.85f, 1), {0.5f, 0.16f}, Color(0.5f, 0.75f, 0.45f)));
                break;
            case 6:  // potted cactus
                p.Polygon({{0.3f, 0.36f}, {0.7f, 0.36f}, {0.62f, 0.06f}, {0.38f, 0.06f}}, S(Color(0.8f, 0.45f, 0.3f)),
                          0.03f);
                p.RoundedRect({0.5f, 0.6f}, {0.1f, 0.26f}, 0.1f, S(Color(0.3f, 0.6f, 0.3f)));
                p.RoundedRect({0.34f, 0.62f}, {0.06f, 0.12f}, 0.06f, S(Color(0.3f, 0.6f, 0.3f)));
                p.RoundedRect({0.66f, 0.68f}, {0.06f, 0.1f}, 0.06f, S(Color(0.3f, 0.6f, 0.3f)));
                break;
            case 7:  // yarn ball
                p.Circle({0.5f, 0.45f}, 0.32f, S(Color(0.95f, 0.55f, 0.2f)));
                // Four arcs with radii from 0.1 to 0.28, each turned 30 degrees further than the
                // last, look like wound thread and stay inside the ball's 0.32.
                for (int i = 0; i < 4; ++i)
                    p.Arc({0.5f, 0.45f}, 0.1f + 0.06f * static_cast<float>(i), 0.025f,
                          20.f + 30.f * static_cast<float>(i), 200.f + 30.f * static_cast<float>(i),
                          S(Color(0.8f, 0.4f, 0.1f)));
                p.Line({0.78f, 0.3f}, {0.95f, 0.12f}, 0.025f, S(Color(0.95f, 0.55f, 0.2f)));
                break;
            // Also catches any index without a case of its own, so raising kClutterKinds alone
            // gives more stacks of paper.
            default:  // stack of papers
                // Sheets rise by 0.08 and lose a little red. Odd ones move 0.02 right and tilt by
                // 2 degrees, even ones tilt by -2, so the pile looks untidy.
                for (int i = 0; i < 4; ++i)
                    p.RoundedRect({0.5f + 0.02f * static_cast<float>(i % 2), 0.2f + 0.08f * static_cast<float>(i)},
                                  {0.38f, 0.05f}, 0.01f, S(Color(0.95f - 0.05f * static_cast<float>(i), 0.94f, 0.88f)),
                                  static_cast<float>(i % 2) * 4 - 2);
        }
        return p.ToSprite();
    });
}

// ---- Interface ----

std::shared_ptr<engine::Sprite> Magnifier() {
    return kit::Cached<engine::Sprite>("hiddenobjects", "magnifier", [] {
        Painter p(128, 128);
        p.UseUnits();
        // The handle comes first so that the metal disc covers its upper end.
        p.Line({0.58f, 0.42f}, {0.88f, 0.12f}, 0.12f, S(Color(0.45f, 0.28f, 0.15f)));
        p.Circle({0.4f, 0.6f}, 0.3f, S(Color(0.75f, 0.78f, 0.82f)));
        p.Circle({0.4f, 0.6f}, 0.23f,
                 Paint::Radial({0.34f, 0.66f}, 0.3f, Color(0.85f, 0.95f, 1), Color(0.5f, 0.75f, 0.95f)));
        p.Arc({0.4f, 0.6f}, 0.16f, 0.04f, 100, 170, S(Color(1, 1, 1, 0.9f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> CompassIcon() {
    return kit::Cached<engine::Sprite>("hiddenobjects", "compass", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.44f, S(Color(0.8f, 0.6f, 0.25f)));
        p.Circle({0.5f, 0.5f}, 0.37f, S(Color(0.97f, 0.95f, 0.9f)));
        // The needle's halves mirror each other and share the edge at y = 0.5; the hub painted
        // afterwards covers the middle of that joint.
        p.Polygon({{0.5f, 0.84f}, {0.58f, 0.5f}, {0.42f, 0.5f}}, S(Color(0.85f, 0.15f, 0.15f)));
        p.Polygon({{0.5f, 0.16f}, {0.58f, 0.5f}, {0.42f, 0.5f}}, S(Color(0.25f, 0.3f, 0.4f)));
        p.Circle({0.5f, 0.5f}, 0.04f, S(Color(0.8f, 0.6f, 0.25f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Hourglass() {
    return kit::Cached<engine::Sprite>("hiddenobjects", "hourglass", [] {
        Painter p(128, 128);
        p.UseUnits();
        Color wood(0.55f, 0.33f, 0.15f), sand(0.95f, 0.8f, 0.4f);
        // One outline for both bulbs: it narrows to a neck from 0.48 to 0.52 at half height. The
        // sand lies on top of the glass, and the wooden ends cover the glass's outer edges.
        p.Polygon({{0.26f, 0.82f}, {0.74f, 0.82f}, {0.52f, 0.5f}, {0.74f, 0.18f}, {0.26f, 0.18f}, {0.48f, 0.5f}},
                  S(Color(0.85f, 0.93f, 1, 0.9f)), 0.04f);
        p.Polygon({{0.36f, 0.7f}, {0.64f, 0.7f}, {0.5f, 0.52f}}, S(sand));
        p.Polygon({{0.3f, 0.22f}, {0.7f, 0.22f}, {0.5f, 0.36f}}, S(sand));
        p.RoundedRect({0.5f, 0.86f}, {0.32f, 0.05f}, 0.02f, S(wood));
        p.RoundedRect({0.5f, 0.14f}, {0.32f, 0.05f}, 0.02f, S(wood));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Arrow() {
    return kit::Cached<engine::Sprite>("hiddenobjects", "arrow", [] {
        Painter p(128, 128);
        p.UseUnits();
        // Points up, so code that shows it has to turn it from there. The larger dark arrow
        // remains visible as an outline around the bright one.
        p.Polygon({{0.5f, 0.96f},
                   {0.86f, 0.56f},
                   {0.62f, 0.56f},
                   {0.62f, 0.06f},
                   {0.38f, 0.06f},
                   {0.38f, 0.56f},
                   {0.14f, 0.56f}},
                  S(Color(0.3f, 0.1f, 0.05f)), 0.04f);
        p.Polygon(
            {{0.5f, 0.9f}, {0.78f, 0.6f}, {0.57f, 0.6f}, {0.57f, 0.1f}, {0.43f, 0.1f}, {0.43f, 0.6f}, {0.22f, 0.6f}},
            Paint::Linear({0.5f, 0.9f}, Color(1, 0.85f, 0.25f), {0.5f, 0.1f}, Color(1, 0.5f, 0.1f)), 0.03f);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Check() {
    return kit::Cached<engine::Sprite>("hiddenobjects", "check", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.44f, S(Color(0.2f, 0.7f, 0.3f)));
        // Both strokes meet at (0.44, 0.34); move that point in the two calls together or the tick
        // breaks apart.
        p.Line({0.28f, 0.52f}, {0.44f, 0.34f}, 0.1f, S(Color::white));
        p.Line({0.44f, 0.34f}, {0.74f, 0.68f}, 0.1f, S(Color::white));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Coin() {
    return kit::Cached<engine::Sprite>("hiddenobjects", "coin", [] {
        Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.5f}, 0.44f, S(Color(0.85f, 0.6f, 0.1f)));
        p.Circle({0.5f, 0.5f}, 0.36f,
                 Paint::Radial({0.42f, 0.6f}, 0.4f, Color(1, 0.92f, 0.5f), Color(0.95f, 0.72f, 0.15f)));
        p.Star({0.5f, 0.5f}, 0.2f, 0.09f, 5, S(Color(0.85f, 0.6f, 0.1f)), 90);
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Lock() {
    return kit::Cached<engine::Sprite>("hiddenobjects", "lock", [] {
        Painter p(128, 128);
        p.UseUnits();
        // The ring is complete, but the body painted next reaches up to 0.6 and hides its lower
        // part, so it looks like a shackle.
        p.Ring({0.5f, 0.62f}, 0.2f, 0.08f, S(Color(0.7f, 0.72f, 0.76f)));
        p.RoundedRect({0.5f, 0.36f}, {0.3f, 0.24f}, 0.05f, S(Color(0.95f, 0.75f, 0.2f)));
        p.Circle({0.5f, 0.4f}, 0.06f, S(Color(0.3f, 0.2f, 0.1f)));
        p.Line({0.5f, 0.4f}, {0.5f, 0.26f}, 0.05f, S(Color(0.3f, 0.2f, 0.1f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Lens() {
    return kit::Cached<engine::Sprite>("hiddenobjects", "lens", [] {
        // Twice the pixels of the other icons. Just the rim and a glint are painted, so the middle
        // stays clear for whatever is behind it.
        Painter p(256, 256);
        p.UseUnits();
        p.Ring({0.5f, 0.5f}, 0.44f, 0.06f, S(Color(0.45f, 0.28f, 0.15f)));
        p.Ring({0.5f, 0.5f}, 0.4f, 0.02f, S(Color(0.85f, 0.85f, 0.9f)));
        p.Arc({0.5f, 0.5f}, 0.33f, 0.03f, 110, 160, S(Color(1, 1, 1, 0.7f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> Gear() {
    return kit::Cached<engine::Sprite>("hiddenobjects", "gear", [] {
        Painter p(128, 128);
        p.UseUnits();
        // An eight-pointed star whose inner radius is close to its outer one, which turns the
        // points into short teeth. The light centre is paint, not a hole.
        p.Star({0.5f, 0.5f}, 0.44f, 0.34f, 8, S(Color(0.45f, 0.3f, 0.18f)), 0, 0.01f);
        p.Circle({0.5f, 0.5f}, 0.3f, S(Color(0.55f, 0.38f, 0.22f)));
        p.Circle({0.5f, 0.5f}, 0.12f, S(Color(0.96f, 0.92f, 0.85f)));
        return p.ToSprite();
    });
}

std::shared_ptr<engine::Sprite> ChosenTab() {
    return kit::Cached<engine::Sprite>("hiddenobjects", "chosen_tab", [] {
        Painter p(256, 96);
        // Coordinates here are pixels, unlike in the other sprites. The inner shape is 8 pixels
        // smaller on each side, which leaves a white border of that width.
        p.UsePixels();
        p.RoundedRect({128, 48}, {128, 48}, 46, S(Color(1, 1, 1)));
        p.RoundedRect({128, 48}, {120, 40}, 40, S(Color(0.78f, 0.78f, 0.78f)));
        return p.ToSprite();
    });
}

// ---- Sounds ----

std::shared_ptr<engine::AudioClip> Click() {
    // As with the sprites, the cache name decides which clip is returned, so a new sound needs a
    // new one. The fixed seed belongs to the recipe; changing it may change the sound.
    return kit::Cached<engine::AudioClip>("hiddenobjects", "click", [] {
        return engine::synth::Pop({.seconds = 0.05f, .frequency = 1400, .sweep = 0.6f, .volume = 0.7f, .seed = 5},
                                  "HiddenObjectsClick");
    });
}
std::shared_ptr<engine::AudioClip> Found() {
    return kit::Cached<engine::AudioClip>("hiddenobjects", "found", [] {
        return engine::synth::Melody(engine::synth::Instrument::Marimba, {{76, 0, 0}, {83, 0.07f, 0}}, 0.7f,
                                     "HiddenObjectsFound");
    });
}
std::shared_ptr<engine::AudioClip> Fly() {
    return kit::Cached<engine::AudioClip>("hiddenobjects", "fly", [] {
        // Half a second long, which fits inside the 0.6 seconds that the target list gives a
        // flying icon.
        return engine::synth::Whoosh({.seconds = 0.5f, .lowHz = 500, .highHz = 3000, .volume = 0.4f, .seed = 8},
                                     "HiddenObjectsFly");
    });
}
std::shared_ptr<engine::AudioClip> Land() {
    return kit::Cached<engine::AudioClip>("hiddenobjects", "land", [] {
        return engine::synth::Pop({.seconds = 0.08f, .frequency = 700, .sweep = 1.6f, .volume = 0.7f, .seed = 9},
                                  "HiddenObjectsLand");
    });
}
std::shared_ptr<engine::AudioClip> Win() {
    return kit::Cached<engine::AudioClip>("hiddenobjects", "win", [] {
        // The notes climb from 72 to 84 at even steps of 0.12, while those of Lose fall from 67 to
        // 60 at steps of 0.2, so the two outcomes are told apart by direction as well as
        // instrument.
        return engine::synth::Melody(engine::synth::Instrument::Bell,
                                     {{72, 0, 0}, {76, 0.12f, 0}, {79, 0.24f, 0}, {84, 0.36f, 0.8f}}, 0.7f,
                                     "HiddenObjectsWin");
    });
}
std::shared_ptr<engine::AudioClip> Lose() {
    return kit::Cached<engine::AudioClip>("hiddenobjects", "lose", [] {
        return engine::synth::Melody(engine::synth::Instrument::Piano, {{67, 0, 0}, {63, 0.2f, 0}, {60, 0.4f, 0.7f}},
                                     0.6f, "HiddenObjectsLose");
    });
}
std::shared_ptr<engine::AudioClip> Purchase() {
    return kit::Cached<engine::AudioClip>("hiddenobjects", "purchase", [] {
        return engine::synth::Melody(engine::synth::Instrument::Bell, {{84, 0, 0}, {91, 0.08f, 0}}, 0.6f,
                                     "HiddenObjectsPurchase");
    });
}
std::shared_ptr<engine::AudioClip> Error() {
    return kit::Cached<engine::AudioClip>("hiddenobjects", "error", [] {
        return engine::synth::Tone(
            {.frequency = 140, .seconds = 0.25f, .wave = engine::synth::Wave::Square, .volume = 0.35f},
            "HiddenObjectsError");
    });
}
std::shared_ptr<engine::AudioClip> Hint() {
    return kit::Cached<engine::AudioClip>("hiddenobjects", "hint", [] {
        return engine::synth::Melody(engine::synth::Instrument::Flute, {{79, 0, 0.2f}, {83, 0.15f, 0.3f}}, 0.5f,
                                     "HiddenObjectsHint");
    });
}

// Paints on the caller's painter without caching and sets no coordinate mode, so the caller must
// already have chosen units from 0 to 1.
void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.95f, 0.82f, 0.55f), Color(0.7f, 0.45f, 0.25f));
    // A shelf of books and a hidden key that the glass shows.
    p.RoundedRect({0.5f, 0.3f}, {0.4f, 0.03f}, 0.01f, S(Color(0.45f, 0.28f, 0.14f)));
    const Color books[] = {Color(0.7f, 0.2f, 0.2f), Color(0.2f, 0.45f, 0.7f), Color(0.3f, 0.6f, 0.3f),
                           Color(0.85f, 0.65f, 0.2f)};
    // Heights repeat after three books and colours after four, so no two of the eight are alike.
    // Their shared centre at 0.42 puts the shortest exactly on the shelf's top at 0.33; taller
    // ones reach in front of the board.
    for (int i = 0; i < 8; ++i)
        p.RoundedRect({0.16f + 0.09f * static_cast<float>(i), 0.42f},
                      {0.035f, 0.09f + 0.02f * static_cast<float>(i % 3)}, 0.01f, S(books[i % 4]));
    p.Line({0.62f, 0.46f}, {0.88f, 0.16f}, 0.08f, S(Color(0.4f, 0.25f, 0.12f)));
    // The glass covers the books behind it, so the key has to be painted after it to appear in the
    // lens.
    p.Circle({0.44f, 0.62f}, 0.26f, S(Color(0.75f, 0.78f, 0.82f)));
    p.Circle({0.44f, 0.62f}, 0.21f,
             Paint::Radial({0.4f, 0.68f}, 0.26f, Color(0.9f, 0.97f, 1), Color(0.6f, 0.8f, 0.95f)));
    Color gold(0.95f, 0.72f, 0.15f);
    p.Ring({0.36f, 0.68f}, 0.06f, 0.03f, S(gold));
    p.Line({0.4f, 0.64f}, {0.56f, 0.5f}, 0.035f, S(gold));
    p.Line({0.5f, 0.55f}, {0.54f, 0.6f}, 0.03f, S(gold));
}

}  // namespace games::hiddenobjects::art
