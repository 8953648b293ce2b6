/*
 * Holds the texts and colours of the simulated adverts and paints a product picture for each.
 * Adverts gives the list, and PaintAdvertPicture takes an index into it, picks the drawing
 * function at the same place in kPictures and runs it on a new Painter. The two lists are tied
 * together by position only. The drawings use fractions of the picture's side, with y growing
 * upwards, and layer their shapes from back to front, so the order of the calls matters.
 */
#include "app/adverts.h"

#include <cmath>

#include "engine/assets/painter.h"

namespace plenivo {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

// Translucent black, used for the first shape of every picture so that the product covers it.
const Color kShadow{0, 0, 0, 0.28f};

// A can of lemon soda with a slice on its label and bubbles rising.
void SodaCan(Painter& p) {
    p.Ellipse({0.5f, 0.1f}, {0.24f, 0.05f}, Paint::Solid(kShadow), 0, 0.03f);
    // Gradient points are places in the picture, not in the shape: 0.3 to 0.7 spans the can's
    // width, so the lid and the base, which share this paint, are shaded alike.
    const Paint metal = Paint::Linear({0.3f, 0}, Color(0.75f, 0.78f, 0.8f), {0.7f, 0}, Color(0.95f, 0.96f, 0.97f));
    p.RoundedRect({0.5f, 0.5f}, {0.2f, 0.36f}, 0.07f,
                  Paint::Linear({0.28f, 0}, Color(0.98f, 0.82f, 0.1f), {0.72f, 0}, Color(1.f, 0.93f, 0.45f)));
    p.RoundedRect({0.5f, 0.86f}, {0.19f, 0.035f}, 0.03f, metal);
    p.RoundedRect({0.5f, 0.14f}, {0.19f, 0.03f}, 0.03f, metal);
    p.RoundedRect({0.5f, 0.47f}, {0.2f, 0.13f}, 0.0f, Paint::Solid(Color(0.2f, 0.62f, 0.3f)));
    p.Circle({0.5f, 0.47f}, 0.1f, Paint::Solid(Color(1.f, 0.96f, 0.6f)));
    p.Ring({0.5f, 0.47f}, 0.1f, 0.02f, Paint::Solid(Color(0.95f, 0.8f, 0.1f)));
    for (int i = 0; i < 6; ++i) {
        // Six spokes 60 degrees apart make the slice's segments. For i = 1 the angle is about
        // 1.047, so the spoke ends near (0.543, 0.544); its length of 0.085 stops short of the
        // rim's radius of 0.1.
        float a = static_cast<float>(i) * 3.14159f / 3.f;
        p.Line({0.5f, 0.47f}, {0.5f + 0.085f * std::cos(a), 0.47f + 0.085f * std::sin(a)}, 0.008f,
               Paint::Solid(Color(0.95f, 0.82f, 0.2f)));
    }
    p.RoundedRect({0.38f, 0.55f}, {0.025f, 0.28f}, 0.02f, Paint::Solid(Color(1, 1, 1, 0.35f)));
    for (Vector2 b : {Vector2{0.8f, 0.62f}, Vector2{0.84f, 0.76f}, Vector2{0.77f, 0.86f}, Vector2{0.2f, 0.7f}})
        p.Ring(b, 0.025f, 0.01f, Paint::Solid(Color(0.55f, 0.75f, 0.35f, 0.9f)));
}

// A cup of coffee on its saucer, steaming.
void CoffeeCup(Painter& p) {
    p.Ellipse({0.5f, 0.2f}, {0.36f, 0.08f}, Paint::Solid(kShadow), 0, 0.03f, {0, -0.02f});
    p.Ellipse({0.5f, 0.22f}, {0.36f, 0.08f},
              Paint::Linear({0, 0.14f}, Color(0.85f, 0.85f, 0.88f), {0, 0.3f}, Color::white));
    // The handle is a whole ring drawn before the cup, whose body then hides the ring's left part
    // and leaves only the loop outside.
    p.Ring({0.75f, 0.47f}, 0.09f, 0.04f, Paint::Solid(Color(0.93f, 0.93f, 0.95f)));
    p.Polygon({{0.24f, 0.62f}, {0.76f, 0.62f}, {0.68f, 0.26f}, {0.32f, 0.26f}},
              Paint::Linear({0.24f, 0}, Color(0.86f, 0.87f, 0.9f), {0.76f, 0}, Color::white), 0.03f);
    p.Ellipse({0.5f, 0.62f}, {0.26f, 0.05f}, Paint::Solid(Color(0.42f, 0.25f, 0.14f)));
    p.Ellipse({0.48f, 0.63f}, {0.12f, 0.02f}, Paint::Solid(Color(0.78f, 0.58f, 0.4f)));
    // The brand's bean on the cup.
    p.Ellipse({0.5f, 0.43f}, {0.05f, 0.075f}, Paint::Solid(Color(0.5f, 0.3f, 0.18f)), -20);
    // The bean's crease is the left part of a circle centred to its right: with x 0.53 and radius
    // 0.07 it crosses the bean at about x 0.46.
    p.Arc({0.53f, 0.43f}, 0.07f, 0.012f, 140, 220, Paint::Solid(Color(0.93f, 0.93f, 0.95f)));
    for (float x : {0.4f, 0.5f, 0.6f}) {
        // Each wisp of steam is two half circles, the lower bulging right and the upper bulging
        // left and fainter, which gives a wave.
        p.Arc({x - 0.03f, 0.75f}, 0.04f, 0.014f, -90, 90, Paint::Solid(Color(1, 1, 1, 0.7f)));
        p.Arc({x + 0.03f, 0.83f}, 0.04f, 0.014f, 90, 270, Paint::Solid(Color(1, 1, 1, 0.55f)));
    }
}

// A pair of over-ear headphones.
void Headphones(Painter& p) {
    p.Ellipse({0.5f, 0.13f}, {0.3f, 0.035f}, Paint::Solid(kShadow), 0, 0.015f);
    p.Arc({0.5f, 0.5f}, 0.3f, 0.06f, 0, 180,
          Paint::Linear({0, 0.5f}, Color(0.2f, 0.22f, 0.3f), {0, 0.8f}, Color(0.4f, 0.42f, 0.55f)));
    p.Arc({0.5f, 0.5f}, 0.3f, 0.02f, 20, 160, Paint::Solid(Color(1, 1, 1, 0.25f)));
    for (float side : {-1.f, 1.f}) {
        // The cups sit under the ends of the band: its radius of 0.3 around x 0.5 ends at 0.2 and
        // 0.8, the same x values that side gives here.
        Vector2 c{0.5f + side * 0.3f, 0.36f};
        p.RoundedRect(c, {0.09f, 0.16f}, 0.08f,
                      Paint::Linear({0, 0.2f}, Color(0.85f, 0.25f, 0.45f), {0, 0.52f}, Color(1.f, 0.5f, 0.62f)));
        // Subtracting side moves the cushion towards the head on both cups: x 0.27 on the left and
        // 0.73 on the right. The highlight below adds side and so moves outwards.
        p.RoundedRect({c.x - side * 0.07f, c.y}, {0.035f, 0.13f}, 0.03f, Paint::Solid(Color(0.2f, 0.2f, 0.26f)));
        p.RoundedRect({c.x + side * 0.02f, c.y + 0.06f}, {0.02f, 0.06f}, 0.02f, Paint::Solid(Color(1, 1, 1, 0.35f)));
    }
}

// The icon of a game of ours: bubbles and a sprout on a rounded square.
void GameIcon(Painter& p) {
    p.RoundedRect({0.5f, 0.48f}, {0.36f, 0.36f}, 0.1f, Paint::Solid(kShadow), 0, 0.04f, {0, -0.02f});
    p.RoundedRect({0.5f, 0.5f}, {0.36f, 0.36f}, 0.1f,
                  Paint::Linear({0, 0.14f}, Color(0.2f, 0.55f, 0.95f), {0, 0.86f}, Color(0.45f, 0.85f, 1.f)));
    p.Ellipse({0.5f, 0.24f}, {0.3f, 0.06f}, Paint::Solid(Color(0.35f, 0.75f, 0.35f)));
    p.Line({0.5f, 0.24f}, {0.5f, 0.42f}, 0.025f, Paint::Solid(Color(0.25f, 0.6f, 0.25f)));
    p.Ellipse({0.44f, 0.43f}, {0.06f, 0.03f}, Paint::Solid(Color(0.4f, 0.8f, 0.35f)), 30);
    p.Ellipse({0.56f, 0.45f}, {0.06f, 0.03f}, Paint::Solid(Color(0.4f, 0.8f, 0.35f)), -30);
    struct Bubble {
        Vector2 c;
        float r;
    };
    for (Bubble b : {Bubble{{0.34f, 0.64f}, 0.08f}, Bubble{{0.6f, 0.7f}, 0.1f}, Bubble{{0.72f, 0.5f}, 0.05f},
                     Bubble{{0.3f, 0.42f}, 0.04f}}) {
        // The offsets scale with the radius, so bubbles of any size are lit from the upper left.
        // For the one at (0.6, 0.7) with radius 0.1, the glow centres on (0.57, 0.73) and the
        // glint on (0.56, 0.74).
        p.Circle(b.c, b.r,
                 Paint::Radial({b.c.x - b.r * 0.3f, b.c.y + b.r * 0.3f}, b.r * 1.3f, Color(1, 1, 1, 0.55f),
                               Color(0.7f, 0.9f, 1.f, 0.25f)));
        p.Ring(b.c, b.r, 0.008f, Paint::Solid(Color(1, 1, 1, 0.9f)));
        p.Circle({b.c.x - b.r * 0.4f, b.c.y + b.r * 0.4f}, b.r * 0.18f, Paint::Solid(Color(1, 1, 1, 0.9f)));
    }
    p.Star({0.75f, 0.76f}, 0.06f, 0.028f, 5, Paint::Solid(Color(1.f, 0.85f, 0.25f)));
}

using Draw = void (*)(Painter&);
// Keep this in the order of the list in Adverts; a swap still compiles but shows the wrong
// product.
const Draw kPictures[] = {SodaCan, CoffeeCup, Headphones, GameIcon};

}  // namespace

const std::vector<Advert>& Adverts() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The three colours are top, bottom and accent, and share one type, so the compiler
    // does not notice a wrong order.
    static const std::vector<Advert> adverts = {
        {"Sparkle Lemon", "The fizz that smiles back. Now with real lemon.", "Find a store", Color(0.99f, 0.93f, 0.55f),
         Color(0.98f, 0.7f, 0.2f), Color(0.2f, 0.62f, 0.3f)},
        {"Morning Bean", "Roasted slowly, for slow mornings.", "Order now", Color(0.62f, 0.42f, 0.3f),
         Color(0.3f, 0.18f, 0.12f), Color(0.95f, 0.6f, 0.25f)},
        {"Hush Pods", "Hear only what you love. 40 hours of quiet.", "Learn more", Color(0.35f, 0.3f, 0.6f),
         Color(0.12f, 0.1f, 0.25f), Color(0.95f, 0.35f, 0.55f)},
        {"Bubble Garden", "Pop bubbles, grow a garden, breathe out. Free to play.", "Install", Color(0.6f, 0.9f, 0.75f),
         Color(0.2f, 0.6f, 0.7f), Color(0.2f, 0.5f, 0.95f)},
    };
    return adverts;
}

std::shared_ptr<engine::Sprite> PaintAdvertPicture(size_t advert, int size) {
    Painter p(size, size);
    p.UseUnits();
    // The remainder keeps any index inside the array: with four pictures, advert 5 gets picture 1,
    // the coffee cup. A fifth advert without its own drawing would reuse the soda can.
    kPictures[advert % (sizeof(kPictures) / sizeof(kPictures[0]))](p);
    return p.ToSprite();
}

}  // namespace plenivo
