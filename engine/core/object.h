#pragma once
// Base of everything the engine can hand out weakly: game objects, components and assets.
// Identity is a slot in a global table plus a generation; Ref<T> checks both, so it reads
// empty once its target is gone, however long it is kept.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {

struct SlotEntry {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Pages never move once allocated, so a lookup needs no lock.
class SlotTable {
public:
    static constexpr uint32_t kPageBits = 12;
    static constexpr uint32_t kPageSize = 1u << kPageBits;
    static constexpr uint32_t kMaxPages = 1u << 12;

    static uint32_t Allocate(Object* object, uint32_t& generationOut);
    static void Release(uint32_t slot);
    static bool Alive(uint32_t slot, uint32_t generation) {
        const SlotEntry* page = pages_[slot >> kPageBits];
        return page && page[slot & (kPageSize - 1)].generation == generation;
    }
    // Where a slot's generation lives, for loops that check one identity often (nullptr for a slot never
    // handed out); the object is alive while the cell holds its generation. Cells never move.
    static const uint32_t* GenerationCell(uint32_t slot) {
        const SlotEntry* page = pages_[slot >> kPageBits];
        return page ? &page[slot & (kPageSize - 1)].generation : nullptr;
    }
    static size_t LiveCount();

private:
    static SlotEntry* pages_[kMaxPages];
};

class RefBase;

// While a tree is being cloned, every Ref copied is recorded so that references into the
// source tree can be pointed at the clones afterwards.
struct CloneContext {
    std::vector<RefBase*> copiedRefs;
    static constinit thread_local CloneContext* active;
};

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* object) { Bind(object); }
    RefBase(const RefBase& other) : object_(other.object_), slot_(other.slot_), generation_(other.generation_) {
        if (CloneContext::active && object_) CloneContext::active->copiedRefs.push_back(this);
    }
    RefBase& operator=(const RefBase& other) {
        object_ = other.object_;
        slot_ = other.slot_;
        generation_ = other.generation_;
        return *this;
    }

    Object* object() const { return object_ && SlotTable::Alive(slot_, generation_) ? object_ : nullptr; }
    // The raw target even when it is gone; only for identity comparisons during cloning.
    Object* rawObject() const { return object_; }
    void Bind(Object* object);
    void reset() {
        object_ = nullptr;
        slot_ = 0;
        generation_ = 0;
    }

private:
    Object* object_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace detail

class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with its own identity
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return static_cast<int>(slot_); }
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    // Whether Destroy was called and the object is waiting for the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    virtual std::string ObjectName() const { return {}; }

    // Objects and components alive in the process.
    static size_t LiveCount() { return detail::SlotTable::LiveCount(); }

    // Deferred destruction: takes effect at the end of the frame (or after the delay in
    // scaled seconds); until then the object is live. Idempotent.
    static void Destroy(Object* object, float delaySeconds = 0.f);
    static void DestroyImmediate(Object* object);

protected:
    friend class World;
    friend class Behaviour;
    bool destroyPending_ = false;
    // A behaviour's frame-loop switch (started, enabled, object active), here beside the vtable pointer so
    // that the loop reads one cache line per behaviour; unused by other objects.
    bool frameReady_ = false;

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A weak, generation-checked handle: the only way to keep a reference past one call.
template <class T>
class Ref : public detail::RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : detail::RefBase(ToObject(object)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : detail::RefBase(other) {}
    Ref(const Ref&) = default;
    Ref& operator=(const Ref&) = default;
    Ref& operator=(T* object) {
        Bind(ToObject(object));
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    static Object* ToObject(T* object) { return object; }
};

// Free forms, for code outside behaviours.
inline void Destroy(Object* object, float delaySeconds = 0.f) { Object::Destroy(object, delaySeconds); }
inline void DestroyImmediate(Object* object) { Object::DestroyImmediate(object); }

// Unity-style liveness test for raw pointers obtained in this call.
inline bool IsAlive(const Object* object) {
    return object && detail::SlotTable::Alive(object->slot(), object->generation());
}

}  // namespace engine
