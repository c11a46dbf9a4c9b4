#pragma once

#include "engine/flow/Behaviour.hpp"
#include "game/meta/PrizeType.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
} // namespace engine

namespace spritz {

class PopupOpenBox;

// One box of the key chest: a closed box that idles until the player taps it
// with a key in hand, then shakes, bursts and fades, leaving its prize card.
// Content binds OnOpen to a tap (a button's click), never to the pointer
// entering: a finger sliding across the grid opens nothing.
class OpenBoxItem : public engine::Behaviour {
  public:
    int m_Id = 0; // index in the chest's m_Items
    PRIZE_TYPE m_Prize = PRIZE_TYPE::MONEY;
    engine::GameObject* m_Card = nullptr;      // the prize card under the box
    engine::SkeletonGraphic* m_Anim = nullptr; // the closed box
    engine::Image* m_Icon = nullptr;           // prize picture on the card
    engine::GameObject* m_Halo = nullptr;      // glow behind a tool
    engine::GameObject* m_Money = nullptr;     // money part of the card
    engine::GameObject* m_Gun = nullptr;       // tool part of the card
    engine::Text* m_TextAmount = nullptr;      // "x" and the amount
    engine::Button* m_Button = nullptr;        // the tap; off once open
    PopupOpenBox* m_Chest = nullptr;
    int m_Amount = 0; // money, or 1 for the tool
    bool opened = false;

    // The box's animations, as the box skeleton names them.
    static constexpr const char* kIdle = "idle4";
    static constexpr const char* kOpen = "open phase1";
    static constexpr const char* kOpened = "idle2";

    // Loads a prize and closes the box.
    void Refresh(PRIZE_TYPE type, int amount);
    // Opens the box when the player has a key: the key and the prize are
    // stored at once, the animation follows.
    void OnOpen();
    // Replays the idle of the closed box.
    void Appear();
    // Starts the opening animation and its sequence.
    void OnOpenCompleted();

  protected:
    void OnEnable() override;

  private:
    engine::Co CoAppear();
    engine::Co coOpen();
    engine::Co CodeFadeOutBox();
};

} // namespace spritz
