/*
 * Reads the environment anew on each call and accepts the exact text 1, not "true".
 */
#include "game/scene/EagerAssets.hpp"

#include <cstdlib>
#include <string_view>

namespace spritz {

bool EagerAssetLoading() {
    const char* value = std::getenv("SPRITZ_EAGER_ASSETS");
    return value != nullptr && std::string_view(value) == "1";
}

bool EagerNozzleModels() {
    return EagerAssetLoading();
}

} // namespace spritz
