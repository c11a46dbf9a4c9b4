/*
 * Plays the same scripted stroke through the headless and the windowed loop and requires identical
 * results. RunDemoStroke resets the global input, time and random state, builds the demo scene,
 * runs one of the loops and copies out what the tests compare. Drawing must therefore leave no
 * trace in the simulation.
 */
#include "GlTestContext.hpp"
#include "app/DemoScene.hpp"
#include "app/DemoSpray.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/FrameLoop.hpp"
#include "engine/platform/Input.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::GlTestContext;

struct EndState {
    std::vector<Color32> mask;
    Quat jarRotation;
    int stamps = 0;
    // One value drawn after the run. It shows whether both loops used up the random sequence
    // equally, even if nothing visible differs.
    std::uint64_t nextRandom = 0;
    int frames = 0;
};

EndState RunDemoStroke(bool windowed, std::uint64_t seed, const InputScript& script, int frames) {
    // Reset before the scene is built, so that set-up code also starts from the same state in both
    // runs.
    Input::Reset();
    Time::Reset();
    Random::Seed(seed);
    Runtime runtime;
    const spritz::demo::DemoScene scene = spritz::demo::BuildDemoScene(runtime.scene());
    FrameLoopOptions loop;
    loop.frames = frames;
    // Only the address is stored, so the script has to outlive the run.
    loop.script = &script;
    EndState end;
    if (windowed) {
        GlTestContext& gl = GlTestContext::Get();
        end.frames = RunWindowed(
            runtime, *gl.window,
            [&] {
                gl.renderer->BeginFrame();
                gl.renderer->RenderScene(runtime.scene());
                gl.renderer->EndFrame();
            },
            loop);
    } else {
        end.frames = RunHeadless(runtime, loop);
    }
    end.mask = scene.mask->GetPixels32();
    end.jarRotation = scene.jar->transform().rotation();
    end.stamps = scene.spray->stamps();
    end.nextRandom = Random::NextBits();
    return end;
}

TEST(HeadlessParityTest, SameScriptAndSeedEndInTheSameState) {
    REQUIRE_GL();
    const InputScript script = InputScript::Parse(spritz::demo::kDemoStroke);
    const EndState headless = RunDemoStroke(false, 42, script, 100);
    const EndState windowed = RunDemoStroke(true, 42, script, 100);
    EXPECT_EQ(headless.frames, 100);
    EXPECT_EQ(windowed.frames, 100);
    // Two runs that did nothing would also agree; this rules that out.
    EXPECT_GT(headless.stamps, 50) << "the stroke really cleaned something";
    EXPECT_EQ(headless.stamps, windowed.stamps);
    EXPECT_TRUE(headless.mask == windowed.mask);
    EXPECT_EQ(headless.jarRotation, windowed.jarRotation);
    EXPECT_EQ(headless.nextRandom, windowed.nextRandom);
}

TEST(HeadlessParityTest, ScriptQuitEndsBothLoopsAtTheSameFrame) {
    REQUIRE_GL();
    const InputScript script = InputScript::Parse("at 5 press 50% 50%\nat 17 quit\n");
    // Frames count from 0 and the one that quits is included, so quitting at 17 gives 18. The
    // frame count of 0 sets no limit here.
    EXPECT_EQ(RunDemoStroke(false, 1, script, 0).frames, 18);
    EXPECT_EQ(RunDemoStroke(true, 1, script, 0).frames, 18);
}

} // namespace
} // namespace engine
