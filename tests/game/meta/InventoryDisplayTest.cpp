/*
 * Follows the preview through two groups of displays and checks which objects are on after each
 * opening and after closing. A replaced factory records each display it is asked for, so the test
 * can tell a reused display from a new one.
 */
#include "tests/game/ui/PopupResultFixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace spritz {
namespace {

using testing::ResultScene;

// The preview's displays are made once, on first showing, and exactly the
// shown collection's display is on while the preview is.
TEST(InventoryDisplay, TheShownCollectionsDisplayAloneIsOnWhileThePreviewIs) {
    ResultScene game({{"key_player_level", 2}});
    std::vector<std::pair<PreviewKind, int>> made;
    // Stands in for the real display factory. It hands the display over switched off, so one found
    // on later was switched on by the preview.
    game.preview->m_MakeDisplay = [&](PreviewKind kind, int id) {
        made.emplace_back(kind, id);
        engine::GameObject& display = game.scene().CreateObject("Display" + std::to_string(id));
        display.SetActive(false);
        return &display;
    };
    engine::GameObject& camera = game.scene().CreateObject("DisplayCamera");
    camera.SetActive(false);
    game.preview->m_DisplayCamera = camera.weak();

    OpenCollectionPreview(2, 0, PreviewKind::Group);
    game.Step();
    ASSERT_EQ(made.size(), 1u);
    // Group and daily displays sit in separate lists, each indexed by collection id and holding
    // weak references that must be locked before use.
    const auto group = game.preview->m_Groups[2].lock();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->activeSelf());
    EXPECT_TRUE(camera.activeSelf());

    OpenCollectionPreview(1, 3, PreviewKind::Daily);
    game.Step();
    EXPECT_FALSE(group->activeSelf());
    EXPECT_TRUE(game.preview->m_DailyGroups[1].lock()->activeSelf());

    OpenCollectionPreview(2, 0, PreviewKind::Group);
    game.Step();
    // Two in all: group 2 from the first opening and daily 1 from the second. The third opening
    // adds none.
    EXPECT_EQ(made.size(), 2u); // group 2's display is made only once
    EXPECT_TRUE(group->activeSelf());
    EXPECT_FALSE(game.preview->m_DailyGroups[1].lock()->activeSelf());

    game.previewPopup->OnClose();
    game.Step();
    EXPECT_FALSE(group->activeSelf());
    // The display camera goes off together with the display when the preview closes.
    EXPECT_FALSE(camera.activeSelf());
}

} // namespace
} // namespace spritz
