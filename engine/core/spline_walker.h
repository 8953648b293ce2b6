#pragma once
// A walker that carries its object along a Bézier path at a steady speed in world units per second,
// stepping by arc length, with a normalised progress t in 0..1 that can be read and set.
//
//   auto* w = go->AddComponent<SplineWalker>();
//   w->path = BezierPath::Through({{0, 0, 0}, {2, 1, 0}, {4, 0, 0}});
//   w->pathSpace = holder->transform();          // the path's points are in this object's space
//   w->speed = 1.5f;
//   w->onPathCompleted.Add([] { ... });           // once, when a one-way walk reaches the end
//
// The walker steps itself every frame while walkEveryFrame is on; a behaviour built on it may turn that
// off and call Walk with its own time. Distances are measured along the path as it lies in world space,
// so a scaled path space changes the walk's duration, not its speed.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/bezier.h"
#include "engine/math/vector.h"

namespace engine {

class Transform;

class SplineWalker : public Behaviour {
public:
    enum class TravelMode {
        Once,      // stops at the end and reports it once
        Loop,      // starts again from the beginning
        PingPong,  // turns round at each end
    };
    enum class LookMode {
        None,     // the rotation is left alone
        Forward,  // faces the direction of travel
    };

    SplineWalker() = default;
    SplineWalker(const SplineWalker&) = default;

    BezierPath path;
    // The frame the path's points are given in; world space when empty.
    Ref<Transform> pathSpace;
    float speed = 1.f;  // world units per second; 0 stands still
    TravelMode travelMode = TravelMode::Once;
    LookMode lookMode = LookMode::None;
    bool walkEveryFrame = true;
    // Raised once when a one-way walk reaches the end; rearmed by moving t back below 1.
    Event<> onPathCompleted;

    float normalizedT() const { return t_; }
    // Clamped to 0..1; the object is not moved until the next step (Place moves it now).
    void SetNormalizedT(float t);
    bool completed() const { return completed_; }
    // Travelling towards the start (a ping-pong walk on its way back).
    bool goingBack() const { return back_; }

    // Moves along the path by speed * seconds and puts the object there.
    void Walk(float seconds);
    // Puts the object at the point of the current t (and turns it, by the look mode).
    void Place();
    // The world point and direction of the path at a progress t.
    Vector3 WorldPointAt(float t) const;
    Vector3 WorldTangentAt(float t) const;
    // The path's length in world units.
    float WorldLength() const;

    void Update() override;

private:
    float t_ = 0.f;
    bool completed_ = false;
    bool back_ = false;
};

}  // namespace engine
