#pragma once
// Pixel checks for screenshot tests: a few sampled regions of a frame, each expected to show a
// colour within a tolerance, so a blank, black or wrong frame fails.
//
//   auto shot = w.Screenshot("balloons.png");
//   EXPECT_TRUE(RegionIs(*shot, {"a red balloon", AroundWorld(balloon, 20), Color(0.9f, 0.25f, 0.3f)}));
//   EXPECT_TRUE(NotBlank(*shot));
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {
class Component;
}

namespace games::kit::testing {

struct Region {
    std::string what;     // said in the failure message
    engine::Rect pixels;  // in frame pixels, y up (as screen points are)
    engine::Color expected;
    float tolerance = 0.18f;  // largest difference per channel (0..1) that still counts as the colour
    float share = 0.6f;       // share of the region's pixels that must be the colour
};

// The mean colour of a region (clipped to the frame).
engine::Color MeanColour(const engine::Texture2D& shot, engine::Rect pixels);
// The share of a region's pixels within tolerance of a colour.
float ShareOf(const engine::Texture2D& shot, engine::Rect pixels, engine::Color colour, float tolerance);

::testing::AssertionResult RegionIs(const engine::Texture2D& shot, const Region& region);
::testing::AssertionResult RegionsAre(const engine::Texture2D& shot, std::initializer_list<Region> regions);
// Not one flat colour: the frame has something drawn on it.
::testing::AssertionResult NotBlank(const engine::Texture2D& shot);
// Two regions differ in mean colour by at least minDifference (per channel, the largest).
::testing::AssertionResult Differ(const engine::Texture2D& shot, engine::Rect a, engine::Rect b,
                                  float minDifference = 0.1f);

// Squares of side 2 * radius around a world point (main camera) or a UI element's centre.
engine::Rect AroundWorld(engine::Vector3 world, float radiusPixels);
engine::Rect AroundUI(const engine::Component* uiElement, float radiusPixels);
engine::Rect AroundScreen(engine::Vector2 screen, float radiusPixels);

}  // namespace games::kit::testing
