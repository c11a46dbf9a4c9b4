#include "engine/core/Log.hpp"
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

struct ReturnCase {
    int closeType;
    PreviewKind kind;
    PopupName tiles; // the screen of the tile tapped
    bool overResult; // tapped while a won level's result was up
};

// A tile's preview (inventory, daily, holiday) is alone on screen while it is
// up, and closing it goes back where the tap came from: to the tiles, over the
// result only when a result was up. Brought back over a level being played, a
// result would move on from a level never won.
TEST(PreviewCloseTypes, ATilesPreviewIsAloneOnScreenAndReturnsWhereItCameFrom) {
    const ReturnCase cases[] = {
        {0, PreviewKind::Group, PopupName::PopupInventory, true},
        {0, PreviewKind::Group, PopupName::PopupInventory, false},
        {3, PreviewKind::Daily, PopupName::PopupDaily, true},
        {3, PreviewKind::Daily, PopupName::PopupDaily, false},
        {5, PreviewKind::Holiday, PopupName::PopupHoliday, true},
        {5, PreviewKind::Holiday, PopupName::PopupHoliday, false},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.closeType << (c.overResult ? " over a result" : " during play"));
        ResultScene game({{"key_player_level", 9}});
        if (c.overResult) {
            game.ShowResult();
        }
        game.ui->ShowPopup(c.tiles);
        OpenCollectionPreview(0, c.closeType, c.kind);
        ASSERT_EQ(game.playScene->TopPopup()->m_PopUpName, PopupName::PopupInventoryPreview);
        EXPECT_EQ(game.playScene->m_ListPopupOpening.size(), 1u);
        game.previewPopup->OnClose();
        EXPECT_TRUE(game.IsOpen(PopupName::PopupIngame));
        EXPECT_TRUE(game.IsOpen(c.tiles));
        EXPECT_EQ(game.IsOpen(PopupName::PopupResult), c.overResult);
        EXPECT_FALSE(game.IsOpen(PopupName::PopupInventoryPreview));
        EXPECT_TRUE(game.inventory->m_MainCamera->activeSelf());
        EXPECT_FALSE(game.preview->gameObject().activeSelf());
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

// The holiday collection done: one level loaded, the stored one, after the
// chest; none loaded and dropped before it, and the interstitial's pacing sees
// that level. Entered during play the stored level is the one on screen;
// entered after a normal win it is the one after it, never the won one again.
TEST(PreviewCloseTypes, TheHolidayPreviewLeadsThroughTheChestToTheStoredLevelOnce) {
    const struct {
        int shown;
        int stored;
    } cases[] = {{15, 15}, {12, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ChestScene game({{"key_player_level", c.stored}, {"key_key", 3}});
        game.player->m_PlayerLevel = c.shown;
        game.manager->m_CurrentMode = GAME_MODE::Holiday;
        engine::RecordingAnalytics analytics;
        std::vector<std::string> adLines;
        const int sink = engine::Log::AddSink([&adLines](engine::LogLevel, std::string_view line) {
            if (line.find("Ads: interstitial at level") != std::string_view::npos) {
                adLines.emplace_back(line);
            }
        });
        game.previewPopup->Setup(0, 4);
        game.ui->ShowPopup(PopupName::PopupInventoryPreview);
        game.previewPopup->OnClose();
        engine::Log::RemoveSink(sink);
        EXPECT_TRUE(game.IsOpen(PopupName::PopupOpenBox));
        EXPECT_EQ(game.interstitialsAsked, 1);
        ASSERT_EQ(adLines.size(), 1u);
        EXPECT_NE(adLines[0].find("at level " + std::to_string(c.stored) + " "), std::string::npos)
            << adLines[0];
        game.chest->OnRewardComplete(); // leave without a second interstitial
        game.chest->OnNext();
        EXPECT_EQ(game.manager->m_CurrentMode, GAME_MODE::Normal);
        EXPECT_EQ(game.player->m_PlayerLevel, c.stored);
        const auto names = analytics.names();
        EXPECT_EQ(std::count_if(names.begin(), names.end(),
                                [](const std::string& name) { return name.rfind("play_level_", 0) == 0; }),
                  1);
        EXPECT_NE(std::find(names.begin(), names.end(), "play_level_" + std::to_string(c.stored)),
                  names.end());
    }
}

} // namespace
} // namespace spritz
