#include "games/toys/fidgetspinner/fidgetspinner.h"

#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "shell/game_api.h"

namespace games::fidgetspinner {

namespace {
// The spinner the pause panel's event switches; it listens once per spinner, since the listener itself
// re-enables the spinner while it runs.
engine::Ref<engine::GameObject> hooked;
int listener = 0;
}  // namespace

void SpinObject::OnEnable() {
    if (gameObject()->name != "RotateableTop" || hooked.get() == gameObject()) return;
    engine::Ref<engine::GameObject> top = gameObject();
    hooked = top;
    shell::OptionsPanel::fidgetSpinnerSpinning.Remove(listener);
    listener = shell::OptionsPanel::fidgetSpinnerSpinning.Add([top](bool on) {
        if (!top) return;
        if (auto* spin = top->GetComponent<SpinObject>()) spin->SetEnabled(on);
        for (auto* c : top->GetComponents<engine::CircleCollider2D>()) c->SetEnabled(on);
    });
}

void SpinObject::OnDisable() {
    // The listener goes with the spinner only when the spinner itself is going, not when the
    // panel switched it off.
    if (hooked.get() != gameObject() || gameObject()->activeInHierarchy()) return;
    hooked = nullptr;
    shell::OptionsPanel::fidgetSpinnerSpinning.Remove(listener);
    listener = 0;
}

void SpinLogic::OnMouseDrag() {
    float k = rotSpeed * 0.017453292f;
    transform()->Rotate(engine::Vector3::up, -engine::Input::GetAxis("Mouse X") * k, engine::Space::Self);
    transform()->Rotate(engine::Vector3::right, engine::Input::GetAxis("Mouse Y") * k, engine::Space::Self);
}

}  // namespace games::fidgetspinner
