/*
 * Turns a press of mouse button 0 on the object named redbtn into a lamp toggle. Update casts a
 * ray from the main camera through the pointer, and a hit on the switch plays the click. The
 * animator's "on" and "off" flags hold the lamp's state: Update reads them, swaps them and shows
 * or hides the light object to match.
 */
#include "games/toys/desklamp/desklamp.h"

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "games/common/settings.h"

namespace games::desklamp {

engine::Ref<scripforbuttonlamp> scripforbuttonlamp::instance;

void scripforbuttonlamp::Awake() { instance = this; }

// The player's screen time-out is theirs: it comes back however the toy is left.
void scripforbuttonlamp::OnEnable() { kit::Settings(this).SleepTimeout(-1); }

void scripforbuttonlamp::OnDestroy() {
    // A lamp created later may already have taken instance in its Awake, and must keep it.
    if (instance.get() == this) instance = nullptr;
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
                // The template builds the spot light at intensity 0, so it needs a level before it
                // is shown.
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
