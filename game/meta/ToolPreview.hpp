#pragma once

#include "engine/core/Component.hpp"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace spritz {

// The equipped tool shown large while the shop is open: one model per tool
// id, only the equipped one on. Its object carries the camera that draws
// the model, so switching it off leaves nothing of it drawn.
class ToolPreview : public engine::Component {
  public:
    std::vector<engine::GameObject*> m_Tools; // by tool id
    // Makes the model of a tool id the first time it is equipped (a slot of
    // m_Tools left null); null when the tool has none.
    std::function<engine::GameObject*(int)> m_MakeTool;

    void Equip(int id);
};

} // namespace spritz
