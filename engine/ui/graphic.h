#pragma once
// Graphics: the drawable UI elements. A graphic builds its geometry (positions in its rect's local
// space, colour, uv) when something it depends on changed; its canvas batches the geometry of all its
// graphics by texture and material, clips it by masks, and submits it to the renderer.
//
// Settings are plain fields; the UI system notices changes once per frame (before layout), and
// reading layout sizes or geometry in between always reflects the current values.
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Canvas;
class Camera;
class UISystem;

struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0;
};

// Geometry under construction: vertices and triangles.
class VertexHelper {
public:
    void Clear() { vertices_.clear(), indices_.clear(); }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void AddVert(const Vector3& position, Color32 color, Vector2 uv) { vertices_.push_back({position, color, uv}); }
    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(static_cast<uint32_t>(a));
        indices_.push_back(static_cast<uint32_t>(b));
        indices_.push_back(static_cast<uint32_t>(c));
    }
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void AddUIVertexQuad(const UIVertex quad[4]);
    void AddQuad(const Rect& position, const Rect& uv, Color32 color);
    void PopulateUIVertex(UIVertex& out, int i) const { out = vertices_[static_cast<size_t>(i)]; }
    void SetUIVertex(const UIVertex& v, int i) { vertices_[static_cast<size_t>(i)] = v; }

    std::vector<UIVertex>& vertices() { return vertices_; }
    const std::vector<UIVertex>& vertices() const { return vertices_; }
    std::vector<uint32_t>& indices() { return indices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
};

// The per-graphic draw state kept apart from the graphic's own colour: transitions fade it.
struct CanvasRenderer {
    Color color = Color::white;
    bool cull = false;  // true: not drawn (and not hit)
    Color GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

class Graphic : public UIBehaviour {
public:
    Graphic() = default;
    Graphic(const Graphic& other);

    Color color = Color::white;
    bool raycastTarget = true;
    Vector4 raycastPadding;  // left, bottom, right, top; positive shrinks the hit area
    bool maskable = true;
    // Null: the default UI material.
    std::shared_ptr<Material> material;

    // The texture the geometry samples (white when none).
    virtual std::shared_ptr<Texture> mainTexture() const;
    // The nearest enabled canvas at or above this object.
    Canvas* canvas() const;
    // Draw order within the root canvas at the last walk; -1 when not drawn.
    int depth() const { return depth_; }
    CanvasRenderer& canvasRenderer() { return canvasRenderer_; }
    const CanvasRenderer& canvasRenderer() const { return canvasRenderer_; }

    // Fades the canvas renderer's colour (or only its alpha) to a target over seconds.
    void CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    void SetAllDirty();
    void SetVerticesDirty();
    void SetLayoutDirty();
    void SetMaterialDirty() { SetVerticesDirty(); }
    virtual void SetNativeSize() {}

    Rect GetPixelAdjustedRect() const;
    // Whether a screen point may hit this graphic: every raycast filter above it (canvas groups, masks,
    // alpha tests) agrees, up to the nearest canvas that overrides sorting.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // Geometry in local space, rebuilt when dirty (settings changed since the last call included).
    const VertexHelper& geometry() { return Geometry(true); }
    // Texture ranges of the geometry: one entry (mainTexture) unless the graphic spans several.
    struct SubMesh {
        std::shared_ptr<Texture> texture;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    const std::vector<SubMesh>& subMeshes() {
        Geometry(false);
        return subMeshes_;
    }
    bool verticesDirty() const { return verticesDirty_; }
    uint64_t geometryVersion() const { return geometryVersion_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;

    // Called by the UI system once per frame before layout: notices changed settings.
    virtual void DetectChanges();
    // Called by the UI system while fading.
    bool UpdateCrossFade(double time, double unscaledTime);

protected:
    // Builds the geometry; the default is one quad over the rect in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Lets graphics with several textures describe their ranges (called after OnPopulateMesh).
    virtual void BuildSubMeshes(std::vector<SubMesh>& out);
    UISystem* system() const;

private:
    friend class UISystem;
    friend struct GraphicAccess;
    struct Fade {
        Color from, to;
        double start = 0;
        float duration = 0;
        bool ignoreTimeScale = true;
        bool active = false;
    };
    void StartFade(const Color& target, float duration, bool ignoreTimeScale);
    // The draw walk runs right after the frame's change check and skips it.
    const VertexHelper& Geometry(bool detectChanges);

    CanvasRenderer canvasRenderer_;
    Fade fade_;
    mutable Ref<Canvas> canvas_;
    mutable uint64_t canvasStamp_ = 0;
    VertexHelper geometry_;
    std::vector<SubMesh> subMeshes_;
    Color builtColor_;
    Material* builtMaterial_ = nullptr;
    uint64_t geometryVersion_ = 0;
    int depth_ = -1;
    int systemSlot_ = -1;
    bool verticesDirty_ = true;
};

}  // namespace engine
