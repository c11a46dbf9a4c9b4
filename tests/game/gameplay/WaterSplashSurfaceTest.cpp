// Start-up, dirt counting, progress, finish and shine of the cleaning surface.
#include "engine/store/Prefs.hpp"
#include "game/core/KeyString.hpp"
#include "tests/game/gameplay/WaterSplashTestSupport.hpp"

#include <limits>

namespace spritz {
namespace {

using test::SplashFixture;

// An untouched mask is opaque green and a cleaned one is white with zero alpha. kWater below is
// the same clean value as floats, in the form that Circle takes.
constexpr engine::Color32 kCleanMask{255, 255, 255, 0};
const engine::Color kWater{1.0f, 1.0f, 1.0f, 0.0f};

// Compares every texel exactly, so a single partly cleaned one fails the check. A texture without
// texels would pass.
bool AllPixels(const engine::Texture2D& texture, engine::Color32 value) {
    const auto& pixels = texture.GetPixels32();
    return std::all_of(pixels.begin(), pixels.end(), [value](engine::Color32 p) { return p == value; });
}

using WaterSplashSurface = SplashFixture;

TEST_F(WaterSplashSurface, StartGivesEverySurfaceADirtyMaskAndCountsTheDirt) {
    MakeLevel();
    engine::GameObject& first = AddSurface(-1.0f, Target(8, 4, 10));
    engine::GameObject& second = AddSurface(1.0f, Target(6, 6, 36));
    // Hidden before start-up on purpose, to show that its dirt is still counted and that it gets
    // shown.
    second.SetActive(false);
    Step();

    // The target is the sum over both surfaces: 10 + 36.
    EXPECT_EQ(splash->m_Target, 46);
    EXPECT_EQ(splash->m_Count, 0);
    ASSERT_EQ(splash->m_MaskTexture.size(), 2u);
    EXPECT_EQ(splash->m_MaskTexture[0]->width(), 8);
    EXPECT_EQ(splash->m_MaskTexture[1]->height(), 6);
    for (const auto& mask : splash->m_MaskTexture) {
        EXPECT_TRUE(AllPixels(*mask, {0, 255, 0, 255}));
    }
    EXPECT_EQ(splash->m_TargetArray[1], splash->m_TargetTexture[1]->GetPixels32());
    EXPECT_EQ(splash->m_Flag, (std::vector<bool>{true, true}));
    // The mask goes on the renderer's own material, never the shared one.
    auto* renderer = first.GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->material().GetTexture("_MaskTex"), splash->m_MaskTexture[0]);
    EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_MaskTex"), nullptr);
    EXPECT_TRUE(second.activeSelf()); // CheckLevel shows every surface
    EXPECT_EQ(splash->m_WaterTransform, &water->transform());
    ASSERT_EQ(links->streamColors.size(), 1u);
    EXPECT_EQ(links->streamColors[0], engine::Color::White());
}

// Only a setting of exactly 1 selects the hard threshold. 0, 2 and a missing setting keep the
// normal one. Both thresholds are set before Step because start-up makes the choice and stores it
// in m_PercentToFinish.
TEST_F(WaterSplashSurface, HardLevelSettingPicksTheThreshold) {
    const struct {
        std::optional<std::int64_t> setting;
        float threshold;
    } cases[] = {{1, 0.5f}, {0, 0.9f}, {2, 0.9f}, {std::nullopt, 0.9f}};
    for (const auto& c : cases) {
        links->hardLevel = c.setting;
        MakeQuadLevel();
        splash->m_PercentToFinish = 0.9f;
        splash->m_PercentToFinishHard = 0.5f;
        Step();
        // The -1 only labels the missing setting in a failure message.
        EXPECT_FLOAT_EQ(splash->m_PercentToFinish, c.threshold) << c.setting.value_or(-1);
        scene().Destroy(*level);
        Step();
    }
}

// The finish needs a share above the threshold, not equal to it. With 100 dirt texels, 99 is
// reported as exactly 1.0 and play goes on, while 100 is reported above 1 and ends the level.
TEST_F(WaterSplashSurface, ShareEqualToTheThresholdDoesNotFinish) {
    MakeQuadLevel(10, 10, 100);
    Step();
    splash->m_Count = 99;
    Step();
    EXPECT_FALSE(splash->m_bFinish);
    // The first Step, with nothing cleaned, sent no report, so this is the only one.
    ASSERT_EQ(links->scores.size(), 1u);
    EXPECT_FLOAT_EQ(links->scores[0], 1.0f);
    EXPECT_EQ(links->Count("OnLevelComplete"), 0);

    splash->m_Count = 100;
    Step();
    EXPECT_TRUE(splash->m_bFinish);
    EXPECT_GT(links->scores.back(), 1.0f); // the finishing report is above 1
    EXPECT_EQ(links->Count("OnLevelComplete"), 1);
    EXPECT_EQ(links->Count("HideAim"), 1);
    EXPECT_TRUE(AllPixels(*splash->m_MaskTexture[0], kCleanMask));
    // Further frames at a full count must not complete the level again.
    Step(5);
    EXPECT_EQ(links->Count("OnLevelComplete"), 1);
}

TEST_F(WaterSplashSurface, FinishStoresTheNextLevelOfItsMode) {
    for (const test::StoreByModeCase& c : test::kStoreByModeCases) {
        engine::Prefs::Use(nullptr);
        links->calls.clear();
        test::AnswerLevelsOf(*links, c);
        MakeQuadLevel(4, 4, 16);
        Step();
        // OnCheat finishes within the call itself, so the stored values can be checked without
        // another Step.
        splash->OnCheat();
        test::ExpectStoredByMode(*links, c);
        scene().Destroy(*level);
        Step();
    }
}

// The finish must overwrite a mask that is already partly cleaned, soft edge included, and leave
// each texel at the exact clean value. A second call must not complete the level again.
TEST_F(WaterSplashSurface, CheatCleansEverythingOnceAndIsIgnoredAfterwards) {
    MakeQuadLevel(32, 32, 500);
    splash->m_SoftEdge = 0.5f;
    Step();
    splash->Circle(0, *splash->m_MaskTexture[0], 10, 10, 6, kWater);
    // Makes sure the stamp really cleaned something; otherwise the finish would start from an
    // untouched mask.
    ASSERT_GT(splash->m_Count, 0);
    splash->OnCheat();
    EXPECT_TRUE(splash->m_bFinish);
    EXPECT_TRUE(AllPixels(*splash->m_MaskTexture[0], kCleanMask));
    splash->OnCheat();
    EXPECT_EQ(links->Count("OnLevelComplete"), 1);
}

// Each stamp adds one frame of 1/60 s to timeVibrate, and passing 0.3 s gives one vibration and
// restarts the timer. The pulses stop once 96 of the 100 dirt texels are clean.
TEST_F(WaterSplashSurface, VibrationPacesStampsAndStopsAt96Percent) {
    MakeQuadLevel(10, 10, 100);
    Step();
    // Stamps far outside the mask run the timer without changing m_Count, so the test alone
    // controls the progress. The result is the running total of vibrations, not the number caused
    // by this call.
    auto stampOffTheMask = [this](int stamps) {
        for (int i = 0; i < stamps; ++i) {
            splash->Circle(0, *splash->m_MaskTexture[0], -50, -50, 2, kWater);
        }
        return links->Count("VibrateHeavy");
    };
    EXPECT_EQ(stampOffTheMask(17), 0);                        // 0.28 s of frame time
    EXPECT_EQ(stampOffTheMask(2), 1);                         // 0.32 s: past 0.3 s
    // 18 frames are 0.3 s almost exactly, so rounding decides whether the 18th or the 19th stamp
    // vibrates. One frame may therefore be left on the timer.
    EXPECT_LE(splash->timeVibrate, engine::Time::kFixedStep); // the pacing starts over
    splash->m_Count = 95;
    EXPECT_EQ(stampOffTheMask(19), 2);
    splash->m_Count = 96;
    // 60 stamps are a full second, enough for several more pulses, so an unchanged total of 2
    // shows that they have stopped.
    EXPECT_EQ(stampOffTheMask(60), 2);
}

// With a target of 0 there is no share to work out, so the level must neither report, finish nor
// vibrate. The 40 stamps last about 0.67 s, well past the 0.3 s pacing, so the silence is not just
// a matter of too few stamps.
TEST_F(WaterSplashSurface, LevelWithoutDirtNeverReportsOrVibrates) {
    MakeQuadLevel(8, 8, 0);
    Step();
    for (int i = 0; i < 40; ++i) {
        splash->Circle(0, *splash->m_MaskTexture[0], 4, 4, 3, kWater);
    }
    Step(3);
    EXPECT_EQ(splash->m_Target, 0);
    EXPECT_FALSE(splash->m_bFinish);
    EXPECT_TRUE(links->scores.empty());
    EXPECT_EQ(links->Count("VibrateHeavy"), 0);
}

TEST_F(WaterSplashSurface, ShineSweepsTheFinalObjectsAndEnds) {
    MakeQuadLevel();
    splash->shiningTime = 0.5f;
    Step();
    auto& material =
        level->transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>()->material();
    splash->OnCheat();
    // The width is set inside OnCheat, before any frame has passed.
    EXPECT_FLOAT_EQ(material.GetFloat("_Width"), 0.3f);
    // 15 frames are 0.25 s, half of shiningTime. The bounds are loose, so a frame more or less
    // does not matter.
    Step(15);
    const float halfway = material.GetFloat("_TimeController");
    EXPECT_GT(halfway, 0.4f);
    EXPECT_LT(halfway, 0.7f);
    // 35 frames in all are about 0.58 s, past the 0.5 s sweep. The controller stays at 1 and the
    // width remains for a while, going to 0 only later.
    Step(20);
    EXPECT_FLOAT_EQ(material.GetFloat("_TimeController"), 1.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Width"), 0.3f);
    Step(60);
    EXPECT_FLOAT_EQ(material.GetFloat("_Width"), 0.0f);
}

TEST_F(WaterSplashSurface, ColourLevelWaterTakesTheFirstFinalObjectsColour) {
    MakeQuadLevel();
    // Set before Step, because start-up is when the water gets its colour. Without this flag it
    // would be white.
    splash->m_IsColorLevel = true;
    const engine::Color pink{1.0f, 0.4f, 0.6f, 1.0f};
    splash->m_FinalObject[0]->GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetColor("_Color",
                                                                                               pink);
    Step();
    ASSERT_EQ(links->streamColors.size(), 1u);
    EXPECT_EQ(links->streamColors[0], pink);
}

TEST_F(WaterSplashSurface, MasksGoWithTheLevelObject) {
    MakeQuadLevel();
    Step();
    // The mask is also set on the renderer's material, so it expires only when both the level and
    // that material have let go of it.
    std::weak_ptr<engine::Texture2D> mask = splash->m_MaskTexture[0];
    scene().Destroy(*level);
    Step();
    EXPECT_TRUE(mask.expired());
}

// Disabling drops the masks at once, without a Step, and enabling again does not bring them back.
// The stream can still hit the surface afterwards, but the hits find nothing to clean and the
// count stays at 0.
TEST_F(WaterSplashSurface, DisablingReleasesTheMasksAndLaterHitsAreHarmless) {
    MakeQuadLevel();
    Step();
    std::weak_ptr<engine::Texture2D> mask = splash->m_MaskTexture[0];
    splash->SetEnabled(false);
    EXPECT_TRUE(mask.expired());
    splash->SetEnabled(true);
    engine::Input::PressPointer(ScreenOf({0.0f, 0.0f, 0.0f}) - engine::Vec2(0.0f, kScreenHeight / 6));
    Step(3);
    EXPECT_GT(links->Count("SprayOn"), 0); // the stream hit the surface
    EXPECT_EQ(splash->m_Count, 0);
}

} // namespace
} // namespace spritz
