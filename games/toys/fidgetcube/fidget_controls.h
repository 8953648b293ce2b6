#pragma once
// The working parts of the 3D fidget toys: a gear, a track ball, a joystick and a rotary dial that
// turn under the finger with a sound that runs only while the finger moves, a flip switch with two
// positions and a cube the player turns by dragging. Each part is picked by a ray from the main
// camera through the pointer and works on its own.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"

namespace games::fidgetcube {

// What the four sound-while-moving controls share: the grab, the idle detection that silences a
// still finger after idleThreshold seconds, the resume, the release. Each control names its flags.
class SoundWhileMoving : public engine::Behaviour {
public:
    float rotationSpeed = 5;
    engine::Vector3 lastMousePosition;
    float idleTimer = 0;
    float idleThreshold = 0.1f;

    void Update() override;

protected:
    virtual bool& ActiveFlag() = 0;
    virtual bool& GrabbedFlag() = 0;
    virtual engine::AudioSource* Sound() = 0;
    // The control's turn for one frame while active; hit is the ray's first hit (may be empty).
    virtual void Motion(const engine::RaycastHit& hit) = 0;
    virtual void OnGrab() {}
    virtual void OnRelease() {}
    // The joystick and the dial act only while the held pointer's ray hits some collider.
    virtual bool NeedsHitWhileHeld() const { return false; }
};

class GearsController : public SoundWhileMoving {
public:
    bool isRotating = false, isGears = false;
    engine::Ref<engine::AudioSource> gearSound;
    GearsController() { rotationSpeed = 5; }

protected:
    bool& ActiveFlag() override { return isRotating; }
    bool& GrabbedFlag() override { return isGears; }
    engine::AudioSource* Sound() override { return gearSound.get(); }
    void Motion(const engine::RaycastHit& hit) override;
};

class TrackBallController : public SoundWhileMoving {
public:
    bool isRotating = false, isTrackBall = false;
    engine::Ref<engine::AudioSource> rollBallSound;
    TrackBallController() { rotationSpeed = 10; }

protected:
    bool& ActiveFlag() override { return isRotating; }
    bool& GrabbedFlag() override { return isTrackBall; }
    engine::AudioSource* Sound() override { return rollBallSound.get(); }
    void Motion(const engine::RaycastHit& hit) override;
};

class JoystickController : public SoundWhileMoving {
public:
    bool isDragging = false, isJoystick = false;
    engine::Ref<engine::AudioSource> joystick;
    engine::Ref<engine::Transform> joystickHandle;
    engine::Quaternion originalRotation = engine::Quaternion::identity;
    JoystickController() { rotationSpeed = 5; }

    void Start() override;

protected:
    bool& ActiveFlag() override { return isDragging; }
    bool& GrabbedFlag() override { return isJoystick; }
    engine::AudioSource* Sound() override { return joystick.get(); }
    void Motion(const engine::RaycastHit& hit) override;
    void OnRelease() override;
    bool NeedsHitWhileHeld() const override { return true; }
};

class RotatorController : public SoundWhileMoving {
public:
    bool isSpinning = false, isRotator = false;
    engine::Ref<engine::AudioSource> rotationSound;
    engine::Quaternion lastParentRotation = engine::Quaternion::identity;  // recorded at each grab; nothing reads it
    float inputThreshold = 0.5f;
    engine::Vector3 LastPos;  // the pointer at start; nothing reads it
    RotatorController() { rotationSpeed = 100; }

    void Start() override;

protected:
    bool& ActiveFlag() override { return isSpinning; }
    bool& GrabbedFlag() override { return isRotator; }
    engine::AudioSource* Sound() override { return rotationSound.get(); }
    void Motion(const engine::RaycastHit& hit) override;
    void OnGrab() override;
    bool NeedsHitWhileHeld() const override { return true; }
};

class SwitchController : public engine::Behaviour {
public:
    bool isUp = false, isDown = false;
    engine::Quaternion upRotation = engine::Quaternion::identity, downRotation = engine::Quaternion::identity;
    engine::Ref<engine::AudioSource> switchFlip;

    void Start() override;
    void Update() override;
    void ToggleSwitch();
};

class RotateCube : public engine::Behaviour {
public:
    float rotationSpeed = 10;
    engine::Ref<engine::Camera> cam;

    void Start() override;
    void Update() override { RotateWithTouch(); }
    void OnMouseDrag() override { RotateWithMouse(); }

    void RotateWithMouse();
    void RotateWithTouch();
};

}  // namespace games::fidgetcube
