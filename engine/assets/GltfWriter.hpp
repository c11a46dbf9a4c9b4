#pragma once

#include "engine/assets/GltfModel.hpp"

#include <filesystem>
#include <string>

namespace engine {

// Writes a model as one binary glTF 2.0 file (.glb): every node with its
// placement and mesh, every mesh as one triangle primitive with POSITION,
// NORMAL and TEXCOORD_0 when present. The inverse of ReadGltf, so a model
// written here reads back with the same values. `generator` names the tool
// that made the file (glTF's asset.generator). Returns an error message, or
// an empty string on success.
std::string WriteGltf(const std::filesystem::path& file, const GltfModel& model,
                      const std::string& generator = "");

} // namespace engine
