/*
 * Builds a small playable level on disk for tests. The fixture's constructor writes a model and
 * two images into its temporary folder, fills the descriptor in memory with file names relative to
 * that folder, and then saves it. A test may change the descriptor afterwards and call Save again
 * to replace the file.
 */
#include "LevelFixture.hpp"

#include "engine/assets/GltfWriter.hpp"

#include <fstream>

namespace engine::test {

GltfModel SquareModel(const std::string& node) {
    GltfModel model;
    Mesh mesh;
    mesh.name = node;
    mesh.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles wind the same way: (p2 - p0) x (p1 - p0) = (2,2,0) x (2,0,0) = (0,0,-4),
    // which points to -z.
    mesh.indices = {0, 2, 1, 0, 3, 2}; // facing the camera at -z
    mesh.RecalculateNormals();
    model.meshes.push_back(mesh);
    // Must be pushed first: the surface node below names its parent by index 0.
    model.nodes.push_back({"Root", -1, -1});
    GltfNode surface;
    surface.name = node;
    surface.parent = 0;
    surface.mesh = 0;
    model.nodes.push_back(surface);
    return model;
}

LevelImage HalfDirtTarget(int size) {
    LevelImage image;
    image.width = size;
    image.height = size;
    // The sizes are widened before multiplying so that the product is not computed in int; each
    // texel takes four bytes.
    image.pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = image.At(x, y);
            // Integer division sets the edge: size 16 makes columns 0 to 7 white, and size 5 only
            // columns 0 and 1.
            const std::uint8_t v = x < size / 2 ? 255 : 0;
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    }
    return image;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    // Truncating matters when a shorter descriptor is saved over a longer one, and binary mode
    // keeps line ends as given.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << text;
}

LevelFixture::LevelFixture() {
    WriteGltf(folder.path() / "model.glb", SquareModel("Plate"));
    WriteLevelImage(folder.path() / "plate_target.png", HalfDirtTarget(16));
    WriteLevelImage(folder.path() / "plate_clean.png", HalfDirtTarget(16));
    descriptor.name = "Plate";
    descriptor.model = "model.glb";
    LevelSurface surface;
    // Has to match the node name given to SquareModel above.
    surface.node = "Plate";
    surface.target = "plate_target.png";
    surface.material.textures["_MainTex"] = "plate_clean.png";
    surface.material.colors["_Color"] = Vec4(0.2f, 0.4f, 0.9f, 1.0f);
    descriptor.surfaces.push_back(surface);
    descriptor.finalObjects.push_back({"Plate", std::nullopt});
    descriptor.keys.push_back({Vec3(0.1f, 0.2f, -0.05f), Vec3(0.0f), 0.2f});
    Save();
}

void LevelFixture::Save() const {
    WriteText(DescriptorPath(), WriteLevelDescriptor(descriptor));
}

} // namespace engine::test
