#pragma once

#include "game/level/LevelImage.hpp"
#include "game/level/LevelPreview.hpp"

#include <vector>

namespace levelgen {

// A collection's picture in its two versions, the same size and outline: the
// objects in their clean colours, and a soft grey silhouette of them that the
// collection screen fills in as the player collects.
struct PicturePair {
    spritz::LevelImage filled;
    spritz::LevelImage plain;
};

// Draws `draws` (a collection display, seen from the front and a little from
// above) into a `size` x `size` picture on transparency, framed to fill it,
// with the soft drop shadow every sprite of the game has.
PicturePair DrawCollectionPicture(const std::vector<spritz::PreviewDraw>& draws, int size);

} // namespace levelgen
