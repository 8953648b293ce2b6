#pragma once
// One set of builders for UI trees, used by every screen that is made in code (the shell's scenes,
// the services overlay, the games' templates). A place is given once, as anchors, position, size and
// pivot; every builder makes a named child with a rect transform in that place.
//
//   using namespace engine::ui;
//   auto* bar   = MakeImage(canvas, "Bar", At({0.5f, 0}, {0, 170}, {1020, 230}), Shapes::RoundedRect(128, 128, 48));
//   auto* count = MakeLabel(pill, "Count", Fill(), "0", 96);
//   auto* ok    = MakeButton(card, "Ok", At({0.5f, 0.5f}, {0, -200}, {400, 120}), sprite, colour, [] { ... });
//   auto  panel = MakePanel(root, "Settings", {860, 620});   // hidden backdrop with a centred card
#include <functional>
#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

namespace engine::ui {

// Where a rect sits in its parent.
struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{0, 0};
    Vector2 pivot{0.5f, 0.5f};
};

// Centred on one anchor point (fractions of the parent), offset and sized in reference pixels.
inline Place At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, anchor, position, size, {0.5f, 0.5f}};
}
// Centred in the parent.
inline Place Centre(Vector2 size, Vector2 position = {0, 0}) { return At({0.5f, 0.5f}, position, size); }
// Fills the parent, inset by the given margins on each side.
inline Place Fill(float inset = 0) { return {{0, 0}, {1, 1}, {0, 0}, {-2 * inset, -2 * inset}, {0.5f, 0.5f}}; }
// Spans the anchors given, with the offsets of its edges from them.
Place Span(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin = {0, 0}, Vector2 offsetMax = {0, 0});

// Puts a rect transform (the existing one, or a new one) on go in that place.
RectTransform* PlaceRect(GameObject* go, const Place& place);
// A new child with only a rect transform.
RectTransform* MakeRect(Transform* parent, const std::string& name, const Place& place);
RectTransform* MakeRect(GameObject* parent, const std::string& name, const Place& place);

// The same components put on an object that already exists (it gets a rect transform if it has none).
Image* AddImage(GameObject* go, std::shared_ptr<Sprite> sprite, Color color = Color::white, bool raycastTarget = true);

// An image; sliced when its sprite has a border. Null sprite: a plain coloured rect.
Image* MakeImage(Transform* parent, const std::string& name, const Place& place, std::shared_ptr<Sprite> sprite,
                 Color color = Color::white, bool raycastTarget = true);
Image* MakeImage(GameObject* parent, const std::string& name, const Place& place, std::shared_ptr<Sprite> sprite,
                 Color color = Color::white, bool raycastTarget = true);

struct LabelStyle {
    Color color = Color::white;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    FontStyle fontStyle = FontStyle::Normal;
    // Shrinks down to this size rather than spilling out of the rect (0: never shrinks).
    int minSize = 0;
};
// A text that takes no touches.
Text* MakeLabel(Transform* parent, const std::string& name, const Place& place, std::string text, int fontSize,
                const LabelStyle& style = {});
Text* MakeLabel(GameObject* parent, const std::string& name, const Place& place, std::string text, int fontSize,
                const LabelStyle& style = {});
Text* AddLabel(GameObject* go, std::string text, int fontSize, const LabelStyle& style = {});

// An image with a button whose click (a designer-wired listener, kept by clones) calls onClick.
Button* MakeButton(Transform* parent, const std::string& name, const Place& place, std::shared_ptr<Sprite> sprite,
                   Color color, std::function<void()> onClick);
Button* MakeButton(GameObject* parent, const std::string& name, const Place& place, std::shared_ptr<Sprite> sprite,
                   Color color, std::function<void()> onClick);

// A full-screen panel, hidden: a dimmed backdrop that takes the touches behind it and a centred card.
struct Panel {
    GameObject* root = nullptr;
    RectTransform* card = nullptr;
};
struct PanelStyle {
    Color backdrop{0, 0, 0, 0.55f};
    Color card{1, 1, 1, 0.96f};
    std::shared_ptr<Sprite> cardSprite{};  // null: a plain rect
    std::shared_ptr<Sprite> backdropSprite{};
};
Panel MakePanel(Transform* parent, const std::string& name, Vector2 cardSize, const PanelStyle& style = {});
Panel MakePanel(GameObject* parent, const std::string& name, Vector2 cardSize, const PanelStyle& style = {});

// The centre of a rect on the screen, in screen pixels (what a finger taps).
Vector2 ScreenCentre(const RectTransform* rt);

}  // namespace engine::ui
