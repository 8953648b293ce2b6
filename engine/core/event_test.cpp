/*
 * Checks Event with gtest by recording what the listeners do and comparing that record with the
 * expected one. The cases go from plain subscribing and removing to listeners that change, re-fire
 * or destroy the event while it is firing. Listeners capture locals by reference, so the recorded
 * values show which ones ran, in what order and with what arguments. A last suite covers listeners
 * that throw.
 */
#include "engine/core/event.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Event, CallsInSubscriptionOrderAndRemovesById) {
    Event<int> e;
    std::vector<std::string> calls;
    int a = e.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    int b = e += [&](int v) { calls.push_back("b" + std::to_string(v)); };
    e.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
    EXPECT_NE(a, b);
    EXPECT_EQ(e.Add(nullptr), 0);
    EXPECT_EQ(e.Count(), 3);
    e.Invoke(1);
    e.Remove(b);
    e.Remove(b);  // twice is harmless
    e -= 12345;
    EXPECT_EQ(e.Count(), 2);
    e(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
    e.RemoveAll();
    e.Invoke(3);
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_TRUE(e.Empty());
}

TEST(Event, EveryListenerSeesTheSameArguments) {
    Event<std::string> e;
    std::vector<std::string> seen;
    // Invoke passes its arguments on as lvalues, so each by-value parameter is a fresh copy and
    // moving from it leaves the next listener's text intact.
    for (int i = 0; i < 3; ++i) e.Add([&](std::string s) { seen.push_back(std::move(s)); });
    e.Invoke(std::string(40, 'x'));  // long enough to live on the heap, so a move would empty it
    EXPECT_EQ(seen, std::vector<std::string>(3, std::string(40, 'x')));
}

TEST(Event, ChangesDuringInvoke) {
    Event<> e;
    std::vector<std::string> calls;
    int late = 0, self = 0;
    e.Add([&] {
        calls.push_back("first");
        e.Add([&] { calls.push_back("added"); });
        e.Remove(late);
    });
    self = e.Add([&] {
        calls.push_back("self");
        e.Remove(self);
    });
    late = e.Add([&] { calls.push_back("late"); });
    e.Add([&] { calls.push_back("last"); });

    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "last"}));
    EXPECT_EQ(e.Count(), 3);  // first, last and one added listener

    calls.clear();
    e.Invoke();
    // This run adds a second "added" listener, but the call's length was fixed at its start, so
    // just the one from the first run is heard.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "added"}));
}

TEST(Event, RemoveAllDuringInvokeStopsTheRest) {
    Event<> e;
    int calls = 0;
    e.Add([&] {
        ++calls;
        e.RemoveAll();
    });
    e.Add([&] { ++calls; });
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.Count(), 0);
    e.Add([&] { calls += 10; });
    e.Invoke();
    EXPECT_EQ(calls, 11);
}

TEST(Event, ReentrantInvokeRunsEveryListenerPerCall) {
    Event<int> e;
    std::vector<int> calls;
    e.Add([&](int depth) {
        calls.push_back(depth);
        if (depth < 2) e.Invoke(depth + 1);
    });
    int second = e.Add([&](int depth) { calls.push_back(100 + depth); });
    e.Add([&](int depth) {
        // Removed by the innermost call; the outer calls must skip it too.
        if (depth == 2) e.Remove(second);
    });
    e.Invoke(0);
    // Depth 2 records 2 and 102, then removes the second listener. When depths 1 and 0 resume
    // their loops they find its slot dead, so 101 and 100 are never recorded.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 102}));
    EXPECT_EQ(e.Count(), 2);
}

TEST(Event, CopiesAreIndependent) {
    Event<int> a;
    int sum = 0;
    int id = a.Add([&](int v) { sum += v; });
    Event<int> b = a;
    b.Add([&](int v) { sum += 10 * v; });
    a.Invoke(1);
    EXPECT_EQ(sum, 1);
    // Copying keeps the ids, so the id handed out by the first event finds the matching listener
    // in its copy.
    b.Remove(id);
    b.Invoke(1);
    EXPECT_EQ(sum, 11);
    a = b;
    a.Invoke(1);
    EXPECT_EQ(sum, 21);
    Event<int> moved = std::move(a);
    moved.Invoke(1);
    EXPECT_EQ(sum, 31);
}

TEST(Event, ListenerMayDestroyTheEvent) {
    auto e = std::make_unique<Event<>>();
    int calls = 0;
    e->Add([&] {
        ++calls;
        // Destroying the event marks the running frame, and Invoke returns before it looks at the
        // slots again.
        e.reset();
    });
    e->Add([&] { ++calls; });
    e->Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e, nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(EventThrowing, AListenerThatThrowsLeavesTheEventUsable) {
    auto event = std::make_unique<Event<int>>();
    int calls = 0;
    event->Add([](int) { throw std::runtime_error("boom"); });
    int second = event->Add([&](int) { ++calls; });
    EXPECT_THROW(event->Invoke(1), std::runtime_error);
    event->Remove(second);  // erased at once: the event is not stuck "firing"
    event->Add([&](int) { ++calls; });
    EXPECT_THROW(event->Invoke(2), std::runtime_error);
    // The first listener throws before the loop reaches a counting one, in both calls.
    EXPECT_EQ(calls, 0);
    event.reset();  // no dangling firing frame to write through
}

}  // namespace
}  // namespace engine
