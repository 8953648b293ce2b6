/*
 * Pure functions of a colour index or pointer position, holding no state.
 */
#include "games/crafting/soapcutting/soapcutting_rules.h"

#include <algorithm>

namespace games::soapcutting {

Placement PlacementFor(int k, int n) {
    if (k == n - 1 || k % 2 == 1) return {-3.5f, -90.f, 1.1f, 8.f};
    if (k == 0) return {-3.8f, 0.f, 1.25f, 10.f};
    return {-3.1f, 0.f, 1.25f, 10.f};
}

float DropPerLayer(int nextColour) { return nextColour % 2 == 0 ? -0.67f : -0.85f; }

int NextColour(int k, int n) { return k + 1 >= n ? 0 : k + 1; }

float CutterYaw(float pointerX) {
    const float b = std::clamp(2.5f * (pointerX - 3.f), -20.f, 20.f);
    // The extra 3 degrees apply only left of x = 3: a pointer at 1 gives -5, then -8.
    return b < 0 ? b - 3.f : b;
}

}  // namespace games::soapcutting
