#pragma once
// The world's UI machinery: registries of canvases, graphics, layout components and event systems;
// pointer processing before Update; and, after LateUpdate, change detection, canvas scaling, layout
// rebuilds, geometry and the batches the renderer draws (overlay canvases after all cameras, camera
// and world canvases in the camera pass).
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/graphics.h"

namespace engine {

class Canvas;
class CanvasGroup;
class EventSystem;
class Graphic;
class LayoutComponent;
class RectTransform;
class RenderSystem;
class Texture2D;
struct RenderView;

// One drawn piece of a canvas: consecutive geometry with one texture and material.
struct UIBatch {
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Material> material;  // null: UI/Default
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;  // indices count from firstVertex
};

// The geometry of one sorting unit: a root canvas, or a nested canvas that overrides sorting.
struct UIDrawGroup {
    Ref<Canvas> canvas;  // the canvas that sorts this group
    Ref<Canvas> root;    // its root canvas (placement and mode)
    int sortingLayerValue = 0;
    int sortingOrder = 0;
    int sequence = 0;                   // walk order, the last tie-break
    std::vector<BatchVertex> vertices;  // world space (screen pixels for overlays)
    std::vector<uint32_t> indices;
    std::vector<UIBatch> batches;
};

class UISystem : public WorldSystem {
public:
    UISystem() = default;
    ~UISystem() override;

    void OnPreUpdate() override;
    void OnLateUpdate() override;
    int order() const override { return 0; }

    // Scaling, change detection and layout now (Canvas::ForceUpdateCanvases).
    void PerformUpdate();
    // Rebuilds the draw groups (done after every end-of-frame update).
    void BuildDrawGroups();
    const std::vector<UIDrawGroup>& drawGroups() const { return groups_; }

    // Registries (the components call these from OnEnable/OnDisable).
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    void AddGraphic(Graphic* g);
    void RemoveGraphic(Graphic* g);
    void AddLayout(LayoutComponent* l);
    void RemoveLayout(LayoutComponent* l);
    void AddEventSystem(EventSystem* e);
    void RemoveEventSystem(EventSystem* e);
    EventSystem* currentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.front(); }
    void AddFading(Graphic* g);

    // Layout queue.
    void MarkLayoutRoot(RectTransform* root);
    bool performingLayout() const { return performingLayout_; }
    void RebuildLayoutNow(RectTransform* root);

    // The texture of a glyph atlas page, uploaded when the atlas changed.
    std::shared_ptr<Texture2D> GlyphTexture(int page);

    // What the overlay hook and the camera hook add (public for tests and tools).
    void SubmitOverlays(ScreenBatch& batch);
    void SubmitCamera(const RenderView& view, DrawList& list);

    // Statistics of the last build.
    int lastBatchCount() const { return lastBatchCount_; }
    int lastVertexCount() const { return lastVertexCount_; }

private:
    void UpdateCanvasRects();
    void DetectChanges();
    void RunLayoutQueue();
    void UpdateFades();
    void UploadGlyphPages();
    void HookRenderer();

    std::vector<Canvas*> canvases_;
    std::vector<Graphic*> graphics_;
    std::vector<LayoutComponent*> layouts_;
    std::vector<EventSystem*> eventSystems_;
    std::vector<Ref<Graphic>> fading_;
    std::vector<Ref<RectTransform>> layoutQueue_;
    std::vector<Ref<RectTransform>> deferredLayout_;
    std::vector<UIDrawGroup> groups_;
    std::vector<std::shared_ptr<Texture2D>> glyphPages_;
    std::vector<uint64_t> glyphVersions_;
    // The render system's hooks reach this system through it; cleared when this system goes.
    std::shared_ptr<UISystem*> self_ = std::make_shared<UISystem*>(this);
    bool hooked_ = false;
    bool performingLayout_ = false;
    int lastBatchCount_ = 0;
    int lastVertexCount_ = 0;
};

// The UI system of the component's world (or the current world).
UISystem& UISystemOf(const Component* c);
UISystem* CurrentUISystem();

}  // namespace engine
