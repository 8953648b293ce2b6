#pragma once
// Template-building helpers for toys with a row of item buttons: a portrait overlay canvas, boxes,
// labels, item buttons whose lock marker sits at a given child index, and the home button.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui.h"

namespace games::shapelock::ui {

// A screen-space overlay canvas scaled from 1080x1920 portrait (match 0.5), with a raycaster.
engine::Canvas* MakeCanvas(engine::GameObject* parent, int sortingOrder = 0);
// The toy's own event system: the shell switches the home screen's off while a game runs.
engine::EventSystem* MakeEventSystem(engine::GameObject* parent);
// A rect centred on its anchor (x, y are fractions of the parent), offset and sized in reference pixels.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                engine::Vector2 offset, engine::Vector2 size);
engine::Image* MakeBox(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                       engine::Vector2 offset, engine::Vector2 size, engine::Color color,
                       std::shared_ptr<engine::Sprite> sprite = nullptr);
engine::Text* MakeLabel(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                        engine::Color color);
// An item button with decorChildren plain children before its lock marker (so the marker is child
// decorChildren), the marker shown: the template's state is "locked" until code says otherwise.
engine::Button* MakeItemButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                               engine::Vector2 offset, engine::Vector2 size, engine::Color color,
                               std::shared_ptr<engine::Sprite> icon, int decorChildren,
                               std::function<void()> onClick, std::function<void()> onMarker);
// The round home button at the top left, leaving through the shell's exit.
engine::Button* MakeHomeButton(engine::Transform* canvas);
// The toy's own orthographic camera, tagged MainCamera, looking down +z from z = -10.
engine::Camera* MakeCamera(engine::GameObject* parent, float orthographicSize, engine::Color background);
// A world sprite under parent at a local position, sized in world units.
engine::SpriteRenderer* MakeSprite(const std::string& name, engine::Transform* parent, engine::Vector3 position,
                                   engine::Vector2 size, std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                                   int sortingOrder = 0);
// The highlight ring drawn behind a selected item button.
engine::Image* MakeHighlight(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 offset, float size);

}  // namespace games::shapelock::ui
