/*
 * Keeps the colour of the last "Color" sprite touched and passes it to the label and the ink ball,
 * with instance pointing at the picker that woke last.
 */
#include "games/common/families/ball_colour.h"

#include "engine/physics2d/physics2d.h"

namespace games::kit {

engine::Ref<_myColorPicker> _myColorPicker::instance;

void _myColorPicker::Awake() { instance = this; }

void _myColorPicker::Start() { InkBallService::isPianoGame = true; }

void _myColorPicker::OnDestroy() {
    // A newer picker may have taken instance over, and destroying the older one must not clear it.
    if (instance.get() == this) instance = nullptr;
}

void _myColorPicker::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || other->gameObject()->name != "Color") return;
    auto* swatch = other->GetComponent<engine::SpriteRenderer>();
    if (!swatch) return;
    TheColorPicked = swatch->color;
    if (txtColor) txtColor->color = TheColorPicked;
    if (InkBallService::instance())
        if (auto mat = InkBallService::ballMat()) mat->SetColor(TheColorPicked);
}

}  // namespace games::kit
