/*
 * Collects callables under a mutex and runs them in queue order when drained, taking the whole
 * batch out in one swap.
 */
#include "engine/flow/MainThreadDispatcher.hpp"

#include "engine/core/Log.hpp"

#include <exception>

namespace engine {

void MainThreadDispatcher::Enqueue(Work work) {
    // An empty std::function would throw when called, so it is dropped here instead of failing
    // later in Drain.
    if (!work) {
        return;
    }
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
}

std::size_t MainThreadDispatcher::pendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

void MainThreadDispatcher::Drain() {
    std::vector<Work> batch;
    {
        // Run outside the lock: work may enqueue more, which waits for next frame.
        std::lock_guard lock(m_mutex);
        batch.swap(m_queue);
    }
    for (Work& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("Main-thread work failed: {}", e.what());
        } catch (...) {
            Log::Error("Main-thread work failed with an unknown exception");
        }
    }
}

} // namespace engine
