#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

float WidthCurve::Evaluate(float t, float startWidth, float endWidth) const {
    if (keys.empty()) return startWidth + (endWidth - startWidth) * std::clamp(t, 0.f, 1.f);
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].x) {
            float span = keys[i].x - keys[i - 1].x;
            float f = span > 0.f ? (t - keys[i - 1].x) / span : 1.f;
            return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * f;
        }
    return keys.back().y;
}

namespace {

struct StripPoint {
    Vector3 position;
    float width;
    Color32 color;
    float u;
};

// A camera-facing (or z-facing) ribbon through world-space points.
void BuildStrip(const std::vector<StripPoint>& pts, bool loop, const RenderView& view, LineAlignment alignment,
                const Vector3& alignNormal, Material* material, const DrawSort& sort, DrawList& out) {
    size_t n = pts.size();
    if (n < 2) return;
    std::vector<BatchVertex> verts;
    std::vector<uint32_t> idx;
    verts.reserve((n + 1) * 2);
    idx.reserve((n + 1) * 6);
    size_t count = loop ? n + 1 : n;
    for (size_t k = 0; k < count; ++k) {
        size_t i = k % n;
        const StripPoint& p = pts[i];
        Vector3 prev = (i > 0) ? pts[i - 1].position : (loop ? pts[n - 1].position : p.position);
        Vector3 next = (i + 1 < n) ? pts[i + 1].position : (loop ? pts[0].position : p.position);
        Vector3 tangent = (next - prev).normalized();
        if (tangent.sqrMagnitude() < 1e-12f) tangent = Vector3::right;
        Vector3 facing = alignment == LineAlignment::View
                             ? (view.orthographic ? view.forward : (p.position - view.position).normalized())
                             : alignNormal;
        Vector3 side = Vector3::Cross(tangent, facing).normalized();
        if (side.sqrMagnitude() < 1e-12f) side = view.up;
        float half = p.width * 0.5f;
        float u = (loop && k == n) ? 1.f : p.u;
        BatchVertex a, b;
        a.position = p.position - side * half;
        b.position = p.position + side * half;
        a.color = b.color = p.color;
        a.uv = Vector2(u, 0.f);
        b.uv = Vector2(u, 1.f);
        verts.push_back(a);
        verts.push_back(b);
    }
    for (uint32_t k = 0; k + 1 < count; ++k) {
        uint32_t a = k * 2, b = a + 1, c = a + 3, d = a + 2;
        idx.insert(idx.end(), {a, b, c, a, c, d});
    }
    out.DrawTriangles(verts, idx, material, nullptr, sort);
}

std::vector<float> Fractions(const std::vector<Vector3>& pts, bool loop, float* totalOut) {
    std::vector<float> f(pts.size(), 0.f);
    float total = 0.f;
    for (size_t i = 1; i < pts.size(); ++i) {
        total += Vector3::Distance(pts[i - 1], pts[i]);
        f[i] = total;
    }
    if (loop && pts.size() > 1) total += Vector3::Distance(pts.back(), pts.front());
    for (float& x : f) x = total > 0.f ? x / total : 0.f;
    if (totalOut) *totalOut = total;
    return f;
}

float TexU(LineTextureMode mode, float fraction, float total, float width, size_t index, size_t count) {
    switch (mode) {
        case LineTextureMode::Tile:
            return width > 0.f ? fraction * total / width : fraction;
        case LineTextureMode::DistributePerSegment:
            return count > 1 ? static_cast<float>(index) / (count - 1) : 0.f;
        case LineTextureMode::RepeatPerSegment:
            return static_cast<float>(index);
        default:
            return fraction;
    }
}

}  // namespace

// ---- LineRenderer ----

void LineRenderer::SetPositionCount(int count) { positions_.resize(std::max(0, count), Vector3::zero); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("[LineRenderer] SetPosition index " + std::to_string(index) + " out of range (" +
                   std::to_string(positionCount()) + " positions)");
        return;
    }
    positions_[index] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return positions_[index];
}

void LineRenderer::SetPositions(std::span<const Vector3> points) { positions_.assign(points.begin(), points.end()); }

void LineRenderer::SetStartColor(const Color& c) {
    Color end = endColor();
    colorGradient.SetKeys({{c, 0.f}, {end, 1.f}}, {{c.a, 0.f}, {end.a, 1.f}});
}

void LineRenderer::SetEndColor(const Color& c) {
    Color start = startColor();
    colorGradient.SetKeys({{start, 0.f}, {c, 1.f}}, {{start.a, 0.f}, {c.a, 1.f}});
}

Bounds LineRenderer::LocalBounds() const {
    if (positions_.empty()) return {};
    Bounds b(positions_[0], Vector3::zero);
    for (const Vector3& p : positions_) b.Encapsulate(p);
    float w = std::max(startWidth, endWidth) * widthMultiplier;
    b.Expand(w);
    return b;
}

Bounds LineRenderer::bounds() const { return useWorldSpace ? LocalBounds() : Renderer::bounds(); }

void LineRenderer::Submit(const RenderView& view, DrawList& out) {
    if (positions_.size() < 2) return;
    std::vector<Vector3> world = positions_;
    if (!useWorldSpace) {
        Matrix4x4 m = transform()->localToWorldMatrix();
        for (Vector3& p : world) p = m.MultiplyPoint3x4(p);
    }
    float total = 0.f;
    auto frac = Fractions(world, loop, &total);
    std::vector<StripPoint> pts(world.size());
    for (size_t i = 0; i < world.size(); ++i) {
        float t = frac[i];
        float w = widthCurve.Evaluate(t, startWidth, endWidth) * widthMultiplier;
        pts[i] = {world[i], w, Color32(colorGradient.Evaluate(t)),
                  TexU(textureMode, t, total, startWidth * widthMultiplier, i, world.size())};
    }
    BuildStrip(pts, loop, view, alignment, transform()->forward(), MaterialForDraw(0, "Sprites/Default"), MakeSort(),
               out);
}

// ---- TrailRenderer ----

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Renderer(other),
      time(other.time),
      minVertexDistance(other.minVertexDistance),
      emitting(other.emitting),
      autodestruct(other.autodestruct),
      startWidth(other.startWidth),
      endWidth(other.endWidth),
      widthMultiplier(other.widthMultiplier),
      widthCurve(other.widthCurve),
      colorGradient(other.colorGradient),
      numCornerVertices(other.numCornerVertices),
      numCapVertices(other.numCapVertices),
      alignment(other.alignment),
      textureMode(other.textureMode) {}

void TrailRenderer::SetStartColor(const Color& c) {
    Color end = endColor();
    colorGradient.SetKeys({{c, 0.f}, {end, 1.f}}, {{c.a, 0.f}, {end.a, 1.f}});
}

void TrailRenderer::SetEndColor(const Color& c) {
    Color start = startColor();
    colorGradient.SetKeys({{start, 0.f}, {c, 1.f}}, {{start.a, 0.f}, {c.a, 1.f}});
}

void TrailRenderer::AddPosition(const Vector3& p) { points_.push_back({p, Time::timeAsDouble()}); }

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    points_.clear();
}

void TrailRenderer::PrepareFrame() {
    double now = Time::timeAsDouble();
    bool had = !points_.empty();
    while (!points_.empty() && now - points_.front().born > time) points_.erase(points_.begin());
    if (emitting && transform()) {
        Vector3 p = transform()->position();
        if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
            points_.push_back({p, now});
    }
    if (autodestruct && had && points_.empty() && !emitting && gameObject()) Object::Destroy(gameObject());
}

Bounds TrailRenderer::LocalBounds() const { return bounds(); }

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return transform() ? Bounds(transform()->position(), Vector3::zero) : Bounds();
    Bounds b(points_[0].position, Vector3::zero);
    for (const Point& p : points_) b.Encapsulate(p.position);
    if (transform()) b.Encapsulate(transform()->position());
    b.Expand(std::max(startWidth, endWidth) * widthMultiplier);
    return b;
}

void TrailRenderer::Submit(const RenderView& view, DrawList& out) {
    std::vector<Vector3> world;
    std::vector<double> born;
    world.reserve(points_.size() + 1);
    double now = Time::timeAsDouble();
    // Newest first: the head is the object itself while it emits.
    if (emitting && transform()) {
        Vector3 head = transform()->position();
        if (points_.empty() || Vector3::Distance(points_.back().position, head) > 1e-5f) {
            world.push_back(head);
            born.push_back(now);
        }
    }
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        world.push_back(it->position);
        born.push_back(it->born);
    }
    if (world.size() < 2) return;
    float total = 0.f;
    auto frac = Fractions(world, false, &total);
    std::vector<StripPoint> pts(world.size());
    for (size_t i = 0; i < world.size(); ++i) {
        float age = time > 0.f ? static_cast<float>((now - born[i]) / time) : 1.f;
        float t = std::clamp(age, 0.f, 1.f);
        float w = widthCurve.Evaluate(t, startWidth, endWidth) * widthMultiplier;
        pts[i] = {world[i], w, Color32(colorGradient.Evaluate(t)),
                  TexU(textureMode, frac[i], total, startWidth * widthMultiplier, i, world.size())};
    }
    BuildStrip(pts, false, view, alignment, transform()->forward(), MaterialForDraw(0, "Sprites/Default"), MakeSort(),
               out);
}

}  // namespace engine
