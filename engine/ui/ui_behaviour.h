#pragma once
// Base of the UI components: a behaviour told about changes of its rect transform, its place in the
// hierarchy and the canvas groups above it.
#include "engine/core/component.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Behaviour {
public:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour& other) : Behaviour(other) {}

    // Active in the hierarchy and enabled.
    virtual bool IsActive() const { return isActiveAndEnabled(); }
    // The object's rect transform, or null when it has a plain transform.
    RectTransform* rectTransform() const;

    // Called by the rect transform and the canvas machinery.
    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnCanvasHierarchyChanged() {}
};

}  // namespace engine
