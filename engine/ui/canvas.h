#pragma once
// Canvases: the roots of UI drawing. A root canvas in screen-space overlay mode spans the screen in
// pixels divided by its scale factor and is drawn after every camera; in screen-space camera mode it
// sits planeDistance in front of its camera and spans that camera's view; in world space it is an
// ordinary rect in the scene, drawn by the cameras that see its layer. Nested canvases draw with
// their root unless they override sorting.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    Canvas() = default;
    Canvas(const Canvas& other);

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    // The camera of a screen-space camera canvas, and the event camera of a world-space one
    // (Camera::main() when unset). A camera canvas without one behaves as an overlay.
    Ref<Camera> worldCamera;
    float planeDistance = 100.f;
    // Higher draws on top (and takes hits first) among canvases of the same sorting layer.
    int sortingOrder = 0;
    int sortingLayerID = 0;
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    // A nested canvas draws with its own sorting instead of its root's place.
    bool overrideSorting = false;
    bool pixelPerfect = false;  // accepted; geometry is not snapped to pixels
    // Sprites' pixels per unit are divided by this (the canvas scaler sets it).
    float referencePixelsPerUnit = 100.f;

    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Screen pixels the canvas covers (its camera's viewport, or the screen).
    Rect pixelRect() const;
    // Order among overlay canvases at the last draw.
    int renderOrder() const { return renderOrder_; }
    // The sorting layer and order this canvas draws with (its root's unless it overrides).
    int effectiveSortingOrder() const;
    int effectiveSortingLayerID() const;
    // The camera events come from: null for overlays.
    Camera* eventCameraForCanvas() const;

    // Runs layout and geometry updates of every canvas now.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Places and sizes a root canvas's rect for its mode; the UI system calls it every frame.
    void UpdateRootRect();

private:
    friend class UISystem;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    float scaleFactor_ = 1.f;
    int renderOrder_ = 0;
};

// Sets the canvas's scale factor from the screen size.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler& other) = default;

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float referencePixelsPerUnit = 100.f;
    // ConstantPixelSize.
    float scaleFactor = 1.f;
    // ScaleWithScreenSize: the design resolution, and how width and height weigh when the screen's
    // aspect differs (0 width, 1 height, in between blends logarithmically).
    Vector2 referenceResolution{800.f, 600.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;
    // ConstantPhysicalSize.
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96.f;
    float defaultSpriteDPI = 96.f;

    // The scale factor these settings give for a canvas of that pixel size.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Applies to the canvas now (also done every frame).
    void Handle();

    void OnEnable() override;
    void OnDisable() override;
};

// Fades, disables and hides from hits a whole subtree.
class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other);

    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on);
    // Groups above this one stop counting for its subtree.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

    void OnEnable() override;
    void OnDisable() override;

    // Whether the groups at and above an object allow interaction.
    static bool GroupsAllowInteraction(const GameObject* go);

private:
    void Changed();
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// Hits on the graphics of its canvas (put it on the canvas object).
class GraphicRaycaster : public BaseRaycaster {
public:
    enum class BlockingObjects { None, TwoD, ThreeD, All };

    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster& other) = default;

    bool ignoreReversedGraphics = true;
    // Accepted; colliders never block graphic hits here: their own raycasters report them, and all
    // hits are sorted together.
    BlockingObjects blockingObjects = BlockingObjects::None;
    int blockingMask = -1;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    const BaseRaycaster* rootRaycaster() const override;

    Canvas* canvas() const;
};

}  // namespace engine
