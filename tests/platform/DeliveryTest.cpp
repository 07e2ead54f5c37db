/*
 * Pins down when and on which thread a Deliverer runs callbacks in each Delivery mode, and how
 * Listeners copes with changes made during a raise. Apart from Immediate and ForeignThread,
 * callbacks pass through the main thread's queue, which the tests drain by hand to separate
 * "queued" from "ran". WaitIdle comes before the checks wherever another thread may still be
 * handing work over.
 */
#include "platform/Delivery.h"
#include "platform/Listeners.h"

#include "engine/loop/MainThreadQueue.h"

#include "tests/support/MainQueuePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using platform::Deliverer;
using platform::Delivery;

class DeliveryTest : public support::MainQueueTest {
protected:
};

TEST_F(DeliveryTest, ModesDecideWhenAndWhereTheCallbackRuns) {
    const auto mainThread = std::this_thread::get_id();
    // These three modes differ in when the callback runs, but all end on the main thread.
    for (Delivery mode : {Delivery::Immediate, Delivery::MainQueue, Delivery::WorkerThread}) {
        Deliverer deliverer(mode);
        std::vector<int> order;
        std::thread::id ranOn;
        for (int i = 0; i < 3; ++i)
            deliverer.Deliver([&, i] {
                order.push_back(i);
                ranOn = std::this_thread::get_id();
            });
        // The worker hands its callbacks to the queue from another thread. Without this wait the
        // drain below could find fewer than three.
        deliverer.WaitIdle();
        if (mode == Delivery::Immediate) {
            // Immediate runs inside Deliver, so there is nothing to drain.
            EXPECT_EQ(order.size(), 3u);
        } else {
            EXPECT_TRUE(order.empty()) << "ran before the drain: " << platform::DeliveryName(mode);
            EXPECT_EQ(queue().Drain(), 3u);
        }
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2})) << platform::DeliveryName(mode);
        EXPECT_EQ(ranOn, mainThread) << platform::DeliveryName(mode);
    }
}

TEST_F(DeliveryTest, ForeignThreadRunsOffTheMainThreadInOrder) {
    Deliverer deliverer(Delivery::ForeignThread);
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<bool> offMain{true};
    const auto mainThread = std::this_thread::get_id();
    for (int i = 0; i < 5; ++i)
        deliverer.Deliver([&, i] {
            if (std::this_thread::get_id() == mainThread) offMain = false;
            // The callbacks run on a thread other than the test's, so the vector is guarded and
            // `offMain` is atomic.
            std::lock_guard lock(mutex);
            order.push_back(i);
        });
    deliverer.WaitIdle();
    EXPECT_TRUE(offMain);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(queue().Pending(), 0u);
}

TEST_F(DeliveryTest, ForeignCallbackThatDeliversAgainIsAwaited) {
    Deliverer deliverer(Delivery::ForeignThread);
    std::atomic<int> steps{0};
    deliverer.Deliver([&] {
        ++steps;
        // Delivered from inside a running callback. WaitIdle must count this one too, or it could
        // return with `steps` at 1.
        deliverer.Deliver([&] { ++steps; });
    });
    deliverer.WaitIdle();
    EXPECT_EQ(steps, 2);
}

TEST_F(DeliveryTest, HeldCallbacksWaitForRelease) {
    Deliverer deliverer(Delivery::Held);
    int ran = 0;
    deliverer.Deliver([&] { ++ran; });
    deliverer.Deliver([&] { ++ran; });
    queue().Drain();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(deliverer.HeldCount(), 2u);
    // Releasing only moves the two callbacks to the queue; they run at the next drain.
    EXPECT_EQ(deliverer.ReleaseHeld(), 2u);
    EXPECT_EQ(ran, 0) << "released callbacks still go through the queue";
    queue().Drain();
    EXPECT_EQ(ran, 2);
    deliverer.Deliver([&] { ++ran; });
    // A dropped callback is gone for good: the release and drain that follow leave `ran` at 2.
    EXPECT_EQ(deliverer.DropHeld(), 1u);
    deliverer.ReleaseHeld();
    queue().Drain();
    EXPECT_EQ(ran, 2);
}

TEST_F(DeliveryTest, CallbacksOfADestroyedDelivererDoNothing) {
    int ran = 0;
    {
        Deliverer deliverer(Delivery::MainQueue);
        deliverer.Deliver([&] { ++ran; });
    }
    // The queued entry outlives its Deliverer and still counts as drained, but its callback is
    // skipped.
    EXPECT_EQ(queue().Drain(), 1u);
    EXPECT_EQ(ran, 0);
}

TEST(Listeners, RemoveDuringRaiseAndResubscribe) {
    platform::Listeners<int> listeners;
    std::vector<std::string> calls;
    int second = 0;
    // `second` is captured by reference because its handle is known only after the next Add.
    // Removing it during Raise(1) must stop it from being called in that same raise.
    int first = listeners.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        listeners.Remove(second);
    });
    second = listeners.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    listeners.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    listeners.Remove(first);
    listeners.Remove(first); // unknown handle: nothing
    listeners.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });
    listeners.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 2"}));
    EXPECT_EQ(listeners.Count(), 1u);
}

} // namespace
