#pragma once

#include "engine/flow/SequenceState.hpp"

#include <functional>
#include <utility>

namespace engine {

namespace detail {

// Records a wait in the sequence's state; the scheduler reads it when it
// decides whom to resume.
template <typename Promise>
SequenceState& Suspend(coro::coroutine_handle<Promise> handle, WaitKind kind) {
    SequenceState& state = *handle.promise().state;
    state.current = handle;
    state.wait = kind;
    return state;
}

} // namespace detail

struct SecondsAwaiter {
    float seconds;

    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(coro::coroutine_handle<Promise> handle) {
        detail::Suspend(handle, WaitKind::Seconds).seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(coro::coroutine_handle<Promise> handle) {
        detail::Suspend(handle, WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(coro::coroutine_handle<Promise> handle) {
        detail::Suspend(handle, WaitKind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(coro::coroutine_handle<Promise> handle) {
        detail::Suspend(handle, WaitKind::Until).condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

// What a sequence may wait for between its steps.
struct Wait {
    // Scaled frame time, counted over the frames after the one the wait began in.
    static SecondsAwaiter Seconds(float seconds) { return {seconds}; }
    // Resumes in the sequence step of the next frame.
    static NextFrameAwaiter NextFrame() { return {}; }
    // Resumes after this frame's render (the next frame's, when already past it).
    static EndOfFrameAwaiter EndOfFrame() { return {}; }
    // Tested in the sequence step of each following frame until it holds.
    static UntilAwaiter Until(std::function<bool()> condition) { return {std::move(condition)}; }
};

} // namespace engine
