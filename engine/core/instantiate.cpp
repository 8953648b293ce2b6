/*
 * Forwards the whole-object Instantiate overloads to Clone on the current world, and returns null
 * when there is none. Null pose pointers mean no pose was given; otherwise they point at the
 * caller's arguments for the call.
 */
#include "engine/core/instantiate.h"

namespace engine {

namespace {
World* W() { return World::Current(); }
}  // namespace

GameObject* Instantiate(const GameObject* original) {
    return W() ? W()->Clone(original, nullptr, false, nullptr, nullptr) : nullptr;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return W() ? W()->Clone(original, parent, worldPositionStays, nullptr, nullptr) : nullptr;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return W() ? W()->Clone(original, parent, true, &position, &rotation) : nullptr;
}

}  // namespace engine
