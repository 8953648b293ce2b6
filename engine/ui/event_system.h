#pragma once
// The event system: once per frame, before Update, it reads every finger (and the mouse when no finger
// is down), raycasts each pointer front-most first, and sends enter/exit, down/up/click, drag (after
// the pointer moved pixelDragThreshold pixels from the press), drop (before end drag) and scroll
// events to the handlers of the hit objects. It also keeps the selected object.
//
// The mouse's left button is finger 0 while touch-to-mouse simulation or the desktop's mouse-as-touch
// is on; it is then handled as that finger and never twice. Only the first enabled event system of a
// world (current()) processes input.
#include <map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class EventSystem : public UIBehaviour {
public:
    EventSystem() = default;
    // A copy keeps the settings, not the pointers or the selection.
    EventSystem(const EventSystem& other);

    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;  // accepted; there is no key or pad navigation
    Ref<GameObject> firstSelectedGameObject;

    static EventSystem* current();
    // Raised with the object a finger went down on (the front-most under it), before its handlers run.
    static inline Event<GameObject*> pressDelivered;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& pointer);
    bool alreadySelecting() const { return selecting_; }

    // Whether the pointer (a finger id, or a mouse id) is over a UI object this frame. A finger that
    // lifted this frame still counts where it lifted. Without an id: the mouse, or finger 0.
    bool IsPointerOverGameObject(int pointerId) const;
    bool IsPointerOverGameObject() const;
    // Every enabled raycaster's hits at eventData.position, front-most first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) const;
    // The pointer's state (null when that pointer is not known).
    const PointerEventData* GetPointerEventData(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Called by the UI system before Update.
    void Process();

private:
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> overAtRelease;
        bool releasedThisFrame = false;
        bool removeNextFrame = false;
        int64_t seenFrame = -1;
    };
    PointerState& GetPointer(int id, bool& created);
    void ProcessTouches(bool& anyTouch);
    void ProcessMouse();
    void ProcessPress(PointerState& p, bool pressed, bool released, bool cancelled, bool isTouch);
    void ProcessMove(PointerEventData& p);
    void ProcessDrag(PointerEventData& p);
    void HandlePointerExitAndEnter(PointerEventData& p, GameObject* newEnterTarget);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent);
    void Raycast(PointerEventData& p);
    void ReleaseAll();

    std::map<int, PointerState> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    uint64_t epoch_ = 0;  // bumps when all pointers are dropped, so a loop over them stops
    mutable std::vector<RaycastResult> scratch_;
};

}  // namespace engine
