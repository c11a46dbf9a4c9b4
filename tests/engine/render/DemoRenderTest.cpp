#include "GlTestContext.hpp"
#include "app/DemoScene.hpp"
#include "app/DemoSpray.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/FrameLoop.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "tests/support/TempPath.hpp"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::GlTestContext;

float Luma(Color32 c) {
    return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f;
}

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
    // At a share of the screen, origin bottom left.
    Color32 At(float sx, float sy) const {
        const int x = std::clamp(static_cast<int>(sx * static_cast<float>(width)), 0, width - 1);
        const int y = std::clamp(static_cast<int>(sy * static_cast<float>(height)), 0, height - 1);
        return pixels[static_cast<std::size_t>(x + y * width)];
    }
};

// Runs the demo stroke to `frames` in the offscreen window and reads the last frame.
Shot RenderDemo(int frames, const std::filesystem::path& saveAs) {
    GlTestContext& gl = GlTestContext::Get();
    Input::Reset();
    Random::Seed(7);
    Runtime runtime;
    spritz::demo::BuildDemoScene(runtime.scene());
    const InputScript script = InputScript::Parse(spritz::demo::kDemoStroke);
    FrameLoopOptions loop;
    loop.frames = frames;
    loop.script = &script;
    Shot shot;
    loop.afterFrame = [&](int frame) {
        if (frame == frames - 1) {
            shot.width = Screen::width();
            shot.height = Screen::height();
            shot.pixels = gl.renderer->ReadPixels();
            gl.renderer->SaveScreenshot(saveAs);
        }
    };
    RunWindowed(
        runtime, *gl.window,
        [&] {
            gl.renderer->BeginFrame();
            gl.renderer->RenderScene(runtime.scene());
            gl.renderer->EndFrame();
        },
        loop);
    return shot;
}

TEST(DemoRenderTest, ScreenshotShowsBackgroundDirtAndTheCleanedStroke) {
    REQUIRE_GL();
    const auto file = ::test_support::TempPath("spritz_demo_render_test.png");
    // After the second sweep, with the pointer up: no jet in front of the jar.
    const Shot shot = RenderDemo(88, file);
    ASSERT_EQ(shot.pixels.size(), static_cast<std::size_t>(shot.width * shot.height));
    EXPECT_TRUE(std::filesystem::exists(file));

    // Background: the soft sky gradient, bluer at the top than at the bottom.
    const Color32 top = shot.At(0.05f, 0.97f);
    const Color32 bottom = shot.At(0.05f, 0.03f);
    EXPECT_GT(top.b, top.r + 40) << "top of the sky is blue";
    EXPECT_GT(Luma(bottom), Luma(top)) << "the sky lightens towards the bottom";

    // Dirt: the lower belly of the jar was never sprayed; muddy brown, darker than the sky.
    const Color32 dirt = shot.At(0.62f, 0.37f);
    EXPECT_LT(Luma(dirt), 0.5f);
    EXPECT_GT(dirt.r, dirt.b + 15) << "dirt is brown, not blue";

    // The cleaned stroke, a little above the sweep at 51% (the jet is on the
    // left): bright glaze where the mud was.
    const Color32 clean = shot.At(0.62f, 0.57f);
    EXPECT_GT(Luma(clean), Luma(dirt) + 0.2f);
    EXPECT_GT(Luma(clean), 0.55f);
}

} // namespace
} // namespace engine
