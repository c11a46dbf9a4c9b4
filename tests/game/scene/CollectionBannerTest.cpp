#include "engine/core/GameObject.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/meta/InventoryPreview.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/meta/PopupInventoryPreview.hpp"
#include "game/ui/PlayScene.hpp"
#include "tests/game/scene/PlaySceneHarness.hpp"

#include <gtest/gtest.h>
#include <string>

namespace spritz {
namespace {

// The play scene with the first group's last level just won.
class CollectionBanner : public PlaySceneTest {
  protected:
    void SetUp() override {
        Build();
        Frames(2);
        PlayScene* canvas = PlayScene::Instance();
        ASSERT_NE(canvas, nullptr);
        inventory = canvas->m_PopupInventory;
        ASSERT_NE(inventory, nullptr);
        ASSERT_FALSE(inventory->m_ItemNeeded.empty());
        ASSERT_FALSE(inventory->m_ItemNeeded.front().m_Ids.empty());
        player().m_PlayerLevel = inventory->m_ItemNeeded.front().m_Ids.back();
        banner = inventory->m_InventoryPreview->m_TextUnlocked;
        ASSERT_NE(banner, nullptr);
    }
    float alpha() const { return banner->gameObject().GetComponent<engine::CanvasGroup>()->alpha(); }

    PopupInventory* inventory = nullptr;
    engine::Animator* banner = nullptr;
};

struct Moment {
    float at; // seconds since the preview opened
    const char* state;
    float alpha;
};

// The celebration's banner waits half a second, pops and fades in, holds
// while the name and the reward come, then goes.
TEST_F(CollectionBanner, ACelebrationPlaysItHalfASecondInThenTakesItOut) {
    OpenCollectionPreview(0, 1, PreviewKind::Group);
    ASSERT_EQ(inventory->m_InventoryPreview->showType, 1);
    const Moment moments[] = {
        {0.1f, "Idle", 0.0f},   {0.4f, "Idle", 0.0f}, {1.0f, "Action", 1.0f},
        {3.0f, "Action", 1.0f}, {3.6f, "Idle", 0.0f}, {5.0f, "Idle", 0.0f},
    };
    float now = 0.0f;
    for (const Moment& m : moments) {
        Seconds(m.at - now);
        now = m.at;
        SCOPED_TRACE(std::to_string(m.at) + " s");
        EXPECT_TRUE(banner->gameObject().activeInHierarchy());
        EXPECT_EQ(banner->currentStateName(), m.state);
        EXPECT_NEAR(alpha(), m.alpha, 0.01f);
    }
}

// Opened again from the inventory, the preview shows no banner at all.
TEST_F(CollectionBanner, ARevisitShowsNone) {
    player().UnlockGroup(0); // celebrated before
    OpenCollectionPreview(0, 0, PreviewKind::Group);
    ASSERT_EQ(inventory->m_InventoryPreview->showType, 0);
    for (int quarter = 0; quarter < 20; ++quarter) {
        Seconds(0.25f);
        ASSERT_EQ(banner->currentStateName(), "Idle") << quarter;
        ASSERT_EQ(alpha(), 0.0f) << quarter;
    }
}

} // namespace
} // namespace spritz
