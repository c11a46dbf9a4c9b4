#pragma once

#include <memory>
#include <vector>

namespace engine {
struct Sprite;
}

namespace spritz {

// The parts of one skeleton must share one texture: the sprites copied side
// by side into a new texture, each returned as its area of it, in order. A
// null sprite, or one without pixels, comes back null.
std::vector<std::shared_ptr<const engine::Sprite>>
PackIntoOneTexture(const std::vector<std::shared_ptr<const engine::Sprite>>& sprites);

} // namespace spritz
