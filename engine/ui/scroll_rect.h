#pragma once
// ScrollRect: drags a content rect inside a viewport (its own rect when unset), horizontally and/or
// vertically. Elastic movement lets the content overshoot and springs back, clamped movement stops
// at the edges, unrestricted does neither; after a drag the content keeps its velocity, decaying by
// decelerationRate per second. Movement runs in LateUpdate on unscaled time.
#include "engine/ui/event_interfaces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    using ScrollRectEvent = UIEvent<Vector2>;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    // A wheel notch moves the content a tenth of the view along each axis, times this.
    float scrollSensitivity = 1.f;
    static constexpr float kNotchShareOfView = 0.1f;
    // Content units per second.
    Vector2 velocity;
    ScrollRectEvent onValueChanged;

    // 0..1 per axis: (0, 0) shows the content's bottom-left, (1, 1) its top-right.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void StopMovement() { velocity = Vector2::zero; }
    bool dragging() const { return dragging_; }
    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Recomputes the view and content bounds (done before every move).
    void UpdateBounds();
    Bounds viewBounds() const { return viewBounds_; }
    Bounds contentBounds() const { return contentBounds_; }

private:
    void SetNormalizedPosition(float value, int axis);
    void SetContentAnchoredPosition(Vector2 position);
    Vector2 CalculateOffset(Vector2 delta) const;
    Bounds GetBounds() const;
    void UpdatePrevData();
    static float RubberDelta(float overStretching, float viewSize);

    Bounds viewBounds_;
    Bounds contentBounds_;
    Bounds prevViewBounds_;
    Bounds prevContentBounds_;
    Vector2 prevPosition_;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    bool dragging_ = false;
    bool hasPrev_ = false;
    bool hasRebuiltLayout_ = false;
};

}  // namespace engine
