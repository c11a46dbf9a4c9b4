#pragma once

#include "engine/flow/Behaviour.hpp"
#include "game/ui/PopupResultLinks.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
struct Sprite;
} // namespace engine

namespace spritz {

class PopupInventoryPreview;

// The preview of one collection: its 3D display (the collection's clean
// objects turning before a camera of their own) with its name. Showing a
// newly completed group celebrates it: the group is unlocked and its reward
// is paid once. Without a display it shows the collection's picture.
class InventoryPreview : public engine::Behaviour {
  public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    engine::Image* m_Picture = nullptr;
    engine::Text* m_GroupName = nullptr;
    engine::GameObject* m_ButtonClose = nullptr;
    engine::Animator* m_TextUnlocked = nullptr; // the celebration's banner, played by "action"
    PopupInventoryPreview* m_Popup = nullptr;   // pays the reward of a celebration
    std::vector<SpriteRef> m_GroupSprites;      // by group id
    std::vector<SpriteRef> m_DailySprites;      // by daily id
    std::vector<SpriteRef> m_HolidaySprites;    // by holiday id
    // The 3D displays by id, made when first shown by m_MakeDisplay (world
    // objects, held weakly: the scene may free them first when it goes).
    using Display = std::weak_ptr<engine::GameObject>;
    std::vector<Display> m_Groups;
    std::vector<Display> m_DailyGroups;
    std::vector<Display> m_HolidayGroups;
    std::function<engine::GameObject*(PreviewKind, int)> m_MakeDisplay;
    Display m_DisplayCamera; // on while the preview is
    int showType = 0;        // 1 while celebrating a new group

    void Show(int id);
    void ShowDaily(int id);
    void ShowHoliday(int id);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The display of `id` on and every other off; the picture when it has none.
    void ShowDisplay(PreviewKind kind, int id, const std::vector<SpriteRef>& sprites);
    std::vector<Display>& DisplaysOf(PreviewKind kind);
    void HideDisplays();
    void ShowPicture(const std::vector<SpriteRef>& sprites, int id);
    engine::Co CoShowButtonClose(float seconds);
    engine::Co CoShowName();
};

} // namespace spritz
