/*
 * Builds UI objects in layers: a Place becomes a rect transform on a named object, then an image,
 * text or button is added to that object and returned. The overloads taking a GameObject parent
 * only swap it for its transform, or null when there is no parent, and forward to the Transform
 * ones. MakePanel stacks two images and hands back the pair switched off, so the caller has to
 * activate the root to show it.
 */
#include "engine/ui/builders.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

namespace engine::ui {

// Stretched over the whole parent with offsets (20, 10) and (-20, -30), the position is (0, -10)
// and the size (-40, -40): insets of 20 left and right, 10 below and 30 above.
Place Span(Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    // With a centred pivot the position is the middle of the two offsets and the size their spread.
    return {anchorMin, anchorMax, (offsetMin + offsetMax) * 0.5f, offsetMax - offsetMin, {0.5f, 0.5f}};
}

RectTransform* PlaceRect(GameObject* go, const Place& place) {
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) rt = go->AddComponent<RectTransform>();
    rt->SetAnchorsPositionAndSize(place.anchorMin, place.anchorMax, place.position, place.size);
    rt->SetPivot(place.pivot);
    // Written again after the pivot, so the anchored position ends up as place.position whatever
    // the pivot change did to it.
    rt->SetAnchoredPosition(place.position);
    return rt;
}

RectTransform* MakeRect(Transform* parent, const std::string& name, const Place& place) {
    return PlaceRect(GameObject::Create(name, parent), place);
}
RectTransform* MakeRect(GameObject* parent, const std::string& name, const Place& place) {
    return MakeRect(parent ? parent->transform() : nullptr, name, place);
}

Image* AddImage(GameObject* go, std::shared_ptr<Sprite> sprite, Color color, bool raycastTarget) {
    if (!go->GetComponent<RectTransform>()) go->AddComponent<RectTransform>();
    auto* image = go->AddComponent<Image>();
    // The border has to be read before the sprite is moved from below. Borders of 12 on each side
    // sum to 48 and select slicing; a null sprite or a zero border leaves the type at its default.
    if (sprite && sprite->border().x + sprite->border().y + sprite->border().z + sprite->border().w > 0)
        image->type = Image::Type::Sliced;
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = raycastTarget;
    return image;
}

Image* MakeImage(Transform* parent, const std::string& name, const Place& place, std::shared_ptr<Sprite> sprite,
                 Color color, bool raycastTarget) {
    return AddImage(MakeRect(parent, name, place)->gameObject(), std::move(sprite), color, raycastTarget);
}
Image* MakeImage(GameObject* parent, const std::string& name, const Place& place, std::shared_ptr<Sprite> sprite,
                 Color color, bool raycastTarget) {
    return MakeImage(parent ? parent->transform() : nullptr, name, place, std::move(sprite), color, raycastTarget);
}

Text* MakeLabel(Transform* parent, const std::string& name, const Place& place, std::string text, int fontSize,
                const LabelStyle& style) {
    return AddLabel(MakeRect(parent, name, place)->gameObject(), std::move(text), fontSize, style);
}

Text* AddLabel(GameObject* go, std::string text, int fontSize, const LabelStyle& style) {
    if (!go->GetComponent<RectTransform>()) go->AddComponent<RectTransform>();
    auto* label = go->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = style.color;
    label->alignment = style.alignment;
    label->fontStyle = style.fontStyle;
    label->raycastTarget = false;
    // Best fit needs a minimum strictly below the font size: 24 with a font size of 96 lets the
    // text range from 24 to 96, while 96 with 96 leaves resizing off.
    if (style.minSize > 0 && style.minSize < fontSize) {
        label->resizeTextForBestFit = true;
        label->resizeTextMinSize = style.minSize;
        label->resizeTextMaxSize = fontSize;
    }
    return label;
}
Text* MakeLabel(GameObject* parent, const std::string& name, const Place& place, std::string text, int fontSize,
                const LabelStyle& style) {
    return MakeLabel(parent ? parent->transform() : nullptr, name, place, std::move(text), fontSize, style);
}

Button* MakeButton(Transform* parent, const std::string& name, const Place& place, std::shared_ptr<Sprite> sprite,
                   Color color, std::function<void()> onClick) {
    // Leaves raycastTarget at its default of true, so that the image can take the touches meant
    // for the button.
    Image* image = MakeImage(parent, name, place, std::move(sprite), color);
    auto* button = image->gameObject()->AddComponent<Button>();
    button->targetGraphic = image;
    // An empty function adds no listener; the button is still made and the caller can wire it
    // later.
    if (onClick) button->onClick.AddPersistentListener(std::move(onClick));
    return button;
}
Button* MakeButton(GameObject* parent, const std::string& name, const Place& place, std::shared_ptr<Sprite> sprite,
                   Color color, std::function<void()> onClick) {
    return MakeButton(parent ? parent->transform() : nullptr, name, place, std::move(sprite), color,
                      std::move(onClick));
}

Panel MakePanel(Transform* parent, const std::string& name, Vector2 cardSize, const PanelStyle& style) {
    Image* backdrop = MakeImage(parent, name, Fill(), style.backdropSprite, style.backdrop);
    Image* card = MakeImage(backdrop->transform(), "Card", Centre(cardSize), style.cardSprite, style.card);
    // Only the root is switched off. The card stays active itself and appears with the root, so
    // content can be added under it while the panel is hidden.
    backdrop->gameObject()->SetActive(false);
    return {backdrop->gameObject(), card->rectTransform()};
}
Panel MakePanel(GameObject* parent, const std::string& name, Vector2 cardSize, const PanelStyle& style) {
    return MakePanel(parent ? parent->transform() : nullptr, name, cardSize, style);
}

// Takes corners 0 and 2 as a diagonal and returns their midpoint with z dropped. World x and y are
// used as pixels without a camera projection, which fits overlay canvases, whose root is laid out
// in pixels. Null gives a default Vector2.
Vector2 ScreenCentre(const RectTransform* rt) {
    if (!rt) return {};
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

}  // namespace engine::ui
