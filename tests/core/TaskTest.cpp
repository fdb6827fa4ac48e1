/*
 * Exercises tasks, cancellation, events and references, mostly around what happens when one side
 * goes away first. Test sources are completed by hand, so the order of completion, cancel and
 * destruction is exact and no thread or clock is involved. Whether a waiting coroutine is still
 * alive is read from the use count of a shared pointer it holds.
 */
#include "core/Task.h"
#include "core/AsyncEvent.h"
#include "core/Event.h"
#include "main/TestLog.h"

#include <gtest/gtest.h>

namespace tov
{
namespace
{
Task<int> Doubled(Task<int> input)
{
    co_return 2 * co_await input;
}

// Parameters taken by value live in the coroutine's frame, so the count on held falls back when
// the frame is freed, whether or not the wait ended.
Task<> Hold(Task<> gate, std::shared_ptr<int> held)
{
    co_await gate;
    ++*held;
}

struct Listener : Tracked
{
    void Add(int amount) { total += amount; }
    // Touches its own object after the wait, so it must never resume once the listener is gone.
    Task<> AddAfter(Task<> gate, int* outside)
    {
        co_await gate;
        *outside = ++total;
    }
    int total = 0;
};

TEST(Task, CarriesValuesAndFailuresToEveryWaiter)
{
    TaskSource<int> good;
    TaskSource<int> bad;
    const auto first = Doubled(good.GetTask());
    const auto second = Doubled(Doubled(good.GetTask()));
    // The first task has two readers, this wait and the Result below.
    const auto all = WhenAll({WithoutResult(Doubled(bad.GetTask())), WithoutResult(first)});
    bad.Fail(std::runtime_error("refused"));
    // One part has already failed, but the whole is not done until the others have ended too; then
    // the failure is passed on.
    EXPECT_FALSE(all.IsDone());
    good.Complete(4);
    // The second completion is ignored: 4 gives 8 and 16.
    good.Complete(5);
    EXPECT_EQ(first.Result(), 8);
    EXPECT_EQ(second.Result(), 16);
    EXPECT_THROW(all.Result(), std::runtime_error);
}

TEST(Task, OnlyAFailureThatNobodyAwaitsIsLogged)
{
    test::ExpectError("lost");
    // The inner failure is awaited by Doubled, so the loss is reported for the outer task alone. A
    // cancel and a failure marked as ignored are not reported, which leaves one.
    Doubled(Task<int>::Failed(std::runtime_error("lost")));
    Doubled(Task<int>::Failed(Cancelled{}));
    Doubled(Task<int>::Failed(std::runtime_error("ignored"))).IgnoreFailure();
    EXPECT_EQ(test::CountLogged("Unhandled"), 1);
}

TEST(Task, WaitersAreDroppedWithTheirSourceOrTheirOwner)
{
    const auto held = std::make_shared<int>(0);
    std::optional<TaskSource<>> source(std::in_place);
    const Task<> gate = source->GetTask();
    // Two waits in a chain, and below a third that begins after the source is gone. All must be
    // freed, leaving the local pointer as the one holder.
    Hold(Hold(gate, held), held);
    source.reset();
    Hold(gate, held);
    EXPECT_EQ(held.use_count(), 1);

    TaskSource<> later;
    // The listener dies at the end of this statement with its wait still open, so completing the
    // source must not write through the pointer.
    std::make_unique<Listener>()->AddAfter(later.GetTask(), held.get());
    later.Complete();
    EXPECT_EQ(*held, 0);
}

TEST(Task, ACancelledWaitEndsAtTheCancelWhateverItsTaskDoesAfter)
{
    TaskSource<int> slow;
    TaskSource<int> quick;
    Cancellation quit;
    const Task<int> waiting = quit.Unless(slow.GetTask());
    const Task<int> answered = quit.Unless(quick.GetTask());
    quick.Complete(3);
    quit.Cancel();
    EXPECT_TRUE(waiting.HasFailed()) << "the wait ends at the cancel";
    slow.Complete(4);
    EXPECT_THROW(waiting.Result(), Cancelled);
    EXPECT_EQ(answered.Result(), 3);
    // Once cancelled, even a task that is already done gives Cancelled, while an answer from
    // before the cancel is kept.
    const Task<int> late = quit.Unless(Task<int>::Done(5));
    EXPECT_THROW(late.Result(), Cancelled);

    // A wait on a task that can no longer end is dropped with it, and the cancel comes to nothing.
    const auto held = std::make_shared<int>(0);
    Cancellation other;
    std::optional<TaskSource<int>> dropped(std::in_place);
    Hold(WithoutResult(other.Unless(dropped->GetTask())), held);
    dropped.reset();
    EXPECT_EQ(held.use_count(), 1);
    other.Cancel();
    EXPECT_EQ(*held, 0);
}

TEST(AsyncEvent, ARaiseCallsTheListenersAsTheyWereWhenItBeganAndWaitsForThem)
{
    Listener owner;
    TaskSource<> gate;
    int outside = 0;
    AsyncEvent<int> event;
    // Declared ahead of its value because the first listener, added before the one to remove,
    // captures it by reference.
    Subscription removed{};
    event.Add(owner, [&](int amount) {
        event.Remove(removed);
        event.Add(owner, [&](int) { owner.total += 1000; });
        owner.total += amount;
    });
    removed = event.Add(owner, [&](int) { owner.total += 100; });
    event.Add(owner, [&](int) { return owner.AddAfter(gate.GetTask(), &outside); });

    // The removed listener still runs in this raise and the added one does not: 1 + 100. The gate
    // then adds 1, giving 102. In the second raise the gate is already open, so the total goes
    // 103, 104, 1104.
    const Task<> raised = event.Raise(1);
    EXPECT_EQ(owner.total, 101);
    EXPECT_FALSE(raised.IsDone());
    gate.Complete();
    EXPECT_TRUE(raised.IsDone());
    EXPECT_EQ(outside, 102);
    event.Raise(1);
    EXPECT_EQ(owner.total, 1104) << "the removed one does not run again, the added one does";
}

TEST(Event, ListenersRunInOrderOverTheListAsItWasWhenTheRaiseBegan)
{
    Listener owner;
    auto doomed = std::make_unique<Listener>();
    Event<int> event;
    Subscription removed{};
    event.Add(owner, &Listener::Add);
    event.Add(owner, &Listener::Add);
    event.Add(owner, [&] {
        event.Remove(removed);
        doomed.reset();
        event.Add(owner, [&] { owner.total += 1000; });
        throw std::runtime_error("one bad listener");
    });
    removed = event.Add(owner, [&] { owner.total += 100; });
    event.Add(*doomed, &Listener::Add);
    event.Add(owner, [&](int) { owner.total *= 10; });

    test::ExpectError("one bad listener");
    // Two calls of Add make 2, the removed listener still adds 100, the destroyed one is skipped,
    // and the last multiplies: 102 * 10. The throw is logged and does not stop those after it.
    event.Raise(1);
    EXPECT_EQ(owner.total, 1020);
    // Takes away one of the two equal subscriptions. The next raise is (1020 + 1) * 10, and then
    // 1000 from the listener added last time.
    event.Remove(owner, &Listener::Add);
    event.Raise(1);
    EXPECT_EQ(owner.total, 11210);
    event.Remove(owner);
    EXPECT_FALSE(event.HasListeners());
}

TEST(Ref, StaysEmptyWhenItsSlotIsUsedAgain)
{
    auto first = std::make_unique<Listener>();
    const Ref<Listener> ref = *first;
    first.reset();
    // Created after the first is gone, so it can take over the slot that the reference still
    // points to.
    const Listener second;
    EXPECT_EQ(ref, nullptr);
    EXPECT_THROW(ref->Add(1), DeadReference);
    EXPECT_THROW(Ref<Listener>()->Add(1), std::logic_error);
}
} // namespace
} // namespace tov
