#pragma once
// A circular slider: a ring whose value runs clockwise from the top, from minValue to maxValue over
// one turn. A press sets the value under the finger; dragging then adds the finger's turn, held at
// the ends, so the value never jumps from the top to the bottom across 12 o'clock. A radially filled
// image and a knob on the ring show the value. The spawner toys and the ball box use it.
//
//   auto* s = kit::MakeRadialSlider(ui.rect, "FrequencySlider", ui::At({0, 0}, {200, 250}, {300, 300}),
//                                   {.min = 0, .max = 200, .value = 40, .tint = Color(1, 0.6f, 0.2f)});
//   s->onValueChanged.AddListener([](float v) { ... });
#include <string>

#include "engine/math/math.h"
#include "engine/ui/builders.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"
#include "engine/ui/ui_event.h"

namespace games::kit {

class RadialSlider : public engine::UIBehaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IInitializePotentialDragHandler {
public:
    RadialSlider() = default;
    RadialSlider(const RadialSlider& other) = default;

    engine::Ref<engine::Image> fill;            // a Filled, Radial360 image from the top, clockwise
    engine::Ref<engine::RectTransform> handle;  // the knob, placed on the ring
    float handleRadius = 100;                   // of the knob's path, in the slider's local units
    engine::UIEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override { eventData.useDragThreshold = false; }
    void OnEnable() override { UpdateVisuals(); }

    // The clockwise angle from the top of a screen point around the slider's centre, degrees [0, 360);
    // false when the point is too near the centre to say.
    bool AngleOf(engine::Vector2 screen, const engine::Camera* camera, float& degrees) const;
    void UpdateVisuals();

private:
    void Set(float v, bool notify);

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    float lastAngle_ = 0;
    bool tracking_ = false;
    float rawValue_ = 0;  // the unrounded value the drag accumulates into
};

struct RadialSliderStyle {
    float min = 0, max = 1, value = 0;
    bool wholeNumbers = false;
    engine::Color tint{1.f, 0.62f, 0.2f, 1.f};  // the filled part of the ring
    engine::Color track{1.f, 1.f, 1.f, 0.35f};  // the empty part
    engine::Color knob = engine::Color::white;
    float ringThickness = 0.22f;  // share of the radius
};

// A ring, its fill and a knob in the given place (a square), with the value set.
RadialSlider* MakeRadialSlider(engine::Transform* parent, const std::string& name, const engine::ui::Place& place,
                               const RadialSliderStyle& style = {});

}  // namespace games::kit
