#pragma once

#include "engine/core/Mesh.hpp"
#include "engine/physics/Bvh.hpp"
#include "engine/physics/MeshShape.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// The collision structures of a model's meshes, built ahead of time (by the
// content generator) and stored next to the model, so a level does not pay
// for building them when it starts. The file is versioned, checksummed, and
// names each mesh by a fingerprint of its triangles: a file made for other
// meshes is refused, never trusted.
inline constexpr std::uint32_t kShapeFileVersion = 1;

// The file's bytes for these shapes, made from these meshes (same order).
std::vector<std::uint8_t> EncodeShapes(std::span<const MeshShape> shapes, std::span<const Mesh> meshes);
// The hierarchies of the file, one per mesh; nothing, with the reason in
// `why`, when the bytes are not a sound file of this version for these meshes.
std::optional<std::vector<Bvh>> DecodeShapes(std::span<const std::uint8_t> bytes,
                                             std::span<const Mesh> meshes, std::string& why);

// Builds the shapes of `meshes` and writes them to `file`; an error message,
// or an empty string.
std::string WriteShapeFile(const std::filesystem::path& file, std::span<const Mesh> meshes);
// The shapes of `meshes`, from `file` when it is sound; otherwise one log
// line says why and they are built here, as without a file.
std::vector<std::shared_ptr<const MeshShape>> LoadShapes(const std::filesystem::path& file,
                                                         std::span<const Mesh> meshes);

} // namespace engine
