/*
 * Checks the timers that fire an event, or run an action, on a later frame or after some seconds.
 * Requests made on the waiter count down as the runtime steps, and an event that falls due goes
 * through the event manager to listeners that note its name. Time moves only when a test calls
 * Step, so the results do not depend on the real clock.
 */
#include "game/ui/EventWaiter.hpp"

#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "game/ui/EventManager.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace spritz {
namespace {

class EventWaiterTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Time::Reset(); }

    engine::Runtime runtime;
    // The order of these members matters: the object comes from the runtime's scene, and the
    // manager and waiter are added to that object.
    engine::GameObject& object = runtime.scene().CreateObject("Events");
    EventManager& manager = object.AddComponent<EventManager>();
    EventWaiter& waiter = object.AddComponent<EventWaiter>();
    std::vector<std::string> calls;

    void Listen(const std::string& name) {
        // The name is captured by value, and the listener is also kept in the fixture for the rest
        // of the test.
        listeners.push_back(MakeListener([this, name] { calls.push_back(name); }));
        EventManager::StartListening(name, listeners.back());
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(engine::Time::kFixedStep);
        }
    }

    std::vector<EventListener> listeners;
};

TEST_F(EventWaiterTest, RegistersItselfAsTheInstance) {
    EXPECT_EQ(EventWaiter::Instance(), &waiter);
}

TEST_F(EventWaiterTest, NextFrameFiresAtTheFirstTick) {
    Listen("A");
    waiter.TriggerEventNextFrame("A");
    // The request itself must not call the listener. The three extra steps below then show that it
    // fires only once.
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    Step(3);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventWaiterTest, ZeroSecondsFiresAtTheFirstTick) {
    Listen("A");
    waiter.TriggerEventAfterSeconds("A", 0.0f);
    Step();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventWaiterTest, SecondsCountFrameTimeFromTheNextTick) {
    Listen("A");
    waiter.TriggerEventAfterSeconds("A", 0.1f);
    // A step is 1/60 s. The test goes from five steps to seven and never checks at six, where the
    // sum is so close to 0.1 that float rounding could decide it.
    Step(5); // 0.083 s
    EXPECT_TRUE(calls.empty());
    Step(2); // 0.117 s
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventWaiterTest, CountersDueTogetherFireInRequestOrder) {
    Listen("first");
    Listen("second");
    Listen("third");
    waiter.TriggerEventAfterSeconds("first", 0.0f);
    waiter.TriggerEventNextFrame("second");
    // 0.01 s is shorter than one step of about 0.017 s, so all three are due in the same tick and
    // only the request order can separate them.
    waiter.TriggerEventAfterSeconds("third", 0.01f);
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(EventWaiterTest, ListenerRequestingItsOwnEventIsCalledAgainOneTickLater) {
    std::vector<int> ticks;
    int tick = 0;
    auto again = MakeListener([&] {
        ticks.push_back(tick);
        // The listener asks again after its first and second call and stops at the third. Had a
        // new request run within the same tick, the list would read 1, 1, 1.
        if (ticks.size() < 3) {
            waiter.TriggerEventNextFrame("again");
        }
    });
    EventManager::StartListening("again", again);
    waiter.TriggerEventNextFrame("again");
    // The loop runs the outer `tick`, which the listener reads. It goes on to 5 to show that
    // nothing fires after the third call.
    for (tick = 1; tick <= 5; ++tick) {
        Step();
    }
    EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
}

TEST_F(EventWaiterTest, DoAfterSecondsRunsTheActionOnce) {
    int runs = 0;
    waiter.DoAfterSeconds(0.25f, [&] { ++runs; });
    Step(12); // 0.2 s
    EXPECT_EQ(runs, 0);
    Step(6); // 0.3 s
    EXPECT_EQ(runs, 1);
    Step(60);
    EXPECT_EQ(runs, 1);
}

TEST_F(EventWaiterTest, DestroyedWaiterIsNoLongerTheInstance) {
    // Only the waiter component is destroyed here. Its object and the event manager stay.
    runtime.scene().Destroy(waiter);
    runtime.scene().FlushDestroys();
    EXPECT_EQ(EventWaiter::Instance(), nullptr);
}

} // namespace
} // namespace spritz
