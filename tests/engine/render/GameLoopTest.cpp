/*
 * Runs the whole game loop on a minimal scene and checks its exit code, its screenshot file and
 * its response to a stop request. Each test fills in GameLoopSettings and passes them to Run,
 * which builds a fresh Runtime with one camera.
 */
#include "engine/render/GameLoop.hpp"

#include "GlTestContext.hpp"
#include "engine/assets/Png.hpp"
#include "engine/flow/Runtime.hpp"
#include "tests/support/TempPath.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each run opens (and closes) its own window; the shared test context is
// made current again afterwards.
class GameLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GL();
        shot = ::test_support::TempPath("spritz_game_loop_shot.png");
        // A file left by an earlier run would make the existence and content checks meaningless.
        fs::remove(shot);
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when there may be no window.
        if (auto& gl = testing::GlTestContext::Get(); gl.window) {
            gl.window->MakeCurrent();
        }
    }
    int Run(GameLoopSettings settings) {
        Runtime runtime;
        runtime.scene().CreateObject("Camera").AddComponent<Camera>();
        return RunGameLoop(runtime, settings);
    }
    fs::path shot;
};

TEST_F(GameLoopTest, ScreenshotOfTheAskedFrameIsSaved) {
    GameLoopSettings settings;
    settings.frames = 5;
    settings.screenshot = shot.string();
    settings.screenshotFrame = 3;
    EXPECT_EQ(Run(settings), 0);
    const auto image = ReadPng(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
}

TEST_F(GameLoopTest, ScreenshotThatIsNeverTakenIsAFailure) {
    struct Case {
        const char* what;
        bool headless;
        std::optional<int> frame;
    };
    // A run of 4 frames does not reach frame 9, and a headless run draws nothing. Both must return
    // 1 and leave no file.
    const Case cases[] = {{"frame beyond the run", false, 9}, {"no window to draw", true, std::nullopt}};
    for (const Case& c : cases) {
        GameLoopSettings settings;
        settings.headless = c.headless;
        settings.frames = 4;
        settings.screenshot = shot.string();
        settings.screenshotFrame = c.frame;
        EXPECT_EQ(Run(settings), 1) << c.what;
        EXPECT_FALSE(fs::exists(shot)) << c.what;
    }
}

TEST_F(GameLoopTest, StopRequestEndsTheRun) {
    for (const bool headless : {true, false}) {
        int polls = 0;
        GameLoopSettings settings;
        settings.headless = headless;
        // True on the sixth call only, so a loop that polled again after being told to stop would
        // push the count past 6.
        settings.stopRequested = [&] { return ++polls == 6; };
        EXPECT_EQ(Run(settings), 0);
        EXPECT_EQ(polls, 6) << (headless ? "headless" : "windowed");
    }
}

} // namespace
} // namespace engine
