/*
 * Paints the sprites for the colour slider and the hint hand in code and assembles the slider from
 * them. The track is drawn anew for each palette, while the handle ring and the hand are fetched
 * through Assets under a fixed key. The cell size and margin used to draw the track return as
 * plain numbers in MakeColourSlider, where they place the handle, so the two must change together.
 * ColourSliderSwatch in turn relies on the order in which the handle's children are created.
 */
#include "games/common/families/painting.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/assets/painter.h"
#include "engine/assets/shapes.h"

namespace games::kit {

using engine::Color;
using engine::Paint;
using engine::Vector2;
namespace ui = engine::ui;

// ---- the colour slider ----

namespace {

std::shared_ptr<engine::Sprite> PaletteTrack(const std::vector<Color>& colours) {
    // An empty palette still gets one cell, painted white below, so the track never has zero
    // cells. Three colours give a width of 40 * 3 + 24 = 144 pixels.
    const int n = std::max<int>(1, static_cast<int>(colours.size()));
    const int cell = 40, w = cell * n + 24, h = 64;
    engine::Painter p(w, h);
    p.RoundedRect({w * 0.5f, h * 0.5f - 2}, {w * 0.5f - 4, h * 0.5f - 6}, 26, Paint::Solid(Color(0, 0, 0, 0.22f)), 0,
                  5);
    p.RoundedRect({w * 0.5f, h * 0.5f}, {w * 0.5f - 6, h * 0.5f - 8}, 22, Paint::Solid(Color(1, 1, 1, 0.96f)));
    for (int k = 0; k < n; ++k) {
        Color c = k < static_cast<int>(colours.size()) ? colours[static_cast<size_t>(k)] : Color::white;
        // Swatches are opaque even when the palette colour carries transparency.
        c.a = 1.f;
        // 12 is the margin, half of the 24 added to the width. With three colours the centres fall
        // at 32, 72 and 112.
        float x = 12 + cell * (k + 0.5f);
        p.RoundedRect({x, h * 0.5f}, {cell * 0.5f - 2.5f, h * 0.5f - 14}, 9, Paint::Solid(c));
        p.RoundedRect({x, h * 0.5f + 9}, {cell * 0.5f - 7, 4}, 3, Paint::Solid(Color(1, 1, 1, 0.28f)));
    }
    return p.ToSprite(100.f);
}

std::shared_ptr<engine::Sprite> HandleRing() {
    return engine::Assets::GetOrCreate<engine::Sprite>("kit/colour-slider-handle", [] {
        engine::Painter p(128, 128);
        p.UseUnits();
        p.Circle({0.5f, 0.47f}, 0.44f, Paint::Solid(Color(0, 0, 0, 0.3f)), 0.05f);
        p.Circle({0.5f, 0.5f}, 0.42f, Paint::Solid(Color::white));
        p.Ring({0.5f, 0.5f}, 0.405f, 0.03f, Paint::Solid(Color(0.75f, 0.75f, 0.8f)));
        return p.ToSprite(100.f);
    });
}

}  // namespace

engine::Slider* MakeColourSlider(engine::Transform* parent, const std::string& name, const ui::Place& place,
                                 const std::vector<Color>& colours) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    ui::PlaceRect(go, place);
    ui::MakeImage(go, "Track", ui::Fill(), PaletteTrack(colours), Color::white, true);
    // Handle centres sit over the swatch centres: the handle area is inset by half a swatch.
    const int n = std::max<int>(1, static_cast<int>(colours.size()));
    // 32 is the first swatch's centre in track pixels (12 + 20), scaled to the placed width. For
    // three colours on a slider 900 wide it is 32 * 900 / 144 = 200, so the handle runs from 200
    // to 700 and value 1 lands at 450, the middle swatch. The inset is computed once from
    // place.size, so a later change of width does not update it.
    const float inset = 32.f * place.size.x / (40.f * n + 24.f);
    engine::RectTransform* area = ui::MakeRect(go, "HandleArea", ui::Span({0, 0}, {1, 1}, {inset, 0}, {-inset, 0}));
    const float side = place.size.y * 1.45f;
    auto* handle =
        ui::MakeImage(area->transform(), "Handle", ui::Centre({side, side}), HandleRing(), Color::white, true);
    // This must stay the handle's first child, since ColourSliderSwatch finds it by index.
    ui::MakeImage(handle->transform(), "Swatch", ui::Centre({side * 0.62f, side * 0.62f}), engine::Shapes::Circle(128),
                  colours.empty() ? Color::white : colours.front(), false);
    auto* slider = go->AddComponent<engine::Slider>();
    slider->handleRect = handle->rectTransform();
    slider->SetMinValue(0.f);
    // A palette of one colour, or none, leaves the range at 0 to 0.
    slider->SetMaxValue(static_cast<float>(n - 1));
    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(0.f);
    return slider;
}

// Gives null for a null slider, one without a handle, or a handle without children, so callers
// have to test the result.
engine::Image* ColourSliderSwatch(engine::Slider* slider) {
    if (!slider || !slider->handleRect) return nullptr;
    engine::Transform* handle = slider->handleRect->transform();
    return handle->childCount() > 0 ? handle->GetChild(0)->gameObject()->GetComponent<engine::Image>() : nullptr;
}

// ---- the hint hand ----

std::shared_ptr<engine::Sprite> PointingHandSprite() {
    return engine::Assets::GetOrCreate<engine::Sprite>("kit/pointing-hand", [] {
        engine::Painter p(256, 256);
        p.UseUnits();
        const Color outline(0.2f, 0.15f, 0.12f, 1.f), skin(1.f, 0.87f, 0.76f, 1.f), shade(0.93f, 0.74f, 0.62f, 1.f);
        // Draws the whole hand, each part enlarged by grow. Size and corner radius grow alike,
        // which keeps the rim even.
        auto shape = [&](float grow, const Paint& paint) {
            p.RoundedRect({0.5f, 0.8f}, {0.07f + grow, 0.17f + grow}, 0.07f + grow, paint);    // index finger
            p.RoundedRect({0.62f, 0.54f}, {0.06f + grow, 0.09f + grow}, 0.06f + grow, paint);  // curled fingers
            p.RoundedRect({0.73f, 0.49f}, {0.055f + grow, 0.08f + grow}, 0.055f + grow, paint);
            p.RoundedRect({0.55f, 0.38f}, {0.2f + grow, 0.2f + grow}, 0.1f + grow, paint);              // palm
            p.RoundedRect({0.33f, 0.48f}, {0.055f + grow, 0.13f + grow}, 0.055f + grow, paint, -35.f);  // thumb
        };
        p.Circle({0.52f, 0.2f}, 0.25f, Paint::Solid(Color(0, 0, 0, 0.18f)), 0.06f, {0.02f, -0.03f});
        // All the enlarged dark parts go down before any skin, so the outline shows only around
        // the hand and not where fingers and palm overlap.
        shape(0.022f, Paint::Solid(outline));
        shape(0.f, Paint::Linear({0.3f, 0.7f}, skin, {0.7f, 0.2f}, shade));
        p.RoundedRect({0.5f, 0.92f}, {0.045f, 0.03f}, 0.03f, Paint::Solid(Color(1, 0.95f, 0.92f, 1)));  // nail
        // The finger ends at 0.8 + 0.17 = 0.97 and its outline at 0.992, so the pivot lies on the
        // rim of the fingertip and the sprite's position is the point it indicates.
        return p.ToSprite(100.f, {0.5f, 0.985f});
    });
}

}  // namespace games::kit
