/*
 * Checks the in-game HUD as BuildHud assembles it: level caption, progress text and bar, key
 * icons, cheer banners and the tutorial hint. The fixture builds and shows the HUD, then runs two
 * frames so that every test starts from a HUD at rest. Tests change the player record or call the
 * HUD directly, then read back texts, fills, pending triggers and running tweens. Some results are
 * read at once and others after a set number of frames, and that difference is often the point of
 * the test.
 */
#include "game/ui/UIIngame.hpp"

#include "UiTestScene.hpp"
#include "engine/flow/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/scene/HudBuilder.hpp"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace spritz::testing {
namespace {

// The HUD as the game builds it, on a canvas with a player record.
class UIIngameTest : public UiTestScene {
  protected:
    // The HUD is built before Wake because the canvas collects its popups on waking, and ShowPopup
    // needs to find this one among them.
    void SetUp() override {
        UiTestScene::SetUp();
        hud = BuildHud(canvas, theme);
        ingame = hud.ingame;
        Wake();
        manager->ShowPopup(PopupName::PopupIngame, false);
        Step(); // Start: the tutorial follows "first_time"
        // The cheer cases that expect no trigger need this frame: a leftover "idle" would read as
        // pending.
        Step(); // the "idle" of the first refresh is spent
    }
    bool KeyShown(std::size_t i) const { return ingame->m_Keys[i]->gameObject().activeSelf(); }
    // A trigger is pending from the moment it is set until the animator takes it in a frame, so
    // this has to be asked before the next Step.
    bool Pending(engine::Animator* banner, const char* trigger) const {
        return banner->IsTriggerPending(trigger);
    }

    PlayerInfo& player = runtime.scene().CreateObject("Player").AddComponent<PlayerInfo>();
    Hud hud;
    UIIngame* ingame = nullptr;
};

TEST_F(UIIngameTest, BuilderWiresEveryField) {
    EXPECT_NE(ingame->m_TextLevel, nullptr);
    EXPECT_NE(ingame->m_TextProgress, nullptr);
    EXPECT_NE(ingame->m_ProgressBar, nullptr);
    EXPECT_NE(ingame->m_Tutorial, nullptr);
    EXPECT_EQ(ingame->m_Keys.size(), 3u);
    EXPECT_EQ(ingame->m_BlackKeys.size(), 3u);
    EXPECT_NE(ingame->m_Cool, nullptr);
    EXPECT_NE(ingame->m_Great, nullptr);
    EXPECT_NE(ingame->m_Perfect, nullptr);
    // Stops the test on null, since the next line goes through the pointer.
    ASSERT_NE(hud.aimCircle, nullptr);
    EXPECT_FALSE(hud.aimCircle->gameObject().activeSelf()) << "the spray shows it";
}

TEST_F(UIIngameTest, SetLevelShowsTheCaptionAndResetsTheProgressText) {
    // Moves the text away from 0% first, so that the 0% below can only come from SetLevel.
    ingame->SetProgress(0.4f);
    ingame->SetLevel(12);
    EXPECT_EQ(ingame->m_TextLevel->text(), "ID_LEVEL12") << "the key's text (here the key) then the number";
    EXPECT_EQ(ingame->m_TextProgress->text(), "0%");
}

// Text and fill are expected separately because they are limited differently: -0.257 reads -25%
// over an empty bar, and 1.3 gives the completion text over a bar of exactly 1.
struct ProgressCase {
    const char* what;
    float progress;
    std::string text;
    float fill;
};

class ProgressTest : public UIIngameTest, public ::testing::WithParamInterface<ProgressCase> {};

// The percentage is cut towards zero and not rounded: 99.9 shows 99% and -25.7 shows -25%. The
// completion text therefore appears only from 1.0 up.
TEST_P(ProgressTest, ShowsTheTruncatedPercentageOrTheCompletionText) {
    ingame->SetProgress(GetParam().progress);
    EXPECT_EQ(ingame->m_TextProgress->text(), GetParam().text);
    EXPECT_FLOAT_EQ(ingame->m_ProgressBar->fillAmount(), GetParam().fill);
}

// As floats, 0.42 and 0.57 lie slightly below their decimal values, so cutting them off exactly
// would give 41 and 56; the text must still read 42 and 57. Not-a-number shows 0%, and a value far
// outside the integer range stops at -1000000000%.
INSTANTIATE_TEST_SUITE_P(
    , ProgressTest,
    ::testing::Values(ProgressCase{"Start", 0.0f, "0%", 0.0f}, ProgressCase{"Half", 0.5f, "50%", 0.5f},
                      ProgressCase{"FloatShareKeepsItsWholePercent", 0.42f, "42%", 0.42f},
                      ProgressCase{"AnotherFloatShare", 0.57f, "57%", 0.57f},
                      ProgressCase{"AlmostDoneTruncates", 0.999f, "99%", 0.999f},
                      ProgressCase{"Done", 1.0f, "ID_COMPLETED", 1.0f},
                      ProgressCase{"AboveOneIsDone", 1.3f, "ID_COMPLETED", 1.0f},
                      // No lower clamp: the text shows it; the bar's image cannot go below empty.
                      ProgressCase{"NegativePassesThrough", -0.257f, "-25%", 0.0f},
                      ProgressCase{"NotANumberShowsZero", std::numeric_limits<float>::quiet_NaN(), "0%",
                                   0.0f},
                      ProgressCase{"HugeNegativeDoesNotOverflow", -1.0e30f, "-1000000000%", 0.0f}),
    [](const auto& test) { return std::string{test.param.what}; });

TEST_F(UIIngameTest, TheDeveloperPlayTimeFollowsTheCompletionText) {
    GlobalConfig::isDebugPlayTime = true;
    ingame->SetProgress(1.0f);
    // The flag is static, so it is put back right after the one call that needs it. Left on, it
    // would add the time to the completion text of later tests.
    GlobalConfig::isDebugPlayTime = false;
    EXPECT_EQ(ingame->m_TextProgress->text(), "ID_COMPLETED time:0s")
        << "no level controller: no time played";
    ingame->SetProgress(1.0f);
    EXPECT_EQ(ingame->m_TextProgress->text(), "ID_COMPLETED");
}

TEST_F(UIIngameTest, KeyIconsFollowTheKeyCountAtEveryRefresh) {
    player.m_Key = 2;
    ingame->Refresh();
    EXPECT_TRUE(KeyShown(0));
    EXPECT_TRUE(KeyShown(1));
    EXPECT_FALSE(KeyShown(2));
}

TEST_F(UIIngameTest, GetKeyPosIsTheNextIconOrTheMiddleOfAFullRow) {
    // Indexed by the number of keys. With 0 to 2 keys the next free icon has the same index as the
    // count; with 3 there is no next one and the middle icon, 1, stands in.
    const std::array<std::size_t, 4> expected = {0, 1, 2, 1};
    for (int keys = 0; keys <= 3; ++keys) {
        player.m_Key = keys;
        EXPECT_EQ(ingame->GetKeyPos(), ingame->m_Keys[expected[static_cast<std::size_t>(keys)]])
            << keys << " keys";
    }
}

// The count before the pickup is the index of the icon that pops: with one key held, icon 1 and
// its black counterpart move. Icon 0 was lit earlier and stays still.
TEST_F(UIIngameTest, CollectingTheSecondKeyPopsOnlyIconOne) {
    player.m_Key = 1;
    ingame->Refresh();
    ingame->OnKeyCollected();
    EXPECT_EQ(player.m_Key, 2);
    EXPECT_TRUE(KeyShown(0));
    EXPECT_TRUE(KeyShown(1));
    EXPECT_FALSE(KeyShown(2));
    EXPECT_FALSE(engine::Tweens::IsTweening(ingame->m_Keys[0]->gameObject()));
    EXPECT_FALSE(engine::Tweens::IsTweening(ingame->m_BlackKeys[0]->gameObject()));
    EXPECT_TRUE(engine::Tweens::IsTweening(ingame->m_Keys[1]->gameObject()));
    EXPECT_TRUE(engine::Tweens::IsTweening(ingame->m_BlackKeys[1]->gameObject()));
    Step(6);
    EXPECT_GT(ingame->m_Keys[1]->transform().localScale().x, 1.05f) << "grows first";
    // 18 frames after the pickup the scale must be back at 1.0, or each further pop would start
    // from a different size.
    Step(12);
    EXPECT_FLOAT_EQ(ingame->m_Keys[1]->transform().localScale().x, 1.0f) << "and settles back";
}

// Three is the upper limit: the count is not raised, and no icon pops for a key that has no place
// in the row.
TEST_F(UIIngameTest, AFourthKeyKeepsThreeAndPopsNothing) {
    player.m_Key = 3;
    ingame->Refresh();
    ingame->OnKeyCollected();
    EXPECT_EQ(player.m_Key, 3);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(KeyShown(i));
        EXPECT_FALSE(engine::Tweens::IsTweening(ingame->m_Keys[i]->gameObject()));
    }
}

struct CheerCase {
    int type;
    std::array<const char*, 3> triggers; // cool, great, perfect; null: none
};

class CheerTest : public UIIngameTest, public ::testing::WithParamInterface<CheerCase> {};

// No frame is stepped between the cheer and the checks, because the animators would use up the
// triggers.
TEST_P(CheerTest, FiresActionOnOneBannerAndIdleOnTheOthers) {
    ingame->Cheering(GetParam().type);
    const std::array<engine::Animator*, 3> banners = {ingame->m_Cool, ingame->m_Great, ingame->m_Perfect};
    for (std::size_t i = 0; i < banners.size(); ++i) {
        const char* expected = GetParam().triggers[i];
        // The null test comes first, since a std::string must not be built from a null pointer.
        EXPECT_EQ(Pending(banners[i], "action"), expected != nullptr && std::string{expected} == "action")
            << i;
        EXPECT_EQ(Pending(banners[i], "idle"), expected != nullptr && std::string{expected} == "idle") << i;
    }
}

// Types 0 to 2 pick the banner. Outside that range nothing is triggered, not even "idle".
INSTANTIATE_TEST_SUITE_P(, CheerTest,
                         ::testing::Values(CheerCase{0, {"action", "idle", "idle"}},
                                           CheerCase{1, {"idle", "action", "idle"}},
                                           CheerCase{2, {"idle", "idle", "action"}},
                                           CheerCase{5, {nullptr, nullptr, nullptr}},
                                           CheerCase{-1, {nullptr, nullptr, nullptr}}));

// One frame turns the trigger into the Action state. The return to Idle needs no further call.
TEST_F(UIIngameTest, ACheerPlaysAndComesBackToRest) {
    ingame->Cheering(2);
    Step();
    EXPECT_EQ(ingame->m_Perfect->currentStateName(), "Action");
    Step(120);
    EXPECT_EQ(ingame->m_Perfect->currentStateName(), "Idle");
}

TEST_F(UIIngameTest, TheTutorialFadesOutOnceInAboutHalfASecond) {
    engine::GameObject& tutorial = ingame->m_Tutorial->gameObject();
    ASSERT_TRUE(tutorial.activeSelf()) << "\"first_time\" reads 0";
    ingame->HideTutorial();
    Step(15);
    EXPECT_TRUE(tutorial.activeSelf());
    EXPECT_LT(ingame->m_Tutorial->alpha(), 0.6f);
    // Sent 15 frames into the fade. Had it started the fade anew, only the 20 frames below would
    // be left to finish it in.
    ingame->HideTutorial(); // no second fade from the start
    Step(20);
    EXPECT_FALSE(tutorial.activeSelf());
    // Stays true after the fade has ended, so it means that hiding was requested, not that a fade
    // is running.
    EXPECT_TRUE(ingame->m_FadingTutorial);
}

// Closing the HUD five frames in interrupts the fade. The hint must then be off at the next
// showing, not half transparent.
TEST_F(UIIngameTest, AHintCutOffMidFadeIsGoneWhenTheHudComesBack) {
    ingame->HideTutorial();
    Step(5);
    manager->HidePopup(PopupName::PopupIngame);
    Step(40);
    manager->ShowPopup(PopupName::PopupIngame);
    EXPECT_FALSE(ingame->m_Tutorial->gameObject().activeSelf());
}

// The fill is as wide as its share of the bar but never narrower than the bar is high, which
// leaves room for the rounded ends. At 0.5 it is half the bar; at 0.02 it is the bar's height. At
// 0 it keeps that width and the image is disabled instead.
TEST_F(UIIngameTest, TheBarShowsItsFillByWidthAndKeepsItsRoundedEnds) {
    engine::RectTransform& fill = ingame->m_ProgressBar->rectTransform();
    const engine::UiRect bar = fill.parentRect()->rect();
    struct Case {
        float progress;
        float width;
        bool drawn;
    };
    for (const Case& c : {Case{0.5f, 0.5f * bar.width, true}, Case{1.0f, bar.width, true},
                          Case{0.02f, bar.height, true}, Case{0.0f, bar.height, false}}) {
        ingame->SetProgress(c.progress);
        Step();
        EXPECT_FLOAT_EQ(fill.rect().width, c.width) << c.progress;
        EXPECT_EQ(ingame->m_ProgressBar->enabled(), c.drawn) << c.progress;
    }
}

// Built on the plain scene because the stored value must be written before the HUD starts, and the
// HUD fixture has already run that start in its SetUp.
class FirstTimeTest : public UiTestScene {};

TEST_F(FirstTimeTest, ANonZeroFirstTimeHidesTheHint) {
    engine::Prefs::SetInt("first_time", 1);
    const Hud hud = BuildHud(canvas, theme);
    Wake();
    manager->ShowPopup(PopupName::PopupIngame, false);
    Step();
    EXPECT_FALSE(hud.ingame->m_Tutorial->gameObject().activeSelf());
}

} // namespace
} // namespace spritz::testing
