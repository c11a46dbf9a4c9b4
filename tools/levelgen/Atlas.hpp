#pragma once

#include "tools/levelgen/Piece.hpp"

#include <vector>

namespace levelgen {

// Lays every island of the pieces of one surface into a square texture of
// `size` texels without overlap, each island `padding` texels away from its
// neighbours and the border, at one texel density for all. Rewrites the
// pieces' texture coordinates into 0..1 and returns the density (texels per
// world unit).
float PackAtlas(std::vector<Piece*>& pieces, int size, int padding);

} // namespace levelgen
