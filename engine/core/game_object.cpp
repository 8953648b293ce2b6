/*
 * Implements game objects and the components attached to them, along with the tag and layer tables
 * and the pooled memory for components. A game object owns its components, transform first, and
 * tells its world when its activity, layer or components change. Lookups walk the current world's
 * objects and find nothing when there is no world, whereas creation aborts. Behaviours pass
 * coroutines and delayed calls on to the world through their game object, so they must be attached
 * before using them.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// For creation only, where going on without a world is impossible. The find functions test
// World::Current() themselves and return an empty result.
World& CurrentWorld() {
    World* w = World::Current();
    if (!w) {
        Log::Error("[GameObject] no world exists; creating objects needs one");
        std::abort();
    }
    return *w;
}

// The transparent comparator std::less<> lets a string_view be looked up without building a
// std::string. The set is filled on first use, so it is ready even for code that runs during
// static initialization.
std::set<std::string, std::less<>>& TagTable() {
    static std::set<std::string, std::less<>> tags{"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                                   "MainCamera", "Player",  "GameController"};
    return tags;
}

std::string* LayerTable() {
    static std::string layers[32] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return layers;
}

}  // namespace

GameObject::GameObject(World* world, std::string n, std::unique_ptr<Transform> transform)
    : name(std::move(n)), world_(world) {
    // The raw pointer is taken before ownership moves into the list. The transform must be the
    // first component, because ReplaceTransform overwrites slot 0.
    transform_ = transform.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return CurrentWorld().CreateObject(std::move(name)); }

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CurrentWorld().CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
    // Setting the same value again must not reach the world, so no activation update runs without
    // a change. The new flag is stored before UpdateActivation is called.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->UpdateActivation(this);
}

void GameObject::SetTag(std::string_view tag) {
    if (!Tags::IsDefined(tag)) {
        Log::Error("Tag: " + std::string(tag) + " is not defined.");
        return;
    }
    tag_ = std::string(tag);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    if (layer_ == layer) return;
    layer_ = layer;
    world_->NoteLayerChange();
}

// Only the handle stored on the root of the hierarchy is read, so a child reports the scene of its
// topmost parent whatever its own handle holds.
Scene GameObject::scene() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return Scene{t->gameObject()->sceneHandle_};
}

// Takes ownership of the raw pointer. The owner link and the list entry are in place before the
// world is told, so its handler can already reach the game object from the component.
void GameObject::AttachComponent(Component* component) {
    component->gameObject_ = this;
    components_.emplace_back(component);
    world_->OnComponentAdded(this, component);
}

// Takes ownership of the replacement in every case. If both are of the same type, the replacement
// is destroyed on return and the old one stays, so callers must go on with the returned pointer
// and not the one they passed.
Transform* GameObject::ReplaceTransform(Transform* replacement) {
    std::unique_ptr<Transform> owned(replacement);
    Transform* old = transform_;
    if (typeid(*old) == typeid(*replacement)) return old;  // already of that kind
    replacement->gameObject_ = this;
    // Must run while the old transform is still alive, since the assignment to slot 0 below
    // destroys it. Copying the two lifecycle flags makes the replacement carry on from the state
    // the old one had reached.
    replacement->AdoptHierarchy(*old);
    replacement->awoken_ = old->awoken_;
    replacement->enableNotified_ = old->enableNotified_;
    transform_ = replacement;
    components_[0] = std::move(owned);
    world_->NotifyComponentsChanged(this);
    return replacement;
}

// Splits the path at its first slash: "/A/B/C" looks for an active root named A, then asks its
// transform for "B/C". A leading slash restricts the first name to objects without a parent;
// otherwise that object may sit at any depth. If the rest is missing or inactive under one match,
// the search goes on with the next object of the same name.
GameObject* GameObject::Find(std::string_view path) {
    World* w = World::Current();
    if (!w) return nullptr;
    std::string_view first = path;
    std::string_view rest;
    bool rooted = false;
    if (!first.empty() && first.front() == '/') {
        rooted = true;
        first.remove_prefix(1);
    }
    if (auto slash = first.find('/'); slash != std::string_view::npos) {
        rest = first.substr(slash + 1);
        first = first.substr(0, slash);
    }
    for (GameObject* go : w->objects()) {
        if (!go->activeInHierarchy_ || go->name != first) continue;
        if (rooted && go->transform_->parent()) continue;
        if (rest.empty()) return go;
        if (Transform* t = go->transform_->Find(rest); t && t->gameObject()->activeInHierarchy_) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    if (!Tags::IsDefined(tag)) {
        Log::Error("Tag: " + std::string(tag) + " is not defined.");
        return nullptr;
    }
    World* w = World::Current();
    if (!w) return nullptr;
    for (GameObject* go : w->objects())
        if (go->activeInHierarchy_ && go->tag_ == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    if (!Tags::IsDefined(tag)) {
        Log::Error("Tag: " + std::string(tag) + " is not defined.");
        return out;
    }
    World* w = World::Current();
    if (!w) return out;
    for (GameObject* go : w->objects())
        if (go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go);
    return out;
}

bool Tags::IsDefined(std::string_view tag) { return TagTable().count(tag) > 0; }
void Tags::Define(std::string_view tag) { TagTable().emplace(tag); }

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them
    // instead of giving -1.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (LayerTable()[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? LayerTable()[layer] : std::string(); }

void LayerMask::Define(int layer, std::string_view name) {
    if (layer >= 0 && layer < 32) LayerTable()[layer] = std::string(name);
}

// ---- components

namespace {

// Free lists by size, in steps of 16 bytes, carved from 64-byte-aligned blocks that are kept for reuse.
class ComponentPools {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 512;
    static constexpr std::size_t kBlockBytes = 64 * 1024;

    // Rounds the size up to a class of 16-byte steps, so 40 bytes give class 3 with 48-byte slots.
    // A free slot stores the pointer to the next one in its own first bytes, so taking a slot just
    // moves the head. The size must be from 1 to kLargest, which the callers check.
    void* Allocate(std::size_t size) {
        std::size_t cls = (size + kGranule - 1) / kGranule;
        std::lock_guard lock(mutex_);
        void*& head = free_[cls];
        if (!head) Refill(cls);
        void* p = head;
        head = *static_cast<void**>(p);
        return p;
    }
    // The size must fall in the same class as at allocation, or the slot would join a list of
    // another size. The link overwrites the start of the memory, so the object must already be
    // destroyed.
    void Release(void* p, std::size_t size) {
        std::size_t cls = (size + kGranule - 1) / kGranule;
        std::lock_guard lock(mutex_);
        *static_cast<void**>(p) = free_[cls];
        free_[cls] = p;
    }

private:
    // Runs with the mutex already held by Allocate and must not lock again. For 48-byte slots a
    // block yields 1365 and leaves the last 16 bytes unused.
    void Refill(std::size_t cls) {
        const std::size_t stride = cls * kGranule;
        auto* block = static_cast<char*>(std::aligned_alloc(64, kBlockBytes));
        if (!block) throw std::bad_alloc();
        // Pushing from the last slot to the first leaves the lowest address at the head, so a new
        // block is handed out in ascending order.
        for (std::size_t i = kBlockBytes / stride; i-- > 0;) {
            void* slot = block + i * stride;
            *static_cast<void**>(slot) = free_[cls];
            free_[cls] = slot;
        }
    }

    std::mutex mutex_;
    void* free_[kLargest / kGranule + 1] = {};
};

// Never destroyed: components of static lifetime may be freed after every other static.
ComponentPools& Pools() {
    static auto* pools = new ComponentPools;
    return *pools;
}

}  // namespace

void* Component::operator new(std::size_t size) {
    // Size 0 would mean a stride of 0 and a division by zero in Refill. operator delete repeats
    // this exact test, and the two must stay the same so that memory returns to where it came
    // from.
    if (size == 0 || size > ComponentPools::kLargest) return ::operator new(size);
    return Pools().Allocate(size);
}

void Component::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0 || size > ComponentPools::kLargest) return ::operator delete(p);
    Pools().Release(p, size);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // The function returns a reference, so the fallback needs static storage; a temporary would
    // leave the caller with a dangling reference.
    static const std::string empty;
    return gameObject_ ? gameObject_->name : empty;
}

std::string Component::ObjectName() const { return name(); }

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

void Component::NotifyEnabledChanged() {
    if (gameObject_) gameObject_->world_->OnEnabledChanged(this);
}

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The cached flag is brought up to date before the world is notified, so the handler does not
    // meet a stale one.
    RefreshFrameReady();
    NotifyEnabledChanged();
}

// Caches the conditions for per-frame calls in one flag. It has to run again whenever started_,
// enabled_, the owner or the owner's activity changes.
void Behaviour::RefreshFrameReady() {
    frameReady_ = started_ && enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

Coroutine Behaviour::StartCoroutine(Routine routine) {
    return gameObject()->world()->StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine routine) { gameObject()->world()->StopRoutine(routine); }
void Behaviour::StopAllCoroutines() { gameObject()->world()->StopRoutines(this); }

void Behaviour::Invoke(std::string name, float delaySeconds, std::function<void()> call) {
    gameObject()->world()->AddInvoke(this, std::move(name), delaySeconds, -1.f, std::move(call));
}

void Behaviour::InvokeRepeating(std::string name, float delaySeconds, float repeatSeconds, std::function<void()> call) {
    // Invoke passes -1 as the interval for a single call, so negative values are raised to 0 to
    // keep a repeating call distinct from it. A NaN interval also becomes 0, since std::max
    // returns its first argument when the comparison fails.
    gameObject()->world()->AddInvoke(this, std::move(name), delaySeconds, std::max(0.f, repeatSeconds),
                                     std::move(call));
}

// A null name stands for all of this behaviour's calls; the overloads that take a name pass its
// address to select by name.
void Behaviour::CancelInvoke() { gameObject()->world()->CancelInvokes(this, nullptr); }
void Behaviour::CancelInvoke(std::string_view name) { gameObject()->world()->CancelInvokes(this, &name); }
bool Behaviour::IsInvoking() const { return gameObject()->world()->HasInvokes(this, nullptr); }
bool Behaviour::IsInvoking(std::string_view name) const { return gameObject()->world()->HasInvokes(this, &name); }

}  // namespace engine
