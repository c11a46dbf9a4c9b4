/*
 * Builds the small level that the level tests load and damage. The constructor writes the model
 * and both images to a temporary folder, fills the descriptor with names matching those files, and
 * saves it last.
 */
#include "LevelFixture.hpp"

#include "engine/assets/GltfWriter.hpp"

namespace spritz::test {

LevelImage HalfDirtTarget(int size) {
    LevelImage image;
    image.width = size;
    image.height = size;
    image.pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = image.At(x, y);
            // For size 16 the columns 0 to 7 are white, giving 8 x 16 = 128 dirt texels; an odd
            // size rounds the dirt half down.
            const std::uint8_t v = x < size / 2 ? 255 : 0;
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    }
    return image;
}

LevelFixture::LevelFixture() {
    engine::WriteGltf(folder.path() / "model.glb", SquareModel("Plate"));
    WriteLevelImage(folder.path() / "plate_target.png", HalfDirtTarget(16));
    WriteLevelImage(folder.path() / "plate_clean.png", HalfDirtTarget(16));
    descriptor.name = "Plate";
    descriptor.model = "model.glb";
    LevelSurface surface;
    surface.node = "Plate";
    surface.target = "plate_target.png";
    surface.material.textures["_MainTex"] = "plate_clean.png";
    surface.material.colors["_Color"] = engine::Vec4(0.2f, 0.4f, 0.9f, 1.0f);
    descriptor.surfaces.push_back(surface);
    descriptor.finalObjects.push_back({"Plate", std::nullopt});
    descriptor.keys.push_back({engine::Vec3(0.1f, 0.2f, -0.05f), engine::Vec3(0.0f), 0.2f});
    Save();
}

void LevelFixture::Save() const {
    WriteText(DescriptorPath(), WriteLevelDescriptor(descriptor));
}

} // namespace spritz::test
