#pragma once

#include "engine/assets/AssetError.hpp"
#include "engine/assets/GltfModel.hpp"

#include <filesystem>
#include <optional>

namespace engine {

// Reads a glTF 2.0 model (.gltf with its buffers, or .glb): the nodes of the
// default scene and their triangle meshes (positions, normals, first texture
// coordinates, indices). Images are not read: whoever loads the model names
// the textures of its materials. Buffers must lie inside `allowedFolder`.
// On failure returns nothing and appends errors naming the file and the field.
std::optional<GltfModel> ReadGltf(const std::filesystem::path& file,
                                  const std::filesystem::path& allowedFolder, AssetErrors& errors);

} // namespace engine
