#pragma once

#include "engine/assets/GltfModel.hpp"
#include "engine/assets/LevelDescriptor.hpp"
#include "engine/assets/LevelImage.hpp"
#include "tests/support/TempFolder.hpp"

#include <filesystem>
#include <string>

namespace engine::test {

using TempFolder = ::test_support::TempFolder;

// One square made of two triangles with texture coordinates over the whole texture.
GltfModel SquareModel(const std::string& node);
// A target `size` texels square whose left half is dirt (white).
LevelImage HalfDirtTarget(int size);
void WriteText(const std::filesystem::path& file, const std::string& text);

// A small valid clean level: a square surface "Plate" with its target and textures.
struct LevelFixture {
    TempFolder folder;
    LevelDescriptor descriptor;

    LevelFixture();
    std::filesystem::path DescriptorPath() const { return folder.path() / "level.json"; }
    // Writes the descriptor as it stands.
    void Save() const;
};

} // namespace engine::test
