#pragma once

#include "engine/assets/GltfModel.hpp"
#include "engine/assets/LevelDescriptor.hpp"
#include "engine/assets/LevelImage.hpp"

#include <filesystem>
#include <string>

namespace engine::test {

// A temporary folder that removes itself.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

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
