#pragma once
// Brush components and the drag helper.
//
// SphereBrush: a world-space sphere brush whose target (a paint layer and the mesh it is painted on)
// can be changed at run time; its colour, blending, opacity, hardness and radius are settings.
// PaintAt(point) paints the target where the sphere around the point meets the mesh.
// BrushTrigger: Fire() applies a brush once at the trigger's own world position (the brush on the
// trigger's object when `brush` is empty). A disabled or inactive brush or trigger paints nothing.
//
// BrushStroke: stamps evenly along a drag that arrives one point per frame, so a fast finger leaves
// a line instead of dots. It works on any points: world positions or texel positions (z = 0).
//
//   auto* sphere = machine->AddComponent<engine::SphereBrush>();
//   sphere->radius = 0.3f;
//   sphere->SetTarget(carpet.soapLayer, carpet.soapMesh);
//   auto* nozzle = machine->AddComponent<engine::BrushTrigger>();
//   nozzle->Fire();                                     // once per move step of the machine
//
//   engine::BrushStroke stroke;                         // in a drawing behaviour
//   stroke.spacing = 4.f;                               // texels between stamps
//   stroke.Begin(texelAtTouch, [&](engine::Vector3 p) { layer->Stamp(brush, {p.x, p.y}); });
//   stroke.MoveTo(texelAtTouch, ...);                   // each frame while the finger moves
//   stroke.End();
#include <functional>

#include "engine/core/core.h"
#include "engine/paint/paint_brush.h"
#include "engine/paint/paintable.h"

namespace engine {

class SphereBrush : public Behaviour {
public:
    SphereBrush() = default;
    SphereBrush(const SphereBrush&) = default;

    Color color = Color::white;
    PaintBlend blend = PaintBlend::Normal;
    float opacity = 1.f;
    float hardness = 1.f;
    float radius = 0.1f;  // world units
    Ref<PaintableTexture> targetTexture;
    Ref<PaintableMesh> targetMesh;

    void SetTarget(Ref<PaintableTexture> texture, Ref<PaintableMesh> mesh);
    // The brush as a value, for the calls that take one.
    PaintBrush brush() const;
    // True when a texel changed.
    bool PaintAt(const Vector3& point);
    bool Paint() { return PaintAt(transform()->position()); }
};

class BrushTrigger : public Behaviour {
public:
    BrushTrigger() = default;
    BrushTrigger(const BrushTrigger&) = default;

    Ref<SphereBrush> brush;  // empty: the SphereBrush on this object
    // Applies the brush once at this trigger's world position; true when a texel changed.
    bool Fire();
};

class BrushStroke {
public:
    using Emit = std::function<void(const Vector3&)>;
    // Distance between stamps, in the units of the points.
    float spacing = 1.f;

    // Stamps once at the first point.
    void Begin(const Vector3& point, const Emit& emit);
    // Stamps along the way from the last point, carrying the distance left over to the next move.
    void MoveTo(const Vector3& point, const Emit& emit);
    void End() { active_ = false; }
    bool active() const { return active_; }
    const Vector3& last() const { return last_; }

private:
    Vector3 last_;
    float carried_ = 0.f;
    bool active_ = false;
};

}  // namespace engine
