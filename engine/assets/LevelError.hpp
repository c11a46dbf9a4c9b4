#pragma once

#include <string>
#include <vector>

namespace engine {

// One problem found while loading content: which file, which field in it,
// and what is wrong. Shown to designers, so it names things as they wrote them.
struct LevelError {
    std::string file;
    std::string field; // a JSON path such as "surfaces[1].target"; empty for the file itself
    std::string message;

    std::string ToString() const;
};

using LevelErrors = std::vector<LevelError>;

// Writes each error as one error line of the log.
void LogLevelErrors(const LevelErrors& errors);

} // namespace engine
