// Animatable properties of the UI widgets.
#include "engine/anim/property_binding.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::detail {

// Pairs property names with typed access to the widgets: plain members by member pointer, values
// behind accessors by a getter and setter lambda.
void RegisterUiAnimProperties() {
    // The widgets notice changed fields themselves when the canvas rebuilds, so fields are written directly.
    AnimProperties::RegisterField<Graphic>("color", &Graphic::color);
    AnimProperties::RegisterEnabled<Graphic>();
    // These links let a clip typed on Image reach color and enabled, which are registered once on
    // Graphic.
    AnimProperties::RegisterBase<Image, Graphic>();
    AnimProperties::RegisterBase<RawImage, Graphic>();
    AnimProperties::RegisterBase<Text, Graphic>();
    AnimProperties::RegisterField<Image>("fillAmount", &Image::fillAmount);

    // Alpha goes through SetAlpha, not a member pointer, so an animated write takes the same path
    // as a call from code.
    AnimProperties::RegisterFloat<CanvasGroup>(
        "alpha", [](const CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); });
    AnimProperties::RegisterEnabled<CanvasGroup>();

    // Without this link a track typed on RectTransform would not find inherited names such as the
    // local scale.
    AnimProperties::RegisterBase<RectTransform, Transform>();
    AnimProperties::RegisterVector2<RectTransform>(
        "anchoredPosition", [](const RectTransform& t) { return t.anchoredPosition(); },
        [](RectTransform& t, const Vector2& v) { t.SetAnchoredPosition(v); });
    AnimProperties::RegisterVector2<RectTransform>(
        "sizeDelta", [](const RectTransform& t) { return t.sizeDelta(); },
        [](RectTransform& t, const Vector2& v) { t.SetSizeDelta(v); });
}

}  // namespace engine::detail
