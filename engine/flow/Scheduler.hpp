#pragma once

#include "engine/flow/Co.hpp"
#include "engine/flow/CoroutineHandle.hpp"
#include "engine/flow/SequenceState.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Runs timed sequences: starts them (synchronously up to their first wait),
// resumes them at their moment of the frame, and stops them by handle, by name
// or by owner. A sequence with an owner also stops when the owner or its
// object is destroyed, or when the object goes inactive (even if it was
// re-activated since). Frames are destroyed only when no sequence code is
// running, so a sequence may stop itself or any other.
class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // `owner` may be null: such a sequence runs until it ends or is stopped.
    CoroutineHandle Start(Co co, std::string name = {}, Component* owner = nullptr);

    void Stop(CoroutineHandle handle);
    // Every sequence of `owner` with this name.
    void Stop(const Component* owner, std::string_view name);
    void StopAll(const Component* owner);

    bool IsRunning(CoroutineHandle handle) const;
    bool IsRunning(const Component* owner, std::string_view name) const;
    // Sequences started and not yet ended or stopped.
    std::size_t runningCount() const;

    // The frame loop's steps, in this order each frame.
    void BeginFrame();
    // Sequences waiting for the next frame, for seconds or for a condition.
    void ResumeFrameWaits();
    // Sequences waiting for the end of the frame.
    void ResumeEndOfFrameWaits();

  private:
    struct Sequence {
        std::uint64_t id = 0;
        std::string name;
        Co root;
        SequenceState state;
        const Component* ownerKey = nullptr;
        std::weak_ptr<Component> owner;
        std::weak_ptr<GameObject> object;
        std::uint64_t deactivationsAtStart = 0;
        std::uint64_t readyFrame = 0; // first frame whose passes may resume it
        double waited = 0.0;          // scaled seconds counted for a Seconds wait
        bool stopped = false;
        bool ended = false;
    };

    bool OwnerGone(const Sequence& sequence) const;
    bool Live(const Sequence& sequence) const;
    // True when the sequence is due in the pass of this kind.
    bool IsDue(Sequence& sequence, bool endOfFrame);
    void Resume(Sequence& sequence);
    void AfterStep(Sequence& sequence);
    void RunPass(bool endOfFrame);
    void MarkStopped(Sequence& sequence);
    void Reap();

    std::vector<std::unique_ptr<Sequence>> m_sequences;
    std::uint64_t m_nextId = 1;
    std::uint64_t m_frame = 0;
    bool m_endPassBegun = false;
    // Nonzero while sequence code runs or a pass walks the list: frames are
    // destroyed only at zero.
    int m_busy = 0;
};

} // namespace engine
