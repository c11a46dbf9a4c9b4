#include "game/scene/MetaPopupsBuilder.hpp"

#include "content/Catalog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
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
#include "game/meta/PopupShop.hpp"
#include "game/meta/PopupUpgradeSpray.hpp"
#include "game/scene/ChestBuilder.hpp"
#include "game/scene/CollectionDisplayBuilder.hpp"
#include "game/scene/InventoryTilesBuilder.hpp"
#include "game/scene/LevelFactory.hpp"
#include "game/scene/Theme.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIButton.hpp"

#include <functional>
#include <string>

namespace spritz {

namespace {

// The result card's size, so that a screen opened over the result hides it.
constexpr engine::Vec2 kPanelSize{900.0f, 1060.0f};
constexpr float kButtonY = -330.0f;
// Under the card: the money counter coins fly to.
constexpr engine::Vec2 kMoneyUnderCard{-60.0f, -660.0f};
constexpr engine::Color kShineTint{1.0f, 0.93f, 0.55f, 0.85f};
constexpr engine::Vec2 kButtonSize{480.0f, 160.0f};

engine::Button& AddMoveOnButton(engine::GameObject& panel, std::string name, const std::string& captionKey,
                                const Theme& theme, std::function<void()> onClick) {
    engine::Button& button =
        AddPillButton(panel, std::move(name), ButtonColour::Green, captionKey, kButtonSize, theme);
    button.gameObject().SetTag("Primary");
    engine::RectOf(button.gameObject()).SetAnchoredPosition({0.0f, kButtonY});
    button.onClick().AddListener(std::move(onClick));
    return button;
}

// The screen's picture, large over a shine in the card's upper half.
void AddPicture(engine::GameObject& panel, std::string_view sprite, const Theme& theme) {
    engine::Image& shine =
        AddIcon(panel, "Shine", theme.Sprite("Sprite/Shine"), {0.5f, 0.6f}, {0.0f, 0.0f}, 1.5f);
    shine.SetColor(kShineTint);
    shine.SetRaycastTarget(false);
    AddIcon(panel, "Picture", theme.Sprite(sprite), {0.5f, 0.6f}, {0.0f, 0.0f}, 2.6f).SetRaycastTarget(false);
}

// A line of text under the picture.
void AddCaption(engine::GameObject& panel, const std::string& textKey, const Theme& theme) {
    AddTextLabel(panel, "Message", textKey, labels::kBody, theme)
        .rectTransform()
        .Place({0.5f, 0.5f}, {760.0f, 110.0f}, {0.0f, -140.0f});
}

void BuildGift(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene) {
    PopupFrame frame =
        AddPopupFrame(canvas, "PopupGift", PopupName::PopupGift, kPanelSize, "ID_SURPRISE_GIFT", theme);
    auto& gift = frame.root->AddComponent<PopupGift>();
    AddPicture(*frame.panel, "Sprite/IconGift", theme);
    gift.m_ButtonClose = &AddMoveOnButton(*frame.panel, "ButtonClose", "ID_CONTINUE", theme, [&gift] {
                              gift.OnClose();
                          }).gameObject();
    playScene.m_PopupGift = &gift;
}

void BuildUpgrade(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene) {
    PopupFrame frame = AddPopupFrame(canvas, "PopupUpgradeSpray", PopupName::PopupUpgradeSpray, kPanelSize,
                                     "ID_UPGRADE_SPRAY", theme);
    auto& upgrade = frame.root->AddComponent<PopupUpgradeSpray>();
    upgrade.m_MainCamera = canvas.scene().Find("Main Camera");
    AddPicture(*frame.panel, "Sprite/Tool00", theme);
    AddCaption(*frame.panel, "ID_UPGRADE_HINT", theme);
    engine::Button& open = AddPillButton(*frame.panel, "ButtonOpen", ButtonColour::Orange, "ID_UPGRADE",
                                         {560.0f, 150.0f}, theme);
    engine::RectOf(open.gameObject()).SetAnchoredPosition({0.0f, -270.0f});
    open.gameObject().SetTag("Reward"); // the bot watches every rewarded video offered
    open.onClick().AddListener([&upgrade] { upgrade.OnOpen(); });
    upgrade.m_ButtonOpen = &open.gameObject();
    engine::Button& close =
        AddMoveOnButton(*frame.panel, "ButtonClose", "ID_LOSE_IT", theme, [&upgrade] { upgrade.OnClose(); });
    engine::RectOf(close.gameObject()).Place({0.5f, 0.5f}, {480.0f, 130.0f}, {0.0f, -445.0f});
    upgrade.m_ButtonClose = &close.gameObject();
    playScene.m_PopupUpgradeSpray = &upgrade;
}

// A panel closed through the popup host (the host brings the result back for the shop).
void AddCloseButton(engine::GameObject& panel, const Theme& theme) {
    engine::Button& close =
        AddPillButton(panel, "ButtonClose", ButtonColour::Blue, "ID_CONTINUE", kButtonSize, theme);
    close.gameObject().SetTag("Primary");
    engine::RectOf(close.gameObject()).SetAnchoredPosition({0.0f, kButtonY});
    close.gameObject().AddComponent<UIButton>().m_ButtonName = ButtonName::ButtonClose;
}

void BuildShop(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene) {
    PopupFrame frame = AddPopupFrame(canvas, "PopupShop", PopupName::PopupShop, kPanelSize, "ID_SHOP", theme);
    auto& shop = frame.root->AddComponent<PopupShop>();
    shop.m_MainCamera = canvas.scene().Find("Main Camera");
    AddPicture(*frame.panel, "Sprite/IconShop", theme);
    AddCaption(*frame.panel, "ID_COMING_SOON", theme);
    AddCloseButton(*frame.panel, theme);
    playScene.m_PopupShop = &shop;
    shop.CloseWith(playScene);
}

void BuildInventory(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene,
                    const LevelCatalog* catalog) {
    PopupFrame frame = AddPopupFrame(canvas, "PopupInventory", PopupName::PopupInventory, kPanelSize,
                                     "ID_COLLECTIONS", theme);
    auto& inventory = frame.root->AddComponent<PopupInventory>();
    if (catalog != nullptr) {
        inventory.m_ItemNeeded = PopupInventory::GroupsOf(*catalog);
    }
    inventory.m_MainCamera = canvas.scene().Find("Main Camera");
    AddInventoryTiles(*frame.panel, theme, inventory);
    AddCloseButton(*frame.panel, theme);
    playScene.m_PopupInventory = &inventory;

    PopupFrame previewFrame = AddPopupFrame(canvas, "PopupInventoryPreview", PopupName::PopupInventoryPreview,
                                            kPanelSize, "ID_COLLECTION_UNLOCKED", theme);
    auto& popup = previewFrame.root->AddComponent<PopupInventoryPreview>();
    popup.m_ImageMoney =
        &AddMoneyCounter(*previewFrame.root, "ImageMoney", {0.5f, 0.5f}, kMoneyUnderCard, theme).gameObject();
    engine::GameObject& display = AddElement(*previewFrame.panel, "InventoryPreview");
    engine::RectOf(display).Stretch();
    auto& preview = display.AddComponent<InventoryPreview>();
    preview.m_Popup = &popup;
    engine::Image& picture = AddImage(display, "Picture", nullptr);
    picture.rectTransform().Place({0.5f, 0.5f}, {780.0f, 480.0f}, {0.0f, 150.0f});
    picture.SetPreserveAspect(true);
    preview.m_Picture = &picture;
    preview.m_GroupName = &AddLabel(display, "Name", "", labels::kHeading, theme);
    preview.m_GroupName->rectTransform().Place({0.5f, 0.5f}, {780.0f, 110.0f}, {0.0f, -165.0f});
    for (const auto& group : content::kGroupPictures) {
        preview.m_GroupSprites.push_back(theme.PictureSprites(group.plain, group.filled).second);
    }
    for (const auto& daily : content::kDailyPictures) {
        preview.m_DailySprites.push_back(theme.PictureSprites(daily.plain, daily.filled).second);
    }
    for (const auto& holiday : content::kHolidayPictures) {
        preview.m_HolidaySprites.push_back(theme.PictureSprites(holiday.plain, holiday.filled).second);
    }
    engine::Button& close = AddMoveOnButton(*previewFrame.panel, "ButtonClose", "ID_CONTINUE", theme,
                                            [&popup] { popup.OnClose(); });
    popup.m_ButtonClose = &close.gameObject();
    preview.m_ButtonClose = &close.gameObject();
    display.SetActive(false);
    if (catalog != nullptr) {
        SetUpCollectionDisplays(preview, canvas.scene(), *catalog);
        // The display's own camera fills the screen: the card and the dimming
        // step aside for it, the name and the buttons stay over it.
        previewFrame.panel->GetComponent<engine::Image>()->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
        previewFrame.root->GetComponent<engine::Image>()->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    }
    inventory.m_InventoryPreview = &preview;
    playScene.m_PopupInventoryPreview = &popup;
}

void BuildDaily(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene) {
    PopupFrame frame =
        AddPopupFrame(canvas, "PopupDaily", PopupName::PopupDaily, kPanelSize, "ID_DAILY_COLLECTIONS", theme);
    auto& daily = frame.root->AddComponent<PopupDaily>();
    AddPicture(*frame.panel, "Sprite/IconDaily", theme);
    daily.m_TextCountdown = &AddLabel(*frame.panel, "TextCountdown", "", labels::kBody, theme);
    daily.m_TextCountdown->rectTransform().Place({0.5f, 0.5f}, {760.0f, 120.0f}, {0.0f, -140.0f});
    AddCloseButton(*frame.panel, theme);
    playScene.m_PopupDaily = &daily;
}

void BuildHoliday(engine::GameObject& canvas, const Theme& theme) {
    PopupFrame frame = AddPopupFrame(canvas, "PopupHoliday", PopupName::PopupHoliday, kPanelSize,
                                     "ID_HOLIDAY_COLLECTIONS", theme);
    AddPicture(*frame.panel, "Sprite/IconHoliday", theme);
    AddCaption(*frame.panel, "ID_COMING_SOON", theme);
    AddCloseButton(*frame.panel, theme);
}

} // namespace

void BuildMetaPopups(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene,
                     const LevelCatalog* catalog) {
    BuildChest(canvas, theme, playScene);
    BuildGift(canvas, theme, playScene);
    BuildUpgrade(canvas, theme, playScene);
    BuildShop(canvas, theme, playScene);
    BuildInventory(canvas, theme, playScene, catalog);
    BuildDaily(canvas, theme, playScene);
    BuildHoliday(canvas, theme);
}

void BuildMetaServices(engine::Scene& scene, const LevelCatalog* catalog) {
    engine::GameObject& object = scene.CreateObject("MetaServices");
    auto& daily = object.AddComponent<DailyManager>();
    auto& holiday = object.AddComponent<HolidayManager>();
    if (catalog == nullptr) {
        return;
    }
    const auto dailyLevels = LoadDailyLevelTemplates(*catalog);
    for (std::size_t i = 0; i < dailyLevels.size(); ++i) {
        const std::string name = i < catalog->daily.size() ? catalog->daily[i].name : std::string{};
        daily.m_DailyLevelConfig.push_back(DailyCollectionConfig{name, dailyLevels[i]});
    }
    const auto holidayLevels = LoadHolidayLevelTemplates(*catalog);
    for (std::size_t i = 0; i < holidayLevels.size(); ++i) {
        const std::string name = i < catalog->holiday.size() ? catalog->holiday[i].name : std::string{};
        holiday.m_HolidayLevelConfig.push_back(HolidayollectionConfig{name, holidayLevels[i]});
    }
}

} // namespace spritz
