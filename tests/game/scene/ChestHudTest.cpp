#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/meta/OpenBoxItem.hpp"
#include "game/meta/PopupOpenBox.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIIngame.hpp"
#include "tests/game/scene/PlaySceneHarness.hpp"

#include <algorithm>

namespace spritz {
namespace {

class ChestHud : public PlaySceneTest {
  protected:
    static int KeysShown(const UIIngame& hud) {
        return static_cast<int>(std::count_if(hud.m_Keys.begin(), hud.m_Keys.end(), [](const auto* key) {
            return key != nullptr && key->gameObject().activeSelf();
        }));
    }
};

// The HUD stays up behind the key chest: its key icons follow the keys the
// boxes spend, down to none, as the chest's own row does.
TEST_F(ChestHud, TheHudBehindTheChestShowsTheKeysItSpends) {
    engine::Prefs::SetInt("key_player_level", 5);
    engine::Prefs::SetInt("key_key", 3);
    Build();
    Seconds(0.5f);
    PlayScene& canvas = *PlayScene::Instance();
    ASSERT_NE(canvas.m_UIIngame, nullptr);
    ASSERT_EQ(KeysShown(*canvas.m_UIIngame), 3);
    canvas.ShowPopup(PopupName::PopupOpenBox);
    Seconds(1.0f);
    int expected = 3;
    for (OpenBoxItem* box : canvas.m_PopupOpenBox->m_Items) {
        if (expected == 0) {
            break;
        }
        box->OnOpen();
        --expected;
        Frames(2);
        EXPECT_EQ(player().m_Key, expected);
        EXPECT_EQ(KeysShown(*canvas.m_UIIngame), expected);
    }
    EXPECT_EQ(expected, 0);
}

} // namespace
} // namespace spritz
