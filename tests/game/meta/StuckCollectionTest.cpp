#include "game/core/OwedMoney.hpp"
#include "tests/game/ui/PopupResultFixture.hpp"

#include <gtest/gtest.h>

namespace spritz {
namespace {

using testing::ResultScene;

// Group 0 is levels 1-5, group 1 levels 6-10.
void TwoGroups(ResultScene& game) {
    game.inventory->m_ItemNeeded = {InventoryNeeded{{1, 2, 3, 4, 5}}, InventoryNeeded{{6, 7, 8, 9, 10}}};
}

// A run that ended between winning level 5 and the preview: the record says
// level 6 and group 0 uncelebrated. The next won level celebrates and pays it,
// and group 1 fills from then on.
TEST(StuckCollection, AGroupLeftUncelebratedByAnEndedRunIsCelebratedAtTheNextResult) {
    ResultScene game({{"key_player_level", 6}});
    TwoGroups(game);
    game.ShowResult();
    game.StepSeconds(0.5f);
    EXPECT_TRUE(game.IsOpen(PopupName::PopupInventoryPreview));
    EXPECT_EQ(game.previewPopup->m_CloseType, 1);
    EXPECT_EQ(game.player->IsGroupUnlocked(0), 1);
    EXPECT_EQ(game.player->m_CurrentCollection, 1);
    game.StepSeconds(4.0f);
    EXPECT_EQ(game.StoredMoney(), 100);
    EXPECT_EQ(OwedMoney::Amount(), 0);

    game.previewPopup->OnClose(); // on to the gift, then level 7
    game.gift->OnClose();
    game.StepSeconds(1.0f);
    ASSERT_EQ(game.player->m_PlayerLevel, 7);
    game.ShowResult();
    game.StepSeconds(3.0f);
    EXPECT_FALSE(game.IsOpen(PopupName::PopupInventoryPreview)); // group 1 is filling, not full
    EXPECT_TRUE(game.result->m_NewCollection->activeSelf());
    EXPECT_EQ(game.StoredMoney(), 100);
}

TEST(StuckCollection, CelebratingALowerGroupLateNeverMovesTheCurrentGroupBack) {
    ResultScene game;
    game.player->UnlockGroup(3);
    game.player->UnlockGroup(1);
    EXPECT_EQ(game.player->m_CurrentCollection, 4);
    EXPECT_EQ(engine::Prefs::GetInt("key_current_collection", -1), 4);
    EXPECT_EQ(engine::Prefs::GetInt("key_group_unlocked1", 0), 1);
}

TEST(StuckCollection, APreviewClosedBeforeItsCoinsSetOffPaysTheRewardThere) {
    ResultScene game({{"key_player_level", 5}});
    TwoGroups(game);
    game.ShowResult();
    game.StepSeconds(2.5f);
    ASSERT_TRUE(game.IsOpen(PopupName::PopupInventoryPreview));
    EXPECT_EQ(OwedMoney::Amount(), 100);
    game.ui->HidePopup(PopupName::PopupInventoryPreview); // the back key, before the banner
    game.StepSeconds(2.0f);
    EXPECT_EQ(game.StoredMoney(), 100);
    EXPECT_EQ(OwedMoney::Amount(), 0);
}

} // namespace
} // namespace spritz
