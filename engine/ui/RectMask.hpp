#pragma once

#include "engine/core/Component.hpp"
#include "engine/render/SpriteVertex.hpp"
#include "engine/ui/UiRect.hpp"

#include <vector>

namespace engine {

class Graphic;

// Clips every graphic below its element to the element's rectangle on
// screen (a sliding page of a card stays within the card). Quads that are
// upright are cut exactly, their texture coordinates and colours with them;
// a turned quad or a triangle is drawn whole while any of it is inside, and
// left out once none is.
class RectMask : public Component {
  public:
    // The enabled mask nearest above `graphic` (its own object included), or null.
    static const RectMask* Over(const Graphic& graphic);
    // Cuts `quads` (screen positions, four corners each) to `area` in place.
    static void Clip(std::vector<SpriteVertex>& quads, const UiRect& area);
};

} // namespace engine
