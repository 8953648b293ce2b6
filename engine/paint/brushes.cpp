/*
 * Turns brush settings into paint calls and spreads stamps evenly along a drag. A trigger's Fire()
 * hands its own position to a sphere brush's PaintAt(), which builds a brush value and passes it
 * to the target mesh. The stroke helper is separate: it keeps the last point and the distance
 * since the last stamp, and hands positions to a callback.
 */
#include "engine/paint/brushes.h"

#include <cmath>

#include "engine/paint/paint_raster.h"

namespace engine {

void SphereBrush::SetTarget(Ref<PaintableTexture> texture, Ref<PaintableMesh> mesh) {
    targetTexture = texture;
    targetMesh = mesh;
}

PaintBrush SphereBrush::brush() const {
    PaintBrush b = PaintBrush::Sphere(radius, color);
    b.blend = blend;
    b.opacity = opacity;
    b.hardness = hardness;
    return b;
}

bool SphereBrush::PaintAt(const Vector3& point) {
    if (!isActiveAndEnabled()) return false;
    PaintableTexture* texture = targetTexture.get();
    PaintableMesh* mesh = targetMesh.get();
    if (!texture || !mesh) {
        PaintWarnOnce("[SphereBrush] '" + name() + "' has no target texture or mesh; nothing is painted");
        return false;
    }
    return mesh->PaintTextureAtPoint(*texture->paintTexture(), brush(), point);
}

bool BrushTrigger::Fire() {
    if (!isActiveAndEnabled()) return false;
    SphereBrush* b = brush ? brush.get() : GetComponent<SphereBrush>();
    if (!b) {
        PaintWarnOnce("[BrushTrigger] '" + name() + "' has no brush; nothing is painted");
        return false;
    }
    return b->PaintAt(transform()->position());
}

void BrushStroke::Begin(const Vector3& point, const Emit& emit) {
    last_ = point;
    carried_ = 0.f;
    active_ = true;
    if (emit) emit(point);
}

void BrushStroke::MoveTo(const Vector3& point, const Emit& emit) {
    if (!active_) {
        Begin(point, emit);
        return;
    }
    // A zero, negative or NaN spacing becomes 1e-6, so `at` still advances in the loop.
    float step = spacing > 1e-6f ? spacing : 1e-6f;
    Vector3 d = point - last_;
    float length = d.magnitude();
    // The negated test also catches NaN. A finger at rest returns here with last_ and carried_
    // unchanged.
    if (!(length > 0.f) || !std::isfinite(length)) return;
    Vector3 dir = d / length;
    // The next stamp lies one spacing after the last stamp; carried_ is how far past it we already are.
    float at = step - carried_;
    int guard = 0;
    while (at <= length && guard++ < 100000) {
        if (emit) emit(last_ + dir * at);
        at += step;
    }
    // at - step is the last stamp's place on this segment. With spacing 4, a move of 10 stamps at
    // 4 and 8 and carries 2; the next move then stamps after 2 more units.
    carried_ = length - (at - step);
    last_ = point;
}

}  // namespace engine
