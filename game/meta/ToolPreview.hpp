#pragma once

#include "engine/core/Component.hpp"

#include <vector>

namespace engine {
class GameObject;
}

namespace spritz {

// The equipped tool shown large while the shop is open: one model per tool
// id, only the equipped one on.
class ToolPreview : public engine::Component {
  public:
    std::vector<engine::GameObject*> m_Tools; // by tool id

    void Equip(int id);
};

} // namespace spritz
