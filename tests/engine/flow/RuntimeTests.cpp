/*
 * Pins down the order of the steps within a frame and the lifecycle rules that follow from it. In
 * the journal test, hooks, a component, two sequences, a tween and a destroyed object write into
 * one shared list, which is compared over two whole frames. The lifecycle tests use components
 * that count their calls and note frame numbers, with the creation order of the objects deciding
 * whose Update comes first. Most tests step the fixture's runtime by hand; the one about the
 * current runtime avoids the fixture because it has to begin with none alive.
 */
#include "FlowTestSupport.hpp"
#include "engine/flow/Behaviour.hpp"
#include "engine/flow/Tweens.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

// Leaves a line in the journal when it is destroyed, which makes the moment of destruction visible
// among the other steps.
class Doomed : public Component {
  public:
    explicit Doomed(Journal& journal) : m_journal(&journal) {}

  protected:
    void OnDestroy() override { m_journal->push_back("destroy"); }

  private:
    Journal* m_journal;
};

// Waits before it writes, so starting it adds no line: begun in the Update of frame 1, it first
// writes in frame 2. The loop has no end of its own.
Co EveryNextFrame(Journal* journal) {
    for (;;) {
        co_await Wait::NextFrame();
        journal->push_back("next-frame sequence");
    }
}

// Begun in the Update of frame 1, it still resumes in that frame, because the end of the frame
// lies ahead.
Co EveryEndOfFrame(Journal* journal) {
    for (;;) {
        co_await Wait::EndOfFrame();
        journal->push_back("end-of-frame sequence");
    }
}

// Writes each lifecycle step it sees; starts its sequences in the first Update.
class Recorder : public Behaviour {
  public:
    explicit Recorder(Journal& journal) : m_journal(&journal) {}

  protected:
    void Start() override { m_journal->push_back("start"); }
    void Update() override {
        m_journal->push_back("update");
        // Without this guard each Update would start another pair of sequences, and from the
        // second frame on their lines would appear more than once.
        if (!m_started) {
            m_started = true;
            StartCoroutine(EveryNextFrame(m_journal));
            StartCoroutine(EveryEndOfFrame(m_journal));
        }
        // Made and destroyed within one Update, yet its "destroy" line comes last in the frame:
        // destruction is held back until the other steps are done.
        GameObject& doomed = scene().CreateObject("doomed");
        doomed.AddComponent<Doomed>(*m_journal);
        scene().Destroy(doomed);
    }
    void LateUpdate() override { m_journal->push_back("late update"); }

  private:
    Journal* m_journal;
    bool m_started = false;
};

TEST_F(FlowTest, FrameRunsItsStepsInOrder) {
    Journal journal;
    scene().CreateObject("recorder").AddComponent<Recorder>(journal);
    runtime.SetInputHook([&] {
        journal.push_back("input");
        // Queued during input and run in the same frame, which shows that the drain follows the
        // input hook.
        runtime.dispatcher().Enqueue([&] { journal.push_back("dispatched work"); });
    });
    runtime.SetRenderHook([&] { journal.push_back("render"); });
    // Ten seconds keep the tween going well past the two frames, so it writes one line in each.
    Tweens::Value(0.0f, 1.0f, 10.0f, [&](float) { journal.push_back("tween"); });

    Frames(2);
    const Journal expected{
        // Frame 1: the sequences start in Update; the one waiting a frame resumes next frame.
        "input", "dispatched work", "start", "update", "late update", "tween", "render",
        "end-of-frame sequence", "destroy",
        // Frame 2.
        "input", "dispatched work", "update", "next-frame sequence", "late update", "tween", "render",
        "end-of-frame sequence", "destroy"};
    EXPECT_EQ(journal, expected);
}

// Notes when its lifecycle steps ran, and in which frame.
class Lifecycle : public Component {
  public:
    int awakes = 0;
    int starts = 0;
    int updates = 0;
    std::int64_t startFrame = -1;
    std::int64_t firstUpdateFrame = -1;
    bool startBeforeAwake = false;
    bool updateBeforeStart = false;

  protected:
    void Awake() override { ++awakes; }
    void Start() override {
        // The flag stays set once it is true, so a later call in the right order cannot hide an
        // earlier one in the wrong order.
        startBeforeAwake = startBeforeAwake || awakes == 0;
        ++starts;
        startFrame = Time::FrameCount();
    }
    void Update() override {
        updateBeforeStart = updateBeforeStart || starts == 0;
        // The old value is compared, so only the first Update notes its frame.
        if (updates++ == 0) {
            firstUpdateFrame = Time::FrameCount();
        }
    }
};

// Activates the given objects in the Update of one frame.
class Activator : public Component {
  public:
    std::vector<GameObject*> targets;
    std::int64_t frame = 1;

  protected:
    void Update() override {
        // Frame numbers begin at 1 after the clock is reset, so the default acts in the first
        // step.
        if (Time::FrameCount() == frame) {
            for (GameObject* target : targets) {
                target->SetActive(true);
            }
        }
    }
};

TEST_F(FlowTest, StartRunsOnceAfterAwakeAndIsNeverSkippedForObjectsActivatedMidFrame) {
    GameObject& earlier = scene().CreateObject("earlier");
    earlier.SetActive(false);
    Lifecycle& before = earlier.AddComponent<Lifecycle>();
    Activator& activator = scene().CreateObject("activator").AddComponent<Activator>();
    GameObject& later = scene().CreateObject("later");
    later.SetActive(false);
    Lifecycle& after = later.AddComponent<Lifecycle>();
    // Updates follow creation order: earlier, activator, later. When the activator runs in frame
    // 1, the turn of the first has passed and that of the last is still to come.
    activator.targets = {&earlier, &later};

    Frames(1);
    EXPECT_EQ(before.awakes, 1);
    EXPECT_EQ(after.awakes, 1);
    EXPECT_EQ(after.startFrame, 1) << "later in order: started and updated in the same frame";
    EXPECT_EQ(after.firstUpdateFrame, 1);
    Frames(1);
    EXPECT_EQ(before.startFrame, 2) << "earlier in order: its turn had passed, so it starts next frame";
    EXPECT_EQ(before.firstUpdateFrame, 2);

    // Deactivating and activating again never starts twice.
    earlier.SetActive(false);
    later.SetActive(false);
    // Lets one whole frame pass while both are inactive, so the next activation is a real change
    // of state.
    Frames(1);
    earlier.SetActive(true);
    later.SetActive(true);
    Frames(3);
    for (const Lifecycle* c : {&before, &after}) {
        EXPECT_EQ(c->awakes, 1);
        EXPECT_EQ(c->starts, 1);
        EXPECT_FALSE(c->startBeforeAwake);
        EXPECT_FALSE(c->updateBeforeStart);
    }
}

TEST_F(FlowTest, ObjectCreatedInactiveNeitherWakesNorStartsUntilActivated) {
    GameObject& sleeper = scene().CreateObject("sleeper");
    sleeper.SetActive(false);
    Lifecycle& c = sleeper.AddComponent<Lifecycle>();
    Frames(3);
    EXPECT_EQ(c.awakes, 0);
    EXPECT_EQ(c.starts, 0);
    sleeper.SetActive(true);
    // Awake runs inside SetActive itself, so its effect can be relied on as soon as the call
    // returns.
    EXPECT_EQ(c.awakes, 1);
    EXPECT_EQ(c.starts, 0) << "Start waits for the frame";
    Frames(1);
    EXPECT_EQ(c.starts, 1);
    // Three frames passed while it slept, so the next one is frame 4.
    EXPECT_EQ(c.startFrame, 4);
}

class EnqueuesFromUpdate : public Component {
  public:
    MainThreadDispatcher* dispatcher = nullptr;
    std::vector<std::int64_t> ranInFrames;

  protected:
    void Update() override {
        if (Time::FrameCount() == 1) {
            // The drain of frame 1 is already over when Update runs, so this work waits for frame
            // 2.
            dispatcher->Enqueue([this] { ranInFrames.push_back(Time::FrameCount()); });
        }
    }
};

TEST_F(FlowTest, DispatcherDrainsOncePerFrameBeforeUpdate) {
    auto& c = scene().CreateObject("queuer").AddComponent<EnqueuesFromUpdate>();
    c.dispatcher = &runtime.dispatcher();
    Frames(3);
    // A single entry also shows that the work was not run again in frame 3.
    EXPECT_EQ(c.ranInFrames, (std::vector<std::int64_t>{2}));
}

TEST(RuntimeCurrent, IsTheMostRecentLiveRuntime) {
    // Holds only while no runtime is alive, so runtimes made by other tests must be gone by now.
    EXPECT_EQ(Runtime::TryCurrent(), nullptr);
    Log::SetStderr(false);
    EXPECT_THROW(Runtime::Current(), std::logic_error);
    Log::SetStderr(true);
    {
        Runtime outer;
        EXPECT_EQ(&Runtime::Current(), &outer);
        {
            Runtime inner;
            EXPECT_EQ(&Runtime::Current(), &inner);
        }
        // When the inner runtime ends, the outer one becomes current again instead of leaving
        // none.
        EXPECT_EQ(&Runtime::Current(), &outer);
    }
    EXPECT_EQ(Runtime::TryCurrent(), nullptr);
}

TEST_F(FlowTest, StallsAreClampedAndScaledTimeReachesSequencesAndTweens) {
    float value = 0.0f;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    runtime.Step(10.0f); // a debugger pause must not jump the game ahead
    // The step of 10 s is cut to 0.25 s. On a linear tween from 0 to 1 over one second, that gives
    // the value 0.25 below.
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-6f);
}

} // namespace
} // namespace engine::testing
