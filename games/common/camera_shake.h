#pragma once
// A camera that shakes for a while and settles back: setting shakeDuration starts a shake that runs
// down by itself. Each frame while the time lasts the camera sits at its rest position plus a random
// point inside a sphere of shakeAmount; at the end it is put back exactly. It asks for 4x
// anti-aliasing when it is made, through the kit's settings keeper, so leaving the game gives the
// level back.
//
//   GameObject::FindWithTag("MainCamera")->GetComponent<kit::CameraShake>()->shakeDuration = 3;
#include "engine/core/core.h"
#include "engine/math/math.h"

namespace games::kit {

class CameraShake : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> camTransform;  // its own object's when unset
    float shakeDuration = 0.f;                    // seconds left
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.f;
    int antiAliasing = 4;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    engine::Vector3 restPosition() const { return originalPos_; }

private:
    engine::Vector3 originalPos_;
    bool shaking_ = false;
};

}  // namespace games::kit
