#pragma once
// Fast interface lookups on components. The UI asks every component of every object it walks whether it
// is a layout element, a graphic, a raycast filter..., many times a frame; a dynamic_cast costs a walk
// of the class graph with type-name compares each time. For one complete type the offset from the
// component to any of its bases is fixed, so each (type, interface) pair is cast once and remembered.
#include <array>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine::ui_detail {

constexpr int kMaxInterfaces = 128;
int NextInterfaceSlot();
template <class I>
int InterfaceSlot() {
    static const int slot = NextInterfaceSlot();
    return slot;
}

struct CastEntry {
    const std::type_info* type = nullptr;
    std::array<int32_t, kMaxInterfaces> offset;  // kUnknown until first asked
};
constexpr int32_t kUnknown = INT32_MIN;
constexpr int32_t kNone = INT32_MIN + 1;

CastEntry& EntryFor(const std::type_info& type);

template <class I>
I* Cast(const Component* c) {
    if (!c) return nullptr;
    int slot = InterfaceSlot<I>();
    CastEntry& e = EntryFor(typeid(*c));
    int32_t& off = e.offset[static_cast<size_t>(slot)];
    if (off == kUnknown) {
        I* p = dynamic_cast<I*>(const_cast<Component*>(c));
        off = p ? static_cast<int32_t>(reinterpret_cast<const char*>(p) - reinterpret_cast<const char*>(c)) : kNone;
        return p;
    }
    if (off == kNone) return nullptr;
    return reinterpret_cast<I*>(const_cast<char*>(reinterpret_cast<const char*>(c)) + off);
}

// The first component of the object that is an I (any enabled state).
template <class I>
I* Find(const GameObject* go) {
    if (!go) return nullptr;
    for (size_t i = 0, n = go->componentCount(); i < n; ++i)
        if (I* x = Cast<I>(go->GetComponentAt(i))) return x;
    return nullptr;
}

// Behaviours count while active and enabled; plain components always.
inline bool Enabled(const Component* c) {
    const Behaviour* b = Cast<Behaviour>(c);
    return !b || b->isActiveAndEnabled();
}

}  // namespace engine::ui_detail
