#pragma once
// Counts the live instances of a class: a member of it increments on every construction (copies
// included) and decrements on destruction. Tests check that what a game made is gone once it is left.
#include <atomic>

namespace engine {

template <class Tag>
class LiveCounter {
public:
    LiveCounter() noexcept { live_.fetch_add(1, std::memory_order_relaxed); }
    LiveCounter(const LiveCounter&) noexcept { live_.fetch_add(1, std::memory_order_relaxed); }
    LiveCounter& operator=(const LiveCounter&) noexcept { return *this; }
    ~LiveCounter() { live_.fetch_sub(1, std::memory_order_relaxed); }

    static long count() { return live_.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<long> live_{0};
};

}  // namespace engine
