// The cleaning surface's links to the game's own single instances.
#include "engine/core/Scene.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/gameplay/BonusLevel.hpp"
#include "game/gameplay/WaterSplash_ColorMode.hpp"
#include "game/scene/GameLinks.hpp"
#include "game/services/FirebaseManager.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIIngame.hpp"
#include "game/ui/UIManager.hpp"

#include <gtest/gtest.h>

namespace spritz {
namespace {

// Each test starts from an empty scene and adds just the instances it needs. The links are made
// without being handed the scene or any instance, so what they return shows that they find the
// instances themselves.
class GameLinksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::Use(nullptr);
        // The canvas size is fixed here so that the key slot's position can be worked out by hand.
        engine::Canvas::SetScreenSizeSource([] { return engine::Vec2(540.0f, 960.0f); });
    }
    // The source is set on the class, not on one canvas, so it would carry over into later tests
    // if it were not emptied.
    void TearDown() override { engine::Canvas::SetScreenSizeSource({}); }

    engine::Scene scene;
    std::shared_ptr<WaterSplashLinks> links = MakeWaterSplashLinks();
};

TEST_F(GameLinksTest, SceneWithoutTheInstancesGivesDefaultsAndIgnoresCalls) {
    EXPECT_EQ(links->WaterTransform(), nullptr);
    EXPECT_EQ(links->AimCircle(), nullptr);
    EXPECT_EQ(links->MainCanvas(), nullptr);
    EXPECT_EQ(links->CurrentMode(), GAME_MODE::Normal);
    EXPECT_EQ(links->HardLevelSetting(), std::nullopt);
    EXPECT_EQ(links->KeyPosition(), std::nullopt);
    links->UpdateScore(0.5f);
    links->OnLevelComplete();
    links->OnHolidayLevelComplete();
    links->HideTutorial();
    links->Cheering(1);
    links->OnKeyCollected();
    links->ShowAim();
    links->SprayOn();
    links->SprayOff();
    links->HideAim();
    links->StopBGMusic();
    links->VibrateHeavy();
    // Asking for an absent instance must not create one: after all the calls above the scene is
    // still empty.
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(GameLinksTest, LevelControllerValuesAreReadWhereTheyAre) {
    // Nothing else in this test sets a level, so the 12 expected below can come only from this
    // stored value, written before PlayerInfo is added.
    engine::Prefs::SetInt(KeyString::KEY_PLAYER_LEVEL, 12);
    engine::GameObject& water = scene.CreateObject("Water");
    engine::GameObject& game = scene.CreateObject("GameManager");
    // The object stays off until the manager's fields are filled in, so whatever runs on
    // activation already finds them set.
    game.SetActive(false);
    auto& player = game.AddComponent<PlayerInfo>();
    auto& manager = game.AddComponent<GameManager>();
    manager.m_PlayerInfo = &player;
    manager.m_WaterTransform = &water.transform();
    manager.m_CurrentMode = GAME_MODE::Holiday;
    game.SetActive(true);
    EXPECT_EQ(links->WaterTransform(), &water.transform());
    EXPECT_EQ(links->PlayerLevel(), 12);
    EXPECT_EQ(links->CurrentMode(), GAME_MODE::Holiday);
}

TEST_F(GameLinksTest, HardLevelIsTheRemoteValueWhenThereIsAService) {
    scene.CreateObject("Firebase").AddComponent<FirebaseManager>();
    const std::optional<std::int64_t> hard = links->HardLevelSetting();
    ASSERT_TRUE(hard.has_value());
    // The expected number is taken from the service's own default, so changing that default does
    // not break the test. The check above comes first because reading an empty optional is
    // undefined.
    EXPECT_EQ(*hard, FirebaseManager::DefaultConfigValue(FirebaseManager::key_enable_hard_level).LongValue());
}

TEST_F(GameLinksTest, KeySlotIsMeasuredFromTheCanvasTopRightWhereverTheHudNestsIt) {
    engine::GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.SetActive(false);
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    auto& play = canvasObject.AddComponent<PlayScene>();
    engine::GameObject& hud = scene.CreateObject("HUD", &canvasObject.transform());
    hud.AddComponent<engine::RectTransform>().Stretch();
    auto& ingame = hud.AddComponent<UIIngame>();
    play.m_UIIngame = &ingame;
    // A key row in the top-right corner, the slots in the row's middle.
    engine::GameObject& row = scene.CreateObject("Keys", &hud.transform());
    // Anchored and pivoted at the top-right corner, the row has its right edge at 540 - 30 = 510
    // and its top at 960 - 60 = 900. With a size of 340 by 120 its centre lies at (340, 840).
    row.AddComponent<engine::RectTransform>().Place({1.0f, 1.0f}, {340.0f, 120.0f}, {-30.0f, -60.0f},
                                                    {1.0f, 1.0f});
    // The order matters, because the position expected below is that of the slot added first. The
    // other two would lie 200 and 105 left of the corner instead of 295.
    for (float x : {-95.0f, 0.0f, 95.0f}) {
        engine::GameObject& slot = scene.CreateObject("Key", &row.transform());
        auto& rect = slot.AddComponent<engine::RectTransform>();
        rect.Place({0.5f, 0.5f}, {50.0f, 50.0f}, {x, 0.0f});
        ingame.m_Keys.push_back(&rect);
    }
    engine::GameObject& ui = scene.CreateObject("UIManager");
    ui.AddComponent<UIManager>().m_CurrentCanvas = &play;
    // Switched on last, once the play scene knows its HUD, the HUD its slots and the UI manager
    // its canvas.
    canvasObject.SetActive(true);

    EXPECT_EQ(links->MainCanvas(), &canvas);
    // The first slot's centre is on screen at (245, 840): 295 left of and 120 below the corner.
    const std::optional<engine::Vec2> key = links->KeyPosition();
    ASSERT_TRUE(key.has_value());
    // Both offsets are negative because the slot lies left of and below the corner: 245 - 540 and
    // 840 - 960.
    EXPECT_NEAR(key->x, -295.0f, 0.01f);
    EXPECT_NEAR(key->y, -120.0f, 0.01f);
}

TEST_F(GameLinksTest, AimCircleTakesThePressColour) {
    engine::GameObject& game = scene.CreateObject("GameManager");
    game.SetActive(false);
    auto& manager = game.AddComponent<GameManager>();
    engine::GameObject& aim = scene.CreateObject("AimCircle");
    // No RectTransform is added by hand; the lookup that fills m_AimCircle relies on the Image
    // bringing one along.
    auto& image = aim.AddComponent<engine::Image>();
    manager.m_AimCircle = aim.GetComponent<engine::RectTransform>();
    game.SetActive(true);
    links->SetAimColor({0.3f, 0.75f, 0.45f, 1.0f});
    // The manager holds just the RectTransform, so the colour has to reach the Image through the
    // object they share.
    EXPECT_EQ(image.color(), (engine::Color{0.3f, 0.75f, 0.45f, 1.0f}));
}

// Paint and bonus levels carry no cleaning surface of their own kind for the
// background: the level controller keeps the one the level before left.
TEST_F(GameLinksTest, OnlyCleaningLevelsChooseTheBackground) {
    const std::shared_ptr<GameManagerLinks> game = MakeGameManagerLinks();
    engine::GameObject& clean = scene.CreateObject("Clean");
    clean.AddComponent<WaterSplash>().m_IsColorLevel = true;
    engine::GameObject& paint = scene.CreateObject("Paint");
    paint.AddComponent<WaterSplash_ColorMode>();
    engine::GameObject& bonus = scene.CreateObject("Bonus");
    bonus.AddComponent<BonusLevel>();
    EXPECT_EQ(game->IsColorLevel(clean), std::optional<bool>(true));
    // An empty answer differs from false: comparing with nullopt would fail if a paint level
    // answered "not a colour level", which would be a choice of background rather than none.
    EXPECT_EQ(game->IsColorLevel(paint), std::nullopt);
    EXPECT_EQ(game->IsColorLevel(bonus), std::nullopt);
}

} // namespace
} // namespace spritz
