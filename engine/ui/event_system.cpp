/*
 * Turns each frame's touch and mouse state into calls on UI handlers, and keeps the list of
 * raycasters per world that hit testing draws on. Process looks up or creates a PointerState per
 * finger or mouse button, raycasts it, then runs press, move and drag in that order, since each
 * step relies on the hit and fields left by the one before. Handlers run in the middle of these
 * steps and may disable or destroy the system, so the epoch_ counter tells the loops when their
 * pointer entries are gone. Selection is kept apart from the pointers and guarded against re-entry
 * by selecting_.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/raycaster.h"
#include "engine/ui/ui_cast.h"
#include "engine/ui/ui_system.h"

namespace engine {

// ---------------------------------------------------------------- event data

bool RaycastResult::isValid() const { return module && gameObject; }

BaseEventData::BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

// Prefers the system the event was made with and falls back to the current one when that reference
// is empty, so the result can still be null if there is no current system either.
EventSystem* BaseEventData::eventSystem() const {
    if (eventSystem_) return eventSystem_.get();
    return EventSystem::current();
}

GameObject* BaseEventData::selectedObject() const {
    EventSystem* es = eventSystem();
    return es ? es->currentSelectedGameObject() : nullptr;
}

// Passes this event along as the data, so the deselect and select handlers receive the very event
// that caused the change.
void BaseEventData::SetSelectedObject(GameObject* go) {
    if (EventSystem* es = eventSystem()) es->SetSelectedGameObject(go, *this);
}

Camera* PointerEventData::enterEventCamera() const {
    return pointerCurrentRaycast.module ? pointerCurrentRaycast.module->eventCamera() : nullptr;
}

// Reads the raycast stored at press time, which later frames leave alone, so during a drag this
// can differ from enterEventCamera, which follows the latest hit.
Camera* PointerEventData::pressEventCamera() const {
    return pointerPressRaycast.module ? pointerPressRaycast.module->eventCamera() : nullptr;
}

namespace ExecuteEvents::detail {
bool ShouldSend(const Component* c) {
    if (!c) return false;
    return ui_detail::Enabled(c);
}
}  // namespace ExecuteEvents::detail

// ---------------------------------------------------------------- raycasters

namespace {
struct RaycasterList {
    std::vector<BaseRaycaster*> list;
};
// Raycasters per world; the UI system of the world would do, but raycasters must not need one.
std::vector<std::pair<const World*, RaycasterList>>& Lists() {
    static std::vector<std::pair<const World*, RaycasterList>> lists;
    return lists;
}
// Adds an empty entry for a world seen for the first time. The reference points into a vector, and
// adding or erasing another world's entry can move it, so use it at once and do not keep it.
RaycasterList& ListFor(const World* w) {
    for (auto& [world, list] : Lists())
        if (world == w) return list;
    Lists().emplace_back(w, RaycasterList{});
    return Lists().back().second;
}
// A null component, or one without a game object, counts as belonging to the current world.
const World* WorldOf(const Component* c) { return c && c->gameObject() ? c->gameObject()->world() : World::Current(); }
}  // namespace

void BaseRaycaster::OnEnable() { RaycasterManager::AddRaycaster(this); }
void BaseRaycaster::OnDisable() { RaycasterManager::RemoveRaycaster(this); }

const std::vector<BaseRaycaster*>& RaycasterManager::GetRaycasters() { return ListFor(World::Current()).list; }

void RaycasterManager::AddRaycaster(BaseRaycaster* raycaster) {
    auto& list = ListFor(WorldOf(raycaster)).list;
    // A raycaster already in the list is not added again; a second entry would make RaycastAll
    // query it twice and report its hits twice.
    if (std::find(list.begin(), list.end(), raycaster) == list.end()) list.push_back(raycaster);
}

void RaycasterManager::RemoveRaycaster(BaseRaycaster* raycaster) {
    auto& lists = Lists();
    for (auto it = lists.begin(); it != lists.end(); ++it) {
        auto& list = it->second.list;
        list.erase(std::remove(list.begin(), list.end(), raycaster), list.end());
        if (list.empty()) {
            lists.erase(it);
            return;
        }
    }
}

// Returns true when lhs lies in front of rhs. The keys are tried from the coarsest to the finest,
// and the first one that differs decides.
bool RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs) {
    const BaseRaycaster* lm = lhs.module.get();
    const BaseRaycaster* rm = rhs.module.get();
    // Camera depth and the raycaster priorities can only differ between two modules, so hits from
    // the same module go straight to the sorting keys.
    if (lm != rm && lm && rm) {
        Camera* lc = lm->eventCamera();
        Camera* rc = rm->eventCamera();
        // Needs a camera on both sides; if either raycaster has none, the priorities below decide
        // instead.
        if (lc && rc && lc->depth != rc->depth) return lc->depth > rc->depth;
        if (lm->sortOrderPriority() != rm->sortOrderPriority())
            return lm->sortOrderPriority() > rm->sortOrderPriority();
        if (lm->renderOrderPriority() != rm->renderOrderPriority())
            return lm->renderOrderPriority() > rm->renderOrderPriority();
    }
    if (lhs.sortingLayer != rhs.sortingLayer) {
        // Layer ids are mere identifiers, so they are turned into layer values before comparing;
        // two ids with equal values fall through to the sorting order.
        int lv = SortingLayer::GetLayerValueFromID(lhs.sortingLayer);
        int rv = SortingLayer::GetLayerValueFromID(rhs.sortingLayer);
        if (lv != rv) return lv > rv;
    }
    if (lhs.sortingOrder != rhs.sortingOrder) return lhs.sortingOrder > rhs.sortingOrder;
    // Depth is comparable only under a shared root raycaster. There, depth 7 comes before depth 3;
    // under different roots the same numbers are ignored and the nearer distance wins.
    if (lhs.depth != rhs.depth && lm && rm && lm->rootRaycaster() == rm->rootRaycaster()) return lhs.depth > rhs.depth;
    if (lhs.distance != rhs.distance) return lhs.distance < rhs.distance;
    // The last tie-break: of two otherwise equal hits, the lower index comes first.
    return lhs.index < rhs.index;
}

// ---------------------------------------------------------------- EventSystem

EventSystem::EventSystem(const EventSystem& other)
    : UIBehaviour(other),
      pixelDragThreshold(other.pixelDragThreshold),
      sendNavigationEvents(other.sendNavigationEvents),
      firstSelectedGameObject(other.firstSelectedGameObject) {}

EventSystem* EventSystem::current() {
    UISystem* s = CurrentUISystem();
    return s ? s->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() { UISystemOf(this).AddEventSystem(this); }

void EventSystem::OnDisable() {
    // Runs before the system is unregistered, so the end-drag, up and exit handlers it calls still
    // run while the UI system knows this event system.
    ReleaseAll();
    UISystemOf(this).RemoveEventSystem(this);
}

void EventSystem::Start() {
    // A selection made before Start is kept; the configured first object is used only when nothing
    // is selected.
    if (firstSelectedGameObject && !selected_) SetSelectedGameObject(firstSelectedGameObject.get());
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData data(this);
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& pointer) {
    // Deselect and select handlers run inside this call. If one of them selects something else,
    // that request is logged and dropped, not queued.
    if (selecting_) {
        Log::Error("[EventSystem] attempting to select " + (selected ? selected->name : std::string("nothing")) +
                   " while already selecting an object");
        return;
    }
    // Selecting the object that is already selected sends no events. This also covers clearing an
    // empty selection.
    if (selected == selected_.get()) return;
    selecting_ = true;
    // The deselect handler runs while selected_ still names the old object; the select handler
    // below runs once it names the new one.
    ExecuteEvents::Execute(selected_.get(), pointer, ExecuteEvents::deselectHandler);
    selected_ = selected;
    ExecuteEvents::Execute(selected_.get(), pointer, ExecuteEvents::selectHandler);
    selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    // Works on a copy held in Refs, because a raycast may change the registered list while it is
    // being walked; an entry that has become null is skipped.
    std::vector<Ref<BaseRaycaster>> raycasters;
    for (BaseRaycaster* r : RaycasterManager::GetRaycasters()) raycasters.emplace_back(r);
    for (auto& r : raycasters) {
        if (!r || !r->IsActive()) continue;
        r->Raycast(eventData, results);
    }
    // The stable sort leaves hits that compare equal in the order the raycasters reported them.
    std::stable_sort(results.begin(), results.end(), RaycastComparer);
}

// The returned pointer refers to the live map entry, so it must not be kept past the frame: a
// lifted finger's entry is erased by the next Process, and disabling the system drops them all.
const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return false;
    const PointerState& p = it->second;
    // A touch release clears pointerEnter, so the object saved just before that answers here. If
    // finger 3 lifts over a button in one frame, the answer is true for the rest of that frame;
    // the next Process erases the entry and it becomes false.
    if (p.releasedThisFrame) return static_cast<bool>(p.overAtRelease);
    return static_cast<bool>(p.data.pointerEnter);
}

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverGameObject(PointerEventData::kMouseLeftId) || IsPointerOverGameObject(0);
}

// Sets created for a pointer that had no entry, which tells the callers there is no earlier
// position to take a delta from. The returned reference survives insertions of other pointers, as
// map entries do not move, but not the erasing of its own entry.
EventSystem::PointerState& EventSystem::GetPointer(int id, bool& created) {
    auto it = pointers_.find(id);
    created = it == pointers_.end();
    if (created) {
        PointerState state;
        state.data = PointerEventData(this);
        it = pointers_.emplace(id, std::move(state)).first;
        it->second.data.pointerId = id;
    }
    return it->second;
}

void EventSystem::Raycast(PointerEventData& p) {
    RaycastAll(p, scratch_);
    p.pointerCurrentRaycast = RaycastResult();
    // Takes the first hit whose object still exists. With no such hit, the current raycast stays
    // the empty one set above.
    for (auto& r : scratch_)
        if (r.gameObject) {
            p.pointerCurrentRaycast = r;
            break;
        }
    scratch_.clear();
}

void EventSystem::Process() {
    if (!IsActive()) return;
    // Fingers that lifted last frame are forgotten now.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // Entries are erased a frame after the release, not at the release, so that
        // IsPointerOverGameObject can still answer for them in between.
        if (it->second.removeNextFrame)
            it = pointers_.erase(it);
        else {
            it->second.releasedThisFrame = false;
            ++it;
        }
    }
    if (GameObject* sel = selected_.get()) {
        BaseEventData data(this);
        ExecuteEvents::Execute(sel, data, ExecuteEvents::updateSelectedHandler);
    }
    bool anyTouch = false;
    ProcessTouches(anyTouch);
    // A touch in any phase, even one that just ended, keeps the mouse from being processed in this
    // frame.
    if (!anyTouch && Input::mousePresent()) ProcessMouse();
}

void EventSystem::ProcessTouches(bool& anyTouch) {
    World* w = gameObject()->world();
    int64_t frame = w ? w->time().frameCount : 0;
    // Copied because handlers run inside the loop, which must not depend on the input's own list
    // staying unchanged.
    std::vector<Touch> touches(Input::touches().begin(), Input::touches().end());
    for (const Touch& t : touches) {
        anyTouch = true;
        bool created = false;
        PointerState& ps = GetPointer(t.fingerId, created);
        PointerEventData& p = ps.data;
        ps.seenFrame = frame;
        // A finger without an entry counts as pressed whatever its phase, so one already down when
        // the system is switched on starts a press on first sight.
        bool pressed = t.phase == TouchPhase::Began || created;
        bool cancelled = t.phase == TouchPhase::Canceled;
        bool released = t.phase == TouchPhase::Ended || cancelled;
        p.Reset();
        p.button = InputButton::Left;
        // Must come before the position is overwritten: going from (100, 50) to (112, 50) gives a
        // delta of (12, 0). A new press has no meaningful previous position and gets zero.
        p.delta = pressed ? Vector2::zero : t.position - p.position;
        p.position = t.position;
        p.scrollDelta = Vector2::zero;
        Raycast(p);
        uint64_t epoch = epoch_;
        ProcessPress(ps, pressed, released, cancelled, true);
        // ps and p refer into pointers_, which ReleaseAll empties, so they must not be touched
        // once the epoch has changed. IsAlive comes first, since epoch_ itself can only be read
        // while this object exists.
        if (!IsAlive(this) || epoch != epoch_) return;
        if (!released) {
            ProcessMove(p);
            if (!IsAlive(this) || epoch != epoch_) return;
            ProcessDrag(p);
            if (!IsAlive(this) || epoch != epoch_) return;
        } else {
            ps.removeNextFrame = true;
        }
    }
    // A finger that vanished without an end (input reset) ends now.
    std::vector<int> gone;
    // Ids are gathered first and looked up again below, because the handlers run by ProcessPress
    // may change the map during the walk. Negative ids are left out.
    for (auto& [id, ps] : pointers_)
        if (id >= 0 && !ps.removeNextFrame && ps.seenFrame != frame) gone.push_back(id);
    for (int id : gone) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        uint64_t epoch = epoch_;
        it->second.removeNextFrame = true;
        // Passing both released and cancelled sends up, end drag and exit, but neither click nor
        // drop.
        ProcessPress(it->second, false, true, true, true);
        if (!IsAlive(this) || epoch != epoch_) return;
    }
}

// Keeps one entry per button, all at the same position, so each button has its own press and drag.
// Hover movement and the wheel go through the left entry alone; otherwise plain hovering would
// enter an object three times.
void EventSystem::ProcessMouse() {
    Vector3 mp = Input::mousePosition();
    Vector2 pos{mp.x, mp.y};
    static const int ids[3] = {PointerEventData::kMouseLeftId, PointerEventData::kMouseRightId,
                               PointerEventData::kMouseMiddleId};
    RaycastResult shared;
    for (int b = 0; b < 3; ++b) {
        bool created = false;
        PointerState& ps = GetPointer(ids[b], created);
        PointerEventData& p = ps.data;
        p.Reset();
        p.button = static_cast<InputButton>(b);
        p.delta = created ? Vector2::zero : pos - p.position;
        p.position = pos;
        p.scrollDelta = b == 0 ? Input::mouseScrollDelta() : Vector2::zero;
        if (b == 0) {
            Raycast(p);
            // The position is the same for all buttons, so one raycast serves the three of them.
            shared = p.pointerCurrentRaycast;
        } else {
            p.pointerCurrentRaycast = shared;
        }
        bool pressed = Input::GetMouseButtonDown(b), released = Input::GetMouseButtonUp(b);
        uint64_t epoch = epoch_;
        ProcessPress(ps, pressed, released, false, false);
        if (!IsAlive(this) || epoch != epoch_) return;
        if (b == 0) ProcessMove(p);
        ProcessDrag(p);
        if (!IsAlive(this) || epoch != epoch_) return;
        if (b == 0) {
            if (p.IsScrolling()) {
                GameObject* handler =
                    ExecuteEvents::GetEventHandler<IScrollHandler>(p.pointerCurrentRaycast.gameObject.get());
                ExecuteEvents::ExecuteHierarchy(handler, p, ExecuteEvents::scrollHandler);
            }
        }
    }
}

// Only ever clears the selection; choosing a new one is left to the handlers that run afterwards.
// Pressing inside the selected object resolves to the same select handler and keeps it, while
// pressing empty space gives null and deselects.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent) {
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (handler != selected_.get()) SetSelectedGameObject(nullptr, pointerEvent);
}

// Handles the press before the release, so a pointer that goes down and up within one frame passes
// through both and can still click. Handlers are called between the steps, and the fields they can
// read are set in that order.
void EventSystem::ProcessPress(PointerState& ps, bool pressed, bool released, bool cancelled, bool isTouch) {
    PointerEventData& p = ps.data;
    GameObject* currentOverGo = p.pointerCurrentRaycast.gameObject.get();
    // A handler may switch this system off or destroy it: its pointers are released then, and `ps`
    // no longer exists, so nothing of the press goes on past that handler.
    const uint64_t epoch = epoch_;
    auto released_under_us = [&] { return !IsAlive(this) || epoch != epoch_; };
    if (pressed) {
        p.eligibleForClick = true;
        p.delta = Vector2::zero;
        p.dragging = false;
        p.useDragThreshold = true;
        p.pressPosition = p.position;
        p.pointerPressRaycast = p.pointerCurrentRaycast;
        DeselectIfSelectionChanged(currentOverGo, p);
        // A finger does not hover before it lands, so enter is sent here to arrive ahead of down.
        // ProcessMove then finds the same target and does nothing.
        if (isTouch && p.pointerEnter.get() != currentOverGo) {
            HandlePointerExitAndEnter(p, currentOverGo);
            p.pointerEnter = currentOverGo;
        }
        if (currentOverGo) pressDelivered.Invoke(currentOverGo);
        if (released_under_us()) return;
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy(currentOverGo, p, ExecuteEvents::pointerDownHandler);
        if (released_under_us()) return;
        // When no object took the down event, the nearest click handler becomes the pressed one,
        // so an object that handles only clicks can still be clicked.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        World* w = gameObject()->world();
        float now = w ? static_cast<float>(w->time().unscaledTime) : 0.f;
        // A repeat counts only on the object last pressed and within 0.3 seconds of the previous
        // press, not of the first. After a mouse press at 5.0, one at 5.2 raises the count by one
        // and so does one at 5.4, while one at 6.0 starts again at 1.
        if (newPressed && newPressed == p.lastPress.get() && now - p.clickTime < 0.3f)
            ++p.clickCount;
        else
            p.clickCount = 1;
        p.clickTime = now;
        p.pointerPress = newPressed;
        p.rawPointerPress = currentOverGo;
        // The drag target is fixed at the press and keeps receiving the drag, whatever the pointer
        // passes over later.
        p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
        if (p.pointerDrag) ExecuteEvents::Execute(p.pointerDrag.get(), p, ExecuteEvents::initializePotentialDrag);
        if (released_under_us()) return;
    }
    if (released) {
        ExecuteEvents::Execute(p.pointerPress.get(), p, ExecuteEvents::pointerUpHandler);
        if (released_under_us()) return;
        GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // A click needs the release to resolve to the same handler as the press. A drag that took
        // the press over has already cleared both pointerPress and eligibleForClick.
        if (!cancelled && p.pointerPress && p.pointerPress.get() == upHandler && p.eligibleForClick) {
            p.pointerClick = p.pointerPress;
            ExecuteEvents::Execute(p.pointerPress.get(), p, ExecuteEvents::pointerClickHandler);
            if (released_under_us()) return;
        }
        // The drop target hears of the drop before the dragged object hears the drag ended.
        if (!cancelled && p.pointerDrag && p.dragging)
            ExecuteEvents::ExecuteHierarchy(currentOverGo, p, ExecuteEvents::dropHandler);
        if (released_under_us()) return;
        p.eligibleForClick = false;
        // Left unchanged when a drag took the press over, since pointerPress is null by then.
        if (p.pointerPress) p.lastPress = p.pointerPress;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
        if (p.pointerDrag && p.dragging) ExecuteEvents::Execute(p.pointerDrag.get(), p, ExecuteEvents::endDragHandler);
        if (released_under_us()) return;
        p.dragging = false;
        p.pointerDrag = nullptr;
        if (isTouch) {
            // Must be saved before the exit below clears pointerEnter, or the finger would stop
            // counting as over the UI in the frame it lifted.
            ps.overAtRelease = p.pointerEnter;
            ps.releasedThisFrame = true;
            HandlePointerExitAndEnter(p, nullptr);
            p.pointerEnter = nullptr;
        } else if (currentOverGo != p.pointerEnter.get()) {
            HandlePointerExitAndEnter(p, nullptr);
            HandlePointerExitAndEnter(p, currentOverGo);
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& p) {
    HandlePointerExitAndEnter(p, p.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::ProcessDrag(PointerEventData& p) {
    if (!p.IsPointerMoving() || !p.pointerDrag) return;
    if (!p.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold);
        // Measured from the press position, not from the last frame, so slow movement adds up.
        // Squares avoid a root: with a threshold of 10, moving 5 pixels gives 25, below 100, and
        // nothing starts; 12 pixels gives 144 and the drag begins.
        bool start = !p.useDragThreshold || (p.pressPosition - p.position).sqrMagnitude() >= threshold * threshold;
        if (start) {
            // dragging is set after this call, so the begin handler still sees it false. The first
            // drag event follows in the same frame.
            ExecuteEvents::Execute(p.pointerDrag.get(), p, ExecuteEvents::beginDragHandler);
            p.dragging = true;
        }
    }
    // When one object is both pressed and dragged, its press stays: it gets its up event at
    // release and can still be clicked if released over itself.
    if (p.dragging) {
        // A drag takes over from the press: the pressed object is released without a click.
        if (p.pointerPress && p.pointerPress != p.pointerDrag) {
            ExecuteEvents::Execute(p.pointerPress.get(), p, ExecuteEvents::pointerUpHandler);
            p.eligibleForClick = false;
            p.pointerPress = nullptr;
            p.rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute(p.pointerDrag.get(), p, ExecuteEvents::dragHandler);
    }
}

// Moves the pointer's hover from its old target to the new one, exiting and entering whole parent
// chains but leaving shared ancestors alone. A null target exits everything.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& p, GameObject* newEnterTarget) {
    // Leaving everything.
    if (!newEnterTarget || !p.pointerEnter) {
        // Iterates over a copy, because the handlers get p and could change its list. This also
        // runs when the old target no longer exists, so that its surviving ancestors get their
        // exit before the new chain is entered.
        std::vector<Ref<GameObject>> hovered = p.hovered;
        for (auto& h : hovered) ExecuteEvents::Execute(h.get(), p, ExecuteEvents::pointerExitHandler);
        p.hovered.clear();
        if (!newEnterTarget) {
            p.pointerEnter = nullptr;
            return;
        }
    }
    if (p.pointerEnter.get() == newEnterTarget && newEnterTarget) return;
    // The deepest object both the old and the new target sit under stays entered.
    GameObject* common = nullptr;
    if (GameObject* old = p.pointerEnter.get()) {
        // Walks up from the new target and stops at the first object also found above the old one,
        // which is therefore the deepest. If the new target is a child of the old, that object is
        // the old target itself and nothing is exited.
        for (Transform* t = newEnterTarget->transform(); t && !common; t = t->parent())
            for (Transform* o = old->transform(); o; o = o->parent())
                if (o == t) {
                    common = t->gameObject();
                    break;
                }
        for (Transform* t = old->transform(); t; t = t->parent()) {
            GameObject* go = t->gameObject();
            if (go == common) break;
            ExecuteEvents::Execute(go, p, ExecuteEvents::pointerExitHandler);
            std::erase_if(p.hovered, [&](const Ref<GameObject>& h) { return !h || h.get() == go; });
            // An exit handler may have destroyed the new target, which is dereferenced below.
            if (!IsAlive(newEnterTarget)) return;
        }
    }
    // Set before the enter handlers run, so they already see the new target.
    p.pointerEnter = newEnterTarget;
    std::vector<GameObject*> chain;
    for (Transform* t = newEnterTarget->transform(); t; t = t->parent()) {
        if (t->gameObject() == common) break;
        chain.push_back(t->gameObject());
    }
    // Held as Refs so that an object destroyed by an earlier enter handler is skipped. The chain
    // runs from the target upwards, so the deepest object is entered first.
    std::vector<Ref<GameObject>> refs(chain.begin(), chain.end());
    for (auto& r : refs) {
        if (!r) continue;
        ExecuteEvents::Execute(r.get(), p, ExecuteEvents::pointerEnterHandler);
        // New objects go to the end, and that order is later the exit order. Moving from Icon to
        // Other under the same Panel removes Icon and adds Other after Panel, so leaving
        // everything exits Panel before Other.
        p.hovered.push_back(r);
    }
}

void EventSystem::ReleaseAll() {
    // Bumped before any handler runs, so every loop further up the call stack sees the change and
    // stops using its entry.
    ++epoch_;
    std::map<int, PointerState> pointers;
    // Moving the entries into a local map keeps their data alive while the handlers run, and a
    // nested ReleaseAll finds nothing left to release twice. Pointers dropped this way get no
    // click and no drop, and the selection is not touched.
    pointers.swap(pointers_);
    for (auto& [id, ps] : pointers) {
        PointerEventData& p = ps.data;
        if (p.pointerDrag && p.dragging) ExecuteEvents::Execute(p.pointerDrag.get(), p, ExecuteEvents::endDragHandler);
        if (p.pointerPress) ExecuteEvents::Execute(p.pointerPress.get(), p, ExecuteEvents::pointerUpHandler);
        HandlePointerExitAndEnter(p, nullptr);
    }
}

}  // namespace engine
