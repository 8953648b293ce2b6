#pragma once
// Glossy balloons in five patterns, shared by the balloon toys. Made on the CPU once and shared
// through the asset registry.
#include <functional>
#include <memory>

#include "engine/math/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace games::kit {

enum class Pattern { Plain, Lines, Stars, Stripes, Dots };

// The balloon texture's layout, in pixels: the body's centre and radii, the pivot sits at the centre.
struct BalloonArt {
    static constexpr int kWidth = 200, kHeight = 300;
    static constexpr float kCentreX = 100, kCentreY = 190, kRadiusX = 88, kRadiusY = 104;
};

// A balloon of one colour and pattern; withString adds the knot's string below the body.
std::shared_ptr<engine::Sprite> BalloonSprite(engine::Color body, Pattern pattern, float pixelsPerUnit,
                                              bool withString = true);

}  // namespace games::kit
