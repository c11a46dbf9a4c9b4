/*
 * Checks coroutine sequences run by a scheduler: when each kind of wait resumes, how children and
 * exceptions pass control to a parent, and what stops a sequence. The small coroutines at the top
 * and between the tests write frame numbers, counters or flags through pointers, and the tests
 * step the runtime a known number of frames and compare. Starting a sequence runs it at once to
 * its first wait, so counts include one step from frame 0. Frame probes show when a coroutine's
 * frame is freed, which is checked apart from whether it still counts as running.
 */
#include "FlowTestSupport.hpp"
#include "engine/flow/Behaviour.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

class Runner : public Behaviour {};

// Appends `label` + the frame it ran in at each step.
Co Steps(std::vector<std::string>* log, std::string label, int frames) {
    // The label is taken by value, so the coroutine frame owns a copy that lasts across the waits.
    // The log is only pointed to and must outlive the sequence.
    log->push_back(label + "@" + std::to_string(Time::FrameCount()));
    for (int i = 0; i < frames; ++i) {
        co_await Wait::NextFrame();
        log->push_back(label + "@" + std::to_string(Time::FrameCount()));
    }
}

Co AfterSeconds(float seconds, std::int64_t* resumedFrame) {
    co_await Wait::Seconds(seconds);
    *resumedFrame = Time::FrameCount();
}

Co Forever(bool* destroyed, int* steps) {
    FrameProbe probe(*destroyed);
    for (;;) {
        // Counts the step inside Start too, so after n frames an undisturbed sequence has made n +
        // 1 steps.
        ++*steps;
        co_await Wait::NextFrame();
    }
}

class CoroutineTest : public FlowTest {
  protected:
    Runner& MakeRunner(const char* name = "runner") {
        return scene().CreateObject(name).AddComponent<Runner>();
    }
};

TEST_F(CoroutineTest, StartRunsSynchronouslyToTheFirstWait) {
    std::vector<std::string> log;
    Runner& runner = MakeRunner();
    const CoroutineHandle handle = runner.StartCoroutine(Steps(&log, "a", 2));
    // No frame has begun yet, so the first step logs frame 0.
    EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
    EXPECT_TRUE(runner.IsRunning(handle));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0", "a@1", "a@2"}));
    EXPECT_FALSE(runner.IsRunning(handle));
    EXPECT_EQ(runtime.scheduler().runningCount(), 0u);
}

TEST_F(CoroutineTest, SequenceWithoutWaitsEndsInsideStart) {
    std::vector<std::string> log;
    Runner& runner = MakeRunner();
    const CoroutineHandle handle = runner.StartCoroutine(Steps(&log, "a", 0));
    EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
    // An ended sequence still has a non-empty handle. An empty one is kept for starts that were
    // refused.
    EXPECT_TRUE(static_cast<bool>(handle));
    EXPECT_FALSE(runner.IsRunning(handle));
}

struct SecondsCase {
    float seconds;
    float timeScale;
    std::int64_t expectedFrame; // started before frame 1
};

class SecondsWait : public CoroutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(SecondsWait, CountsScaledFrameTime) {
    const SecondsCase c = GetParam();
    Time::SetTimeScale(c.timeScale);
    std::int64_t resumed = -1;
    MakeRunner().StartCoroutine(AfterSeconds(c.seconds, &resumed));
    // Stops one frame short of the expected one to show that the wait has not ended early. For an
    // expected frame of 1 this runs no frames at all.
    Frames(static_cast<int>(c.expectedFrame) - 1);
    EXPECT_EQ(resumed, -1) << "resumed early";
    Frames(1);
    EXPECT_EQ(resumed, c.expectedFrame);
}

// Half a second at half speed gains 1/120 s a frame and so takes 60 frames. Zero, negative and NaN
// waits still take one frame.
INSTANTIATE_TEST_SUITE_P(Table, SecondsWait,
                         ::testing::Values(SecondsCase{1.0f, 1.0f, 60}, SecondsCase{0.5f, 1.0f, 30},
                                           SecondsCase{0.5f, 0.5f, 60}, SecondsCase{2.0f, 2.0f, 60},
                                           SecondsCase{0.01f, 1.0f, 1}, SecondsCase{0.0f, 1.0f, 1},
                                           SecondsCase{-3.0f, 1.0f, 1},
                                           SecondsCase{std::numeric_limits<float>::quiet_NaN(), 1.0f, 1}));

TEST_F(CoroutineTest, SecondsWaitPausesWhileTimeIsStopped) {
    std::int64_t resumed = -1;
    MakeRunner().StartCoroutine(AfterSeconds(0.1f, &resumed));
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(resumed, -1);
    Time::SetTimeScale(1.0f);
    Frames(6);
    // The 30 stopped frames add nothing to the wait, then 0.1 s takes six frames of 1/60 s, so it
    // ends in frame 30 + 6.
    EXPECT_EQ(resumed, 36);
}

TEST_F(CoroutineTest, NaNSecondsIsLoggedAndWaitsOneFrame) {
    // Has to exist before the start, since the message is logged while the first step runs.
    LogCapture capture;
    std::int64_t resumed = -1;
    MakeRunner().StartCoroutine(AfterSeconds(std::nanf(""), &resumed));
    EXPECT_TRUE(capture.Contains("invalid number of seconds"));
    Frames(1);
    EXPECT_EQ(resumed, 1);
}

// Starts a sequence from Update in a chosen frame.
class StartsInUpdate : public Behaviour {
  public:
    std::int64_t startFrame = 1;
    std::vector<std::string>* log = nullptr;

  protected:
    void Update() override {
        // Compares for equality so that the sequence is started once, not again in each later
        // Update.
        if (Time::FrameCount() == startFrame) {
            StartCoroutine(Steps(log, "s", 2));
        }
    }
};

TEST_F(CoroutineTest, NextFrameFromUpdateResumesInTheNextFrame) {
    std::vector<std::string> log;
    auto& starter = scene().CreateObject("starter").AddComponent<StartsInUpdate>();
    starter.log = &log;
    Frames(3);
    // The first step runs inside Update of frame 1. One entry per frame shows the wait was not
    // served in the frame it began in.
    EXPECT_EQ(log, (std::vector<std::string>{"s@1", "s@2", "s@3"}));
}

Co EachEndOfFrame(std::vector<std::int64_t>* frames, int count) {
    for (int i = 0; i < count; ++i) {
        // From the second turn on, this wait begins while the end of a frame is being handled.
        // Served at once, it would push the same frame again.
        co_await Wait::EndOfFrame();
        frames->push_back(Time::FrameCount());
    }
}

TEST_F(CoroutineTest, EndOfFrameWaitedAtTheEndOfAFrameMeansTheNextFrame) {
    std::vector<std::int64_t> frames;
    MakeRunner().StartCoroutine(EachEndOfFrame(&frames, 3));
    Frames(4);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3}));
}

Co ThrowsAtOnce(bool* reachedEnd) {
    throw std::runtime_error("failed before any wait");
    // Never reached, but it makes this function a coroutine. Without it the exception would leave
    // the call itself, before StartCoroutine had a sequence to run.
    co_await Wait::NextFrame();
    *reachedEnd = true;
}

TEST_F(CoroutineTest, ExceptionInTheFirstStepIsLoggedByStart) {
    LogCapture capture;
    bool reachedEnd = false;
    Runner& runner = MakeRunner();
    // The exception must not come out of this call. The start logs it and returns a handle that is
    // not running.
    const auto handle = runner.StartCoroutine(ThrowsAtOnce(&reachedEnd), "CoEarly");
    EXPECT_FALSE(runner.IsRunning(handle));
    EXPECT_TRUE(capture.Contains("failed before any wait"));
    Frames(2);
    EXPECT_FALSE(reachedEnd);
}

Co UntilFlag(const bool* flag, int* checks, std::int64_t* resumed) {
    // Captures the two pointers by value, so the condition stays usable for as long as the
    // scheduler keeps testing it.
    co_await Wait::Until([flag, checks] {
        ++*checks;
        return *flag;
    });
    *resumed = Time::FrameCount();
}

TEST_F(CoroutineTest, UntilIsTestedEachFollowingFrameUntilItHolds) {
    bool& flag = Flag();
    int checks = 0;
    std::int64_t resumed = -1;
    MakeRunner().StartCoroutine(UntilFlag(&flag, &checks, &resumed));
    EXPECT_EQ(checks, 0) << "not tested in the frame the wait began";
    Frames(3);
    // One test in each of frames 1, 2 and 3. The fourth, in frame 4, finds the flag set and is the
    // last.
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(resumed, -1);
    flag = true;
    Frames(1);
    EXPECT_EQ(resumed, 4);
    Frames(2);
    EXPECT_EQ(checks, 4) << "the condition is dropped once met";
}

Co UntilThrows() {
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which is no condition.
    co_await Wait::Until([]() -> bool { throw std::runtime_error("broken condition"); });
}

TEST_F(CoroutineTest, ThrowingConditionStopsOnlyThatSequence) {
    LogCapture capture;
    std::vector<std::string> log;
    Runner& runner = MakeRunner();
    const auto bad = runner.StartCoroutine(UntilThrows());
    // Started after the broken one, to show that the throw does not keep the others from going on.
    const auto good = runner.StartCoroutine(Steps(&log, "g", 3));
    Frames(1);
    EXPECT_FALSE(runner.IsRunning(bad));
    EXPECT_TRUE(runner.IsRunning(good));
    EXPECT_TRUE(capture.Contains("broken condition"));
}

Co Child(std::vector<std::string>* log, int frames) {
    log->push_back("child begins@" + std::to_string(Time::FrameCount()));
    for (int i = 0; i < frames; ++i) {
        co_await Wait::NextFrame();
    }
    // Makes the child end late in a frame, so the tests can tell whether the parent goes on in
    // that same frame or one later.
    co_await Wait::EndOfFrame();
    log->push_back("child ends@" + std::to_string(Time::FrameCount()));
}

Co Parent(std::vector<std::string>* log) {
    log->push_back("parent begins@" + std::to_string(Time::FrameCount()));
    co_await Child(log, 2);
    log->push_back("parent resumes@" + std::to_string(Time::FrameCount()));
    co_await Child(log, 0);
    co_await Co(); // an empty sequence is done at once
    log->push_back("parent ends@" + std::to_string(Time::FrameCount()));
}

TEST_F(CoroutineTest, AwaitedChildRunsAtOnceAndParentResumesWhenItEnds) {
    std::vector<std::string> log;
    Runner& runner = MakeRunner();
    const auto handle = runner.StartCoroutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins@0", "child begins@0"}));
    Frames(3);
    // The first child waits for frames 1 and 2 and then for the end of frame 2, where the parent
    // resumes at once. The second child starts in that end-of-frame step, so its own end-of-frame
    // wait means frame 3.
    EXPECT_EQ(log, (std::vector<std::string>{"parent begins@0", "child begins@0", "child ends@2",
                                             "parent resumes@2", "child begins@2", "child ends@3",
                                             "parent ends@3"}));
    EXPECT_FALSE(runner.IsRunning(handle));
}

Co GrandChild(int* depth) {
    co_await Wait::NextFrame();
    *depth = 3;
}

Co Middle(int* depth) {
    // The wait two levels down suspends the whole chain. The value must be 3 before this level
    // goes on to add 10.
    co_await GrandChild(depth);
    co_await Wait::Seconds(0.05f);
    *depth += 10;
}

Co Top(int* depth, bool* done) {
    co_await Middle(depth);
    *done = true;
}

TEST_F(CoroutineTest, NestedWaitsInsideChildrenWork) {
    int depth = 0;
    bool& done = Flag();
    MakeRunner().StartCoroutine(Top(&depth, &done));
    Frames(1);
    EXPECT_EQ(depth, 3);
    EXPECT_FALSE(done);
    Frames(3); // 0.05 s at 1/60 s is three frames after the one it began in
    EXPECT_EQ(depth, 13);
    EXPECT_TRUE(done);
}

Co ThrowsAfterAFrame() {
    // Waiting first makes the failure come from a resumed step, not from the call that starts the
    // child.
    co_await Wait::NextFrame();
    throw std::runtime_error("child failed");
}

Co CatchesChild(std::string* caught) {
    try {
        // The child's exception is thrown again out of this co_await, in the parent's own step, so
        // an ordinary catch works.
        co_await ThrowsAfterAFrame();
    } catch (const std::runtime_error& e) {
        *caught = e.what();
    }
}

Co PassesChildFailureOn(bool* after) {
    co_await ThrowsAfterAFrame();
    *after = true;
}

TEST_F(CoroutineTest, ChildExceptionReachesTheParent) {
    std::string caught;
    MakeRunner().StartCoroutine(CatchesChild(&caught));
    Frames(1);
    EXPECT_EQ(caught, "child failed");
}

TEST_F(CoroutineTest, EscapingExceptionIsLoggedAndEndsOnlyThatSequence) {
    LogCapture capture;
    bool& after = Flag();
    std::vector<std::string> log;
    Runner& runner = MakeRunner("thrower");
    const auto failing = runner.StartCoroutine(PassesChildFailureOn(&after), "CoFails");
    const auto other = runner.StartCoroutine(Steps(&log, "o", 3));
    Frames(1);
    EXPECT_FALSE(after);
    EXPECT_FALSE(runner.IsRunning(failing));
    EXPECT_TRUE(runner.IsRunning(other));
    // One failure gives exactly one line, though it passed through a child and a parent. The line
    // names the sequence, its object and the message.
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].find("CoFails"), std::string::npos);
    EXPECT_NE(capture.lines[0].find("thrower"), std::string::npos);
    EXPECT_NE(capture.lines[0].find("child failed"), std::string::npos);
    Frames(2);
    EXPECT_EQ(log.back(), "o@3");
}

TEST_F(CoroutineTest, StopByHandleDestroysTheFrameAndNeverResumes) {
    bool& destroyed = Flag();
    int steps = 0;
    Runner& runner = MakeRunner();
    const auto handle = runner.StartCoroutine(Forever(&destroyed, &steps));
    Frames(2);
    // One step in the start and one in each of the two frames.
    EXPECT_EQ(steps, 3);
    runner.StopCoroutine(handle);
    // A stop from outside a running step frees the frame at once, with no need for another pass.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(runner.IsRunning(handle));
    Frames(2);
    EXPECT_EQ(steps, 3);
}

TEST_F(CoroutineTest, StopByNameStopsEveryMatchOfThisComponentOnly) {
    bool& d1 = Flag();
    bool& d2 = Flag();
    bool& d3 = Flag();
    // Sequences still running when the test body ends are freed with the fixture, after the body's
    // locals are gone. Their probes write on the way out, so these flags come from the fixture.
    bool& d4 = Flag();
    int s1 = 0, s2 = 0, s3 = 0, s4 = 0;
    Runner& runner = MakeRunner("a");
    Runner& other = MakeRunner("b");
    const auto fade1 = runner.StartCoroutine(Forever(&d1, &s1), "CoFadeOut");
    const auto fade2 = runner.StartCoroutine(Forever(&d2, &s2), "CoFadeOut");
    const auto show = runner.StartCoroutine(Forever(&d3, &s3), "CoShowAim");
    // Has the same name on another component, so a stop that matched by name alone would end it
    // too.
    const auto foreign = other.StartCoroutine(Forever(&d4, &s4), "CoFadeOut");
    EXPECT_TRUE(runner.IsRunning("CoFadeOut"));
    runner.StopCoroutine("CoFadeOut");
    EXPECT_FALSE(runner.IsRunning("CoFadeOut"));
    EXPECT_FALSE(runner.IsRunning(fade1));
    EXPECT_FALSE(runner.IsRunning(fade2));
    EXPECT_TRUE(d1 && d2);
    EXPECT_TRUE(runner.IsRunning(show));
    EXPECT_TRUE(other.IsRunning(foreign));
    EXPECT_FALSE(d3 || d4);
}

TEST_F(CoroutineTest, StopAllStopsOnlyThisComponentsSequences) {
    bool& d1 = Flag();
    bool& d2 = Flag();
    bool& d3 = Flag();
    int s1 = 0, s2 = 0, s3 = 0;
    Runner& runner = MakeRunner("a");
    Runner& other = MakeRunner("b");
    runner.StartCoroutine(Forever(&d1, &s1));
    runner.StartCoroutine(Forever(&d2, &s2), "named");
    const auto kept = other.StartCoroutine(Forever(&d3, &s3));
    runner.StopAllCoroutines();
    EXPECT_TRUE(d1 && d2);
    EXPECT_FALSE(d3);
    EXPECT_TRUE(other.IsRunning(kept));
    // Counts over the whole scheduler, so only the other component's sequence is left.
    EXPECT_EQ(runtime.scheduler().runningCount(), 1u);
}

struct StopTarget {
    Runner* runner = nullptr;
    // Set only when StartCoroutine returns. Sequences that use it must wait at least once first,
    // or they would read an empty handle.
    CoroutineHandle handle;
    int stepsAfterStop = 0;
};

Co StopsItself(StopTarget* target, bool* destroyed) {
    FrameProbe probe(*destroyed);
    co_await Wait::NextFrame();
    target->runner->StopCoroutine(target->handle);
    ++target->stepsAfterStop; // the rest of this step still runs
    co_await Wait::NextFrame();
    ++target->stepsAfterStop;
}

TEST_F(CoroutineTest, StoppingItselfIsSafeAndEndsAtTheNextWait) {
    bool& destroyed = Flag();
    StopTarget target;
    target.runner = &MakeRunner();
    // The handle is assigned after the first step has already reached its wait, so the stop in
    // frame 1 finds it filled in.
    target.handle = target.runner->StartCoroutine(StopsItself(&target, &destroyed));
    Frames(1);
    EXPECT_TRUE(destroyed);
    // The step that asked for the stop runs on to its next wait, which adds one. The frame is
    // freed there and the second increment never happens.
    EXPECT_EQ(target.stepsAfterStop, 1);
    Frames(2);
    EXPECT_EQ(target.stepsAfterStop, 1);
}

Co ChildStopsItsParent(StopTarget* target) {
    co_await Wait::NextFrame();
    // The handle belongs to the sequence started from the parent, so stopping it ends the parent
    // together with the child that is running now.
    target->runner->StopCoroutine(target->handle);
    co_await Wait::NextFrame();
    ++target->stepsAfterStop;
}

Co ParentOf(StopTarget* target, bool* destroyed) {
    FrameProbe probe(*destroyed);
    co_await ChildStopsItsParent(target);
    ++target->stepsAfterStop;
}

TEST_F(CoroutineTest, ChildStoppingItsOwnSequenceIsSafe) {
    bool& destroyed = Flag();
    StopTarget target;
    target.runner = &MakeRunner();
    target.handle = target.runner->StartCoroutine(ParentOf(&target, &destroyed));
    Frames(3);
    EXPECT_TRUE(destroyed);
    // Neither the child after its next wait nor the parent after its child may go on, and both
    // would count here.
    EXPECT_EQ(target.stepsAfterStop, 0);
}

// The name is taken by value because it is used after a wait, when a temporary argument of the
// caller would be gone.
Co StopsAnother(Runner* runner, std::string name) {
    co_await Wait::NextFrame();
    runner->StopCoroutine(name);
}

TEST_F(CoroutineTest, StoppingAnotherSequenceFromASequence) {
    bool& destroyed = Flag();
    int steps = 0;
    Runner& runner = MakeRunner();
    // The victim comes after the stopper in the same pass, and before it.
    runner.StartCoroutine(Forever(&destroyed, &steps), "victim");
    runner.StartCoroutine(StopsAnother(&runner, "victim"));
    Frames(1);
    EXPECT_TRUE(destroyed);
    // Taken after the stop, so it does not matter whether the victim still got its step in that
    // frame.
    const int stepsAtStop = steps;
    Frames(2);
    EXPECT_EQ(steps, stepsAtStop);
}

TEST_F(CoroutineTest, DeactivationStopsSequencesEvenIfReactivatedBeforeTheNextStep) {
    bool& destroyed = Flag();
    int steps = 0;
    Runner& runner = MakeRunner();
    const auto handle = runner.StartCoroutine(Forever(&destroyed, &steps));
    runner.gameObject().SetActive(false);
    EXPECT_FALSE(runner.IsRunning(handle)) << "stopped at once, though its frame goes at the next pass";
    runner.gameObject().SetActive(true);
    Frames(3);
    // Only the step from the start counts. Being active again by the next pass must not revive the
    // sequence.
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(runner.IsRunning(handle));
}

TEST_F(CoroutineTest, ParentDeactivationStopsChildObjectsSequences) {
    bool& destroyed = Flag();
    int steps = 0;
    GameObject& parent = scene().CreateObject("parent");
    Runner& runner = scene().CreateObject("child", &parent.transform()).AddComponent<Runner>();
    runner.StartCoroutine(Forever(&destroyed, &steps));
    // Only the parent is switched off. The child object's sequences stop because it is no longer
    // active in the hierarchy.
    parent.SetActive(false);
    Frames(1);
    parent.SetActive(true);
    Frames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(destroyed);
}

TEST_F(CoroutineTest, DisablingTheComponentAloneKeepsSequencesRunning) {
    bool& destroyed = Flag();
    int steps = 0;
    Runner& runner = MakeRunner();
    runner.StartCoroutine(Forever(&destroyed, &steps));
    runner.SetEnabled(false);
    Frames(2);
    // Unlike deactivating the object, disabling the component stops nothing: one step in the start
    // and two more in the frames.
    EXPECT_EQ(steps, 3);
}

TEST_F(CoroutineTest, DestroyingTheComponentOrObjectStopsItsSequences) {
    bool& componentFrame = Flag();
    bool& objectFrame = Flag();
    bool& otherFrame = Flag();
    int s1 = 0, s2 = 0, s3 = 0;
    Runner& byComponent = MakeRunner("a");
    Runner& byObject = MakeRunner("b");
    Runner& bystander = MakeRunner("c");
    byComponent.StartCoroutine(Forever(&componentFrame, &s1));
    byObject.StartCoroutine(Forever(&objectFrame, &s2));
    bystander.StartCoroutine(Forever(&otherFrame, &s3));
    scene().Destroy(byComponent);
    scene().Destroy(byObject.gameObject());
    // Both were destroyed before any frame ran, so they keep the single step from their start
    // while the bystander reaches 1 + 2 = 3.
    Frames(2);
    EXPECT_EQ(s1, 1);
    EXPECT_EQ(s2, 1);
    EXPECT_EQ(s3, 3);
    EXPECT_TRUE(componentFrame && objectFrame);
    EXPECT_FALSE(otherFrame);
}

TEST_F(CoroutineTest, StartOnInactiveObjectIsRefusedWithALogLine) {
    LogCapture capture;
    bool& destroyed = Flag();
    int steps = 0;
    Runner& runner = MakeRunner("sleeping");
    Runner& awake = MakeRunner("awake");
    awake.SetEnabled(false); // only the object's activity matters
    EXPECT_TRUE(awake.IsRunning(awake.StartCoroutine(Forever(&Flag(), &steps))));
    // The accepted sequence above made one step on the same counter, so it is cleared to measure
    // the refused one alone.
    steps = 0;
    runner.gameObject().SetActive(false);
    const auto handle = runner.StartCoroutine(Forever(&destroyed, &steps), "CoIdle");
    EXPECT_FALSE(static_cast<bool>(handle));
    // Calling the coroutine function only creates it suspended. Its body waits for a start, so a
    // refusal can drop it with nothing run.
    EXPECT_EQ(steps, 0) << "a refused sequence never runs a step";
    EXPECT_TRUE(capture.Contains("CoIdle"));
    EXPECT_TRUE(capture.Contains("sleeping"));
}

TEST_F(CoroutineTest, SequencesWithoutOwnerRunUntilStopped) {
    bool& destroyed = Flag();
    int steps = 0;
    Scheduler& scheduler = runtime.scheduler();
    // Goes straight to the scheduler without a component, so no object's state can end it and the
    // handle is what stops it.
    const auto handle = scheduler.Start(Forever(&destroyed, &steps), "free");
    Frames(2);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(scheduler.IsRunning(handle));
    scheduler.Stop(handle);
    EXPECT_TRUE(destroyed);
}

TEST(CoroutineWithoutRuntime, StartIsRefusedWithALogLine) {
    // This test has no fixture, so it silences the error stream itself and has to switch it back
    // on at the end.
    Log::SetStderr(false);
    LogCapture capture;
    bool destroyed = false;
    int steps = 0;
    {
        // A scene made on its own has no runtime behind it, so the component finds no scheduler to
        // start on.
        Scene scene;
        Runner& runner = scene.CreateObject("orphan").AddComponent<Runner>();
        const auto handle = runner.StartCoroutine(Forever(&destroyed, &steps));
        EXPECT_FALSE(static_cast<bool>(handle));
        EXPECT_FALSE(runner.IsRunning(handle));
        runner.StopAllCoroutines(); // harmless without a scheduler
    }
    Log::SetStderr(true);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(capture.Contains("no runtime"));
}

TEST(CoroutineTeardown, RuntimeDestroysWaitingFrames) {
    // Declared outside the inner block because the probes write here while the runtime is being
    // destroyed.
    bool destroyed = false;
    int steps = 0;
    {
        Runtime runtime;
        runtime.scene().CreateObject("r").AddComponent<Runner>().StartCoroutine(Forever(&destroyed, &steps));
        // One sequence has an owner and this one has none, and both are still waiting when the
        // runtime goes.
        runtime.scheduler().Start(Forever(&destroyed, &steps));
        runtime.Step(Time::kFixedStep);
    }
    EXPECT_TRUE(destroyed);
    // Destroying the runtime must also clear the current one, or later tests would reach a dead
    // object.
    EXPECT_EQ(Runtime::TryCurrent(), nullptr);
}

} // namespace
} // namespace engine::testing
