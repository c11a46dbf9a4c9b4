#pragma once

#include "engine/core/Component.hpp"

namespace engine {
class Animator;
class GameObject;
class Image;
} // namespace engine

namespace spritz {

class PopupShop;

// One tile of the shop: the tool's picture once unlocked, equipped by a tap
// (its button answers only on an owned tool that is not equipped).
// A locked tile keeps the picture its content gives it (a lock), and a locked
// box tool also shows where it comes from (the chest and the gift).
class ShopItem : public engine::Component {
  public:
    int m_Id = 0;
    engine::Image* m_Icon = nullptr;
    engine::Animator* m_Anim = nullptr;        // triggers "Locked", "Unlock", "Unlocked"
    engine::GameObject* m_BoxSource = nullptr; // shown while a box tool is locked
    PopupShop* m_Shop = nullptr;

    void OnEquip();
    // Not yet the player's: a tap on it is turned down.
    bool IsLocked() const;
    // `anim`: the tool was just unlocked; its tile plays "Unlock".
    void Refresh(bool anim);
};

} // namespace spritz
