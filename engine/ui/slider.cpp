/*
 * Maps a number in a range to anchor positions and maps pointer positions back to that number.
 * Value changes go through Set, which clamps, stores, redraws and then optionally notifies.
 * Dragging converts the pointer to a 0..1 share of the track and enters by the same route, so
 * listeners hear drags as they hear SetValue. OnPointerDown must run before OnDrag, since it sets
 * the grab offset that UpdateDrag subtracts.
 */
#include "engine/ui/slider.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_cast.h"

namespace engine {

Slider::Slider(const Slider& other)
    : Selectable(other),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      onValueChanged(other.onValueChanged),
      direction_(other.direction_),
      minValue_(other.minValue_),
      maxValue_(other.maxValue_),
      wholeNumbers_(other.wholeNumbers_),
      value_(other.value_) {}

float Slider::ClampValue(float input) const {
    float v = Mathf::Clamp(input, minValue_, maxValue_);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

float Slider::value() const { return wholeNumbers_ ? Mathf::Round(value_) : value_; }

float Slider::normalizedValue() const {
    // Equal bounds leave no span to divide by, so the slider reads as empty. Otherwise, 15 in
    // 10..30 gives 0.25.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.f;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::SetDirection(Direction d) {
    if (direction_ == d) return;
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    if (minValue_ == v) return;
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet its share of the range has moved: value 5
    // in 0..10 sits at 0.5, and raising the minimum to 2 puts it at 0.375.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    if (wholeNumbers_ == on) return;
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::Set(float input, bool sendCallback) {
    float v = ClampValue(input);
    if (value_ == v) return;
    // Stored before the callback, so a listener reads the new value, and one that sets the same
    // value again stops at the test above instead of recursing.
    value_ = v;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float nv = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 amin = Vector2::zero, amax = Vector2::one;
        Image* img = ui_detail::Find<Image>(fill->gameObject());
        // A filled image shows the value through fillAmount and keeps its anchors at full size.
        // Other fills are resized by their anchors: at 0.25 from right to left, the fill spans
        // 0.75 to 1.
        if (img && img->type == Image::Type::Filled) {
            img->fillAmount = nv;
        } else if (reverseValue()) {
            amin[a] = 1.f - nv;
        } else {
            amax[a] = nv;
        }
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 amin = Vector2::zero, amax = Vector2::one;
        // Equal anchors on the slider's axis pin the handle to a point; on the other axis it
        // stretches over its parent.
        amin[a] = amax[a] = reverseValue() ? 1.f - nv : nv;
        handle->SetAnchors(amin, amax);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera) {
    RectTransform* clickRect = nullptr;
    // The track is the handle's parent, or the fill's parent when there is no usable one. With
    // neither, dragging does nothing.
    if (handleRect) clickRect = ui_detail::Cast<RectTransform>(handleRect->parent());
    if (!clickRect && fillRect) clickRect = ui_detail::Cast<RectTransform>(fillRect->parent());
    if (!clickRect) return;
    Rect r = clickRect->rect();
    int a = axis();
    // A collapsed track would mean dividing by zero, so the value stays as it is.
    if (r.size()[a] <= 0.f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData.position, camera, local)) return;
    local -= r.position();
    // On a track 200 wide, a pointer 60 from the start with a grab offset of 10 gives 0.25, or
    // 0.75 when reversed.
    float v = Mathf::Clamp01((local - offset_)[a] / r.size()[a]);
    SetNormalizedValue(reverseValue() ? 1.f - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    offset_ = Vector2::zero;
    const Camera* cam = eventData.pressEventCamera();
    Vector2 pressPoint = eventData.pointerPressRaycast.screenPosition;
    // Grabbing the handle only records where it was held, so the value doesn't jump. A press
    // elsewhere moves the value at once, with a zero offset.
    if (handleRect && RectTransformUtility::RectangleContainsScreenPoint(handleRect.get(), pressPoint, cam)) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handleRect.get(), pressPoint, cam, local))
            offset_ = local;
    } else {
        UpdateDrag(eventData, cam);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData, eventData.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without notifying listeners. Set skips the redraw when
    // nothing changed, hence the explicit one below.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::OnRectTransformDimensionsChange() {
    if (IsActive()) UpdateVisuals();
}

}  // namespace engine
