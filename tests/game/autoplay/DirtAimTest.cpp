#include "game/autoplay/DirtAim.hpp"

#include "engine/physics/Physics.hpp"
#include "game/gameplay/WaterSplash_ColorMode.hpp"
#include "tests/game/gameplay/WaterSplashTestSupport.hpp"

#include <gtest/gtest.h>

namespace spritz::test {
namespace {

class DirtAimTest : public SplashFixture {
  protected:
    DirtAimSearch WholeScreen() const {
        DirtAimSearch search;
        search.screenSize = {kScreenWidth, kScreenHeight};
        search.step = 8.0f;
        search.max = search.screenSize;
        return search;
    }

    // The texture coordinate the stream would hit at that screen point.
    engine::Vec2 UvAt(engine::Vec2 screen) const {
        engine::RaycastHit hit;
        EXPECT_TRUE(engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit));
        return hit.textureCoord;
    }

    // A 64 x 64 target whose right half (u >= 0.5) is dirt.
    static std::shared_ptr<engine::Texture2D> RightHalfDirty() {
        auto target = Target(64, 64, 0);
        for (int y = 0; y < 64; ++y) {
            for (int x = 32; x < 64; ++x) {
                target->SetPixel32(x, y, {255, 255, 255, 255});
            }
        }
        return target;
    }
};

TEST_F(DirtAimTest, AimsAtTheDirtyPartOfTheSurface) {
    MakeLevel();
    AddSurface(0.0f, RightHalfDirty());
    Step();
    const auto aim = FindDirtAim(*splash, *camera, WholeScreen());
    ASSERT_TRUE(aim.has_value());
    EXPECT_GT(aim->score, 0);
    EXPECT_GE(UvAt(aim->screen).x, 0.5f);
    EXPECT_EQ(ScoreAim(*splash, *camera, aim->screen), aim->score);
}

TEST_F(DirtAimTest, FindsNothingOnceTheDirtIsWashedOrOutOfSight) {
    MakeLevel();
    AddSurface(0.0f, RightHalfDirty());
    Step();
    // Off the object, nothing scores.
    EXPECT_EQ(ScoreAim(*splash, *camera, {5.0f, 5.0f}), 0);
    // A search box over the clean half, further from the dirt than the brush
    // reaches (20 texels of 64 on a 332-pixel quad), finds nothing.
    DirtAimSearch leftOnly = WholeScreen();
    const engine::Vec2 centre = ScreenOf({0.0f, 0.0f, 0.0f});
    const bool uGrowsRight = UvAt(centre + engine::Vec2{60.0f, 0.0f}).x > 0.5f;
    (uGrowsRight ? leftOnly.max.x : leftOnly.min.x) = centre.x + (uGrowsRight ? -120.0f : 120.0f);
    EXPECT_FALSE(FindDirtAim(*splash, *camera, leftOnly).has_value());
    // Washed: nothing left anywhere.
    splash->RemoveMask();
    EXPECT_FALSE(FindDirtAim(*splash, *camera, WholeScreen()).has_value());
}

TEST_F(DirtAimTest, OnAPaintLevelAimsAtDirtNotYetPaintedOver) {
    auto& paint = MakeLevel<WaterSplash_ColorMode>();
    paint.m_BrushSize = 6;
    AddSurface(0.0f, RightHalfDirty());
    Step();
    const auto aim = FindDirtAim(paint, *camera, WholeScreen());
    ASSERT_TRUE(aim.has_value());
    EXPECT_GE(UvAt(aim->screen).x, 0.5f);
    // Painted over (the layer still shows colour, the targets are used up): nothing is left.
    for (int y = 0; y < 64; y += 4) {
        for (int x = 32; x < 64; x += 4) {
            paint.Circle(0, *paint.m_MaskTexture[0], x, y, 6, {1.0f, 0.0f, 0.0f, 1.0f});
        }
    }
    EXPECT_EQ(paint.m_Count, paint.m_Target);
    EXPECT_FALSE(FindDirtAim(paint, *camera, WholeScreen()).has_value());
}

TEST_F(DirtAimTest, NearSearchStaysWithinItsRadius) {
    MakeQuadLevel();
    Step();
    const engine::Vec2 around = ScreenOf({0.5f, 0.5f, 0.0f});
    const auto aim = FindDirtAimNear(*splash, *camera, WholeScreen(), around, 30.0f);
    ASSERT_TRUE(aim.has_value());
    EXPECT_LE(std::abs(aim->screen.x - around.x), 30.0f);
    EXPECT_LE(std::abs(aim->screen.y - around.y), 30.0f);
}

} // namespace
} // namespace spritz::test
