/*
 * Runs many sequences whose own steps stop, start, deactivate and destroy one another, then checks
 * that stopped ones stayed stopped and that frames were freed. Each sequence has a record, which
 * is marked just before a stop is issued, and the sequence counts any resume it sees after that
 * mark. Actions come both from inside running steps and from the test between frames, so the
 * scheduler's lists change while it walks them. At the end the remaining objects are destroyed and
 * no sequence may be left running.
 */
#include "FlowTestSupport.hpp"
#include "engine/flow/Behaviour.hpp"

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <vector>

namespace engine::testing {
namespace {

class Runner : public Behaviour {};

// Sequences that stop, start, deactivate and destroy one another at random,
// checking that no stopped sequence ever runs again and every frame is freed.
struct Chaos {
    struct Record {
        Runner* runner = nullptr;
        std::weak_ptr<GameObject> object;
        CoroutineHandle handle;
        bool stopRequested = false;
        bool frameDestroyed = false;
        int resumesAfterStop = 0;
    };

    // Rolls use the engine's raw output, which the standard fixes for a given seed, so the run
    // does not depend on a library's distributions.
    std::mt19937 rng{20261223};
    // Sequences keep pointers to their records. A deque leaves those valid when it grows at the
    // end, where a vector would move them.
    std::deque<Record> records;
    std::vector<std::pair<Runner*, std::weak_ptr<GameObject>>> runners;
    Scene* scene = nullptr;

    unsigned Roll(unsigned n) { return static_cast<unsigned>(rng() % n); }

    // Picks one runner at random and returns null if its object is gone or destroyed. The weak
    // pointer is tested first because the raw pointer may dangle once the object is freed.
    Runner* LiveRunner() {
        auto& [runner, object] = runners[Roll(static_cast<unsigned>(runners.size()))];
        const auto locked = object.lock();
        return locked && !locked->isDestroyed() ? runner : nullptr;
    }

    // Must be called before the stop itself, so that a resume caused by that stop is counted as
    // well.
    void MarkAllOf(const Runner* runner) {
        for (Record& r : records) {
            if (r.runner == runner) {
                r.stopRequested = true;
            }
        }
    }

    void Start(Runner& runner);
    void Act();
};

Co Child(Chaos* chaos, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await Wait::NextFrame();
        // Acting from a child means a stop can hit the sequence whose child is running at that
        // moment.
        chaos->Act();
    }
}

Co Chaotic(Chaos::Record* self, Chaos* chaos) {
    // The probe lives in the coroutine frame, so it is destroyed with the frame and that sets the
    // flag.
    FrameProbe probe(self->frameDestroyed);
    for (;;) {
        switch (chaos->Roll(5)) {
        case 0:
            co_await Wait::NextFrame();
            break;
        case 1:
            co_await Wait::EndOfFrame();
            break;
        case 2:
            co_await Wait::Seconds(static_cast<float>(chaos->Roll(3)) * 0.02f);
            break;
        case 3: {
            // When this is false the condition never holds, and the sequence waits there until
            // something stops it.
            const bool ready = chaos->Roll(2) == 0;
            co_await Wait::Until([ready] { return ready; });
            break;
        }
        default:
            co_await Child(chaos, static_cast<int>(chaos->Roll(3)));
            break;
        }
        // Looked at after each kind of wait. A child whose last action stopped this sequence must
        // not hand control back here either.
        if (self->stopRequested) {
            ++self->resumesAfterStop;
        }
        chaos->Act();
    }
}

void Chaos::Start(Runner& runner) {
    // Starting on an inactive object would be refused, and the limit keeps the random starts from
    // growing without end.
    if (!runner.gameObject().activeInHierarchy() || records.size() > 400) {
        return;
    }
    // The first step runs inside StartCoroutine and can reach Act through a child without waits,
    // adding more records. The reference stays valid because of the deque.
    Record& record = records.emplace_back();
    record.runner = &runner;
    record.object = runner.gameObject().weak();
    record.handle = runner.StartCoroutine(Chaotic(&record, this));
}

void Chaos::Act() {
    Runner* runner = LiveRunner();
    if (runner == nullptr) {
        return;
    }
    switch (Roll(8)) {
    case 0: {
        Record& victim = records[Roll(static_cast<unsigned>(records.size()))];
        if (const auto object = victim.object.lock(); object && !object->isDestroyed()) {
            victim.stopRequested = true;
            victim.runner->StopCoroutine(victim.handle);
        }
        break;
    }
    case 1:
        MarkAllOf(runner);
        runner->StopAllCoroutines();
        break;
    case 2:
        MarkAllOf(runner);
        // Switched off and on again at once, so the scheduler must remember the stop even though
        // the object is active by its next pass.
        runner->gameObject().SetActive(false);
        runner->gameObject().SetActive(true);
        break;
    case 3:
        // Together with the roll above this is one action in 48 on average, so enough runners
        // survive for the rest of the run.
        if (Roll(6) == 0) {
            MarkAllOf(runner);
            scene->Destroy(runner->gameObject());
        }
        break;
    case 4:
    case 5:
        Start(*runner);
        break;
    default:
        break;
    }
}

TEST_F(FlowTest, StoppedSequencesNeverRunAgainWhateverStopsThem) {
    Chaos chaos;
    chaos.scene = &scene();
    for (int i = 0; i < 40; ++i) {
        Runner& runner = scene().CreateObject("runner").AddComponent<Runner>();
        chaos.runners.emplace_back(&runner, runner.gameObject().weak());
        chaos.Start(runner);
        chaos.Start(runner);
    }
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        chaos.Act();
    }
    EXPECT_GT(chaos.records.size(), 100u) << "the run started sequences as it went";
    const auto stopped = std::count_if(chaos.records.begin(), chaos.records.end(),
                                       [](const auto& r) { return r.stopRequested; });
    EXPECT_GT(stopped, 100) << "and stopped many of them";
    EXPECT_GT(runtime.scheduler().runningCount(), 0u) << "while others kept running";

    for (auto& [runner, object] : chaos.runners) {
        if (const auto locked = object.lock()) {
            scene().Destroy(*locked);
        }
    }
    // One frame lets the destruction take effect before the count is checked.
    Frames(1);
    EXPECT_EQ(runtime.scheduler().runningCount(), 0u);
    for (const auto& record : chaos.records) {
        EXPECT_EQ(record.resumesAfterStop, 0);
        // An empty handle means the start was refused. Its body never ran, so no probe existed to
        // set the flag.
        if (record.handle) {
            EXPECT_TRUE(record.frameDestroyed);
        }
    }
}

} // namespace
} // namespace engine::testing
