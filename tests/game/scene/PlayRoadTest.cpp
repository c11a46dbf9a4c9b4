/*
 * Plays levels through the built scene and checks the road between them: cleaning, the result
 * popup, the next level, and what a restart finds in the store. Progress lives in two places, the
 * store under KEY_PLAYER_LEVEL and the running record `m_PlayerLevel`, and several tests turn on
 * the moment when the two differ. One test cleans level 1 with a simulated finger; the fixtures
 * built on FinishedLevel call `OnCheat()` instead. Values put in the store must be there before
 * `Build()`, and the timed checks count frames at 60 a second.
 */
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/autoplay/DirtAim.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/KeyString.hpp"
#include "game/gameplay/WaterSplash.hpp"
#include "game/level/LevelLoader.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/meta/MetaAccess.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/PopupResult.hpp"
#include "game/ui/UIIngame.hpp"
#include "game/ui/UIPopup.hpp"
#include "tests/game/scene/ObjectOnScreen.hpp"
#include "tests/game/scene/PlaySceneHarness.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace spritz {
namespace {

// The play scene with the helpers of one level's road.
class PlayRoad : public PlaySceneTest {
  protected:
    // Looked up anew on each call, because moving on changes the current level object; a pointer
    // kept from before would belong to the old level. Null when there is no level or it has no
    // WaterSplash.
    WaterSplash* Splash() const {
        engine::GameObject* level = game().m_CurrentLevelObject;
        return level != nullptr ? level->GetComponent<WaterSplash>() : nullptr;
    }

    std::string LevelName() const {
        engine::GameObject* level = game().m_CurrentLevelObject;
        return level != nullptr ? level->name() : "none";
    }

    // The name of the object that level `level` builds, from its descriptor.
    std::string TemplateName(int level) const {
        const auto& levels = game().m_LevelObjects;
        // Levels count from 1 and wrap round the list: with 10 entries, level 11 gives index 10 %
        // 10 = 0, the first again. `level` must be at least 1 and the list must not be empty.
        const std::string& descriptor = levels[static_cast<std::size_t>(level - 1) % levels.size()].name;
        engine::AssetErrors errors;
        const auto loaded = spritz::LoadLevel(context.resources.Root() / "levels" / descriptor, errors);
        // A descriptor that fails to load gives a text naming it, so the caller's comparison shows
        // which one it was.
        return loaded ? loaded->descriptor.name : "unreadable " + descriptor;
    }

    // The popups open now, bottom to top.
    std::vector<PopupName> Opening() const {
        std::vector<PopupName> names;
        if (PlayScene* canvas = PlayScene::Instance()) {
            for (const UIPopup* popup : canvas->m_ListPopupOpening) {
                names.push_back(popup->m_PopUpName);
            }
        }
        return names;
    }

    bool IsOpen(PopupName name) const {
        const auto names = Opening();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // Holds the finger down and rubs the object as it turns, the way a
    // player does: first over the whole of it, then, every quarter second,
    // towards the dirt still in sight; stops once the level is finished or
    // after `maxSeconds`.
    bool SprayUntilFinished(float maxSeconds) {
        const int maxFrames = static_cast<int>(maxSeconds * 60.0f);
        // Measured once, before the rubbing starts; the broad strokes keep to this area even as
        // the object turns.
        const ScreenArea object = ObjectOnScreen(*game().m_CurrentLevelObject);
        const float below = static_cast<float>(engine::Screen::height() / 6);
        std::optional<engine::Vec2> spot;
        for (int frame = 0; frame < maxFrames && !Finished(); ++frame) {
            const float seconds = static_cast<float>(frame) / 60.0f;
            // The search waits for the broad rub to end. Frame 1200 is exactly 20 s and does not
            // pass, so the first search runs at frame 1215, then one every 15 frames.
            if (seconds > kRubSeconds && frame % 15 == 0 && engine::Camera::main() != nullptr) {
                DirtAimSearch search;
                search.screenSize = {static_cast<float>(engine::Screen::width()),
                                     static_cast<float>(engine::Screen::height())};
                // Aims lower than this are left out, since the finger is held `below` pixels under
                // the aim and would leave the screen at the bottom.
                search.min = {0.0f, below};
                const auto aim = FindDirtAim(*Splash(), *engine::Camera::main(), search);
                // With no dirt found the spot is cleared, and the finger goes back to the broad
                // strokes until the next search.
                spot = aim ? std::optional(aim->screen - engine::Vec2(0.0f, below)) : std::nullopt;
            }
            // Around a found spot the finger still wanders up to 12 pixels each way, so the stream
            // covers a small patch and not one point.
            const engine::Vec2 at =
                spot ? *spot + 12.0f * engine::Vec2(std::sin(seconds * 9.0f), std::cos(seconds * 7.0f))
                     : RubbingFinger(object, seconds, 0.9f, 0.95f);
            // Each call steps a single frame, so the hook's own frame number would always be 0;
            // the outer `frame` tells the first press from the moves. The pointer stays down
            // between calls.
            Frames(1, [&](int) {
                if (frame == 0) {
                    engine::Input::PressPointer(at);
                } else {
                    engine::Input::MovePointer(at);
                }
            });
        }
        // Lifts the finger even after a timeout, so that later taps start from a pointer that is
        // up.
        Frames(1, [](int) { engine::Input::ReleasePointer({0.0f, 0.0f}); });
        return Finished();
    }

    bool Finished() const { return Splash() != nullptr && Splash()->m_bFinish; }

    static constexpr float kRubSeconds = 20.0f;

    // The result popup's button that moves the player on.
    engine::Button* NextLevelButton() const {
        PlayScene* canvas = PlayScene::Instance();
        if (canvas == nullptr || canvas->m_PopupResult == nullptr) {
            return nullptr;
        }
        // The button is found by its tag and may be returned while inactive, so callers check
        // `activeInHierarchy()` before they tap it.
        for (engine::Button* button :
             canvas->m_PopupResult->gameObject().GetComponentsInChildren<engine::Button>()) {
            if (button->gameObject().CompareTag("Primary")) {
                return button;
            }
        }
        return nullptr;
    }

    // As a player does on the result: closes the collection panel once its
    // picture has filled (a tap on the dark backdrop), then taps next level.
    void MoveOnFromResult(int taps = 1) {
        PopupResult* result =
            PlayScene::Instance() != nullptr ? PlayScene::Instance()->m_PopupResult : nullptr;
        ASSERT_NE(result, nullptr);
        // Waits up to 480 rounds, 8 s when each steps one frame. The asserts after the loop catch
        // a button that never came up.
        for (int frame = 0; frame < 8 * 60; ++frame) {
            engine::Button* next = NextLevelButton();
            const bool panelUp = result->m_Black != nullptr && result->m_Black->activeInHierarchy();
            if (!panelUp && next != nullptr && next->gameObject().activeInHierarchy()) {
                break;
            }
            if (panelUp && result->m_AllowCloseBlack) {
                // The origin is bottom left, so this is the middle of the screen, 40 pixels above
                // its lower edge.
                Tap({static_cast<float>(engine::Screen::width()) * 0.5f, 40.0f});
            } else {
                Frames(1);
            }
        }
        engine::Button* next = NextLevelButton();
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(next->gameObject().activeInHierarchy());
        // A tap takes 2 frames and the pause 3, so a second tap lands 5 frames after the first,
        // soon enough to act as a double tap.
        for (int tap = 0; tap < taps; ++tap) {
            TapButton(*next);
            Frames(3);
        }
    }

    void TapButton(const engine::Button& button) {
        const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const engine::UiRect area = rect->ScreenRect();
        Tap({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
    }
};

TEST_F(PlayRoad, LevelOneIsCleanedByHandAndTheNextLevelFollows) {
    Build();
    Frames(1);
    ASSERT_NE(Splash(), nullptr) << "level 1 is a cleaning level";
    EXPECT_EQ(LevelName(), TemplateName(1));
    EXPECT_EQ(game().m_CurrentMode, GAME_MODE::Normal);
    ASSERT_NE(PlayScene::Instance(), nullptr);
    EXPECT_EQ(PlayScene::Instance()->m_UIIngame->m_TextLevel->text().find('1') != std::string::npos, true);

    ASSERT_TRUE(SprayUntilFinished(90.0f)) << "progress " << Splash()->Progress();
    const std::string shownProgress = PlayScene::Instance()->m_UIIngame->m_TextProgress->text();
    EXPECT_EQ(shownProgress.find('%'), std::string::npos)
        << "the HUD shows the level as completed: " << shownProgress;
    // The store holds the next level at once; the record moves on with the player.
    EXPECT_EQ(engine::Prefs::GetInt(KeyString::KEY_PLAYER_LEVEL, 0), 2);
    EXPECT_EQ(player().m_PlayerLevel, 1);
    EXPECT_TRUE(game().m_Confetti->activeSelf());

    // The waits add up from the finish: no result at 2.3 s, the result at 2.6 s, confetti still on
    // at 3.4 s and off at 3.6 s. A change to one wait shifts all the later checks.
    Seconds(2.3f);
    EXPECT_FALSE(IsOpen(PopupName::PopupResult));
    Seconds(0.3f);
    EXPECT_TRUE(IsOpen(PopupName::PopupResult));
    EXPECT_TRUE(game().m_Confetti->activeSelf());
    Seconds(0.8f);
    EXPECT_TRUE(game().m_Confetti->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(game().m_Confetti->activeSelf());

    MoveOnFromResult();
    Seconds(1.0f);
    EXPECT_EQ(player().m_PlayerLevel, 2);
    EXPECT_EQ(LevelName(), TemplateName(2));
}

// The rest of the road, with the level finished by the developer shortcut
// (the same completion as a cleaned level, without a minute of spraying).
class FinishedLevel : public PlayRoad {
  protected:
    void FinishAndWaitForResult() {
        ASSERT_NE(Splash(), nullptr);
        Splash()->OnCheat();
        // The result is still closed at 2.3 s and open by 2.6 s, as the test of level one checks.
        Seconds(2.6f);
        ASSERT_TRUE(IsOpen(PopupName::PopupResult));
    }
};

TEST_F(FinishedLevel, ADoubleTapOnNextLevelAdvancesOneLevel) {
    Build();
    Frames(1);
    FinishAndWaitForResult();
    // The second tap must not count: the level goes from 1 to 2, not to 3, in both the record and
    // the store.
    MoveOnFromResult(2);
    Seconds(1.0f);
    EXPECT_EQ(player().m_PlayerLevel, 2);
    EXPECT_EQ(engine::Prefs::GetInt(KeyString::KEY_PLAYER_LEVEL, 0), 2);
    EXPECT_EQ(LevelName(), TemplateName(2));
}

TEST_F(FinishedLevel, TheBackKeyPausesPlayAndIsIgnoredOverTheResult) {
    Build();
    Seconds(0.5f);
    ASSERT_EQ(Opening(), (std::vector<PopupName>{PopupName::PopupIngame}));
    BackKey();
    EXPECT_EQ(Opening(), (std::vector<PopupName>{PopupName::PopupIngame, PopupName::PopupPause}));
    BackKey();
    // Gives the pause popup time to close before the list is read again.
    Seconds(1.0f);
    EXPECT_EQ(Opening(), (std::vector<PopupName>{PopupName::PopupIngame}));

    FinishAndWaitForResult();
    // The whole list is kept, so the later comparison also catches a popup opened or closed
    // beneath the result.
    const std::vector<PopupName> withResult = Opening();
    ASSERT_FALSE(withResult.empty());
    EXPECT_EQ(withResult.back(), PopupName::PopupResult);
    BackKey();
    Seconds(1.0f);
    EXPECT_EQ(Opening(), withResult);
    EXPECT_EQ(player().m_PlayerLevel, 1);
}

TEST_F(FinishedLevel, ARestartOnTheResultResumesAtTheNextLevel) {
    Build();
    Frames(1);
    FinishAndWaitForResult();
    // The record still says 1 here while the store already holds 2, so the new run starts at 2
    // without a tap on next level.
    Restart();
    Frames(1);
    EXPECT_EQ(player().m_PlayerLevel, 2);
    EXPECT_EQ(LevelName(), TemplateName(2));
    EXPECT_EQ(game().m_CurrentMode, GAME_MODE::Normal);
}

TEST_F(FinishedLevel, ARestartDuringADailyLevelResumesTheStoredNormalLevel) {
    // Level 4 differs from the default level and from the daily one, so the last check shows that
    // the daily level did not overwrite the stored value.
    engine::Prefs::SetInt(KeyString::KEY_PLAYER_LEVEL, 4);
    Build();
    Frames(1);
    game().LoadDailyLevel(0, 1);
    ASSERT_EQ(game().m_CurrentMode, GAME_MODE::Daily);
    Restart();
    Frames(1);
    EXPECT_EQ(game().m_CurrentMode, GAME_MODE::Normal);
    EXPECT_EQ(LevelName(), TemplateName(4));
}

class DamagedStore : public PlayRoad, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedStore, AStoredLevelBelowOnePlaysLevelOne) {
    engine::Prefs::SetInt(KeyString::KEY_PLAYER_LEVEL, GetParam());
    Build();
    Frames(1);
    EXPECT_EQ(player().m_PlayerLevel, 1);
    EXPECT_EQ(LevelName(), TemplateName(1));
    const std::string caption = PlayScene::Instance()->m_UIIngame->m_TextLevel->text();
    EXPECT_NE(caption.find('1'), std::string::npos) << caption;
    // A caption showing "-1" would pass the search for '1'; the minus sign gives it away.
    EXPECT_EQ(caption.find('-'), std::string::npos) << caption;
}

INSTANTIATE_TEST_SUITE_P(Levels, DamagedStore, ::testing::Values(0, -5));

struct NextPopupCase {
    GAME_MODE mode;
    int level; // the normal level, or the daily level just played
    int keys;
    int sprayLevel;
    PopupName expected;
};

class PopupAfterCompletion : public FinishedLevel, public ::testing::WithParamInterface<NextPopupCase> {};

// The completion opens the spray upgrade at set levels and the result
// otherwise, through the screens the game really has.
TEST_P(PopupAfterCompletion, OpensThePopupOfTheTable) {
    const NextPopupCase& c = GetParam();
    // In the daily rows `level` is the daily level, so the normal level is set to 8 for them.
    engine::Prefs::SetInt(KeyString::KEY_PLAYER_LEVEL, c.mode == GAME_MODE::Normal ? c.level : 8);
    engine::Prefs::SetInt(KeyString::KEY_KEY, c.keys);
    engine::Prefs::SetInt(KeyString::KEY_SPRAY_LEVEL, c.sprayLevel);
    Build();
    Frames(1);
    // A record that played up to here has celebrated the groups before this
    // level (one that did not has them celebrated by the result first).
    ASSERT_NE(CurrentInventory(), nullptr);
    // Steps the record back one level while the groups are checked, then restores it. For level 6
    // progress is read at 5, so a group that level 6 itself completes is not marked as celebrated.
    player().m_PlayerLevel -= 1;
    for (int group = 0; group < GlobalConfig::MAX_GROUP; ++group) {
        if (CurrentInventory()->GetItemProgress(group) >= 1.0f) {
            player().UnlockGroup(group);
        }
    }
    player().m_PlayerLevel += 1;
    if (c.mode == GAME_MODE::Daily) {
        DailyManager* daily = DailyManager::Instance();
        ASSERT_NE(daily, nullptr);
        // The daily level is loaded directly, so the manager's fields are set here to match the
        // arguments of `LoadDailyLevel()`.
        daily->m_CurrentDaily = 0;
        daily->m_CurrentDailyLevel = c.level;
        game().LoadDailyLevel(0, c.level);
        ASSERT_EQ(game().m_CurrentMode, GAME_MODE::Daily);
    }
    ASSERT_NE(Splash(), nullptr);
    Splash()->OnCheat();
    Seconds(2.6f);
    const std::vector<PopupName> open = Opening();
    ASSERT_FALSE(open.empty());
    // The list runs from bottom to top, so its last entry is the popup the player faces.
    EXPECT_EQ(open.back(), c.expected);
}

// The first two daily rows differ in spray level alone: at 5 the upgrade opens, at 6 the result.
// The last row has spray level 0 and still gets the result, because daily level 2 does not offer
// the upgrade.
INSTANTIATE_TEST_SUITE_P(
    Table, PopupAfterCompletion,
    ::testing::Values(NextPopupCase{GAME_MODE::Normal, 1, 0, 0, PopupName::PopupResult},
                      NextPopupCase{GAME_MODE::Normal, 3, 0, 0, PopupName::PopupUpgradeSpray},
                      NextPopupCase{GAME_MODE::Normal, 6, 3, 0, PopupName::PopupResult},
                      NextPopupCase{GAME_MODE::Normal, 12, 0, 6, PopupName::PopupResult},
                      NextPopupCase{GAME_MODE::Daily, 3, 0, 5, PopupName::PopupUpgradeSpray},
                      NextPopupCase{GAME_MODE::Daily, 3, 0, 6, PopupName::PopupResult},
                      NextPopupCase{GAME_MODE::Daily, 2, 0, 0, PopupName::PopupResult}));

} // namespace
} // namespace spritz
