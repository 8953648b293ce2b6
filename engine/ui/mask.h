#pragma once
// Masks clip their children to their rectangle, in drawing and in hits. Mask goes with a graphic on
// the same object (whose rect is the mask; showMaskGraphic false hides that graphic itself);
// RectMask2D needs none. Both clip to the rectangle's bounds on the canvas.
#include "engine/math/math.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Graphic;

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    Mask() = default;
    Mask(const Mask& other) = default;

    bool showMaskGraphic = true;

    Graphic* graphic() const;
    // Enabled and with a graphic to mask by.
    bool MaskEnabled() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    void Awake() override;
};

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D& other) = default;

    Vector4 padding;  // left, bottom, right, top; positive shrinks the clip
    // The clip rectangle in the mask's local space.
    Rect clipRect() const;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    void Awake() override;
};

}  // namespace engine
