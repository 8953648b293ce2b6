/*
 * Keeps each object's components in an owning list and answers type queries by dynamic_cast over
 * that list, then by walking the transform tree down to children or up to parents. AddComponent
 * builds and prepares a component before handing it to AttachComponent, or to ReplaceTransform for
 * transform types. The searches read activeInHierarchy_ to skip inactive objects unless told
 * otherwise. The Component lookups at the end forward to the owning object, so a search gives the
 * same result from either.
 */
#pragma once
// Game objects: a name, tag, layer, activity, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

struct Scene;

class GameObject : public Object {
public:
    std::string name;

    // Creates an object in the world's active scene (or the asset space while a template is
    // being built); Awake of components added later runs inside AddComponent.
    static GameObject* Create(std::string name = "New Game Object");
    static GameObject* Create(std::string name, Transform* parent);

    ~GameObject() override;

    std::string ObjectName() const override { return name; }
    Transform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Unlike activeSelf, this also depends on the ancestors: a child whose own switch is on still
    // reads false here while its parent is off.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag);  // an undefined tag is logged and ignored
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    Scene scene() const;
    World* world() const { return world_; }

    template <class T>
    T* AddComponent();
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& out) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    size_t componentCount() const { return components_.size(); }
    // Unchecked: i must be below componentCount(). The pointer is borrowed, as the object owns its
    // components.
    Component* GetComponentAt(size_t i) const { return components_[i].get(); }

    // Active objects only; a path "A/B" walks children from a root named A.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject(World* world, std::string name, std::unique_ptr<Transform> transform);
    void AttachComponent(Component* component);
    Transform* ReplaceTransform(Transform* replacement);

    World* world_ = nullptr;
    // Borrowed pointer to the transform that components_[0] owns; the two have to change together.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // components_[0] is the transform
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    int sceneHandle_ = 0;
    size_t worldIndex_ = 0;
};

// Tags and layers are a project-wide table, as in the designer's project settings.
struct Tags {
    static bool IsDefined(std::string_view tag);
    static void Define(std::string_view tag);
};

struct LayerMask {
    int value = 0;
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static void Define(int layer, std::string_view name);
    template <class... Names>
    static int GetMask(Names... names) {
        int mask = 0;
        for (std::string_view n : {std::string_view(names)...}) {
            int l = NameToLayer(n);
            // -1 marks an unknown name and is skipped, since shifting by a negative count is
            // undefined. Names on layers 3 and 5 give 8 | 32 = 40.
            if (l >= 0) mask |= 1 << l;
        }
        return mask;
    }
};

// ---- templates ----

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    T* component = new T();
    ComponentFactory<T>::Prepare(component);
    if constexpr (std::is_base_of_v<Transform, T>) {
        // Transform types take the place of the current transform instead of joining the end of
        // the list.
        return static_cast<T*>(ReplaceTransform(component));
    } else {
        AttachComponent(component);
        // Awake can run during the attach and may destroy the component, so a dead one is reported
        // as null. Callers have to allow for that.
        return IsAlive(component) ? component : nullptr;
    }
}

template <class T>
T* GameObject::GetComponent() const {
    // The first match in list order wins, and T may be a base class of the stored component. The
    // transform sits at index 0, so it is tested first.
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
bool GameObject::TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // Returning here drops the whole subtree, which loses nothing: descendants of an inactive
    // object are inactive in the hierarchy too.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    // Depth first: everything under child 0 is searched before child 1, so a deep match under the
    // first beats a shallow one under the second.
    for (int i = 0; i < transform_->childCount(); ++i)
        if (T* t = transform_->GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    // The object's own matches come first, then each child's subtree in sibling order, so the
    // front element is what GetComponentInChildren returns.
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (int i = 0; i < transform_->childCount(); ++i)
        for (auto* t : transform_->GetChild(i)->gameObject()->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        // The walk starts at the object itself. An inactive object is passed over and does not end
        // the climb, because an ancestor above it may still be active.
        if (!includeInactive && !go->activeInHierarchy_) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const Transform* t = transform_; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy_) continue;
        for (auto* c : go->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(T*& out) const {
    return gameObject_->TryGetComponent<T>(out);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
