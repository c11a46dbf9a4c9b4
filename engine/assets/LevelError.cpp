/*
 * Turns content errors into "file: field: message" lines, without the field when it is empty, and
 * logs them in order.
 */
#include "engine/assets/LevelError.hpp"

#include "engine/core/Log.hpp"

namespace engine {

std::string LevelError::ToString() const {
    if (field.empty()) {
        return fmt::format("{}: {}", file, message);
    }
    return fmt::format("{}: {}: {}", file, field, message);
}

void LogLevelErrors(const LevelErrors& errors) {
    for (const LevelError& error : errors) {
        // Passed as an argument, so braces in a message are not read as format placeholders.
        Log::Error("{}", error.ToString());
    }
}

} // namespace engine
