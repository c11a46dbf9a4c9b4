/*
 * Formats a content problem as file, field and message, leaving out an empty field, and logs a
 * list of them.
 */
#include "engine/assets/AssetError.hpp"

#include "engine/core/Log.hpp"

namespace engine {

std::string AssetError::ToString() const {
    if (field.empty()) {
        return fmt::format("{}: {}", file, message);
    }
    return fmt::format("{}: {}: {}", file, field, message);
}

void LogAssetErrors(const AssetErrors& errors) {
    for (const AssetError& error : errors) {
        Log::Error("{}", error.ToString());
    }
}

} // namespace engine
