#pragma once

#include "game/level/LevelDescriptor.hpp"
#include "game/level/LevelImage.hpp"
#include "tests/support/ContentFiles.hpp"
#include "tests/support/TempFolder.hpp"

#include <filesystem>
#include <string>

namespace spritz::test {

using ::test_support::SquareModel;
using ::test_support::WriteText;
using TempFolder = ::test_support::TempFolder;

// A target `size` texels square whose left half is dirt (white).
LevelImage HalfDirtTarget(int size);

// A small valid clean level: a square surface "Plate" with its target and textures.
struct LevelFixture {
    TempFolder folder;
    LevelDescriptor descriptor;

    LevelFixture();
    std::filesystem::path DescriptorPath() const { return folder.path() / "level.json"; }
    // Writes the descriptor as it stands.
    void Save() const;
};

} // namespace spritz::test
