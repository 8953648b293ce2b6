#pragma once
// The world's render pass (WorldSystem::OnRender): collects enabled cameras by depth, culls renderers
// by layer mask and bounds, sorts (opaque front-to-back by queue, transparent back-to-front, sprites by
// sorting layer and order, then distance), batches and draws; then the screen-space overlays (UI);
// then, at the end of the frame, screen captures. Other modules hook in here.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/graphics.h"

namespace engine {

class Camera;
class Light;
class Renderer;
class RenderTexture;

struct RenderStats {
    int cameras = 0;
    int renderersVisible = 0;
    int renderersCulled = 0;
    int items = 0;
    int drawCalls = 0;
    int batches = 0;
    double submitMs = 0;  // culling, sorting, batching (CPU)
    double drawMs = 0;    // GL calls including the wait for the GPU where it syncs
};

class RenderSystem : public WorldSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    void OnFrameStart() override;
    void OnRender() override;
    void OnEndOfFrame() override;
    int order() const override { return 1000; }

    // Called for every camera while it collects; whatever is added is sorted with the renderers.
    using CameraHook = std::function<void(const RenderView&, DrawList&)>;
    int AddCameraHook(CameraHook hook);
    void RemoveCameraHook(int id);
    // Called once per frame after all cameras, ordered by order then by registration.
    using OverlayHook = std::function<void(ScreenBatch&)>;
    int AddOverlay(OverlayHook hook, int order = 0);
    void RemoveOverlay(int id);

    // Called after a camera has drawn, its target still current (image effects blit from here).
    using PostRenderHook = std::function<void(Camera&)>;
    int AddPostRenderHook(PostRenderHook hook);
    void RemovePostRenderHook(int id);

    // Renders one camera now (Camera::Render and the frame both come here).
    void RenderCamera(Camera& camera);
    // Builds a camera's sorted draw list without drawing (benchmarks and tests).
    void CollectCamera(Camera& camera, DrawList& out);

    const RenderStats& stats() const { return stats_; }
    // Item indices of the last collected list in the order they are drawn (tests and tools).
    const std::vector<uint32_t>& drawOrder() const { return drawOrder_; }
    // When false, OnRender does nothing (a world that must not draw, such as a hidden preview).
    bool renderEnabled = true;

    // Registration, used by the components.
    void Register(Camera* c);
    void Unregister(Camera* c);
    void Register(Renderer* r);
    void Unregister(Renderer* r);
    void Register(Light* l);
    void Unregister(Light* l);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    Camera* currentCamera() const { return current_; }
    void OnObjectDestroyed(GameObject* go) override;

private:
    struct Hook {
        int id;
        int order;
        CameraHook camera;
        OverlayHook overlay;
        PostRenderHook post;
    };
    void DrawOverlays();
    void SortCameras();

    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Hook> cameraHooks_, overlays_, postHooks_;
    int nextHookId_ = 1;
    Camera* current_ = nullptr;
    RenderTexture* screenTarget_ = nullptr;  // set during a frame drawn at a render scale below 1
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;  // sort keys and merged batches, reused every frame
    DrawList list_;
    ScreenBatch overlayBatch_;
    std::vector<uint32_t> drawOrder_;
    RenderStats stats_;
};

}  // namespace engine
