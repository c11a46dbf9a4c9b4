#include "engine/platform/FrameLoop.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/platform/Application.hpp"
#include "engine/platform/Input.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

// Records, at each Update, whether the pointer was held and where.
class PointerProbe : public Component {
  public:
    std::vector<bool> held;
    std::vector<Vec2> positions;

  protected:
    void Update() override {
        held.push_back(Input::GetPointer());
        positions.push_back(Input::PointerPosition());
    }
};

TEST(FrameLoopTest, FedInputReachesTheSameFramesUpdateAfterTheScript) {
    Input::Reset();
    Runtime runtime;
    auto& probe = runtime.scene().CreateObject("probe").AddComponent<PointerProbe>();
    const InputScript script = InputScript::Parse("at 1 press 10 10\n");
    FrameLoopOptions loop;
    loop.frames = 4;
    loop.script = &script;
    std::vector<int> fedFrames;
    loop.feedInput = [&](int frame) {
        fedFrames.push_back(frame);
        if (frame == 2) {
            Input::MovePointer({40.0f, 50.0f}); // the feed runs after the script's press
        }
        if (frame == 3) {
            Input::ReleasePointer({40.0f, 50.0f});
            Application::Quit();
        }
    };
    EXPECT_EQ(RunHeadless(runtime, loop), 4);
    EXPECT_EQ(fedFrames, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(probe.held, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(probe.positions[2], Vec2(40.0f, 50.0f));
    Input::Reset();
}

// Work that would otherwise wait for threads over several frames (a level's
// files) asks whether the run must come out the same frame for frame.
TEST(FrameLoopTest, AHeadlessRunSaysItStepsAtAFixedRateOnlyWhileItRuns) {
    Time::Reset();
    Runtime runtime;
    FrameLoopOptions loop;
    loop.frames = 3;
    std::vector<bool> fixed;
    loop.afterFrame = [&fixed](int) { fixed.push_back(Time::FixedStep()); };
    EXPECT_FALSE(Time::FixedStep());
    EXPECT_EQ(RunHeadless(runtime, loop), 3);
    EXPECT_EQ(fixed, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(Time::FixedStep());
    Time::Reset();
}

} // namespace
} // namespace engine
