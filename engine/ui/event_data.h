#pragma once
// What the event system hands to handlers: raycast hits and the state of one pointer (a finger or a
// mouse button) as it goes down, moves, drags and comes up.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

class BaseRaycaster;
class Camera;
class EventSystem;

// One hit of one raycaster. Results of a full raycast are sorted front-most first.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;  // the raycaster that found it
    float distance = 0.f;       // along the pointer's ray, world units (0 for overlay canvases)
    float index = 0.f;          // position in the module's own result list
    int depth = 0;              // draw order within the canvas; higher is in front
    int sortingLayer = 0;       // sorting layer id (compared by the layer's value)
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    int displayIndex = 0;

    bool isValid() const;
    void Clear() { *this = RaycastResult(); }
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// Base of all event payloads. A handler may mark the event used.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr);
    virtual ~BaseEventData() = default;

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

    EventSystem* eventSystem() const;
    // The event system's selected object.
    GameObject* selectedObject() const;
    void SetSelectedObject(GameObject* go);

private:
    Ref<EventSystem> eventSystem_;
    bool used_ = false;
};

class PointerEventData : public BaseEventData {
public:
    // Pointer ids: a finger's id for touches, kMouseLeftId and its neighbours for mouse buttons.
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    explicit PointerEventData(EventSystem* eventSystem = nullptr) : BaseEventData(eventSystem) {}

    int pointerId = kMouseLeftId;
    Vector2 position;       // screen pixels, y up
    Vector2 delta;          // movement since the last frame
    Vector2 pressPosition;  // where the pointer went down
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;

    Ref<GameObject> pointerEnter;          // the object the pointer is over (deepest hit)
    Ref<GameObject> pointerPress;          // the object that took the press (a down or click handler)
    Ref<GameObject> lastPress;             // the previous press, for click counting
    Ref<GameObject> rawPointerPress;       // the object hit when the pointer went down, handler or not
    Ref<GameObject> pointerDrag;           // the object being dragged (a drag handler)
    Ref<GameObject> pointerClick;          // the object that took the last click
    std::vector<Ref<GameObject>> hovered;  // every object entered, in the order entered

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;
    int clickCount = 0;
    float clickTime = 0.f;  // unscaled time of the last press

    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.f; }
};

}  // namespace engine
