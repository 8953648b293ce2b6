#pragma once
// Cameras. The camera looks along its transform's +z (left-handed, y up). Screen coordinates are pixels
// of the camera's target (the screen, or targetTexture) with y growing upward from the bottom-left;
// viewport coordinates are 0..1 over the camera's rect; the z of a screen or viewport point is the
// distance in world units in front of the camera.
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Color = SolidColor, Depth, Nothing };
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2 };

class Shader;
class Material;

class Camera : public Behaviour {
public:
    Camera() = default;
    Camera(const Camera& other);

    // Designer settings; read at each render and conversion, so changing them needs no call.
    bool orthographic = false;
    float orthographicSize = 5.f;  // half the view height in world units
    float fieldOfView = 60.f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.f};
    float depth = 0.f;              // cameras render in ascending depth
    int cullingMask = -1;           // layers drawn
    Rect rect{0.f, 0.f, 1.f, 1.f};  // viewport, normalized over the target
    std::shared_ptr<RenderTexture> targetTexture;
    bool allowMSAA = true;
    bool useOcclusionCulling = true;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    int eventMask = -1;  // layers pointer events on colliders see through this camera

    // Pixel size of the target and of the viewport on it.
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    int scaledPixelWidth() const { return pixelWidth(); }
    int scaledPixelHeight() const { return pixelHeight(); }
    // Width over height of the viewport, unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0.f; }

    // OpenGL clip space (z -1..1). worldToCameraMatrix is a right-handed view (the camera looks down
    // its -z there), as shaders expect: _MatrixP * _MatrixV maps world points to clip space.
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) { customProjection_ = m, hasCustomProjection_ = true; }
    void ResetProjectionMatrix() { hasCustomProjection_ = false; }
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    void SetWorldToCameraMatrix(const Matrix4x4& m) { customView_ = m, hasCustomView_ = true; }
    void ResetWorldToCameraMatrix() { hasCustomView_ = false; }
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3(screen.x, screen.y, 0.f)); }
    Ray ViewportPointToRay(const Vector3& viewport) const;
    // The six planes of the view volume, normals pointing inward.
    void CalculateFrustumPlanes(Plane out[6]) const;

    // Renders this camera now (into targetTexture or the screen), even when it is disabled.
    void Render();
    // The same with every item drawn by one shader instead of its own material (masks, id passes);
    // the item's own texture stays its _MainTex.
    void RenderWithShader(std::shared_ptr<Shader> shader);
    // Takes every setting of another camera (not its transform).
    void CopyFrom(const Camera* other);

    // The first enabled camera tagged "MainCamera" in the current world (null if none).
    static Camera* main();
    // Enabled cameras of the current world in depth order.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();
    // The camera being rendered right now (null outside rendering).
    static Camera* current();

    void OnEnable() override;
    void OnDisable() override;

    // The material of the render under way by RenderWithShader (null otherwise).
    Material* replacementMaterial() const { return replacing_ ? replacement_.get() : nullptr; }

private:
    std::shared_ptr<Material> replacement_;
    bool replacing_ = false;
    float aspectOverride_ = 0.f;
    bool hasCustomProjection_ = false;
    bool hasCustomView_ = false;
    Matrix4x4 customProjection_;
    Matrix4x4 customView_;
};

// A full-screen effect on a camera's picture: a behaviour on the camera's own object. When it is
// enabled the camera draws into a picture of its size, and OnRenderImage turns that picture
// (source) into what the camera shows (destination: its target texture, or null for the screen).
// Several effects run in component order, each feeding the next. Without a device none runs.
class ImageEffect : public Behaviour {
public:
    ImageEffect() = default;
    ImageEffect(const ImageEffect&) = default;
    // A plain copy unless an effect draws through a material of its own.
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination);
};

}  // namespace engine
