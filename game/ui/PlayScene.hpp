#pragma once

#include "game/core/Singleton.hpp"
#include "game/ui/UICanvas.hpp"

namespace engine {
class Transform;
}

namespace spritz {

class UIIngame;
class UISetting;
class PopupResult;
class PopupShop;
class PopupOpenBox;
class PopupInventory;
class PopupInventoryPreview;
class PopupDaily;
class PopupGift;
class PopupUpgradeSpray;

// The game's only canvas. At creation it asks for 60 frames per second and
// single touch, registers itself and collects its popups; the fields give
// other screens direct access to the popups they address.
class PlayScene : public UICanvas, public Singleton<PlayScene> {
  public:
    UIIngame* m_UIIngame = nullptr;
    UISetting* m_UISetting = nullptr;
    PopupResult* m_PopupResult = nullptr;
    PopupShop* m_PopupShop = nullptr;
    PopupOpenBox* m_PopupOpenBox = nullptr;
    PopupInventory* m_PopupInventory = nullptr;
    PopupInventoryPreview* m_PopupInventoryPreview = nullptr;
    PopupDaily* m_PopupDaily = nullptr;
    PopupGift* m_PopupGift = nullptr;
    PopupUpgradeSpray* m_PopupUpgradeSpray = nullptr;
    // The money icon that pulses as each coin lands on it (the key chest's).
    engine::Transform* m_MoneyIcon = nullptr;

    // Activates the settings panel object.
    void OnSetting();

  protected:
    void Awake() override;
};

} // namespace spritz
