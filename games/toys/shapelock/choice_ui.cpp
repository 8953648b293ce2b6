/*
 * Builds the objects of a toy's template: each helper creates a game object under the given
 * parent, adds and sets up its components, and returns one of them for further use. MakeRect is
 * the base of the UI helpers: MakeBox puts an image on it, MakeLabel stretches it over its parent,
 * and the item button, home button and highlight are put together from boxes. Child order matters,
 * since later siblings are drawn over earlier ones and the lock marker must sit at a known child
 * index. The helpers keep no state between calls.
 */
#include "games/toys/shapelock/choice_ui.h"

#include "engine/assets/shapes.h"
#include "shell/game_loop.h"
#include "shell/game_canvas.h"

namespace games::shapelock::ui {

using engine::Color;
using engine::Vector2;

engine::Canvas* MakeCanvas(engine::GameObject* parent, int sortingOrder) {
    auto* go = engine::GameObject::Create("Canvas", parent->transform());
    go->AddComponent<engine::RectTransform>();
    return shell::AddPortraitCanvas(go, sortingOrder);
}

engine::EventSystem* MakeEventSystem(engine::GameObject* parent) {
    return engine::GameObject::Create("EventSystem", parent->transform())->AddComponent<engine::EventSystem>();
}

// Both anchors are the same point, so the size delta is the rect's full size and the offset moves
// its centre away from that point. With anchor {0, 1}, offset {110, -120} and size {150, 150} the
// rect runs from 35 to 185 right of the parent's left edge and from 45 to 195 below its top.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 offset,
                                Vector2 size) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(offset);
    return rt;
}

engine::Image* MakeBox(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 offset, Vector2 size,
                       Color color, std::shared_ptr<engine::Sprite> sprite) {
    auto* image = MakeRect(name, parent, anchor, offset, size)->gameObject()->AddComponent<engine::Image>();
    // A null sprite becomes a plain rounded rectangle, so a caller that wants just a coloured
    // panel can leave it out.
    image->sprite = sprite ? std::move(sprite) : engine::Shapes::RoundedRect(128, 128, 28);
    // Slicing keeps the corners unstretched at other sizes than the sprite's own; a sprite without
    // a border on x keeps the image's default type.
    if (image->sprite && image->sprite->border().x > 0) image->type = engine::Image::Type::Sliced;
    image->color = color;
    return image;
}

engine::Text* MakeLabel(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                        Color color) {
    auto* rt = MakeRect(name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Spreading the anchors over the whole parent turns the zero size from MakeRect into zero
    // margin, so the label fills its parent.
    rt->SetAnchors({0, 0}, {1, 1});
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = color;
    // The label covers its parent, so as a raycast target it would be hit in place of a button
    // beneath it.
    label->raycastTarget = false;
    return label;
}

// Child order is the contract: decor first, marker last. With decorChildren = 3 the children are
// Icon (0), Decor1 (1), Decor2 (2) and Lock (3); with 0 the marker is child 0.
engine::Button* MakeItemButton(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 offset,
                               Vector2 size, Color color, std::shared_ptr<engine::Sprite> icon, int decorChildren,
                               std::function<void()> onClick, std::function<void()> onMarker) {
    // Without decor children the button's own image is the item's picture.
    auto* bg = decorChildren == 0 && icon ? MakeBox(name, parent, anchor, offset, size, color, icon)
                                          : MakeBox(name, parent, anchor, offset, size, Color(1, 1, 1, 0.92f));
    auto* button = bg->gameObject()->AddComponent<engine::Button>();
    // Calling an empty std::function throws, so an empty handler is not registered.
    if (onClick) button->onClick.AddPersistentListener(std::move(onClick));
    auto* t = bg->transform();
    for (int i = 0; i < decorChildren; ++i) {
        // The item's picture first, then frames that only dress the button.
        auto* decor = i == 0 ? MakeBox("Icon", t, {0.5f, 0.5f}, {0, 0}, size * 0.72f, color, icon)
                             : MakeBox("Decor" + std::to_string(i), t, {0.5f, 0.5f}, {0, 0}, size * 0.9f,
                                       Color(0, 0, 0, 0), engine::Shapes::Ring(128, 0.08f));
        decor->raycastTarget = false;
    }
    // The marker is as large as the button, lies over it and, unlike its own children, is not
    // taken out of raycasts. While it is shown, a tap therefore reaches onMarker and not onClick.
    auto* marker = MakeBox("Lock", t, {0.5f, 0.5f}, {0, 0}, size, Color(0.08f, 0.08f, 0.15f, 0.72f));
    auto* lockButton = marker->gameObject()->AddComponent<engine::Button>();
    if (onMarker) lockButton->onClick.AddPersistentListener(std::move(onMarker));
    // Shackle and body must overlap to read as one lock. For a height of 200 the shackle spans -12
    // to 60 and the body -42 to 18 around the centre, and the body, added later, hides the
    // shackle's lower part.
    auto* shackle = MakeBox("Shackle", marker->transform(), {0.5f, 0.5f}, {0, size.y * 0.12f},
                            size * 0.36f, Color(1, 0.85f, 0.3f), engine::Shapes::Ring(128, 0.3f));
    shackle->raycastTarget = false;
    auto* body = MakeBox("Body", marker->transform(), {0.5f, 0.5f}, {0, -size.y * 0.06f},
                         {size.x * 0.44f, size.y * 0.3f}, Color(1, 0.85f, 0.3f));
    body->raycastTarget = false;
    auto* play = MakeBox("Ad", marker->transform(), {0.5f, 0.5f}, {0, -size.y * 0.06f}, size * 0.14f,
                         Color(0.9f, 0.2f, 0.3f), engine::Shapes::Circle(64));
    play->raycastTarget = false;
    return button;
}

engine::Button* MakeHomeButton(engine::Transform* canvas) {
    auto* box = MakeBox("btnHome", canvas, {0, 1}, {110, -120}, {150, 150}, Color(1, 1, 1, 0.95f),
                        engine::Shapes::Circle(160));
    auto* roof = MakeBox("Roof", box->transform(), {0.5f, 0.5f}, {0, 18}, {74, 74}, Color(0.95f, 0.45f, 0.35f),
                         engine::Shapes::Star(96, 3, 0.5f));
    roof->raycastTarget = false;
    auto* house = MakeBox("House", box->transform(), {0.5f, 0.5f}, {0, -18}, {58, 46}, Color(0.95f, 0.45f, 0.35f));
    house->raycastTarget = false;
    auto* button = box->gameObject()->AddComponent<engine::Button>();
    engine::Ref<shell::btnHome> home = box->gameObject()->AddComponent<shell::btnHome>();
    // The listener holds a Ref and looks it up at each press, so a press after the component is
    // gone does nothing.
    button->onClick.AddPersistentListener([home] {
        if (auto* h = home.get()) h->btnHomePress();
    });
    return button;
}

engine::Camera* MakeCamera(engine::GameObject* parent, float orthographicSize, Color background) {
    auto* go = engine::GameObject::Create("Camera", parent->transform());
    go->SetTag("MainCamera");
    go->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = orthographicSize;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = background;
    cam->depth = 1;
    return cam;
}

// The size is reached by scaling: a sprite 200 pixels wide at 100 pixels per unit is 2 units wide,
// so an asked width of 3 gives a scale of 1.5. A zero native side keeps scale 1 instead of
// dividing by zero, and without a sprite the size has no effect.
engine::SpriteRenderer* MakeSprite(const std::string& name, engine::Transform* parent, engine::Vector3 position,
                                   Vector2 size, std::shared_ptr<engine::Sprite> sprite, Color color, int sortingOrder) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    if (sprite) {
        // Sprites are 100 pixels per unit; scale to the asked world size.
        Vector2 native{sprite->rect().width / sprite->pixelsPerUnit(), sprite->rect().height / sprite->pixelsPerUnit()};
        go->transform()->SetLocalScale({native.x > 0 ? size.x / native.x : 1, native.y > 0 ? size.y / native.y : 1, 1});
    }
    // The sprite is moved from here, so its native size has to be read before this line.
    sr->SetSprite(std::move(sprite));
    sr->color = color;
    sr->sortingOrder = sortingOrder;
    return sr;
}

// One length serves for both sides. The ring takes no raycasts, so it cannot catch taps meant for
// the item it marks.
engine::Image* MakeHighlight(engine::Transform* parent, Vector2 anchor, Vector2 offset, float size) {
    auto* ring = MakeBox("Highlight", parent, anchor, offset, {size, size}, Color(1, 0.8f, 0.2f),
                         engine::Shapes::RoundedRect(128, 128, 34));
    ring->raycastTarget = false;
    return ring;
}

}  // namespace games::shapelock::ui
