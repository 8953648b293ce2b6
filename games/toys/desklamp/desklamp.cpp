#include "games/toys/desklamp/desklamp.h"

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace games::desklamp {

engine::Ref<scripforbuttonlamp> scripforbuttonlamp::instance;

void scripforbuttonlamp::Awake() { instance = this; }

void scripforbuttonlamp::OnEnable() {
    sleepTimeoutBefore_ = engine::Screen::sleepTimeout();
    sleepTimeoutSaved_ = true;
    engine::Screen::SetSleepTimeout(-1);
}

// The player's screen time-out is theirs: it comes back however the toy is left.
void scripforbuttonlamp::OnDisable() { RestoreSleepTimeout(); }

void scripforbuttonlamp::OnDestroy() {
    RestoreSleepTimeout();
    if (instance.get() == this) instance = nullptr;
}

void scripforbuttonlamp::RestoreSleepTimeout() {
    if (!sleepTimeoutSaved_) return;
    sleepTimeoutSaved_ = false;
    engine::Screen::SetSleepTimeout(sleepTimeoutBefore_);
}

void scripforbuttonlamp::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    clickRay = cam->ScreenPointToRay(engine::Input::mousePosition());
    if (!engine::Physics::Raycast(clickRay, hit, engine::Physics::Infinity, engine::Physics::AllLayers)) return;
    engine::Collider* c = hit.collider.get();
    if (!c || c->gameObject()->name != "redbtn") return;
    if (asource && buttonlampsound) asource->PlayOneShot(buttonlampsound);
    if (!anmatr) return;
    if (anmatr->GetBool("off")) {
        anmatr->SetBool("off", false);
        anmatr->SetBool("on", true);
        if (_light) {
            if (auto* light = _light->GetComponent<engine::Light>()) {
                light->intensity = 1.f;
                light->color = engine::Color::white;
            }
            _light->SetActive(true);
        }
    } else if (anmatr->GetBool("on")) {
        anmatr->SetBool("on", false);
        anmatr->SetBool("off", true);
        if (_light) _light->SetActive(false);
    }
}

}  // namespace games::desklamp
