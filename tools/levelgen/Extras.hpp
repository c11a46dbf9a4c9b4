#pragma once

#include "game/level/LevelImage.hpp"
#include "tools/levelgen/Builder.hpp"

#include <string>

namespace levelgen {

// A cut gem: the diamonds hidden on objects and laid out in bonus pictures.
ObjectSpec MakeDiamond();
// A small golden key.
ObjectSpec MakeKey();
// The spray nozzle of tool `id` (0 .. 26): shape and colours vary by id.
ObjectSpec MakeNozzle(int id);

// A bonus picture by name ("Heart", "Star", ...): one pixel per diamond,
// background (64, 224, 0, 255) where there is none.
spritz::LevelImage MakePicture(const std::string& name);

// A vertical gradient for a background, bottom to top colour.
spritz::LevelImage MakeGradient(Vec3 bottom, Vec3 top, int width, int height);
// A soft snow flake sprite with transparent surroundings.
spritz::LevelImage MakeSnowFlake(int size);

} // namespace levelgen
