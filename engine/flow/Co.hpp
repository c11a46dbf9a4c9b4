#pragma once

#include "engine/flow/CoroutineSupport.hpp"
#include "engine/flow/SequenceState.hpp"
#include "engine/flow/Wait.hpp"

#include <exception>
#include <utility>

namespace engine {

// A timed sequence: a coroutine that the scheduler runs step by step.
// Move-only; owns its frame (and through it any sequence it is awaiting).
// It starts when handed to Behaviour::StartCoroutine or Scheduler::Start, or
// when another sequence awaits it. Take parameters by value (or pointers to
// what outlives the sequence): a sequence runs long after the call that made it.
class [[nodiscard]] Co {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle handle) noexcept {
            promise_type& promise = handle.promise();
            if (promise.continuation) {
                // A child finished: its parent goes on at once.
                promise.state->current = promise.continuation;
                return promise.continuation;
            }
            return coro::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter;

    struct promise_type {
        SequenceState* state = nullptr;
        coro::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Co get_return_object() { return Co(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        // Only the engine's waits and other sequences may be awaited: anything
        // else would suspend with no one to resume it.
        SecondsAwaiter await_transform(SecondsAwaiter a) const noexcept { return a; }
        NextFrameAwaiter await_transform(NextFrameAwaiter a) const noexcept { return a; }
        EndOfFrameAwaiter await_transform(EndOfFrameAwaiter a) const noexcept { return a; }
        UntilAwaiter await_transform(UntilAwaiter a) const { return a; }
        ChildAwaiter await_transform(Co&& child) const noexcept;
    };

    Co() = default;
    Co(Co&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Co& operator=(Co&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Co(const Co&) = delete;
    Co& operator=(const Co&) = delete;
    ~Co() { Reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }

    // For the scheduler: the frame, still owned by this object.
    Handle handle() const { return m_handle; }

  private:
    explicit Co(Handle handle) : m_handle(handle) {}
    void Reset() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }

    Handle m_handle;
};

// Awaiting a child: the child runs at once in the same sequence; the
// parent resumes when it ends, and sees its exception.
struct Co::ChildAwaiter {
    Co child;

    bool await_ready() const noexcept { return !child.m_handle || child.m_handle.done(); }
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept {
        promise_type& promise = child.m_handle.promise();
        promise.continuation = parent;
        promise.state = parent.promise().state;
        promise.state->current = child.m_handle;
        return child.m_handle;
    }
    void await_resume() const {
        if (child.m_handle && child.m_handle.promise().exception) {
            std::rethrow_exception(child.m_handle.promise().exception);
        }
    }
};

inline Co::ChildAwaiter Co::promise_type::await_transform(Co&& child) const noexcept {
    return ChildAwaiter{std::move(child)};
}

} // namespace engine
