#pragma once

#include <string>
#include <vector>

namespace engine {

// One problem found while loading content: which file, which field in it,
// and what is wrong. Shown to designers, so it names things as they wrote them.
struct AssetError {
    std::string file;
    std::string field; // a JSON path such as "meshes[1].primitives"; empty for the file itself
    std::string message;

    std::string ToString() const;
};

using AssetErrors = std::vector<AssetError>;

// Writes each error as one error line of the log.
void LogAssetErrors(const AssetErrors& errors);

} // namespace engine
