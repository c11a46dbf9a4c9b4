/*
 * Checks the inventory tile of a collection, both what it shows and what a tap on it does. The
 * first test runs a table of player levels and groups through Refresh and reads the lock, progress
 * bar and text. The second calls OnShow directly and looks at whether the preview popup opened.
 * Both take the groups' level lists from the inventory of a result scene.
 */
#include "game/meta/InventoryItem.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "tests/game/ui/PopupResultFixture.hpp"

#include <gtest/gtest.h>
#include <string>

namespace spritz {
namespace {

using testing::ResultScene;

// One row of the table: the player's level, the current collection and the tile's group, then the
// lock, fill and text expected from them.
struct TileCase {
    std::string name;
    int level;
    int currentCollection;
    int group;
    bool locked;
    float fill;
    std::string text;
};

// Groups 0: levels 5-8, 1: levels 10-12, 2: no level list.
TEST(InventoryTile, ShowsProgressLockOrComingSoonByTheTable) {
    // The fill counts the level just reached: level 7 in 5 to 8 is 3 of 4, or 75%. The percentage
    // is cut, not rounded, so 2 of 3 reads 66%. A locked group with levels shows the level key
    // followed by its first level, such as ID_LEVEL10.
    const TileCase cases[] = {
        {"three of four levels", 7, 0, 0, false, 0.75f, "75%"},
        {"two of three, truncated", 11, 1, 1, false, 2.0f / 3.0f, "66%"},
        {"the last level reached", 8, 0, 0, false, 1.0f, "100%"},
        {"a group after the current one", 7, 0, 1, true, 0.0f, "ID_LEVEL10"},
        {"a future group without levels", 7, 0, 2, true, 0.0f, "Coming Soon!"},
        {"a current group without levels", 20, 2, 2, true, 0.0f, "ID_COMING_SOON"},
        {"the current group not yet reached", 3, 0, 0, true, 0.5f, "ID_LEVEL5"},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResultScene game({{"key_player_level", c.level}, {"key_current_collection", c.currentCollection}});
        game.inventory->m_ItemNeeded = {InventoryNeeded{{5, 6, 7, 8}}, InventoryNeeded{{10, 11, 12}},
                                        InventoryNeeded{}};
        engine::GameObject& tile = game.scene().CreateObject("Tile");
        auto& item = tile.AddComponent<InventoryItem>();
        item.m_Id = c.group;
        item.m_Inventory = game.inventory;
        item.m_Icon = &game.scene().CreateObject("Lock", &tile.transform()).AddComponent<engine::Image>();
        item.m_ProgressObj = &game.scene().CreateObject("Progress", &tile.transform());
        item.m_Progress = &item.m_ProgressObj->AddComponent<engine::Image>();
        // Makes it visible whether Refresh writes the fill. Locked tiles go to 0, except in the
        // last row, where the current group is not yet reached and the 0.5 stays.
        item.m_Progress->SetFillAmount(0.5f); // what an earlier showing left
        item.m_ProgressText =
            &game.scene().CreateObject("Text", &tile.transform()).AddComponent<engine::Text>();
        item.Refresh();
        EXPECT_EQ(item.m_Icon->gameObject().activeSelf(), c.locked);
        EXPECT_EQ(item.m_ProgressObj->activeSelf(), !c.locked);
        EXPECT_FLOAT_EQ(item.m_Progress->fillAmount(), c.fill);
        EXPECT_EQ(item.m_ProgressText->text(), c.text);
    }
}

TEST(InventoryTile, OnlyACompleteGroupsTileOpensItsPreview) {
    ResultScene game({{"key_player_level", 7}});
    game.inventory->m_ItemNeeded = {InventoryNeeded{{5, 6, 7}}, InventoryNeeded{{10, 11, 12}}};
    engine::GameObject& tile = game.scene().CreateObject("Tile");
    auto& item = tile.AddComponent<InventoryItem>();
    item.m_Inventory = game.inventory;
    // The incomplete group is tried first, while the popup is still closed. Once group 0 had
    // opened it, the check for a closed popup could no longer tell anything.
    item.m_Id = 1;
    item.OnShow();
    EXPECT_FALSE(game.IsOpen(PopupName::PopupInventoryPreview));
    item.m_Id = 0;
    // The player's level 7 is the last of group 0's levels 5 to 7, so the group is complete.
    item.OnShow();
    EXPECT_TRUE(game.IsOpen(PopupName::PopupInventoryPreview));
    EXPECT_EQ(game.previewPopup->m_CloseType, 0);
    EXPECT_EQ(game.player->IsGroupUnlocked(0), 1); // celebrated here, as it had not been
}

} // namespace
} // namespace spritz
