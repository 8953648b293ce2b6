/*
 * Rasterises shapes on the CPU by evaluating a signed distance at pixel centres and turning it
 * into edge coverage. The shape methods build a distance function and a bounding rectangle for
 * Fill, which evaluates the paint and passes colour and coverage to Blend. Drawing composites in
 * call order onto one float canvas with straight alpha, so later shapes lie on top, while Mask
 * only scales the alpha already there. The current scale is read at each draw, so switching units
 * affects later calls only. The export methods convert to 8-bit copies and leave the canvas ready
 * for more drawing.
 */
#include "engine/assets/painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Counter-clockwise with y up: (1, 0) turned by 90 gives (0, 1). Shapes pass the negated angle to
// bring a sample point into their own unrotated frame.
Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

Color Paint::At(Vector2 p) const {
    switch (kind) {
        case Kind::Solid:
            return a;
        case Kind::Linear: {
            Vector2 d = p1 - p0;
            float len2 = Vector2::Dot(d, d);
            // Projects p onto the gradient axis, so sideways movement changes nothing. From (0, 0)
            // to (0, 2), the point (5, 0.5) gives 1 / 4 = 0.25. Coincident end points give colour
            // a everywhere.
            float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - p0, d) / len2) : 0.f;
            return Color::Lerp(a, b, t);
        }
        case Kind::Radial: {
            // A radius of zero or less gives the outer colour everywhere instead of dividing by
            // it.
            float t = radius > 0 ? Mathf::Clamp01((p - p0).magnitude() / radius) : 1.f;
            return Color::Lerp(a, b, t);
        }
    }
    return a;
}

// The colour sum is weighted by alpha, then divided by the result's alpha to stay straight. Red at
// 0.5 over black at 0.5 gives alpha 0.75 and red 0.5 / 0.75 = 0.667. Two fully transparent inputs
// return early, before that division by zero.
Color Over(Color under, Color over) {
    float a = over.a + under.a * (1 - over.a);
    if (a <= 0) return Color(0, 0, 0, 0);
    auto mix = [&](float o, float u) { return (o * over.a + u * under.a * (1 - over.a)) / a; };
    return Color(mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), a);
}

// pixels_ is sized from the clamped members, so they must stay declared before it. Sizes below 1
// become 1, and the cast makes the product size_t rather than int.
Painter::Painter(int width, int height, Color clear)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(static_cast<size_t>(width_) * height_, clear) {}

// Does no range check: x and y must already lie on the canvas, which Fill ensures by clamping its
// loops.
void Painter::Blend(int x, int y, Color c, float coverage) {
    c.a *= coverage;
    if (c.a <= 0) return;
    Color& dst = pixels_[static_cast<size_t>(y) * width_ + x];
    dst = Over(dst, c);
}

void Painter::Fill(const Distance& distance, Rect bounds, const Paint& paint, float softness, Vector2 offset) {
    // Work in pixels: the edge is one pixel wide plus the softness.
    const float s = scale_;
    const float edge = 1.f + softness * s;
    // The margin covers the soft edge, which reaches edge / 2 pixels past the outline. Clamping to
    // the canvas leaves the loops empty for a shape wholly outside it.
    int x0 = std::max(0, static_cast<int>(std::floor((bounds.xMin() + offset.x) * s - edge - 1)));
    int y0 = std::max(0, static_cast<int>(std::floor((bounds.yMin() + offset.y) * s - edge - 1)));
    int x1 = std::min(width_ - 1, static_cast<int>(std::ceil((bounds.xMax() + offset.x) * s + edge + 1)));
    int y1 = std::min(height_ - 1, static_cast<int>(std::ceil((bounds.yMax() + offset.y) * s + edge + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Samples the pixel centre in drawing units. Taking the offset off the sample moves
            // the shape, and its gradient moves with it because paint.At gets the same p.
            Vector2 p{(x + 0.5f) / s - offset.x, (y + 0.5f) / s - offset.y};
            float d = distance(p) * s;  // pixels, negative inside
            // Coverage is 0.5 on the outline and reaches 1 and 0 half an edge inside and outside.
            // Softness 0.03 at scale 256 makes edge 8.68, a fade of 4.34 pixels to each side.
            float coverage = Mathf::Clamp01(0.5f - d / edge);
            if (coverage > 0) Blend(x, y, paint.At(p), coverage);
        }
}

float Painter::CircleDistance(Vector2 p, Vector2 centre, float radius) { return (p - centre).magnitude() - radius; }

float Painter::BoxDistance(Vector2 p, Vector2 centre, Vector2 half, float r, float angleDegrees) {
    Vector2 q = Rotate(p - centre, -angleDegrees);
    r = std::min({r, half.x, half.y});
    float qx = std::fabs(q.x) - (half.x - r), qy = std::fabs(q.y) - (half.y - r);
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

float Painter::SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 e = b - a, w = p - a;
    float len2 = Vector2::Dot(e, e);
    // Clamping t to the ends is what gives Line its round caps. A zero-length segment becomes a
    // point, so Line then draws a disc.
    float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(w, e) / len2) : 0.f;
    return (w - e * t).magnitude();
}

// The size is the distance to the nearest edge and the sign comes from an even-odd crossing count,
// so winding does not matter. Fewer than three points read as far outside everywhere.
float Painter::PolygonDistance(Vector2 p, const std::vector<Vector2>& pts) {
    if (pts.size() < 3) return 1e9f;
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 &a = pts[j], &b = pts[i];
        best = std::min(best, SegmentDistance(p, a, b));
        // Testing one end with > on both sides counts a vertex level with p once, and skips
        // horizontal edges, whose b.y - a.y would be zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -best : best;
}

void Painter::Circle(Vector2 c, float radius, const Paint& paint, float softness, Vector2 offset) {
    Fill([=](Vector2 p) { return CircleDistance(p, c, radius); },
         Rect(c.x - radius, c.y - radius, 2 * radius, 2 * radius), paint, softness, offset);
}

void Painter::Ellipse(Vector2 c, Vector2 radii, const Paint& paint, float angleDegrees, float softness,
                      Vector2 offset) {
    // A square of half-side rmax holds the ellipse at any angle. The 1e-6 floors keep the
    // divisions finite when a radius is zero.
    float rmax = std::max(radii.x, radii.y), rmin = std::max(std::min(radii.x, radii.y), 1e-6f);
    Fill(
        [=](Vector2 p) {
            // Distance of the scaled circle, brought back to units by the smaller radius: exact on the
            // axes and close enough between them for an anti-aliased edge.
            Vector2 q = Rotate(p - c, -angleDegrees);
            float k = std::hypot(q.x / std::max(radii.x, 1e-6f), q.y / std::max(radii.y, 1e-6f));
            return (k - 1.f) * rmin;
        },
        Rect(c.x - rmax, c.y - rmax, 2 * rmax, 2 * rmax), paint, softness, offset);
}

void Painter::Ring(Vector2 c, float radius, float thickness, const Paint& paint, float softness) {
    // radius is the middle of the band: radius 0.5 with thickness 0.2 covers 0.4 to 0.6.
    float outer = radius + thickness * 0.5f;
    Fill([=](Vector2 p) { return std::fabs(CircleDistance(p, c, radius)) - thickness * 0.5f; },
         Rect(c.x - outer, c.y - outer, 2 * outer, 2 * outer), paint, softness);
}

void Painter::RoundedRect(Vector2 c, Vector2 half, float r, const Paint& paint, float angleDegrees, float softness,
                          Vector2 offset) {
    // The half diagonal bounds the box at every angle: half (3, 4) reaches 5.
    float reach = half.magnitude();
    Fill([=](Vector2 p) { return BoxDistance(p, c, half, r, angleDegrees); },
         Rect(c.x - reach, c.y - reach, 2 * reach, 2 * reach), paint, softness, offset);
}

void Painter::Line(Vector2 a, Vector2 b, float thickness, const Paint& paint, float softness, Vector2 offset) {
    float h = thickness * 0.5f;
    Rect bounds = Rect::MinMaxRect(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h,
                                   std::max(a.y, b.y) + h);
    Fill([=](Vector2 p) { return SegmentDistance(p, a, b) - h; }, bounds, paint, softness, offset);
}

void Painter::Polygon(const std::vector<Vector2>& points, const Paint& paint, float rounding, float softness,
                      Vector2 offset) {
    if (points.size() < 3) return;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Vector2& p : points)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    Rect bounds = Rect::MinMaxRect(x0 - rounding, y0 - rounding, x1 + rounding, y1 + rounding);
    // points is captured by reference, which holds because Fill finishes calling the function
    // before it returns.
    Fill([&points, rounding](Vector2 p) { return PolygonDistance(p, points) - rounding; }, bounds, paint, softness,
         offset);
}

void Painter::Star(Vector2 c, float outer, float inner, int points, const Paint& paint, float angleDegrees,
                   float softness) {
    std::vector<Vector2> pts;
    points = std::max(points, 2);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at 90 degrees so the first tip points up, then alternates tip and notch. Five
        // points give ten vertices 36 degrees apart.
        float a = (90.f + angleDegrees) * Mathf::Deg2Rad + Mathf::PI * i / points;
        float r = i % 2 == 0 ? outer : inner;
        pts.push_back(c + Vector2(std::cos(a) * r, std::sin(a) * r));
    }
    Polygon(pts, paint, 0, softness);
}

void Painter::Arc(Vector2 c, float radius, float thickness, float fromDegrees, float toDegrees, const Paint& paint) {
    float from = fromDegrees * Mathf::Deg2Rad, to = toDegrees * Mathf::Deg2Rad;
    // The order of the angles does not matter, and the band covers the span between their values:
    // 350 to 10 draws 340 degrees. To cross +x the short way, pass -10 to 10.
    if (to < from) std::swap(from, to);
    float mid = (from + to) * 0.5f, halfSpan = (to - from) * 0.5f;
    float outer = radius + thickness * 0.5f;
    Fill(
        [=](Vector2 p) {
            Vector2 q = p - c;
            float a = std::atan2(q.y, q.x);
            // Wraps the difference into -pi..pi, since atan2 jumps at 180 degrees. With mid at
            // 180, a point at -170 gives 10 rather than -350.
            float delta = std::remainder(a - mid, 2 * Mathf::PI);
            if (std::fabs(delta) <= halfSpan) return std::fabs(q.magnitude() - radius) - thickness * 0.5f;
            // Beyond the ends: round caps.
            float end = delta > 0 ? mid + halfSpan : mid - halfSpan;
            // The sign of delta picks the nearer end, and the cap is a disc of half the thickness
            // centred there on the band's middle line.
            Vector2 e = c + Vector2(std::cos(end), std::sin(end)) * radius;
            return (p - e).magnitude() - thickness * 0.5f;
        },
        Rect(c.x - outer, c.y - outer, 2 * outer, 2 * outer), paint);
}

// Visits the whole canvas, because pixels outside the shape must lose their alpha too. The
// distance is in the current drawing units, and successive masks multiply.
void Painter::Mask(const Distance& distance) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Vector2 p{(x + 0.5f) / scale_, (y + 0.5f) / scale_};
            pixels_[static_cast<size_t>(y) * width_ + x].a *= Mathf::Clamp01(0.5f - distance(p) * scale_);
        }
}

RgbaImage Painter::ToImage() const {
    RgbaImage image{width_, height_, std::vector<uint8_t>(pixels_.size() * 4)};
    for (size_t i = 0; i < pixels_.size(); ++i) {
        Color32 c = pixels_[i];
        // Copies the four channel bytes as they lie in Color32, so its layout must match the
        // image's RGBA order.
        std::memcpy(&image.pixels[i * 4], &c, 4);
    }
    return image;
}

std::shared_ptr<Texture2D> Painter::ToTexture() const {
    auto tex = std::make_shared<Texture2D>(width_, height_, TextureFormat::RGBA32);
    std::vector<Color32> px(pixels_.size());
    for (size_t i = 0; i < px.size(); ++i) px[i] = pixels_[i];
    tex->SetPixels32(px);
    // Clamping keeps filtering at one border from blending in the opposite one.
    tex->SetWrapMode(TextureWrapMode::Clamp);
    tex->Apply();
    return tex;
}

std::shared_ptr<Sprite> Painter::ToSprite(float pixelsPerUnit, Vector2 pivot, Vector4 border) const {
    // pixelsPerUnit here sizes the finished sprite and is independent of the canvas drawing scale.
    // Each call builds a new texture.
    return Sprite::Create(ToTexture(), Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)), pivot,
                          pixelsPerUnit, border);
}

}  // namespace engine
