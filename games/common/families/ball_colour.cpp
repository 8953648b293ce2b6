#include "games/common/families/ball_colour.h"

#include "engine/physics2d/physics2d.h"

namespace games::kit {

namespace {
struct Registration {
    engine::Ref<engine::Behaviour> manager;
    InkBallService::BallMaterial ballMat;
};
Registration& Current() {
    static Registration r;
    return r;
}
}  // namespace

void InkBallService::Register(engine::Behaviour* manager, BallMaterial ballMat) {
    Current() = {manager, std::move(ballMat)};
}

void InkBallService::Unregister(const engine::Behaviour* manager) {
    if (Current().manager.get() == manager) Current() = {};
}

engine::Behaviour* InkBallService::instance() { return Current().manager.get(); }

std::shared_ptr<engine::Material> InkBallService::ballMat() {
    if (!instance() || !Current().ballMat) return nullptr;
    return Current().ballMat();
}

engine::Ref<_myColorPicker> _myColorPicker::instance;

void _myColorPicker::Awake() { instance = this; }

void _myColorPicker::OnDestroy() {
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
