#pragma once
// A path of cubic Bézier segments through anchor points, measured by arc length, so that a walker can
// move along it at a steady speed whatever the spacing of its control points.
//
//   BezierPath path({{{0, 0, 0}, {}, {1, 0, 0}}, {{3, 1, 0}, {-1, 0, 0}, {}}});
//   Vector3 half = path.PointAtNormalized(0.5f);   // halfway along the curve's length
//   float length = path.length();
//
// Each anchor carries two handles as offsets from its position: the one towards the previous anchor
// and the one towards the next; segment i runs from anchor i to anchor i + 1 (and from the last back to
// the first when the path is closed). The length table is built on first use after a change.
#include <vector>

#include "engine/math/vector.h"

namespace engine {

struct BezierPoint {
    Vector3 position;
    Vector3 handleIn;   // offset of the control point before the anchor
    Vector3 handleOut;  // offset of the control point after the anchor
};

class BezierPath {
public:
    // Arc-length samples per segment: enough that a steady walk shows no speed ripple.
    static constexpr int kSamplesPerSegment = 48;

    BezierPath() = default;
    explicit BezierPath(std::vector<BezierPoint> points, bool closed = false);

    // A smooth path through the points, handles along the neighbours' chord (tension 0..1 scales them).
    static BezierPath Through(const std::vector<Vector3>& points, float tension = 1.f, bool closed = false);

    const std::vector<BezierPoint>& points() const { return points_; }
    void SetPoints(std::vector<BezierPoint> points);
    bool closed() const { return closed_; }
    void SetClosed(bool closed);
    int segmentCount() const;

    // A point and the derivative of segment i at its own parameter u in 0..1 (i and u are clamped).
    Vector3 Evaluate(int segment, float u) const;
    Vector3 Derivative(int segment, float u) const;

    // Total length; 0 for fewer than two anchors.
    float length() const;
    // The point at a distance along the path from its start, clamped to its ends (the only anchor, or
    // the origin, when the path has no segment).
    Vector3 PointAtDistance(float distance) const;
    // The unit direction of travel there (zero when the path has no length).
    Vector3 TangentAtDistance(float distance) const;
    // The same at a share 0..1 of the length.
    Vector3 PointAtNormalized(float t) const { return PointAtDistance(t * length()); }
    Vector3 TangentAtNormalized(float t) const { return TangentAtDistance(t * length()); }

private:
    struct Where {
        int segment = 0;
        float u = 0.f;
    };
    void Build() const;
    Where Locate(float distance) const;

    std::vector<BezierPoint> points_;
    bool closed_ = false;
    // Cumulative length at each sample: segmentCount * kSamplesPerSegment + 1 entries.
    mutable std::vector<float> table_;
    mutable bool built_ = false;
};

}  // namespace engine
