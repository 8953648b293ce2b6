#pragma once
// Pointer input on colliders: the OnMouse family of callbacks for behaviours on objects with 2D or 3D
// colliders, and the physics raycasters that let the UI event system reach colliders.
//
// MouseEventSystem runs before each frame's Update. It follows the mouse (and, through touch-to-mouse
// simulation, touch 0): each camera that contains the pointer casts a ray through it (against layers
// in its cullingMask and eventMask, not Ignore Raycast); a camera with a higher depth that clears the
// screen hides what lower ones found. The 3D and the 2D hit are followed separately, as two pointers:
// OnMouseDown on press over an object, OnMouseDrag every later frame while held, OnMouseUpAsButton
// (released over the same object) then OnMouseUp on release; OnMouseEnter / OnMouseOver (every frame,
// the entering one included) / OnMouseExit as the hovered object changes. The object is the hit
// collider's body's object when it has a body, else the collider's own; every behaviour on it is called.
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/ui/raycaster.h"

namespace engine {

class Camera;

// One collider under a screen point, as the raycasters and mouse events see it.
struct PointerHit {
    Ref<GameObject> gameObject;  // the body's object when the collider has a body, else the collider's
    Ref<Component> collider;     // the Collider or Collider2D hit
    float distance = 0;          // along the camera ray, world units
    Vector3 worldPosition;
    Vector3 worldNormal;
    int sortingLayer = 0;  // 2D: the hit object's sprite renderer sorting layer id and order
    int sortingOrder = 0;
};

// Colliders under a screen point seen through cam, nearest first; layerMask is and-ed with the
// camera's culling and event masks. maxHits 0 means all.
std::vector<PointerHit> RaycastColliders3D(const Camera& cam, Vector2 screenPoint, int layerMask = -1, int maxHits = 0);
std::vector<PointerHit> RaycastColliders2D(const Camera& cam, Vector2 screenPoint, int layerMask = -1, int maxHits = 0);

class MouseEventSystem : public WorldSystem {
public:
    void OnPreUpdate() override;
    void OnObjectDestroyed(GameObject* go) override;
    int order() const override { return -100; }

    bool enabled = true;
    // Raised with each collider's object a press reaches (before its OnMouseDown).
    static inline Event<GameObject*> pressDelivered;

    // The objects currently hovered and pressed (3D channel 0, 2D channel 1).
    GameObject* hovered(int channel) const { return channels_[channel].hover.get(); }
    GameObject* pressed(int channel) const { return channels_[channel].press.get(); }

private:
    struct Channel {
        Ref<GameObject> hover;
        Ref<GameObject> press;
    };
    Channel channels_[2];
};

// Raycasters for the UI event system; put them on a camera object. Hits report the camera ray
// distance; 2D hits carry their sprite's sorting layer and order.
class PhysicsRaycaster : public BaseRaycaster {
public:
    PhysicsRaycaster() = default;
    PhysicsRaycaster(const PhysicsRaycaster& other) = default;
    int eventMask = -1;
    int maxRayIntersections = 0;  // 0: all
    Camera* eventCamera() const override;
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
};

class Physics2DRaycaster : public PhysicsRaycaster {
public:
    Physics2DRaycaster() = default;
    Physics2DRaycaster(const Physics2DRaycaster& other) = default;
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
};

}  // namespace engine
