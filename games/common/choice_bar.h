#pragma once
// Template builders for games with a row of item buttons: item buttons whose lock marker sits at a
// given child index, and the highlight ring of the chosen item.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/builders.h"
#include "engine/ui/ui.h"

namespace games::kit {

// An item button with decorChildren plain children before its lock marker (so the marker is child
// decorChildren), the marker shown: the template's state is "locked" until code says otherwise.
// Without decor children the button's own image is the item's picture.
engine::Button* MakeItemButton(const std::string& name, engine::Transform* parent, const engine::ui::Place& place,
                               engine::Color color, std::shared_ptr<engine::Sprite> icon, int decorChildren,
                               std::function<void()> onClick, std::function<void()> onMarker);
// The lock marker alone (a padlock with an ad badge, itself the button that asks for the ad).
engine::Button* MakeLockMarker(engine::Transform* parent, engine::Vector2 size, std::function<void()> onMarker);
// The highlight ring drawn behind a selected item button.
engine::Image* MakeHighlight(engine::Transform* parent, const engine::ui::Place& place);

}  // namespace games::kit
