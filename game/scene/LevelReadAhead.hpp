#pragma once

#include "engine/core/Component.hpp"

namespace spritz {

// Once a frame, keeps the level likely to follow coming: when the one read
// ahead turns out damaged, the level played in its place is read at once,
// so that moving on never reads files on the main thread.
class LevelReadAhead : public engine::Component {
  public:
    void Update() override;
};

} // namespace spritz
