// The colouring pictures: animals, houses, fruit and vehicles, each a few filled shapes over a
// background, with four to seven colours. Coordinates run 0..1 across the square picture, y up.
#include <cmath>
#include <tuple>

#include "games/cleaning/copycolor/levelgen/picture.h"

namespace levelgen {
namespace {

// Colours shared by the pictures.
constexpr Rgb kSky{150, 205, 245};
constexpr Rgb kGrass{120, 198, 92};
constexpr Rgb kLeaf{62, 150, 74};
constexpr Rgb kRed{228, 58, 64};
constexpr Rgb kOrange{247, 146, 36};
constexpr Rgb kYellow{255, 210, 52};
constexpr Rgb kBrown{150, 96, 56};
constexpr Rgb kWood{206, 152, 92};
constexpr Rgb kPink{245, 150, 182};
constexpr Rgb kCream{250, 228, 170};
constexpr Rgb kWhite{246, 244, 236};
constexpr Rgb kGrey{160, 166, 178};
// Dark, but with every channel well above 24: Draw counts a pixel whose three channels are all 24
// or less as line and leaves it out of the colour check. A darker tyre would risk vanishing into
// the lines.
constexpr Rgb kTyre{78, 82, 94};
constexpr Rgb kGlass{206, 236, 250};
constexpr Rgb kBlue{58, 118, 214};
// Closest of these constants to kBlue: 12² + 32² + 6² = 1204. Draw stops the build when two
// colours of one palette differ by 400 or less on this sum, so even this pair could share a
// picture.
constexpr Rgb kSea{70, 150, 220};
constexpr Rgb kPurple{150, 112, 204};
constexpr Rgb kNight{44, 56, 118};

// The picture functions all work alike: they fill in name, kind and palette, then add shapes from
// back to front. The last filled shape over a point decides its colour, so moving an Add call
// changes what is hidden.
Picture Apple() {
    // The colour argument of each shape is a position in this list, so 2 means kBrown here but
    // kOrange in Fish. Reordering the list recolours the shapes, and an entry that ends up with no
    // visible area makes Draw stop the build.
    Picture p{"Apple", "fruit", {kSky, kRed, kBrown, kLeaf, kWhite}, {}};
    // The background has to cover the whole square and come first: Draw counts a sample without
    // any filled shape as line, so a gap here would turn black.
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(Rect(0, 0, 1, 0.13f, 2));  // the table
    // The angle turns counter-clockwise, so -12 leans the top to the right. The lower end, near y
    // 0.67, disappears under the apple circles added next, which reach about 0.7 there.
    p.Add(RoundRect(0.5f, 0.77f, 0.026f, 0.1f, 0.02f, -12, 2));
    int a = p.Add(Circle(0.40f, 0.47f, 0.25f, 1));
    int b = p.Add(Circle(0.60f, 0.47f, 0.25f, 1));
    int c = p.Add(Ellipse(0.5f, 0.33f, 0.27f, 0.18f, 0, 1));
    // Join gives both shapes the group of the first one. Here a is shape 3, so after the two calls
    // shapes 3, 4 and 5 all have group 3 and no line is drawn where they overlap.
    p.Join(a, b), p.Join(a, c);
    p.Add(Ellipse(0.34f, 0.56f, 0.045f, 0.09f, -20, 4));
    p.Add(Ellipse(0.64f, 0.8f, 0.12f, 0.052f, 28, 3));
    // A dark detail has no group and so no outline of its own; at 0.006 × 384 it is about 2.3
    // pixels wide. It blackens the leaf under it but adds no colour to fill.
    p.Add(Capsule({0.55f, 0.77f}, {0.72f, 0.83f}, 0.006f, kDark));
    return p;
}

Picture Fish() {
    Picture p{"Fish", "animal", {kSea, {240, 214, 150}, kOrange, kYellow, kWhite, kLeaf}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(Polygon({{0, 0}, {0, 0.14f}, {0.3f, 0.17f}, {0.6f, 0.13f}, {1, 0.16f}, {1, 0}}, 1));
    p.Add(Ellipse(0.84f, 0.3f, 0.05f, 0.2f, 12, 5));
    p.Add(Ellipse(0.93f, 0.26f, 0.045f, 0.15f, -10, 5));
    p.Add(Ellipse(0.09f, 0.24f, 0.05f, 0.14f, -8, 5));
    // The fins come before the body so that it hides their inner ends: the tail's point at x 0.66
    // lies under the body, which reaches 0.74.
    p.Add(Polygon({{0.36f, 0.62f}, {0.47f, 0.8f}, {0.62f, 0.77f}, {0.62f, 0.62f}}, 3));
    p.Add(Polygon({{0.66f, 0.5f}, {0.9f, 0.7f}, {0.86f, 0.5f}, {0.9f, 0.3f}}, 3));
    int body = p.Add(Ellipse(0.44f, 0.5f, 0.3f, 0.18f, 0, 2));
    // Taller than the body on purpose: half height 0.3 against 0.18. The clip then gives the
    // stripe ends that follow the body's curve exactly, with no rim of orange left above or below
    // it.
    int stripe = p.Add(RoundRect(0.5f, 0.5f, 0.045f, 0.3f, 0.02f, 0, 4));
    p.Clip(stripe, body);
    p.Add(Polygon({{0.4f, 0.42f}, {0.52f, 0.36f}, {0.44f, 0.32f}}, 3));  // the side fin
    p.Add(Circle(0.27f, 0.55f, 0.055f, 4));
    p.Add(Circle(0.26f, 0.55f, 0.024f, kDark));
    p.Add(ArcBand(0.17f, 0.43f, 0.05f, 0.008f, 0, 80, kDark));
    p.Add(Circle(0.2f, 0.78f, 0.04f, 4));
    p.Add(Circle(0.28f, 0.88f, 0.028f, 4));
    return p;
}

Picture Car() {
    Picture p{"Car", "vehicle", {kSky, kGrey, kRed, kGlass, kTyre, kYellow}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(Rect(0, 0, 1, 0.2f, 1));
    p.Add(Circle(0.84f, 0.84f, 0.08f, 5));
    // Joining only removes the line; the shapes still have to overlap to form one area. The cabin
    // spans y 0.40 to 0.66 and the body 0.27 to 0.49, so they share a band 0.09 high.
    int cabin = p.Add(RoundRect(0.46f, 0.53f, 0.2f, 0.13f, 0.08f, 0, 2));
    int body = p.Add(RoundRect(0.5f, 0.38f, 0.37f, 0.11f, 0.06f, 0, 2));
    p.Join(cabin, body);
    p.Add(RoundRect(0.37f, 0.56f, 0.075f, 0.06f, 0.025f, 0, 3));
    p.Add(RoundRect(0.56f, 0.56f, 0.075f, 0.06f, 0.025f, 0, 3));
    p.Add(Circle(0.84f, 0.41f, 0.028f, 5));
    p.Add(Circle(0.3f, 0.27f, 0.085f, 4));
    p.Add(Circle(0.7f, 0.27f, 0.085f, 4));
    // The hubs reuse the road's grey but stay areas of their own. The representative pixel for
    // grey comes from its largest area, which is the road.
    p.Add(Circle(0.3f, 0.27f, 0.035f, 1));
    p.Add(Circle(0.7f, 0.27f, 0.035f, 1));
    p.Add(Capsule({0.47f, 0.42f}, {0.53f, 0.42f}, 0.012f, kDark));  // the door handle
    p.Add(Capsule({0.1f, 0.1f}, {0.24f, 0.1f}, 0.014f, kDark));
    p.Add(Capsule({0.44f, 0.1f}, {0.58f, 0.1f}, 0.014f, kDark));
    p.Add(Capsule({0.78f, 0.1f}, {0.92f, 0.1f}, 0.014f, kDark));
    return p;
}

Picture Cottage() {
    Picture p{"Cottage", "house", {kSky, kGrass, {250, 222, 150}, kRed, kBrown, kGlass, kWhite}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    int c1 = p.Add(Circle(0.2f, 0.86f, 0.06f, 6));
    int c2 = p.Add(Circle(0.28f, 0.88f, 0.075f, 6));
    int c3 = p.Add(Ellipse(0.25f, 0.83f, 0.13f, 0.045f, 0, 6));
    p.Join(c1, c2), p.Join(c1, c3);
    // Shapes may reach outside the square, since only samples within 0..1 are tested. This ellipse
    // is 1.5 wide, so the visible part is a low hill: y 0.26 in the middle and about 0.2 at the
    // sides.
    p.Add(Ellipse(0.5f, 0.02f, 0.75f, 0.24f, 0, 1));
    p.Add(Rect(0.66f, 0.64f, 0.74f, 0.82f, 3));  // the chimney
    p.Add(Rect(0.22f, 0.16f, 0.78f, 0.56f, 2));
    p.Add(Polygon({{0.15f, 0.55f}, {0.5f, 0.82f}, {0.85f, 0.55f}}, 3));
    p.Add(RoundRect(0.5f, 0.27f, 0.07f, 0.12f, 0.035f, 0, 4));
    p.Add(RoundRect(0.33f, 0.39f, 0.065f, 0.065f, 0.01f, 0, 5));
    p.Add(RoundRect(0.67f, 0.39f, 0.065f, 0.065f, 0.01f, 0, 5));
    // The bar reaches y 0.326 to 0.454 in a window that spans 0.325 to 0.455, and the outline
    // covers the rest. The pane is therefore split into two areas, each with its own mask colour.
    // A shorter bar would leave them connected.
    p.Add(Capsule({0.33f, 0.33f}, {0.33f, 0.45f}, 0.008f, kDark));
    p.Add(Capsule({0.67f, 0.33f}, {0.67f, 0.45f}, 0.008f, kDark));
    p.Add(Circle(0.54f, 0.26f, 0.012f, kDark));
    p.Add(Circle(0.5f, 0.67f, 0.045f, 5));  // the attic window
    return p;
}

Picture Ladybug() {
    Picture p{"Ladybug", "animal", {{214, 238, 170}, kLeaf, kRed, kTyre, kWhite}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(Ellipse(0.5f, 0.47f, 0.46f, 0.28f, 35, 1));
    // The vein runs from tip to tip, so it parts the leaf into areas above and below it. Details
    // obey the drawing order too: the head and body, added later, hide the parts of the vein and
    // antennae beneath them.
    p.Add(Capsule({0.12f, 0.2f}, {0.88f, 0.74f}, 0.008f, kDark));
    p.Add(Capsule({0.47f, 0.76f}, {0.38f, 0.9f}, 0.01f, kDark));
    p.Add(Capsule({0.53f, 0.76f}, {0.62f, 0.9f}, 0.01f, kDark));
    p.Add(Circle(0.38f, 0.9f, 0.02f, kDark));
    p.Add(Circle(0.62f, 0.9f, 0.02f, kDark));
    p.Add(Circle(0.5f, 0.7f, 0.11f, 3));  // the head
    p.Add(Circle(0.45f, 0.73f, 0.028f, 4));
    p.Add(Circle(0.55f, 0.73f, 0.028f, 4));
    int body = p.Add(Circle(0.5f, 0.44f, 0.24f, 2));
    // Only the first entry names its type; the element type of the whole list is deduced from it,
    // and the bare braces that follow are converted to it.
    for (auto [x, y, r] : {std::tuple{0.38f, 0.55f, 0.05f},
                           {0.62f, 0.55f, 0.05f},
                           {0.34f, 0.4f, 0.045f},
                           {0.66f, 0.4f, 0.045f},
                           {0.42f, 0.27f, 0.04f},
                           {0.58f, 0.27f, 0.04f}}) {
        int spot = p.Add(Circle(x, y, r, 3));
        // Keeps a spot from spilling over the body's rim. The lowest two reach farthest, about
        // 0.188 + 0.04 = 0.228 from the centre, against a body radius of 0.24.
        p.Clip(spot, body);
    }
    // The stroke ends at y 0.665 while the body goes up to 0.68. After the outline that leaves
    // about 4 pixels open at the top, so both wings stay one area and are filled together.
    p.Add(Capsule({0.5f, 0.66f}, {0.5f, 0.21f}, 0.01f, kDark));
    return p;
}

Picture Pear() {
    Picture p{"Pear", "fruit", {{250, 216, 222}, {196, 218, 84}, kBrown, kLeaf, kWhite, {176, 196, 232}}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(Ellipse(0.5f, 0.13f, 0.4f, 0.07f, 0, 5));  // the plate
    p.Add(RoundRect(0.52f, 0.8f, 0.022f, 0.08f, 0.02f, 8, 2));
    int a = p.Add(Circle(0.5f, 0.36f, 0.22f, 1));
    int b = p.Add(Circle(0.5f, 0.6f, 0.13f, 1));
    // Fills the waist between the two circles. Its corners lie inside them, for example (0.31,
    // 0.42) is 0.199 from the lower centre with radius 0.22, so the outline shows no corners once
    // all three are joined.
    int c = p.Add(Polygon({{0.31f, 0.42f}, {0.38f, 0.6f}, {0.62f, 0.6f}, {0.69f, 0.42f}}, 1));
    p.Join(a, b), p.Join(a, c);
    p.Add(Ellipse(0.4f, 0.36f, 0.04f, 0.1f, -10, 4));
    p.Add(Ellipse(0.63f, 0.8f, 0.1f, 0.045f, 30, 3));
    return p;
}

Picture Sailboat() {
    Picture p{"Sailboat", "vehicle", {kSky, kSea, kRed, kBrown, kWhite, kYellow}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(Circle(0.15f, 0.85f, 0.08f, 5));
    int c1 = p.Add(Ellipse(0.72f, 0.86f, 0.12f, 0.04f, 0, 4));
    int c2 = p.Add(Circle(0.7f, 0.89f, 0.05f, 4));
    p.Join(c1, c2);
    p.Add(Rect(0.485f, 0.3f, 0.515f, 0.86f, 3));  // the mast
    p.Add(Polygon({{0.47f, 0.36f}, {0.47f, 0.82f}, {0.2f, 0.36f}}, 4));
    p.Add(Polygon({{0.53f, 0.36f}, {0.53f, 0.78f}, {0.76f, 0.36f}}, 5));
    p.Add(Polygon({{0.515f, 0.86f}, {0.62f, 0.83f}, {0.515f, 0.8f}}, 2));  // the flag
    p.Add(Polygon({{0.14f, 0.33f}, {0.86f, 0.33f}, {0.74f, 0.18f}, {0.26f, 0.18f}}, 2));
    // The water's outline starts and ends on the bottom edge so that the polygon closes below the
    // waves. The 41 points between them trace four waves, ten steps each, with y between about
    // 0.195 and 0.245. Added after the hull, the water hides its lower edge at 0.18.
    std::vector<P> waves{{0, 0}};
    for (int i = 0; i <= 40; ++i) {
        float x = i / 40.f;
        waves.push_back({x, 0.22f + 0.025f * std::sin(x * 6.2832f * 4)});
    }
    waves.push_back({1, 0});
    p.Add(Polygon(waves, 1));
    // A gull is two arches whose centres lie two radii apart. Cutting them to 20..160 degrees
    // leaves their inner ends about 0.004 apart, so they read as one pair of wings.
    p.Add(ArcBand(0.3f, 0.64f, 0.03f, 0.007f, 20, 160, kDark));  // gulls
    p.Add(ArcBand(0.36f, 0.64f, 0.03f, 0.007f, 20, 160, kDark));
    p.Add(ArcBand(0.8f, 0.62f, 0.025f, 0.007f, 20, 160, kDark));
    p.Add(ArcBand(0.85f, 0.62f, 0.025f, 0.007f, 20, 160, kDark));
    return p;
}

Picture Cat() {
    Picture p{"Cat", "animal", {{214, 200, 240}, kOrange, kPink, kWhite, {120, 200, 110}}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    // Tail, body, ears and head are all orange but not joined, so a line separates them and each
    // is filled on its own.
    p.Add(Capsule({0.72f, 0.14f}, {0.86f, 0.36f}, 0.07f, 1));  // the tail
    p.Add(Ellipse(0.5f, 0.2f, 0.26f, 0.2f, 0, 1));             // the body
    p.Add(Ellipse(0.5f, 0.16f, 0.12f, 0.12f, 0, 3));           // the chest
    p.Add(Polygon({{0.26f, 0.62f}, {0.28f, 0.9f}, {0.46f, 0.74f}}, 1));
    p.Add(Polygon({{0.74f, 0.62f}, {0.72f, 0.9f}, {0.54f, 0.74f}}, 1));
    p.Add(Polygon({{0.3f, 0.7f}, {0.31f, 0.83f}, {0.4f, 0.74f}}, 2));
    p.Add(Polygon({{0.7f, 0.7f}, {0.69f, 0.83f}, {0.6f, 0.74f}}, 2));
    p.Add(Ellipse(0.5f, 0.56f, 0.26f, 0.22f, 0, 1));  // the head
    int m1 = p.Add(Circle(0.455f, 0.47f, 0.065f, 3));
    int m2 = p.Add(Circle(0.545f, 0.47f, 0.065f, 3));
    p.Join(m1, m2);
    p.Add(Ellipse(0.4f, 0.6f, 0.045f, 0.06f, 0, 4));
    p.Add(Ellipse(0.6f, 0.6f, 0.045f, 0.06f, 0, 4));
    // The pupil is shorter than the eye, 0.045 against 0.06, so green remains above and below it
    // and the eye stays one area.
    p.Add(Ellipse(0.4f, 0.6f, 0.014f, 0.045f, 0, kDark));
    p.Add(Ellipse(0.6f, 0.6f, 0.014f, 0.045f, 0, kDark));
    p.Add(Polygon({{0.47f, 0.52f}, {0.53f, 0.52f}, {0.5f, 0.49f}}, 2));
    // The factor s mirrors the whiskers about x 0.5: the upper one runs from 0.41 to 0.23 on one
    // side and 0.59 to 0.77 on the other. They start inside the muzzle and end past the head's
    // edge, so the cheek between each pair becomes an area of its own.
    for (float s : {-1.f, 1.f}) {
        p.Add(Capsule({0.5f + s * 0.09f, 0.48f}, {0.5f + s * 0.27f, 0.51f}, 0.007f, kDark));
        p.Add(Capsule({0.5f + s * 0.09f, 0.46f}, {0.5f + s * 0.26f, 0.43f}, 0.007f, kDark));
    }
    return p;
}

Picture Strawberry() {
    Picture p{"Strawberry", "fruit", {{236, 246, 222}, kRed, kYellow, {96, 184, 80}, {176, 196, 232}}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(Ellipse(0.5f, 0.12f, 0.4f, 0.07f, 0, 4));
    int a = p.Add(Circle(0.38f, 0.58f, 0.2f, 1));
    int b = p.Add(Circle(0.62f, 0.58f, 0.2f, 1));
    int c = p.Add(Polygon({{0.19f, 0.56f}, {0.81f, 0.56f}, {0.56f, 0.2f}, {0.5f, 0.16f}, {0.44f, 0.2f}}, 1));
    p.Join(a, b), p.Join(a, c);
    // The seeds are the only yellow here. Their radii are about 7 by 10 pixels and the outline
    // takes almost 2 off each, which leaves some 130 pixels, well above the 40 below which Draw
    // warns of a sliver.
    for (auto [x, y] : {std::pair{0.36f, 0.6f},
                        {0.5f, 0.64f},
                        {0.64f, 0.6f},
                        {0.3f, 0.48f},
                        {0.43f, 0.5f},
                        {0.57f, 0.5f},
                        {0.7f, 0.48f},
                        {0.4f, 0.38f},
                        {0.52f, 0.38f},
                        {0.62f, 0.4f},
                        {0.47f, 0.27f},
                        {0.56f, 0.29f}})
        p.Add(Ellipse(x, y, 0.018f, 0.026f, 0, 2));
    p.Add(Star(0.5f, 0.74f, 0.17f, 0.07f, 5, 0, 3));
    p.Add(RoundRect(0.5f, 0.86f, 0.022f, 0.07f, 0.02f, 0, 3));
    return p;
}

Picture Barn() {
    Picture p{"Barn", "house", {kSky, kGrass, kRed, kBrown, kWhite, kGrey}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(Rect(0, 0, 1, 0.2f, 1));
    // Silo and dome are left unjoined, so the dome stays a full circle and its lower half cuts an
    // arc into the silo's top. The void casts only keep the two unused indices from raising a
    // warning.
    int silo = p.Add(Rect(0.74f, 0.16f, 0.9f, 0.62f, 5));
    int dome = p.Add(Circle(0.82f, 0.62f, 0.08f, 5));
    (void)silo, (void)dome;
    p.Add(Polygon({{0.14f, 0.16f}, {0.14f, 0.54f}, {0.41f, 0.74f}, {0.68f, 0.54f}, {0.68f, 0.16f}}, 2));
    // The outline goes along the lower edge and back along the upper one. The polygon test counts
    // edge crossings, so a bent band like this works, but the points must stay in order around it.
    p.Add(Polygon({{0.1f, 0.52f}, {0.41f, 0.76f}, {0.72f, 0.52f}, {0.72f, 0.58f}, {0.41f, 0.82f}, {0.1f, 0.58f}}, 3));
    p.Add(Rect(0.28f, 0.16f, 0.54f, 0.42f, 3));
    p.Add(Capsule({0.3f, 0.18f}, {0.52f, 0.4f}, 0.02f, 4));
    p.Add(Capsule({0.52f, 0.18f}, {0.3f, 0.4f}, 0.02f, 4));
    p.Add(Circle(0.41f, 0.58f, 0.05f, 4));
    // Both hoops cross the silo's full width, which divides it into three areas below the dome.
    p.Add(Capsule({0.74f, 0.3f}, {0.9f, 0.3f}, 0.008f, kDark));
    p.Add(Capsule({0.74f, 0.46f}, {0.9f, 0.46f}, 0.008f, kDark));
    return p;
}

Picture Rocket() {
    Picture p{"Rocket", "vehicle", {kNight, kYellow, {226, 230, 240}, kRed, {92, 172, 232}, kOrange}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    for (auto [x, y, r] : {std::tuple{0.15f, 0.82f, 0.05f},
                           {0.82f, 0.88f, 0.04f},
                           {0.86f, 0.3f, 0.05f},
                           {0.14f, 0.36f, 0.04f},
                           {0.26f, 0.6f, 0.03f}})
        p.Add(Star(x, y, r, r * 0.45f, 5, 0, 1));
    p.Add(Polygon({{0.4f, 0.26f}, {0.45f, 0.08f}, {0.5f, 0.16f}, {0.55f, 0.08f}, {0.6f, 0.26f}}, 5));
    p.Add(Polygon({{0.44f, 0.26f}, {0.5f, 0.13f}, {0.56f, 0.26f}}, 1));
    p.Add(Polygon({{0.38f, 0.4f}, {0.26f, 0.24f}, {0.3f, 0.2f}, {0.4f, 0.28f}}, 3));
    p.Add(Polygon({{0.62f, 0.4f}, {0.74f, 0.24f}, {0.7f, 0.2f}, {0.6f, 0.28f}}, 3));
    int body = p.Add(Ellipse(0.5f, 0.52f, 0.13f, 0.33f, 0, 2));
    // Cut to the body, this rectangle becomes the nose cap: the part of the ellipse above y 0.7,
    // with the tip at 0.85. Its width and top do not matter as long as they reach past the body.
    int nose = p.Add(Rect(0.3f, 0.7f, 0.7f, 0.9f, 3));
    p.Clip(nose, body);
    p.Add(Rect(0.4f, 0.22f, 0.6f, 0.28f, 3));
    p.Add(Circle(0.5f, 0.54f, 0.065f, 4));
    // A range of 0 to 360 gives a closed ring, because ArcBand lifts negative angles by 360:
    // straight down is -90 and is tested as 270.
    p.Add(ArcBand(0.5f, 0.54f, 0.065f, 0.01f, 0, 360, kDark));
    return p;
}

Picture Chick() {
    Picture p{"Chick", "animal", {kSky, kGrass, kYellow, kOrange, kWhite}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(Rect(0, 0, 1, 0.22f, 1));
    p.Add(Polygon({{0.42f, 0.3f}, {0.38f, 0.22f}, {0.46f, 0.22f}}, 3));
    p.Add(Polygon({{0.58f, 0.3f}, {0.54f, 0.22f}, {0.62f, 0.22f}}, 3));
    int body = p.Add(Ellipse(0.5f, 0.42f, 0.23f, 0.19f, 0, 2));
    int head = p.Add(Circle(0.5f, 0.66f, 0.15f, 2));
    p.Join(body, head);
    p.Add(Ellipse(0.63f, 0.42f, 0.09f, 0.06f, -25, 2));  // the wing
    p.Add(Polygon({{0.55f, 0.66f}, {0.67f, 0.62f}, {0.55f, 0.58f}}, 3));
    p.Add(Circle(0.48f, 0.7f, 0.022f, kDark));
    std::vector<P> shell{{0.24f, 0.2f}, {0.24f, 0.4f}};
    // Nine points from x 0.24 to 0.76 in steps of 0.065. Even ones sit at y 0.41 and odd ones at
    // 0.32, which makes the broken edge.
    for (int i = 0; i <= 8; ++i) shell.push_back({0.24f + i * 0.065f, i % 2 ? 0.32f : 0.41f});
    shell.push_back({0.76f, 0.2f});
    int egg = p.Add(Polygon(shell, 4));
    // A helper that must be the last shape when it is popped. Clip has by then copied its inside
    // test, so the shell keeps the cut and the index egg stays valid. Adding another shape before
    // the pop would remove that one instead.
    int round = p.Add(Ellipse(0.5f, 0.3f, 0.27f, 0.2f, 0, 4));
    p.Clip(egg, round);
    p.shapes.pop_back();  // the round only shapes the shell
    p.Add(Capsule({0.3f, 0.26f}, {0.36f, 0.3f}, 0.006f, kDark));
    p.Add(Capsule({0.62f, 0.24f}, {0.68f, 0.29f}, 0.006f, kDark));
    return p;
}

Picture Cherries() {
    Picture p{"Cherries", "fruit", {{255, 242, 196}, kRed, kWhite, kBrown, kLeaf}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(Capsule({0.32f, 0.38f}, {0.55f, 0.8f}, 0.026f, 3));
    p.Add(Capsule({0.66f, 0.32f}, {0.55f, 0.8f}, 0.026f, 3));
    p.Add(Ellipse(0.68f, 0.78f, 0.14f, 0.06f, 20, 4));
    p.Add(Circle(0.32f, 0.3f, 0.15f, 1));
    p.Add(Circle(0.66f, 0.25f, 0.15f, 1));
    p.Add(Ellipse(0.27f, 0.35f, 0.03f, 0.05f, -30, 2));
    p.Add(Ellipse(0.61f, 0.3f, 0.03f, 0.05f, -30, 2));
    p.Add(Capsule({0.6f, 0.74f}, {0.8f, 0.82f}, 0.006f, kDark));
    return p;
}

Picture Lighthouse() {
    Picture p{"Lighthouse", "house", {kSky, kSea, kGrey, kRed, kWhite, kYellow}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    // Both beams start at the lamp's centre, and the lamp room added later covers the point where
    // they meet.
    p.Add(Polygon({{0.5f, 0.77f}, {0.08f, 0.9f}, {0.08f, 0.68f}}, 5));  // beams
    p.Add(Polygon({{0.5f, 0.77f}, {0.92f, 0.9f}, {0.92f, 0.68f}}, 5));
    p.Add(Rect(0, 0, 1, 0.2f, 1));
    int r1 = p.Add(Ellipse(0.5f, 0.16f, 0.3f, 0.09f, 0, 2));
    int r2 = p.Add(Ellipse(0.7f, 0.13f, 0.18f, 0.07f, 0, 2));
    p.Join(r1, r2);
    int tower = p.Add(Polygon({{0.38f, 0.2f}, {0.43f, 0.68f}, {0.57f, 0.68f}, {0.62f, 0.2f}}, 4));
    // The bands are wider than the tower and cut to it, so their ends follow its slanting sides.
    // White shows between them from y 0.34 to 0.44.
    for (float y : {0.24f, 0.44f}) {
        int band = p.Add(Rect(0.3f, y, 0.7f, y + 0.1f, 3));
        p.Clip(band, tower);
    }
    p.Add(Rect(0.4f, 0.68f, 0.6f, 0.71f, 3));
    p.Add(RoundRect(0.5f, 0.77f, 0.06f, 0.06f, 0.01f, 0, 5));
    p.Add(Polygon({{0.4f, 0.83f}, {0.5f, 0.93f}, {0.6f, 0.83f}}, 3));
    p.Add(RoundRect(0.5f, 0.27f, 0.03f, 0.05f, 0.02f, 0, 2));
    return p;
}

Picture Bus() {
    Picture p{"Bus", "vehicle", {kSky, kGrey, kYellow, kGlass, kTyre, kOrange}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(Rect(0, 0, 1, 0.2f, 1));
    p.Add(RoundRect(0.5f, 0.46f, 0.42f, 0.2f, 0.05f, 0, 2));
    for (float x : {0.17f, 0.33f, 0.49f, 0.65f}) p.Add(RoundRect(x, 0.53f, 0.06f, 0.07f, 0.015f, 0, 3));
    p.Add(RoundRect(0.84f, 0.45f, 0.06f, 0.15f, 0.015f, 0, 3));  // the door
    // Starts at x 0.08, exactly the body's left edge, so both share one outline there, and stops
    // at 0.76, just before the door at 0.78.
    p.Add(Rect(0.08f, 0.36f, 0.76f, 0.41f, 5));
    p.Add(Circle(0.27f, 0.26f, 0.08f, 4));
    p.Add(Circle(0.73f, 0.26f, 0.08f, 4));
    p.Add(Circle(0.27f, 0.26f, 0.032f, 1));
    p.Add(Circle(0.73f, 0.26f, 0.032f, 1));
    p.Add(Capsule({0.84f, 0.31f}, {0.84f, 0.59f}, 0.008f, kDark));
    return p;
}

Picture Turtle() {
    Picture p{
        "Turtle", "animal", {{190, 230, 214}, {62, 146, 84}, {218, 204, 96}, {150, 204, 112}, {236, 214, 160}}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(Rect(0, 0, 1, 0.2f, 4));
    p.Add(Ellipse(0.3f, 0.27f, 0.06f, 0.09f, -20, 3));  // legs
    p.Add(Ellipse(0.7f, 0.27f, 0.06f, 0.09f, 20, 3));
    p.Add(Polygon({{0.16f, 0.34f}, {0.06f, 0.32f}, {0.16f, 0.4f}}, 3));  // the tail
    p.Add(Ellipse(0.84f, 0.46f, 0.1f, 0.085f, 10, 3));                   // the head
    p.Add(Circle(0.87f, 0.49f, 0.018f, kDark));
    // Angles below the start are lifted by 360 before the test: -100 becomes 260 and lies within
    // 220..300, while 90 becomes 450 and is rejected. What is left is the lower part of the
    // circle, a smile.
    p.Add(ArcBand(0.86f, 0.45f, 0.04f, 0.007f, 220, 300, kDark));
    int shell = p.Add(Ellipse(0.46f, 0.3f, 0.32f, 0.3f, 0, 1));
    // Covers everything from y 0.3 up and serves only to cut the ellipse to its upper half. As
    // with the chick's shell, it must be clipped against first and be the last shape when popped.
    int dome = p.Add(Rect(0, 0.3f, 1, 1, 1));
    p.Clip(shell, dome);
    p.shapes.pop_back();
    for (auto [x, y] : {std::pair{0.46f, 0.5f}, {0.3f, 0.42f}, {0.62f, 0.42f}})
        p.Add(Polygon({{x - 0.06f, y},
                       {x - 0.03f, y + 0.06f},
                       {x + 0.03f, y + 0.06f},
                       {x + 0.06f, y},
                       {x + 0.03f, y - 0.06f},
                       {x - 0.03f, y - 0.06f}},
                      2));
    // Lies over the flat cut at y 0.3, spanning 0.285 to 0.335, and is as wide as the shell.
    p.Add(RoundRect(0.46f, 0.31f, 0.32f, 0.025f, 0.02f, 0, 2));
    return p;
}

Picture Watermelon() {
    Picture p{"Watermelon", "fruit", {{250, 220, 226}, {54, 136, 62}, {184, 226, 142}, {236, 74, 92}}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    // Takes bounds and colour from Circle and replaces only the inside test with one that also
    // asks for y <= cy. The bounds still enclose the full circle, which is harmless: they only
    // rule points out early, and the inside test decides.
    auto half = [](float cx, float cy, float r, int color) {
        Shape s = Circle(cx, cy, r, color);
        s.inside = [cx, cy, r](float x, float y) {
            return y <= cy && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        };
        return s;
    };
    // Largest first, or the rind would cover the rest. The flat tops share y 0.62, so the two
    // outer layers show only as crescents 0.05 and 0.04 thick.
    p.Add(half(0.5f, 0.62f, 0.42f, 1));
    p.Add(half(0.5f, 0.62f, 0.37f, 2));
    p.Add(half(0.5f, 0.62f, 0.33f, 3));
    for (auto [x, y] : {std::pair{0.36f, 0.5f},
                        {0.5f, 0.46f},
                        {0.64f, 0.5f},
                        {0.43f, 0.38f},
                        {0.57f, 0.38f},
                        {0.5f, 0.56f},
                        {0.3f, 0.58f},
                        {0.7f, 0.58f}})
        p.Add(Ellipse(x, y, 0.012f, 0.022f, 0, kDark));
    return p;
}

Picture Castle() {
    Picture p{"Castle", "house", {kSky, kGrass, {196, 196, 208}, kPurple, kBrown, kRed}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(Polygon({{0.2f, 0.84f}, {0.2f, 0.94f}, {0.3f, 0.9f}}, 5));  // flags
    p.Add(Polygon({{0.8f, 0.84f}, {0.8f, 0.94f}, {0.9f, 0.9f}}, 5));
    // The poles come after the flags but before the tower roofs, which hide their lower ends below
    // the roof tips at y 0.82.
    p.Add(Rect(0.196f, 0.76f, 0.204f, 0.94f, kDark));
    p.Add(Rect(0.796f, 0.76f, 0.804f, 0.94f, kDark));
    p.Add(Rect(0, 0, 1, 0.16f, 1));
    std::vector<P> wall{{0.26f, 0.14f}, {0.26f, 0.56f}};
    // Each step of 0.096 adds one merlon and one gap, each 0.048 wide. For i = 0 the top runs at y
    // 0.62 from x 0.26 to 0.308, then at 0.56 to 0.356, where the next merlon rises.
    for (int i = 0; i < 5; ++i) {
        float x = 0.26f + i * 0.096f;
        wall.insert(wall.end(), {{x, 0.62f}, {x + 0.048f, 0.62f}, {x + 0.048f, 0.56f}, {x + 0.096f, 0.56f}});
    }
    // The loop ends in a gap at (0.74, 0.56); raising that last point lets the wall end at full
    // height. The right tower, added later, covers it from x 0.72.
    wall.back() = {0.74f, 0.62f};
    wall.push_back({0.74f, 0.14f});
    p.Add(Polygon(wall, 2));
    p.Add(Rect(0.12f, 0.14f, 0.28f, 0.66f, 2));
    p.Add(Rect(0.72f, 0.14f, 0.88f, 0.66f, 2));
    p.Add(Polygon({{0.1f, 0.66f}, {0.2f, 0.82f}, {0.3f, 0.66f}}, 3));
    p.Add(Polygon({{0.7f, 0.66f}, {0.8f, 0.82f}, {0.9f, 0.66f}}, 3));
    // A radius equal to the half width makes the top a half circle. The rectangle after it squares
    // off the foot; the two are not joined, so a line remains at y 0.22.
    p.Add(RoundRect(0.5f, 0.24f, 0.08f, 0.12f, 0.08f, 0, 4));
    p.Add(Rect(0.42f, 0.12f, 0.58f, 0.22f, 4));
    for (float x : {0.2f, 0.8f}) p.Add(RoundRect(x, 0.48f, 0.02f, 0.05f, 0.02f, 0, kDark));
    p.Add(RoundRect(0.36f, 0.44f, 0.02f, 0.04f, 0.02f, 0, kDark));
    p.Add(RoundRect(0.64f, 0.44f, 0.02f, 0.04f, 0.02f, 0, kDark));
    return p;
}

Picture Train() {
    Picture p{"Train", "vehicle", {kSky, kGrass, kRed, kBlue, kTyre, kWhite, kYellow}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    int s1 = p.Add(Circle(0.3f, 0.8f, 0.06f, 5));
    int s2 = p.Add(Circle(0.38f, 0.86f, 0.07f, 5));
    int s3 = p.Add(Circle(0.48f, 0.88f, 0.05f, 5));
    p.Join(s1, s2), p.Join(s1, s3);
    p.Add(Rect(0, 0, 1, 0.18f, 1));
    p.Add(Rect(0.25f, 0.52f, 0.33f, 0.72f, 4));                 // the chimney
    p.Add(RoundRect(0.36f, 0.4f, 0.26f, 0.13f, 0.04f, 0, 2));   // the boiler
    p.Add(RoundRect(0.72f, 0.47f, 0.15f, 0.22f, 0.03f, 0, 3));  // the cab
    p.Add(RoundRect(0.72f, 0.72f, 0.19f, 0.03f, 0.02f, 0, 2));  // its roof
    p.Add(RoundRect(0.72f, 0.55f, 0.08f, 0.07f, 0.02f, 0, 6));  // its window
    p.Add(Circle(0.13f, 0.43f, 0.035f, 6));                     // the lamp
    for (float x : {0.22f, 0.44f, 0.72f}) {
        p.Add(Circle(x, 0.25f, 0.085f, 4));
        p.Add(Circle(x, 0.25f, 0.03f, 5));
    }
    // The rail's upper edge, 0.165, is level with the bottom of the wheels, 0.25 - 0.085. Spanning
    // the full width, it also cuts the grass into a field below and a narrow strip above, which
    // the wheels interrupt.
    p.Add(Capsule({0.0f, 0.16f}, {1.0f, 0.16f}, 0.01f, kDark));
    return p;
}

Picture Owl() {
    // The two browns are neighbours where the owl sits on the branch and must stay distinct: 56² +
    // 40² + 26² = 5412, far above Draw's limit of 400.
    Picture p{"Owl", "animal", {kNight, kYellow, {112, 76, 46}, {168, 116, 72}, {242, 222, 182}, kWhite, kOrange}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(Circle(0.82f, 0.84f, 0.1f, 1));
    p.Add(RoundRect(0.5f, 0.14f, 0.5f, 0.045f, 0.04f, -4, 2));  // the branch
    p.Add(Polygon({{0.3f, 0.66f}, {0.28f, 0.86f}, {0.42f, 0.74f}}, 3));
    p.Add(Polygon({{0.7f, 0.66f}, {0.72f, 0.86f}, {0.58f, 0.74f}}, 3));
    p.Add(Ellipse(0.5f, 0.46f, 0.24f, 0.32f, 0, 3));
    p.Add(Ellipse(0.5f, 0.36f, 0.14f, 0.18f, 0, 4));
    p.Add(Ellipse(0.27f, 0.42f, 0.06f, 0.16f, -10, 3));  // wings
    p.Add(Ellipse(0.73f, 0.42f, 0.06f, 0.16f, 10, 3));
    // Each eye is stacked from large to small, so white and orange show as rings. The pupil is a
    // detail and gets no outline, so the orange ring loses width only on its outer side.
    p.Add(Circle(0.41f, 0.6f, 0.08f, 5));
    p.Add(Circle(0.59f, 0.6f, 0.08f, 5));
    p.Add(Circle(0.41f, 0.6f, 0.042f, 6));
    p.Add(Circle(0.59f, 0.6f, 0.042f, 6));
    p.Add(Circle(0.41f, 0.6f, 0.02f, kDark));
    p.Add(Circle(0.59f, 0.6f, 0.02f, kDark));
    p.Add(Polygon({{0.46f, 0.52f}, {0.54f, 0.52f}, {0.5f, 0.45f}}, 6));
    for (float x : {0.44f, 0.56f}) p.Add(Polygon({{x - 0.04f, 0.14f}, {x, 0.2f}, {x + 0.04f, 0.14f}}, 6));
    return p;
}

Picture Orange() {
    Picture p{"Orange", "fruit", {{220, 240, 200}, kOrange, {255, 204, 112}, kWhite, kLeaf, kBrown}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(RoundRect(0.36f, 0.8f, 0.02f, 0.05f, 0.02f, 0, 5));
    p.Add(Circle(0.36f, 0.52f, 0.26f, 1));
    p.Add(Ellipse(0.48f, 0.82f, 0.1f, 0.045f, 25, 4));
    p.Add(Circle(0.28f, 0.6f, 0.018f, kDark));
    p.Add(Circle(0.42f, 0.42f, 0.014f, kDark));
    p.Add(Circle(0.72f, 0.28f, 0.21f, 1));  // the slice: rind, pith, segments
    p.Add(Circle(0.72f, 0.28f, 0.175f, 3));
    // Each segment takes 45 degrees less 4 on both sides, so the first runs from 4 to 41 and pith
    // shows through the gaps. It starts 0.02 from the centre on its middle angle, and seven points
    // trace the arc at radius 0.15.
    for (int i = 0; i < 8; ++i) {
        float a0 = (i * 45.f + 4.f) * 3.14159265f / 180.f, a1 = ((i + 1) * 45.f - 4.f) * 3.14159265f / 180.f;
        std::vector<P> seg{{0.72f + 0.02f * std::cos((a0 + a1) / 2), 0.28f + 0.02f * std::sin((a0 + a1) / 2)}};
        for (int k = 0; k <= 6; ++k) {
            float a = a0 + (a1 - a0) * k / 6.f;
            seg.push_back({0.72f + 0.15f * std::cos(a), 0.28f + 0.15f * std::sin(a)});
        }
        p.Add(Polygon(seg, 2));
    }
    return p;
}

Picture Windmill() {
    Picture p{"Windmill", "house", {kSky, kGrass, kCream, kRed, kWood, kGrey}, {}};
    p.Add(Rect(0, 0, 1, 1, 0));
    p.Add(Ellipse(0.5f, 0.0f, 0.8f, 0.26f, 0, 1));
    p.Add(Polygon({{0.34f, 0.12f}, {0.4f, 0.6f}, {0.6f, 0.6f}, {0.66f, 0.12f}}, 2));
    p.Add(Polygon({{0.36f, 0.6f}, {0.5f, 0.74f}, {0.64f, 0.6f}}, 3));
    p.Add(RoundRect(0.5f, 0.2f, 0.05f, 0.08f, 0.05f, 0, 4));
    p.Add(RoundRect(0.5f, 0.42f, 0.035f, 0.045f, 0.01f, 0, 5));
    // The sails point to 40, 130, 220 and 310 degrees. Centre and rotation use the same angle, so
    // the long side points outwards, from 0.03 to 0.37 away from the axle. The hub, radius 0.045,
    // comes last to cover where they meet.
    for (int i = 0; i < 4; ++i) {
        float a = (40.f + 90.f * i) * 3.14159265f / 180.f;
        float cx = 0.5f + 0.2f * std::cos(a), cy = 0.66f + 0.2f * std::sin(a);
        p.Add(RoundRect(cx, cy, 0.17f, 0.05f, 0.015f, 40.f + 90.f * i, 4));
    }
    p.Add(Circle(0.5f, 0.66f, 0.045f, 5));
    return p;
}

}  // namespace

// The position in this list becomes the level's index in the pack and the number in its array and
// PNG names, so inserting a picture renumbers those after it. One picture that fails a check in
// Draw ends the run before the pack is written.
std::vector<Picture> AllPictures() {
    // Simple pictures first: the first levels are guided by the tutorial hand.
    return {Apple(),      Fish(),   Car(),    Cottage(), Ladybug(),  Pear(),       Sailboat(), Cat(),
            Strawberry(), Barn(),   Rocket(), Chick(),   Cherries(), Lighthouse(), Bus(),      Turtle(),
            Watermelon(), Castle(), Train(),  Owl(),     Orange(),   Windmill()};
}

}  // namespace levelgen
