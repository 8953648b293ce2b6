/*
 * Builds item buttons, their lock markers and the highlight from the kit's sprites and rounded
 * shapes. Callers find the lock marker by child index, so the order in which children are made
 * matters.
 */
#include "games/common/choice_bar.h"

#include "engine/assets/shapes.h"
#include "games/common/art.h"

namespace games::kit {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

engine::Button* MakeLockMarker(engine::Transform* parent, Vector2 size, std::function<void()> onMarker) {
    auto* marker = ui::MakeButton(parent, "Lock", ui::Centre(size), engine::Shapes::RoundedRect(128, 128, 28),
                                  Color(0.08f, 0.08f, 0.15f, 0.55f), std::move(onMarker));
    // Scaled by the shorter side so the pictures stay square: a 200 by 100 button gets a padlock
    // of 70 and a badge of 30.
    float s = std::min(size.x, size.y);
    ui::MakeImage(marker->transform(), "Padlock", ui::Centre({s * 0.7f, s * 0.7f}), LockSprite(), Color::white, false);
    ui::MakeImage(marker->transform(), "Ad", ui::At({1, 0}, {-s * 0.17f, s * 0.17f}, {s * 0.3f, s * 0.3f}),
                  AdBadgeSprite(), Color::white, false);
    return marker;
}

engine::Button* MakeItemButton(const std::string& name, engine::Transform* parent, const ui::Place& place, Color color,
                               std::shared_ptr<engine::Sprite> icon, int decorChildren, std::function<void()> onClick,
                               std::function<void()> onMarker) {
    const Vector2 size = place.size;
    // The button is the picture itself only with no decor and an icon given; otherwise it is a
    // near-white plate, and color goes to the Icon child, if there is one.
    auto* button = decorChildren == 0 && icon
                       ? ui::MakeButton(parent, name, place, icon, color, std::move(onClick))
                       : ui::MakeButton(parent, name, place, engine::Shapes::RoundedRect(128, 128, 28),
                                        Color(1, 1, 1, 0.92f), std::move(onClick));
    auto* t = button->transform();
    // With decorChildren = 2 the order is Icon, Decor1, Lock, which puts the marker at index 2.
    // The rings start with alpha 0, so they stay invisible until given a colour.
    for (int i = 0; i < decorChildren; ++i) {
        // The item's picture first, then frames that only dress the button.
        if (i == 0)
            ui::MakeImage(t, "Icon", ui::Centre(size * 0.72f), icon, color, false)->preserveAspect = true;
        else
            ui::MakeImage(t, "Decor" + std::to_string(i), ui::Centre(size * 0.9f), engine::Shapes::Ring(128, 0.08f),
                          Color(0, 0, 0, 0), false);
    }
    MakeLockMarker(t, size, std::move(onMarker));
    return button;
}

// Later siblings are drawn on top, so make this before the button it should sit behind.
engine::Image* MakeHighlight(engine::Transform* parent, const ui::Place& place) {
    return ui::MakeImage(parent, "Highlight", place, engine::Shapes::RoundedRect(128, 128, 34), Color(1, 0.8f, 0.2f),
                         false);
}

}  // namespace games::kit
