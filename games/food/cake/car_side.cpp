/*
 * Puts the stored car on the ramp, turns it, moves the progress bar and swaps the washer from soap
 * to water. Start makes the car and gathers its renderers and check colliders, two lists that the
 * gun change goes through again for the rinse. In the newer revision a ray from the nozzle
 * switches off the check colliders it reaches and raises updatedBarAmount, which a coroutine then
 * follows with the bar. Both revisions share one core and differ in their controller and in
 * whether the gun change stops the spray sound.
 */
#include "games/food/cake/car_side.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "engine/render/lighting.h"
#include "engine/tween/tween.h"
#include "games/common/haptics.h"
#include "games/common/settings.h"
#include "games/food/cake/controller.h"
#include "games/food/cake/wash_spray.h"
#include "shell/game_api.h"

namespace games::cake {

using engine::GameObject;
using engine::Log;
using engine::Vector3;

// ---------------------------------------------------------------- the shared car side

int CarPaintingCore::CarIndexInRange(int stored) const {
    const int count = static_cast<int>(myCars.size());
    if (stored >= 0 && stored < count) return stored;
    // With four cars, a stored 7 becomes 3 and a stored -1 becomes 0. With no cars the result is
    // still 0, so Start checks for an empty list before it uses the index.
    const int clamped = std::clamp(stored, 0, std::max(count - 1, 0));
    Log::Warning("[carPaintingScript] stored car " + std::to_string(stored) + " does not exist; car " +
                 std::to_string(clamped) + " is washed");
    return clamped;
}

float CarPaintingCore::fill() const { return fillAmountImage ? fillAmountImage->fillAmount : 0.f; }

void CarPaintingCore::SetFill(float v) {
    if (fillAmountImage) fillAmountImage->fillAmount = std::clamp(v, 0.f, 1.f);
}

void CarPaintingCore::Start() {
    // True means that no BarToTarget is running. The field starts false, and StartBarUpdate would
    // do nothing without this line.
    isBarUpdated = true;
    if (waterBtn)
        engine::DO::Scale(waterBtn->transform(), Vector3(1.1f, 1.1f, waterBtn->transform()->localScale().z), 1.f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    // Set without notifying, because the toggle's listener writes this same preference.
    if (_vibrate) _vibrate->SetIsOnWithoutNotify(engine::PlayerPrefs::GetInt(kit::kVibrationKey) != 0);
    kit::Settings(this).AmbientEquator(engine::Color::white);

    if (myCars.empty()) {
        Log::Warning("[carPaintingScript] no cars to wash");
        return;
    }
    selectedCarIndex = CarIndexInRange(engine::PlayerPrefs::GetInt(CakeControllerCore::kCarIndexKey, 0));
    const size_t i = static_cast<size_t>(selectedCarIndex);
    if (paintingVarSoap && i < brushSizes.size()) paintingVarSoap->Brush.size = brushSizes[i];

    if (!myCars[i] || !carParentObj) return;
    GameObject* made = engine::Instantiate(myCars[i].get(), carParentObj->transform());
    car = made;
    if (i < carPositions.size()) made->transform()->SetLocalPosition(carPositions[i]);
    made->transform()->SetLocalScale(Vector3(kCarScale, kCarScale, kCarScale));
    made->SetActive(true);

    // The body's renderer comes first, then those of direct children such as the wheels. Deeper
    // renderers are not gathered and would keep their dirty material at the gun change.
    if (auto* r = made->GetComponent<engine::MeshRenderer>()) carComponents.emplace_back(r);
    for (int c = 0; c < made->transform()->childCount(); ++c)
        if (auto* r = made->transform()->GetChild(c)->gameObject()->GetComponent<engine::MeshRenderer>())
            carComponents.emplace_back(r);

    CakeControllerCore* controller = this->controller();
    // The name must match the child that the car template makes. The controller's total and the
    // list come from the same children, so they agree.
    if (engine::Transform* checks = made->transform()->Find("Colliders")) {
        if (controller) controller->totalColliders = checks->childCount();
        for (int c = 0; c < checks->childCount(); ++c)
            carPaintColliders.emplace_back(checks->GetChild(c)->gameObject());
    }
}

void CarPaintingCore::Update() {
    // Scaled by the frame time, so the speed does not depend on the frame rate: 0.04 turns per
    // second gives 14.4 degrees a second.
    if (carRamp)
        carRamp->transform()->Rotate(Vector3(0, -360.f * carRotatingSpeed * engine::Time::deltaTime(), 0),
                                     engine::Space::Self);
}

void CarPaintingCore::showWaterBtn() {
    if (CakeControllerCore* c = controller()) c->isSoapDone = false;
    if (waterBtn) waterBtn->SetActive(true);
    StartCoroutine(BarToFull());
}

engine::Routine CarPaintingCore::BarToFull() {
    // Goes on from the present fill: from 0.6 it takes about 40 steps of 0.01. The last step may
    // stop just short of 1.
    for (float x = fill(); x <= 1.f; x += 0.01f) {
        SetFill(x);
        co_await engine::WaitForSeconds(0.01f);
    }
}

void CarPaintingCore::StartBarUpdate() {
    // One animation at a time. A hit during a run needs no second one, since the running loop
    // reads the raised target at its next step.
    if (isBarUpdated) StartCoroutine(BarToTarget());
}

engine::Routine CarPaintingCore::BarToTarget() {
    isBarUpdated = false;
    float x = fill();
    // The target is read afresh at every step. One hit from empty sets it to 0.058, and the bar
    // stops at about 0.05; after 18 hits it is 1.044, which SetFill holds at 1.
    while (x <= updatedBarAmount) {
        SetFill(x);
        co_await engine::WaitForSeconds(0.01f);
        x += 0.01f;
    }
    isBarUpdated = true;
}

void CarPaintingCore::changeMyGun(GameObject* button) {
    // Hidden before anything else, so a second tap cannot start another gun change.
    if (button) button->SetActive(false);
    // Also ends a running BarToTarget, whose fill is then above its target.
    updatedBarAmount = 0.f;
    CakeControllerCore* c = controller();
    if (!c) {
        Log::Warning("[carPaintingScript] no controller for the gun change");
        return;
    }
    if (stopsSpraySoundAtGunChange()) c->StopWashSpraySound();
    if (c->scriptObj) c->scriptObj->SetEnabled(false);
    // Stays off while the washer slides out; GunChange turns it on again once the washer is out of
    // the way.
    c->SetEnabled(false);
    StartCoroutine(GunChange());
}

engine::Routine CarPaintingCore::GunChange() {
    CakeControllerCore* c = controller();
    if (!c || !c->IceGun) co_return;
    engine::Transform* gun = c->IceGun->transform();
    const engine::Ease first = type.size() > 1 ? type[1] : engine::Ease::Linear;
    const engine::Ease second = type.size() > 2 ? type[2] : engine::Ease::Linear;

    c->isSoapDone = false;
    if (c->soapParticles) c->soapParticles->Stop();
    engine::DO::MoveX(gun, -65.f, time).SetEase(first);
    co_await engine::WaitForSeconds(time);

    // The controller or the washer may have been destroyed during the wait, so both are looked up
    // again before use.
    if (!(c = controller()) || !c->IceGun) co_return;
    if (c->soapParticlesObj) c->soapParticlesObj->SetActive(false);
    if (c->soapParticles) c->soapParticles->gameObject()->SetActive(false);
    c->SetEnabled(true);
    Vector3 p = gun->position();
    // The washer left towards negative x and comes back from the other side, with its height and
    // depth kept.
    gun->SetPosition({65.f, p.y, p.z});
    gun->SetRotation(engine::Quaternion::Euler(60.f, -68.f, 0.f));
    for (const auto& r : yellowPartsIceGun)
        if (r && blueGunMaterial) r->SetSharedMaterial(blueGunMaterial);
    for (const auto& r : greenPartsIceGun)
        if (r && whiteGunMaterial) r->SetSharedMaterial(whiteGunMaterial);
    engine::DO::Move(gun, Vector3(5.f, 25.f, gun->position().z), time).SetEase(second);
    co_await engine::WaitForSeconds(time);

    if (!(c = controller())) co_return;
    // The rinse starts only now, with the washer in place.
    if (c->remover) c->remover->SetEnabled(true);
    if (c->waterParticlesObj) c->waterParticlesObj->SetActive(true);
    if (c->waterParticles) c->waterParticles->gameObject()->SetActive(true);
    SetFill(0.f);
    c->soapCount = 0;
    c->triesCounter += 1;
    const size_t i = static_cast<size_t>(selectedCarIndex);
    for (const auto& ref : carComponents)
        if (engine::MeshRenderer* r = ref.get()) {
            auto materials = r->sharedMaterials();
            if (materials.empty()) continue;
            // Only slot 0, the body paint, changes. Slot 1 keeps the dirt and foam layer, so the
            // shine appears as the rinse clears it.
            if (i < carShinyTexture.size()) materials[0] = carShinyTexture[i];
            r->SetSharedMaterials(std::move(materials));
        }
    // The soap pass switched off the ones it reached; the water pass counts them anew.
    for (const auto& go : carPaintColliders)
        if (go) go->SetActive(true);
}

// ---------------------------------------------------------------- the two revisions

namespace newGames {

engine::Ref<carPaintingScript> carPaintingScript::instance;

void carPaintingScript::Awake() { instance = this; }

void carPaintingScript::OnDestroy() {
    // Cleared only if it still names this object, so a late OnDestroy cannot wipe out a newer
    // instance.
    if (instance.get() == this) instance = nullptr;
}

// Inside newGames this name finds the newer controller; the same line further down finds the older
// one.
CakeControllerCore* carPaintingScript::controller() const { return MouseClickInstantiate::instance.get(); }

engine::Ref<carPaintingRayCast> carPaintingRayCast::instance;

void carPaintingRayCast::Awake() { instance = this; }

void carPaintingRayCast::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void carPaintingRayCast::FixedUpdate() {
    MouseClickInstantiate* c = MouseClickInstantiate::instance.get();
    carPaintingScript* side = carPaintingScript::instance.get();
    fwd = transform()->TransformDirection(Vector3::down) * limit;
    const bool held = MouseClickInstantiate::IsWashSprayInputHeld();
    // Comes before the ray test, so letting go ends the feedback even when the ray hits nothing.
    if (!held) Daubry_Paintable::StopNewGameWashFeedback();
    if (!engine::Physics::Raycast(transform()->position(), fwd, hit, rayHittingDistance, engine::Physics::AllLayers) ||
        !hit.collider)
        return;
    if (hit.collider->CompareTag("carToBePainted")) {
        if (c) {
            // Only x and y follow the hit. The fixed depth keeps the streams on the washer's own
            // plane, in front of the car.
            const Vector3 at(hit.point.x, hit.point.y, -20.f);
            if (c->soapParticles) c->soapParticles->transform()->SetPosition(at);
            if (c->waterParticles) c->waterParticles->transform()->SetPosition(at);
        }
        if (held) Daubry_Paintable::TryPlayNewGameWashFeedback();
    }
    if (hit.collider->CompareTag("paintColliders")) {
        Log::Info("Paint Collider hitted");
        // Switched off at once, so it counts once per pass.
        hit.collider->gameObject()->SetActive(false);
        if (held) Daubry_Paintable::TryPlayNewGameWashFeedback();
        if (c) c->collidedCount += 1;
        if (side) {
            side->updatedBarAmount += CarPaintingCore::kColliderWorth;
            side->StartBarUpdate();
        }
    }
}

}  // namespace newGames

engine::Ref<carPaintingScript> carPaintingScript::instance;

void carPaintingScript::Awake() { instance = this; }

void carPaintingScript::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

CakeControllerCore* carPaintingScript::controller() const { return MouseClickInstantiate::instance.get(); }

}  // namespace games::cake
