/*
 * Decides whether a screen point may hit what lies under a mask, by testing it against the mask's
 * rectangle. Both masks answer through RectTransformUtility, and RectMask2D first shrinks its rect
 * by the padding.
 */
#include "engine/ui/mask.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_cast.h"
#include "engine/ui/ui_internal.h"

namespace engine {

Graphic* Mask::graphic() const { return ui_detail::Find<Graphic>(gameObject()); }

bool Mask::MaskEnabled() const {
    Graphic* g = graphic();
    return IsActive() && g && g->enabled();
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    // A disabled mask vetoes nothing, so its children take hits everywhere.
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

void Mask::Awake() { ui_detail::EnsureRectTransform(gameObject()); }

Rect RectMask2D::clipRect() const {
    auto* rt = rectTransform();
    if (!rt) return Rect::zero;
    Rect r = rt->rect();
    // A rect from -100 to 100 in x with padding.x 10 and padding.z 20 clips to -90 to 80.
    return Rect::MinMaxRect(r.xMin() + padding.x, r.yMin() + padding.y, r.xMax() - padding.z, r.yMax() - padding.w);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera, local))
        return false;
    Rect r = clipRect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

void RectMask2D::Awake() { ui_detail::EnsureRectTransform(gameObject()); }

}  // namespace engine
