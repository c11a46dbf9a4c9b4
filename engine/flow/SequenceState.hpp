#pragma once

#include "engine/flow/CoroutineSupport.hpp"

#include <functional>

namespace engine {

// What a suspended sequence waits for.
enum class WaitKind { None, NextFrame, Seconds, Until, EndOfFrame };

// Shared by every frame of one running sequence (the one started and the
// sequences it awaits) and the scheduler that resumes it. Awaiters write the
// wait; the scheduler reads it and resumes `current`, the innermost frame.
struct SequenceState {
    coro::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    float seconds = 0.0f;
    std::function<bool()> condition;
};

} // namespace engine
