#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class GameObject;
}

namespace spritz {

class UICanvas;

// The tool shop. Until the shop comes, it is a panel; its host calls OnClose
// whenever it hides it, which brings back the HUD and the result popup as it
// was.
class PopupShop : public engine::Component {
  public:
    engine::GameObject* m_MainCamera = nullptr;

    void OnClose();
    // Has `host` call OnClose each time it hides the shop, by any path.
    void CloseWith(UICanvas& host);
};

} // namespace spritz
