/*
 * Runs coroutines step by step and frees them once they end or are stopped. Start runs the first
 * step at once; after that BeginFrame, ResumeFrameWaits and ResumeEndOfFrameWaits are called in
 * this order each frame, and the two passes resume what is due. A suspended sequence leaves its
 * wait and the handle to resume in its SequenceState. Stopping only sets a flag: Reap destroys the
 * frames, and m_busy holds it off while sequence code may be on the stack.
 */
#include "engine/flow/Scheduler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {
namespace {

// 1/60 s steps in float add up to a hair under a whole second now and then;
// the wait must still end on the frame a person would count.
constexpr double kSecondsTolerance = 1e-6;

// Rethrowing is the way to look inside an exception_ptr. The pointer must not be null, which both
// callers ensure.
std::string DescribeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

Scheduler::~Scheduler() {
    // Left raised, so a Stop called from a frame's destructor returns from Reap at once.
    ++m_busy;
    // Frame destructors may call back into Stop; they must find nothing.
    auto all = std::move(m_sequences);
    m_sequences.clear();
    all.clear();
}

CoroutineHandle Scheduler::Start(Co co, std::string name, Component* owner) {
    if (!co.valid() || co.done()) {
        Log::Warning("Sequence '{}' not started: it has no steps to run", name);
        return {};
    }
    if (owner != nullptr && (owner->isDestroyed() || !owner->gameObject().activeInHierarchy())) {
        Log::Warning("Sequence '{}' not started: object '{}' is inactive or destroyed", name,
                     owner->gameObject().name());
        return {};
    }
    // Allocated on its own so its address stays fixed: the promise points at its state, and
    // references to it must survive growth of m_sequences.
    auto sequence = std::make_unique<Sequence>();
    sequence->id = m_nextId++;
    sequence->name = std::move(name);
    sequence->root = std::move(co);
    sequence->root.handle().promise().state = &sequence->state;
    sequence->state.current = sequence->root.handle();
    if (owner != nullptr) {
        sequence->ownerKey = owner;
        sequence->owner = owner->weak_from_this();
        sequence->object = owner->gameObject().weak();
        sequence->deactivationsAtStart = owner->gameObject().deactivations();
    }
    Sequence& started = *sequence;
    m_sequences.push_back(std::move(sequence));
    // Copied out first, because Reap destroys the sequence if it ended in its first step.
    const CoroutineHandle handle{started.id};
    Resume(started);
    Reap();
    return handle;
}

void Scheduler::Resume(Sequence& sequence) {
    // Cleared so that AfterStep can tell a suspension that recorded no wait.
    sequence.state.wait = WaitKind::None;
    sequence.state.condition = nullptr;
    ++m_busy;
    // This may be a nested child instead of the root. Exceptions in a sequence's body are kept in
    // its promise, so the counter below is still lowered.
    sequence.state.current.resume();
    --m_busy;
    AfterStep(sequence);
}

void Scheduler::AfterStep(Sequence& sequence) {
    // Checking the root is enough: a child's exception is rethrown in its parent, and ends up here
    // unless some parent catches it.
    if (sequence.root.done()) {
        sequence.ended = true;
        if (const auto& error = sequence.root.handle().promise().exception) {
            const auto object = sequence.object.lock();
            Log::Error("Sequence '{}' on '{}' ended by an exception: {}", sequence.name,
                       object ? object->name() : std::string("(none)"), DescribeException(error));
        }
        return;
    }
    if (sequence.stopped) {
        return;
    }
    SequenceState& state = sequence.state;
    switch (state.wait) {
    case WaitKind::Seconds:
        // Every comparison with NaN is false, so the wait would never end.
        if (std::isnan(state.seconds)) {
            Log::Warning("Sequence '{}' waits an invalid number of seconds; waiting one frame",
                         sequence.name);
            state.seconds = 0.0f;
        }
        sequence.waited = 0.0;
        // Even a wait of 0 seconds lasts until the next frame.
        sequence.readyFrame = m_frame + 1;
        break;
    case WaitKind::NextFrame:
    case WaitKind::Until:
        sequence.readyFrame = m_frame + 1;
        break;
    case WaitKind::EndOfFrame:
        // In frame 10 this gives 10 before the end pass and 11 once it has begun. Otherwise a
        // sequence started during the pass would be reached again in the same pass.
        sequence.readyFrame = m_endPassBegun ? m_frame + 1 : m_frame;
        break;
    case WaitKind::None:
        // Only the engine's waits can suspend a sequence (see Co::promise_type).
        Log::Error("Sequence '{}' suspended without a wait; stopping it", sequence.name);
        MarkStopped(sequence);
        break;
    }
}

bool Scheduler::OwnerGone(const Sequence& sequence) const {
    if (sequence.ownerKey == nullptr) {
        return false;
    }
    const auto owner = sequence.owner.lock();
    const auto object = sequence.object.lock();
    // The count catches an object switched off and on again between two passes: it looks active,
    // but its number no longer matches the one saved at the start.
    return !owner || owner->isDestroyed() || !object || object->isDestroyed() ||
           object->deactivations() != sequence.deactivationsAtStart || !object->activeInHierarchy();
}

bool Scheduler::IsDue(Sequence& sequence, bool endOfFrame) {
    if (m_frame < sequence.readyFrame) {
        return false;
    }
    SequenceState& state = sequence.state;
    // Answered before the switch, so the end pass does not add the frame's time a second time.
    if (endOfFrame) {
        return state.wait == WaitKind::EndOfFrame;
    }
    switch (state.wait) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::Seconds:
        // Asking has a side effect, so a sequence may be asked once per frame pass. A wait of 0.05
        // s with frames of 0.02 s reaches 0.02, 0.04 and 0.06, and ends on the third frame.
        sequence.waited += static_cast<double>(Time::DeltaTime());
        return sequence.waited + kSecondsTolerance >= static_cast<double>(state.seconds);
    case WaitKind::Until:
        if (!state.condition) {
            return true;
        }
        try {
            ++m_busy;
            const bool met = state.condition();
            --m_busy;
            return met;
        } catch (...) {
            // The throw skipped the decrement in the try block; without this one Reap would never
            // run again.
            --m_busy;
            Log::Error("Sequence '{}' stopped: its wait condition threw: {}", sequence.name,
                       DescribeException(std::current_exception()));
            MarkStopped(sequence);
            return false;
        }
    case WaitKind::EndOfFrame:
    case WaitKind::None:
        break;
    }
    return false;
}

void Scheduler::RunPass(bool endOfFrame) {
    if (endOfFrame) {
        m_endPassBegun = true;
    }
    ++m_busy;
    // Sequences started during the pass are appended; they already ran their
    // first step and are not due before their wait says so.
    for (std::size_t i = 0; i < m_sequences.size(); ++i) {
        // Fetched by index, since a resumed step may start sequences and reallocate the vector.
        Sequence& sequence = *m_sequences[i];
        if (sequence.stopped || sequence.ended) {
            continue;
        }
        if (OwnerGone(sequence)) {
            MarkStopped(sequence);
            continue;
        }
        // The flag is checked again because a condition run by IsDue may stop its own sequence.
        if (IsDue(sequence, endOfFrame) && !sequence.stopped) {
            Resume(sequence);
        }
    }
    --m_busy;
    Reap();
}

void Scheduler::BeginFrame() {
    ++m_frame;
    m_endPassBegun = false;
}

void Scheduler::ResumeFrameWaits() {
    RunPass(false);
}

void Scheduler::ResumeEndOfFrameWaits() {
    RunPass(true);
}

void Scheduler::MarkStopped(Sequence& sequence) {
    sequence.stopped = true;
}

void Scheduler::Stop(CoroutineHandle handle) {
    for (const auto& sequence : m_sequences) {
        if (sequence->id == handle.id) {
            MarkStopped(*sequence);
        }
    }
    Reap();
}

void Scheduler::Stop(const Component* owner, std::string_view name) {
    for (const auto& sequence : m_sequences) {
        if (sequence->ownerKey == owner && sequence->name == name) {
            MarkStopped(*sequence);
        }
    }
    Reap();
}

void Scheduler::StopAll(const Component* owner) {
    for (const auto& sequence : m_sequences) {
        // The owner is compared by address and not dereferenced, so a component can pass itself
        // from its destructor.
        if (sequence->ownerKey == owner) {
            MarkStopped(*sequence);
        }
    }
    Reap();
}

bool Scheduler::Live(const Sequence& sequence) const {
    // A sequence whose object went inactive is as good as stopped, even
    // before the next pass destroys its frame.
    return !sequence.stopped && !sequence.ended && !OwnerGone(sequence);
}

bool Scheduler::IsRunning(CoroutineHandle handle) const {
    return handle && std::any_of(m_sequences.begin(), m_sequences.end(),
                                 [&](const auto& s) { return s->id == handle.id && Live(*s); });
}

bool Scheduler::IsRunning(const Component* owner, std::string_view name) const {
    return std::any_of(m_sequences.begin(), m_sequences.end(),
                       [&](const auto& s) { return s->ownerKey == owner && s->name == name && Live(*s); });
}

std::size_t Scheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_sequences.begin(), m_sequences.end(), [this](const auto& s) { return Live(*s); }));
}

void Scheduler::Reap() {
    // Inside a step or pass the marks simply stay; the Reap that follows once the counter is back
    // at 0 collects them.
    if (m_busy != 0) {
        return;
    }
    ++m_busy;
    // Destroying a frame runs its locals' destructors, which may stop more.
    for (;;) {
        std::vector<std::unique_ptr<Sequence>> dead;
        for (auto& sequence : m_sequences) {
            if (sequence->stopped || sequence->ended) {
                dead.push_back(std::move(sequence));
            }
        }
        if (dead.empty()) {
            break;
        }
        // The moved-out slots must go before dead.clear(), because destructors run there may call
        // Stop, which dereferences every entry. Sequences they mark are picked up by the next
        // round of the loop.
        std::erase(m_sequences, nullptr);
        dead.clear();
    }
    --m_busy;
}

} // namespace engine
