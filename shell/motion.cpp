/*
 * Drives objects in three ways. Per-frame updates scale their step by the frame's scaled time, so
 * speeds are per second and stop when time is paused. Delayed behaviours arm an Invoke when they
 * start or are enabled, and its callback then hides, destroys or enables something. The remaining
 * ones act when called: a coroutine spin that is switched on and off, an animator trigger, and a
 * tween that is built once and then restarted.
 */
#include "shell/motion.h"

#include <algorithm>

#include "engine/physics3d/physics3d.h"

namespace shell {

using engine::Vector3;

namespace {
float Dt() { return engine::Time::deltaTime(); }
}  // namespace

// ---------------------------------------------------------------- continuous motion

void ObjectMover::Start() {
    // Both swings are measured from these values, so scale and position have to be set before
    // Start runs.
    initialScale = transform()->localScale();
    initialPosition = transform()->position();
}

void ObjectMover::Update() {
    // A long frame can carry a value far past its bound; it is put back on the bound and turned
    // inward, so it never stays outside its range.
    Vector3 scale = transform()->localScale();
    const float step = zoomDirection * zoomSpeed * Dt();
    scale.x += step;
    scale.y += step;
    const float zoomHigh = initialScale.x + zoomAmount, zoomLow = initialScale.x - zoomAmount;
    if (scale.x > zoomHigh || scale.x < zoomLow) {
        const float bounded = std::clamp(scale.x, zoomLow, zoomHigh);
        // y gets the same correction as x, which keeps their difference. From scale 1 with a bound
        // of 1.1, a step of 0.75 gives 1.75, and both axes are pulled back by 0.65.
        scale.y += bounded - scale.x;
        scale.x = bounded;
        // The sign is set from the bound that was reached instead of being flipped, so the next
        // step points inward whatever the direction was before.
        zoomDirection = scale.x >= zoomHigh ? -std::abs(zoomDirection) : std::abs(zoomDirection);
    }
    transform()->SetLocalScale(scale);

    Vector3 position = transform()->position();
    position.y += moveDirection * moveSpeed * Dt();
    const float moveHigh = initialPosition.y + moveAmount, moveLow = initialPosition.y - moveAmount;
    if (position.y > moveHigh || position.y < moveLow) {
        position.y = std::clamp(position.y, moveLow, moveHigh);
        moveDirection = position.y >= moveHigh ? -std::abs(moveDirection) : std::abs(moveDirection);
    }
    transform()->SetPosition(position);
}

void CameraFollow::Update() {
    if (!target) return;
    const Vector3 t = target->position();
    transform()->SetPosition(Vector3(t.x, t.y + 4.f, transform()->position().z));
}

void MyRotator::Update() { transform()->Rotate(Vector3(0, 0, Speed * Dt()), engine::Space::Self); }

void RotateZController::StartRotation() {
    // A second start would otherwise run two spins at once and double the speed.
    if (spinning_) return;
    spinning_ = true;
    spin_ = StartCoroutine(Spin());
}

void RotateZController::StopRotation() {
    if (spinning_) StopCoroutine(spin_);
    spin_ = {};
    spinning_ = false;
}

engine::Routine RotateZController::Spin() {
    while (true) {
        // Waiting comes first, so StartRotation itself turns nothing. The loop has no exit of its
        // own and runs until StopRotation ends it.
        co_await engine::NextFrame();
        transform()->Rotate(Vector3(0, 0, rotationSpeed * Dt()), engine::Space::Self);
    }
}

void PlanetRotate::Update() {
    CurrentOrientation = CurrentOrientation + RotationOrientation * (Dt() * GlobalSpeedup);
    // The spin is the right-hand factor, so it turns about the axes already tilted by
    // InitialOrientation.
    transform()->SetLocalRotation(engine::Quaternion::Euler(InitialOrientation) *
                                  engine::Quaternion::Euler(CurrentOrientation));
}

void NewGamesAutoMove::Update() { transform()->Translate(speed * Dt(), engine::Space::Self); }

void NewGamesAutoRotate::Update() { transform()->Rotate(speed * Dt(), engine::Space::Self); }

void hellow::Update() {
    transform()->SetEulerAngles(Vector3(-21.f, 2.f, 0.f));
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->AddForce(transform()->forward() * 0.4f, engine::ForceMode::Impulse);
    if (auto* force = GetComponent<engine::ConstantForce>()) force->SetEnabled(true);
}

// ---------------------------------------------------------------- delays

void NewGamesAutoDestroy::Start() { engine::Destroy(gameObject(), delay); }

void CFX_AutoDestructShuriken_PV::OnEnable() {
    Invoke("CheckIfAlive", kSeconds, [this] {
        if (OnlyDeactivate)
            gameObject()->SetActive(false);
        else
            engine::Destroy(gameObject());
    });
}

void AutoDissable::OnEnable() {
    Invoke("Disable", time, [this] { gameObject()->SetActive(false); });
}

void loadingHide::OnEnable() {
    const float seconds = isFirst ? 3.5f : 5.f;
    // The flag is static and shared by all instances: the first enable finds it false and takes 5
    // s, and later ones find it true.
    isFirst = true;
    Invoke("Hide", seconds, [this] { gameObject()->SetActive(false); });
}

void startanimation::Start() {
    Invoke("StartAnimation", kSeconds, [this] {
        if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(true);
    });
}

// ---------------------------------------------------------------- triggers

void ShakeManager::CamShake() {
    if (camAnim) camAnim->SetTrigger("shake");
}

engine::Ref<tweenTests> tweenTests::Instance;

void tweenTests::StartTweenAnimation() {
    if (!tweening) {
        tweening = true;
        engine::Log::Info("Play Tweening=  True");
        if (animation) tween_ = animation();
        tween_.Play();
        return;
    }
    engine::Log::Info("Restart Tweening=  True");
    // StopAnimation leaves tweening true, so a start after a pause lands here and plays from the
    // beginning instead of resuming.
    tween_.Restart();
}

void tweenTests::StopAnimation() {
    engine::Log::Info("Stopping Tween");
    tween_.Pause();
}

}  // namespace shell
