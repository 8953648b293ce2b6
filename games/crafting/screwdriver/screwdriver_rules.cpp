/*
 * Plain functions of their arguments that keep no state; the random draw is passed in, which lets
 * a test script it.
 */
#include "games/crafting/screwdriver/screwdriver_rules.h"

#include <algorithm>

namespace games::screwdriver {

namespace {

float InverseLerp01(float a, float b, float v) { return std::clamp((v - a) / (b - a), 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

}  // namespace

int OtherSocket(int num, int count, const std::function<int(int)>& draw) {
    if (count < 2) return 0;
    int index = num;
    while (index == num) index = draw(count);
    return index;
}

int StoredSocket(int stored, int count) { return stored >= 0 && stored < count ? stored : 0; }

float ClampToLimit(float value, engine::Vector2 limit) { return std::max(limit.x, std::min(value, limit.y)); }

ShadowPose ShadowFor(float dy) {
    // At dy = 18.75 the first ratio is (18.75 - 28.5) / (9 - 28.5) = 0.5, halfway from 10.8 to
    // -0.2: 5.3.
    return {Lerp(10.8f, -0.2f, InverseLerp01(28.5f, 9.f, dy)), Lerp(1.3f, 1.5f, InverseLerp01(22.5f, 9.f, dy))};
}

}  // namespace games::screwdriver
