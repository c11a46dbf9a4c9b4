#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace spritz {

// Keeps its object's world rotation equal to another transform's.
class RotateCopy : public engine::Component {
  public:
    engine::Transform* m_Transform = nullptr;

  protected:
    void Update() override;
};

} // namespace spritz
