/*
 * Intersects rays with boxes and planes and prints rectangles and boxes. Both ray tests report
 * distances along the ray's direction, which Ray keeps at unit length, and both handle a parallel
 * ray before they divide.
 */
#include "engine/math/geometry.h"

#include <cmath>
#include <ostream>
#include <utility>

namespace engine {

// Clips the ray against the three pairs of faces in turn. The span from tNear to tFar is the part
// inside all slabs so far, and an empty span is a miss.
bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
    Vector3 mn = min(), mx = max();
    float tNear = Mathf::NegativeInfinity;
    float tFar = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        float o = ray.origin[i], d = ray.direction[i];
        if (d == 0.f) {
            // Parallel to this pair of faces: inside the slab for all t or never.
            if (o < mn[i] || o > mx[i]) return false;
            continue;
        }
        float t1 = (mn[i] - o) / d;
        float t2 = (mx[i] - o) / d;
        // A negative direction component reaches the max face first, so the two hits are put in
        // order.
        if (t1 > t2) std::swap(t1, t2);
        tNear = Mathf::Max(tNear, t1);
        tFar = Mathf::Min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (tFar < 0.f) return false;
    // tNear is still infinite only when no axis narrowed the span, as with a zero direction inside
    // the box; the distance is then 0. A miss leaves the output unwritten.
    if (distance) *distance = std::isfinite(tNear) ? tNear : 0.f;
    return true;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = Vector3::Dot(ray.direction, normal);
    float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(along, 0.f)) {
        enter = 0.f;
        return false;
    }
    enter = toPlane / along;
    // An origin on the plane gives 0, which does not count as a hit.
    return enter > 0.f;
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ')';
}

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "Center: " << b.center << ", Extents: " << b.extents;
}

}  // namespace engine
