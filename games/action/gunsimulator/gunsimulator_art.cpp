/*
 * Paints the weapon sprites, effects, target and range, and synthesises the sounds, from code
 * alone. A weapon index selects a row in three tables, the draw functions, the shapes and the shot
 * recipes, which must keep the same order. A draw function paints the body or a loose part through
 * a Pen that shifts weapon coordinates onto the canvas, and Drawn turns the result into a sprite.
 * Sounds are built as sample buffers and then normalised into clips. Sprites and clips go through
 * one cache by key, while DrawIcon paints straight into its caller's painter. The noise starts
 * from fixed seeds, so a sound or arc comes out the same on each build.
 */
#include "games/action/gunsimulator/gunsimulator_art.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::gunsimulator::art {

namespace {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;
using V = std::vector<Vector2>;

constexpr float kPi = std::numbers::pi_v<float>;

// ---- drawing in a weapon's picture coordinates, on its own canvas or on a magazine's smaller one

struct Pen {
    // Held by reference, so a Pen must not outlive the painter it was made for.
    Painter& p;
    // Added to each point drawn. It stays zero for a full body and is set for loose parts, so that
    // these can be drawn with the weapon's own coordinates.
    Vector2 off{0, 0};
    Vector2 At(Vector2 q) const { return {q.x + off.x, q.y + off.y}; }
    // Gradient end points lie in the same coordinates as the shape, so they have to move with it.
    // Left behind, a magazine on its small canvas would be shaded by the wrong stretch of the
    // gradient.
    Paint Moved(Paint x) const {
        x.p0 = At(x.p0);
        x.p1 = At(x.p1);
        return x;
    }
    // The points are taken by value because they are shifted in place.
    void Poly(V pts, const Paint& paint, float rounding = 0) const {
        for (auto& q : pts) q = At(q);
        p.Polygon(pts, Moved(paint), rounding);
    }
    // The size is given as half extents: centre (470, 305) with half (175, 36) covers x 295 to 645
    // and y 269 to 341. Those two y values are what callers hand to Lit.
    void Box(Vector2 c, Vector2 half, float r, const Paint& paint, float angle = 0) const {
        p.RoundedRect(At(c), half, r, Moved(paint), angle);
    }
    void Disc(Vector2 c, float r, const Paint& paint) const { p.Circle(At(c), r, Moved(paint)); }
    void Bar(Vector2 a, Vector2 b, float t, const Paint& paint) const { p.Line(At(a), At(b), t, Moved(paint)); }
    void Ring(Vector2 c, float r, float t, const Paint& paint) const { p.Ring(At(c), r, t, Moved(paint)); }
};

// A material lit from above: light at the top edge y1, dark at the bottom edge y0.
Paint Lit(Color c, float y0, float y1, float light = 0.35f, float dark = 0.45f) {
    // Both end points have x 0, so the shade changes with height alone. Callers pass the lower
    // edge first, then the upper; swapped, the part would look lit from below.
    return Paint::Linear({0, y1}, Color::Lerp(c, Color::white, light), {0, y0}, Color::Lerp(c, Color::black, dark));
}
Paint Flat(Color c) { return Paint::Solid(c); }

const Color kGunmetal(0.2f, 0.21f, 0.23f);
const Color kBlack(0.1f, 0.1f, 0.11f);
const Color kWood(0.58f, 0.33f, 0.16f);
const Color kTan(0.72f, 0.6f, 0.42f);
const Color kOlive(0.3f, 0.33f, 0.24f);
const Color kSteel(0.55f, 0.57f, 0.6f);
// Mostly transparent, so a highlight tints the material beneath instead of covering it.
const Color kShine(1, 1, 1, 0.22f);

// A rail of teeth along the top of a receiver or handguard.
void Rail(const Pen& b, float x0, float x1, float y, Color c) {
    b.Box({(x0 + x1) / 2, y}, {(x1 - x0) / 2, 7}, 2, Lit(c, y - 7, y + 7));
    // Teeth are 10 wide and 18 apart, which leaves gaps of 8. From x0 = 290 the first two stand at
    // 298 and 316, and the last stays clear of the far end.
    for (float x = x0 + 8; x < x1 - 4; x += 18) b.Box({x, y + 10}, {5, 5}, 1, Flat(c));
}
void Highlight(const Pen& b, float x0, float x1, float y, float t = 3) { b.Bar({x0, y}, {x1, y}, t, Flat(kShine)); }
void TriggerGuard(const Pen& b, Vector2 c, float r, Color col) {
    // The arc from 180 to 360 degrees is the lower half of the circle, so c lies on the line where
    // the guard meets the receiver.
    b.p.Arc(b.At(c), r, 9, 180, 360, Flat(col));
    b.Box({c.x - r * 0.2f, c.y + 2}, {5, 16}, 3, Flat(Color(0.12f, 0.12f, 0.12f)), -15);  // the trigger
}
void Sight(const Pen& b, float x, float y, Color c) {
    // The base rests on y and the post rises 22 above it, narrowing from 16 to 6. Callers pass the
    // top edge of the part beneath, such as 316 for the AK47 barrel.
    b.Poly({{x - 8, y}, {x + 8, y}, {x + 3, y + 22}, {x - 3, y + 22}}, Flat(c));
}
void Vents(const Pen& b, float x0, float x1, float y, float r) {
    // Slots are 2.2 r wide and 3.2 r apart, so a gap of r is left between them. With r = 6 from
    // 630 to 860, the step is 19.2 and twelve slots fit.
    for (float x = x0; x <= x1; x += r * 3.2f)
        b.Box({x, y}, {r * 1.1f, r * 0.6f}, r * 0.5f, Flat(Color(0.04f, 0.04f, 0.05f)));
}

// A draw function paints one part per call. Body leaves the magazine or pump out, so the loose
// part can move without a second one showing behind it.
enum class Part { Body, Magazine, Pump };

// ---- the eleven weapons, facing right; every magazine is drawn apart so a reload can drop it

void Ak47(const Pen& b, Part part) {
    // The magazine uses the same coordinates as the body. Its place relative to the gun is thus
    // fixed by these numbers, and its middle is repeated in kShapes.
    if (part == Part::Magazine) {  // the curved steel magazine
        b.Poly({{468, 262}, {548, 262}, {560, 200}, {588, 120}, {600, 92}, {532, 70}, {514, 110}, {492, 180}},
               Lit(Color(0.27f, 0.25f, 0.22f), 70, 262), 6);
        // The ribs slide right as they go down, to follow the curve: the offset is 11.2 at y 230,
        // 25.2 at 190 and 39.2 at 150.
        for (float y : {230.f, 190.f, 150.f})
            b.Bar({488 + (262 - y) * 0.35f, y}, {540 + (262 - y) * 0.35f, y - 4}, 3, Flat(kShine));
        return;
    }
    b.Poly({{60, 236}, {90, 214}, {300, 276}, {300, 330}, {250, 336}, {70, 300}}, Lit(kWood, 214, 336), 10);  // stock
    b.Bar({120, 290}, {270, 318}, 4, Flat(Color(1, 1, 1, 0.15f)));
    // Later shapes cover earlier ones. The receiver starts at x 295 and the stock ends at 300, so
    // the overlap hides the joint.
    b.Box({470, 305}, {175, 36}, 6, Lit(kGunmetal, 269, 341));                                      // receiver
    b.Box({470, 346}, {160, 8}, 4, Lit(kSteel, 338, 354));                                          // dust cover
    b.Poly({{360, 272}, {420, 272}, {404, 182}, {366, 168}, {344, 178}}, Lit(kWood, 168, 272), 8);  // grip
    TriggerGuard(b, {445, 262}, 28, kGunmetal);
    b.Box({720, 304}, {78, 26}, 10, Lit(kWood, 278, 330));  // handguard
    for (float x : {680.f, 720.f, 760.f}) b.Box({x, 304}, {4, 18}, 2, Flat(Color(0.3f, 0.16f, 0.07f)));
    b.Box({760, 340}, {120, 7}, 3, Lit(kGunmetal, 333, 347));  // gas tube
    b.Box({900, 308}, {100, 8}, 3, Lit(kBlack, 300, 316));     // barrel
    Sight(b, 955, 316, kBlack);
    // Ends at 1000 + 14 = 1014, the first x in this weapon's kShapes row; the two must be changed
    // together.
    b.Box({1000, 308}, {14, 11}, 3, Lit(kBlack, 297, 319));  // muzzle brake
    b.Box({560, 346}, {16, 10}, 3, Flat(kSteel));            // charging handle
    Highlight(b, 300, 640, 336);
}

void MachineGun(const Pen& b, Part part) {
    if (part == Part::Magazine) {  // the olive ammunition box with its belt
        b.Box({470, 200}, {70, 58}, 8, Lit(kOlive, 142, 258));
        b.Box({470, 240}, {60, 6}, 2, Flat(Color(0.2f, 0.22f, 0.15f)));
        // Five rounds, 14 wide and 22 apart, from x 420 to 508. Their tops at y 286 reach above
        // the receiver's lower edge at 268, so the belt seems to feed into it.
        for (int k = 0; k < 5; ++k) b.Box({420.f + 22 * k, 272}, {7, 14}, 3, Lit(Color(0.85f, 0.65f, 0.25f), 258, 286));
        return;
    }
    b.Poly({{40, 250}, {70, 240}, {250, 282}, {250, 340}, {60, 320}}, Lit(kBlack, 240, 340), 6);  // stock
    b.Poly({{80, 262}, {220, 292}, {220, 318}, {90, 304}}, Flat(Color(0.2f, 0.2f, 0.22f)), 4);
    b.Box({430, 310}, {180, 42}, 6, Lit(kGunmetal, 268, 352));  // receiver
    b.Box({470, 372}, {90, 14}, 6, Lit(kBlack, 358, 386));      // carry handle
    b.Box({420, 358}, {8, 14}, 2, Flat(kBlack));
    b.Box({520, 358}, {8, 14}, 2, Flat(kBlack));
    b.Poly({{330, 268}, {380, 268}, {366, 176}, {330, 168}, {314, 180}}, Lit(kBlack, 168, 268), 8);  // grip
    TriggerGuard(b, {400, 262}, 26, kBlack);
    b.Box({740, 318}, {130, 20}, 6, Lit(kBlack, 298, 338));  // heat shield
    Vents(b, 630, 860, 322, 6);
    b.Box({930, 316}, {70, 9}, 3, Lit(kSteel, 307, 325));  // barrel
    b.Box({1000, 316}, {14, 12}, 3, Lit(kBlack, 304, 328));
    Sight(b, 970, 325, kBlack);
    b.Bar({860, 296}, {800, 170}, 10, Lit(kBlack, 170, 296));  // bipod
    b.Bar({880, 296}, {930, 170}, 10, Lit(kBlack, 170, 296));
    Highlight(b, 260, 600, 348);
}

void Mk416(const Pen& b, Part part) {
    if (part == Part::Magazine) {  // a tan polymer magazine, almost straight
        b.Poly({{462, 268}, {532, 268}, {548, 150}, {556, 96}, {488, 88}, {476, 150}}, Lit(kTan, 88, 268), 6);
        for (float y : {240.f, 210.f, 180.f, 150.f, 120.f})
            b.Bar({478, y}, {540, y - 2}, 3, Flat(Color(0, 0, 0, 0.15f)));
        return;
    }
    b.Box({170, 300}, {100, 10}, 4, Lit(kBlack, 290, 310));  // buffer tube
    b.Poly({{70, 240}, {150, 240}, {170, 300}, {170, 340}, {80, 340}, {60, 300}}, Lit(kBlack, 240, 340), 8);  // stock
    b.Box({110, 290}, {30, 20}, 6, Flat(Color(0.18f, 0.18f, 0.2f)));
    b.Box({430, 306}, {160, 36}, 6, Lit(kBlack, 270, 342));  // receiver
    // The rail's base spans y 343 to 357, and the front sight further down stands on that 357.
    Rail(b, 290, 880, 350, kBlack);
    b.Poly({{330, 270}, {386, 270}, {372, 178}, {334, 168}, {316, 180}}, Lit(kBlack, 168, 270), 8);  // grip
    TriggerGuard(b, {418, 262}, 26, kBlack);
    b.Box({730, 310}, {150, 30}, 8, Lit(Color(0.14f, 0.14f, 0.15f), 280, 340));  // handguard
    for (float x = 610; x <= 850; x += 40) b.Box({x, 310}, {12, 6}, 3, Flat(Color(0.05f, 0.05f, 0.06f)));
    b.Box({930, 312}, {60, 8}, 3, Lit(kBlack, 304, 320));   // barrel
    b.Box({990, 312}, {22, 12}, 4, Lit(kBlack, 300, 324));  // flash hider
    Sight(b, 860, 357, kBlack);
    Highlight(b, 270, 590, 338);
}

void Pistol(const Pen& b, Part part) {
    if (part == Part::Magazine) {  // the base plate that shows under the grip
        // The plate's top at y 160 reaches 2 above the bottom of the grip at 158, so no gap shows
        // between the two sprites.
        b.Poly({{440, 160}, {500, 160}, {494, 130}, {434, 130}}, Lit(kBlack, 130, 160), 4);
        return;
    }
    b.Poly({{440, 290}, {530, 290}, {500, 158}, {440, 158}, {428, 200}}, Lit(Color(0.16f, 0.15f, 0.14f), 158, 290),
           10);  // grip
    for (float y = 180; y < 270; y += 16) b.Bar({448, y}, {500, y + 6}, 3, Flat(Color(0, 0, 0, 0.25f)));
    b.Box({570, 296}, {140, 22}, 5, Lit(kGunmetal, 274, 318));  // frame
    TriggerGuard(b, {560, 268}, 24, kGunmetal);
    b.Box({580, 336}, {150, 26}, 6, Lit(kSteel, 310, 362));  // slide
    // Five thin grooves, at x 452 to 492, near the rear end of the slide, which runs from 430 to
    // 730.
    for (float x = 452; x < 500; x += 10) b.Box({x, 336}, {2, 18}, 1, Flat(Color(0.2f, 0.2f, 0.22f)));
    b.Box({725, 334}, {8, 8}, 2, Flat(kBlack));  // bore
    Sight(b, 712, 362, kBlack);
    Sight(b, 444, 362, kBlack);
    Highlight(b, 440, 720, 358);
}

void P90(const Pen& b, Part part) {
    if (part == Part::Magazine) {  // the clear magazine along the top, rounds showing
        // The paint is partly transparent and the rounds are drawn after it, so they lie on top of
        // the casing: 26 of them, 14 apart from x 380.
        b.Box({560, 380}, {200, 22}, 10,
              Paint::Linear({0, 402}, Color(0.75f, 0.6f, 0.4f, 0.85f), {0, 358}, Color(0.45f, 0.32f, 0.18f, 0.9f)));
        for (float x = 380; x < 740; x += 14) b.Box({x, 380}, {4, 12}, 2, Flat(Color(0.85f, 0.65f, 0.25f, 0.8f)));
        return;
    }
    const Color body(0.16f, 0.2f, 0.16f);
    b.Poly({{200, 250}, {260, 220}, {720, 220}, {800, 250}, {820, 340}, {760, 356}, {240, 356}, {190, 320}},
           Lit(body, 220, 356), 30);
    b.Poly({{420, 230}, {520, 230}, {500, 150}, {420, 150}}, Flat(Color(0, 0, 0, 0)));
    // The holes are near-black shapes painted over the body, not cut out of it, so the background
    // does not show through. A corner radius close to the half height makes them almost oval.
    b.Box({470, 250}, {60, 28}, 26, Flat(Color(0.04f, 0.05f, 0.04f)));  // thumbhole
    b.Box({620, 250}, {46, 24}, 22, Flat(Color(0.04f, 0.05f, 0.04f)));  // trigger hole
    b.Box({640, 250}, {5, 16}, 3, Flat(kBlack));
    b.Box({860, 300}, {60, 12}, 4, Lit(kBlack, 288, 312));  // barrel
    b.Box({920, 300}, {16, 16}, 5, Lit(kBlack, 284, 316));
    Highlight(b, 260, 760, 350);
}

void Riffle(const Pen& b, Part part) {
    if (part == Part::Magazine) {  // a short box magazine
        b.Box({520, 240}, {34, 30}, 5, Lit(kBlack, 210, 270));
        return;
    }
    b.Poly({{30, 230}, {60, 214}, {200, 250}, {330, 276}, {420, 280}, {420, 320}, {300, 322}, {220, 330}, {40, 310}},
           Lit(kWood, 214, 330), 12);                                                    // stock
    b.Poly({{300, 276}, {360, 272}, {340, 200}, {300, 196}}, Lit(kWood, 196, 276), 10);  // grip of the stock
    b.Box({530, 300}, {130, 22}, 6, Lit(kGunmetal, 278, 322));                           // action
    b.Box({640, 296}, {140, 16}, 8, Lit(kWood, 280, 312));                               // fore-end
    b.Box({870, 304}, {150, 7}, 3, Lit(kBlack, 297, 311));                               // long barrel
    b.Box({1010, 304}, {10, 10}, 3, Flat(kBlack));
    b.Bar({560, 320}, {590, 296}, 8, Flat(kSteel));  // bolt handle
    b.Disc({596, 292}, 10, Lit(kSteel, 282, 302));
    TriggerGuard(b, {470, 270}, 22, kGunmetal);
    b.Box({520, 372}, {150, 22}, 20, Lit(kBlack, 350, 394));  // scope
    b.Box({360, 372}, {26, 30}, 10, Lit(kBlack, 342, 402));
    b.Box({690, 372}, {30, 34}, 10, Lit(kBlack, 338, 406));
    b.Box({706, 372}, {6, 26}, 3, Flat(Color(0.3f, 0.5f, 0.8f, 0.8f)));  // lens
    // The two mounts span y 322 to 350, exactly from the top of the action to the underside of the
    // scope. Moving either one opens a gap.
    b.Box({470, 336}, {10, 14}, 2, Flat(kBlack));
    b.Box({580, 336}, {10, 14}, 2, Flat(kBlack));
    Highlight(b, 380, 660, 390);
}

void ShotGun(const Pen& b, Part part) {
    if (part == Part::Pump) {  // the ridged fore-end the player racks
        // Unlike the other parts, the pump is drawn around the origin, so its place on the canvas
        // comes wholly from the Pen's offset.
        b.Box({0, 0}, {90, 20}, 8, Lit(kWood, -20, 20));
        for (float x = -70; x <= 70; x += 20) b.Box({x, 0}, {4, 16}, 2, Flat(Color(0.3f, 0.16f, 0.07f)));
        return;
    }
    // The shotgun has no loose magazine; its tube is part of the body. Magazine returns null for
    // this weapon before it gets here, in line with the -1 in kShapes.
    if (part == Part::Magazine) return;
    b.Poly({{40, 226}, {70, 212}, {300, 272}, {340, 284}, {340, 330}, {260, 334}, {50, 300}}, Lit(kWood, 212, 334),
           12);                                                           // stock
    b.Box({60, 262}, {14, 42}, 6, Flat(Color(0.12f, 0.1f, 0.08f)), -17);  // butt pad
    b.Box({430, 308}, {100, 28}, 6, Lit(kBlack, 280, 336));               // receiver
    TriggerGuard(b, {400, 276}, 24, kBlack);
    b.Box({730, 322}, {270, 10}, 4, Lit(kGunmetal, 312, 332));  // barrel
    b.Box({700, 292}, {240, 9}, 4, Lit(kBlack, 283, 301));      // tube magazine
    b.Disc({995, 330}, 6, Flat(Color(0.85f, 0.85f, 0.8f)));     // bead sight
    Highlight(b, 460, 990, 330, 2);
}

void Taser(const Pen& b, Part part) {
    // The taser has no loose part, so a request for one paints nothing.
    if (part != Part::Body) return;
    const Color yellow(0.98f, 0.78f, 0.1f);
    b.Poly({{360, 296}, {440, 296}, {420, 150}, {360, 150}, {348, 200}}, Lit(kBlack, 150, 296), 14);  // grip
    b.Box({540, 316}, {190, 46}, 18, Lit(yellow, 270, 362));                                          // body
    b.Box({470, 316}, {60, 30}, 10, Flat(Color(0.14f, 0.14f, 0.14f)));                                // side panel
    b.Disc({470, 316}, 12, Flat(Color(0.9f, 0.2f, 0.15f)));  // the arming light
    b.Box({760, 316}, {46, 40}, 8, Lit(kBlack, 276, 356));   // cartridge
    b.Bar({806, 332}, {840, 332}, 8, Flat(kSteel));          // prongs
    b.Bar({806, 300}, {840, 300}, 8, Flat(kSteel));
    TriggerGuard(b, {470, 262}, 26, kBlack);
    Highlight(b, 370, 710, 356);
}

void Tec9(const Pen& b, Part part) {
    if (part == Part::Magazine) {  // the long magazine in front of the trigger
        // Drawn to reach y 280, up to the receiver's lower edge at 282, so the joint is almost
        // closed when the magazine is in place.
        b.Poly({{550, 280}, {596, 280}, {606, 120}, {560, 116}}, Lit(kBlack, 116, 280), 5);
        return;
    }
    b.Poly({{400, 292}, {460, 292}, {440, 170}, {396, 162}, {382, 176}}, Lit(kBlack, 162, 292), 8);  // grip
    b.Box({500, 310}, {110, 28}, 6, Lit(kBlack, 282, 338));                                          // receiver
    TriggerGuard(b, {480, 268}, 22, kBlack);
    b.Box({700, 312}, {100, 20}, 6, Lit(kGunmetal, 292, 332));  // perforated shroud
    // Seven dark discs, 26 apart from x 620 to 776, all inside the shroud's 600 to 800.
    for (float x = 620; x <= 780; x += 26) b.Disc({x, 312}, 7, Flat(Color(0.05f, 0.05f, 0.06f)));
    b.Box({812, 312}, {14, 10}, 3, Lit(kBlack, 302, 322));
    b.Box({430, 344}, {24, 6}, 2, Flat(kSteel));  // cocking knob
    Highlight(b, 400, 800, 334);
}

void ToyGun(const Pen& b, Part part) {
    if (part != Part::Body) return;
    const Color orange(1.f, 0.5f, 0.12f), teal(0.1f, 0.75f, 0.8f);
    b.Poly({{330, 300}, {420, 300}, {400, 150}, {320, 150}, {312, 200}}, Lit(teal, 150, 300), 16);  // grip
    b.Box({560, 300}, {230, 40}, 26, Lit(orange, 260, 340));                                        // body
    b.Box({830, 300}, {60, 18}, 10, Lit(teal, 282, 318));                                           // nozzle
    b.Box({890, 300}, {12, 10}, 4, Flat(Color(0.9f, 0.9f, 0.95f)));
    // The tank's paint is slightly transparent, and the pale strip drawn next lies over it as a
    // reflection.
    b.Box({540, 396}, {140, 56}, 40,
          Paint::Linear({0, 452}, Color(0.55f, 0.85f, 1.f, 0.9f), {0, 340}, Color(0.1f, 0.45f, 0.95f, 0.9f)));  // tank
    b.Box({500, 420}, {70, 12}, 10, Flat(Color(1, 1, 1, 0.35f)));
    b.Box({540, 460}, {20, 10}, 4, Flat(teal));              // cap
    b.Box({600, 232}, {60, 20}, 12, Lit(orange, 212, 252));  // pump handle
    TriggerGuard(b, {450, 262}, 26, teal);
    Highlight(b, 360, 760, 334, 4);
}

void Uzi(const Pen& b, Part part) {
    if (part == Part::Magazine) {  // the magazine shows below the grip
        // The top edge at y 158 meets the bottom of the grip, which is also at 158.
        b.Box({470, 124}, {24, 34}, 4, Lit(kBlack, 90, 158));
        return;
    }
    // Three bars make the outline of the stock: along the top, down at the rear and back up to the
    // grip. The receiver is drawn afterwards and covers their front ends.
    b.Bar({250, 330}, {400, 330}, 8, Flat(kGunmetal));  // folding wire stock
    b.Bar({250, 330}, {236, 250}, 8, Flat(kGunmetal));
    b.Bar({236, 250}, {400, 290}, 8, Flat(kGunmetal));
    b.Poly({{440, 290}, {504, 290}, {500, 158}, {444, 158}}, Lit(Color(0.2f, 0.18f, 0.16f), 158, 290), 8);  // grip
    b.Box({540, 316}, {150, 36}, 5, Lit(kGunmetal, 280, 352));  // boxy receiver
    for (float x = 440; x <= 640; x += 40) b.Box({x, 322}, {12, 4}, 2, Flat(Color(0.1f, 0.1f, 0.11f)));
    TriggerGuard(b, {530, 266}, 22, kGunmetal);
    b.Box({730, 310}, {40, 10}, 3, Lit(kBlack, 300, 320));  // short barrel
    b.Box({770, 310}, {10, 14}, 3, Flat(kBlack));
    b.Box({560, 360}, {30, 8}, 3, Flat(kBlack));  // cocking knob
    Highlight(b, 400, 690, 348);
}

using DrawFn = void (*)(const Pen&, Part);
// Indexed by weapon, as are kShapes and kShots. A weapon added or moved in one table has to be
// added or moved in the other two, or it gets another's picture, name or sound.
constexpr DrawFn kDraw[kWeaponCount] = {Ak47,    MachineGun, Mk416, Pistol, P90, Riffle,
                                        ShotGun, Taser,      Tec9,  ToyGun, Uzi};

// The first pair is the right-hand tip of the drawn weapon, such as 1014 for the AK47. The third
// is the middle of the magazine's outline: that one spans x 468 to 600 and y 70 to 262, giving
// (534, 166). A negative x there means no loose magazine. The names are also used in cache keys,
// so they must differ from one another.
const WeaponShape kShapes[kWeaponCount] = {
    {"AK47", {1014, 308}, {560, 330}, {534, 166}, {40, 60}, {1014, 380}},
    {"MachineGun", {1014, 316}, {520, 340}, {470, 214}, {30, 130}, {1014, 400}},
    {"MK416", {1012, 312}, {500, 330}, {509, 178}, {50, 70}, {1012, 380}},
    {"Pistol", {733, 336}, {600, 360}, {467, 145}, {420, 110}, {735, 380}},
    {"P90", {936, 300}, {420, 330}, {560, 380}, {180, 140}, {936, 420}},
    {"Riffle", {1020, 304}, {580, 320}, {520, 240}, {20, 180}, {1020, 410}},
    {"ShotGun", {1000, 322}, {480, 330}, {-1, -1}, {30, 200}, {1000, 360}},
    {"Taser", {840, 316}, {0, 0}, {-1, -1}, {330, 140}, {850, 380}},
    {"Tec9", {826, 312}, {520, 336}, {578, 198}, {370, 100}, {830, 360}},
    {"ToyGun", {902, 300}, {0, 0}, {-1, -1}, {300, 140}, {905, 470}},
    {"Uzi", {780, 310}, {600, 350}, {470, 124}, {220, 80}, {790, 370}},
};

std::shared_ptr<engine::Sprite> Drawn(const std::string& key, int w, int h, float ppu,
                                      const std::function<void(Painter&)>& draw) {
    // The key has to carry whatever changes the picture, such as the frame number, because size,
    // scale and drawing are not part of it. Two pictures under one key would share a sprite. The
    // maker holds draw by reference, so it may run only during this call.
    return kit::Cached<engine::Sprite>("gunsimulator", key, [&] {
        Painter p(w, h);
        p.UsePixels();
        draw(p);
        return p.ToSprite(ppu);
    });
}

// ---- sounds: shaped noise and a falling thump, per weapon

struct ShotRecipe {
    // The Ms values are decay times: after that many milliseconds a layer is down to about 37
    // percent. The body frequency is the cutoff of a low-pass filter, the thump slides from one
    // pitch to the other, and tail is the loudness of the rumble at the end.
    float seconds, crackMs, bodyHz, bodyMs, thumpFrom, thumpTo, thumpMs, tailMs, tail;
    uint32_t seed;
};
// The taser and toy gun rows are zero apart from the seed, which Shot uses in its own branches for
// them. Passed to ShotSamples, a row with 0 seconds would yield an empty buffer.
constexpr ShotRecipe kShots[kWeaponCount] = {
    {0.38f, 3, 2600, 45, 120, 50, 60, 140, 0.25f, 101},  // AK47: a hard crack with a wooden knock
    {0.26f, 2, 1800, 35, 95, 45, 50, 90, 0.2f, 102},     // machine gun: low and short, for long runs
    {0.3f, 3, 3300, 40, 135, 60, 45, 120, 0.22f, 103},   // MK416: bright
    {0.32f, 4, 4200, 30, 190, 80, 32, 110, 0.18f, 104},  // pistol: a snappy pop
    {0.2f, 2, 4800, 22, 210, 90, 22, 70, 0.15f, 105},    // P90: a small fast snap
    {0.65f, 5, 2100, 90, 80, 34, 110, 320, 0.35f, 106},  // rifle: a heavy boom that rolls
    {0.7f, 6, 1500, 120, 70, 30, 150, 360, 0.4f, 107},   // shotgun: the biggest blast
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 108},                    // taser: its hum, below
    {0.24f, 3, 3900, 28, 160, 70, 26, 90, 0.18f, 109},   // Tec9
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 110},                    // toy gun: its spray, below
    {0.2f, 2, 3100, 24, 150, 65, 22, 80, 0.16f, 111},    // Uzi: a quick rattle
};

struct Noise {
    uint32_t s;
    float Next() {
        // Unsigned arithmetic wraps at 32 bits by definition, and the generator relies on that.
        s = s * 1664525u + 1013904223u;
        // The lowest 8 bits are dropped, as they are the least random in this kind of generator.
        // The remaining 24 bits, divided by 2^23 and less 1, give a value from -1 up to just under
        // 1.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 23) - 1.f;
    }
};

// Adds four layers that fade at their own rates: a crack of white noise, a filtered body, a sine
// thump and a deep rumble. The noise layers draw on the same white sample, so one call to Next per
// step feeds all three.
std::vector<float> ShotSamples(const ShotRecipe& r) {
    const int n = static_cast<int>(r.seconds * engine::synth::kSampleRate);
    std::vector<float> out(static_cast<size_t>(n));
    Noise noise{r.seed};
    const float dt = 1.f / engine::synth::kSampleRate;
    // The smoothing factor of a one-pole low-pass filter. A higher body frequency moves it towards
    // 1, which lets more treble through and makes the shot brighter.
    const float a = 1.f - std::exp(-2 * kPi * r.bodyHz * dt);
    float low = 0, brown = 0, phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = i * dt, ms = t * 1000;
        const float white = noise.Next();
        low += a * (white - low);
        // A running sum of the noise gives the deep rumble; the factor just under 1 lets old
        // values leak away, so the sum cannot drift off.
        brown = brown * 0.995f + white * 0.05f;
        // The pitch falls quickly at first and then settles. For the AK47 it starts at 120 Hz, is
        // near 76 Hz after a thirtieth of a second and approaches 50.
        const float f = r.thumpTo + (r.thumpFrom - r.thumpTo) * std::exp(-t * 30);
        // The phase is summed step by step because the frequency keeps changing. Computing the
        // sine from f times t would bend the pitch wrongly.
        phase += 2 * kPi * f * dt;
        // A rise over 0.8 milliseconds starts the wave at zero, which avoids a click and still
        // sounds immediate.
        const float attack = std::min(1.f, t / 0.0008f);
        float s = white * std::exp(-ms / r.crackMs) * 0.9f;
        s += low * std::exp(-ms / r.bodyMs) * 2.2f;
        s += std::sin(phase) * std::exp(-ms / r.thumpMs) * 0.9f;
        s += brown * std::exp(-ms / r.tailMs) * r.tail * 3;
        // The last 20 milliseconds fade to nothing, so a tail that has not died away is not cut
        // off sharply.
        const float fade = std::min(1.f, (r.seconds - t) / 0.02f);
        out[static_cast<size_t>(i)] = s * attack * fade;
    }
    return out;
}

// A metallic clack: a click of noise with two ringing partials.
void Clack(std::vector<float>& out, float at, float pitch, float level, uint32_t seed) {
    // A seed per call gives the clacks within one clip a different grain.
    Noise noise{seed};
    const float dt = 1.f / engine::synth::kSampleRate;
    const int start = static_cast<int>(at * engine::synth::kSampleRate);
    for (int i = 0;
         i < static_cast<int>(0.09f * engine::synth::kSampleRate) && start + i < static_cast<int>(out.size()); ++i) {
        const float t = i * dt;
        float s = noise.Next() * std::exp(-t * 900) * 0.8f;
        s += std::sin(2 * kPi * pitch * t) * std::exp(-t * 60) * 0.35f;
        // A second tone at 1.47 times the pitch is not a harmonic of the first, and this clash is
        // what makes it sound like metal. A pitch of 2300 Hz gives 3381.
        s += std::sin(2 * kPi * pitch * 1.47f * t) * std::exp(-t * 80) * 0.25f;
        // Added to what is there, so clacks and slides may overlap. The buffer must therefore
        // start out as zeros.
        out[static_cast<size_t>(start + i)] += s * level;
    }
}

// Mixes in a scrape of softened noise between two times in seconds. With from not before to, the
// loop does not run, so the division by b - a cannot meet a zero.
void Slide(std::vector<float>& out, float from, float to, float level, uint32_t seed) {
    Noise noise{seed};
    float low = 0;
    const int a = static_cast<int>(from * engine::synth::kSampleRate),
              b = static_cast<int>(to * engine::synth::kSampleRate);
    for (int i = a; i < b && i < static_cast<int>(out.size()); ++i) {
        low += 0.2f * (noise.Next() - low);
        // Runs from 0 to 1 across the scrape, so the half sine below swells from silence to its
        // loudest in the middle and back.
        const float u = static_cast<float>(i - a) / static_cast<float>(b - a);
        out[static_cast<size_t>(i)] += low * std::sin(kPi * u) * level;
    }
}

}  // namespace

// An index outside the table gives weapon 0, not an error. The reference points into a constant
// table, so it may be kept.
const WeaponShape& Shape(int weapon) { return kShapes[weapon < 0 || weapon >= kWeaponCount ? 0 : weapon]; }

std::shared_ptr<engine::Sprite> Body(int weapon) {
    // Falls back to the AK47 in the same way as Shape, so the picture and its measurements still
    // agree for a bad index.
    const int w = weapon < 0 || weapon >= kWeaponCount ? 0 : weapon;
    return Drawn(std::string("body/") + kShapes[w].name, 1024, 512, 100, [w](Painter& p) {
        Pen pen{p};
        kDraw[w](pen, Part::Body);
    });
}

std::shared_ptr<engine::Sprite> Magazine(int weapon) {
    // Unlike Body, this gives null for a bad index as well as for a weapon without a loose
    // magazine, so callers have to check the result.
    if (weapon < 0 || weapon >= kWeaponCount || kShapes[weapon].magazine.x < 0) return nullptr;
    return Drawn(std::string("magazine/") + kShapes[weapon].name, 320, 320, 100, [weapon](Painter& p) {
        const Vector2 c = kShapes[weapon].magazine;
        // Shifts the drawing so that the magazine's middle lands at half of kMagazineSize on both
        // axes. For the AK47 the point (534, 166) moves there, and the sprite's centre can be
        // placed on that same point of the weapon.
        Pen pen{p, {kMagazineSize / 2 - c.x, kMagazineSize / 2 - c.y}};
        kDraw[weapon](pen, Part::Magazine);
    });
}

std::shared_ptr<engine::Sprite> ShotgunPump() {
    return Drawn("pump", 200, 64, 100, [](Painter& p) {
        // The pump is drawn around the origin, so this puts it in the middle of the 200 by 64
        // canvas. It is 180 by 40, which leaves 10 at the sides and 12 above and below.
        Pen pen{p, {100, 32}};
        ShotGun(pen, Part::Pump);
    });
}

std::shared_ptr<engine::Sprite> MuzzleFlash(int frame) {
    return Drawn("flash" + std::to_string(frame), 256, 256, 100, [frame](Painter& p) {
        // The flash grows out of this point near the left edge, not from the middle of the canvas.
        const Vector2 c{70, 128};
        // Higher frames reach further, 160, 185, 210, while the glow gets thinner by 8 a frame. At
        // frame 5 its half height is 6, and beyond that it would be negative, so frames must stay
        // within 0 to 5.
        const float reach = 160.f + 25.f * frame;
        p.Ellipse({c.x + reach * 0.35f, c.y}, {reach * 0.55f, 46.f - 8 * frame},
                  Paint::Radial(c, reach * 0.8f, Color(1, 0.95f, 0.7f, 0.95f), Color(1, 0.45f, 0.05f, 0)));
        for (int k = 0; k < 5; ++k) {
            // Five spikes from -50 to 50 degrees, all turned by 9 more degrees per frame so that
            // the flash flickers. The middle one, k = 2, has the full reach and the others 0.6 of
            // it.
            const float ang = (-50.f + 25.f * k + 9.f * frame) * kPi / 180;
            const Vector2 tip{c.x + std::cos(ang) * (reach * (k == 2 ? 1.f : 0.6f)),
                              c.y + std::sin(ang) * reach * 0.6f};
            p.Polygon({{c.x, c.y - 10}, tip, {c.x, c.y + 10}},
                      Paint::Radial(c, reach, Color(1, 0.9f, 0.5f, 0.95f), Color(1, 0.35f, 0.05f, 0.2f)), 3);
        }
        p.Circle(c, 34, Paint::Radial(c, 34, Color(1, 1, 0.92f, 1), Color(1, 0.85f, 0.4f, 0.6f)));
    });
}

std::shared_ptr<engine::Sprite> Casing() {
    return Drawn("casing", 64, 24, 100, [](Painter& p) {
        p.RoundedRect({30, 12}, {24, 8}, 3,
                      Paint::Linear({0, 20}, Color(1, 0.88f, 0.5f), {0, 4}, Color(0.7f, 0.45f, 0.12f)));
        p.RoundedRect({7, 12}, {4, 10}, 2, Paint::Solid(Color(0.75f, 0.52f, 0.18f)));
        p.Line({12, 16}, {52, 16}, 2, Paint::Solid(Color(1, 1, 1, 0.5f)));
    });
}

std::shared_ptr<engine::Sprite> Shell() {
    return Drawn("shell", 40, 100, 100, [](Painter& p) {
        // The gradient runs from left to right here, which makes the upright shell look round. The
        // brass base is drawn second and covers the lowest 4 pixels of the hull.
        p.RoundedRect({20, 62}, {15, 34}, 5,
                      Paint::Linear({4, 0}, Color(0.95f, 0.25f, 0.2f), {36, 0}, Color(0.6f, 0.08f, 0.06f)));
        p.RoundedRect({20, 18}, {16, 14}, 3,
                      Paint::Linear({4, 0}, Color(1, 0.9f, 0.55f), {36, 0}, Color(0.72f, 0.5f, 0.16f)));
    });
}

std::shared_ptr<engine::Sprite> Arc(int frame) {
    return Drawn("arc" + std::to_string(frame), 256, 128, 100, [frame](Painter& p) {
        // The seed depends on the frame, 7, 20, 33 and so on, so frames differ from one another
        // but a given frame keeps its shape.
        Noise n{static_cast<uint32_t>(7 + frame * 13)};
        for (int strand = 0; strand < 3; ++strand) {
            // The strands start at heights 40, 88 and 40, so the first and third share a starting
            // point and part from there.
            Vector2 prev{6, 40.f + 48 * (strand % 2)};
            for (int k = 1; k <= 8; ++k) {
                Vector2 next{6 + 31.f * k, 64 + n.Next() * 40};
                // The last point is fixed, so the three strands meet under the glow at (250, 64).
                // The earlier ones wander up to 40 above or below the middle.
                if (k == 8) next = {250, 64};
                // The wide faint line goes down first and the thin bright one on top, which gives
                // a glowing core.
                p.Line(prev, next, 9, Paint::Solid(Color(0.35f, 0.6f, 1, 0.35f)));
                p.Line(prev, next, 3, Paint::Solid(Color(0.9f, 0.97f, 1, 1)));
                prev = next;
            }
        }
        p.Circle({250, 64}, 14, Paint::Radial({250, 64}, 14, Color(1, 1, 1, 1), Color(0.4f, 0.7f, 1, 0)));
    });
}

std::shared_ptr<engine::Sprite> WaterJet() {
    return Drawn("jet", 256, 64, 100, [](Painter& p) {
        p.RoundedRect({128, 32}, {124, 14}, 14,
                      Paint::Linear({0, 46}, Color(0.75f, 0.92f, 1, 0.9f), {0, 18}, Color(0.15f, 0.5f, 0.95f, 0.85f)));
        p.Line({20, 38}, {236, 38}, 3, Paint::Solid(Color(1, 1, 1, 0.6f)));
        for (float x : {60.f, 140.f, 210.f}) p.Circle({x, 30}, 5, Paint::Solid(Color(1, 1, 1, 0.45f)));
    });
}

std::shared_ptr<engine::Sprite> Droplet() {
    return Drawn("drop", 32, 32, 100, [](Painter& p) {
        p.Circle({16, 16}, 13, Paint::Radial({12, 20}, 14, Color(0.85f, 0.95f, 1, 1), Color(0.2f, 0.55f, 1, 0.85f)));
    });
}

std::shared_ptr<engine::Sprite> Spark() {
    return Drawn("spark", 32, 32, 100, [](Painter& p) {
        p.Circle({16, 16}, 15, Paint::Radial({16, 16}, 15, Color(1, 0.95f, 0.7f, 1), Color(1, 0.5f, 0.1f, 0)));
    });
}

std::shared_ptr<engine::Sprite> Smoke() {
    return Drawn("smoke", 64, 64, 100, [](Painter& p) {
        p.Circle({32, 32}, 30,
                 Paint::Radial({32, 32}, 30, Color(0.85f, 0.85f, 0.85f, 0.55f), Color(0.7f, 0.7f, 0.7f, 0)));
    });
}

std::shared_ptr<engine::Sprite> Range() {
    return kit::Cached<engine::Sprite>("gunsimulator", "range", [] {
        auto tex = kit::PaintTexture(270, 480, [](float x, float y) {
            const float u = x / 270.f, v = y / 480.f;
            // Concrete blocks on the wall, a dark booth counter at the bottom.
            const float rows = 12, cols = 4;
            // Odd rows are moved by half a block, as in a laid wall: at v = 0.1, bv is 1.2, so
            // that is row 1 and it is shifted.
            const float bu = u * cols + (static_cast<int>(v * rows) % 2) * 0.5f, bv = v * rows;
            // The joints take 3 percent of a block's width and 5 percent of its height.
            const bool mortar = std::fmod(bu, 1.f) < 0.03f || std::fmod(bv, 1.f) < 0.05f;
            const float grain = kit::Fbm(u * 30, v * 50, 5) * 0.06f;
            Color wall = Color::Lerp(Color(0.42f, 0.44f, 0.46f), Color(0.3f, 0.31f, 0.33f), v * 0.6f);
            if (mortar) wall = Color::Lerp(wall, Color(0.22f, 0.23f, 0.24f), 0.7f);
            wall = Color(wall.r + grain, wall.g + grain, wall.b + grain, 1);
            // A soft round glow centred near the top of the wall, at v = 0.95. It adds at most
            // 0.25, with less green and blue than red, so the light is warm.
            const float lamp = std::exp(-std::pow((u - 0.5f) * 2.2f, 2.f) - std::pow((v - 0.95f) * 3.f, 2.f)) * 0.25f;
            wall = Color(wall.r + lamp, wall.g + lamp * 0.95f, wall.b + lamp * 0.8f, 1);
            // The counter replaces the wall colour completely in the lowest fifth, lamp light
            // included. The strip from 0.185 to 0.2 is a paler, plain edge.
            if (v < 0.2f) {
                const float w = kit::Fbm(u * 8, v * 60, 9) * 0.05f;
                wall = Color(0.32f + w, 0.22f + w, 0.14f + w, 1);
                if (v > 0.185f) wall = Color(0.5f, 0.36f, 0.22f, 1);
            }
            return wall;
        });
        // At 25 pixels per unit, the 270 by 480 picture measures 10.8 by 19.2 units.
        return engine::Sprite::Create(tex, 25.f);
    });
}

std::shared_ptr<engine::Sprite> Target() {
    return Drawn("target", 256, 256, 100, [](Painter& p) {
        p.Circle({128, 128}, 124, Paint::Solid(Color(0.95f, 0.93f, 0.88f)));
        // The largest disc comes first, since later ones cover it: radii 110, 88, 66, 44 and 22.
        // Even steps are red, so the bull's eye is red too.
        for (int k = 0; k < 5; ++k)
            p.Circle({128, 128}, 110.f - 22.f * k,
                     Paint::Solid(k % 2 == 0 ? Color(0.85f, 0.15f, 0.12f) : Color(0.96f, 0.94f, 0.9f)));
        p.Line({128, 4}, {128, 252}, 2, Paint::Solid(Color(0, 0, 0, 0.35f)));
        p.Line({4, 128}, {252, 128}, 2, Paint::Solid(Color(0, 0, 0, 0.35f)));
    });
}

std::shared_ptr<engine::AudioClip> Shot(int weapon) {
    // The same fallback to weapon 0 as in Body, so the sound fits the picture that is shown.
    const int w = weapon < 0 || weapon >= kWeaponCount ? 0 : weapon;
    return kit::Cached<engine::AudioClip>("gunsimulator", std::string("shot/") + kShapes[w].name, [w] {
        const std::string name = std::string("GunShot") + kShapes[w].name;
        if (w == kTaser) {
            // A buzzing hum that loops: a rough 90 Hz square with crackles riding on it.
            const int n = engine::synth::kSampleRate;
            std::vector<float> s(static_cast<size_t>(n));
            Noise noise{kShots[w].seed};
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / engine::synth::kSampleRate;
                const float sq = std::sin(2 * kPi * 90 * t) > 0 ? 1.f : -1.f;
                const float buzz =
                    sq * 0.35f + std::sin(2 * kPi * 180 * t) * 0.2f + std::sin(2 * kPi * 3000 * t) * 0.05f;
                // Loud crackle comes in seven bursts a second, while the slow sine is above 0.7,
                // which is about a quarter of the time. In between, the noise drops to a fifth of
                // that level.
                const float crackle = std::sin(2 * kPi * 7 * t) > 0.7f ? noise.Next() * 0.6f : noise.Next() * 0.12f;
                s[static_cast<size_t>(i)] = buzz + crackle;
            }
            return engine::synth::Normalised(name, std::move(s), 0.7f);
        }
        if (w == kToyGun) {
            // A squirt: hissing water that swells and trails off, with a few drips.
            const int n = static_cast<int>(0.7f * engine::synth::kSampleRate);
            std::vector<float> s(static_cast<size_t>(n));
            Noise noise{kShots[w].seed};
            float low = 0;
            for (int i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / engine::synth::kSampleRate;
                low += 0.35f * (noise.Next() - low);
                // Rises to full in 50 milliseconds, holds until 0.25 seconds and then trails off
                // to about 7 percent at the end.
                const float env = std::min(1.f, t / 0.05f) * std::exp(-std::max(0.f, t - 0.25f) * 6);
                s[static_cast<size_t>(i)] = low * env;
            }
            for (float at : {0.45f, 0.55f, 0.62f}) {
                const int a = static_cast<int>(at * engine::synth::kSampleRate);
                // Each drip is a short chirp that rises in pitch while it dies away. The second
                // condition keeps it inside the buffer, which ends soon after the last drip
                // starts.
                for (int i = 0; i < 1500 && a + i < n; ++i) {
                    const float t = static_cast<float>(i) / engine::synth::kSampleRate;
                    s[static_cast<size_t>(a + i)] +=
                        std::sin(2 * kPi * (900 + 6000 * t) * t) * std::exp(-t * 120) * 0.3f;
                }
            }
            return engine::synth::Normalised(name, std::move(s), 0.6f);
        }
        // Shotgun and rifle are brought to a higher peak than the other weapons, so they stay the
        // loudest after normalising.
        return engine::synth::Normalised(name, ShotSamples(kShots[w]), w == kShotGun || w == kRiffle ? 0.95f : 0.8f);
    });
}

std::shared_ptr<engine::AudioClip> Reload() {
    return kit::Cached<engine::AudioClip>("gunsimulator", "reload", [] {
        // The vector starts as zeros, which the mixing helpers need. The last clack begins at 0.58
        // and lasts 0.09 seconds, so it fits within the 0.7.
        std::vector<float> s(static_cast<size_t>(0.7f * engine::synth::kSampleRate));
        Clack(s, 0.0f, 2300, 0.8f, 21);  // the magazine out
        Slide(s, 0.12f, 0.32f, 0.25f, 22);
        Clack(s, 0.34f, 1900, 1.f, 23);    // the new one in
        Slide(s, 0.46f, 0.56f, 0.3f, 24);  // the bolt back
        Clack(s, 0.58f, 2800, 0.9f, 25);   // and home
        return engine::synth::Normalised("GunReload", std::move(s), 0.7f);
    });
}

std::shared_ptr<engine::AudioClip> Rattle() {
    return kit::Cached<engine::AudioClip>("gunsimulator", "rattle", [] {
        std::vector<float> s(static_cast<size_t>(0.6f * engine::synth::kSampleRate));
        // Uses the single machine gun shot, so a change to its recipe alters the rattle as well.
        const auto shot = ShotSamples(kShots[kMachineGun]);
        for (int k = 0; k < 8; ++k) {
            // Shots start 75 milliseconds apart but last 260, so they overlap and are summed.
            // Eight of them fill 8 x 0.075 = 0.6 seconds, the buffer's whole length, so the beat
            // carries on if the clip is repeated. The last shot is cut at the end of the buffer.
            const size_t at = static_cast<size_t>(k * 0.075f * engine::synth::kSampleRate);
            // Every second shot is a little quieter, which keeps the run from sounding mechanical.
            for (size_t i = 0; i < shot.size() && at + i < s.size(); ++i) s[at + i] += shot[i] * (k % 2 ? 0.85f : 1.f);
        }
        return engine::synth::Normalised("GunRattle", std::move(s), 0.8f);
    });
}

std::shared_ptr<engine::AudioClip> Pump() {
    return kit::Cached<engine::AudioClip>("gunsimulator", "pump", [] {
        std::vector<float> s(static_cast<size_t>(0.4f * engine::synth::kSampleRate));
        // Two slides, each ending where its clack begins, give the pull back and the push forward.
        // The second clack is pitched higher, 1800 against 1500 Hz.
        Slide(s, 0.0f, 0.1f, 0.4f, 31);
        Clack(s, 0.1f, 1500, 1.f, 32);  // back
        Slide(s, 0.16f, 0.26f, 0.4f, 33);
        Clack(s, 0.26f, 1800, 1.f, 34);  // forward
        return engine::synth::Normalised("ShotgunPump", std::move(s), 0.75f);
    });
}

std::shared_ptr<engine::AudioClip> ButtonClick() {
    return kit::Cached<engine::AudioClip>("gunsimulator", "click", [] {
        return engine::synth::Click({.seconds = 0.02f, .frequency = 2600, .volume = 0.6f, .seed = 41},
                                    "GunButtonClick");
    });
}

void DrawIcon(engine::Painter& p) {
    kit::IconBackground(p, Color(0.45f, 0.48f, 0.52f), Color(0.18f, 0.2f, 0.23f));
    p.UsePixels();
    // Positions and sizes are written for a 256 pixel tile and scaled by this factor, so a 128
    // pixel icon uses k = 0.5. A number added without k would be right at one size only.
    const float k = p.width() / 256.f;
    auto P = [k](float x, float y) { return Vector2{x * k, y * k}; };
    for (int r = 0; r < 5; ++r)
        p.Circle(P(170, 170), (58.f - 11.f * r) * k,
                 Paint::Solid(r % 2 == 0 ? Color(0.85f, 0.15f, 0.12f) : Color(0.96f, 0.94f, 0.9f)));
    // A rifle across the tile, barrel up and to the right, the flash at its muzzle.
    const float a = 28;
    // The gradient limits are scaled like the shape: 112 less and plus 14 gives 98 and 126.
    p.RoundedRect(P(120, 112), Vector2(90 * k, 14 * k), 5 * k, Lit(kGunmetal, 98 * k, 126 * k), a);
    p.RoundedRect(P(52, 78), Vector2(40 * k, 16 * k), 7 * k, Lit(kWood, 62 * k, 94 * k), a - 8);
    p.RoundedRect(P(205, 156), Vector2(30 * k, 4 * k), 2 * k, Paint::Solid(kBlack), a);
    p.RoundedRect(P(112, 84), Vector2(10 * k, 24 * k), 4 * k, Lit(kTan, 60 * k, 108 * k), a - 15);
    p.Circle(P(236, 172), 16 * k,
             Paint::Radial(P(236, 172), 16 * k, Color(1, 0.95f, 0.7f, 1), Color(1, 0.5f, 0.1f, 0)));
    // Three spent casings, each 16 further right, 12 higher and turned 40 degrees more than the
    // one before, so they seem to tumble.
    for (int c = 0; c < 3; ++c)
        p.RoundedRect(P(70.f + 16 * c, 170.f + 12 * c), Vector2(7 * k, 3 * k), 1.5f * k,
                      Paint::Solid(Color(0.95f, 0.75f, 0.3f)), 40.f * c);
}

}  // namespace games::gunsimulator::art
