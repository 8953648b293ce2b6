/*
 * Turns pointer input into the turning and the sounds of the fidget cube and its parts.
 * SoundWhileMoving::Update runs the course of a drag (grab, move, rest, move again, release) and
 * calls Motion, OnGrab and OnRelease, which the gears, track ball, joystick and rotator define for
 * their own movement. The drag's state is in the active and grabbed flags, idleTimer and
 * lastMousePosition. SwitchController and RotateCube read the input themselves.
 */
#include "games/toys/fidgetcube/fidget_controls.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace games::fidgetcube {

using engine::Input;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The ray from the main camera through the pointer and its first hit.
bool PointerRay(engine::RaycastHit& hit, float maxDistance = engine::Physics::Infinity) {
    auto* cam = engine::Camera::main();
    // Without a camera this counts as a miss and leaves hit as the caller passed it.
    if (!cam) return false;
    return engine::Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit, maxDistance);
}

bool HitsObject(const engine::RaycastHit& hit, const engine::GameObject* go) {
    // hit is tested first because a miss has no collider to ask for its object.
    return hit && hit.collider->gameObject() == go;
}

void PlayFromStart(engine::AudioSource* s) {
    if (!s) return;
    // Stopping first makes a sound that is still playing begin again.
    s->Stop();
    s->Play();
}

// Angles read between 0 and 360, as the engine reports them.
float Wrap360(float a) { return a - 360.f * std::floor(a / 360.f); }

}  // namespace

// ---------------------------------------------------------------- sound while moving

void SoundWhileMoving::Update() {
    // References, so the assignments below change the controller's own flags and last into the
    // next frame.
    bool& active = ActiveFlag();
    bool& grabbed = GrabbedFlag();
    const Vector3 pointer = Input::mousePosition();
    engine::RaycastHit hit;
    const bool hits = PointerRay(hit);

    // A drag begins only on this very object, while hits below is true for any collider under the
    // pointer.
    if (Input::GetMouseButtonDown(0) && HitsObject(hit, gameObject())) {
        PlayFromStart(Sound());
        active = grabbed = true;
        OnGrab();
    }
    if (Input::GetMouseButton(0) && (!NeedsHitWhileHeld() || hits)) {
        bool frameEnds = false;
        if (active) {
            Motion(hit);
            if ((pointer - lastMousePosition).sqrMagnitude() < 1e-10f) {
                idleTimer += engine::Time::deltaTime();
            } else {
                lastMousePosition = pointer;
                idleTimer = 0;
            }
            // The pointer has rested long enough: the sound stops and active falls, but grabbed
            // stays true so that moving on can take the drag up again without a new press.
            if (idleTimer >= idleThreshold) {
                engine::Log::Info("Mouse is static");
                if (auto* s = Sound()) s->Stop();
                active = false;
                // The restart below asks for idleTimer under idleThreshold, so without this reset
                // a rested drag could not resume.
                idleTimer = 0;
            } else {
                frameEnds = true;
            }
        }
        // Reached once the drag has come to rest. The pointer is compared with the place where it
        // stopped; Motion itself starts again in the next frame.
        if (!frameEnds && idleTimer < idleThreshold && grabbed &&
            (pointer - lastMousePosition).sqrMagnitude() >= 1e-10f) {
            engine::Log::Info("Mouse is moving");
            active = true;
            PlayFromStart(Sound());
            idleTimer = 0;
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        if (auto* s = Sound()) s->Stop();
        // Called while the flags still stand, and only for a part that was in use; the button
        // coming up elsewhere does not reach it.
        if (grabbed || active) OnRelease();
        active = grabbed = false;
    }
}

void GearsController::Motion(const engine::RaycastHit&) {
    // Turns about the gear's own axis, so it spins in its plane however the cube is held.
    transform()->Rotate(Vector3::forward, -Input::GetAxis("Mouse X") * rotationSpeed, engine::Space::Self);
}

void TrackBallController::Motion(const engine::RaycastHit&) {
    // World axes keep the ball following the pointer however far it has already turned; its own
    // axes would tilt along with it.
    transform()->Rotate(Vector3::up, -Input::GetAxis("Mouse X") * rotationSpeed, engine::Space::World);
    transform()->Rotate(Vector3::right, Input::GetAxis("Mouse Y") * rotationSpeed, engine::Space::World);
}

void JoystickController::Start() {
    // The rest position, taken once before any drag, to which OnRelease returns the handle.
    if (joystickHandle) originalRotation = joystickHandle->localRotation();
}

void JoystickController::Motion(const engine::RaycastHit&) {
    engine::Transform* handle = joystickHandle.get();
    if (!handle) return;
    handle->Rotate(Vector3(Input::GetAxis("Mouse Y") * rotationSpeed, Input::GetAxis("Mouse X") * rotationSpeed, 0),
                   engine::Space::Self);
    // The x angle reads between 0 and 360, so the clamp to -100..-80 always lands on -80.
    Vector3 e = handle->localEulerAngles();
    e.x = std::clamp(e.x, -100.f, -80.f);
    handle->SetLocalEulerAngles(e);
}

void JoystickController::OnRelease() {
    if (joystickHandle) joystickHandle->SetLocalRotation(originalRotation);
}

void RotatorController::Start() { LastPos = Input::mousePosition(); }

void RotatorController::OnGrab() {
    if (transform()->parent()) lastParentRotation = transform()->parent()->localRotation();
    engine::Log::Info("Clicked on rotator");
    // Clears what an earlier drag left behind, so rest and movement are measured from this press.
    idleTimer = 0;
    lastMousePosition = Input::mousePosition();
}

void RotatorController::Motion(const engine::RaycastHit& hit) {
    const Vector3 pointer = Input::mousePosition();
    // A step of inputThreshold or less leaves the dial alone. Update then moves lastMousePosition
    // on, so small steps do not add up to a turn.
    if ((pointer - lastMousePosition).magnitude() <= inputThreshold) return;
    auto* cam = engine::Camera::main();
    if (!cam) return;
    const Vector3 w = cam->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, hit.distance));
    const Vector3 dial = transform()->position();
    // atan2 gives -180 to 180, so with the offset c runs from -20 to 340. The part below zero is
    // brought round: a pointer at -170 degrees gives -10 and then 350.
    float c = std::atan2(w.y - dial.y, w.x - dial.x) * engine::Mathf::Rad2Deg + 160.f;
    if (c < 0) {
        engine::Log::Info("angle less than 0");
        c += 360;
    }
    const float parentX = transform()->parent() ? Wrap360(transform()->parent()->localEulerAngles().x) : 0.f;
    // Both turns are about x, so the parent's angle is simply taken off: c 90 with a parent at 30
    // gives a local 60.
    transform()->SetLocalRotation(Quaternion::AngleAxis(c, Vector3::right) *
                                  Quaternion::AngleAxis(-parentX, Vector3::right));
    lastMousePosition = pointer;
}

// ---------------------------------------------------------------- the switch

void SwitchController::Start() {
    downRotation = Quaternion::Euler(-60, 0, 0);
    upRotation = Quaternion::Euler(-100, 0, 0);
}

void SwitchController::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    engine::RaycastHit hit;
    if (!PointerRay(hit)) return;
    engine::GameObject* go = hit.collider->gameObject();
    if (go->CompareTag("up")) {
        // The sound plays only when the state changes, so a second click on the same half is
        // silent.
        if (!isDown && switchFlip) switchFlip->Play();
        engine::Log::Info("on");
        isUp = false;
        isDown = true;
    } else if (go->CompareTag("down")) {
        if (!isUp && switchFlip) switchFlip->Play();
        engine::Log::Info("off");
        isUp = true;
        isDown = false;
    } else {
        // A hit with any other tag must leave the switch's rotation as it is.
        return;
    }
    ToggleSwitch();
}

// A hit tagged "up" sets isDown and turns the switch to -100 degrees about x; one tagged "down"
// clears it and gives -60.
void SwitchController::ToggleSwitch() { transform()->SetLocalRotation(isDown ? upRotation : downRotation); }

// ---------------------------------------------------------------- the cube

void RotateCube::Start() { cam = engine::Camera::main(); }

void RotateCube::RotateWithMouse() {
    transform()->Rotate(Vector3::up, -Input::GetAxis("Mouse X") * rotationSpeed, engine::Space::World);
    transform()->Rotate(Vector3::right, Input::GetAxis("Mouse Y") * rotationSpeed, engine::Space::World);
}

void RotateCube::RotateWithTouch() {
    engine::Camera* c = cam.get();
    if (!c) return;
    // Each finger that moved adds its own turn, so two fingers moving the same way turn the cube
    // further.
    for (const engine::Touch& touch : Input::touches()) {
        if (touch.phase != engine::TouchPhase::Moved) continue;
        engine::RaycastHit hit;
        // The touch has to be over a collider within 10 units of the ray's start; a drag beside
        // the cube is passed over.
        if (!engine::Physics::Raycast(c->ScreenPointToRay(touch.position), hit, 10)) continue;
        const float dt = engine::Time::deltaTime();
        // The finger's movement is scaled by the frame time: 20 to the right at speed 5 and 0.02
        // seconds turns by -2.
        transform()->Rotate(Vector3::up, -touch.deltaPosition.x * rotationSpeed * dt, engine::Space::World);
        transform()->Rotate(Vector3::right, touch.deltaPosition.y * rotationSpeed * dt, engine::Space::World);
    }
}

}  // namespace games::fidgetcube
