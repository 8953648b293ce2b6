/*
 * Lets routines await one another as a single task, whose leaf marks the innermost coroutine.
 * Awaiting a child moves the leaf down and finishing it moves the leaf back up, while waits are
 * recorded on the task itself.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        if (p.task) p.task->leaf = p.parent;
        return p.parent;
    }
    if (p.task) p.task->done = true;
    // An outermost routine has no one to continue, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the current exception, the only way to learn its type here.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("[Routine] stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("[Routine] stopped by an exception");
    }
    if (task) task->stopRequested = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.task = parent.promise().task;
    child.parent = parent;
    if (child.task) child.task->leaf = handle_;
    // Returning the handle starts the child at once, without deepening the call stack.
    return handle_;
}

bool Coroutine::running() const {
    World* w = World::Current();
    return id != 0 && w && w->RoutineRunning(id);
}

namespace detail {

RoutineTask* TaskOf(std::coroutine_handle<Routine::promise_type> h) {
    RoutineTask* task = h.promise().task;
    // Points the task at the coroutine that is asking.
    if (task) task->leaf = h;
    return task;
}

void SetWait(RoutineTask* task, WaitKind kind, double until, std::function<bool()> condition) {
    // A routine that belongs to no task has nowhere to record a wait.
    if (!task) return;
    task->wait = kind;
    task->until = until;
    task->condition = std::move(condition);
}

double ScaledTimeNow() {
    World* w = World::Current();
    return w ? w->time().time : 0.0;
}

double RealTimeNow() {
    World* w = World::Current();
    return w ? w->time().unscaledTime : 0.0;
}

}  // namespace detail
}  // namespace engine
