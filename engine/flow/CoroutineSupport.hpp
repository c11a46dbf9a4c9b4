#pragma once

// The one place that includes the coroutine header. Debian's emscripten only
// ships the experimental header, so the web build reaches the same names
// through this namespace.
#if defined(__EMSCRIPTEN__)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace engine::coro
#else
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace engine::coro
#endif
