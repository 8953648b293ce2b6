/*
 * Moves a content rect behind a view rect in response to drags, wheel input and normalized
 * positions, and keeps it gliding or springing back between events. The handlers and LateUpdate
 * share cached view and content bounds, both in the view's local space, and the correction for
 * leaving the view is computed from that cache. The bounds must therefore be refreshed before an
 * offset is asked for, and again after the content moves. Drag events set the position directly.
 * LateUpdate derives velocity from that movement, applies it after release and reports changes to
 * listeners.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Copies settings and references only. Velocity, the drag in progress, the cached bounds and the
// previous-frame data are left out, so a copy does not continue the source's motion.
ScrollRect::ScrollRect(const ScrollRect& other)
    : UIBehaviour(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity),
      onValueChanged(other.onValueChanged) {}

// Without a separate viewport, the object's own rect serves as the view.
RectTransform* ScrollRect::viewRect() const {
    if (viewport) return viewport.get();
    return rectTransform();
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0.f) return 0.f;
    return (1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize * Mathf::Sign(overStretching);
}

// All four corners are converted and not just two opposite ones, because content rotated against
// the view can have its extremes at any corner. Without content the result is an empty box at the
// origin.
Bounds ScrollRect::GetBounds() const {
    if (!content) return Bounds(Vector3::zero, Vector3::zero);
    RectTransform* view = viewRect();
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Matrix4x4 toView = view->worldToLocalMatrix();
    Vector3 vmin(1e30f, 1e30f, 1e30f), vmax(-1e30f, -1e30f, -1e30f);
    for (auto& c : corners) {
        Vector3 p = toView.MultiplyPoint3x4(c);
        vmin = Vector3::Min(vmin, p);
        vmax = Vector3::Max(vmax, p);
    }
    Bounds b;
    b.SetMinMax(vmin, vmax);
    return b;
}

// Refreshes both cached boxes. Call it after anything that moves or resizes the content or view,
// since the offset calculation reads only the cache.
void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = Bounds(Vector3(vr.center().x, vr.center().y, 0.f), Vector3(vr.width, vr.height, 0.f));
    contentBounds_ = GetBounds();
    if (!content) return;
    // Content smaller than the view is treated as view-sized, placed by its pivot.
    Vector3 size = contentBounds_.size();
    Vector3 center = contentBounds_.center;
    Vector2 pivot = content->pivot();
    Vector3 excess = viewBounds_.size() - size;
    if (excess.x > 0.f) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    // With a view spanning -200..200 and content 100 high at its top (centre 150, pivot y 1), the
    // excess is 300. The centre moves by 300 * 0.5 to 0 and the height becomes 400, so the box
    // matches the view and top-aligned content is left where it is.
    if (excess.y > 0.f) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_.center = center;
    contentBounds_.SetSize(size);
}

// Returns the correction to add to a move of delta so that no gap opens, or zero when the move is
// allowed. Because the cached content box is never smaller than the view, at most one side of an
// axis can show a gap, so one correction per axis is enough.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector3 mn = contentBounds_.min(), mx = contentBounds_.max();
    // The content may not leave a gap inside the view on either side.
    if (horizontal) {
        float lo = mn.x + delta.x, hi = mx.x + delta.x;
        float maxOffset = viewBounds_.max().x - hi;
        float minOffset = viewBounds_.min().x - lo;
        // Negative means the content's left edge has moved inside the view. For a view of
        // -200..200, content of -300..300 and a delta of 150, the edge lands at -150 and the
        // correction is -50.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float lo = mn.y + delta.y, hi = mx.y + delta.y;
        float maxOffset = viewBounds_.max().y - hi;
        float minOffset = viewBounds_.min().y - lo;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// An axis with scrolling switched off keeps its current coordinate, whatever the caller computed
// for it.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!content) return;
    Vector2 current = content->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    velocity = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActive() || !content) return;
    UpdateBounds();
    pointerStartLocalCursor_ = Vector2::zero;
    // The pointer is stored in the view's space, not the content's, because the content moves
    // during the drag and would shift its own reference.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                             eventData.pressEventCamera(), pointerStartLocalCursor_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != InputButton::Left || !IsActive() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    UpdateBounds();
    // Computed from the drag's start and not added up per event, so rounding and edge corrections
    // do not accumulate, and the content lines up with the pointer again when it returns.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // Adding the offset has put the content exactly at the edge. Elastic movement then gives part
    // of the pull back: 100 past the edge of a 400 view shows as about 48.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.f) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0.f) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !content) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // Wheel down scrolls the content up.
    delta.y *= -1.f;
    // With a single scroll axis, the stronger wheel component drives it, so a sideways wheel can
    // still scroll a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.f;
    }
    // Notches count in views, not content units: the same wheel turn reads alike on every canvas scale.
    const Vector2 notch(viewBounds_.size().x * kNotchShareOfView, viewBounds_.size().y * kNotchShareOfView);
    Vector2 position = content->anchoredPosition() + Vector2(delta.x * notch.x, delta.y * notch.y) * scrollSensitivity;
    // Only clamped movement is corrected here. Elastic content may pass the edge and is pulled
    // back by LateUpdate.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    // The content's first layout must exist before its bounds mean anything.
    if (!hasRebuiltLayout_ && !UISystemOf(this).performingLayout()) {
        hasRebuiltLayout_ = true;
        Canvas::ForceUpdateCanvases();
    }
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero);
    if (!dragging_ && (offset != Vector2::zero || velocity != Vector2::zero) && dt > 0.f) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Decided per axis: one can spring back to the edge while the other still glides.
            if (movementType == MovementType::Elastic && offset[axis] != 0.f) {
                float speed = velocity[axis];
                float smooth = elasticity;
                position[axis] = Mathf::SmoothDamp(content->anchoredPosition()[axis],
                                                   content->anchoredPosition()[axis] + offset[axis], speed, smooth,
                                                   Mathf::Infinity, dt);
                if (std::fabs(speed) < 1.f) speed = 0.f;
                velocity[axis] = speed;
            } else if (inertia) {
                // The deceleration rate is the share of velocity left after one second, whatever
                // the frame rate. At 0.25, a speed of 1000 falls to 250 in one step of a second or
                // in two half-second steps.
                velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity[axis]) < 1.f) velocity[axis] = 0.f;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0.f;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - content->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.f) {
        // The previous position still holds the last recorded value, since it is updated only at
        // the end of this method. Blending by dt * 10 smooths jitter: a 0.02 second frame moves
        // the velocity 20 percent of the way.
        Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
        velocity = Vector2::Lerp(velocity, newVelocity, dt * 10.f);
    }
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        content->anchoredPosition() != prevPosition_) {
        // The first pass after enabling only records a baseline, so listeners are not called for
        // it.
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2::zero;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().x > contentBounds_.min().x ? 1.f : 0.f;
    return (viewBounds_.min().x - contentBounds_.min().x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().y > contentBounds_.min().y ? 1.f : 0.f;
    return (viewBounds_.min().y - contentBounds_.min().y) / (cs - vs);
}

// Places the content so that the given share of its hidden length lies before the view's lower
// edge. With the view at -200..200, content at -300..500 and value 1, the content's minimum must
// be -600, so it moves by -300. The value is not limited to 0..1, and the horizontal and vertical
// switches are not consulted.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content) return;
    UpdateBounds();
    float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    float contentMin = viewBounds_.min()[axis] - value * hidden;
    Vector3 local = content->localPosition();
    float newLocal = local[axis] + contentMin - contentBounds_.min()[axis];
    if (std::fabs(local[axis] - newLocal) > 0.01f) {
        local[axis] = newLocal;
        content->SetLocalPosition(local);
        // Stops any glide on this axis, which would otherwise carry the content away from the
        // position just set.
        velocity[axis] = 0.f;
        UpdateBounds();
    }
}

// Forgets the recorded state, so the next LateUpdate forces the layout again and takes a new
// baseline.
void ScrollRect::OnEnable() {
    hasPrev_ = false;
    hasRebuiltLayout_ = false;
    if (content) UpdateBounds();
}

// Ends a drag that may not get its end event while disabled, and drops leftover speed so that
// nothing moves on re-enabling.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = Vector2::zero;
}

}  // namespace engine
