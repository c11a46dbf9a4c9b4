// The backdrop drawn as a grid of coloured vertices: every pixel within a
// step or two of the exact backdrop (its gradient's formula, or its picture
// sampled bilinearly), and the grid as coarse as that allows.
#include "engine/render/BackdropGrid.hpp"
#include "tests/engine/render/GlTestContext.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace engine {
namespace {

using testing::GlTestContext;

// A still picture like the game's: a vertical gradient with a glow in the middle.
std::shared_ptr<Texture2D> SmoothPicture() {
    auto picture = std::make_shared<Texture2D>(64, 256);
    std::vector<Color32> pixels;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float v = static_cast<float>(y) / 255.0f;
            // Runs from 1 at the left and right edges to nearly 0 in the middle, so in the top row
            // blue goes from 0.3 at the sides to about 0.8 at the centre.
            const float across = std::abs(static_cast<float>(x) / 63.0f - 0.5f) * 2.0f;
            pixels.push_back(Color32::FromColor(
                {1.0f, 0.6f + 0.3f * v, 0.3f + 0.5f * v * (1.0f - across * across), 1.0f}));
        }
    }
    picture->SetPixels32(pixels);
    picture->Apply();
    return picture;
}

// A picture no coarse grid can follow: squares of black and white.
std::shared_ptr<Texture2D> Checkers() {
    auto picture = std::make_shared<Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Each square is a single texel, so neighbours differ by the full 255 and the blend
            // between them turns sharply at every texel centre.
            const std::uint8_t v = (x + y) % 2 == 0 ? 255 : 0;
            picture->SetPixel32(x, y, {v, v, v, 255});
        }
    }
    picture->Apply();
    return picture;
}

// A null picture selects the gradient, which is the case that also gets a glow.
struct Look {
    const char* what;
    std::shared_ptr<Texture2D> picture;
    float glow;
};

TEST(BackdropTest, EveryPixelIsWithinTwoStepsOfTheExactBackdrop) {
    REQUIRE_GL();
    constexpr int kWidth = 270;
    constexpr int kHeight = 480;
    for (const Look& look : {Look{"gradient", nullptr, 0.1f}, Look{"picture", SmoothPicture(), 0.0f}}) {
        SCOPED_TRACE(look.what);
        Scene scene;
        auto& camera = scene.CreateObject("Camera").AddComponent<Camera>();
        auto& backdrop = scene.CreateObject("Background").AddComponent<BackgroundRenderer>();
        backdrop.glow = look.glow;
        backdrop.picture = look.picture;
        const std::vector<Color32> pixels =
            GlTestContext::Get().renderer->RenderCameraToPixels(camera, kWidth, kHeight);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
        int worst = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Half a pixel is added because a pixel's colour belongs to its centre: column 0
                // of 270 is at 0.5 / 270, not at 0.
                const Vec2 uv((static_cast<float>(x) + 0.5f) / kWidth,
                              (static_cast<float>(y) + 0.5f) / kHeight);
                // Rounded to bytes like the drawn pixel, so the difference counts in steps of one
                // 8-bit level.
                const Color32 exact = Color32::FromColor(BackdropColor(backdrop, uv, kWidth, kHeight));
                const Color32 drawn = pixels[static_cast<std::size_t>(x + y * kWidth)];
                // The byte channels widen to int before subtracting, so a negative difference does
                // not wrap. Alpha is not compared.
                worst = std::max({worst, std::abs(exact.r - drawn.r), std::abs(exact.g - drawn.g),
                                  std::abs(exact.b - drawn.b)});
            }
        }
        EXPECT_LE(worst, 2);
    }
}

// Looks at the grid's size alone, with no scene or camera. The gradient has to manage with at most
// 32 * 64 = 2048 cells, while the checkers have to use 8192.
TEST(BackdropTest, TheGridIsCoarseWhereTheBackdropIsSmoothAndFineWhereItIsNot) {
    BackgroundRenderer gradient;
    const BackdropGrid smooth = BuildBackdropGrid(gradient, 1080, 1920);
    EXPECT_LE(smooth.columns * smooth.rows, 32 * 64) << smooth.columns << " x " << smooth.rows;
    // Neighbouring cells share their corner vertices, and each cell takes two triangles of three
    // indices: a grid of 2 by 3 cells would have 3 * 4 = 12 vertices and 36 indices.
    EXPECT_EQ(smooth.vertices.size(), static_cast<std::size_t>((smooth.columns + 1) * (smooth.rows + 1)));
    EXPECT_EQ(smooth.indices.size(), static_cast<std::size_t>(smooth.columns * smooth.rows * 6));

    BackgroundRenderer checkers;
    checkers.picture = Checkers();
    const BackdropGrid sharp = BuildBackdropGrid(checkers, 1080, 1920);
    // Only the product is checked, so a failure here can mean a change in either count.
    EXPECT_EQ(sharp.columns * sharp.rows, 64 * 128) << "the finest grid tried";
}

TEST(BackdropTest, ThePictureWinsOverTheGradientAndIsOpaque) {
    BackgroundRenderer backdrop;
    // One colour throughout makes the result independent of where it is sampled, and the zero
    // alpha shows that the picture's own alpha is not passed on: 0 goes in and 255 is expected
    // back.
    backdrop.picture = std::make_shared<Texture2D>(2, 2, Color32{10, 20, 30, 0});
    const Color c = BackdropColor(backdrop, {0.3f, 0.7f}, 100, 100);
    EXPECT_EQ(Color32::FromColor(c), (Color32{10, 20, 30, 255}));
}

} // namespace
} // namespace engine
