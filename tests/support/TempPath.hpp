#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace test_support {

// A path in a temporary folder of this process alone: ctest runs the tests of
// one program in parallel processes, and two builds (or two checkouts) may run
// their suites at the same time. The file keeps its own name.
inline std::filesystem::path TempPath(std::string_view name) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("spritz-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / name;
}

} // namespace test_support
