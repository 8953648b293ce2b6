#pragma once
// Cloning object trees and finding objects by type.
#include <vector>

#include "engine/core/world.h"

namespace engine {

// The clone's root is named after the original with "(Clone)" appended. Components are copied;
// references that point inside the cloned tree are pointed at the clones, others stay.
// Awake of an active clone runs before Instantiate returns.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Clones the component's object and returns the matching component of the clone.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false) {
    if (!IsAlive(original)) return nullptr;
    const GameObject* src = original->gameObject();
    size_t index = 0;
    for (; index < src->componentCount(); ++index)
        if (src->GetComponentAt(index) == original) break;
    GameObject* clone = Instantiate(src, parent, worldPositionStays);
    return clone && index < clone->componentCount() ? dynamic_cast<T*>(clone->GetComponentAt(index)) : nullptr;
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, const Vector3& position,
                                                        const Quaternion& rotation, Transform* parent = nullptr) {
    if (!IsAlive(original)) return nullptr;
    const GameObject* src = original->gameObject();
    size_t index = 0;
    for (; index < src->componentCount(); ++index)
        if (src->GetComponentAt(index) == original) break;
    GameObject* clone = Instantiate(src, position, rotation, parent);
    return clone && index < clone->componentCount() ? dynamic_cast<T*>(clone->GetComponentAt(index)) : nullptr;
}

// Objects of loaded scenes (templates never count); inactive ones only when asked.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    World* w = World::Current();
    if (!w) return out;
    for (GameObject* go : w->objects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (includeInactive && w->InAssetSpace(go)) continue;
        for (size_t i = 0; i < go->componentCount(); ++i)
            if (auto* t = dynamic_cast<T*>(go->GetComponentAt(i))) {
                if (!includeInactive) {
                    if constexpr (std::is_base_of_v<Behaviour, T>)
                        if (!t->enabled()) continue;
                }
                out.push_back(t);
            }
    }
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
