/*
 * Shakes a camera around a rest position recorded on enable, and restores that position once when
 * the time runs out.
 */
#include "games/common/camera_shake.h"

#include "engine/core/random.h"
#include "games/common/settings.h"

namespace games::kit {

void CameraShake::Awake() {
    Settings(this).AntiAliasing(antiAliasing);
    // Must be set before OnEnable, which records a rest position only when camTransform is set.
    if (!camTransform) camTransform = transform();
}

void CameraShake::OnEnable() {
    if (camTransform) originalPos_ = camTransform->localPosition();
}

void CameraShake::Update() {
    engine::Transform* cam = camTransform.get();
    if (!cam) return;
    if (shakeDuration > 0.f) {
        // Offsets start from the rest position, so they never add up.
        cam->SetLocalPosition(originalPos_ + engine::Random::insideUnitSphere() * shakeAmount);
        shakeDuration -= engine::Time::deltaTime() * decreaseFactor;
        shaking_ = true;
    } else if (shaking_) {
        // Back at rest once, so a camera that is not shaking is left alone.
        shakeDuration = 0.f;
        cam->SetLocalPosition(originalPos_);
        shaking_ = false;
    }
}

}  // namespace games::kit
