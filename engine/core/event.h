#pragma once
// Multicast event: listeners run in subscription order and may add or remove listeners (or fire the
// event again) while it is firing.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) { CopyFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            Detach();
            CopyFrom(other);
        }
        return *this;
    }
    Event(Event&& other) noexcept { TakeFrom(other); }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Detach();
            TakeFrom(other);
        }
        return *this;
    }
    ~Event() {
        for (Frame* f = firing_; f; f = f->outer) f->destroyed = true;
    }

    // Returns an id for Remove; an empty function is not added and gets id 0.
    int Add(Listener fn) {
        if (!fn) return 0;
        int id = nextId_++;
        slots_.push_back(std::make_unique<Slot>(Slot{id, std::move(fn), true}));
        ++live_;
        return id;
    }
    int operator+=(Listener fn) { return Add(std::move(fn)); }

    // Removing an unknown or already removed id does nothing.
    void Remove(int id) {
        for (size_t i = 0; i < slots_.size(); ++i) {
            Slot& s = *slots_[i];
            if (s.id != id || !s.alive) continue;
            if (firing_) {
                // The slot may be running right now; it is erased once the outermost Invoke returns.
                s.alive = false;
                dirty_ = true;
            } else {
                slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
            }
            --live_;
            return;
        }
    }
    void operator-=(int id) { Remove(id); }

    void RemoveAll() {
        if (firing_) {
            for (auto& s : slots_) s->alive = false;
            dirty_ = true;
        } else {
            slots_.clear();
        }
        live_ = 0;
    }

    // Calls the listeners present when the call starts, skipping any removed meanwhile.
    void Invoke(Args... args) {
        Frame frame{firing_};
        firing_ = &frame;
        // Unwinds the firing state also when a listener throws, so the event stays usable.
        struct Unwind {
            Event* event;
            Frame* frame;
            ~Unwind() {
                if (frame->destroyed) return;
                event->firing_ = frame->outer;
                if (!event->firing_ && event->dirty_) event->Compact();
            }
        } unwind{this, &frame};
        const size_t n = slots_.size();
        for (size_t i = 0; i < n && i < slots_.size(); ++i) {
            Slot* s = slots_[i].get();
            if (!s->alive) continue;
            s->fn(args...);
            if (frame.destroyed) return;
        }
    }
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

    int Count() const { return live_; }
    bool Empty() const { return live_ == 0; }

private:
    struct Slot {
        int id;
        Listener fn;
        bool alive;
    };
    // One per active Invoke, so a listener that destroys the event stops the loop safely.
    struct Frame {
        Frame* outer;
        bool destroyed = false;
    };

    void CopyFrom(const Event& other) {
        for (const auto& s : other.slots_) {
            if (s->alive) slots_.push_back(std::make_unique<Slot>(*s));
        }
        nextId_ = other.nextId_;
        live_ = other.live_;
    }
    void TakeFrom(Event& other) {
        if (other.firing_) {
            CopyFrom(other);
            other.RemoveAll();
            return;
        }
        slots_ = std::move(other.slots_);
        other.slots_.clear();
        nextId_ = other.nextId_;
        live_ = other.live_;
        other.live_ = 0;
    }
    // Drops this event's listeners; an Invoke in progress on it sees them as removed.
    void Detach() {
        RemoveAll();
        if (!firing_) slots_.clear();
    }
    void Compact() {
        std::erase_if(slots_, [](const std::unique_ptr<Slot>& s) { return !s->alive; });
        dirty_ = false;
    }

    std::vector<std::unique_ptr<Slot>> slots_;
    Frame* firing_ = nullptr;
    int nextId_ = 1;
    int live_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
