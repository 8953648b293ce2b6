/*
 * Evaluates cubic segments by their parameter and converts a distance along the path into a
 * segment and parameter. Distance queries go through Locate, which searches a table of cumulative
 * chord lengths that Build fills from Evaluate. The table is a cache: the setters only clear
 * built_, and the next call to length or Locate rebuilds it, so even const queries can write to
 * the object. Any new way of changing the points or closed_ must clear built_ too.
 */
#include "engine/math/bezier.h"

#include <algorithm>
#include <cmath>

namespace engine {

BezierPath::BezierPath(std::vector<BezierPoint> points, bool closed) : points_(std::move(points)), closed_(closed) {}

// Both handles of an anchor lie on one line with equal length, so the direction carries through
// it. For an inner point with neighbours at x 0 and 2 and tension 1, the chord is 2, the span 2
// and each handle 1/3 long.
BezierPath BezierPath::Through(const std::vector<Vector3>& points, float tension, bool closed) {
    std::vector<BezierPoint> out(points.size());
    const int n = static_cast<int>(points.size());
    for (int i = 0; i < n; ++i) {
        out[i].position = points[i];
        if (n < 2) continue;
        // The neighbours' chord, a third of the way on each side (Catmull-Rom's handles).
        int prev = i - 1, next = i + 1;
        if (closed) {
            // Adds n first because % keeps the sign in C++: for i = 0 and n = 4, -1 becomes 3.
            prev = (prev + n) % n;
            next = next % n;
        } else {
            prev = std::max(prev, 0);
            next = std::min(next, n - 1);
        }
        Vector3 chord = points[next] - points[prev];
        // The number of gaps the chord covers. At the ends of an open path the clamped neighbour
        // is the point itself, leaving a single gap.
        float span = static_cast<float>(closed || (i > 0 && i < n - 1) ? 2 : 1);
        Vector3 h = chord * (tension / (3.f * span));
        out[i].handleIn = -h;
        out[i].handleOut = h;
    }
    return BezierPath(std::move(out), closed);
}

void BezierPath::SetPoints(std::vector<BezierPoint> points) {
    points_ = std::move(points);
    built_ = false;
}

void BezierPath::SetClosed(bool closed) {
    closed_ = closed;
    built_ = false;
}

int BezierPath::segmentCount() const {
    const int n = static_cast<int>(points_.size());
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

Vector3 BezierPath::Evaluate(int segment, float u) const {
    const int count = segmentCount();
    // Must come before the clamp, whose upper bound would otherwise be -1, below its lower one.
    if (count == 0) return points_.empty() ? Vector3::zero : points_[0].position;
    segment = std::clamp(segment, 0, count - 1);
    u = std::clamp(u, 0.f, 1.f);
    const BezierPoint& a = points_[segment];
    // The remainder wraps only for the last segment of a closed path; an open path's last segment
    // ends at index n - 1.
    const BezierPoint& b = points_[(segment + 1) % points_.size()];
    const Vector3 p0 = a.position, p1 = a.position + a.handleOut, p2 = b.position + b.handleIn, p3 = b.position;
    const float v = 1.f - u;
    return p0 * (v * v * v) + p1 * (3.f * v * v * u) + p2 * (3.f * v * u * u) + p3 * (u * u * u);
}

Vector3 BezierPath::Derivative(int segment, float u) const {
    const int count = segmentCount();
    if (count == 0) return Vector3::zero;
    segment = std::clamp(segment, 0, count - 1);
    u = std::clamp(u, 0.f, 1.f);
    const BezierPoint& a = points_[segment];
    const BezierPoint& b = points_[(segment + 1) % points_.size()];
    const Vector3 p0 = a.position, p1 = a.position + a.handleOut, p2 = b.position + b.handleIn, p3 = b.position;
    const float v = 1.f - u;
    return (p1 - p0) * (3.f * v * v) + (p2 - p1) * (6.f * v * u) + (p3 - p2) * (3.f * u * u);
}

void BezierPath::Build() const {
    // Set even for a path without segments, whose table stays empty. Evaluate and segmentCount
    // never read the table, so calling them from here cannot recurse.
    built_ = true;
    table_.clear();
    const int count = segmentCount();
    if (count == 0) return;
    table_.reserve(static_cast<size_t>(count) * kSamplesPerSegment + 1);
    // One leading zero serves the whole path, since the end of a segment is also the start of the
    // next. Sample k of segment s is entry s * kSamplesPerSegment + k.
    table_.push_back(0.f);
    float total = 0.f;
    for (int s = 0; s < count; ++s) {
        Vector3 last = Evaluate(s, 0.f);
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            Vector3 p = Evaluate(s, static_cast<float>(k) / kSamplesPerSegment);
            total += Vector3::Distance(last, p);
            table_.push_back(total);
            last = p;
        }
    }
}

float BezierPath::length() const {
    if (!built_) Build();
    return table_.empty() ? 0.f : table_.back();
}

BezierPath::Where BezierPath::Locate(float distance) const {
    if (!built_) Build();
    Where w;
    if (table_.size() < 2) return w;
    const float total = table_.back();
    if (!(distance > 0.f)) return w;  // also NaN
    if (distance >= total) {
        w.segment = segmentCount() - 1;
        w.u = 1.f;
        return w;
    }
    // The first sample at or beyond the distance; the parameter is interpolated between it and the one
    // before, which over short chords is the arc length's own proportion.
    auto it = std::lower_bound(table_.begin() + 1, table_.end(), distance);
    // At least 1, because the search starts at the second entry, so k - 1 is a valid index.
    const int k = static_cast<int>(it - table_.begin());
    const float before = table_[k - 1], after = table_[k];
    const float f = after > before ? (distance - before) / (after - before) : 0.f;
    const int sample = k - 1;
    w.segment = sample / kSamplesPerSegment;
    // With 48 samples, k = 49 gives sample 48, hence segment 1 and u = f / 48. A distance exactly
    // at a joint gives k = 48 and f = 1, which is u = 1 on the earlier segment.
    w.u = (static_cast<float>(sample % kSamplesPerSegment) + f) / kSamplesPerSegment;
    return w;
}

Vector3 BezierPath::PointAtDistance(float distance) const {
    if (segmentCount() == 0) return points_.empty() ? Vector3::zero : points_[0].position;
    Where w = Locate(distance);
    return Evaluate(w.segment, w.u);
}

Vector3 BezierPath::TangentAtDistance(float distance) const {
    if (segmentCount() == 0 || length() <= 0.f) return Vector3::zero;
    Where w = Locate(distance);
    // On a straight segment with zero handles this is zero at u = 1, as p3 equals p2 there. The
    // difference below then spans 0.999 to 1, the clamp holding one side at the end.
    Vector3 d = Derivative(w.segment, w.u);
    // A handle folded onto its anchor leaves no derivative at the very end: look just inside.
    if (d.sqrMagnitude() < 1e-12f)
        d = Evaluate(w.segment, std::min(w.u + 1e-3f, 1.f)) - Evaluate(w.segment, std::max(w.u - 1e-3f, 0.f));
    return d.normalized();
}

}  // namespace engine
