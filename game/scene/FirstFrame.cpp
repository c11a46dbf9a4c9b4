/*
 * Queues the work on the current runtime's dispatcher; with no runtime, it has run by the time the
 * call returns.
 */
#include "game/scene/FirstFrame.hpp"

#include "engine/flow/Runtime.hpp"

#include <utility>

namespace spritz {

void AtFirstFrame(std::function<void()> work) {
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent()) {
        runtime->dispatcher().Enqueue(std::move(work));
        return;
    }
    work();
}

} // namespace spritz
