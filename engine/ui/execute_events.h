#pragma once
// Sending an event to an object: every enabled component of it that implements the handler interface
// gets the call, in component order. ExecuteHierarchy and GetEventHandler walk up from an object to
// the first one (itself included) that has such a handler.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/ui_cast.h"

namespace engine::ExecuteEvents {

template <class H>
using EventFunction = void (*)(H* handler, BaseEventData& eventData);

namespace detail {
inline PointerEventData& P(BaseEventData& d) { return static_cast<PointerEventData&>(d); }
inline void PointerEnter(IPointerEnterHandler* h, BaseEventData& d) { h->OnPointerEnter(P(d)); }
inline void PointerExit(IPointerExitHandler* h, BaseEventData& d) { h->OnPointerExit(P(d)); }
inline void PointerDown(IPointerDownHandler* h, BaseEventData& d) { h->OnPointerDown(P(d)); }
inline void PointerUp(IPointerUpHandler* h, BaseEventData& d) { h->OnPointerUp(P(d)); }
inline void PointerClick(IPointerClickHandler* h, BaseEventData& d) { h->OnPointerClick(P(d)); }
inline void InitializePotentialDrag(IInitializePotentialDragHandler* h, BaseEventData& d) {
    h->OnInitializePotentialDrag(P(d));
}
inline void BeginDrag(IBeginDragHandler* h, BaseEventData& d) { h->OnBeginDrag(P(d)); }
inline void Drag(IDragHandler* h, BaseEventData& d) { h->OnDrag(P(d)); }
inline void EndDrag(IEndDragHandler* h, BaseEventData& d) { h->OnEndDrag(P(d)); }
inline void Drop(IDropHandler* h, BaseEventData& d) { h->OnDrop(P(d)); }
inline void Scroll(IScrollHandler* h, BaseEventData& d) { h->OnScroll(P(d)); }
inline void Select(ISelectHandler* h, BaseEventData& d) { h->OnSelect(d); }
inline void Deselect(IDeselectHandler* h, BaseEventData& d) { h->OnDeselect(d); }
inline void UpdateSelected(IUpdateSelectedHandler* h, BaseEventData& d) { h->OnUpdateSelected(d); }
inline void Submit(ISubmitHandler* h, BaseEventData& d) { h->OnSubmit(d); }
inline void Cancel(ICancelHandler* h, BaseEventData& d) { h->OnCancel(d); }

// Behaviours count only while active and enabled; plain components always.
bool ShouldSend(const Component* c);
}  // namespace detail

inline constexpr EventFunction<IPointerEnterHandler> pointerEnterHandler = &detail::PointerEnter;
inline constexpr EventFunction<IPointerExitHandler> pointerExitHandler = &detail::PointerExit;
inline constexpr EventFunction<IPointerDownHandler> pointerDownHandler = &detail::PointerDown;
inline constexpr EventFunction<IPointerUpHandler> pointerUpHandler = &detail::PointerUp;
inline constexpr EventFunction<IPointerClickHandler> pointerClickHandler = &detail::PointerClick;
inline constexpr EventFunction<IInitializePotentialDragHandler> initializePotentialDrag =
    &detail::InitializePotentialDrag;
inline constexpr EventFunction<IBeginDragHandler> beginDragHandler = &detail::BeginDrag;
inline constexpr EventFunction<IDragHandler> dragHandler = &detail::Drag;
inline constexpr EventFunction<IEndDragHandler> endDragHandler = &detail::EndDrag;
inline constexpr EventFunction<IDropHandler> dropHandler = &detail::Drop;
inline constexpr EventFunction<IScrollHandler> scrollHandler = &detail::Scroll;
inline constexpr EventFunction<ISelectHandler> selectHandler = &detail::Select;
inline constexpr EventFunction<IDeselectHandler> deselectHandler = &detail::Deselect;
inline constexpr EventFunction<IUpdateSelectedHandler> updateSelectedHandler = &detail::UpdateSelected;
inline constexpr EventFunction<ISubmitHandler> submitHandler = &detail::Submit;
inline constexpr EventFunction<ICancelHandler> cancelHandler = &detail::Cancel;

template <class H>
void GetEventList(GameObject* go, std::vector<H*>& out) {
    out.clear();
    if (!IsAlive(go)) return;
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (auto* h = ui_detail::Cast<H>(c); h && detail::ShouldSend(c)) out.push_back(h);
    }
}

template <class H>
bool CanHandleEvent(GameObject* go) {
    if (!IsAlive(go)) return false;
    for (size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (ui_detail::Cast<H>(c) && detail::ShouldSend(c)) return true;
    }
    return false;
}

// Sends to every handler on the object; true when there was at least one.
template <class H>
bool Execute(GameObject* target, BaseEventData& eventData, EventFunction<H> fn) {
    if (!IsAlive(target)) return false;
    std::vector<std::pair<H*, Ref<Component>>> handlers;
    for (size_t i = 0; i < target->componentCount(); ++i) {
        Component* c = target->GetComponentAt(i);
        if (H* h = ui_detail::Cast<H>(c); h && detail::ShouldSend(c)) handlers.emplace_back(h, Ref<Component>(c));
    }
    for (auto& [h, alive] : handlers) {
        // A handler may destroy later ones (or their object) on the spot.
        if (!alive) continue;
        fn(h, eventData);
    }
    return !handlers.empty();
}

// The object itself or its nearest parent that handles H; null when none does.
template <class H>
GameObject* GetEventHandler(GameObject* root) {
    if (!IsAlive(root)) return nullptr;
    for (Transform* t = root->transform(); t; t = t->parent())
        if (CanHandleEvent<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Sends to the nearest object from root upward that handles H; returns it (null when none).
template <class H>
GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& eventData, EventFunction<H> fn) {
    if (!IsAlive(root)) return nullptr;
    for (Transform* t = root->transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (Execute<H>(go, eventData, fn)) return go;
    }
    return nullptr;
}

}  // namespace engine::ExecuteEvents
