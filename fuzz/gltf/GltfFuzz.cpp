// Feeds any bytes, as a level's model.glb, to the glTF reader and checks what
// the level builder relies on: a refused model says why; an accepted one has
// every node's parent before it and every mesh index in range, normals and
// texture coordinates one per position (or none), and whole triangles whose
// indices name existing vertices.
#include "engine/assets/AssetError.hpp"
#include "engine/assets/GltfReader.hpp"
#include "engine/core/Log.hpp"
#include "fuzz/FuzzInput.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using spritz::fuzz::Check;

namespace {

// One scratch folder per fuzzing process: the reader reads files, and keeps
// buffers inside the folder it is given.
const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("spritz-fuzz-gltf-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    const std::filesystem::path file = Scratch() / "model.glb";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::AssetErrors errors;
    const auto model = engine::ReadGltf(file, Scratch(), errors);
    if (!model) {
        Check(!errors.empty());
        return 0;
    }
    for (std::size_t i = 0; i < model->nodes.size(); ++i) {
        const engine::GltfNode& node = model->nodes[i];
        Check(node.parent >= -1 && node.parent < static_cast<int>(i));
        Check(node.mesh >= -1 && node.mesh < static_cast<int>(model->meshes.size()));
    }
    for (const engine::Mesh& mesh : model->meshes) {
        Check(mesh.normals.empty() || mesh.normals.size() == mesh.positions.size());
        Check(mesh.uvs.empty() || mesh.uvs.size() == mesh.positions.size());
        Check(mesh.indices.size() % 3 == 0);
        for (const std::uint32_t index : mesh.indices) {
            Check(index < mesh.positions.size());
        }
    }
    return 0;
}
