/*
 * Checks how the pool makes, places, hands out and takes back named copies. The fixture registers
 * a factory that counts its calls and attaches a component that counts its own wake, enable and
 * disable steps, so a test can tell a reused copy from a new one. A copy goes from the factory or
 * from rest to Spawn, and through Return back to rest. The tests disturb that cycle with double
 * returns, destroyed parents and copies, a scene unload, unknown names and a throwing factory.
 */
#include "FlowTestSupport.hpp"
#include "engine/core/Component.hpp"
#include "engine/flow/ObjectPool.hpp"

#include <set>
#include <stdexcept>
#include <vector>

namespace engine::testing {
namespace {

// Records what a pooled copy went through.
class Coin : public Component {
  public:
    int awakes = 0;
    int enables = 0;
    int disables = 0;
    Vec3 positionAtEnable{0.0f};

  protected:
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        // Reads the position at the moment of enabling, so a copy that was enabled first and moved
        // afterwards would keep a wrong value here.
        positionAtEnable = transform().position();
    }
    void OnDisable() override { ++disables; }
};

class PoolTest : public FlowTest {
  protected:
    PoolTest() {
        pool().Register("MoneyCollect", [this](Scene& s) -> GameObject& {
            ++made;
            GameObject& coin = s.CreateObject("MoneyCollect");
            coin.AddComponent<Coin>();
            return coin;
        });
    }

    ObjectPool& pool() { return runtime.pool(); }

    // Counts factory calls for "MoneyCollect" only; a reused copy leaves it unchanged.
    int made = 0;
};

TEST_F(PoolTest, PreloadMakesRestingInactiveCopies) {
    pool().Preload("MoneyCollect", 20);
    EXPECT_EQ(made, 20);
    EXPECT_EQ(pool().restingCount("MoneyCollect"), 20u);
    EXPECT_EQ(pool().totalCount("MoneyCollect"), 20u);
    for (GameObject* root : scene().RootObjects()) {
        EXPECT_FALSE(root->activeSelf());
    }
}

TEST_F(PoolTest, SpawnUsesPreloadedCopiesThenGrows) {
    pool().Preload("MoneyCollect", 3);
    std::set<GameObject*> spawned;
    for (int i = 0; i < 5; ++i) {
        GameObject* coin =
            pool().Spawn("MoneyCollect", {static_cast<float>(i), 2.0f, 0.0f}, AngleAxis(30.0f, kUp));
        ASSERT_NE(coin, nullptr);
        EXPECT_TRUE(coin->activeInHierarchy());
        EXPECT_EQ(coin->transform().position(), Vec3(static_cast<float>(i), 2.0f, 0.0f));
        EXPECT_EQ(coin->GetComponent<Coin>()->positionAtEnable, coin->transform().position())
            << "placed before it wakes";
        spawned.insert(coin);
    }
    // The set drops repeated pointers, so five entries mean that no copy was handed out twice
    // while still in use.
    EXPECT_EQ(spawned.size(), 5u);
    EXPECT_EQ(made, 5) << "three preloaded, two grown";
    EXPECT_EQ(pool().restingCount("MoneyCollect"), 0u);
    EXPECT_EQ(pool().totalCount("MoneyCollect"), 5u);
}

TEST_F(PoolTest, ReturnedCopiesAreReused) {
    GameObject* first = pool().Spawn("MoneyCollect", {}, kIdentity);
    ASSERT_NE(first, nullptr);
    const Coin& coin = *first->GetComponent<Coin>();
    // Making a copy may enable the component before the pool places it, so the later check
    // compares with this count instead of a fixed number.
    const int enablesWhenSpawned = coin.enables;
    pool().Return(*first);
    EXPECT_FALSE(first->activeSelf());
    // Equal counts mean that each enable so far has been matched by a disable, leaving the copy at
    // rest.
    EXPECT_EQ(coin.disables, coin.enables);
    GameObject* again = pool().Spawn("MoneyCollect", {1.0f, 0.0f, 0.0f}, kIdentity);
    EXPECT_EQ(again, first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(coin.awakes, 1);
    EXPECT_EQ(coin.enables, enablesWhenSpawned + 1);
    EXPECT_EQ(coin.positionAtEnable, Vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(PoolTest, ReturningTwiceDoesNotHandTheSameCopyOutTwice) {
    GameObject* coin = pool().Spawn("MoneyCollect", {}, kIdentity);
    pool().Return(*coin);
    pool().Return(*coin);
    // The second Return must not add the copy to the resting ones again, or the two spawns below
    // would share one object.
    EXPECT_EQ(pool().restingCount("MoneyCollect"), 1u);
    GameObject* a = pool().Spawn("MoneyCollect", {}, kIdentity);
    GameObject* b = pool().Spawn("MoneyCollect", {}, kIdentity);
    EXPECT_NE(a, b);
}

TEST_F(PoolTest, ReturnDetachesSoTheOldParentCannotTakeTheCopy) {
    GameObject& popup = scene().CreateObject("PopupResult");
    GameObject* coin = pool().Spawn("MoneyCollect", {}, kIdentity);
    coin->transform().SetParent(&popup.transform(), false);
    pool().Return(*coin);
    EXPECT_EQ(coin->transform().parent(), nullptr);
    scene().Destroy(popup);
    // Carries out the destruction of the popup. Were the coin still its child, it would go too,
    // and the pool would be left without its resting copy.
    scene().FlushDestroys();
    EXPECT_EQ(pool().restingCount("MoneyCollect"), 1u);
    EXPECT_EQ(pool().Spawn("MoneyCollect", {}, kIdentity), coin);
}

TEST_F(PoolTest, UnknownNamesAreLoggedAndGiveNull) {
    LogCapture capture;
    EXPECT_EQ(pool().Spawn("Nope", {}, kIdentity), nullptr);
    pool().Preload("AlsoNope", 3);
    EXPECT_TRUE(capture.Contains("Nope"));
    EXPECT_TRUE(capture.Contains("AlsoNope"));
    // Neither call may leave a half-made object behind in the scene.
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(PoolTest, ReturningAForeignObjectOnlyDeactivatesIt) {
    LogCapture capture;
    GameObject& stranger = scene().CreateObject("stranger");
    // The pool did not make this object, so it must not start to rest in it and be handed out
    // later.
    pool().Return(stranger);
    EXPECT_FALSE(stranger.activeSelf());
    EXPECT_TRUE(capture.Contains("stranger"));
    EXPECT_EQ(pool().restingCount("MoneyCollect"), 0u);
}

TEST_F(PoolTest, CopiesSurviveASceneChangeOnlyWhenRegisteredSo) {
    pool().Register(
        "EffectStar", [](Scene& s) -> GameObject& { return s.CreateObject("EffectStar"); }, true);
    pool().Preload("MoneyCollect", 2);
    pool().Preload("EffectStar", 2);
    GameObject* star = pool().Spawn("EffectStar", {}, kIdentity);
    // Unloading drops both resting coins. The stars were registered with true, so the spawned one
    // and the resting one stay, which makes the total 2.
    scene().Unload();
    EXPECT_EQ(pool().totalCount("MoneyCollect"), 0u);
    EXPECT_EQ(pool().restingCount("MoneyCollect"), 0u);
    EXPECT_EQ(pool().totalCount("EffectStar"), 2u);
    EXPECT_TRUE(star->activeSelf());
    GameObject* coin = pool().Spawn("MoneyCollect", {}, kIdentity);
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->isDestroyed());
    // Two coins were preloaded and one was made after the unload; the star factory does not touch
    // this counter.
    EXPECT_EQ(made, 3);
}

TEST_F(PoolTest, DestroyedCopiesAreForgotten) {
    GameObject* coin = pool().Spawn("MoneyCollect", {}, kIdentity);
    pool().Return(*coin);
    scene().Destroy(*coin);
    // There is no FlushDestroys before this check, so the pool has to leave out a copy as soon as
    // Destroy was called on it, not when the object finally goes.
    EXPECT_EQ(pool().restingCount("MoneyCollect"), 0u);
    GameObject* fresh = pool().Spawn("MoneyCollect", {}, kIdentity);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isDestroyed());
    EXPECT_EQ(made, 2);
}

TEST_F(PoolTest, FailingFactoryIsLoggedAndGivesNull) {
    LogCapture capture;
    // The exception must end inside Spawn, which turns it into a log line and a null result for
    // the caller.
    pool().Register("Broken", [](Scene&) -> GameObject& { throw std::runtime_error("template missing"); });
    EXPECT_EQ(pool().Spawn("Broken", {}, kIdentity), nullptr);
    EXPECT_TRUE(capture.Contains("template missing"));
}

} // namespace
} // namespace engine::testing
