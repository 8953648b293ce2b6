/*
 * Measures rectangles of a rendered frame and turns the measurements into gtest results.
 * ForEachPixel clips a rectangle and visits its pixels; MeanColour and ShareOf gather their
 * figures through it, and the assertions rest on those two, quoting the measured colours when they
 * fail. The Around functions build the rectangles, going through GameWorld::ScreenOf for world
 * points and UI elements. No state is kept between calls.
 */
#include "games/common/testing/pixel_check.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "games/common/testing/game_world.h"

namespace games::kit::testing {

using engine::Color;
using engine::Rect;

namespace {

// Rounds outwards, so partly covered pixels count: 10.4 to 12.2 visits columns 10, 11 and 12. A
// rectangle wholly outside the frame calls fn not once.
template <class Fn>
void ForEachPixel(const engine::Texture2D& shot, Rect r, Fn fn) {
    int x0 = std::clamp(static_cast<int>(std::floor(r.xMin())), 0, shot.width());
    int x1 = std::clamp(static_cast<int>(std::ceil(r.xMax())), 0, shot.width());
    int y0 = std::clamp(static_cast<int>(std::floor(r.yMin())), 0, shot.height());
    int y1 = std::clamp(static_cast<int>(std::ceil(r.yMax())), 0, shot.height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) fn(shot.GetPixel(x, y));
}

std::string Text(Color c) {
    std::ostringstream s;
    s.precision(2);
    s << std::fixed << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return s.str();
}

// Alpha is ignored, here and in the checks built on this.
float MaxChannelDifference(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

}  // namespace

Color MeanColour(const engine::Texture2D& shot, Rect pixels) {
    // Summed in double, since a full frame adds up millions of values and a float would lose
    // precision.
    double r = 0, g = 0, b = 0;
    long n = 0;
    ForEachPixel(shot, pixels, [&](Color c) {
        r += c.r, g += c.g, b += c.b;
        ++n;
    });
    // Nothing was visited; alpha 0 tells this apart from a real mean, which has alpha 1.
    if (n == 0) return Color(0, 0, 0, 0);
    return Color(static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1.f);
}

float ShareOf(const engine::Texture2D& shot, Rect pixels, Color colour, float tolerance) {
    long hit = 0, n = 0;
    ForEachPixel(shot, pixels, [&](Color c) {
        ++n;
        if (MaxChannelDifference(c, colour) <= tolerance) ++hit;
    });
    // An empty region gives 0, so it fails RegionIs for any positive share.
    return n ? static_cast<float>(hit) / n : 0.f;
}

::testing::AssertionResult RegionIs(const engine::Texture2D& shot, const Region& region) {
    float share = ShareOf(shot, region.pixels, region.expected, region.tolerance);
    if (share >= region.share) return ::testing::AssertionSuccess();
    // The percentage is cut, not rounded: a share of 0.599 is reported as 59%.
    return ::testing::AssertionFailure() << region.what << ": " << static_cast<int>(share * 100)
                                         << "% of the region at (" << region.pixels.x << ", " << region.pixels.y << ") "
                                         << region.pixels.width << "x" << region.pixels.height << " is "
                                         << Text(region.expected) << ", its mean is "
                                         << Text(MeanColour(shot, region.pixels));
}

::testing::AssertionResult RegionsAre(const engine::Texture2D& shot, std::initializer_list<Region> regions) {
    // Stops at the first region that fails, so only that one is reported.
    for (const Region& r : regions) {
        auto result = RegionIs(shot, r);
        if (!result) return result;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult NotBlank(const engine::Texture2D& shot) {
    Rect all(0, 0, static_cast<float>(shot.width()), static_cast<float>(shot.height()));
    Color mean = MeanColour(shot, all);
    // Below 97% of the frame within a small distance of its mean colour means something is drawn.
    float flat = ShareOf(shot, all, mean, 0.04f);
    // A frame half black and half white has a grey mean that no pixel is near, so flat is 0 and it
    // passes.
    if (flat < 0.97f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the frame is one flat colour " << Text(mean);
}

::testing::AssertionResult Differ(const engine::Texture2D& shot, Rect a, Rect b, float minDifference) {
    Color ca = MeanColour(shot, a), cb = MeanColour(shot, b);
    // One channel is enough: greys that differ by 0.12 in green alone pass the default of 0.1.
    float d = MaxChannelDifference(ca, cb);
    if (d >= minDifference) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the regions look alike: " << Text(ca) << " and " << Text(cb);
}

// The point (100, 200) with r = 20 gives a 40 by 40 square from (80, 180). It may reach past the
// frame, as clipping is left to ForEachPixel.
Rect AroundScreen(engine::Vector2 s, float r) { return Rect(s.x - r, s.y - r, 2 * r, 2 * r); }
Rect AroundWorld(engine::Vector3 world, float r) { return AroundScreen(GameWorld::ScreenOf(world), r); }
Rect AroundUI(const engine::Component* uiElement, float r) { return AroundScreen(GameWorld::ScreenOf(uiElement), r); }

}  // namespace games::kit::testing
