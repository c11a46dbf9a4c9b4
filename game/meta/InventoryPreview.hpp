#pragma once

#include "engine/flow/Behaviour.hpp"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
} // namespace engine

namespace spritz {

class PopupInventoryPreview;

// The preview of one collection. The 3D displays come later; for now it shows
// the collection's picture and name. Showing a newly completed group
// celebrates it: the group is unlocked and its reward is paid once.
class InventoryPreview : public engine::Behaviour {
  public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    engine::Image* m_Picture = nullptr;
    engine::Text* m_GroupName = nullptr;
    engine::GameObject* m_ButtonClose = nullptr;
    PopupInventoryPreview* m_Popup = nullptr; // pays the reward of a celebration
    std::vector<SpriteRef> m_GroupSprites;    // by group id
    std::vector<SpriteRef> m_DailySprites;    // by daily id
    std::vector<SpriteRef> m_HolidaySprites;  // by holiday id
    int showType = 0;                         // 1 while celebrating a new group

    void Show(int id);
    void ShowDaily(int id);
    void ShowHoliday(int id);

  protected:
    void OnEnable() override;

  private:
    void ShowPicture(const std::vector<SpriteRef>& sprites, int id);
    engine::Co CoShowButtonClose(float seconds);
    engine::Co CoShowName();
};

} // namespace spritz
