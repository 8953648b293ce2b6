/*
 * Turns a held finger into paint on the car and into the effects that go with painting. The
 * painter component builds a segment along a camera ray and hands it to the paintable's static
 * scene calls; in nearest mode these pick a surface, paint it and update the particles, hit count,
 * progress bar, haptics and spray sound. The static calls reach the rest of the game through
 * singletons, and one static flag, copied from the component in Start, decides which controller
 * revision those singletons come from.
 */
#include "games/food/cake/wash_spray.h"

#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "games/common/haptics.h"
#include "games/food/cake/car_side.h"
#include "games/food/cake/controller.h"
#include "shell/game_api.h"

namespace games::cake {

using engine::Vector3;

// ---------------------------------------------------------------- the spray painter

void Daubry_ClickToPaint::Update() {
    engine::Camera* cam = GetComponentInParent<engine::Camera>();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    // Paint calls, and the feedback that hangs on them, happen on frames with the button held; a
    // release makes no closing call.
    if (!engine::Input::GetMouseButton(Requires)) return;
    CakeControllerCore* c = isNewGame
                                ? static_cast<CakeControllerCore*>(newGames::MouseClickInstantiate::instance.get())
                                : static_cast<CakeControllerCore*>(MouseClickInstantiate::instance.get());
    // The controller can shift the paint point away from the finger; without a controller the ray
    // goes through the finger itself.
    const Vector3 offset = c ? c->differenceVector : Vector3::zero;
    const Vector3 pointer = engine::Input::mousePosition() + offset;
    const engine::Ray ray = cam->ScreenPointToRay(pointer);
    // The clip distances serve as distances along the ray, which gives the pick a finite segment.
    const Vector3 start = ray.GetPoint(cam->nearClipPlane), end = ray.GetPoint(cam->farClipPlane);
    if (Paint == PaintMode::Nearest)
        Daubry_Paintable::ScenePaintBetweenNearest(Brush, start, end, LayerMask, GroupMask);
    else
        Daubry_Paintable::ScenePaintBetweenAll(Brush, start, end, LayerMask, GroupMask);
}

// ---------------------------------------------------------------- the paintable car

engine::Ref<Daubry_Paintable> Daubry_Paintable::instance;
bool Daubry_Paintable::isNewGame1 = false;
bool Daubry_Paintable::startVibrate = false;

void Daubry_Paintable::Awake() { instance = this; }

void Daubry_Paintable::Start() {
    // The static paint calls cannot read a component's switch, so it is copied here. Until this
    // runs, the lookups use the older revision.
    isNewGame1 = isNewGame;
    // The flag is static and the newer revision leaves it false after its pulse, so a new car has
    // to arm it again.
    startVibrate = true;
}

void Daubry_Paintable::OnDestroy() {
    // Another paintable may have taken the slot in its Awake already, and must keep it when this
    // one goes.
    if (instance.get() == this) instance = nullptr;
}

// Returns the shared base type, so one painting path serves both revisions. The result is null
// when that revision has no live controller.
CakeControllerCore* Daubry_Paintable::Controller() {
    if (isNewGame1) return newGames::MouseClickInstantiate::instance.get();
    return MouseClickInstantiate::instance.get();
}

CarPaintingCore* Daubry_Paintable::CarSide() {
    if (isNewGame1) return newGames::carPaintingScript::instance.get();
    return carPaintingScript::instance.get();
}

// Stops the systems in order and gives up at the first missing one: without soapParticles the
// other three are left as they are.
void Daubry_Paintable::StopParticles(CakeControllerCore* c) {
    if (!c || !c->soapParticles) return;
    c->soapParticles->Stop();
    if (!c->waterParticles) return;
    c->waterParticles->Stop();
    if (!c->soapParticles1) return;
    c->soapParticles1->Stop();
    if (c->waterParticles1) c->waterParticles1->Stop();
}

void Daubry_Paintable::ScenePaintBetweenNearest(const engine::PaintBrush& brush, const Vector3& start,
                                                const Vector3& end, int layerMask, int groupMask) {
    // A segment of no length has no direction to pick along. Leaving here also keeps particles and
    // sound as they were.
    if ((end - start).sqrMagnitude() <= 0.f) return;
    // The turning ramp moved the car since the last physics step: its collider must be where it is drawn.
    engine::Physics::SyncTransforms();
    const engine::PaintPick pick = engine::PaintableMesh::PickBetween(start, end, layerMask);
    const bool newGame = isNewGame1;
    CakeControllerCore* c = Controller();
    CarPaintingCore* side = CarSide();

    // Only a triangle hit counts as washing and drives particles, count, bar and haptics. A pick
    // with just a physics hit still paints further down, but stops the particles.
    if (pick && pick.triangleHit) {
        pick.paintable->PaintAtHit(brush, pick.hit, groupMask);
        if (newGame) TryPlayNewGameWashFeedback();
        if (!c) return;
        if (!c->soapParticles) return;
        // All four systems must exist for the hit to count, because a null one returns before the
        // counter and the bar are touched.
        for (engine::ParticleSystem* ps : {c->soapParticles1.get(), c->waterParticles1.get()}) {
            if (!ps) return;
            if (!ps->isPlaying()) ps->Play();
        }
        for (engine::ParticleSystem* ps : {c->soapParticles.get(), c->waterParticles.get()}) {
            if (!ps) return;
            if (!ps->isPlaying()) ps->Play();
        }
        c->soapCount += 1;
        // At 0.0001 per hit an empty bar needs about 10,000 hits, which is close to 167 seconds at
        // 60 hits a second.
        if (side && side->fillAmountImage)
            side->fillAmountImage->fillAmount = std::min(1.f, side->fillAmountImage->fillAmount + kFillPerPaintHit);
        if (c->IceGun && c->IceGun->activeInHierarchy()) {
            const bool toggleOn = side && side->_vibrate && side->_vibrate->isOn();
            engine::PlayerPrefs::SetInt(kit::kVibrationKey, toggleOn ? 1 : 0);
            // The coroutine lowers the flag first, so hits on the following frames do not stack
            // pulses. It needs a live component to run on, as this call is static.
            if (!toggleOn && startVibrate)
                if (Daubry_Paintable* owner = instance.get()) owner->StartCoroutine(owner->startVibrateNow());
        }
        return;
    }
    if (pick) {
        if (pick.physicsHit) pick.paintable->Paint(brush, pick.physics, groupMask);
        if (newGame) TryPlayNewGameWashFeedback();
    } else if (newGame) {
        StopNewGameWashFeedback();
    }
    StopParticles(c);
}

void Daubry_Paintable::ScenePaintBetweenAll(const engine::PaintBrush& brush, const Vector3& start, const Vector3& end,
                                            int layerMask, int groupMask) {
    // This mode just paints: no particles, count, bar, haptics or sound follow from it.
    engine::PaintableMesh::PaintBetweenAll(brush, start, end, layerMask, groupMask);
}

engine::Routine Daubry_Paintable::startVibrateNow() {
    startVibrate = false;
    CarPaintingCore* side = CarSide();
    if (side && side->_vibrate && side->_vibrate->isOn()) {
        engine::PlayerPrefs::SetInt(kit::kVibrationKey, 1);
    } else {
        engine::PlayerPrefs::SetInt(kit::kVibrationKey, 0);
        kit::Buzz(kit::Haptic::Selection);
        kit::BuzzFor(kPulseMilliseconds);
    }
    // The newer car wash pulses once per car; the older one again after 0.2 s of painting.
    if (isNewGame1) co_return;
    co_await engine::WaitForSeconds(0.2f);
    startVibrate = true;
}

void Daubry_Paintable::TryPlayNewGameWashFeedback() {
    auto* c = newGames::MouseClickInstantiate::instance.get();
    // The sound plays while all these conditions hold and is stopped otherwise, so repeating the
    // call on each painted frame keeps it in step with the gun and the input.
    if (isNewGame1 && c && c->gameObject()->activeInHierarchy() && c->enabled() && c->IceGun &&
        c->IceGun->activeInHierarchy() && newGames::MouseClickInstantiate::IsWashSprayInputHeld()) {
        c->PlayWashSpraySound();
        return;
    }
    StopNewGameWashFeedback();
}

void Daubry_Paintable::StopNewGameWashFeedback() {
    if (auto* c = newGames::MouseClickInstantiate::instance.get()) c->StopWashSpraySound();
}

}  // namespace games::cake
