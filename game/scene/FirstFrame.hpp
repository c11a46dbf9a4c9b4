#pragma once

#include <functional>

namespace spritz {

// Runs `work` as the first frame begins, before anything updates or is
// drawn: what waits for the start's worker threads then waits after the
// window has opened, not before. At once when no runtime runs frames.
void AtFirstFrame(std::function<void()> work);

} // namespace spritz
