#include "game/ui/PlayScene.hpp"
#include "game/ui/UIPopup.hpp"
#include "tests/game/scene/PlaySceneHarness.hpp"

namespace spritz {
namespace {

class CompletionOverPause : public PlaySceneTest {};

// A level won while the player has the pause or the settings open: its result
// waits for them to close, instead of opening beneath them out of sight.
TEST_F(CompletionOverPause, TheResultWaitsForTheScreensThePlayerOpened) {
    engine::Prefs::SetInt("key_player_level", 5);
    Build();
    Seconds(0.5f);
    PlayScene& canvas = *PlayScene::Instance();
    canvas.ShowPopup(PopupName::PopupPause);
    canvas.ShowPopup(PopupName::PopupSetting);
    game().OnLevelComplete();
    Seconds(4.0f);
    EXPECT_FALSE(canvas.IsOpen(PopupName::PopupResult));
    canvas.HidePopup(PopupName::PopupSetting);
    Seconds(1.0f);
    EXPECT_FALSE(canvas.IsOpen(PopupName::PopupResult)) << "the pause is still up";
    canvas.HidePopup(PopupName::PopupPause);
    Seconds(1.0f);
    EXPECT_TRUE(canvas.IsOpen(PopupName::PopupResult));
    EXPECT_EQ(canvas.TopPopup()->m_PopUpName, PopupName::PopupResult);
}

} // namespace
} // namespace spritz
