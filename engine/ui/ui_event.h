#pragma once
// The callback lists of UI widgets (a button's onClick, a slider's onValueChanged). Listeners added
// by template builders with AddPersistentListener stand for designer-wired calls: RemoveAllListeners
// leaves them in place. Persistent listeners run first, then the others, each in the order added.
// Copying a widget copies both kinds, so clones keep their wiring.
#include <functional>

#include "engine/core/event.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent& other) : persistent_(other.persistent_), runtime_(other.runtime_) {}
    UIEvent& operator=(const UIEvent& other) {
        persistent_ = other.persistent_;
        runtime_ = other.runtime_;
        return *this;
    }
    ~UIEvent() {
        for (Frame* f = firing_; f; f = f->outer) f->destroyed = true;
    }

    // Returns an id for RemoveListener; an empty function is not added and gets 0.
    int AddListener(Listener fn) { return runtime_.Add(std::move(fn)); }
    void RemoveListener(int id) { runtime_.Remove(id); }
    // Removes the listeners added with AddListener; persistent ones stay.
    void RemoveAllListeners() { runtime_.RemoveAll(); }

    int AddPersistentListener(Listener fn) { return persistent_.Add(std::move(fn)); }
    void RemovePersistentListener(int id) { persistent_.Remove(id); }
    int GetPersistentEventCount() const { return persistent_.Count(); }

    int listenerCount() const { return persistent_.Count() + runtime_.Count(); }

    void Invoke(Args... args) {
        Frame frame{firing_};
        firing_ = &frame;
        persistent_.Invoke(args...);
        if (frame.destroyed) return;
        runtime_.Invoke(args...);
        if (frame.destroyed) return;
        firing_ = frame.outer;
    }

private:
    // A listener may destroy the widget that owns this event; the second list must then not run.
    struct Frame {
        Frame* outer;
        bool destroyed = false;
    };
    Frame* firing_ = nullptr;
    Event<Args...> persistent_;
    Event<Args...> runtime_;
};

}  // namespace engine
