/*
 * Checks how named events reach their listeners: in what order, how often, and what happens when a
 * listener or the manager itself goes away. The listeners append their names to a shared list, so
 * a test reads the delivery order straight from it. Events go through static functions that work
 * on the live manager, which the fixture creates before the test body runs.
 */
#include "game/ui/EventManager.hpp"

#include "engine/core/Scene.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace spritz {
namespace {

class EventManagerTest : public ::testing::Test {
  protected:
    engine::Scene scene;
    // Declared after the scene because it is created from it, and members are initialised in the
    // order of their declaration.
    EventManager& manager = scene.CreateObject("Events").AddComponent<EventManager>();
    std::vector<std::string> calls;

    EventListener Recorder(std::string name) {
        // The name is copied into the listener, while the list is reached through the fixture.
        // Tests keep the returned listener, since stopping needs the same one that was started.
        return MakeListener([this, name] { calls.push_back(name); });
    }
};

TEST_F(EventManagerTest, TriggerWithoutListenersDoesNothing) {
    EventManager::TriggerEvent("LanguageChanged");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(EventManager::Instance(), &manager);
}

TEST_F(EventManagerTest, ListenersRunInSubscriptionOrderAndTwiceWhenAddedTwice) {
    auto a = Recorder("a");
    auto b = Recorder("b");
    EventManager::StartListening("LanguageChanged", a);
    EventManager::StartListening("LanguageChanged", b);
    EventManager::StartListening("LanguageChanged", a);
    // A listener on another event, to show that triggering one name leaves the others alone.
    EventManager::StartListening("Other", b);
    EventManager::TriggerEvent("LanguageChanged");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(EventManagerTest, StopListeningRemovesOneRegistration) {
    auto a = Recorder("a");
    EventManager::StartListening("E", a);
    EventManager::StartListening("E", a);
    EventManager::StopListening("E", a);
    EventManager::TriggerEvent("E");
    // Two registrations less one leave a single call. The size check further down still expects 1
    // because the list is not cleared in between.
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EventManager::StopListening("E", a);
    EventManager::StopListening("E", a); // one too many: harmless
    EventManager::TriggerEvent("E");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventManagerTest, ListenerMayUnsubscribeWhileTheEventRuns) {
    // Declared empty first so that the lambda can refer to the listener that holds it.
    EventListener self;
    self = MakeListener([&] {
        calls.push_back("self");
        EventManager::StopListening("E", self);
    });
    auto after = Recorder("after");
    EventManager::StartListening("E", self);
    EventManager::StartListening("E", after);
    EventManager::TriggerEvent("E");
    EventManager::TriggerEvent("E");
    // The first trigger still reaches "after", although the entry before it was removed during the
    // run. The second trigger finds only "after".
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "after", "after"}));
}

TEST_F(EventManagerTest, DestroyedManagerIsForgottenAndStopListeningIsSafe) {
    auto a = Recorder("a");
    EventManager::StartListening("E", a);
    scene.Destroy(manager.gameObject());
    // The `manager` reference is invalid from here on, so the test uses only the static functions.
    scene.FlushDestroys();
    EventManager::StopListening("E", a);
    EventManager::TriggerEvent("E");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(EventManager::Instance(), nullptr);
}

} // namespace
} // namespace spritz
