#pragma once
// Draws the ParticleSystem on the same object as quads built every frame: camera-facing billboards
// (or stretched along the velocity, or lying flat) for the world and camera-space canvases, and
// screen-aligned quads in the screen-space overlay for particles inside overlay canvases.
// Without a material it draws with "Particles/Alpha"; the material's main texture is the sprite.
#include <cstdint>
#include <vector>

#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace engine {

class ParticleSystem;

enum class ParticleSystemRenderMode { Billboard, Stretch, HorizontalBillboard, VerticalBillboard };

class ParticleSystemRenderer : public Renderer {
public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer& other);

    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    float lengthScale = 2.f;    // stretched: length as a multiple of the size
    float velocityScale = 0.f;  // stretched: extra length per unit of speed
    // Inside a screen-space overlay canvas world x and y are screen pixels, so the quads go into the
    // overlay batch instead of the cameras, over the canvases (overlayOrder is read when the renderer is
    // enabled; the UI draws at 0). Found each frame from the parent canvases; screenSpaceOverlay forces it.
    bool screenSpaceOverlay = false;
    int overlayOrder = 100;
    bool drawsInScreenOverlay() const { return screenSpaceOverlay || inOverlayCanvas_; }

    Bounds LocalBounds() const override;
    Bounds bounds() const override;
    void Submit(const RenderView& view, DrawList& out) override;
    void PrepareFrame() override;
    void OnEnable() override;
    void OnDisable() override;

    // The quads of the live particles in world space, facing a view with these axes (what Submit
    // draws); four vertices per particle, bottom-left first, counter-clockwise.
    void BuildQuads(const Vector3& viewRight, const Vector3& viewUp, const Vector3& viewForward,
                    std::vector<BatchVertex>& vertices, std::vector<uint32_t>& indices) const;
    // The quads mapped to screen pixels, upright on screen; for canvases that batch particles with
    // their own widgets.
    void BuildScreenQuads(const Matrix4x4& worldToScreen, std::vector<BatchVertex>& vertices,
                          std::vector<uint32_t>& indices) const;

private:
    ParticleSystem* system() const;
    float SizeScale(const ParticleSystem& ps) const;
    void DrawOverlay(ScreenBatch& batch);

    std::vector<BatchVertex> vertices_;
    std::vector<uint32_t> indices_;
    int overlayHook_ = 0;
    bool inOverlayCanvas_ = false;
    World* hookWorld_ = nullptr;
};

}  // namespace engine
