/*
 * Shows one collection, as a display object made on demand or else as a flat picture, together
 * with its name and a close button that appears late. Show, ShowDaily and ShowHoliday choose the
 * content and set showType; OnEnable reads showType to pick the celebration or the plain opening,
 * so they have to run before the preview is enabled. Displays are kept as weak references, one
 * list per kind with the id as index, and OnDisable destroys them.
 */
#include "game/meta/InventoryPreview.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/GameEvents.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/meta/HolidayManager.hpp"
#include "game/meta/MetaAccess.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/meta/PopupInventoryPreview.hpp"
#include "game/services/LocalizeManager.hpp"

#include <string>

namespace spritz {

namespace {
// A celebration: the banner comes, then the name and the reward.
constexpr float kCelebrationCloseDelay = 4.0f;
constexpr float kPlainCloseDelay = 1.0f;
constexpr float kBannerDelay = 0.5f;
// Counted from the banner, not from the opening: the name appears 0.5 + 1.4 = 1.9 seconds in, well
// before the close button at 4 seconds.
constexpr float kNameDelay = 1.4f;
} // namespace

void InventoryPreview::ShowPicture(const std::vector<SpriteRef>& sprites, int id) {
    if (m_Picture == nullptr) {
        return;
    }
    // An id outside the list, or an entry without a sprite, hides the picture rather than leaving
    // the previous collection's on screen.
    const bool known = id >= 0 && static_cast<std::size_t>(id) < sprites.size();
    m_Picture->SetSprite(known ? sprites[static_cast<std::size_t>(id)] : nullptr);
    m_Picture->gameObject().SetActive(known && sprites[static_cast<std::size_t>(id)] != nullptr);
}

namespace {
void SetLive(const std::weak_ptr<engine::GameObject>& object, bool active) {
    // A failed lock means the object is gone, but one that locks may already be destroyed in the
    // scene, so both are tested.
    if (const auto live = object.lock(); live && !live->isDestroyed()) {
        live->SetActive(active);
    }
}
} // namespace

std::vector<InventoryPreview::Display>& InventoryPreview::DisplaysOf(PreviewKind kind) {
    switch (kind) {
    case PreviewKind::Daily:
        return m_DailyGroups;
    case PreviewKind::Holiday:
        return m_HolidayGroups;
    case PreviewKind::Group:
        break;
    }
    return m_Groups;
}

void InventoryPreview::HideDisplays() {
    for (PreviewKind kind : {PreviewKind::Group, PreviewKind::Daily, PreviewKind::Holiday}) {
        for (const Display& display : DisplaysOf(kind)) {
            SetLive(display, false);
        }
    }
}

void InventoryPreview::ShowDisplay(PreviewKind kind, int id, const std::vector<SpriteRef>& sprites) {
    // Hides the displays of all three kinds, since the one shown before may belong to another
    // list.
    HideDisplays();
    std::vector<Display>& displays = DisplaysOf(kind);
    std::shared_ptr<engine::GameObject> shown;
    if (id >= 0) {
        const auto index = static_cast<std::size_t>(id);
        if (index >= displays.size()) {
            // The index must equal the id: asking for id 4 in a list of two grows it to five,
            // leaving slots 2 and 3 empty until they are needed.
            displays.resize(index + 1);
        }
        // Makes a display only if the slot holds no living one, so showing the same collection
        // again while the preview is open reuses it. Without a maker, or if the maker returns
        // null, an empty slot stays empty and the flat picture is used below.
        if (const auto known = displays[index].lock(); (!known || known->isDestroyed()) && m_MakeDisplay) {
            if (engine::GameObject* made = m_MakeDisplay(kind, id)) {
                // Only a weak reference is stored, so this list does not keep the object alive.
                displays[index] = made->weak();
            }
        }
        shown = displays[index].lock();
    }
    if (shown != nullptr) {
        shown->SetActive(true);
        // Display and picture exclude each other; the picture would otherwise stay visible beside
        // the display.
        if (m_Picture != nullptr) {
            m_Picture->gameObject().SetActive(false);
        }
    } else {
        ShowPicture(sprites, id);
    }
}

void InventoryPreview::Show(int id) {
    // Cleared first, so a preview opened after a celebration does not celebrate again.
    showType = 0;
    if (m_GroupName != nullptr) {
        LocalizeManager* text = LocalizeManager::Instance();
        m_GroupName->SetText(text != nullptr ? text->GetGroupNameByID(id) : std::string{});
    }
    ShowDisplay(PreviewKind::Group, id, m_GroupSprites);
    PopupInventory* inventory = CurrentInventory();
    PlayerInfo* player = CurrentPlayer();
    // All conditions must hold: a complete group not yet marked as unlocked. UnlockGroup makes the
    // mark, so a later Show of the same group takes the plain way.
    if (inventory != nullptr && player != nullptr && player->IsGroupUnlocked(id) == 0 &&
        inventory->GetItemProgress(id) >= 1.0f) {
        // Celebrated and paid once, whichever path opens the preview first;
        // the reward is owed from the unlock on, so a run ending before its
        // coins land is paid on the next start.
        player->UnlockGroup(id);
        if (m_Popup != nullptr) {
            m_Popup->OweReward();
        }
        // Makes OnEnable start CoShowName, which collects the reward owed just above.
        showType = 1;
        SendGameEvent(GameEvent::CompleteCollection, {id});
    }
}

void InventoryPreview::ShowDaily(int id) {
    // Stays 0 throughout: a daily collection opens plainly here, with no banner and no money
    // collected.
    showType = 0;
    if (m_GroupName != nullptr) {
        DailyManager* daily = DailyManager::Instance();
        m_GroupName->SetText(daily != nullptr ? daily->GetCollectionNameById(id) : std::string{});
    }
    ShowDisplay(PreviewKind::Daily, id, m_DailySprites);
}

void InventoryPreview::ShowHoliday(int id) {
    showType = 0;
    if (m_GroupName != nullptr) {
        HolidayManager* holiday = HolidayManager::Instance();
        m_GroupName->SetText(holiday != nullptr ? holiday->GetCollectionNameById(id) : std::string{});
    }
    ShowDisplay(PreviewKind::Holiday, id, m_HolidaySprites);
}

void InventoryPreview::OnDisable() {
    HideDisplays();
    // A display holds its levels' meshes and textures: it lives while the
    // preview is open and is made again when the preview shows it next time.
    for (PreviewKind kind : {PreviewKind::Group, PreviewKind::Daily, PreviewKind::Holiday}) {
        for (Display& display : DisplaysOf(kind)) {
            if (const auto live = display.lock(); live && !live->isDestroyed()) {
                // Destroyed through the scene the object itself belongs to; the reset below
                // empties the slot so that ShowDisplay makes a new one.
                live->scene().Destroy(*live);
            }
            display.reset();
        }
    }
    // The display camera runs only while the preview is open; OnEnable turns it back on.
    SetLive(m_DisplayCamera, false);
}

void InventoryPreview::OnEnable() {
    SetLive(m_DisplayCamera, true);
    // Hidden at each opening, because the last one left it visible; CoShowButtonClose brings it
    // back after the delay.
    if (m_ButtonClose != nullptr) {
        m_ButtonClose->SetActive(false);
    }
    if (showType == 1) {
        StartCoroutine(CoShowButtonClose(kCelebrationCloseDelay), "CoShowButtonClose");
        StartCoroutine(CoShowName(), "CoShowName");
    } else {
        StartCoroutine(CoShowButtonClose(kPlainCloseDelay), "CoShowButtonClose");
        if (m_GroupName != nullptr) {
            // Needed because CoShowName hides the name first: a celebration stopped before its end
            // would leave it hidden for the next plain opening.
            m_GroupName->gameObject().SetActive(true);
        }
    }
}

engine::Co InventoryPreview::CoShowButtonClose(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    if (m_ButtonClose != nullptr) {
        m_ButtonClose->SetActive(true);
    }
}

engine::Co InventoryPreview::CoShowName() {
    if (m_GroupName != nullptr) {
        m_GroupName->gameObject().SetActive(false);
    }
    co_await engine::Wait::Seconds(kBannerDelay);
    if (m_TextUnlocked != nullptr) {
        m_TextUnlocked->SetTrigger("action");
    }
    co_await engine::Wait::Seconds(kNameDelay);
    if (m_GroupName != nullptr) {
        m_GroupName->gameObject().SetActive(true);
    }
    // Comes last, so the money is collected once the name is on screen. Show has already recorded
    // it as owed, so ending the run before this point does not lose it.
    if (m_Popup != nullptr) {
        m_Popup->CollectMoney();
    }
}

} // namespace spritz
