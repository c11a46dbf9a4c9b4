/*
 * Shortens a secret for logging; below twelve characters only the length shows, so 11 characters
 * reveal none and 12 reveal four.
 */
#include "engine/sdk/SecretText.hpp"

#include <fmt/format.h>

namespace engine {

std::string MaskSecret(std::string_view secret) {
    constexpr std::size_t kShown = 4;
    constexpr std::size_t kShortest = 12;
    if (secret.size() < kShortest) {
        return fmt::format("… ({} characters)", secret.size());
    }
    return fmt::format("{}… ({} characters)", secret.substr(0, kShown), secret.size());
}

} // namespace engine
