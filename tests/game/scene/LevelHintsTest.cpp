#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameManager.hpp"
#include "game/services/LocalizeText.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIIngame.hpp"
#include "tests/game/scene/PlaySceneHarness.hpp"

namespace spritz {
namespace {

using LevelHints = PlaySceneTest;

// The hint under the first level says how that kind of level is played.
TEST_F(LevelHints, EachKindOfLevelHasItsOwnHint) {
    Build();
    Frames(2);
    const UIIngame& hud = *PlayScene::Instance()->m_UIIngame;
    ASSERT_NE(hud.m_TutorialText, nullptr);
    const engine::Text& hint = *hud.m_TutorialText->gameObject().GetComponent<engine::Text>();
    struct Case {
        int level;
        const char* text;
    };
    // Level 11 is the first bonus level, 22 the first paint level.
    for (const Case& c : {Case{11, "Sweep up all the diamonds!"}, Case{22, "Hold and move to paint!"},
                          Case{1, "Hold and move to clean!"}}) {
        game().LoadLevel(c.level);
        Frames(3);
        EXPECT_EQ(hint.text(), c.text) << "level " << c.level;
    }
}

} // namespace
} // namespace spritz
