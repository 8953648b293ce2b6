/*
 * Turns a camera's settings and transform into matrices, converts points between world, viewport
 * and screen, and hands drawing to the world's RenderSystem. The conversions rest on pixelRect,
 * projectionMatrix and worldToCameraMatrix, which are computed afresh on each call, so a changed
 * setting takes effect at once. Cameras enter the RenderSystem's list in OnEnable and leave it in
 * OnDisable; main and allCameras search that list.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"

namespace engine {

// Copies member by member, so a new setting must be added here or copies will silently get its
// default. The target texture is shared with the original, while the replacement material is left
// out and a copy starts without one.
Camera::Camera(const Camera& other)
    : Behaviour(other),
      orthographic(other.orthographic),
      orthographicSize(other.orthographicSize),
      fieldOfView(other.fieldOfView),
      nearClipPlane(other.nearClipPlane),
      farClipPlane(other.farClipPlane),
      clearFlags(other.clearFlags),
      backgroundColor(other.backgroundColor),
      depth(other.depth),
      cullingMask(other.cullingMask),
      rect(other.rect),
      targetTexture(other.targetTexture),
      allowMSAA(other.allowMSAA),
      useOcclusionCulling(other.useOcclusionCulling),
      depthTextureMode(other.depthTextureMode),
      eventMask(other.eventMask),
      aspectOverride_(other.aspectOverride_),
      hasCustomProjection_(other.hasCustomProjection_),
      hasCustomView_(other.hasCustomView_),
      customProjection_(other.customProjection_),
      customView_(other.customView_) {}

// A screen size of zero counts as one pixel, which keeps later divisions and sizes valid.
int Camera::targetWidth() const { return targetTexture ? targetTexture->width() : std::max(1, Screen::width()); }
int Camera::targetHeight() const { return targetTexture ? targetTexture->height() : std::max(1, Screen::height()); }

// The corners are clamped, not the size, so a viewport hanging over the edge is cut rather than
// moved: x from -0.25 to 0.75 on an 800-pixel target gives 0 to 600. The max calls keep width and
// height from going negative.
Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    float x1 = std::clamp(rect.xMax(), 0.f, 1.f), y1 = std::clamp(rect.yMax(), 0.f, 1.f);
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

// Rounded to the nearest pixel and never below 1, even for an empty viewport.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(pixelRect().height))); }

// Zero or less means no override, which is how ResetAspect clears it. An empty viewport gives 1
// instead of dividing by zero.
float Camera::aspect() const {
    if (aspectOverride_ > 0.f) return aspectOverride_;
    Rect r = pixelRect();
    return r.height > 0.f ? r.width / r.height : 1.f;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (hasCustomProjection_) return customProjection_;
    float a = aspect();
    float n = nearClipPlane, f = farClipPlane;
    // Equal or swapped planes would divide by zero or reverse depth, so the far plane is pushed
    // just past the near one.
    if (f <= n) f = n + 0.01f;
    if (orthographic) {
        float s = orthographicSize;
        // Size 5 at aspect 1.6 covers 16 by 10 world units: x from -8 to 8, y from -5 to 5.
        return Matrix4x4::Ortho(-s * a, s * a, -s, s, n, f);
    }
    // A perspective near plane must be above zero, and the angle must stay inside 0 to 180 degrees
    // for its tangent to be usable. The orthographic branch has no such limit on the near plane.
    return Matrix4x4::Perspective(std::clamp(fieldOfView, 0.01f, 179.f), a, std::max(n, 1e-4f), f);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (hasCustomView_) return customView_;
    Transform* t = transform();
    // The scale is fixed at one, so scaling the camera's object doesn't distort the picture.
    Matrix4x4 camToWorld = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one);
    // Flips z after the inverse: a point 10 units ahead has z 10 in the camera's left-handed space
    // and -10 in the view.
    return Matrix4x4::Scale(Vector3(1.f, 1.f, -1.f)) * camToWorld.inverse();
}

// The perspective divide gives -1..1, mapped to 0..1: 0.5 becomes 0.75. The returned z is the
// distance ahead, taken before projection. Points behind a perspective camera still yield x and y,
// but mirrored, so callers must check that z is positive.
Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Matrix4x4 view = worldToCameraMatrix();
    Vector4 cam = view * Vector4(world, 1.f);
    Vector4 clip = projectionMatrix() * cam;
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -cam.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Unproject the near and far points of this viewport position, then walk to the requested depth.
    Matrix4x4 invProj = projectionMatrix().inverse();
    float nx = viewport.x * 2.f - 1.f, ny = viewport.y * 2.f - 1.f;
    Vector4 a = invProj * Vector4(nx, ny, -1.f, 1.f);
    Vector4 b = invProj * Vector4(nx, ny, 1.f, 1.f);
    Vector3 pa = Vector3(a.x, a.y, a.z) / (std::fabs(a.w) > 1e-12f ? a.w : 1e-12f);
    Vector3 pb = Vector3(b.x, b.y, b.z) / (std::fabs(b.w) > 1e-12f ? b.w : 1e-12f);
    float dz = pb.z - pa.z;
    // View z is negative ahead of the camera, hence the minus sign. With planes at 1 and 101 and a
    // requested depth of 11, t = (-11 + 1) / -100 = 0.1. It isn't clamped, so depths outside the
    // planes are extrapolated along the same line.
    float t = std::fabs(dz) > 1e-12f ? (-viewport.z - pa.z) / dz : 0.f;
    Vector3 cam = pa + (pb - pa) * t;
    return worldToCameraMatrix().inverse().MultiplyPoint3x4(cam);
}

// Removes the viewport's offset before scaling: with a viewport 400 pixels wide starting at x 400,
// screen x 500 gives 0.25. An empty viewport yields 0. The depth passes through, as it does in
// ViewportToScreenPoint, the inverse.
Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Rect r = pixelRect();
    return {r.width != 0.f ? (screen.x - r.x) / r.width : 0.f, r.height != 0.f ? (screen.y - r.y) / r.height : 0.f,
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The ray starts on the near plane, not at the camera's position, and the given z is ignored.
// Using two points on the line suits both projections. The far point is at least one unit past the
// near plane, so the direction doesn't collapse to zero.
Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 origin = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane));
    Vector3 far = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, std::max(farClipPlane, nearClipPlane + 1.f)));
    return Ray(origin, far - origin);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::CalculateFrustumPlanes(Plane out[6]) const {
    Matrix4x4 m = viewProjectionMatrix();
    auto row = [&](int r) { return m.GetRow(r); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x, y, z <= w in clip space, so each bound is the last matrix
    // row plus or minus another row. The order is left, right, bottom, top, near, far.
    Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        Vector3 n(p[i].x, p[i].y, p[i].z);
        float len = n.magnitude();
        if (len < 1e-12f) len = 1.f;
        Plane pl;
        pl.normal = n / len;
        // Dividing the distance by the same length as the normal makes plane distances come out in
        // world units.
        pl.distance = p[i].w / len;
        out[i] = pl;
    }
}

void Camera::Render() {
    if (!gameObject() || !gameObject()->world()) return;
    gameObject()->world()->System<RenderSystem>().RenderCamera(*this);
}

void Camera::RenderWithShader(std::shared_ptr<Shader> shader) {
    if (!shader) return Render();
    // The material is kept between calls and rebuilt only when the shader changes.
    if (!replacement_ || replacement_->shader() != shader) replacement_ = Material::Create(std::move(shader));
    // replacementMaterial returns the material only while this flag is set, so it must go up
    // before Render and down after it, or later ordinary renders would be replaced too.
    replacing_ = true;
    Render();
    replacing_ = false;
}

void Camera::CopyFrom(const Camera* other) {
    if (!other || other == this) return;
    orthographic = other->orthographic;
    orthographicSize = other->orthographicSize;
    fieldOfView = other->fieldOfView;
    nearClipPlane = other->nearClipPlane;
    farClipPlane = other->farClipPlane;
    clearFlags = other->clearFlags;
    backgroundColor = other->backgroundColor;
    depth = other->depth;
    cullingMask = other->cullingMask;
    rect = other->rect;
    targetTexture = other->targetTexture;
    allowMSAA = other->allowMSAA;
    depthTextureMode = other->depthTextureMode;
    eventMask = other->eventMask;
    aspectOverride_ = other->aspectOverride_;
    hasCustomProjection_ = other->hasCustomProjection_;
    customProjection_ = other->customProjection_;
    // A custom view is dropped rather than copied, so the view follows this camera's transform,
    // which takes the other's position and rotation next.
    hasCustomView_ = false;
    if (transform() && other->transform())
        transform()->SetPositionAndRotation(other->transform()->position(), other->transform()->rotation());
}

// The first match in the RenderSystem's list order wins; depth plays no part. Without a current
// world or a RenderSystem the result is null.
Camera* Camera::main() {
    World* w = World::Current();
    if (!w) return nullptr;
    RenderSystem* rs = w->FindSystem<RenderSystem>();
    if (!rs) return nullptr;
    for (Camera* c : rs->cameras())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    World* w = World::Current();
    if (!w) return out;
    RenderSystem* rs = w->FindSystem<RenderSystem>();
    if (!rs) return out;
    for (Camera* c : rs->cameras())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // A stable sort, so cameras of equal depth keep their order in the RenderSystem's list.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// Builds and sorts the whole list for each call, so keep the result when it is needed repeatedly.
int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

Camera* Camera::current() {
    World* w = World::Current();
    RenderSystem* rs = w ? w->FindSystem<RenderSystem>() : nullptr;
    return rs ? rs->currentCamera() : nullptr;
}

void Camera::OnEnable() {
    if (gameObject() && gameObject()->world()) gameObject()->world()->System<RenderSystem>().Register(this);
}

// Looks the system up and accepts its absence, so disabling a camera needs no RenderSystem to be
// present.
void Camera::OnDisable() {
    if (gameObject() && gameObject()->world())
        if (RenderSystem* rs = gameObject()->world()->FindSystem<RenderSystem>()) rs->Unregister(this);
}

// Passes the picture on unchanged, so an effect without an override doesn't break the chain.
void ImageEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    Graphics::Blit(source, destination);
}

}  // namespace engine
