#pragma once

#include "engine/assets/AssetError.hpp"
#include "engine/assets/GltfModel.hpp"
#include "game/level/LevelDescriptor.hpp"
#include "game/level/LevelImage.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace spritz {

struct LoadedSurface {
    int node = -1;     // index into LoadedLevel::model.nodes
    LevelImage target; // white texels are the dirt that counts
    int dirtCount = 0; // texels of the target whose red, green and blue are all 255
};

// A level ready to be turned into scene objects: its descriptor, its model,
// the target of every surface with its dirt count, and the nodes of the final
// objects. Texture files of materials are checked to exist, not decoded.
struct LoadedLevel {
    std::filesystem::path folder;
    LevelDescriptor descriptor;
    engine::GltfModel model;
    std::vector<LoadedSurface> surfaces; // same order as descriptor.surfaces
    std::vector<int> finalNodes;         // same order as descriptor.finalObjects
    int dirtCount = 0;                   // over all surfaces
    std::optional<LevelImage> bonusPicture;

    // A file named in the descriptor, resolved inside the level folder.
    std::filesystem::path FilePath(const std::string& relative) const { return folder / relative; }
};

// The bonus picture's background: every other pixel is a diamond.
inline constexpr std::uint8_t kBonusBackground[4] = {64, 224, 0, 255};
// A bonus picture's largest side: every pixel may be a diamond in the scene.
inline constexpr int kMaxBonusPictureSide = 48;

// The pixels of a bonus picture that become diamonds.
int CountBonusDiamonds(const LevelImage& picture);

// The texels of a target image that count as dirt.
int CountDirtPixels(const LevelImage& target);

// Loads the level whose descriptor is `descriptorFile` (its folder holds every
// file it names). On any problem returns nothing, appends one error per
// problem (file and field named) and writes them to the log; the caller goes on.
std::optional<LoadedLevel> LoadLevel(const std::filesystem::path& descriptorFile,
                                     engine::AssetErrors& errors);

// Reads a whole text file; nothing when it cannot be read.
std::optional<std::string> ReadLevelText(const std::filesystem::path& file);

} // namespace spritz
