/*
 * Gives each Object a slot and generation, and makes weak references go stale when it dies. The
 * constructor allocates the slot, Bind copies both numbers into a reference, and Release raises
 * the slot's generation so that the copy stops matching. One mutex guards the free list, the slot
 * counter and the live count.
 */
#include "engine/core/object.h"

#include <mutex>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace detail {

SlotEntry* SlotTable::pages_[SlotTable::kMaxPages] = {};
constinit thread_local CloneContext* CloneContext::active = nullptr;

namespace {
std::mutex& SlotMutex() {
    static std::mutex m;
    return m;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> slots;
    return slots;
}
uint32_t& NextSlot() {
    static uint32_t next = 1;  // slot 0 stays unused so a zeroed Ref never matches
    return next;
}
size_t& LiveObjects() {
    static size_t n = 0;
    return n;
}
}  // namespace

uint32_t SlotTable::Allocate(Object* object, uint32_t& generationOut) {
    std::lock_guard lock(SlotMutex());
    uint32_t slot;
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = NextSlot()++;
        // The high bits choose the page and the low 12 bits the entry: slot 5000 is entry 904 of
        // page 1.
        uint32_t page = slot >> kPageBits;
        if (page >= kMaxPages) {
            Log::Error("[Object] object table exhausted");
            std::abort();
        }
        if (!pages_[page]) pages_[page] = new SlotEntry[kPageSize];
    }
    SlotEntry& e = pages_[slot >> kPageBits][slot & (kPageSize - 1)];
    e.object = object;
    // A reused slot keeps the generation Release left there, so references to its former object
    // stay empty.
    generationOut = e.generation;
    ++LiveObjects();
    return slot;
}

void SlotTable::Release(uint32_t slot) {
    std::lock_guard lock(SlotMutex());
    SlotEntry& e = pages_[slot >> kPageBits][slot & (kPageSize - 1)];
    e.object = nullptr;
    // Skips 0 on wrap-around, because that is the generation an unbound reference carries.
    if (++e.generation == 0) e.generation = 1;
    FreeSlots().push_back(slot);
    --LiveObjects();
}

size_t SlotTable::LiveCount() {
    std::lock_guard lock(SlotMutex());
    return LiveObjects();
}

void RefBase::Bind(Object* object) {
    object_ = object;
    if (object) {
        slot_ = object->slot();
        generation_ = object->generation();
    } else {
        slot_ = 0;
        generation_ = 0;
    }
}

}  // namespace detail

Object::Object() { slot_ = detail::SlotTable::Allocate(this, generation_); }

// Delegates to the default constructor and copies nothing, so a pending destruction is not
// inherited either.
Object::Object(const Object&) : Object() {}

Object::~Object() { detail::SlotTable::Release(slot_); }

void Object::Destroy(Object* object, float delaySeconds) {
    if (!IsAlive(object)) return;
    // Without a current World the request is dropped.
    if (World* world = World::Current()) world->Destroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (!IsAlive(object)) return;
    if (World* world = World::Current()) world->DestroyImmediate(object);
}

}  // namespace engine
