/*
 * Paints the vehicle pictures, the pointing hand, the backdrop, the card and the game's icon with
 * a Painter. A request for a full, top or bottom sprite asks for the one texture of that vehicle
 * and cuts a rectangle out of it, so the two halves meet exactly when put together. Drawing uses
 * units in which the picture's width is 1 and y grows upwards. Textures and sprites go through
 * kit::Cached under one group name, with a key made of the kind of picture and, for vehicles, the
 * number. The icon is painted straight into the painter it is given.
 */
#include "games/puzzles/matchthehalves/matchthehalves_art.h"

#include <cmath>
#include <string>

#include "games/common/art.h"
#include "games/common/procedural.h"

namespace games::matchthehalves::art {

using engine::Color;
using engine::Paint;
using engine::Painter;
using engine::Vector2;

namespace {

constexpr int kW = 320, kH = 240;  // the picture; each half is kH / 2 tall
// Height of the vehicle picture in painter units, where the width counts as 1: 240 / 320 = 0.75.
// The cut between the halves therefore lies at y = 0.375, the number to check a shape against when
// moving it.
constexpr float kTop = static_cast<float>(kH) / kW;

const Color kTyre(0.12f, 0.12f, 0.14f), kRim(0.78f, 0.8f, 0.84f), kGlass(0.62f, 0.84f, 0.96f);
const Color kDark(0.1f, 0.1f, 0.12f);

// Three circles, largest first because each later one covers the middle of the one before. All
// sizes scale with r, so r = 0.08 gives a rim of 0.044. The rim's highlight sits a tenth of r up
// and to the left, which makes the light seem to come from there.
void Wheel(Painter& p, Vector2 c, float r) {
    p.Circle(c, r, Paint::Solid(kTyre), 0.004f);
    p.Circle(c, r * 0.55f, Paint::Radial({c.x - r * 0.1f, c.y + r * 0.1f}, r * 0.6f, Color::white, kRim), 0.004f);
    p.Circle(c, r * 0.18f, Paint::Solid(Color(0.4f, 0.42f, 0.46f)), 0.004f);
}

// The shading is tied to the whole picture, from its top at 0.75 down to 0, and not to the shape
// being filled. Overlapping shapes of one colour, such as a car's cabin and body, therefore have
// the same shade where they meet and show no step.
Paint Body(Color c) {
    return Paint::Linear({0.5f, kTop}, Color::Lerp(c, Color::white, 0.25f), {0.5f, 0.f},
                         Color::Lerp(c, Color::black, 0.2f));
}

// `half` holds half the width and half the height, as in RoundedRect, so {0.06, 0.06} makes a pane
// 0.12 square. The gradient is fitted to the pane itself, white at its top edge and kGlass at its
// bottom.
void Window(Painter& p, Vector2 c, Vector2 half, float round = 0.015f) {
    p.RoundedRect(c, half, round, Paint::Linear({c.x, c.y + half.y}, Color::white, {c.x, c.y - half.y}, kGlass), 0,
                  0.003f);
}

void Light(Painter& p, Vector2 c, Color colour) { p.Circle(c, 0.02f, Paint::Solid(colour), 0.004f); }

// Every vehicle stands on the same ground line with its wheels across the cut at mid height, so the
// lower half shows the wheels and the body's bottom and the upper half the cabin.
void Draw(Painter& p, int v) {
    // A wheel's centre is written as g plus its radius, which puts its lowest point on the line
    // whatever its size. The tractor's two wheels reach up to 0.38 and 0.26 but both start at 0.1.
    const float g = 0.1f;  // ground: wheel bottoms
    // The case numbers follow the order of the names in VehicleName and of the Vehicle enum in the
    // template, so the three have to change together. Within a case, order matters too: later
    // shapes cover earlier ones, so windows, stripes and wheels come after the body.
    switch (v) {
        case 0: {  // car
            const Color red(0.9f, 0.2f, 0.2f);
            // The cabin's foot at 0.36 lies below the body's top edge at 0.29 + 0.1 = 0.39, so the
            // two overlap and leave no gap. The body crosses the cut at 0.375, which gives both
            // halves some of it.
            p.Polygon({{0.3f, 0.36f}, {0.38f, 0.52f}, {0.64f, 0.52f}, {0.74f, 0.36f}}, Body(red), 0.03f, 0.004f);
            p.RoundedRect({0.5f, 0.29f}, {0.4f, 0.1f}, 0.05f, Body(red), 0, 0.004f);
            Window(p, {0.44f, 0.43f}, {0.06f, 0.06f});
            Window(p, {0.6f, 0.43f}, {0.06f, 0.06f});
            Light(p, {0.88f, 0.3f}, Color(1.f, 0.95f, 0.6f));
            Wheel(p, {0.27f, g + 0.08f}, 0.08f);
            Wheel(p, {0.73f, g + 0.08f}, 0.08f);
            break;
        }
        case 1: {  // bus
            const Color yellow(1.f, 0.78f, 0.15f);
            p.RoundedRect({0.5f, 0.38f}, {0.45f, 0.24f}, 0.04f, Body(yellow), 0, 0.004f);
            // Centres run from 0.14 to 0.74 in steps of 0.15. Each pane is 0.11 wide, which leaves
            // 0.04 of bodywork between neighbours.
            for (int k = 0; k < 5; ++k) Window(p, {0.14f + 0.15f * k, 0.5f}, {0.055f, 0.06f});
            p.RoundedRect({0.5f, 0.3f}, {0.45f, 0.015f}, 0, Paint::Solid(Color(0.2f, 0.2f, 0.25f)));
            Light(p, {0.93f, 0.22f}, Color(1.f, 0.95f, 0.6f));
            Wheel(p, {0.22f, g + 0.07f}, 0.07f);
            Wheel(p, {0.78f, g + 0.07f}, 0.07f);
            break;
        }
        case 2: {  // fire truck
            const Color red(0.85f, 0.12f, 0.12f);
            p.RoundedRect({0.42f, 0.3f}, {0.36f, 0.13f}, 0.03f, Body(red), 0, 0.004f);
            p.RoundedRect({0.82f, 0.36f}, {0.12f, 0.2f}, 0.04f, Body(red), 0, 0.004f);
            Window(p, {0.85f, 0.45f}, {0.06f, 0.06f});
            p.Line({0.1f, 0.5f}, {0.7f, 0.56f}, 0.018f, Paint::Solid(Color(0.8f, 0.82f, 0.86f)));
            p.Line({0.1f, 0.46f}, {0.7f, 0.52f}, 0.018f, Paint::Solid(Color(0.8f, 0.82f, 0.86f)));
            // The rungs climb with the rails: the rails rise 0.06 over 0.6, a slope of 0.1, and
            // each step of 0.09 sideways adds 0.009 in height. Changing a rail's ends means
            // changing these steps as well.
            for (int k = 0; k < 7; ++k)
                p.Line({0.13f + 0.09f * k, 0.46f + 0.009f * k}, {0.13f + 0.09f * k, 0.5f + 0.009f * k}, 0.012f,
                       Paint::Solid(Color(0.8f, 0.82f, 0.86f)));
            Light(p, {0.8f, 0.59f}, Color(0.3f, 0.5f, 1.f));
            Wheel(p, {0.2f, g + 0.07f}, 0.07f);
            Wheel(p, {0.42f, g + 0.07f}, 0.07f);
            Wheel(p, {0.8f, g + 0.07f}, 0.07f);
            break;
        }
        case 3: {  // police car
            const Color blue(0.15f, 0.3f, 0.75f);
            // Lightening white leaves it white, so only the darker lower end of the gradient shows
            // on this cabin.
            p.Polygon({{0.3f, 0.36f}, {0.38f, 0.52f}, {0.64f, 0.52f}, {0.74f, 0.36f}}, Body(Color::white), 0.03f,
                      0.004f);
            p.RoundedRect({0.5f, 0.29f}, {0.4f, 0.1f}, 0.05f, Body(blue), 0, 0.004f);
            p.RoundedRect({0.5f, 0.3f}, {0.4f, 0.025f}, 0, Paint::Solid(Color::white));
            Window(p, {0.44f, 0.43f}, {0.06f, 0.06f});
            Window(p, {0.6f, 0.43f}, {0.06f, 0.06f});
            p.RoundedRect({0.47f, 0.56f}, {0.035f, 0.022f}, 0.01f, Paint::Solid(Color(0.95f, 0.2f, 0.2f)));
            p.RoundedRect({0.55f, 0.56f}, {0.035f, 0.022f}, 0.01f, Paint::Solid(Color(0.2f, 0.45f, 1.f)));
            Wheel(p, {0.27f, g + 0.08f}, 0.08f);
            Wheel(p, {0.73f, g + 0.08f}, 0.08f);
            break;
        }
        case 4: {  // taxi
            const Color yellow(1.f, 0.82f, 0.1f);
            p.Polygon({{0.3f, 0.36f}, {0.36f, 0.52f}, {0.66f, 0.52f}, {0.74f, 0.36f}}, Body(yellow), 0.03f, 0.004f);
            p.RoundedRect({0.5f, 0.29f}, {0.41f, 0.1f}, 0.05f, Body(yellow), 0, 0.004f);
            // Ten checks, each 0.04 wide and 0.08 apart, so body colour shows between them. Even k
            // gives white and odd k dark.
            for (int k = 0; k < 10; ++k)
                p.RoundedRect({0.14f + 0.08f * k, 0.3f}, {0.02f, 0.015f}, 0,
                              Paint::Solid(k % 2 ? kDark : Color::white));
            Window(p, {0.44f, 0.43f}, {0.06f, 0.06f});
            Window(p, {0.6f, 0.43f}, {0.06f, 0.06f});
            p.RoundedRect({0.51f, 0.57f}, {0.07f, 0.03f}, 0.01f, Paint::Solid(Color(0.98f, 0.95f, 0.8f)));
            Wheel(p, {0.27f, g + 0.08f}, 0.08f);
            Wheel(p, {0.73f, g + 0.08f}, 0.08f);
            break;
        }
        case 5: {  // ambulance
            p.RoundedRect({0.42f, 0.37f}, {0.34f, 0.23f}, 0.04f, Body(Color(0.97f, 0.97f, 0.97f)), 0, 0.004f);
            p.Polygon({{0.76f, 0.16f}, {0.76f, 0.5f}, {0.84f, 0.5f}, {0.92f, 0.32f}, {0.92f, 0.16f}},
                      Body(Color(0.97f, 0.97f, 0.97f)), 0.02f, 0.004f);
            Window(p, {0.83f, 0.4f}, {0.04f, 0.06f});
            // This bar and the next share a centre and have their half sizes swapped, which makes
            // a cross with equal arms. The upright one runs from 0.33 to 0.51 and is split by the
            // cut, while this one stays in the upper half.
            p.RoundedRect({0.42f, 0.42f}, {0.09f, 0.025f}, 0, Paint::Solid(Color(0.9f, 0.15f, 0.15f)));
            p.RoundedRect({0.42f, 0.42f}, {0.025f, 0.09f}, 0, Paint::Solid(Color(0.9f, 0.15f, 0.15f)));
            p.RoundedRect({0.5f, 0.26f}, {0.42f, 0.02f}, 0, Paint::Solid(Color(0.9f, 0.15f, 0.15f)));
            Light(p, {0.7f, 0.63f}, Color(0.3f, 0.5f, 1.f));
            Wheel(p, {0.24f, g + 0.07f}, 0.07f);
            Wheel(p, {0.76f, g + 0.07f}, 0.07f);
            break;
        }
        case 6: {  // tractor
            const Color green(0.2f, 0.62f, 0.25f);
            p.RoundedRect({0.58f, 0.3f}, {0.3f, 0.1f}, 0.03f, Body(green), 0, 0.004f);
            p.RoundedRect({0.38f, 0.44f}, {0.14f, 0.18f}, 0.03f, Body(green), 0, 0.004f);
            Window(p, {0.38f, 0.49f}, {0.09f, 0.1f});
            p.RoundedRect({0.72f, 0.46f}, {0.02f, 0.1f}, 0.01f, Paint::Solid(kDark));
            Wheel(p, {0.32f, g + 0.14f}, 0.14f);
            Wheel(p, {0.78f, g + 0.08f}, 0.08f);
            break;
        }
        case 7: {  // train
            const Color green(0.1f, 0.45f, 0.35f);
            p.RoundedRect({0.5f, 0.3f}, {0.4f, 0.11f}, 0.02f, Body(green), 0, 0.004f);
            p.RoundedRect({0.28f, 0.46f}, {0.16f, 0.17f}, 0.02f, Body(Color(0.75f, 0.15f, 0.15f)), 0, 0.004f);
            Window(p, {0.28f, 0.5f}, {0.08f, 0.07f});
            p.RoundedRect({0.64f, 0.45f}, {0.05f, 0.1f}, 0.01f, Paint::Solid(kDark));
            // The two puffs grow and fade as they rise, from alpha 0.9 to 0.7. The upper one ends
            // at 0.66 + 0.05 = 0.71, still inside the picture's height of 0.75.
            p.Circle({0.67f, 0.62f}, 0.04f, Paint::Solid(Color(0.9f, 0.9f, 0.92f, 0.9f)), 0.02f);
            p.Circle({0.74f, 0.66f}, 0.05f, Paint::Solid(Color(0.9f, 0.9f, 0.92f, 0.7f)), 0.02f);
            p.Polygon({{0.9f, 0.19f}, {0.98f, 0.1f}, {0.9f, 0.1f}}, Paint::Solid(kDark));
            for (float x : {0.22f, 0.45f, 0.7f}) Wheel(p, {x, g + 0.07f}, 0.07f);
            break;
        }
        case 8: {  // truck
            p.RoundedRect({0.38f, 0.4f}, {0.3f, 0.22f}, 0.02f, Body(Color(0.72f, 0.74f, 0.78f)), 0, 0.004f);
            p.RoundedRect({0.8f, 0.34f}, {0.12f, 0.16f}, 0.04f, Body(Color(0.98f, 0.55f, 0.1f)), 0, 0.004f);
            Window(p, {0.83f, 0.41f}, {0.06f, 0.06f});
            p.RoundedRect({0.38f, 0.4f}, {0.24f, 0.03f}, 0, Paint::Solid(Color(0.98f, 0.55f, 0.1f)));
            Wheel(p, {0.2f, g + 0.07f}, 0.07f);
            Wheel(p, {0.4f, g + 0.07f}, 0.07f);
            Wheel(p, {0.8f, g + 0.07f}, 0.07f);
            break;
        }
        case 9: {  // race car
            const Color green(0.1f, 0.75f, 0.35f);
            p.Polygon({{0.06f, 0.2f},
                       {0.06f, 0.34f},
                       {0.4f, 0.38f},
                       {0.5f, 0.5f},
                       {0.6f, 0.5f},
                       {0.66f, 0.38f},
                       {0.94f, 0.3f},
                       {0.94f, 0.2f}},
                      Body(green), 0.02f, 0.004f);
            p.RoundedRect({0.08f, 0.44f}, {0.05f, 0.02f}, 0.005f, Paint::Solid(kDark));
            // The post starts on the body's rear top edge at 0.34 and ends at the centre of the
            // wing at 0.44, so the wing does not float.
            p.Line({0.08f, 0.34f}, {0.08f, 0.44f}, 0.02f, Paint::Solid(kDark));
            Window(p, {0.56f, 0.44f}, {0.04f, 0.04f});
            p.Circle({0.3f, 0.29f}, 0.05f, Paint::Solid(Color::white), 0.004f);
            p.RoundedRect({0.3f, 0.29f}, {0.01f, 0.03f}, 0, Paint::Solid(kDark));
            Wheel(p, {0.2f, g + 0.08f}, 0.08f);
            Wheel(p, {0.8f, g + 0.08f}, 0.08f);
            break;
        }
        case 10: {  // ice cream van
            const Color pink(0.98f, 0.6f, 0.75f);
            p.RoundedRect({0.45f, 0.37f}, {0.38f, 0.22f}, 0.05f, Body(pink), 0, 0.004f);
            Window(p, {0.76f, 0.42f}, {0.05f, 0.07f});
            p.RoundedRect({0.38f, 0.43f}, {0.16f, 0.08f}, 0.02f, Paint::Solid(Color(0.98f, 0.95f, 0.85f)));
            p.Polygon({{0.42f, 0.6f}, {0.5f, 0.6f}, {0.46f, 0.68f}}, Paint::Solid(Color(0.85f, 0.6f, 0.3f)));
            p.Circle({0.46f, 0.71f}, 0.045f, Paint::Solid(Color(0.6f, 0.85f, 0.95f)), 0.004f);
            for (int k = 0; k < 8; ++k)
                p.Circle({0.12f + 0.095f * k, 0.17f}, 0.022f, Paint::Solid(Color::white), 0.004f);
            Wheel(p, {0.24f, g + 0.07f}, 0.07f);
            Wheel(p, {0.7f, g + 0.07f}, 0.07f);
            break;
        }
        // Picture passes in only 0 to 11 and the cases above take 0 to 10, so this branch draws
        // number 11.
        default: {  // jeep
            const Color olive(0.45f, 0.5f, 0.25f);
            p.RoundedRect({0.5f, 0.3f}, {0.38f, 0.11f}, 0.02f, Body(olive), 0, 0.004f);
            p.Polygon({{0.3f, 0.4f}, {0.32f, 0.56f}, {0.62f, 0.56f}, {0.66f, 0.4f}}, Body(olive), 0.01f, 0.004f);
            Window(p, {0.48f, 0.47f}, {0.12f, 0.06f}, 0.005f);
            // The spare wheel on the back, the one wheel not placed from g. It spans 0.25 to 0.41,
            // so the cut runs through it.
            Wheel(p, {0.1f, 0.33f}, 0.08f);
            Wheel(p, {0.26f, g + 0.08f}, 0.08f);
            Wheel(p, {0.74f, g + 0.08f}, 0.08f);
            break;
        }
    }
}

// The one texture that Full, Top and Bottom all cut from. The key uses v as given, before it is
// wrapped, so 0 and 12 hold the same drawing under two keys.
std::shared_ptr<engine::Texture2D> Picture(int v) {
    return kit::Cached<engine::Texture2D>("matchthehalves", "vehicle" + std::to_string(v), [v] {
        Painter p(kW, kH);
        p.UseUnits();
        // The ground shadow is centred on the wheels' line at 0.1 and painted first, so that the
        // vehicle covers its upper part.
        p.Ellipse({0.5f, 0.1f}, {0.44f, 0.03f}, Paint::Solid(Color(0, 0, 0, 0.22f)), 0, 0.03f);
        // In C++ the remainder of a negative number is negative, hence the second step: -1 gives
        // -1, then 11, then 11. A plain 12 gives 0.
        Draw(p, ((v % kVehicles) + kVehicles) % kVehicles);
        return p.ToTexture();
    });
}

constexpr float kPpu = 100.f;

}  // namespace

// Takes any int, wrapped in the same way as in Picture, so name and drawing agree for every
// number. The result points to a string literal and stays valid for the whole run.
const char* VehicleName(int vehicle) {
    static const char* const kNames[kVehicles] = {"Car",   "Bus",       "Fire truck",    "Police car",
                                                  "Taxi",  "Ambulance", "Tractor",       "Train",
                                                  "Truck", "Race car",  "Ice cream van", "Jeep"};
    return kNames[((vehicle % kVehicles) + kVehicles) % kVehicles];
}

std::shared_ptr<engine::Sprite> Full(int v) {
    return kit::Cached<engine::Sprite>("matchthehalves", "full" + std::to_string(v), [v] {
        return engine::Sprite::Create(Picture(v), engine::Rect(0, 0, kW, kH), {0.5f, 0.5f}, kPpu);
    });
}

std::shared_ptr<engine::Sprite> Top(int v) {
    return kit::Cached<engine::Sprite>("matchthehalves", "top" + std::to_string(v), [v] {
        // The rectangle is measured from the bottom left, so the upper half starts at y = 120 and
        // is 120 tall. Its lower edge is exactly the upper edge of Bottom's rectangle.
        return engine::Sprite::Create(Picture(v), engine::Rect(0, kH / 2.f, kW, kH / 2.f), {0.5f, 0.5f}, kPpu);
    });
}

std::shared_ptr<engine::Sprite> Bottom(int v) {
    return kit::Cached<engine::Sprite>("matchthehalves", "bottom" + std::to_string(v), [v] {
        return engine::Sprite::Create(Picture(v), engine::Rect(0, 0, kW, kH / 2.f), {0.5f, 0.5f}, kPpu);
    });
}

std::shared_ptr<engine::Sprite> Hand() {
    return kit::Cached<engine::Sprite>("matchthehalves", "hand", [] {
        Painter p(128, 128);
        p.UseUnits();
        const Paint skin =
            Paint::Linear({0.5f, 1.f}, Color(1.f, 0.88f, 0.76f), {0.5f, 0.f}, Color(0.95f, 0.72f, 0.58f));
        p.RoundedRect({0.42f, 0.72f}, {0.07f, 0.22f}, 0.07f, skin, 0, 0.01f);
        p.RoundedRect({0.55f, 0.38f}, {0.24f, 0.24f}, 0.1f, skin, 0, 0.01f);
        for (int k = 0; k < 3; ++k) p.RoundedRect({0.56f + 0.1f * k, 0.55f}, {0.05f, 0.09f}, 0.05f, skin, 0, 0.01f);
        p.RoundedRect({0.42f, 0.88f}, {0.045f, 0.04f}, 0.03f, Paint::Solid(Color(1, 1, 1, 0.6f)));
        // The pivot is the fingertip: the finger is centred at (0.42, 0.72) and reaches 0.22 above
        // that, to 0.94. Moving or resizing the finger means moving the pivot with it.
        return p.ToSprite(128.f, {0.42f, 0.94f});
    });
}

std::shared_ptr<engine::Sprite> Backdrop() {
    return kit::Cached<engine::Sprite>("matchthehalves", "backdrop", [] {
        Painter p(64, 128);
        p.UseUnits();
        // The canvas is twice as tall as wide, so y runs from 0 to 2. The sky fills all of it, but
        // its gradient ends at 0.6, where the ground painted next begins.
        p.RoundedRect({0.5f, 1.f}, {0.5f, 1.f}, 0,
                      Paint::Linear({0.5f, 2.f}, Color(0.55f, 0.8f, 1.f), {0.5f, 0.6f}, Color(0.85f, 0.95f, 1.f)));
        p.RoundedRect({0.5f, 0.3f}, {0.5f, 0.3f}, 0,
                      Paint::Linear({0.5f, 0.6f}, Color(0.55f, 0.82f, 0.45f), {0.5f, 0.f}, Color(0.35f, 0.65f, 0.3f)));
        return p.ToSprite(64.f);
    });
}

std::shared_ptr<engine::Sprite> Slot() {
    return kit::Cached<engine::Sprite>("matchthehalves", "slot", [] {
        Painter p(128, 64);
        p.UseUnits();
        // The canvas is 0.5 high in these units. The card is 0.96 by 0.46, which leaves a margin
        // of 0.02 on every side for its soft edge.
        p.RoundedRect({0.5f, 0.25f}, {0.48f, 0.23f}, 0.06f, Paint::Solid(Color(1, 1, 1, 0.45f)), 0, 0.01f);
        return p.ToSprite(128.f);
    });
}

// Does not call UseUnits itself, so the painter must already work in units where the width is 1.
void DrawIcon(Painter& p) {
    kit::IconBackground(p, Color(0.5f, 0.78f, 1.f), Color(0.25f, 0.55f, 0.9f));
    // The car's two halves, pulled a little apart.
    p.RoundedRect({0.5f, 0.62f}, {0.36f, 0.14f}, 0.03f, Paint::Solid(Color(1, 1, 1, 0.5f)));
    p.RoundedRect({0.5f, 0.34f}, {0.36f, 0.14f}, 0.03f, Paint::Solid(Color(1, 1, 1, 0.5f)));
    const Color red(0.9f, 0.2f, 0.2f);
    // The cabin ends at 0.56 and the body below begins at 0.46, which makes the gap of 0.1 between
    // the two halves.
    p.Polygon({{0.3f, 0.56f}, {0.38f, 0.72f}, {0.62f, 0.72f}, {0.72f, 0.56f}}, Paint::Solid(red), 0.02f);
    p.RoundedRect({0.45f, 0.64f}, {0.05f, 0.05f}, 0.01f, Paint::Solid(kGlass));
    p.RoundedRect({0.58f, 0.64f}, {0.05f, 0.05f}, 0.01f, Paint::Solid(kGlass));
    p.RoundedRect({0.5f, 0.4f}, {0.32f, 0.06f}, 0.03f, Paint::Solid(red));
    Wheel(p, {0.3f, 0.3f}, 0.07f);
    Wheel(p, {0.7f, 0.3f}, 0.07f);
}

}  // namespace games::matchthehalves::art
