/*
 * Exercises the subscriber list behind Event: entries are found by a key made of owner and method,
 * or by an explicit key, and duplicates are allowed. A raise walks a snapshot, so handlers may
 * edit the list or raise again. Destroyed components are passed over, authored listeners survive a
 * bulk removal, and resubscribing does not allocate once the list has its room.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "EngineHarness.h"

namespace {
struct Listener {
    int calls = 0;
    void OnRaised(int) { ++calls; }
    // Adds 100 where OnRaised adds 1, so a single total tells which of the two handlers ran.
    void Other(int) { calls += 100; }
};

class ListenerComponent : public Component {
public:
    int calls = 0;
    void OnRaised(int) { ++calls; }
};
}  // namespace

TEST(Event, RemoveThenAddSubscribesOnceAndAddingTwiceRunsTwice)
{
    Event<int> event;
    Listener listener;
    for (int i = 0; i < 3; ++i) {
        // On the first turn there is nothing to remove, which must be harmless.
        event.Remove(&listener, &Listener::OnRaised);
        event.Add(&listener, &Listener::OnRaised);
    }
    event.Raise(1);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(event.Count(), 1u);

    event.Add(&listener, &Listener::OnRaised);
    event.Raise(1);
    // One call from the first raise and two from this one, since the handler is now listed twice.
    EXPECT_EQ(listener.calls, 3);

    event.Remove(&listener, &Listener::OnRaised);   // removes the last occurrence only
    event.Raise(1);
    EXPECT_EQ(listener.calls, 4);
}

TEST(Event, KeysTellSubscribersAndMethodsApart)
{
    Event<int> event;
    Listener a, b;
    event.Add(&a, &Listener::OnRaised);
    event.Add(&b, &Listener::OnRaised);
    event.Add(&a, &Listener::Other);
    event.Remove(&a, &Listener::OnRaised);
    event.Remove(&b, &Listener::Other);   // never added: nothing happens
    event.Raise(0);
    EXPECT_EQ(a.calls, 100);
    EXPECT_EQ(b.calls, 1);
    EXPECT_TRUE(event.HasListeners());
}

TEST(Event, EditsDuringRaiseAffectOnlyTheNextRaise)
{
    Event<> event;
    std::vector<std::string> order;
    // The address and the number together form the key, so one owner can hold several separate
    // subscriptions.
    const EventKey first = EventKey::Explicit(&order, 1);
    const EventKey second = EventKey::Explicit(&order, 2);
    const EventKey late = EventKey::Explicit(&order, 3);
    event.Add(first, [&] {
        order.push_back("first");
        event.Remove(first);
        event.Remove(second);   // still called in this raise: it is in the snapshot
        event.Add(late, [&] { order.push_back("late"); });
    });
    event.Add(second, [&] { order.push_back("second"); });
    event.Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    event.Raise();
    // By now both removals have taken effect, leaving the handler that was added during the first
    // raise.
    EXPECT_EQ(order, (std::vector<std::string>{"late"}));
}

TEST(Event, RaiseIsReentrant)
{
    Event<int> event;
    std::vector<int> seen;
    event.Add(EventKey::Explicit(&seen), [&](int depth) {
        seen.push_back(depth);
        // Raises the same event from inside its handler; the depth check ends the recursion after
        // three calls.
        if (depth < 3) event.Raise(depth + 1);
    });
    event.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(Event, DestroyedSubscriberIsSkipped)
{
    EngineHarness engine;
    Event<int> event;
    auto& listener = engine.Spawn<ListenerComponent>();
    event.Add(&listener, &ListenerComponent::OnRaised);
    event.Raise(1);
    EXPECT_EQ(listener.calls, 1);
    engine->DestroyImmediate(listener.gameObject());
    event.Raise(1);   // would touch freed memory if it were called
    // The dead entry is skipped but not erased, so Count includes subscribers that no longer
    // receive calls.
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, RemoveAllKeepsAuthoredListeners)
{
    Event<> event;
    int authored = 0, runtime = 0;
    event.AddAuthored(EventKey::Explicit(&authored), [&] { ++authored; });
    event.Add(EventKey::Explicit(&runtime), [&] { ++runtime; });
    event.RemoveAllListeners();
    event.Raise();
    EXPECT_EQ(authored, 1);
    EXPECT_EQ(runtime, 0);
    EXPECT_TRUE(event.HasAuthoredListeners());
}

TEST(Event, ResubscribingMemberHandlersAllocatesNothing)
{
    Event<int> event;
    Listener a, b;
    auto resubscribe = [&] {
        event.Remove(&a, &Listener::OnRaised);
        event.Remove(&b, &Listener::Other);
        event.Add(&a, &Listener::OnRaised);
        event.Add(&b, &Listener::Other);
    };
    resubscribe();   // the list takes its room once
    // Counting starts after the warm-up call, so the growth of the list is not charged to the
    // loop.
    AllocationCounter::allocations = 0;
    AllocationCounter::counting = true;
    for (int i = 0; i < 10; ++i) resubscribe();
    AllocationCounter::counting = false;
    EXPECT_EQ(AllocationCounter::allocations.load(), 0);

    event.Raise(0);
    for (const Event<int>::Listener& listener : event.Snapshot()) listener.handler(0);
    // One call came from Raise and one from walking the snapshot by hand. The totals also show
    // that eleven rounds of resubscribing left a single entry for each handler.
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 200);
}
