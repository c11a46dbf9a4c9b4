#pragma once

#include "engine/assets/GltfModel.hpp"

#include <filesystem>
#include <fstream>
#include <string>

namespace test_support {

// One square made of two triangles with texture coordinates over the whole
// texture, facing the camera at -z, as node `node` under a root node.
inline engine::GltfModel SquareModel(const std::string& node) {
    engine::GltfModel model;
    engine::Mesh mesh;
    mesh.name = node;
    mesh.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.indices = {0, 2, 1, 0, 3, 2};
    mesh.RecalculateNormals();
    model.meshes.push_back(mesh);
    model.nodes.push_back({"Root", -1, -1});
    engine::GltfNode surface;
    surface.name = node;
    surface.parent = 0;
    surface.mesh = 0;
    model.nodes.push_back(surface);
    return model;
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << text;
}

} // namespace test_support
