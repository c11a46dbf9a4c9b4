#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread from any thread (SDK callbacks). The main
// loop drains it once per frame; work queued while draining runs next frame.
class MainThreadDispatcher {
  public:
    using Work = std::function<void()>;

    // Safe from any thread.
    void Enqueue(Work work);
    std::size_t pendingCount() const;

    // Main thread only. Runs what was queued before the call, in order; a
    // work item that throws is logged and the rest still run.
    void Drain();

  private:
    mutable std::mutex m_mutex;
    std::vector<Work> m_queue;
};

} // namespace engine
