#include "engine/paint/surfaces.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/paint/paint_raster.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

bool ScreenPointToSurfaceUV(GameObject* surface, const Camera* camera, Vector2 screenPoint, Vector2& uv) {
    if (!surface || !camera) return false;
    Ray ray = camera->ScreenPointToRay(screenPoint);
    if (auto* mesh = surface->GetComponent<PaintableMesh>()) {
        MeshHit hit;
        Vector3 start = ray.GetPoint(camera->nearClipPlane), end = ray.GetPoint(camera->farClipPlane);
        if (!mesh->Raycast(start, end, hit)) return false;
        uv = hit.uv;
        return true;
    }
    auto* sr = surface->GetComponent<SpriteRenderer>();
    if (!sr || !sr->sprite()) return false;
    // The sprite's quad lies in its object's local z = 0 plane.
    Matrix4x4 toLocal = surface->transform()->worldToLocalMatrix();
    Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    Vector3 d = toLocal.MultiplyPoint3x4(ray.origin + ray.direction) - o;
    if (std::fabs(d.z) < 1e-12f) return false;
    float t = -o.z / d.z;
    if (t < 0.f) return false;
    Vector3 q = o + d * t;
    if (sr->flipX) q.x = -q.x;
    if (sr->flipY) q.y = -q.y;
    const auto& corners = sr->sprite()->vertices();
    const auto& uvs = sr->sprite()->uv();
    float w = corners[2].x - corners[0].x, h = corners[2].y - corners[0].y;
    if (std::fabs(w) < 1e-12f || std::fabs(h) < 1e-12f) return false;
    float fx = (q.x - corners[0].x) / w, fy = (q.y - corners[0].y) / h;
    if (fx < 0.f || fx > 1.f || fy < 0.f || fy > 1.f) return false;
    uv = Vector2(uvs[0].x + (uvs[2].x - uvs[0].x) * fx, uvs[0].y + (uvs[2].y - uvs[0].y) * fy);
    return true;
}

// ---- PaintSurfaceBase ----

PaintSurfaceBase::PaintSurfaceBase(const PaintSurfaceBase& other)
    : Behaviour(other),
      camera(other.camera),
      brushSize(other.brushSize),
      hardness(other.hardness),
      opacity(other.opacity),
      spacing(other.spacing) {}

PaintableTexture* PaintSurfaceBase::layer() { return GetComponent<PaintableTexture>(); }

void PaintSurfaceBase::EndStrokes() { fingers_.clear(); }

void PaintSurfaceBase::PaintTouches(const PaintBrush& brush) {
    PaintableTexture* paint = layer();
    if (!paint) {
        PaintWarnOnce("[PaintSurface] '" + name() + "' has no PaintableTexture to paint on");
        return;
    }
    const Camera* cam = camera ? camera.get() : Camera::main();
    if (!cam) {
        PaintWarnOnce("[PaintSurface] '" + name() + "' has no camera to map touches with");
        return;
    }
    PaintTexture& tex = *paint->paintTexture();
    auto stamp = [&](const Vector3& p) { tex.Stamp(brush, Vector2(p.x, p.y)); };
    float step = std::max(1.f, std::min(brush.size.x, brush.size.y) * std::max(spacing, 0.01f));
    for (const Touch& touch : Input::touches()) {
        auto it =
            std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == touch.fingerId; });
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            if (it != fingers_.end()) fingers_.erase(it);
            continue;
        }
        Vector2 uv;
        if (!ScreenPointToSurfaceUV(gameObject(), cam, touch.position, uv)) {
            // Off the surface: the stroke breaks, so coming back does not draw across the gap.
            if (it != fingers_.end()) it->stroke.End();
            continue;
        }
        Vector2 texel = tex.UVToTexel(uv);
        Vector3 point(texel.x, texel.y, 0.f);
        if (it == fingers_.end()) {
            fingers_.push_back(Finger{touch.fingerId, {}});
            it = fingers_.end() - 1;
        }
        it->stroke.spacing = step;
        if (it->stroke.active())
            it->stroke.MoveTo(point, stamp);
        else
            it->stroke.Begin(point, stamp);
    }
    // Fingers that vanished without an end phase (a reset of the input) end here.
    auto touches = Input::touches();
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [&](const Finger& f) {
                                      return std::none_of(touches.begin(), touches.end(),
                                                          [&](const Touch& t) { return t.fingerId == f.id; });
                                  }),
                   fingers_.end());
}

// ---- FingerPaintSurface ----

void FingerPaintSurface::Clear() {
    if (auto* paint = layer()) paint->Clear();
}

void FingerPaintSurface::OnEnable() {
    EndStrokes();
    Clear();
}

void FingerPaintSurface::OnDisable() { EndStrokes(); }

void FingerPaintSurface::Update() {
    PaintBrush brush = PaintBrush::Round(eraserMode ? eraserSize : brushSize, Color(paintColor));
    brush.hardness = hardness;
    brush.opacity = opacity;
    brush.blend = eraserMode ? PaintBlend::Erase : PaintBlend::Normal;
    PaintTouches(brush);
}

// ---- ScratchCard ----

ScratchCard::ScratchCard() {
    brushSize = 48.f;
    hardness = 0.5f;
}

ScratchCard::ScratchCard(const ScratchCard& other)
    : PaintSurfaceBase(other), inputEnabled(other.inputEnabled), progressInterval(other.progressInterval) {}

void ScratchCard::Awake() {
    if (auto* paint = layer()) coverAtStart_ = paint->paintTexture()->Coverage();
}

void ScratchCard::ResetCard() {
    if (auto* paint = layer()) {
        paint->Clear();
        coverAtStart_ = paint->paintTexture()->Coverage();
    }
    progress_ = 0.f;
    measuredVersion_ = 0;
    measuredAt_ = -1e30;
}

float ScratchCard::progress() {
    PaintableTexture* paint = layer();
    if (!paint) return progress_;
    PaintTexture& tex = *paint->paintTexture();
    if (coverAtStart_ < 0) coverAtStart_ = tex.Coverage();
    double now = Time::unscaledTimeAsDouble();
    if (tex.version() != measuredVersion_ && (now - measuredAt_ >= progressInterval || now < measuredAt_)) {
        measuredVersion_ = tex.version();
        measuredAt_ = now;
        // Nothing to scratch off counts as done.
        progress_ =
            coverAtStart_ <= 0 ? 1.f : std::clamp(static_cast<float>(1.0 - tex.Coverage() / coverAtStart_), 0.f, 1.f);
    }
    return progress_;
}

void ScratchCard::Update() {
    if (!inputEnabled) {
        EndStrokes();
        return;
    }
    PaintBrush brush = PaintBrush::Round(brushSize, Color::white);
    brush.hardness = hardness;
    brush.opacity = opacity;
    brush.blend = PaintBlend::Erase;
    PaintTouches(brush);
}

}  // namespace engine
