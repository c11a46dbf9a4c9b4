/*
 * Builds the popups shown between levels on one canvas, and a scene object that carries the daily
 * and holiday managers. The inventory and its unlock preview are laid out here; the other popups
 * come from builders of their own. The parts are wired with plain pointers: the inventory points
 * to its preview, the preview to its popup, and PlayScene to both popups, so they have to live as
 * long as each other. With a null catalog these two popups and both managers are still made, but
 * without groups, collection displays or level lists.
 */
#include "game/scene/MetaPopupsBuilder.hpp"

#include "content/Catalog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/meta/HolidayManager.hpp"
#include "game/meta/InventoryPreview.hpp"
#include "game/meta/PopupDaily.hpp"
#include "game/meta/PopupGift.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/meta/PopupInventoryPreview.hpp"
#include "game/meta/PopupOpenBox.hpp"
#include "game/meta/PopupShop.hpp"
#include "game/meta/PopupUpgradeSpray.hpp"
#include "game/scene/ChestBuilder.hpp"
#include "game/scene/CollectionDisplayBuilder.hpp"
#include "game/scene/GiftBuilder.hpp"
#include "game/scene/InventoryTilesBuilder.hpp"
#include "game/scene/LevelFactory.hpp"
#include "game/scene/ShopBuilder.hpp"
#include "game/scene/Theme.hpp"
#include "game/scene/TimedCollectionsBuilder.hpp"
#include "game/scene/UpgradeBuilder.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIButton.hpp"

#include <functional>
#include <string>

namespace spritz {

namespace {

// The result card's size, so that a screen opened over the result hides it.
constexpr engine::Vec2 kPanelSize{900.0f, 1060.0f};
// The same height as the next button of the result card, so the main button stays in place when
// one card covers the other.
constexpr float kButtonY = -330.0f;
// Under the card: the money counter coins fly to.
constexpr engine::Vec2 kMoneyUnderCard{-60.0f, -660.0f};
constexpr engine::Vec2 kButtonSize{480.0f, 160.0f};
constexpr engine::Vec2 kBannerOverCard{0.0f, 70.0f};

// Unlike AddCloseButton, this gives the button no UIButton role: the callback alone decides what a
// press does. The button keeps the callback, so whatever it captures must live as long as the
// button.
engine::Button& AddMoveOnButton(engine::GameObject& panel, std::string name, const std::string& captionKey,
                                const Theme& theme, std::function<void()> onClick) {
    engine::Button& button =
        AddPillButton(panel, std::move(name), ButtonColour::Green, captionKey, kButtonSize, theme);
    button.gameObject().SetTag("Primary");
    engine::RectOf(button.gameObject()).SetAnchoredPosition({0.0f, kButtonY});
    button.onClick().AddListener(std::move(onClick));
    return button;
}

// A panel closed through the popup host (the host brings the result back for the shop).
void AddCloseButton(engine::GameObject& panel, const Theme& theme) {
    engine::Button& close =
        AddPillButton(panel, "ButtonClose", ButtonColour::Blue, "ID_CONTINUE", kButtonSize, theme);
    close.gameObject().SetTag("Primary");
    engine::RectOf(close.gameObject()).SetAnchoredPosition({0.0f, kButtonY});
    // No click listener is added here; the role on the UIButton is what identifies the press.
    close.gameObject().AddComponent<UIButton>().m_ButtonName = ButtonName::ButtonClose;
}

void BuildInventory(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene,
                    const LevelCatalog* catalog) {
    PopupFrame frame = AddPopupFrame(canvas, "PopupInventory", PopupName::PopupInventory, kPanelSize,
                                     "ID_COLLECTIONS", theme);
    auto& inventory = frame.root->AddComponent<PopupInventory>();
    // Without a catalog m_ItemNeeded keeps its initial value, and the tiles are added all the
    // same.
    if (catalog != nullptr) {
        inventory.m_ItemNeeded = PopupInventory::GroupsOf(*catalog);
    }
    // m_MainCamera stays unset: the game goes on drawing, dimmed, behind the card (on a wide
    // window the card covers a part of the screen); the pictures come from cameras of their own.
    AddInventoryTiles(*frame.panel, theme, inventory);
    AddCloseButton(*frame.panel, theme);
    playScene.m_PopupInventory = &inventory;

    PopupFrame previewFrame = AddPopupFrame(canvas, "PopupInventoryPreview", PopupName::PopupInventoryPreview,
                                            kPanelSize, "ID_COLLECTION_UNLOCKED", theme);
    auto& popup = previewFrame.root->AddComponent<PopupInventoryPreview>();
    // A child of the root, not of the panel, because it lies outside the card. With the card
    // centred and 1060 tall, its lower edge is at -530, and the counter at -660 is 130 units
    // beneath it.
    popup.m_ImageMoney =
        &AddMoneyCounter(*previewFrame.root, "ImageMoney", {0.5f, 0.5f}, kMoneyUnderCard, theme).gameObject();
    // The label is found by its name; if the counter has no child called "Money", its colours stay
    // as they are.
    if (engine::Transform* amount = popup.m_ImageMoney->transform().Find("Money")) {
        // Over the display's bright sky, not over the dim.
        amount->gameObject().GetComponent<engine::Text>()->SetColor(palette::kInk);
    }
    engine::GameObject& display = AddElement(*previewFrame.panel, "InventoryPreview");
    engine::RectOf(display).Stretch();
    auto& preview = display.AddComponent<InventoryPreview>();
    preview.m_Popup = &popup;
    // The title's ribbon is the celebration's banner: hidden until "action",
    // a little above the card's edge to keep clear of the display's objects.
    if (engine::Transform* ribbon = previewFrame.panel->transform().Find("Ribbon")) {
        engine::RectOf(ribbon->gameObject()).SetAnchoredPosition(kBannerOverCard);
        ribbon->gameObject().AddComponent<engine::CanvasGroup>();
        preview.m_TextUnlocked = &ribbon->gameObject().AddComponent<engine::Animator>();
        preview.m_TextUnlocked->SetController(theme.bannerAnimator());
    }
    // Made without a sprite, since the collection to show is not known yet. With centred pivots
    // the picture, 480 tall at 150, spans -90 to 390, and the name, 110 tall at -165, spans -220
    // to -110, which leaves 20 units between them.
    engine::Image& picture = AddImage(display, "Picture", nullptr);
    picture.rectTransform().Place({0.5f, 0.5f}, {780.0f, 480.0f}, {0.0f, 150.0f});
    picture.SetPreserveAspect(true);
    preview.m_Picture = &picture;
    preview.m_GroupName = &AddLabel(display, "Name", "", labels::kHeading, theme);
    preview.m_GroupName->rectTransform().Place({0.5f, 0.5f}, {780.0f, 110.0f}, {0.0f, -165.0f});
    // The second sprite of the pair is the filled picture. The sprites keep the order of the
    // content table, so an index into the table is also an index into this list; the daily and
    // holiday lists below work the same way.
    for (const auto& group : content::kGroupPictures) {
        preview.m_GroupSprites.push_back(theme.PictureSprites(group.plain, group.filled).second);
    }
    for (const auto& daily : content::kDailyPictures) {
        preview.m_DailySprites.push_back(theme.PictureSprites(daily.plain, daily.filled).second);
    }
    for (const auto& holiday : content::kHolidayPictures) {
        preview.m_HolidaySprites.push_back(theme.PictureSprites(holiday.plain, holiday.filled).second);
    }
    // The listener holds the popup by reference, which works because button and popup hang under
    // the same root. Popup and preview both get this one button, so either can show or hide it.
    engine::Button& close = AddMoveOnButton(*previewFrame.panel, "ButtonClose", "ID_CONTINUE", theme,
                                            [&popup] { popup.OnClose(); });
    popup.m_ButtonClose = &close.gameObject();
    preview.m_ButtonClose = &close.gameObject();
    // Hides the picture and the name, which are its children, but not the ribbon or the close
    // button, which belong to the panel.
    display.SetActive(false);
    // Without a catalog there is no display to look at, so the card and the dimming stay visible
    // behind the flat picture.
    if (catalog != nullptr) {
        SetUpCollectionDisplays(preview, canvas.scene(), *catalog, theme.resources());
        // The display's own camera fills the screen: the card and the dimming
        // step aside for it, the name and the buttons stay over it.
        previewFrame.panel->GetComponent<engine::Image>()->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
        // Zero alpha makes the image invisible but leaves its object active; deactivating the root
        // or the panel would take the name and the buttons away too.
        previewFrame.root->GetComponent<engine::Image>()->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    }
    inventory.m_InventoryPreview = &preview;
    playScene.m_PopupInventoryPreview = &popup;
}

} // namespace

// Only the shop and the inventory take the catalog, so a null one makes no difference to the
// arguments of the other builders.
void BuildMetaPopups(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene,
                     const LevelCatalog* catalog) {
    BuildChest(canvas, theme, playScene);
    BuildGift(canvas, theme, playScene);
    BuildUpgrade(canvas, theme, playScene);
    BuildShop(canvas, theme, playScene, catalog);
    BuildInventory(canvas, theme, playScene, catalog);
    BuildTimedCollections(canvas, theme, playScene);
}

// Both managers are added before the catalog is checked, so the scene has them even without
// content; their level lists are then left as constructed.
void BuildMetaServices(engine::Scene& scene, const LevelCatalog* catalog) {
    engine::GameObject& object = scene.CreateObject("MetaServices");
    auto& daily = object.AddComponent<DailyManager>();
    auto& holiday = object.AddComponent<HolidayManager>();
    if (catalog == nullptr) {
        return;
    }
    const auto dailyLevels = LoadDailyLevelTemplates(*catalog);
    for (std::size_t i = 0; i < dailyLevels.size(); ++i) {
        // Level lists and catalog entries are matched by position. A list beyond the last entry
        // gets an empty name instead of a read past the end: with three entries and four lists,
        // the fourth configuration is unnamed but keeps its levels.
        const std::string name = i < catalog->daily.size() ? catalog->daily[i].name : std::string{};
        daily.m_DailyLevelConfig.push_back(DailyCollectionConfig{name, dailyLevels[i]});
    }
    const auto holidayLevels = LoadHolidayLevelTemplates(*catalog);
    // The number of loaded lists sets the number of configurations, as for the daily ones: a
    // catalog entry without a list adds none.
    for (std::size_t i = 0; i < holidayLevels.size(); ++i) {
        const std::string name = i < catalog->holiday.size() ? catalog->holiday[i].name : std::string{};
        holiday.m_HolidayLevelConfig.push_back(HolidayollectionConfig{name, holidayLevels[i]});
    }
}

} // namespace spritz
