/*
 * Builds the key chest popup as a tree of UI objects and stores pointers to its parts in the
 * PopupOpenBox component. The component is created before the parts, because the helpers write
 * into it and the footer's listeners capture it by reference. Pictures, boxes and keys are
 * appended in index order, so a position in those lists is the id. The content check runs once
 * everything is linked, and the play scene gets the popup last.
 */
#include "game/scene/ChestBuilder.hpp"

#include "content/Catalog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/OpenBoxItem.hpp"
#include "game/meta/PopupOpenBox.hpp"
#include "game/scene/ChestSkeleton.hpp"
#include "game/scene/Theme.hpp"
#include "game/ui/PlayScene.hpp"

#include <string>

namespace spritz {

namespace {

constexpr engine::Vec2 kPanelSize{980.0f, 1360.0f};
constexpr engine::Vec2 kCellSize{270.0f, 200.0f};
constexpr float kPrizeY = 430.0f;
// Height of the first row. With cells 200 high the three rows sit at 210, 10 and -190, which
// leaves the keys at -350 clear of them.
constexpr float kGridTop = 210.0f;
constexpr float kKeysY = -350.0f;
// The footer's row: the hint, the video and the leave buttons take turns there.
constexpr float kFooterY = -520.0f;
constexpr float kLeaveY = -72.0f; // in the footer, under the video button
// Relative to the popup's root, not the panel: half the panel's height is 680, so -780 lies below
// the edge of a centred panel.
constexpr engine::Vec2 kMoneyUnderCard{-60.0f, -780.0f};
constexpr engine::Color kHaloTint{1.0f, 0.9f, 0.45f, 0.9f};
// Zero alpha draws nothing, yet the image still gives the cell an area that takes taps.
constexpr engine::Color kCatchOnly{1.0f, 1.0f, 1.0f, 0.0f};

void Place(engine::GameObject& object, engine::Vec2 size, engine::Vec2 position) {
    engine::RectOf(object).Place({0.5f, 0.5f}, size, position);
}

// The top prize over a shine, with its caption.
void BuildTopPrize(engine::GameObject& panel, const Theme& theme, PopupOpenBox& chest) {
    AddTextLabel(panel, "TextBestPrize", "ID_BEST_PRIZE", labels::kHeading, theme)
        .rectTransform()
        .Place({0.5f, 0.5f}, {760.0f, 90.0f}, {0.0f, kPrizeY + 120.0f});
    engine::Image& shine =
        AddIcon(panel, "Shine", theme.Sprite("Sprite/Shine"), {0.5f, 0.5f}, {0.0f, kPrizeY});
    shine.SetColor(kHaloTint);
    shine.SetRaycastTarget(false);
    // Created without a picture; the chest reaches the image through m_TopPrize.
    engine::Image& prize = AddImage(panel, "TopPrize", nullptr);
    Place(prize.gameObject(), {175.0f, 175.0f}, {0.0f, kPrizeY});
    prize.SetPreserveAspect(true);
    prize.SetRaycastTarget(false);
    chest.m_TopPrize = &prize;
}

// One box: the prize card under the closed box; the whole cell takes the tap.
OpenBoxItem& BuildBox(engine::GameObject& grid, int id, const Theme& theme,
                      const std::shared_ptr<const engine::SkeletonData>& skeleton) {
    // Ids run left to right, then down. Id 5 gives row 1 and column 2, so the cell is placed at x
    // = 270 * (2 - 1) = 270 and y = 210 - 200 * 1 = 10.
    const int row = id / 3;
    const int column = id % 3;
    engine::GameObject& cell = AddElement(grid, "Box" + std::to_string(id));
    Place(cell, kCellSize,
          {kCellSize.x * static_cast<float>(column - 1), kGridTop - kCellSize.y * static_cast<float>(row)});
    // The cell's one image left open to raycasts; the pictures added over it are switched off, so
    // that a tap anywhere in the cell reaches this button.
    AddImage(cell, "Catch", nullptr, kCatchOnly).rectTransform().Stretch();
    auto& button = cell.AddComponent<engine::Button>();
    auto& box = cell.AddComponent<OpenBoxItem>();
    box.m_Id = id;
    box.m_Button = &button;
    // Capturing the box by reference relies on the button and the box sharing one cell object.
    button.onClick().AddListener([&box] { box.OnOpen(); });

    engine::GameObject& card = AddElement(cell, "Card");
    Place(card, {220.0f, 190.0f}, {0.0f, 0.0f});
    engine::Image& halo =
        AddIcon(card, "Halo", theme.Sprite("Sprite/Shine"), {0.5f, 0.5f}, {0.0f, 10.0f}, 0.8f);
    halo.SetColor(kHaloTint);
    halo.SetRaycastTarget(false);
    AddImage(card, "CardBack", theme.Sprite("Sprite/Card")).rectTransform().Stretch();
    engine::Image& icon = AddImage(card, "Icon", nullptr);
    Place(icon.gameObject(), {130.0f, 120.0f}, {0.0f, 20.0f});
    icon.SetPreserveAspect(true);
    engine::Text& amount = AddLabel(card, "Amount", "", labels::kNumber, theme);
    amount.rectTransform().Place({0.5f, 0.5f}, {200.0f, 70.0f}, {0.0f, -60.0f});
    engine::GameObject& gun = AddElement(card, "Gun");
    Place(gun, {200.0f, 70.0f}, {0.0f, -60.0f});
    AddIcon(gun, "Star", theme.Sprite("Sprite/Star"), {0.5f, 0.5f}, {0.0f, 0.0f}, 0.6f)
        .SetRaycastTarget(false);
    // Has to follow the last image added to the card, since it also covers the back and the icon,
    // which were not switched off when made.
    for (engine::Image* image : card.GetComponentsInChildren<engine::Image>()) {
        image->SetRaycastTarget(false);
    }
    box.m_Card = &card;
    box.m_Halo = &halo.gameObject();
    box.m_Icon = &icon;
    box.m_Money = &amount.gameObject();
    box.m_TextAmount = &amount;
    box.m_Gun = &gun;

    // Added after the card, so it draws on top and hides the prize while the box is closed.
    engine::GameObject& closed = AddElement(cell, "BoxGraphic");
    Place(closed, {200.0f, 180.0f}, {0.0f, 0.0f});
    auto& anim = closed.AddComponent<engine::SkeletonGraphic>();
    anim.SetSkeletonData(skeleton);
    anim.SetRaycastTarget(false);
    box.m_Anim = &anim;
    // The card starts hidden; m_Card is the handle for showing it.
    card.SetActive(false);
    return box;
}

void BuildKeys(engine::GameObject& panel, const Theme& theme, PopupOpenBox& chest) {
    for (int i = 0; i < 3; ++i) {
        // The three keys stand at x = -140, 0 and 140.
        const engine::Vec2 at{-140.0f + 140.0f * static_cast<float>(i), kKeysY};
        AddIcon(panel, "KeySlot" + std::to_string(i), theme.Sprite("Sprite/IconKeySlot"), {0.5f, 0.5f}, at)
            .SetRaycastTarget(false);
        // Same spot as the slot and added after it, so the key covers the slot and hiding the key
        // uncovers it. Only the keys go into m_Keys; the slots stay put.
        engine::Image& key =
            AddIcon(panel, "Key" + std::to_string(i), theme.Sprite("Sprite/IconKey"), {0.5f, 0.5f}, at);
        key.SetRaycastTarget(false);
        chest.m_Keys.push_back(&key.gameObject());
    }
}

// All footer parts are made here and overlap in places, so the chest keeps each one's object to
// switch them separately.
void BuildFooter(engine::GameObject& panel, const Theme& theme, PopupOpenBox& chest) {
    engine::GameObject& footer = AddElement(panel, "Footer");
    Place(footer, {900.0f, 240.0f}, {0.0f, kFooterY});
    engine::Text& hint = AddTextLabel(footer, "TextSelect", "ID_PICK_A_BOX", labels::kBody, theme);
    hint.rectTransform().Place({0.5f, 0.5f}, {800.0f, 90.0f}, {0.0f, 0.0f});
    chest.m_TextSelect = &hint.gameObject();

    engine::Button& reward =
        AddPillButton(footer, "ButtonReward", ButtonColour::Orange, "ID_GET_3_KEYS", {620.0f, 120.0f}, theme);
    engine::RectOf(reward.gameObject()).SetAnchoredPosition({0.0f, 40.0f});
    reward.gameObject().SetTag("Reward");
    AddVideoIcon(reward, theme);
    reward.onClick().AddListener([&chest] { chest.OnReward(); });
    chest.m_ButtonReward = &reward.gameObject();

    engine::Button& next =
        AddPillButton(footer, "ButtonNext", ButtonColour::Blue, "ID_LOSE_IT", {440.0f, 96.0f}, theme);
    // With centred pivots the video button spans -20 to 100 and this one -120 to -24, so the two
    // fit the 240 high footer together with 4 units between them. A change to either height or
    // position has to keep that gap.
    engine::RectOf(next.gameObject()).SetAnchoredPosition({0.0f, kLeaveY});
    next.gameObject().SetTag("Primary");
    next.onClick().AddListener([&chest] { chest.OnNext(); });
    chest.m_ButtonNext = &next.gameObject();

    // Takes the middle of the footer, across the space of the other two buttons, so it is meant to
    // stand without them. It leaves through the same OnNext as the button above.
    engine::Button& done =
        AddPillButton(footer, "ButtonNext2", ButtonColour::Green, "ID_CONTINUE", {480.0f, 140.0f}, theme);
    engine::RectOf(done.gameObject()).SetAnchoredPosition({0.0f, 0.0f});
    done.gameObject().SetTag("Primary");
    done.onClick().AddListener([&chest] { chest.OnNext(); });
    chest.m_ButtonNext2 = &done.gameObject();
}

} // namespace

void BuildChest(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene) {
    PopupFrame frame =
        AddPopupFrame(canvas, "PopupOpenBox", PopupName::PopupOpenBox, kPanelSize, "ID_KEY_CHEST", theme);
    auto& chest = frame.root->AddComponent<PopupOpenBox>();
    BuildTopPrize(*frame.panel, theme, chest);
    // Two entries in the order of PRIZE_TYPE: money at 0, tool at 1. The tool entry is null
    // because tools have a picture each, in m_ItemSprites.
    chest.m_PrizeSprites = {theme.Sprite("Sprite/IconMoney"), nullptr};
    for (std::string_view tool : content::kToolPictures) {
        chest.m_ItemSprites.push_back(theme.Sprite(tool));
    }
    // Made once and shared by all the boxes; it is null when the sheet is missing.
    const auto skeleton = ChestBoxSkeleton(theme.Sprite("Sprite/ChestParts"));
    engine::GameObject& grid = AddElement(*frame.panel, "Grid");
    engine::RectOf(grid).Stretch();
    // Boxes are appended in id order, so m_Items[i] is the box whose m_Id is i.
    for (int id = 0; id < PopupOpenBox::kBoxCount; ++id) {
        chest.m_Items.push_back(&BuildBox(grid, id, theme, skeleton));
    }
    BuildKeys(*frame.panel, theme, chest);
    BuildFooter(*frame.panel, theme, chest);
    chest.m_IconMoney =
        &AddMoneyCounter(*frame.root, "IconMoney", {0.5f, 0.5f}, kMoneyUnderCard, theme).transform();
    // Content errors are only logged: the popup is still handed to the play scene below.
    for (const std::string& error : chest.ContentErrors()) {
        engine::Log::Error("Key chest content: {}", error);
    }
    playScene.m_PopupOpenBox = &chest;
    // The scene has a single m_MoneyIcon, so this assignment replaces any earlier one.
    playScene.m_MoneyIcon = chest.m_IconMoney;
}

} // namespace spritz
