#include "engine/ui/event_trigger.h"

namespace engine {

int EventTrigger::AddListener(EventTriggerType type, TriggerEvent::Listener fn) {
    Entry e;
    e.eventID = type;
    int id = e.callback.AddListener(std::move(fn));
    triggers.push_back(std::move(e));
    return id;
}

void EventTrigger::Fire(EventTriggerType type, BaseEventData& data) {
    // Entries may be added or removed by the callbacks themselves.
    std::vector<TriggerEvent> matching;
    for (const Entry& e : triggers)
        if (e.eventID == type) matching.push_back(e.callback);
    for (auto& callback : matching) callback.Invoke(&data);
}

}  // namespace engine
