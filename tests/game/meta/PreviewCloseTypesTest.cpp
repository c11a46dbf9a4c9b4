/*
 * Checks where closing the collection preview leads for different close types, the second argument
 * of Setup. Each test builds a scene, calls Setup, then shows the popup, and leaves it through
 * OnClose. The first test looks at the popups left open, the second at the analytics events, and
 * the third follows close type 4 through the chest to a level load. Looped cases build a new scene
 * each time, so no popup or event carries over from one to the next.
 */
#include "engine/sdk/RecordingAnalytics.hpp"
#include "tests/game/meta/KeyChestFixture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace spritz {
namespace {

using testing::ChestScene;
using testing::ResultScene;

// The popups in `open` must be open after the close, but the list is not the whole set: one open
// beside them does not fail the case.
struct ReturnCase {
    int closeType;
    std::vector<PopupName> open;
};

// The taps from a tile (inventory, daily, holiday) go back where they came from.
TEST(PreviewCloseTypes, ATilesPreviewReturnsToItsScreen) {
    const ReturnCase cases[] = {
        {0, {PopupName::PopupIngame, PopupName::PopupResult, PopupName::PopupInventory}},
        {3, {PopupName::PopupIngame, PopupName::PopupResult, PopupName::PopupDaily}},
        {5, {PopupName::PopupIngame, PopupName::PopupResult}},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.closeType);
        ResultScene game({{"key_player_level", 9}});
        game.previewPopup->Setup(0, c.closeType);
        game.ui->ShowPopup(PopupName::PopupInventoryPreview);
        // Switched off by hand so that the later check proves OnClose turned it on again, whatever
        // ShowPopup did with it.
        game.inventory->m_MainCamera->SetActive(false);
        game.previewPopup->OnClose();
        for (PopupName name : c.open) {
            EXPECT_TRUE(game.IsOpen(name)) << static_cast<int>(name);
        }
        EXPECT_FALSE(game.IsOpen(PopupName::PopupInventoryPreview));
        EXPECT_TRUE(game.inventory->m_MainCamera->activeSelf());
        EXPECT_FALSE(game.preview->gameObject().activeSelf());
        // Going back to a tile's screen must not advance the level, so the stored 9 stays.
        EXPECT_EQ(game.player->m_PlayerLevel, 9);
    }
}

// Only the inventory's and the automatic preview log how long they were looked at.
TEST(PreviewCloseTypes, ViewTimeIsLoggedForTheInventoryAndTheAutomaticPreviewOnly) {
    const struct {
        int closeType;
        // An empty event means no view may be logged. The 4 at the end of the names is the first
        // argument of Setup below.
        std::string event;
    } cases[] = {{0, "view_collection_ui_4"}, {1, "view_collection_auto_4"}, {3, ""}, {5, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closeType);
        ResultScene game({{"key_player_level", 9}});
        engine::RecordingAnalytics analytics;
        game.previewPopup->Setup(4, c.closeType);
        game.ui->ShowPopup(PopupName::PopupInventoryPreview);
        game.StepSeconds(3.5f);
        game.previewPopup->OnClose();
        std::vector<engine::AnalyticsEvent> views;
        for (const engine::AnalyticsEvent& event : analytics.events()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (event.name.rfind("view_collection_", 0) == 0) {
                views.push_back(event);
            }
        }
        if (c.event.empty()) {
            EXPECT_TRUE(views.empty());
            continue;
        }
        // An assert, not an expect: it ends the test before views[0] would read an empty vector.
        ASSERT_EQ(views.size(), 1u);
        EXPECT_EQ(views[0].name, c.event);
        EXPECT_EQ(views[0].parameter, "view_time");
        // The preview was up for 3.5 s and 3 is logged: the fraction is dropped, as rounding would
        // give 4.
        EXPECT_EQ(views[0].value, engine::AnalyticsEvent::Value{std::int64_t{3}});
    }
}

// The holiday collection done: one level loaded, the one the record says,
// after the chest; none loaded and dropped before it.
TEST(PreviewCloseTypes, TheHolidayPreviewLeadsThroughTheChestToTheStoredLevelOnce) {
    ChestScene game({{"key_player_level", 15}, {"key_key", 3}});
    game.manager->m_CurrentMode = GAME_MODE::Holiday;
    engine::RecordingAnalytics analytics;
    game.previewPopup->Setup(0, 4);
    game.ui->ShowPopup(PopupName::PopupInventoryPreview);
    game.previewPopup->OnClose();
    EXPECT_TRUE(game.IsOpen(PopupName::PopupOpenBox));
    EXPECT_EQ(game.interstitialsAsked, 1);
    game.chest->OnRewardComplete(); // leave without a second interstitial
    game.chest->OnNext();
    EXPECT_EQ(game.manager->m_CurrentMode, GAME_MODE::Normal);
    EXPECT_EQ(game.player->m_PlayerLevel, 15);
    const auto names = analytics.names();
    // Counting every level load catches an extra one of any level; the search below then settles
    // that the single load was level 15.
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& name) { return name.rfind("play_level_", 0) == 0; }),
              1);
    EXPECT_NE(std::find(names.begin(), names.end(), "play_level_15"), names.end());
}

} // namespace
} // namespace spritz
