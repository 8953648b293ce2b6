/*
 * Turns a press or drag on a ring into a clamped, optionally rounded value and draws it as a fill
 * and a knob. A press maps the finger's angle straight to a value, while a drag adds the change in
 * angle since the last event. Either way, and from the setters too, the value passes through Set,
 * which stores it, redraws and then tells the listeners. The unrounded value is kept apart, so
 * slow drags still add up when whole numbers are on.
 */
#include "games/common/families/radial_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/assets/painter.h"
#include "engine/assets/shapes.h"
#include "engine/input/gestures.h"
#include "engine/ui/event_data.h"

namespace games::kit {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

void RadialSlider::SetRange(float min, float max) {
    min_ = min;
    // Keeps min_ <= max_, which std::clamp in Set requires; a reversed range collapses to the
    // single value min.
    max_ = std::max(min, max);
    Set(value_, false);
}

void RadialSlider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, false);
}

// An empty range reads as 0 instead of dividing by zero.
float RadialSlider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }

void RadialSlider::Set(float v, bool notify) {
    v = std::clamp(v, min_, max_);
    // Stored before rounding: drag steps of 0.3 from 10 reach 10.6 on the second and show 11,
    // where adding to the rounded value would stay at 10.
    rawValue_ = v;
    if (whole_) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // Listeners run last, so they find the new value and visuals in place, and a drag that rounds
    // to the same number stays silent.
    if (changed && notify) onValueChanged.Invoke(value_);
}

bool RadialSlider::AngleOf(Vector2 screen, const engine::Camera* camera, float& degrees) const {
    engine::RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, camera, local)) return false;
    // Local points are measured from the pivot, so the centre is subtracted to suit any pivot.
    Vector2 v = local - rt->rect().center();
    if (v.magnitude() < 1e-3f) return false;
    float a = std::atan2(v.x, v.y) * engine::Mathf::Rad2Deg;  // clockwise from the top
    degrees = a < 0.f ? a + 360.f : a;
    return true;
}

void RadialSlider::OnPointerDown(engine::PointerEventData& eventData) {
    // Cleared first, so a press that gives no angle also disables the drag that follows it.
    tracking_ = false;
    float a;
    if (!IsActive() || !AngleOf(eventData.position, eventData.pressEventCamera(), a)) return;
    Set(min_ + (max_ - min_) * a / 360.f, true);
    lastAngle_ = a;
    tracking_ = true;
}

void RadialSlider::OnDrag(engine::PointerEventData& eventData) {
    float a;
    if (!tracking_ || !IsActive() || !AngleOf(eventData.position, eventData.pressEventCamera(), a)) return;
    float turn = engine::ClockwiseTurn(a, lastAngle_);
    lastAngle_ = a;
    // Clamping the running total means turning past an end stores nothing extra, and turning back
    // moves the value at once.
    float raw = std::clamp(rawValue_ + (max_ - min_) * turn / 360.f, min_, max_);
    Set(raw, true);
}

void RadialSlider::UpdateVisuals() {
    float t = normalizedValue();
    if (fill) fill->fillAmount = t;
    if (handle) {
        // Same convention as AngleOf: t = 0.25 gives sin 1 and cos 0, the right-hand side, where
        // AngleOf reads 90 degrees.
        float rad = t * 2.f * engine::Mathf::PI;
        handle->SetAnchoredPosition({std::sin(rad) * handleRadius, std::cos(rad) * handleRadius});
    }
}

namespace {

std::shared_ptr<engine::Sprite> KnobSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("kit/RadialSliderKnob", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.47f}, 0.36f, engine::Paint::Solid({0, 0, 0, 0.35f}), 0.08f);
        p.Circle({0.5f, 0.52f}, 0.34f,
                 engine::Paint::Radial({0.4f, 0.64f}, 0.45f, Color::white, Color(0.82f, 0.84f, 0.9f)));
        p.Ring({0.5f, 0.52f}, 0.34f, 0.03f, engine::Paint::Solid({0.6f, 0.62f, 0.7f, 0.8f}));
        p.Circle({0.5f, 0.52f}, 0.1f, engine::Paint::Solid({0.55f, 0.58f, 0.66f, 0.9f}));
        return p.ToSprite();
    });
}

}  // namespace

RadialSlider* MakeRadialSlider(engine::Transform* parent, const std::string& name, const ui::Place& place,
                               const RadialSliderStyle& style) {
    auto ring = engine::Shapes::Ring(256, style.ringThickness);
    engine::Image* track = ui::MakeImage(parent, name, place, ring, style.track);
    engine::GameObject* go = track->gameObject();
    engine::Image* fill = ui::MakeImage(go, "Fill", ui::Fill(), ring, style.tint, false);
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = static_cast<int>(engine::Image::Origin360::Top);
    fill->fillClockwise = true;
    float side = std::min(place.size.x, place.size.y);
    float knob = side * 0.28f;
    engine::Image* handle = ui::MakeImage(go, "Handle", ui::Centre({knob, knob}), KnobSprite(), style.knob, false);
    auto* slider = go->AddComponent<RadialSlider>();
    slider->fill = fill;
    slider->handle = handle->rectTransform();
    // The middle of the band: side 300 and thickness 0.22 give 150 * 0.89 = 133.5.
    slider->handleRadius = side * 0.5f * (1.f - style.ringThickness * 0.5f);
    slider->SetWholeNumbers(style.wholeNumbers);
    // The range must precede the value, since the default 0..1 would clamp a start value of 48 to
    // 1.
    slider->SetRange(style.min, style.max);
    slider->SetValueWithoutNotify(style.value);
    return slider;
}

}  // namespace games::kit
