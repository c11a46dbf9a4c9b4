#pragma once

#include "game/level/LevelCatalog.hpp"
#include "tools/levelgen/CollectionPicture.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace levelgen {

// The side of every collection picture, in pixels.
inline constexpr int kPictureSize = 320;
// The side of every tool picture, in pixels: sharp on a shop tile or a prize
// card of the largest screens.
inline constexpr int kToolPictureSize = 256;

// The picture of one display of `catalog`: its objects in their clean look
// where it places them. An object that does not load is left out with a
// warning; nothing when none loads.
std::optional<PicturePair> DrawDisplayPicture(const spritz::LevelCatalog& catalog,
                                              const std::vector<spritz::DisplayItem>& display);

// The picture of tool `id` of `catalog`: its nozzle model in the material the
// game draws it with, seen from its side, mouth to the right, in the same
// camera, light and shadow as the collection pictures. Nothing when the
// model does not load.
std::optional<spritz::LevelImage> DrawToolPicture(const spritz::LevelCatalog& catalog, int id);

// Draws the picture of every group, daily and holiday collection from the
// objects of its display in the levels catalogue `catalogFile`, and of every
// tool from its own model, into `spriteFolder` under the sprite names the
// game uses. Returns an error message or an empty string.
std::string WritePictures(const std::filesystem::path& catalogFile,
                          const std::filesystem::path& spriteFolder);

} // namespace levelgen
