#pragma once
// Renderers: components that put something on screen. Each registers with its world's RenderSystem
// while enabled and active, and fills a camera's DrawList when the camera draws its layer.
//
// Subclasses in other modules (particle renderers, for example) override Submit and LocalBounds, and
// call Renderer::OnEnable/OnDisable when they override those.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/gradient.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace engine {

// Project-wide sorting layers, drawn in the order of their value. "Default" (id 0, value 0) always
// exists; Define appends a layer after the existing ones.
struct SortingLayer {
    static int Define(std::string_view name);    // returns the id; an existing name keeps its id
    static int NameToID(std::string_view name);  // 0 ("Default") when unknown
    static std::string IDToName(int id);
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name);
    static std::vector<std::string> layers();
    static void ResetForTests();
};

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool enabledSelf() const override { return enabled_; }
    // Drawn by at least one camera last frame.
    bool isVisible() const { return visibleFrame_ >= 0 && visibleFrame_ + 1 >= Time::frameCount(); }

    // World-space box of what this renderer draws (empty size when it draws nothing).
    virtual Bounds bounds() const;
    // Box in the object's local space.
    virtual Bounds LocalBounds() const { return {}; }
    Bounds localBounds() const { return LocalBounds(); }

    std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }
    void SetSortingLayerName(std::string_view name) { sortingLayerID = SortingLayer::NameToID(name); }
    int sortingLayerID = 0;
    int sortingOrder = 0;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    unsigned renderingLayerMask = 1;

    // The first material. material() makes (once) a copy owned by this renderer and puts it in place of
    // the shared one, so changes affect this renderer only; sharedMaterial() is the asset itself.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m);
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    bool HasInstancedMaterial(int index = 0) const;

    // Per-renderer overrides applied on top of the material without copying it.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block, hasBlock_ = !block.isEmpty(); }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return hasBlock_; }

    // Adds this renderer's items for a camera; called only when enabled, active and not culled.
    virtual void Submit(const RenderView& view, DrawList& out) = 0;
    // Called once per frame before any camera renders (trails sample their position here).
    virtual void PrepareFrame() {}

    void OnEnable() override;
    void OnDisable() override;

    // Bookkeeping of the render system.
    int32_t systemSlot = -1;
    int64_t visibleFrame_ = -1;

    // The transform's local-to-world matrix, recomputed only when the transform changed.
    const Matrix4x4& worldMatrix() const;

protected:
    DrawSort MakeSort() const;
    // The material at index (the last one when there are fewer), or the fallback when none.
    Material* MaterialForDraw(int index, std::string_view fallbackShader) const;
    const MaterialPropertyBlock* propertyBlock() const { return hasBlock_ ? &block_ : nullptr; }

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> instanced_;
    MaterialPropertyBlock block_;
    bool hasBlock_ = false;
    bool enabled_ = true;
    mutable Matrix4x4 worldMatrix_;
    mutable uint64_t worldVersion_ = 0;
};

enum class SpriteDrawMode { Simple, Sliced, Tiled };
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // Size in local units for sliced and tiled drawing.
    Vector2 size{1.f, 1.f};
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    Bounds LocalBounds() const override;
    void Submit(const RenderView& view, DrawList& out) override;

private:
    std::shared_ptr<Sprite> sprite_;
};

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other);

    // mesh() makes (once) a copy owned by this filter, like material(); sharedMesh() is the asset.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m), instanced_ = true; }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m), instanced_ = false; }

private:
    std::shared_ptr<Mesh> mesh_;
    bool instanced_ = false;
};

// Draws the MeshFilter's mesh on the same object; submesh i uses material i.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;
    Bounds LocalBounds() const override;
    void Submit(const RenderView& view, DrawList& out) override;
    std::shared_ptr<Mesh> additionalVertexStreams;
};

// Skinned on the CPU each frame it is drawn: bones (with the mesh's bind poses) and blend-shape weights.
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other);

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> m);
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    bool updateWhenOffscreen = false;
    // Weights 0..100 per blend shape of the mesh.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    // The skinned and morphed mesh in this renderer's local space, as drawn now.
    void BakeMesh(Mesh& out);
    Bounds localBoundsOverride;
    bool hasLocalBoundsOverride = false;

    Bounds LocalBounds() const override;
    Bounds bounds() const override;
    void Submit(const RenderView& view, DrawList& out) override;
    void PrepareFrame() override;

private:
    void Skin();
    // Whether the bones (or, without bones, the renderer) or the mesh changed since the last skin.
    bool SkinStale();
    std::shared_ptr<Mesh> mesh_;
    std::vector<float> weights_;
    std::shared_ptr<Mesh> skinned_;  // the per-renderer result, not copied
    uint64_t skinnedFrame_ = ~0ull;
    bool skinnedWorld_ = false;
    bool skinDirty_ = true;                   // blend weights or the mesh were set
    std::vector<uint64_t> skinnedVersions_;   // the bones' transform versions, then the mesh's version
    std::vector<Vector3> skinPos_, skinNrm_;  // scratch, kept between frames
};

enum class LineAlignment { View, TransformZ };
enum class LineTextureMode { Stretch, Tile, DistributePerSegment, RepeatPerSegment };

// Width along a line or trail: piecewise linear keys (time 0..1, width multiplier); empty keys
// interpolate startWidth..endWidth.
struct WidthCurve {
    std::vector<Vector2> keys;
    float Evaluate(float t, float startWidth, float endWidth) const;
};

class LineRenderer : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> points);
    std::vector<Vector3> GetPositions() const { return positions_; }
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.f;
    float endWidth = 1.f;
    float widthMultiplier = 1.f;
    WidthCurve widthCurve;
    void SetStartColor(const Color& c);
    void SetEndColor(const Color& c);
    Color startColor() const { return colorGradient.Evaluate(0.f); }
    Color endColor() const { return colorGradient.Evaluate(1.f); }
    Gradient colorGradient;
    int numCornerVertices = 0;
    int numCapVertices = 0;
    LineAlignment alignment = LineAlignment::View;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    Bounds LocalBounds() const override;
    Bounds bounds() const override;
    void Submit(const RenderView& view, DrawList& out) override;

private:
    std::vector<Vector3> positions_;
};

class TrailRenderer : public Renderer {
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& other);

    float time = 5.f;  // seconds a point lives
    float minVertexDistance = 0.1f;
    bool emitting = true;
    bool autodestruct = false;
    float startWidth = 1.f;
    float endWidth = 1.f;
    float widthMultiplier = 1.f;
    WidthCurve widthCurve;
    Gradient colorGradient;
    void SetStartColor(const Color& c);
    void SetEndColor(const Color& c);
    Color startColor() const { return colorGradient.Evaluate(0.f); }
    Color endColor() const { return colorGradient.Evaluate(1.f); }
    int numCornerVertices = 0;
    int numCapVertices = 0;
    LineAlignment alignment = LineAlignment::View;
    LineTextureMode textureMode = LineTextureMode::Stretch;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const { return points_[index].position; }
    void AddPosition(const Vector3& p);

    Bounds LocalBounds() const override;
    Bounds bounds() const override;
    void Submit(const RenderView& view, DrawList& out) override;
    void PrepareFrame() override;
    void OnEnable() override;

private:
    struct Point {
        Vector3 position;
        double born;
    };
    std::vector<Point> points_;  // oldest first; the live head is the transform's position
};

}  // namespace engine
