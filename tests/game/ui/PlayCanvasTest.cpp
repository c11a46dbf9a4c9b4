/*
 * Checks the play screen as a whole: its popups are built, stacked in the right order, opened and
 * closed, and their buttons and toggles do their work. The fixture builds the sound services and
 * then the canvas, and the tests drive it through the UI manager or by pressing buttons, stepping
 * frames so that animations can finish. Popups are looked up by name in the play scene, and
 * settings are read back from the preferences. Two tests at the end cover the theme's choice of
 * font and its handling of missing sprites without any canvas.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Input.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/core/KeyString.hpp"
#include "game/scene/CanvasBuilder.hpp"
#include "game/scene/SoundServicesBuilder.hpp"
#include "game/scene/Theme.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/UIPopup.hpp"
#include "game/ui/UISetting.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace spritz {
namespace {

using enum PopupName;

// The play canvas as the game builds it, without content (every sprite and
// font falls back), with the sound services its toggles drive.
class PlayCanvasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Time, input and preferences are static, so whatever an earlier test left in them is
        // dropped before anything is built.
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Prefs::Use(nullptr);
        // Has to be set before the two builders below, which both receive this context.
        context.headless = true;
        // Built before the canvas, so the sound manager already exists when the settings popup is
        // put together.
        BuildSoundServices(runtime.scene(), context);
        // Stands in for a popup supplied from outside the canvas builder. It also notes whether
        // the canvas is active at that moment, which can only be seen while the build is running.
        const PopupBuilder extra = [this](engine::GameObject& canvas, const Theme& theme, PlayScene&) {
            canvasActiveWhileBuilding = canvas.activeSelf();
            AddPopupFrame(canvas, "PopupResult", PopupResult, {800.0f, 800.0f}, "ID_NEXT", theme);
        };
        parts = BuildPlayCanvas(runtime.scene(), context, {extra});
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(engine::Time::kFixedStep);
        }
    }
    // Forty steps are about 0.67 s, which the tests rely on to outlast an opening or closing
    // animation.
    void Settle() { Step(40); }
    bool Visible(PopupName name) const {
        const UIPopup* popup = parts.playScene->GetPopup(name);
        // The whole chain of parents has to be active, so a popup under an inactive canvas does
        // not count as visible.
        return popup != nullptr && popup->gameObject().activeInHierarchy();
    }
    std::vector<engine::Button*> PrimaryButtons(PopupName name) const {
        std::vector<engine::Button*> found;
        for (engine::Button* button :
             parts.playScene->GetPopup(name)->gameObject().GetComponentsInChildren<engine::Button>(true)) {
            if (button->gameObject().CompareTag("Primary")) {
                found.push_back(button);
            }
        }
        return found;
    }
    void Open(PopupName name) {
        // Goes through the UI manager, as the game's own requests do, and not by switching the
        // object on.
        parts.uiManager->ShowPopup(name);
        Settle();
        // A fatal assertion can only stand in a function that returns void, so this helper cannot
        // hand the popup back.
        ASSERT_TRUE(Visible(name)) << ToString(name);
    }

    engine::Runtime runtime;
    SceneContext context;
    // Holds plain pointers to objects in the runtime's scene, so they are valid only while that
    // scene keeps them.
    PlayCanvas parts;
    // Starts as true, the failing value, so the test also fails if the extra builder is never run.
    bool canvasActiveWhileBuilding = true;
};

// PopupResult is left out because the fixture's extra builder adds it. The tests check it
// separately.
const std::vector<PopupName> kBuiltHere = {PopupIngame,      PopupMainMenu, PopupConfirm,
                                           PopupLeaderboard, PopupMessage,  PopupWaiting,
                                           PopupPause,       PopupSetting,  PopupRateUs};

TEST_F(PlayCanvasTest, HoldsEveryScreenWithTheHudOpen) {
    EXPECT_FALSE(canvasActiveWhileBuilding) << "PlayScene must wake with every popup in place";
    ASSERT_NE(parts.playScene, nullptr);
    EXPECT_EQ(PlayScene::Instance(), parts.playScene);
    EXPECT_EQ(UIManager::Instance(), parts.uiManager);
    EXPECT_EQ(parts.uiManager->m_CurrentCanvas, parts.playScene);
    EXPECT_EQ(parts.playScene->m_UIIngame, parts.ingame);
    EXPECT_NE(parts.playScene->m_UISetting, nullptr);
    for (PopupName name : kBuiltHere) {
        EXPECT_NE(parts.playScene->GetPopup(name), nullptr) << ToString(name);
    }
    EXPECT_NE(parts.playScene->GetPopup(PopupResult), nullptr) << "the extra builder's popup";
    // Exactly one popup may be open after the build, the in-game one. The primary button tests
    // count on it being what remains underneath.
    ASSERT_EQ(parts.playScene->m_ListPopupOpening.size(), 1u);
    EXPECT_EQ(parts.playScene->m_ListPopupOpening.front()->m_PopUpName, PopupIngame);
    EXPECT_TRUE(Visible(PopupIngame));
}

TEST_F(PlayCanvasTest, ScreensOpenedOverOthersDrawAboveThem) {
    // Gives a popup's place in the scene's list, where a later place means it is drawn above the
    // earlier ones.
    const auto order = [this](PopupName name) {
        const auto& list = parts.playScene->m_ListUIPopup;
        return std::find(list.begin(), list.end(), parts.playScene->GetPopup(name)) - list.begin();
    };
    EXPECT_LT(order(PopupIngame), order(PopupPause));
    EXPECT_LT(order(PopupPause), order(PopupSetting)) << "settings open from the pause panel";
    // The result popup comes from the extra builder, so this holds only if extra popups are placed
    // before the settings and the rate prompt, not added at the end.
    EXPECT_LT(order(PopupResult), order(PopupSetting)) << "settings open from the result's gear";
    EXPECT_LT(order(PopupResult), order(PopupRateUs)) << "the rate prompt comes after a level's end";
}

TEST_F(PlayCanvasTest, EveryPanelOpensAndClosesThroughItsAnimation) {
    for (PopupName name : kBuiltHere) {
        // The in-game popup is already open from the start and is the layer the others open over,
        // so it is not opened or closed here.
        if (name == PopupIngame) {
            continue;
        }
        Open(name);
        // Closed before the next one opens, so only one panel at a time lies over the in-game
        // popup.
        parts.uiManager->HidePopup(name);
        Settle();
        EXPECT_FALSE(Visible(name)) << ToString(name);
    }
}

struct PrimaryCase {
    PopupName popup;
    PopupName showsAfter; // the popup the primary button leaves open on top
};

// The fixture is already a gtest Test, so only the parameter interface is added. Deriving from
// TestWithParam as well would bring in a second Test base.
class PrimaryButtonTest : public PlayCanvasTest, public ::testing::WithParamInterface<PrimaryCase> {};

TEST_P(PrimaryButtonTest, OnePrimaryButtonMovesThePlayerOn) {
    const PrimaryCase& c = GetParam();
    const std::vector<engine::Button*> primary = PrimaryButtons(c.popup);
    // Exactly one button tagged "Primary" is allowed, so a popup that gains a second one or loses
    // its own fails here.
    ASSERT_EQ(primary.size(), 1u) << ToString(c.popup);
    Open(c.popup);
    Step(); // the buttons start listening
    primary.front()->Press();
    Settle();
    EXPECT_FALSE(Visible(c.popup));
    // Closing the popup is not enough: the expected popup also has to be on top afterwards, so a
    // button that opened something else would fail.
    EXPECT_EQ(parts.playScene->TopPopup()->m_PopUpName, c.showsAfter);
}

// The last argument names each test after its popup. gtest wants these names unique, so a popup
// can be listed only once.
INSTANTIATE_TEST_SUITE_P(
    , PrimaryButtonTest,
    ::testing::Values(PrimaryCase{PopupSetting, PopupIngame}, PrimaryCase{PopupPause, PopupIngame},
                      PrimaryCase{PopupRateUs, PopupIngame}, PrimaryCase{PopupMainMenu, PopupIngame},
                      PrimaryCase{PopupConfirm, PopupIngame}, PrimaryCase{PopupMessage, PopupIngame},
                      PrimaryCase{PopupLeaderboard, PopupIngame}),
    [](const auto& test) { return std::string{ToString(test.param.popup)}; });

TEST_F(PlayCanvasTest, SettingsTogglesFlipTheStoredSettingAndTheIcon) {
    // The music toggle takes its icons from the sound manager (no content here).
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // Two separate sprite objects, so that comparing pointers can tell the on icon from the off
    // icon. They are set before the popup opens.
    sound->MusicOn = std::make_shared<engine::Sprite>();
    sound->MusicOff = std::make_shared<engine::Sprite>();
    Open(PopupSetting);
    Step();
    UISetting& setting = *parts.playScene->m_UISetting;
    ASSERT_NE(setting.m_ImageSound, nullptr);
    // The icon and its button sit on the same object, so the button is reached through the image.
    auto* soundButton = setting.m_ImageSound->gameObject().GetComponent<engine::Button>();
    auto* vibrateButton = setting.m_ImageVibrate->gameObject().GetComponent<engine::Button>();

    soundButton->Press();
    // The fallback given here is 1, so reading 0 shows that the press really stored a value. The
    // second press has to bring both the setting and the icon back.
    EXPECT_EQ(engine::Prefs::GetInt(KeyString::KEY_SETTING_SOUND, 1), 0);
    EXPECT_EQ(setting.m_ImageSound->sprite(), setting.SoundOff);
    soundButton->Press();
    EXPECT_EQ(engine::Prefs::GetInt(KeyString::KEY_SETTING_SOUND, 1), 1);
    EXPECT_EQ(setting.m_ImageSound->sprite(), setting.SoundOn);

    vibrateButton->Press();
    EXPECT_EQ(engine::Prefs::GetInt(KeyString::KEY_SETTING_VIBRATE, 1), 0);
    EXPECT_EQ(setting.m_ImageVibrate->sprite(), setting.VibrateOff);

    // The music toggle is found by its path of child names, so renaming one of these objects
    // breaks the test.
    engine::GameObject* music =
        setting.gameObject().FindChild("Panel")->FindChild("RowMusic")->FindChild("Toggle");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetComponent<engine::Image>()->sprite(), sound->MusicOn) << "shown as it is stored";
    music->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(engine::Prefs::GetInt(KeyString::KEY_SETTING_MUSIC, 1), 0);
    EXPECT_EQ(music->GetComponent<engine::Image>()->sprite(), sound->MusicOff);
}

TEST_F(PlayCanvasTest, SettingsShowTheStoredStateWhenOpened) {
    // Written after the canvas was built but before the popup opens, so the icon is right only if
    // the popup reads the setting as it opens. Sound is not stored and has to show as on.
    engine::Prefs::SetInt(KeyString::KEY_SETTING_VIBRATE, 0);
    Open(PopupSetting);
    EXPECT_EQ(parts.playScene->m_UISetting->m_ImageVibrate->sprite(),
              parts.playScene->m_UISetting->VibrateOff);
    EXPECT_EQ(parts.playScene->m_UISetting->m_ImageSound->sprite(), parts.playScene->m_UISetting->SoundOn);
}

TEST(ThemeTest, EachLanguageHasItsFontAndAnyOtherCodeGetsEnglish) {
    // VN and the empty code have no font of their own here and fall back to the English one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"EN", "Font/English"},   {"JP", "Font/Japanese"}, {"KR", "Font/Korean"}, {"CNS", "Font/ChineseS"},
        {"CNT", "Font/ChineseT"}, {"VN", "Font/English"},  {"", "Font/English"}};
    for (const auto& [language, font] : cases) {
        EXPECT_EQ(Theme::FontOf(language), font) << language;
    }
}

TEST(ThemeTest, ASpriteNameReachingOutsideTheContentGivesNoSprite) {
    // The content folder does not exist, so neither name can be loaded. Both lookups have to
    // answer with null and not with an exception.
    const Theme theme(std::make_shared<const engine::Resources>(std::filesystem::path{"/nonexistent"}), "EN");
    EXPECT_EQ(theme.Sprite("../../etc/passwd"), nullptr);
    EXPECT_EQ(theme.Sprite("Sprite/Missing"), nullptr);
}

} // namespace
} // namespace spritz
