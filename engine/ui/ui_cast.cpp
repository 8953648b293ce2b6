/*
 * Finds the cache entry of a component type, which holds the offsets that Cast fills in per
 * interface slot. Types are looked up by the address of their type_info in an open-addressed table
 * that grows and never drops an entry. The state is static and has no lock, so calls must come
 * from one thread at a time.
 */
#include "engine/ui/ui_cast.h"

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"

namespace engine::ui_detail {

int NextInterfaceSlot() {
    static int next = 0;
    if (next >= kMaxInterfaces) {
        Log::Error("[UI] too many interface kinds for the cast cache");
        std::abort();
    }
    return next++;
}

namespace {
struct Table {
    struct Slot {
        const std::type_info* type = nullptr;
        CastEntry* entry = nullptr;
    };
    std::vector<Slot> slots = std::vector<Slot>(512);
    // Owned through pointers so that references handed out by EntryFor stay valid when the vector
    // or the slots grow.
    std::vector<std::unique_ptr<CastEntry>> entries;
    // 512 slots need 9 bits, the top ones of the product in Home. The shift must drop by one
    // whenever the slots double.
    int shift = 64 - 9;

    size_t Home(const std::type_info* t) const {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(t) * 0x9E3779B97F4A7C15ull) >> shift);
    }
    void Insert(const std::type_info* t, CastEntry* e) {
        size_t mask = slots.size() - 1;
        for (size_t i = Home(t);; i = (i + 1) & mask)
            if (!slots[i].type) {
                slots[i] = {t, e};
                return;
            }
    }
};
}  // namespace

CastEntry& EntryFor(const std::type_info& type) {
    static Table table;
    // Casts come in runs on one component.
    static const std::type_info* lastType = nullptr;
    static CastEntry* lastEntry = nullptr;
    if (&type == lastType) return *lastEntry;
    size_t mask = table.slots.size() - 1;
    for (size_t i = table.Home(&type);; i = (i + 1) & mask) {
        Table::Slot& s = table.slots[i];
        if (s.type == &type) {
            lastType = &type;
            lastEntry = s.entry;
            return *s.entry;
        }
        if (!s.type) break;
    }
    auto entry = std::make_unique<CastEntry>();
    entry->type = &type;
    entry->offset.fill(kUnknown);
    CastEntry* e = entry.get();
    table.entries.push_back(std::move(entry));
    // At most half the slots are filled, so a probe always meets an empty one and ends. The 257th
    // type takes the table from 512 to 1024 slots, and all entries are placed anew because Home
    // changes with the shift.
    if (table.entries.size() * 2 > table.slots.size()) {
        table.slots.assign(table.slots.size() * 2, {});
        --table.shift;
        for (auto& x : table.entries) table.Insert(x->type, x.get());
    } else {
        table.Insert(&type, e);
    }
    lastType = &type;
    lastEntry = e;
    return *e;
}

}  // namespace engine::ui_detail
