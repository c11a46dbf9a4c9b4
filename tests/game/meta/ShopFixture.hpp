/*
 * Builds a complete shop popup by hand on top of the result scene, for tests to drive. The
 * constructor creates the objects, fills in the fields of PopupShop, ties the shop to the play
 * scene and runs Init last. A test then calls OpenShop before Buy; both step the scene's time
 * themselves, so their effects can be checked on return. The public pointers refer to objects made
 * by the scene and do not own them.
 */
#pragma once

#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/meta/ButtonShop.hpp"
#include "game/meta/PopupShop.hpp"
#include "game/meta/ShopItem.hpp"
#include "game/meta/ToolPreview.hpp"
#include "tests/game/ui/PopupResultFixture.hpp"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

namespace spritz::testing {

// The result scene with a shop of every tool, three pages of nine, and the
// shop button's badge on the result popup.
class ShopScene : public ResultScene {
  public:
    // A store file goes straight on to ResultScene; a later scene given the same path and no
    // stored values sees what an earlier one left there.
    explicit ShopScene(std::initializer_list<std::pair<std::string, int>> stored = {},
                       const std::filesystem::path& storeFile = {})
        : ResultScene(stored, 200, storeFile) {
        engine::GameObject& root = scene().CreateObject("PopupShop", &playScene->transform());
        // Inactive until ShowPopup opens it, so the shop is not on show while its fields are still
        // null.
        root.SetActive(false);
        engine::RectOf(root);
        root.AddComponent<UIPopup>().m_PopUpName = PopupName::PopupShop;
        shop = &root.AddComponent<PopupShop>();
        shop->m_MainCamera = inventory->m_MainCamera;
        shop->m_Pages = &Element(root, "Pages");
        for (int page = 0; page < 3; ++page) {
            engine::GameObject& pageObject = Element(*shop->m_Pages, "Page" + std::to_string(page));
            // Pages lie side by side, so page 2 sits two page widths to the right.
            engine::RectOf(pageObject)
                .SetAnchoredPosition({PopupShop::kPageWidth * static_cast<float>(page), 0.0f});
            shop->m_PageList.push_back(&pageObject);
            shop->m_Dots.push_back(&Element(root, "Dot" + std::to_string(page)));
            for (int slot = 0; slot < 9; ++slot) {
                engine::GameObject& tile = Element(pageObject, "Tool" + std::to_string(page * 9 + slot));
                engine::RectOf(tile).SetAnchoredPosition({100.0f * static_cast<float>(slot), 0.0f});
                auto& item = tile.AddComponent<ShopItem>();
                // Ids run on across pages: page 1, slot 4 is tool 13. Items and sprites are
                // appended in the same order, so the index in both lists equals the id.
                item.m_Id = page * 9 + slot;
                item.m_Shop = shop;
                item.m_Icon = &tile.AddComponent<engine::Image>();
                item.m_BoxSource = &Element(tile, "FromChestOrGift");
                shop->m_Items.push_back(&item);
                shop->m_ItemSprites.push_back(std::make_shared<engine::Sprite>());
            }
        }
        // Both markers hang under the pages and not under the root, so they move along when the
        // pages are shifted.
        shop->m_Selecting = &Element(*shop->m_Pages, "Selecting");
        shop->m_Rolling = &Element(*shop->m_Pages, "Rolling");
        shop->m_Rolling->SetActive(false);
        shop->m_DotSelected = &Element(root, "DotSelected");
        shop->m_ButtonBack = &Element(root, "ButtonBack");
        shop->m_ButtonNext = &Element(root, "ButtonNext");
        shop->m_ButtonUnlockRandom = &Element(root, "ButtonUnlockRandom").AddComponent<engine::Button>();
        shop->m_TextReward = &Element(root, "TextReward").AddComponent<engine::Text>();
        shop->m_ImageMoney = &Element(root, "ImageMoney");
        engine::GameObject& toolPreview = Element(root, "ToolPreview");
        shop->m_ToolPreview = &toolPreview.AddComponent<ToolPreview>();
        // One model for each id in order, so the index in m_Tools is the tool's id.
        for (int id = 0; id < GlobalConfig::MAX_TOOL; ++id) {
            shop->m_ToolPreview->m_Tools.push_back(&Element(toolPreview, "Model" + std::to_string(id)));
        }
        playScene->m_PopupShop = shop;
        shop->CloseWith(*playScene);

        // The badge and ButtonShop go on the first result button, so the result popup must already
        // have at least one.
        badge = &Element(*result->m_Buttons.front(), "Badge");
        shopButton = &result->m_Buttons.front()->AddComponent<ButtonShop>();
        shopButton->m_Noti = badge;
        // Runs after everything above is in place, so that it finds the shop and the badge already
        // wired.
        playScene->Init();
    }

    // The extra step gives the opened popup one frame before a test looks at it.
    void OpenShop() {
        ui->ShowPopup(PopupName::PopupShop, false);
        Step();
    }
    // Presses the unlock and lets the roll run to its end.
    void Buy() {
        shop->OnUnlockRandom();
        // Time for ten roll steps plus 0.2 s of margin; a roll made longer than that would still
        // be running when Buy returns.
        StepSeconds(PopupShop::kRollStepSeconds * 10.0f + 0.2f);
    }
    bool UnlockEnabled() const { return shop->m_ButtonUnlockRandom->IsInteractable(); }

    PopupShop* shop = nullptr;
    ButtonShop* shopButton = nullptr;
    engine::GameObject* badge = nullptr;

  private:
    // RectOf is called for its effect on the new object, as its result is dropped here; callers
    // that need a position ask for the rect again.
    engine::GameObject& Element(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = scene().CreateObject(name, &parent.transform());
        engine::RectOf(object);
        return object;
    }
};

} // namespace spritz::testing
