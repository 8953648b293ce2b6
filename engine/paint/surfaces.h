#pragma once
// Touch-driven paint surfaces: each sits on an object with a PaintableTexture and either a
// PaintableMesh (any mesh, a quad will do) or a SpriteRenderer, and paints under the fingers by
// itself through a camera (the main camera when none is set). Every finger draws its own stroke;
// stamps are spaced along the drag so fast moves leave lines. Sizes are in texels of the layer.
//
// FingerPaintSurface paints in paintColor, or erases (alpha back to 0) in eraser mode; Clear() and
// re-enabling (the component, or its object) start it afresh.
// ScratchCard erases its layer under the fingers only while inputEnabled, and reports the erased
// share of what the layer covered at the start, 0..1 (measured at most every progressInterval).
//
//   auto* glass = window->AddComponent<engine::PaintableTexture>();       // clear 512x512
//   window->AddComponent<engine::PaintableMesh>();                         // on the window's quad
//   auto* finger = window->AddComponent<engine::FingerPaintSurface>();
//   finger->SetPaintColor({255, 40, 90, 255});
//   sponge.onPress = [finger] { finger->SetPaintColor({255, 255, 255, 255}); finger->SetEraserMode(true); };
//
//   auto* card = wallTop->AddComponent<engine::ScratchCard>();  // the sprite's picture is the cover
//   card->inputEnabled = true;                                  // while the roller is held
//   if (card->progress() >= 0.97f) showNext();
#include "engine/core/core.h"
#include "engine/paint/brushes.h"
#include "engine/paint/paintable.h"
#include "engine/render/camera.h"

namespace engine {

// The texture coordinate under a screen point on an object's PaintableMesh or simple sprite.
bool ScreenPointToSurfaceUV(GameObject* surface, const Camera* camera, Vector2 screenPoint, Vector2& uv);

class PaintSurfaceBase : public Behaviour {
public:
    PaintSurfaceBase() = default;
    PaintSurfaceBase(const PaintSurfaceBase& other);

    Ref<Camera> camera;
    float brushSize = 24.f;  // texels
    float hardness = 0.7f;
    float opacity = 1.f;
    float spacing = 0.25f;  // of the brush size

    PaintableTexture* layer();

protected:
    // Strokes for every finger, painted with the brush the subclass gives.
    void PaintTouches(const PaintBrush& brush);
    void EndStrokes();

private:
    struct Finger {
        int id;
        BrushStroke stroke;
    };
    std::vector<Finger> fingers_;
};

class FingerPaintSurface : public PaintSurfaceBase {
public:
    FingerPaintSurface() = default;
    FingerPaintSurface(const FingerPaintSurface&) = default;

    void Clear();
    void SetPaintColor(Color32 color) { paintColor = color; }
    void SetEraserMode(bool on) { eraserMode = on; }
    bool isEraser() const { return eraserMode; }

    Color32 paintColor{0, 0, 0, 255};
    bool eraserMode = false;
    float eraserSize = 48.f;  // texels

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

class ScratchCard : public PaintSurfaceBase {
public:
    ScratchCard();
    ScratchCard(const ScratchCard& other);

    bool inputEnabled = false;
    float progressInterval = 0.1f;  // real seconds

    // Erased share of the cover, 0..1.
    float progress();
    // The cover back in place.
    void ResetCard();

    void Awake() override;
    void Update() override;

private:
    double coverAtStart_ = -1.0;
    float progress_ = 0.f;
    uint64_t measuredVersion_ = 0;
    double measuredAt_ = -1e30;
};

}  // namespace engine
