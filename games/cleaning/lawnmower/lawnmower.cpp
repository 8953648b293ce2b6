/*
 * Steers the mower toward the touched point and turns contact with grass into cuts, sound, haptics
 * and metres. In the physics step LookForward casts a ray through the pointer and moves the mower;
 * the trigger contacts that follow reach cubechase, whose Contact starts Cut to hide the tile and
 * count what is left. Update swaps in a new field once no grass is found. Both classes mute the
 * same cutting sound, and HomeBtnPressed resets the steering flags from outside.
 */
#include "games/cleaning/lawnmower/lawnmower.h"

#include <algorithm>
#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "games/common/haptics.h"
#include "shell/game_api.h"

namespace games::lawnmower {

using engine::GameObject;
using engine::Input;
using engine::Vector3;

// ---- LookForward ----

void LookForward::Tyres(bool on) {
    for (const auto& t : _tyres)
        if (engine::Animator* a = t.get()) a->SetEnabled(on);
}

void LookForward::FixedUpdate() {
    // The finger's edges are read from its state, so a frame without a physics step loses none.
    bool held = Input::GetMouseButton(0);
    if (held && !isScreenTouched) {
        shouldMove = true;
        isScreenTouched = true;
    } else if (!held && isScreenTouched) {
        shouldMove = false;
        isScreenTouched = false;
        if (engine::AudioSource* s = _grasscuttingSound.get()) s->mute = true;
        Tyres(false);
    }
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit, kRayLength)) return;
    GameObject* hitObject = hit.collider ? hit.collider->gameObject() : nullptr;
    if (!hitObject) return;
    if (!hitObject->CompareTag("canvasitem") && shouldMove) {
        engine::Transform* t = transform();
        Vector3 at = t->position();
        Vector3 target(hit.point.x, at.y, hit.point.z);
        Vector3 way = target - at;
        // A way of almost no length gives no direction to look along, so the old heading stays.
        if (way.sqrMagnitude() > 1e-8f) t->SetRotation(engine::Quaternion::LookRotation(way, Vector3::up));
        // Moves by a share of the remaining way, so the mower slows as it nears: at speed 3 and a
        // step of 0.02 s it covers 6%. The clamp stops a long step from overshooting.
        t->SetPosition(at + way * engine::Mathf::Clamp01(movingSpeed * engine::Time::fixedDeltaTime()));
        Tyres(true);
    }
    if (hitObject->CompareTag("farmingplane"))
        if (engine::AudioSource* s = _grasscuttingSound.get()) s->mute = true;
}

// ---- cubechase ----

void cubechase::Mute(bool on) {
    if (engine::AudioSource* s = audiosource.get()) s->mute = on;
}

void cubechase::OnEnable() {
    if (engine::Text* t = _cuttingMeter.get()) t->text = "0 m";
    totalMeter = 0;
    startVibrate = true;
}

void cubechase::Update() {
    // Cut tiles are only deactivated and the hidden template keeps its tagged tiles, so this
    // relies on the lookup passing over inactive objects.
    if (GameObject::FindWithTag("grass")) return;
    if (GameObject* field = currentField.get()) Destroy(field);
    LayOutField();
}

void cubechase::LayOutField() {
    GameObject* source = fieldTemplates.empty() ? nullptr : fieldTemplates.front().get();
    GameObject* holder = GameObject::FindWithTag("FarmingGameNew");
    if (!source || !holder) {
        engine::Log::Error("[cubechase] The field template or the field's holder is missing.");
        currentField = nullptr;
        return;
    }
    GameObject* field = engine::Instantiate(source, vec, engine::Quaternion::Euler(0, -90, 0), holder->transform());
    // The template is kept inactive, so the copy has to be switched on before its grass can be
    // found.
    field->SetActive(true);
    currentField = field;
}

void cubechase::OnTriggerEnter(engine::Collider* other) {
    if (other) Contact(other->gameObject());
}

void cubechase::Contact(GameObject* other) {
    if (!other) return;
    if (!other->CompareTag("grass")) {
        Mute(true);
        return;
    }
    isGrassTriggered = true;
    // Muted and unmuted: the cutting loop plays.
    Mute(true);
    Mute(false);
    if (engine::AudioSource* engineSound = machinesound.get()) engineSound->volume = machineSoundLowValue;
    if (engine::ParticleSystem* clippings = ps.get()) {
        clippings->Stop();
        clippings->Play();
    }
    if (auto* animator = other->GetComponent<engine::Animator>()) {
        // Tile animators start disabled; Rebind puts the clip back to its beginning before it
        // runs.
        animator->Rebind();
        animator->SetEnabled(true);
    }
    if (startVibrate) HapticSequence();
    StartCoroutine(Cut(other));
}

// Waits first, so the tile is not deactivated inside the trigger callback, and holds it as a Ref
// because the field may be gone by then. With 432 tiles a metre is added at 428, 214 and 0 left,
// three for a field.
engine::Routine cubechase::Cut(engine::Ref<GameObject> tile) {
    co_await engine::WaitForSeconds(0.f);
    if (GameObject* t = tile.get()) t->SetActive(false);
    size_t left = GameObject::FindGameObjectsWithTag("grass").size();
    if (left % kTilesPerMetre != 0) co_return;
    ++totalMeter;
    if (engine::Text* t = _cuttingMeter.get()) t->text = std::to_string(totalMeter) + " m";
}

void cubechase::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->CompareTag("grass")) return;
    Mute(true);
    isGrassTriggered = false;
    if (engine::AudioSource* engineSound = machinesound.get()) engineSound->volume = machineSoundHighValue;
}

void cubechase::OnMouseUp() { Mute(true); }

void cubechase::HapticSequence() {
    startVibrate = false;
    engine::Toggle* toggle = _vibrate.get();
    kit::BuzzMoment(toggle && toggle->isOn(), kit::Haptic::Selection);
    // Contact skips the buzz until the delayed call sets the flag again; the Ref makes that call
    // do nothing if the mower is gone by then.
    engine::Ref<cubechase> self = Self<cubechase>();
    Invoke("Revibrate", kVibrateSpacing, [self] {
        if (cubechase* c = self.get()) c->startVibrate = true;
    });
}

void cubechase::HomeBtnPressed() {
    if (GameObject* field = currentField.get()) field->SetActive(false);
    // The mower hangs under a start object, so zero here is its starting place and not the world's
    // origin.
    transform()->SetLocalPosition(Vector3::zero);
    transform()->SetLocalRotation(engine::Quaternion::identity);
    if (auto* steer = GetComponent<LookForward>()) {
        steer->shouldMove = false;
        steer->isScreenTouched = false;
    }
}

void cubechase::offpr() {
    if (engine::ParticleSystem* clippings = ps.get()) clippings->Stop();
}

}  // namespace games::lawnmower
