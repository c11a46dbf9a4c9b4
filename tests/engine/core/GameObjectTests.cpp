/*
 * Pins down how scene objects and their components are found, activated and destroyed. Probe
 * components write each lifecycle step into a journal, and the tests usually clear it after setup
 * and then compare the exact order of the entries. Destroy only marks an object or component;
 * FlushDestroys does the removal and triggers the callbacks, so several tests check the state on
 * both sides of the flush.
 */
#include "engine/core/Scene.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

// Writes its lifecycle steps, tagged with its object's name.
class Probe : public Component {
  public:
    // Without a journal the probe records nothing, which suits tests that need it only as a
    // component type.
    explicit Probe(Journal* journal = nullptr) : m_journal(journal) {}

  protected:
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

  private:
    // Reads the owner's name at the time of the step, so the object must still be reachable from
    // OnDestroy.
    void Note(const char* step) {
        if (m_journal != nullptr) {
            m_journal->push_back(gameObject().name() + " " + step);
        }
    }
    // Not owned; it has to outlive the component.
    Journal* m_journal;
};

// Derives from Probe so that lookups by base type have two matches on one object.
class SpecialProbe : public Probe {};
class Other : public Component {};

class GameObjectTest : public ::testing::Test {
  protected:
    Journal journal; // outlives the scene, whose teardown still writes to it
    // Declared after the journal because members are destroyed in reverse order, so the scene goes
    // first.
    Scene scene;
};

TEST_F(GameObjectTest, FindChildByNameLooksAtDirectChildrenOnly) {
    GameObject& root = scene.CreateObject("root");
    GameObject& a = scene.CreateObject("a", &root.transform());
    scene.CreateObject("deep", &a.transform());
    EXPECT_EQ(root.FindChild("a"), &a);
    EXPECT_EQ(root.FindChild("deep"), nullptr);
    EXPECT_EQ(root.FindChild("missing"), nullptr);
}

TEST_F(GameObjectTest, ComponentsByType) {
    GameObject& object = scene.CreateObject("object");
    Probe& plain = object.AddComponent<Probe>();
    SpecialProbe& special = object.AddComponent<SpecialProbe>();
    EXPECT_EQ(object.GetComponent<Probe>(), &plain) << "the first that is one";
    EXPECT_EQ(object.GetComponent<SpecialProbe>(), &special);
    EXPECT_EQ(object.GetComponent<Other>(), nullptr);
    // A lookup by the base type also returns the derived component, in the order they were added.
    EXPECT_EQ(object.GetComponents<Probe>(), (std::vector<Probe*>{&plain, &special}));
    EXPECT_EQ(&plain.gameObject(), &object);
}

TEST_F(GameObjectTest, ComponentsInChildrenSkipInactiveUnlessAsked) {
    GameObject& root = scene.CreateObject("root");
    // Created before the shown sibling, so it comes first in the search and the result below
    // changes with the flag.
    GameObject& hidden = scene.CreateObject("hidden", &root.transform());
    Other& inHidden = hidden.AddComponent<Other>();
    GameObject& shown = scene.CreateObject("shown", &root.transform());
    Other& inShown = shown.AddComponent<Other>();
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Other>(), &inShown);
    EXPECT_EQ(root.GetComponentInChildren<Other>(true), &inHidden);
    EXPECT_EQ(root.GetComponentsInChildren<Other>(), (std::vector<Other*>{&inShown}));
    EXPECT_EQ(root.GetComponentsInChildren<Other>(true), (std::vector<Other*>{&inHidden, &inShown}));
}

TEST_F(GameObjectTest, ActiveInHierarchyGoesThroughParents) {
    GameObject& grand = scene.CreateObject("grand");
    GameObject& parent = scene.CreateObject("parent", &grand.transform());
    GameObject& child = scene.CreateObject("child", &parent.transform());
    grand.SetActive(false);
    // The object's own flag stays set; only the state worked out through its parents changes.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    grand.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    child.transform().SetParent(nullptr);
    grand.SetActive(false);
    EXPECT_TRUE(child.activeInHierarchy()) << "no longer under it";
}

TEST_F(GameObjectTest, EnableAndDisableReachChildrenThroughTheParent) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.transform());
    GameObject& resting = scene.CreateObject("resting", &parent.transform());
    child.AddComponent<Probe>(&journal);
    resting.AddComponent<Probe>(&journal);
    // This runs after the probes are added, so the journal is cleared once more before the part
    // under test.
    resting.SetActive(false);
    journal.clear();

    parent.SetActive(false);
    // The resting child was inactive already, so it gets no second disable.
    EXPECT_EQ(journal, (Journal{"child disable"}));
    journal.clear();
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"child enable"})) << "an object inactive itself stays asleep";
    // The counter also goes up when the deactivation comes from a parent.
    const auto before = child.deactivations();
    parent.SetActive(false);
    EXPECT_EQ(child.deactivations(), before + 1);
}

TEST_F(GameObjectTest, AwakeWaitsForTheFirstActivation) {
    GameObject& object = scene.CreateObject("late");
    // Deactivated before the component is added; on an active object the probe would wake too
    // early for this test.
    object.SetActive(false);
    object.AddComponent<Probe>(&journal);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    EXPECT_EQ(journal, (Journal{"late awake", "late enable"}));
}

TEST_F(GameObjectTest, DestroyIsDeferredToFlushAndTakesTheChildren) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.transform());
    parent.AddComponent<Probe>(&journal);
    child.AddComponent<Probe>(&journal);
    // Has no link to the parent, so it is the one object left after the flush.
    scene.CreateObject("bystander");
    const auto weakChild = child.weak();
    journal.clear();

    scene.Destroy(parent);
    EXPECT_TRUE(parent.isDestroyed());
    EXPECT_TRUE(child.isDestroyed());
    EXPECT_TRUE(journal.empty()) << "nothing happens before the flush";
    // Marked objects still count until they are flushed.
    EXPECT_EQ(scene.objectCount(), 3u);

    scene.FlushDestroys();
    // Every disable comes before the first destroy, and within each step the parent precedes its
    // child, so no OnDestroy here runs while the other object is still enabled.
    EXPECT_EQ(journal, (Journal{"parent disable", "child disable", "parent destroy", "child destroy"}));
    EXPECT_EQ(scene.objectCount(), 1u);
    EXPECT_TRUE(weakChild.expired());
}

TEST_F(GameObjectTest, ChildMovedOutBeforeTheFlushIsSpared) {
    GameObject& popup = scene.CreateObject("popup");
    GameObject& coin = scene.CreateObject("coin", &popup.transform());
    Probe& probe = coin.AddComponent<Probe>(&journal);
    journal.clear();

    scene.Destroy(popup);
    // The coin counts as destroyed only through its parent, which is why moving it out lifts the
    // mark.
    EXPECT_TRUE(coin.isDestroyed());
    coin.transform().SetParent(nullptr); // back to the pool in the same frame
    EXPECT_FALSE(coin.isDestroyed());
    EXPECT_FALSE(probe.isDestroyed());

    scene.FlushDestroys();
    EXPECT_EQ(scene.objectCount(), 1u);
    // The coin was neither disabled nor destroyed, so the move left no trace in its lifecycle.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), &probe);
    // And a child moved in before the flush goes with the destroyed object.
    GameObject& box = scene.CreateObject("box");
    // Marked while still empty; the coin joins afterwards and shares its fate at the flush. The
    // box has no probe, so only the coin appears in the journal.
    scene.Destroy(box);
    coin.transform().SetParent(&box.transform());
    scene.FlushDestroys();
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_EQ(journal, (Journal{"coin disable", "coin destroy"}));
}

TEST_F(GameObjectTest, DestroyingAComponentLeavesTheObject) {
    GameObject& object = scene.CreateObject("object");
    Probe& probe = object.AddComponent<Probe>(&journal);
    object.AddComponent<Other>();
    journal.clear();
    scene.Destroy(probe);
    EXPECT_NE(object.GetComponent<Probe>(), nullptr) << "still there until the flush";
    scene.FlushDestroys();
    // Removing a single component runs the same disable and destroy steps as removing its object.
    EXPECT_EQ(journal, (Journal{"object disable", "object destroy"}));
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_NE(object.GetComponent<Other>(), nullptr);
}

TEST_F(GameObjectTest, FindObjectOfTypeSeesOnlyActiveUnlessAsked) {
    GameObject& sleeping = scene.CreateObject("sleeping");
    Other& asleep = sleeping.AddComponent<Other>();
    sleeping.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Other>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Other>(true), &asleep);
    Other& awake = scene.CreateObject("awake").AddComponent<Other>();
    EXPECT_EQ(scene.FindObjectOfType<Other>(), &awake);
    // The results follow creation order, with the inactive one included.
    EXPECT_EQ(scene.FindObjectsOfType<Other>(true), (std::vector<Other*>{&asleep, &awake}));
    // Turns off the component alone; its object stays active, so Find still returns that object
    // below.
    awake.SetEnabled(false);
    EXPECT_EQ(scene.FindObjectOfType<Other>(), nullptr) << "a disabled component counts as inactive";
    EXPECT_EQ(scene.Find("sleeping"), nullptr);
    EXPECT_EQ(scene.Find("awake"), &awake.gameObject());
}

TEST_F(GameObjectTest, UnloadKeepsObjectsMarkedToSurvive) {
    GameObject& keeper = scene.CreateObject("AdmobController");
    keeper.SetSurvivesSceneChange(true);
    // Not marked itself; it survives because its parent does.
    GameObject& keptChild = scene.CreateObject("child", &keeper.transform());
    scene.CreateObject("level");
    GameObject& popup = scene.CreateObject("popup");
    scene.CreateObject("popupChild", &popup.transform());
    scene.Unload();
    // The keeper and its child remain, while the level, the popup and the popup's child go.
    EXPECT_EQ(scene.objectCount(), 2u);
    EXPECT_FALSE(keeper.isDestroyed());
    EXPECT_FALSE(keptChild.isDestroyed());
    EXPECT_EQ(scene.RootObjects(), (std::vector<GameObject*>{&keeper}));
}

} // namespace
} // namespace engine::testing
