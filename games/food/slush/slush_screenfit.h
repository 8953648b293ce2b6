#pragma once
// The slush scene's fit to the device, once when its tree is made: an orthographic camera's view
// widened or narrowed to the screen's aspect, and the background sized to fill the camera's view
// at a fixed distance. Kept small and self-contained so the food games can share it later.
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace games::slush {

class PerspectiveResolutionHandler : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::SpriteRenderer> backgroundSprite;
    float backgroundDistance = 20.f;
    float referenceFOV = 50.f;
    float referenceAspect = 0.5625f;

    void Awake() override { UpdateAll(); }
    void UpdateAll();
    void AdjustCameraFOV();
    void AdjustBackgroundSize();
};

}  // namespace games::slush
