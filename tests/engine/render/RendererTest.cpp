/*
 * Draws real frames through the renderer shared by the GL tests and checks single pixels read back
 * from them. Sprites go in between BeginFrame and EndFrame, and ReadPixels follows once the frame
 * has ended. The other tests send a camera's view to a file or into a texture and check that the
 * screen does not take part. Positions count from the bottom-left corner, in the frame as well as
 * in the saved pictures.
 */
#include "GlTestContext.hpp"
#include "engine/assets/Png.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/ScreenCapture.hpp"
#include "tests/support/TempPath.hpp"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::GlTestContext;

// Takes a frame from ReadPixels, whose rows are Screen::width() long. There is no range check, so
// x and y must lie on the screen, and a picture of another size needs its own row length.
Color32 PixelAt(const std::vector<Color32>& pixels, int x, int y) {
    return pixels[static_cast<std::size_t>(x + y * Screen::width())];
}

// The corners go bottom left, bottom right, top left, top right, and the texture coordinates run
// from 0 to 1 the same way. DrawSprites takes its vertices in such groups of four.
std::vector<SpriteVertex> Quad(Vec2 min, Vec2 max, const Color& tint) {
    return {{min, {0, 0}, tint},
            {{max.x, min.y}, {1, 0}, tint},
            {{min.x, max.y}, {0, 1}, tint},
            {max, {1, 1}, tint}};
}

TEST(RendererTest, SpritesLandOnScreenPixelsFromTheBottomLeft) {
    REQUIRE_GL();
    Renderer& r = *GlTestContext::Get().renderer;
    auto texture = std::make_shared<Texture2D>(2, 1);
    // With point filtering each half of the quad is one flat colour, so the exact comparisons
    // below do not depend on blending between the two texels.
    texture->SetFilterMode(FilterMode::Point);
    texture->SetPixel32(0, 0, {255, 255, 255, 255});
    texture->SetPixel32(1, 0, {0, 255, 0, 255});
    texture->Apply();
    r.BeginFrame();
    std::vector<SpriteVertex> quads = Quad({10, 20}, {50, 40}, Color::White());
    const std::vector<SpriteVertex> half = Quad({100, 100}, {110, 110}, {1.0f, 0.0f, 0.0f, 0.5f});
    // Both quads go in with one call and share a texture, which lets them share a draw call.
    quads.insert(quads.end(), half.begin(), half.end());
    r.DrawSprites(texture, quads);
    r.EndFrame();
    EXPECT_EQ(r.stats().drawCalls, 1) << "one batch for both quads";
    const std::vector<Color32> pixels = r.ReadPixels();
    // The quad spans x 10 to 50 with its texel border at 30, so 15 falls in the white texel and 45
    // in the green one.
    EXPECT_EQ(PixelAt(pixels, 15, 30), (Color32{255, 255, 255, 255})) << "left texel";
    EXPECT_EQ(PixelAt(pixels, 45, 30), (Color32{0, 255, 0, 255})) << "right texel";
    EXPECT_EQ(PixelAt(pixels, 15, 45), (Color32{0, 0, 0, 255})) << "above the quad: the cleared screen";
    // At x = 102 the second quad, 100 to 110, still shows the white left texel, so the tint alone
    // counts: 255 * 0.5 is about 128. The green texel would have left no red.
    const Color32 blended = PixelAt(pixels, 102, 105);
    EXPECT_NEAR(blended.r, 128, 2) << "half-transparent red over black";
    EXPECT_EQ(blended.g, 0);
}

TEST(RendererTest, ScreenshotFileHoldsTheFrame) {
    REQUIRE_GL();
    Renderer& r = *GlTestContext::Get().renderer;
    r.BeginFrame();
    // Without a texture the quad shows its plain tint: 0.2, 0.4 and 0.6 times 255 give the 51, 102
    // and 153 expected below.
    r.DrawSprites(nullptr,
                  Quad({0, 0}, {static_cast<float>(Screen::width()) / 2, 30}, {0.2f, 0.4f, 0.6f, 1.0f}));
    r.EndFrame();
    const auto file = ::test_support::TempPath("spritz_renderer_shot.png");
    ASSERT_TRUE(r.SaveScreenshot(file));
    const auto image = ReadPng(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, Screen::width());
    EXPECT_EQ(image->height, Screen::height());
    const std::vector<Color32> pixels = r.ReadPixels();
    ASSERT_EQ(image->pixels.size(), pixels.size() * 4);
    // Compares raw bytes, which relies on Color32 being four bytes in the file's channel order and
    // on both sides keeping rows bottom-up.
    EXPECT_EQ(std::memcmp(image->pixels.data(), pixels.data(), image->pixels.size()), 0);
    EXPECT_EQ(PixelAt(pixels, 5, 5), (Color32{51, 102, 153, 255}));
    EXPECT_FALSE(r.SaveScreenshot(::test_support::TempPath("no_such_dir") / "shot.png"));
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(ScreenCaptureTest, CameraRendersAtTheAskedSizeWithoutTouchingTheScreen) {
    REQUIRE_GL();
    Scene scene;
    auto& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    // The quad stands at the origin, so a camera moved back to z = -3 has it in the middle of its
    // view.
    camera.transform().SetPosition({0.0f, 0.0f, -3.0f});
    camera.SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
    auto material = std::make_shared<Material>("Unlit");
    material->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    scene.CreateObject("Quad").AddComponent<MeshRenderer>(MakeQuad(0.5f, 0.5f), material);
    const int screenWidth = Screen::width();

    const auto file = ::test_support::TempPath("spritz_capture.png");
    ASSERT_TRUE(ScreenCapture::CaptureCamera(camera, 300, 200, file));
    EXPECT_EQ(Screen::width(), screenWidth);
    const auto image = ReadPng(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 300);
    EXPECT_EQ(image->height, 200);
    // Indexes with the picture's own width of 300; PixelAt would use the screen's width and land
    // on the wrong pixel.
    const auto at = [&](int x, int y) {
        const std::uint8_t* p = image->pixels.data() + 4 * (x + y * 300);
        return Color32{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(150, 100), (Color32{255, 0, 0, 255})) << "the quad in the middle";
    EXPECT_EQ(at(5, 5), (Color32{0, 0, 255, 255})) << "the camera's clear colour around it";
    // A size without area is refused, even though the camera and the path worked before.
    EXPECT_FALSE(ScreenCapture::CaptureCamera(camera, 0, 200, file));
}

// A camera with a target draws into the texture's GPU copy, which a sprite
// then shows; the screen under the camera's view is left alone, and the
// target's clear keeps its alpha so the sprite lets the screen through.
TEST(RenderTargetTest, ACameraWithATargetDrawsIntoItsTextureAndNotTheScreen) {
    REQUIRE_GL();
    Renderer& r = *GlTestContext::Get().renderer;
    Scene scene;
    auto& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    camera.transform().SetPosition({0.0f, 0.0f, -3.0f});
    camera.SetBackgroundColor({0.0f, 0.0f, 1.0f, 0.0f});
    // Opaque white on the CPU side: if the sprite showed these pixels instead of what the camera
    // drew, the checks would see white.
    auto target = std::make_shared<Texture2D>(64, 64, Color32{255, 255, 255, 255});
    camera.SetTargetTexture(target);
    auto material = std::make_shared<Material>("Unlit");
    material->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    scene.CreateObject("Quad").AddComponent<MeshRenderer>(MakeQuad(0.5f, 0.5f), material);

    r.BeginFrame();
    // Has to come before DrawSprites, because this is what fills the target the sprite shows.
    r.RenderScene(scene);
    // The sprite is 64 pixels wide and high like the target, so one texel covers one screen pixel:
    // screen pixel 52 is texel 32, the middle, and 22 is texel 2, near the corner.
    const Vec2 min{20.0f, 20.0f};
    const Vec2 max{84.0f, 84.0f};
    r.DrawSprites(target, Quad(min, max, Color::White()));
    r.EndFrame();
    const std::vector<Color32> shown = r.ReadPixels();
    // This is where the quad would appear if the camera drew to the screen.
    EXPECT_EQ(PixelAt(shown, Screen::width() / 2, Screen::height() / 2), (Color32{0, 0, 0, 255}))
        << "the screen under the camera's view is only cleared";
    EXPECT_EQ(PixelAt(shown, 52, 52), (Color32{255, 0, 0, 255})) << "the quad, in the middle of the texture";
    EXPECT_EQ(PixelAt(shown, 22, 22), (Color32{0, 0, 0, 255}))
        << "around it the clear is transparent: neither its blue nor the texture's white pixels";
    EXPECT_EQ(target->GetPixel32(32, 32), (Color32{255, 255, 255, 255})) << "the CPU pixels are untouched";
}

} // namespace
} // namespace engine
