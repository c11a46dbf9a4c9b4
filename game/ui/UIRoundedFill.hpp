#pragma once

#include "engine/core/Component.hpp"

namespace spritz {

// Shows the fill amount of a sliced image on the same object by its width,
// from the left edge of its parent, so a pill-shaped bar keeps its rounded
// ends at every fill (a filled image would cut its end square). Below the
// width of its two caps it stays a small pill; at nothing it is hidden.
class UIRoundedFill : public engine::Component {
  protected:
    void LateUpdate() override;
};

} // namespace spritz
