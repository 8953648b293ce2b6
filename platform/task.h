#pragma once
// A polled asynchronous result, as the backend SDK hands them out: completed, faulted (with the
// exception's text) or cancelled. Producers finish it on the main thread on a later frame; callers
// poll it once per frame, attach a continuation, or co_await it from a routine.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine.h"

namespace platform {

struct Unit {};

enum class TaskStatus { Running, Completed, Faulted, Canceled };

template <class T>
class Task {
public:
    TaskStatus status() const { return status_; }
    // Any end, like the SDK's IsCompleted: also true when faulted or cancelled.
    bool isCompleted() const { return status_ != TaskStatus::Running; }
    bool isCompletedSuccessfully() const { return status_ == TaskStatus::Completed; }
    bool isFaulted() const { return status_ == TaskStatus::Faulted; }
    bool isCanceled() const { return status_ == TaskStatus::Canceled; }
    const T& result() const { return *result_; }
    bool hasResult() const { return result_.has_value(); }
    const std::string& exception() const { return exception_; }

    // Runs at once when already finished, else when it finishes.
    void ContinueWith(std::function<void(const Task&)> fn) {
        if (isCompleted()) {
            fn(*this);
        } else {
            continuations_.push_back(std::move(fn));
        }
    }

    void SetResult(T value) {
        if (isCompleted()) return;
        result_ = std::move(value);
        Finish(TaskStatus::Completed);
    }
    void SetException(std::string text) {
        if (isCompleted()) return;
        exception_ = std::move(text);
        Finish(TaskStatus::Faulted);
    }
    void SetCanceled() {
        if (!isCompleted()) Finish(TaskStatus::Canceled);
    }

private:
    void Finish(TaskStatus s) {
        status_ = s;
        auto continuations = std::move(continuations_);
        continuations_.clear();
        for (auto& fn : continuations) fn(*this);
    }

    TaskStatus status_ = TaskStatus::Running;
    std::optional<T> result_;
    std::string exception_;
    std::vector<std::function<void(const Task&)>> continuations_;
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<Task<T>> task;
    bool await_ready() const noexcept { return !task || task->isCompleted(); }
    void await_suspend(std::coroutine_handle<engine::Routine::promise_type> h) const {
        auto held = task;
        engine::detail::SetWait(engine::detail::TaskOf(h), engine::WaitKind::Until, 0,
                                [held] { return held->isCompleted(); });
    }
    void await_resume() const noexcept {}
};

template <class T>
TaskAwaiter<T> operator co_await(std::shared_ptr<Task<T>> task) {
    return {std::move(task)};
}

}  // namespace platform
