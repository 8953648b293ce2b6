/*
 * Shows one soft toy at a time, cloned from a template, and turns pointer input into dents, sound,
 * pulses and rotation. The manager keeps the live clone in Levels and destroys it before making
 * the next, while kit functions work the locks on squishbuttons. Input components sit on the
 * clones themselves. A spring toy handles the press first and moves the sound fade last in each
 * frame, so a fade takes its first step in the frame that starts it; a pressure toy only passes on
 * the point that was hit.
 */
#include "games/toys/squishy/squishy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/input/input.h"
#include "games/common/haptics.h"

namespace games::squishy {

using engine::GameObject;
using engine::Input;
using engine::Log;
using engine::Vector3;

engine::Ref<GameManager_SquishyToys> GameManager_SquishyToys::ins;
// Index 2, the third toy, is the first locked one. The marker child index must agree with the
// GetChild(0) that BuildSquishToys switches on or off.
const kit::LockTable GameManager_SquishyToys::kLocks{"squish", "SquishUnlock", 2, 0, 0, /*markerChild*/ 0};

namespace {
void Pulse(kit::Haptic preset) { kit::Buzz(preset); }

// Calls to Show inside the manager find its member function instead of this helper.
std::string Show(const Vector3& v) {
    return "(" + engine::fmt::Fixed(v.x, 1) + ", " + engine::fmt::Fixed(v.y, 1) + ", " + engine::fmt::Fixed(v.z, 1) +
           ")";
}
}  // namespace

// ---- GameManager_SquishyToys ----

void GameManager_SquishyToys::Awake() { ins = engine::Ref<GameManager_SquishyToys>(this); }

void GameManager_SquishyToys::OnDestroy() {
    // A newer manager may already have claimed ins in its Awake, and the old one must not clear
    // that.
    if (ins.get() == this) ins.reset();
}

void GameManager_SquishyToys::Start() {
    Show(0);
    kit::EntrySequence(kLocks, squishbuttons);
}

void GameManager_SquishyToys::LoadLevel(int lvl) {
    // Checked before the old toy is touched: LoadLevel(7) with three prefabs logs and leaves the
    // current toy in place.
    if (lvl < 0 || lvl >= static_cast<int>(prefabs.size()) || !prefabs[lvl]) {
        Log::Warning("[GameManager_SquishyToys] no toy " + std::to_string(lvl));
        return;
    }
    if (GameObject* old = Levels.get()) {
        // Hidden first, so it does not show beside the new toy even if destruction is not
        // immediate.
        old->SetActive(false);
        // Nothing refers to the hidden toy again: it goes, so repeated choices do not pile up.
        engine::Destroy(old);
    }
    Show(lvl);
}

void GameManager_SquishyToys::Show(int lvl) {
    if (lvl < 0 || lvl >= static_cast<int>(prefabs.size()) || !prefabs[lvl] || !prefabParent) {
        Log::Warning("[GameManager_SquishyToys] no toy to show");
        return;
    }
    currentLevel = lvl;
    GameObject* toy = engine::Instantiate(prefabs[lvl].get(), prefabParent->transform());
    toy->SetActive(true);
    Levels = toy;
}

void GameManager_SquishyToys::lockAllShapes() { kit::LockAll(kLocks, squishbuttons); }
void GameManager_SquishyToys::UnlockShapes() { kit::UnlockByKey(kLocks, squishbuttons); }
void GameManager_SquishyToys::UnlockAllShapes() { kit::UnlockAll(kLocks, squishbuttons); }
void GameManager_SquishyToys::UnlockShape(const std::string& shape) { kit::RequestUnlock(shape); }

// ---- MeshDeformerInput ----

void MeshDeformerInput::Awake() {
    if (!squishySound) squishySound = GetComponent<engine::AudioSource>();
    if (auto* s = squishySound.get()) {
        s->playOnAwake = false;
        s->loop = true;
        s->volume = 0.f;
    }
}

void MeshDeformerInput::Update() {
    const float dt = engine::Time::deltaTime();
    Vector3 pointer = Input::mousePosition();
    // Recorded before Press runs, so delta is zero on the first frame, which is what the medium
    // pulse tests for.
    if (Input::GetMouseButtonDown(0)) startPosition = pointer;
    if (Input::GetMouseButton(0)) {
        longPressTimer += dt;
        if (longPressTimer >= 0.5f) isLongPress = true;
        Press();
    } else {
        if (auto* s = squishySound.get()) s->loop = false;
        longPressTimer = 0.f;
        isLongPress = false;
        StartFadeOut();
    }
    AdvanceFade(dt);
}

void MeshDeformerInput::Press() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    inputRay = cam->ScreenPointToRay(Input::mousePosition());
    engine::RaycastHit h;
    engine::MeshDeformerScript* body = nullptr;
    if (engine::Physics::Raycast(inputRay, h, static_cast<float>(toymask), ~wallmask) && h.collider)
        body = h.collider->GetComponent<engine::MeshDeformerScript>();
    // A miss gives no pulse and no force, and leaves prevPosition at the last point that hit a
    // toy.
    if (!body) {
        StartFadeOut();
        return;
    }
    hit = h;
    currentPosition = Input::mousePosition();
    delta = currentPosition - startPosition;
    Log::Info("current - start :" + Show(delta));
    const bool still = currentPosition == prevPosition;
    if (still) {
        StartFadeOut();
    } else if (!isSoundFadingIn) {
        auto* s = squishySound.get();
        // A fade-in sets the volume from its own timer: at 60 frames a second and 0.2 s its first
        // step is about 0.08. Waiting until the loop is stopped or under 0.1 avoids an audible
        // drop from a louder level.
        if (s && (!s->isPlaying() || s->volume < 0.1f)) StartFadeIn();
    }
    auto* s = squishySound.get();
    if (still) {
        if (s) s->loop = true;
        Log::Info("position is same");
    } else if (delta.x == 0.f && delta.y == 0.f && delta.z == 0.f) {
        // Also reached when a moving finger comes back exactly to where the press began.
        Pulse(kit::Haptic::MediumImpact);
        Log::Info("Light vibration");
        if (s && !s->isPlaying()) s->Play();
    } else {
        Log::Info("heavy vibration");
        Pulse(kit::Haptic::HeavyImpact);
        // Release clears loop, and StartFadeIn sets it again only if the sound had stopped, so a
        // press during the fading tail restores it here.
        if (s) s->loop = true;
    }
    prevPosition = currentPosition;
    // Applied on still frames too, so a resting finger keeps the dent while the sound fades.
    body->AddDeformingForce(h.point + h.normal * forceOffset, force);
}

void MeshDeformerInput::StartFadeIn() {
    auto* s = squishySound.get();
    if (!s) return;
    soundFadeTimer = 0.f;
    isSoundFadingIn = true;
    isSoundFadingOut = false;
    targetSoundVolume = 1.f;
    if (!s->isPlaying()) {
        s->volume = 0.f;
        s->loop = true;
        s->Play();
    }
}

void MeshDeformerInput::StartFadeOut() {
    soundFadeTimer = 0.f;
    isSoundFadingOut = true;
    isSoundFadingIn = false;
    targetSoundVolume = 0.f;
}

void MeshDeformerInput::AdvanceFade(float dt) {
    auto* s = squishySound.get();
    if (!s) {
        isSoundFadingIn = isSoundFadingOut = false;
        return;
    }
    if (isSoundFadingIn) {
        soundFadeTimer += dt;
        // The floor on the fade time keeps a time of 0 from dividing by zero; the fade then
        // completes in one step.
        float t = std::clamp(soundFadeTimer / std::max(soundFadeInTime, 1e-4f), 0.f, 1.f);
        s->volume = t;
        if (t >= 1.f) isSoundFadingIn = false;
    } else if (isSoundFadingOut) {
        soundFadeTimer += dt;
        float t = std::clamp(soundFadeTimer / std::max(soundFadeOutTime, 1e-4f), 0.f, 1.f);
        // Keeps 1 - t of the current volume. When StartFadeOut restarts the timer every frame, t
        // stays at one frame's share: 1/60 s over 0.3 s is about 0.056, so a full volume needs
        // some 81 frames to fall below 0.01.
        s->volume = s->volume + (0.f - s->volume) * t;
        // The volume test ends a fade whose timer keeps restarting, since t may then never reach
        // 1.
        if (t >= 1.f || s->volume < 0.01f) {
            s->volume = 0.f;
            isSoundFadingOut = false;
            if (s->isPlaying()) s->Stop();
        }
    }
}

// ---- MeshPolyDeformerInput ----

void MeshPolyDeformerInput::Update() {
    if (!Input::GetMouseButton(0)) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    mouseRay = cam->ScreenPointToRay(Input::mousePosition());
    if (!engine::Physics::Raycast(mouseRay, raycastHit) || !raycastHit.collider) return;
    if (auto* body = raycastHit.collider->GetComponent<engine::MeshPolygonDeformer>())
        body->ApplyPressureToPoint(raycastHit.point + raycastHit.normal * pressureOffset, pressureForce);
}

// ---- RotateObject ----

void RotateObject::Start() { cam = engine::Camera::main(); }

void RotateObject::OnMouseDrag() {
    // The press frame's mouse movement is the jump from wherever the pointer was before.
    if (Input::GetMouseButtonDown(0)) return;
    engine::Camera* c = cam ? cam.get() : engine::Camera::main();
    if (!c) return;
    const float mx = Input::GetAxis("Mouse X"), my = Input::GetAxis("Mouse Y");
    Vector3 toToy = transform()->position() - c->transform()->position();
    // With up (0, 1, 0) and toToy (0, 0, 8), r is (8, 0, 0) and u is (0, 64, 0): the camera's
    // right and up, square to the line of sight. Multiplying on the left turns the toy about these
    // axes, not its own, so a drag looks the same however the toy is already turned.
    Vector3 r = Vector3::Cross(c->transform()->up(), toToy);
    Vector3 u = Vector3::Cross(toToy, r);
    engine::Quaternion q = transform()->rotation();
    q = engine::Quaternion::AngleAxis(-mx * PCRotationSpeed, u) * q;
    q = engine::Quaternion::AngleAxis(my * PCRotationSpeed, r) * q;
    transform()->SetRotation(q);
}

void RotateObject::Update() {
    engine::Camera* c = cam ? cam.get() : engine::Camera::main();
    if (!c) return;
    for (const engine::Touch& t : Input::touches()) {
        Log::Info("Touching at: " + engine::fmt::Fixed(t.position.x, 0) + ", " + engine::fmt::Fixed(t.position.y, 0));
        engine::RaycastHit h;
        if (!engine::Physics::Raycast(c->ScreenPointToRay(t.position), h, 10.f)) continue;
        if (t.phase == engine::TouchPhase::Began) {
            Log::Info("Touch phase began at: " + engine::fmt::Fixed(t.position.x, 0) + ", " +
                      engine::fmt::Fixed(t.position.y, 0));
        } else if (t.phase == engine::TouchPhase::Moved) {
            Log::Info("Touch phase Moved");
            // Each moving touch adds its own turn, so two fingers add up. At a speed of 0.15,
            // moving 10 to the right turns the toy by -1.5 about the world's y axis.
            transform()->Rotate(
                Vector3(t.deltaPosition.y * MobileRotationSpeed, -t.deltaPosition.x * MobileRotationSpeed, 0),
                engine::Space::World);
        } else if (t.phase == engine::TouchPhase::Ended) {
            Log::Info("Touch phase Ended");
        }
    }
}

}  // namespace games::squishy
