#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace spritz {

// The tool shop. Until the shop comes, it is a panel; the popup host calls
// OnClose whenever it hides it, which brings back the HUD and the result popup
// as it was.
class PopupShop : public engine::Component {
  public:
    engine::GameObject* m_MainCamera = nullptr;

    void OnClose();
};

} // namespace spritz
