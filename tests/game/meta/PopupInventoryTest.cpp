#include "game/meta/PopupInventory.hpp"

#include "engine/store/Prefs.hpp"
#include "game/core/PlayerInfo.hpp"
#include "tests/game/ui/PopupResultFixture.hpp"

#include <gtest/gtest.h>

namespace spritz {
namespace {

using testing::ResultScene;

// Groups 0: four levels, 1: three levels, 2: no level list.
class InventoryQueries : public ::testing::Test {
  protected:
    InventoryQueries() {
        inventory.m_PlayerInfo = &player;
        inventory.m_ItemNeeded = {InventoryNeeded{{5, 6, 7, 8}}, InventoryNeeded{{10, 11, 12}},
                                  InventoryNeeded{}};
    }
    engine::Scene scene;
    engine::GameObject& object = scene.CreateObject("Inventory");
    PlayerInfo& player = object.AddComponent<PlayerInfo>();
    PopupInventory& inventory = object.AddComponent<PopupInventory>();
};

TEST_F(InventoryQueries, ProgressShareAndMembershipByPlayerLevel) {
    const struct {
        int level;
        int group;
        float progress;
    } cases[] = {
        {4, 0, 0.0f},  {7, 0, 0.75f},  {8, 0, 1.0f},   {50, 0, 1.0f},   {11, 1, 2.0f / 3.0f},
        {12, 1, 1.0f}, {12, 2, -1.0f}, {12, 3, -1.0f}, {12, -1, -1.0f},
    };
    for (const auto& c : cases) {
        player.m_PlayerLevel = c.level;
        EXPECT_FLOAT_EQ(inventory.GetItemProgress(c.group), c.progress) << c.level << " " << c.group;
    }
    EXPECT_FLOAT_EQ(inventory.GetPercentPerItem(0), 0.25f);
    EXPECT_FLOAT_EQ(inventory.GetPercentPerItem(2), 0.0f);
    EXPECT_FLOAT_EQ(inventory.GetPercentPerItem(9), 0.0f);
    EXPECT_TRUE(inventory.IsInCollection(0, 7));
    EXPECT_FALSE(inventory.IsInCollection(0, 9));
    EXPECT_FALSE(inventory.IsInCollection(2, 7));
    EXPECT_FALSE(inventory.IsInCollection(7, 7));
    EXPECT_EQ(inventory.GetLevelUnlock(1), 10);
    EXPECT_EQ(inventory.GetLevelUnlock(2), -1);
}

TEST_F(InventoryQueries, NewGroupCompletedIsTheLowestFullUncelebratedGroup) {
    player.m_GroupUnlocked.assign(12, 0);
    player.m_PlayerLevel = 7;
    EXPECT_EQ(inventory.IsNewGroupCompleted(), -1);
    player.m_PlayerLevel = 12; // both groups full
    EXPECT_EQ(inventory.IsNewGroupCompleted(), 0);
    player.m_GroupUnlocked[0] = 1;
    EXPECT_EQ(inventory.IsNewGroupCompleted(), 1);
    player.m_GroupUnlocked[1] = 1;
    EXPECT_EQ(inventory.IsNewGroupCompleted(), -1);
}

TEST(InventoryPreviewCelebration, PaysOnceWhicheverPathOpensItFirst) {
    ResultScene game({{"key_player_level", 8}, {"key_money", 0}});
    game.inventory->m_ItemNeeded = {InventoryNeeded{{5, 6, 7, 8}}};
    game.inventory->OnShow(0); // from its tile: the first preview celebrates
    EXPECT_EQ(game.preview->showType, 1);
    EXPECT_EQ(game.previewPopup->m_CloseType, 0);
    EXPECT_FALSE(game.previewPopup->m_ButtonClose->activeSelf());
    EXPECT_EQ(game.player->m_CurrentCollection, 1);
    game.StepSeconds(3.9f);
    EXPECT_FALSE(game.previewPopup->m_ButtonClose->activeSelf());
    game.StepSeconds(0.2f); // close button after 4 s; the 20 coins landed by then
    EXPECT_TRUE(game.previewPopup->m_ButtonClose->activeSelf());
    EXPECT_EQ(game.player->m_Money, 100);
    game.previewPopup->OnClose();
    EXPECT_TRUE(game.IsOpen(PopupName::PopupInventory));
    EXPECT_TRUE(game.inventory->m_MainCamera->activeSelf());

    game.inventory->OnShow(0); // again: nothing more is paid, close button after 1 s
    EXPECT_EQ(game.preview->showType, 0);
    game.StepSeconds(1.1f);
    EXPECT_TRUE(game.previewPopup->m_ButtonClose->activeSelf());
    game.StepSeconds(3.0f);
    EXPECT_EQ(game.player->m_Money, 100);
}

TEST(InventoryPreviewCelebration, IncompleteGroupTileDoesNothing) {
    ResultScene game({{"key_player_level", 6}});
    game.inventory->m_ItemNeeded = {InventoryNeeded{{5, 6, 7, 8}}};
    game.inventory->OnShow(0);
    EXPECT_FALSE(game.IsOpen(PopupName::PopupInventoryPreview));
}

// Closing the preview of a newly completed group: the chest with three keys, else the gift.
TEST(InventoryPreviewClose, NewGroupLeadsToChestOrGift) {
    for (const auto& [keys, opens] :
         {std::pair{3, PopupName::PopupOpenBox}, std::pair{1, PopupName::PopupGift}}) {
        SCOPED_TRACE(keys);
        ResultScene game({{"key_player_level", 8}, {"key_key", keys}});
        game.previewPopup->Setup(0, 1);
        game.ui->ShowPopup(PopupName::PopupInventoryPreview);
        game.previewPopup->OnClose();
        EXPECT_TRUE(game.IsOpen(opens));
        EXPECT_FALSE(game.IsOpen(PopupName::PopupInventoryPreview));
        EXPECT_EQ(game.player->m_PlayerLevel, 8); // the chest or gift moves on
    }
}

TEST(InventoryPreviewClose, DailyRewardReturnsToTheNormalLevelTheRecordHoldsNext) {
    // Daily levels never move the normal level: entered from the HUD (the
    // record and the level controller agree) or from the result of a won
    // normal level (the record is one ahead), the next normal level is the
    // record's, never one past it.
    const struct {
        int inMemory;
        int stored;
    } cases[] = {{12, 12}, {12, 13}};
    for (const auto& c : cases) {
        ResultScene game({{"key_player_level", c.inMemory}});
        game.player->m_PlayerLevel = c.inMemory;
        engine::Prefs::SetInt("key_player_level", c.stored);
        game.manager->m_CurrentMode = GAME_MODE::Daily;
        game.previewPopup->Setup(0, 2);
        game.ui->ShowPopup(PopupName::PopupInventoryPreview);
        game.previewPopup->OnClose();
        EXPECT_EQ(game.player->m_PlayerLevel, c.stored) << c.inMemory << " in memory";
        EXPECT_EQ(game.manager->m_CurrentMode, GAME_MODE::Normal);
        EXPECT_TRUE(game.IsOpen(PopupName::PopupRateUs)); // level 3 or above, not yet rated
    }
}

} // namespace
} // namespace spritz
