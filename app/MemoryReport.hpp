#pragma once

#include <optional>
#include <string>

namespace spritz::app {

// The process's resident memory now and at its peak (VmRSS and VmHWM of
// /proc/self/status), as one log line: "memory: resident N MB, peak M MB".
// Nothing where the system does not say.
std::optional<std::string> MemoryLine();

} // namespace spritz::app
