#pragma once
// Routines: C++20 coroutines resumed by the frame loop.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.5f);   // scaled time
//       co_await engine::NextFrame();
//       co_await Other();                         // runs a nested routine to its end
//   }
//   StartCoroutine(Blink());                      // runs synchronously to the first wait
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;
class World;

enum class WaitKind : uint8_t {
    None,         // runnable
    NextFrame,    // resumes after the next Update
    Seconds,      // scaled time
    RealSeconds,  // unscaled time
    EndOfFrame,   // after rendering
    FixedStep,    // after the next fixed step
    Until,        // a condition turns true
    While,        // a condition turns false
};

namespace detail {

// One scheduled routine: the outermost frame, the frame currently waiting and what it waits on.
struct RoutineTask {
    uint64_t id = 0;
    std::coroutine_handle<> root;
    std::coroutine_handle<> leaf;
    Behaviour* owner = nullptr;
    uint32_t ownerSlot = 0;
    uint32_t ownerGeneration = 0;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::function<bool()> condition;
    int64_t lastResumeFrame = -1;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
};

}  // namespace detail

// Handle to a started routine, for StopCoroutine and for waiting on it from another routine.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool running() const;  // started and not finished or stopped

    bool await_ready() const { return !running(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h);
    void await_resume() const {}
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;
        std::coroutine_handle<> parent;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine from another one runs it nested, to its end.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
detail::RoutineTask* TaskOf(std::coroutine_handle<Routine::promise_type> h);
void SetWait(RoutineTask* task, WaitKind kind, double until, std::function<bool()> condition);
double ScaledTimeNow();
double RealTimeNow();
}  // namespace detail

// The waits. Each resumes its routine at most once per frame.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(detail::TaskOf(h), WaitKind::Seconds, detail::ScaledTimeNow() + seconds, {});
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(detail::TaskOf(h), WaitKind::RealSeconds, detail::RealTimeNow() + seconds, {});
    }
    void await_resume() const noexcept {}
};

template <WaitKind Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::SetWait(detail::TaskOf(h), Kind, 0, {});
    }
    void await_resume() const noexcept {}
};
using NextFrame = SimpleWait<WaitKind::NextFrame>;
using WaitForEndOfFrame = SimpleWait<WaitKind::EndOfFrame>;
using WaitForFixedUpdate = SimpleWait<WaitKind::FixedStep>;

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::SetWait(detail::TaskOf(h), WaitKind::Until, 0, std::move(condition));
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::SetWait(detail::TaskOf(h), WaitKind::While, 0, std::move(condition));
    }
    void await_resume() const noexcept {}
};

template <class P>
bool Coroutine::await_suspend(std::coroutine_handle<P> h) {
    Coroutine self = *this;
    detail::SetWait(detail::TaskOf(h), WaitKind::Until, 0, [self] { return !self.running(); });
    return true;
}

}  // namespace engine
