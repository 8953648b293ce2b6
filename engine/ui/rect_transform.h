#pragma once
// Rect transforms: the transform of UI objects. A rectangle placed relative to the parent's rectangle by
// anchors (fractions of the parent's rect), a pivot (fraction of its own rect), the anchored position
// (pivot relative to the anchor reference point) and the size delta (size beyond the anchors' span).
//
// Added with go->AddComponent<RectTransform>(), which replaces the plain transform; the plain
// transform's local position becomes the anchored position. The local position stays the source of
// truth for the pose: writing it through Transform moves the anchored position with it. When the
// parent's rectangle changes, children keep their anchored positions, as when they are reparented
// without keeping the world position (Instantiate under a parent).
#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace engine {

class Camera;

class RectTransform : public Transform {
public:
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space; the pivot is at the origin.
    Rect rect() const;
    // Corners bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // Sets the size along one axis, keeping the anchors (the size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rect to one edge of the parent at an inset with a size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Sets anchors, anchored position and size delta in one change (what layout controllers do).
    void SetAnchorsPositionAndSize(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);
    // Re-places this rect and its children from their anchored positions (after external edits).
    void ForceUpdateRectTransforms();

    // The object's rect transform, or null for an object with a plain transform.
    static RectTransform* Of(const GameObject* go);
    static RectTransform* Of(const Component* c);

protected:
    void OnParentChanged() override;
    void OnChildrenChanged() override;

private:
    struct Captured {
        RectTransform* rt;
        Vector2 anchored;
        Rect rect;
    };
    template <class F>
    void ChangeRect(F&& mutate);
    void EnsureInit() const;
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect ComputeRect() const;
    void WriteLocal(Vector2 anchored);
    void CaptureChildren(std::vector<Captured>& out) const;
    void Reapply(std::vector<Captured>& captured);
    void NotifyDimensions();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.f, 100.f};
    // The anchored position as last written or read, valid while the local position still equals
    // cachedLocal_; the parent's rect changes re-place children through it.
    mutable Vector2 cachedAnchored_;
    mutable Vector2 cachedLocal_;
    mutable Rect rect_{-50.f, -50.f, 100.f, 100.f};
    mutable bool fresh_ = true;
};

struct RectTransformUtility {
    // The screen point on the rect's plane in its local space; false when the ray misses the plane.
    // camera is null for screen-space overlay canvases.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
    // The ray the event system casts for a screen point: the camera's, or straight into the screen.
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    // Box of child (and its descendants' rects) in root's local space.
    static Bounds CalculateRelativeRectTransformBounds(const Transform* root, const Transform* child);
};

}  // namespace engine
