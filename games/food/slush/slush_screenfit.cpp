/*
 * Sets the camera's field of view from the screen's aspect, then centres the background in front
 * of the camera and stretches it to that view. The second step reads the field of view, so the
 * order matters.
 */
#include "games/food/slush/slush_screenfit.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace games::slush {

void PerspectiveResolutionHandler::UpdateAll() {
    AdjustCameraFOV();
    AdjustBackgroundSize();
}

void PerspectiveResolutionHandler::AdjustCameraFOV() {
    engine::Camera* cam = mainCamera.get();
    if (!cam || !cam->orthographic) return;
    const float aspect = static_cast<float>(cam->pixelWidth()) / std::max(1, cam->pixelHeight());
    cam->fieldOfView = referenceFOV * (referenceAspect / aspect);
}

void PerspectiveResolutionHandler::AdjustBackgroundSize() {
    engine::Camera* cam = mainCamera.get();
    engine::SpriteRenderer* bg = backgroundSprite.get();
    if (!cam || !bg || !bg->sprite()) return;
    engine::Transform* ct = cam->transform();
    bg->transform()->SetPosition(ct->position() + ct->forward() * backgroundDistance);
    // The view's height at that distance: 20 units and 50 degrees give 2 * 20 * tan(25°), about
    // 18.65. An aspect of 0.5625 then makes the width about 10.49.
    const float viewHeight = 2 * backgroundDistance * std::tan(cam->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const float aspect = static_cast<float>(cam->pixelWidth()) / std::max(1, cam->pixelHeight());
    const engine::Vector3 size = bg->sprite()->bounds().size();
    const engine::Vector3 scale = bg->transform()->localScale();
    bg->transform()->SetLocalScale({viewHeight * aspect / size.x, viewHeight / size.y, scale.z});
}

}  // namespace games::slush
