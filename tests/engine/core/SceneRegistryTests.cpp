/*
 * Checks that the scene's typed searches return the same components, in the same order, as a plain
 * walk over the components the test made. The fixture's Add records each new component weakly,
 * FullWalk casts those records one by one, and ExpectSameAsFullWalk compares the two answers for
 * several types, with inactive ones left out and then let in. A seeded random run creates, toggles
 * and destroys objects between comparisons, so an answer that was right at the first search must
 * stay right through later changes.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace engine {
namespace {

class Base : public Component {};
class Derived : public Base {};
class Unrelated : public Component {};
// A kind searched for that is not a component itself.
class Marker {
  public:
    virtual ~Marker() = default;
};
class Marked : public Component, public Marker {};

// What a walk over every component ever made, with a cast each, finds:
// the answer the registries must keep giving.
template <typename T>
std::vector<T*> FullWalk(const std::vector<std::weak_ptr<Component>>& made, bool includeInactive) {
    // Filled in the order of made, which is creation order. Callers compare whole vectors, so a
    // search that finds the right components in another order fails too.
    std::vector<T*> found;
    for (const auto& weak : made) {
        auto c = weak.lock();
        // A destroyed component can still be locked until a flush frees it, so an expired pointer
        // and the destroyed mark are tested separately.
        if (!c || c->isDestroyed()) {
            continue;
        }
        // For Marker this casts sideways, from one base of Marked to the other, which only a
        // dynamic_cast can do from a Component pointer.
        if (auto* typed = dynamic_cast<T*>(c.get());
            typed != nullptr && (includeInactive || c->isActiveAndEnabled())) {
            found.push_back(typed);
        }
    }
    return found;
}

class SceneRegistryTest : public ::testing::Test {
  protected:
    // Components under test must be added through here. One added directly to the object would be
    // found by the scene but be unknown to the walk.
    template <typename T>
    T& Add(GameObject& object) {
        T& component = object.AddComponent<T>();
        made.push_back(component.weak_from_this());
        return component;
    }

    void ExpectSameAsFullWalk(const char* when) {
        for (const bool inactive : {false, true}) {
            EXPECT_EQ(scene.FindObjectsOfType<Base>(inactive), FullWalk<Base>(made, inactive)) << when;
            EXPECT_EQ(scene.FindObjectsOfType<Derived>(inactive), FullWalk<Derived>(made, inactive)) << when;
            EXPECT_EQ(scene.FindObjectsOfType<Unrelated>(inactive), FullWalk<Unrelated>(made, inactive))
                << when;
            EXPECT_EQ(scene.FindObjectsOfType<Marker>(inactive), FullWalk<Marker>(made, inactive)) << when;
        }
        // The walk keeps creation order, so its front is the one component a single search may
        // return, and null is expected when no active one is left.
        const auto active = FullWalk<Base>(made, false);
        EXPECT_EQ(scene.FindObjectOfType<Base>(), active.empty() ? nullptr : active.front()) << when;
    }

    Scene scene;
    std::vector<std::weak_ptr<Component>> made;
    // Held weakly: a flush frees what it destroys.
    std::vector<std::weak_ptr<GameObject>> objects;
};

TEST_F(SceneRegistryTest, SearchesAnswerAsAFullWalkWhileObjectsComeAndGo) {
    // Built before the first search, then changed after it: both paths count.
    for (int i = 0; i < 6; ++i) {
        GameObject& object = scene.CreateObject("early");
        objects.push_back(object.weak());
        Add<Base>(object);
        Add<Marked>(object);
    }
    ExpectSameAsFullWalk("after the first search");

    // The fixed seed makes a failure repeat on the same standard library. The distributions may
    // map the same engine output differently on another one.
    std::mt19937 random(5);
    for (int step = 0; step < 200; ++step) {
        // Locking succeeds for objects destroyed since the last flush as well, because their
        // entries leave the list right after the flush that frees them. The shared pointer also
        // keeps the object alive through a flush in this step.
        const auto held =
            objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(random)].lock();
        ASSERT_NE(held, nullptr);
        GameObject& object = *held;
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0: {
            GameObject& added = scene.CreateObject("added", &object.transform());
            objects.push_back(added.weak());
            Add<Derived>(added);
            Add<Unrelated>(added);
            break;
        }
        case 1:
            Add<Marked>(object);
            break;
        case 2:
            object.SetActive(!object.activeSelf());
            break;
        case 3:
            for (const auto& c : object.components()) {
                c->SetEnabled(!c->enabled());
            }
            break;
        case 4:
            if (!object.components().empty()) {
                scene.Destroy(*object.components().back());
            }
            break;
        case 5:
            // The size counts entries already destroyed but not yet erased, so this does not
            // promise two live objects.
            if (objects.size() > 2) {
                scene.Destroy(object);
            }
            break;
        }
        // Flushing at steps 0, 7, 14 and so on leaves steps between where destroyed objects are
        // still in memory and must already be missing from the results.
        if (step % 7 == 0) {
            scene.FlushDestroys();
            std::erase_if(objects, [](const std::weak_ptr<GameObject>& weak) {
                const auto o = weak.lock();
                return !o || o->isDestroyed();
            });
            // An empty list would make size() - 1 wrap round in the next pick, so one object is
            // put back.
            if (objects.empty()) {
                objects.push_back(scene.CreateObject("again").weak());
            }
        }
        ExpectSameAsFullWalk(("step " + std::to_string(step)).c_str());
    }
}

TEST_F(SceneRegistryTest, FirstOfTypeTakesTheFirstAccepted) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    Base& first = Add<Base>(a);
    Derived& second = Add<Derived>(b);
    EXPECT_EQ(scene.FindFirstOfType<Base>([](const Base*) { return true; }), &first);
    EXPECT_EQ(scene.FindFirstOfType<Base>([&](const Base* c) { return c != &first; }), &second);
    EXPECT_EQ(scene.FindFirstOfType<Base>([](const Base*) { return false; }), nullptr);
    b.SetActive(false);
    EXPECT_EQ(scene.FindFirstOfType<Base>([&](const Base* c) { return c != &first; }), nullptr)
        << "inactive objects are not found";
}

} // namespace
} // namespace engine
