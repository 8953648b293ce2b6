#pragma once
// Insect Smash's rules apart from the world: the spawn interval's ramp, the ring insects come in
// from, the bands their paths are kept apart by, the overlap test, the placement range inside the
// area and the kind chooser of the mixed mode. All in the spawn area's local units.
#include <functional>

#include "engine/math/math.h"

namespace games::insectsmash::rules {

// The wait before the next spawn attempt: from the longest interval at the start down to the
// shortest once the ramp is over. A ramp of no length starts at the shortest.
float SpawnInterval(float elapsed, float rampSeconds, float minInterval, float maxInterval);

// The radius of the ring around the area's centre that insects enter from.
float RingRadius(engine::Vector2 insectSize, engine::Vector2 areaSize, float sideOffset, float endOffset);

// A unit vector from one point to another; zero when they (nearly) coincide.
engine::Vector2 Direction(engine::Vector2 from, engine::Vector2 to);

// The band of paths a spawn belongs to: the signed distance of the path's line from the area's
// lower-left corner, cut into bands wide enough for one insect.
int RegionKey(engine::Vector2 start, engine::Vector2 direction, engine::Vector2 areaMin, engine::Vector2 insectSize);

// Whether a candidate rectangle overlaps another insect's, that one grown by the padding (strict).
bool Overlaps(const engine::Rect& candidate, engine::Vector2 otherCentre, engine::Vector2 otherSize, float padding);

// Whether a point lies outside the area grown by buffer on every side.
bool OutsideGrown(engine::Vector2 point, const engine::Rect& area, float buffer);

// The range an insect's centre is placed in along one axis, its margin kept on both sides; when the
// area is too narrow for it, one unit from the lower bound.
struct Range {
    float lower = 0, upper = 0;
};
Range PlacementRange(float areaMin, float areaMax, float margin, float insectSize);

// The mixed mode's choice of kind (0 to kinds - 1): a kind already picked maxSame times in a row is
// drawn again, up to nine times; the tenth draw stands. last and same carry the run.
int CyclicPick(int& last, int& same, int maxSame, const std::function<int()>& draw);

}  // namespace games::insectsmash::rules
