/*
 * Spawning arithmetic that keeps no state of its own: results come from the arguments, and
 * CyclicPick stores its run in the caller's last and same. RingRadius and Direction shape an
 * entering path and RegionKey files it into a band, while PlacementRange and Overlaps deal with
 * insects set down inside the area.
 */
#include "games/action/insectsmash/insectsmash_rules.h"

#include <algorithm>
#include <cmath>

namespace games::insectsmash::rules {

using engine::Rect;
using engine::Vector2;

float SpawnInterval(float elapsed, float rampSeconds, float minInterval, float maxInterval) {
    const float t = rampSeconds > 0 ? std::clamp(elapsed / rampSeconds, 0.f, 1.f) : 1.f;
    return maxInterval + (minInterval - maxInterval) * t;
}

float RingRadius(Vector2 insectSize, Vector2 areaSize, float sideOffset, float endOffset) {
    const float a = insectSize.x + areaSize.x / 2 + sideOffset;
    const float b = insectSize.y + areaSize.y / 2 + endOffset;
    return 0.7f * std::sqrt(a * a + b * b);
}

Vector2 Direction(Vector2 from, Vector2 to) {
    const Vector2 d = to - from;
    const float length = d.magnitude();
    return length > 1e-5f ? d / length : Vector2{0, 0};
}

int RegionKey(Vector2 start, Vector2 direction, Vector2 areaMin, Vector2 insectSize) {
    const float band = std::max(1.5f * insectSize.magnitude(), 80.f);
    const float distance = (start.y - areaMin.y) * direction.x - (start.x - areaMin.x) * direction.y;
    // Floor, unlike a bare cast, keeps the bands equally wide across zero: -0.5 goes to band -1
    // and 0.5 to band 0, where truncation would merge both.
    return static_cast<int>(std::floor(distance / band));
}

bool Overlaps(const Rect& candidate, Vector2 otherCentre, Vector2 otherSize, float padding) {
    // The padding is added to the full size, so each side gains half of it: 100 wide with padding
    // 10 reaches 55 from the centre.
    const Vector2 half = (otherSize + Vector2{padding, padding}) / 2;
    return candidate.xMax() > otherCentre.x - half.x && candidate.xMin() < otherCentre.x + half.x &&
           candidate.yMax() > otherCentre.y - half.y && candidate.yMin() < otherCentre.y + half.y;
}

bool OutsideGrown(Vector2 point, const Rect& area, float buffer) {
    return point.x < area.xMin() - buffer || point.x > area.xMax() + buffer || point.y < area.yMin() - buffer ||
           point.y > area.yMax() + buffer;
}

Range PlacementRange(float areaMin, float areaMax, float margin, float insectSize) {
    const float lower = areaMin + margin + insectSize / 2;
    const float upper = areaMax - margin - insectSize / 2;
    return upper > lower ? Range{lower, upper} : Range{lower, lower + 1};
}

int CyclicPick(int& last, int& same, int maxSame, const std::function<int()>& draw) {
    int k = draw();
    for (int redraw = 0; redraw < 9 && k == last && same >= maxSame; ++redraw) k = draw();
    if (k == last) {
        ++same;
    } else {
        last = k;
        same = 1;
    }
    return k;
}

}  // namespace games::insectsmash::rules
