/*
 * Moves an object along a path by turning speed and time into a share of the path's world length.
 * Walk advances the progress by the travel mode, then Place writes position and rotation. The
 * completion event comes last, so listeners find the object already at the end.
 */
#include "engine/core/spline_walker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"

namespace engine {

void SplineWalker::SetNormalizedT(float t) {
    // NaN needs its own test because clamp would let it through.
    t_ = std::isnan(t) ? 0.f : std::clamp(t, 0.f, 1.f);
    if (t_ < 1.f) completed_ = false;
}

float SplineWalker::WorldLength() const {
    const float local = path.length();
    const Transform* space = pathSpace.get();
    if (!space || local <= 0.f) return local;
    // The path's own length scaled by its frame: the mean of the axes is exact for uniform scale.
    Vector3 s = space->lossyScale();
    return local * (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.f;
}

Vector3 SplineWalker::WorldPointAt(float t) const {
    Vector3 p = path.PointAtNormalized(std::clamp(t, 0.f, 1.f));
    const Transform* space = pathSpace.get();
    return space ? space->TransformPoint(p) : p;
}

Vector3 SplineWalker::WorldTangentAt(float t) const {
    Vector3 d = path.TangentAtNormalized(std::clamp(t, 0.f, 1.f));
    const Transform* space = pathSpace.get();
    return space ? space->TransformDirection(d).normalized() : d;
}

void SplineWalker::Walk(float seconds) {
    const float length = WorldLength();
    // The negated comparison also catches a NaN time.
    if (length <= 0.f || !(seconds > 0.f) || speed == 0.f) {
        Place();
        return;
    }
    if (travelMode == TravelMode::Once && completed_) {
        Place();
        return;
    }
    float step = speed * seconds / length;
    bool reachedEnd = false;
    switch (travelMode) {
        case TravelMode::Once:
            t_ = std::clamp(t_ + step, 0.f, 1.f);
            reachedEnd = t_ >= 1.f;
            break;
        case TravelMode::Loop:
            t_ = t_ + step;
            // Keeps the fraction: 1.3 becomes 0.3, and with a negative speed -0.2 becomes 0.8.
            t_ -= std::floor(t_);
            break;
        case TravelMode::PingPong: {
            // From 0.8 a step of 0.5 gives 1.3, which folds to 0.7 with the direction reversed.
            float u = t_ + (back_ ? -step : step);
            // Fold back into 0..1 as many times as the step crosses an end.
            while (u > 1.f || u < 0.f) {
                if (u > 1.f)
                    u = 2.f - u, back_ = true;
                else
                    u = -u, back_ = false;
            }
            t_ = u;
            break;
        }
    }
    Place();
    if (reachedEnd && !completed_) {
        // Set before the event, so a listener can restart the walk with SetNormalizedT(0) without
        // the flag being overwritten afterwards.
        completed_ = true;
        onPathCompleted.Invoke();
    }
}

void SplineWalker::Place() {
    Transform* t = transform();
    if (!t || path.segmentCount() == 0) return;
    t->SetPosition(WorldPointAt(t_));
    if (lookMode == LookMode::Forward) {
        Vector3 d = WorldTangentAt(t_);
        if (back_) d = -d;
        // A zero direction can't define a rotation, so the old one stays.
        if (d.sqrMagnitude() > 1e-12f) t->SetRotation(Quaternion::LookRotation(d));
    }
}

void SplineWalker::Update() {
    if (walkEveryFrame) Walk(Time::deltaTime());
}

}  // namespace engine
