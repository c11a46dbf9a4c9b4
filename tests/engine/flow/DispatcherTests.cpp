/*
 * Checks that queued work runs on the draining thread, once per item and in queue order, and that
 * one failing item does not stop the others. Each test owns a local dispatcher and calls Drain by
 * hand, so no runtime or frame loop takes part. What an item did is read from locals it captured
 * by reference, which outlive the dispatcher's use of them.
 */
#include "FlowTestSupport.hpp"
#include "engine/flow/MainThreadDispatcher.hpp"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

TEST(Dispatcher, WorkFromEightThreadsRunsExactlyOnceOnTheMainThread) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 1000;
    MainThreadDispatcher dispatcher;
    std::vector<int> runs(kThreads * kPerThread, 0); // touched by the main thread only
    int offMainThread = 0;
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> producersDone{0};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // Gives each producer its own block of 1000 slots: t = 3, i = 5 is slot 3005. A
                // lost item then shows as 0 and a repeated one as 2.
                const int slot = t * kPerThread + i;
                dispatcher.Enqueue([&, slot] {
                    ++runs[static_cast<std::size_t>(slot)];
                    if (std::this_thread::get_id() != mainThread) {
                        ++offMainThread;
                    }
                });
            }
            ++producersDone;
        });
    }
    // Drain like frames do while the producers are still at it.
    while (producersDone.load() < kThreads) {
        dispatcher.Drain();
        std::this_thread::yield();
    }
    for (auto& producer : producers) {
        producer.join();
    }
    // A producer may queue its last items after the loop's final Drain and before the counter is
    // read as 8, so one more drain is needed once all have joined.
    dispatcher.Drain();

    EXPECT_EQ(offMainThread, 0);
    for (std::size_t slot = 0; slot < runs.size(); ++slot) {
        ASSERT_EQ(runs[slot], 1) << "item " << slot;
    }
    EXPECT_EQ(dispatcher.pendingCount(), 0u);
}

TEST(Dispatcher, WorkQueuedWhileDrainingWaitsForTheNextDrain) {
    MainThreadDispatcher dispatcher;
    std::vector<int> order;
    dispatcher.Enqueue([&] {
        order.push_back(1);
        dispatcher.Enqueue([&] { order.push_back(3); });
    });
    dispatcher.Enqueue([&] { order.push_back(2); });
    dispatcher.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Item 3 was queued while item 1 ran, so it is still pending here.
    EXPECT_EQ(dispatcher.pendingCount(), 1u);
    dispatcher.Drain();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(Dispatcher, FailingWorkIsLoggedAndTheRestStillRuns) {
    Log::SetStderr(false);
    LogCapture capture;
    MainThreadDispatcher dispatcher;
    int ran = 0;
    dispatcher.Enqueue([] { throw std::runtime_error("reward handler broke"); });
    dispatcher.Enqueue([&] { ++ran; });
    dispatcher.Enqueue({}); // empty work is ignored
    dispatcher.Drain();
    Log::SetStderr(true);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(capture.Contains("reward handler broke"));
    EXPECT_EQ(dispatcher.pendingCount(), 0u);
}

} // namespace
} // namespace engine::testing
