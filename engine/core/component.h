#pragma once
// Components and behaviours: the building blocks of every object tree.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
// Defined by the physics modules; declared here so behaviours can receive their callbacks.
class Collision2D;
class Collider2D;
class Collision;
class Collider;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), cloner_(other.cloner_), callbacks_(other.callbacks_) {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    std::string ObjectName() const override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Lifecycle, called by the engine. Awake runs once, when the object is first active.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Components without an enabled switch count as always enabled.
    virtual bool enabledSelf() const { return true; }

    bool awoken() const { return awoken_; }

    // Components come from pools by size, so that those the frame loop visits one after another lie
    // packed, a small behaviour in one cache line.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    // The global deletes without a size: compilers that leave sized deallocation off (clang before 19)
    // declare no sized ones.
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

protected:
    // Lets a component run its OnEnable/OnDisable pair when its own switch flips.
    void NotifyEnabledChanged();

private:
    friend class GameObject;
    friend class World;
    template <class T>
    friend struct ComponentFactory;

    GameObject* gameObject_ = nullptr;
    Component* (*cloner_)(const Component&) = nullptr;
    uint8_t callbacks_ = 0;
    bool awoken_ = false;
    bool enableNotified_ = false;  // OnEnable ran and its OnDisable is still owed
};

// Which per-frame callbacks a behaviour class overrides; found at compile time so the frame
// loop only visits behaviours that have work.
enum FrameCallback : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool enabledSelf() const override { return enabled_; }
    bool isActiveAndEnabled() const;
    // Started, enabled and on an active object: the frame loop calls it.
    bool frameReady() const { return frameReady_; }

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    // Physics contacts (2D and 3D) and pointer events on this object's colliders.
    virtual void OnCollisionEnter2D(Collision2D&) {}
    virtual void OnCollisionStay2D(Collision2D&) {}
    virtual void OnCollisionExit2D(Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionStay(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}
    virtual void OnMouseOver() {}
    virtual void OnParticleCollision(GameObject*) {}

    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    // Routines belong to this behaviour: they stop when its object is deactivated or
    // destroyed, not when the behaviour is disabled.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Named delayed calls in scaled time. Calls of one name stack; cancelling a name removes
    // them all. They keep firing while the behaviour is disabled and die with the object.
    void Invoke(std::string name, float delaySeconds, std::function<void()> call);
    void InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds, std::function<void()> call);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    template <class T>
    Ref<T> Self() {
        return Ref<T>(static_cast<T*>(this));
    }

private:
    friend class World;
    // Recomputes frameReady_ after started_, enabled_ or the object's activity changed.
    void RefreshFrameReady();
    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
    int32_t frameSlot_[3] = {-1, -1, -1};  // index in the world's fixed/update/late lists
};

namespace detail {

template <class T>
constexpr uint8_t FrameCallbacksOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        uint8_t mask = 0;
        if constexpr (!requires { &T::FixedUpdate; })
            mask |= kFixedUpdate;
        else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            mask |= kFixedUpdate;
        if constexpr (!requires { &T::Update; })
            mask |= kUpdate;
        else if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>)
            mask |= kUpdate;
        if constexpr (!requires { &T::LateUpdate; })
            mask |= kLateUpdate;
        else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            mask |= kLateUpdate;
        return mask;
    }
}

}  // namespace detail

template <class T>
struct ComponentFactory {
    static Component* Clone(const Component& source) { return new T(static_cast<const T&>(source)); }
    static void Prepare(T* component) {
        component->cloner_ = &Clone;
        component->callbacks_ = detail::FrameCallbacksOf<T>();
    }
};

}  // namespace engine
