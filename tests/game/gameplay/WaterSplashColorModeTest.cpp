// The paint surface: its layers, the colour of each press, progress and the
// finish that agree, the finish stored by game mode, and the shine.
#include "engine/core/Random.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/KeyString.hpp"
#include "game/gameplay/WaterSplash_ColorMode.hpp"
#include "tests/game/gameplay/WaterSplashTestSupport.hpp"

namespace spritz {
namespace {

// Both colours use only 0 and 1 in their channels, so they turn into bytes without rounding and
// can be compared exactly.
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Fixture for the paint surface. A test builds the level, adjusts its fields, and then calls Step,
// because the first Step runs the level's start-up. Values meant for start-up must therefore be
// set before that Step. Counts and colours that stand in for play are set after it.
class WaterSplashColorMode : public test::SplashFixture {
  protected:
    // Builds a w by h surface with the given number of dirt texels, but does not step the scene.
    // The brush size has to be set here because a newly created component has 0.
    WaterSplash_ColorMode& MakePaintLevel(int w, int h, int dirt) {
        auto& paint = MakeLevel<WaterSplash_ColorMode>();
        paint.m_ColorList = {kRed, kBlue};
        paint.m_BrushSize = 3;
        AddSurface(0.0f, Target(w, h, dirt));
        return paint;
    }
};

// The hard level is switched on with a threshold of 0.2 to show that a paint level ignores it: the
// threshold is still 0.99 after start-up.
TEST_F(WaterSplashColorMode, StartGivesEverySurfaceAClearPaintLayerAndLeavesTheWater) {
    WaterSplash_ColorMode& paint = MakePaintLevel(8, 4, 10);
    links->hardLevel = 1;
    paint.m_PercentToFinishHard = 0.2f;
    Step();
    EXPECT_EQ(paint.m_Target, 10);
    ASSERT_EQ(paint.m_MaskTexture.size(), 1u);
    const auto& pixels = paint.m_MaskTexture[0]->GetPixels32();
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](engine::Color32 p) {
        return p == engine::Color32{0, 0, 0, 0};
    }));
    auto* renderer = paint.m_ObjectList[0]->GetComponent<engine::MeshRenderer>();
    // The layer belongs under _ColorTex. _MaskTex must stay empty here, unlike on the cleaning
    // surface, which puts its mask there.
    EXPECT_EQ(renderer->material().GetTexture("_ColorTex"), paint.m_MaskTexture[0]);
    EXPECT_EQ(renderer->material().GetTexture("_MaskTex"), nullptr);
    EXPECT_TRUE(links->streamColors.empty());        // the water keeps its colour
    EXPECT_FLOAT_EQ(paint.m_PercentToFinish, 0.99f); // no hard setting here
    auto& created = scene().CreateObject("Unset").AddComponent<WaterSplash_ColorMode>();
    EXPECT_EQ(created.m_BrushSize, 0); // as created: content sets it
    EXPECT_FLOAT_EQ(created.m_RotateSpeed, 70.0f);
}

TEST_F(WaterSplashColorMode, EachPressPicksAColourOfTheListAndTintsTheAim) {
    WaterSplash_ColorMode& paint = MakePaintLevel(16, 16, 256);
    Step();
    // A fixed seed makes the picks repeatable, so twelve presses either show both colours on every
    // run or on none.
    engine::Random::Seed(3);
    std::vector<engine::Color> picked;
    for (int i = 0; i < 12; ++i) {
        // An accepted press lifts the aim above the finger by a sixth of the screen height, so
        // pressing below the centre still sprays the surface.
        engine::Input::PressPointer(ScreenOf({0.0f, -0.5f, 0.0f}));
        Step();
        picked.push_back(paint.m_CurrentColor);
        // The release gets a frame of its own, so the next loop turn is a new press and picks
        // again.
        engine::Input::ReleasePointer(engine::Input::PointerPosition());
        Step();
    }
    EXPECT_NE(std::find(picked.begin(), picked.end(), kRed), picked.end());
    EXPECT_NE(std::find(picked.begin(), picked.end(), kBlue), picked.end());
    // Comparing the whole list checks the order too, and that the aim gets one colour for each
    // press and none at start-up.
    EXPECT_EQ(links->aimColors, picked);
    // The stream paints the current colour where it hits.
    EXPECT_GT(paint.m_Count, 0);
}

// The counts are written by hand against a target of 100, so each one is also the percentage. The
// finish share is 0.99: 97 reports below 1, 99 reports exactly 1 without finishing, and 100
// reports above 1 and finishes.
TEST_F(WaterSplashColorMode, ShownProgressAndTheFinishAgree) {
    WaterSplash_ColorMode& paint = MakePaintLevel(10, 10, 100);
    paint.m_PercentToFinish = 0.97f; // content's value: it does not move the finish
    Step();
    paint.m_Count = 97;
    Step();
    EXPECT_FALSE(paint.m_bFinish);
    EXPECT_LT(links->scores.back(), 1.0f);
    paint.m_Count = 99; // exactly the finish share: not yet
    Step();
    EXPECT_FALSE(paint.m_bFinish);
    EXPECT_FLOAT_EQ(links->scores.back(), 1.0f);
    // No press has picked a colour in this test, so one is set by hand. The finish fills the whole
    // layer with the current colour, which makes the expected pixels opaque blue.
    paint.m_CurrentColor = kBlue;
    paint.m_Count = 100;
    Step();
    EXPECT_TRUE(paint.m_bFinish);
    EXPECT_GT(links->scores.back(), 1.0f);
    EXPECT_EQ(links->Count("OnLevelComplete"), 1);
    EXPECT_EQ(links->Count("HideAim"), 1);
    const auto& pixels = paint.m_MaskTexture[0]->GetPixels32();
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](engine::Color32 p) {
        return p == engine::Color32{0, 0, 255, 255};
    }));
}

// The four dirt texels are x = 0 to 3 of the bottom row. Red is then written into the target copy
// at x = 4 to 7, next to the dirt and within reach of the brush.
TEST_F(WaterSplashColorMode, CountNeverPassesTheTarget) {
    WaterSplash_ColorMode& paint = MakePaintLevel(8, 8, 4);
    Step();
    // Red-only texels are not dirt: painting them counts nothing.
    for (int x = 4; x < 8; ++x) {
        paint.m_TargetArray[0][static_cast<std::size_t>(x)] = {255, 10, 10, 255};
    }
    // A radius of 3 around x = 3 covers x = 0 to 6: all four dirt texels and three red ones. The
    // second, identical stamp shows that a painted texel is not counted twice.
    paint.Circle(0, *paint.m_MaskTexture[0], 3, 0, 3, kRed);
    paint.Circle(0, *paint.m_MaskTexture[0], 3, 0, 3, kRed);
    EXPECT_EQ(paint.m_Count, 4);
    EXPECT_LE(paint.m_Count, paint.m_Target);
    EXPECT_FALSE(paint.PixelLeft(0, 0));
}

TEST_F(WaterSplashColorMode, FreedKeyHopsFliesToTheSlotAndIsPaid) {
    int stars = 0;
    // The pool entry only counts how often a star burst is asked for.
    runtime.pool().Register("EffectStar", [&stars](engine::Scene& s) -> engine::GameObject& {
        ++stars;
        return s.CreateObject("EffectStar");
    });
    WaterSplash_ColorMode& paint = MakePaintLevel(16, 16, 256);
    links->canvas = &scene().CreateObject("Canvas").AddComponent<engine::Canvas>();
    links->keyPosition = engine::Vec2(-50.0f, -80.0f);
    engine::GameObject& keys = scene().CreateObject("Key", &level->transform());
    engine::GameObject& key = scene().CreateObject("Key 1", &keys.transform());
    key.transform().SetPosition({0.0f, 0.0f, -0.3f});
    key.SetTag("Key");
    key.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    // A weak pointer can tell that the key was destroyed without keeping it alive. The plain
    // reference must not be used once the flight is over.
    std::weak_ptr<engine::GameObject> alive = key.weak();
    Step();
    engine::Input::PressPointer(ScreenOf({0.0f, 0.0f, 0.0f}) - engine::Vec2(0.0f, kScreenHeight / 6));
    Step();
    EXPECT_EQ(paint.m_KeyLeft, 0);
    EXPECT_EQ(stars, 0); // no star burst on a paint level
    engine::Input::ReleasePointer(engine::Input::PointerPosition());
    // At 60 steps a second, the press frame and these 30 come to about 0.52 s. That is past the
    // 0.4 s of hop and settling, so the key rests half a unit higher and is not yet paid.
    Step(30); // hop (0.3 s), settle (0.1 s), then the pause before the flight
    EXPECT_NEAR(key.transform().position().y, 0.5f, 1e-3f);
    EXPECT_EQ(links->Count("OnKeyCollected"), 0);
    // These frames cover the rest of the pause and the flight. The key is paid once, on arrival.
    Step(70);
    EXPECT_TRUE(alive.expired()); // gone from the slot, not left there for ever
    EXPECT_EQ(links->Count("OnKeyCollected"), 1);
}

TEST_F(WaterSplashColorMode, FinishStoresTheNextLevelOfItsMode) {
    for (const test::StoreByModeCase& c : test::kStoreByModeCases) {
        engine::Prefs::Use(nullptr);
        links->calls.clear();
        test::AnswerLevelsOf(*links, c);
        WaterSplash_ColorMode& paint = MakePaintLevel(20, 20, 16); // dirt: the bottom row's first 16
        Step();
        // A radius of 8 around x = 8 reaches all 16 dirt texels in one stamp. The share becomes 1,
        // above 0.99, and the next Step notices it and finishes the level.
        paint.Circle(0, *paint.m_MaskTexture[0], 8, 0, 8, kRed);
        Step();
        ASSERT_TRUE(paint.m_bFinish);
        test::ExpectStoredByMode(*links, c);
        // The level is removed before the next case builds its own, so two levels do not run side
        // by side.
        scene().Destroy(*level);
        Step();
    }
}

} // namespace
} // namespace spritz
