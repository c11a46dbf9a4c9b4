/*
 * Scans the process status text for two fields and formats them as one line.
 */
#include "app/MemoryReport.hpp"

#include <fmt/format.h>
#include <fstream>
#include <sstream>

namespace spritz::app {

std::optional<std::string> MemoryLine() {
    std::ifstream status("/proc/self/status");
    // Stays at -1 until found, so a missing file or field yields nothing.
    long resident = -1;
    long peak = -1;
    for (std::string line; std::getline(status, line);) {
        std::istringstream fields(line);
        std::string key;
        long kilobytes = 0;
        // Lines whose second word is not a number are skipped; a trailing unit is ignored.
        if (fields >> key >> kilobytes) {
            if (key == "VmRSS:") {
                resident = kilobytes;
            } else if (key == "VmHWM:") {
                peak = kilobytes;
            }
        }
    }
    if (resident < 0 || peak < 0) {
        return std::nullopt;
    }
    return fmt::format("memory: resident {:.1f} MB, peak {:.1f} MB", static_cast<double>(resident) / 1024.0,
                       static_cast<double>(peak) / 1024.0);
}

} // namespace spritz::app
