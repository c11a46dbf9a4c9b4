/*
 * Builds the tool shop popup on the canvas and connects its controls to the PopupShop component on
 * the popup's root. BuildShop settles one tool count first and passes it to the preview and page
 * builders, so tile, picture and preview slot share the tool id as index. Each builder stores
 * pointers to what it creates in the shop's fields, and button listeners lead back into PopupShop
 * or the tile's ShopItem. Creation order matters too: objects under the same parent draw in
 * sibling order, so what lies behind is added first or moved to the front of the list.
 */
#include "game/scene/ShopBuilder.hpp"

#include "content/Catalog.hpp"
#include "engine/assets/AssetError.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/AnimationClip.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/AnimatorController.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/meta/PopupShop.hpp"
#include "game/meta/ShopItem.hpp"
#include "game/meta/ToolPreview.hpp"
#include "game/scene/DeniedTapBuilder.hpp"
#include "game/scene/DisplayStage.hpp"
#include "game/scene/StreamBuilderParts.hpp"
#include "game/scene/Theme.hpp"
#include "game/ui/PlayScene.hpp"
#include "game/ui/UIAccess.hpp"
#include "game/ui/UILabel.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace spritz {

namespace {

using engine::AnimatedProperty;
using engine::KeyEase;

constexpr engine::Vec2 kPanelSize{960.0f, 1560.0f};
// Also the number of rows: a page is a square grid, so changing this changes both directions, and
// TilePosition centres the grid for three only.
constexpr int kTilesPerRow = 3;
constexpr int kTilesPerPage = kTilesPerRow * kTilesPerRow;
constexpr float kTileSize = 220.0f;
// Measured from centre to centre, so neighbouring tiles of 220 stand 30 apart.
constexpr float kTileGap = 250.0f;
// Heights are measured from the middle of the card, which reaches 780 up and down. The grid spans
// 300 to -420 round this centre, fitting under the preview (630 to 330) and above the dots at -470
// and the buttons (-525 to -695). Moving one row means checking its neighbours.
constexpr float kPagesY = -60.0f;
constexpr float kCardRim = 28.0f;
constexpr float kPreviewY = 480.0f;
constexpr float kButtonsY = -610.0f;
constexpr float kDotsY = -470.0f;
constexpr float kDotGap = 60.0f;
constexpr engine::Color kTileColour{0.93f, 0.96f, 1.0f, 1.0f};
constexpr engine::Color kGoldFrame{1.0f, 0.80f, 0.20f, 1.0f};
constexpr engine::Color kEquippedFrame{0.33f, 0.80f, 0.36f, 1.0f};
constexpr engine::Color kDotColour{0.75f, 0.80f, 0.90f, 1.0f};
constexpr engine::Color kShineTint{1.0f, 0.93f, 0.55f, 0.85f};

// "Locked" and "Unlocked" rest; "Unlock" pops the tile in and settles on "Unlocked".
std::shared_ptr<const engine::AnimatorController> TileController() {
    // One clip serves both resting states. It drives scale only, so the unlock clip has to bring
    // the rotation back to zero itself.
    auto rest = std::make_shared<engine::AnimationClip>();
    rest->name = "Rest";
    rest->Track("", AnimatedProperty::Scale, {{0.0f, 1.0f}});
    auto unlock = std::make_shared<engine::AnimationClip>();
    unlock->name = "Unlock";
    // The tile starts at 0.4 of its size, overshoots to 1.15 at 0.35 s and ends at 1.0, the value
    // the resting clip holds, so the change to "Unlocked" shows no jump.
    unlock->Track("", AnimatedProperty::Scale,
                  {{0.0f, 0.4f, KeyEase::BackOut}, {0.35f, 1.15f, KeyEase::QuadOut}, {0.5f, 1.0f}});
    unlock->Track("", AnimatedProperty::RotationZ, {{0.0f, -12.0f, KeyEase::BackOut}, {0.35f, 0.0f}});
    auto controller = std::make_shared<engine::AnimatorController>();
    // The triggers work from any state, so a tile can be set to rest or popped again whatever it
    // is playing. Only "Unlock" moves on by itself, when its clip ends.
    controller->AddState("Locked", rest)
        .AddState("Unlocked", rest)
        .AddState("Unlock", unlock)
        .AnyStateOnTrigger("Locked", "Locked")
        .AnyStateOnTrigger("Unlocked", "Unlocked")
        .AnyStateOnTrigger("Unlock", "Unlock")
        .AfterClip("Unlock", "Unlocked");
    return controller;
}

// Slots run left to right and then down, with slot 4 in the middle of the page. Slot 0 gives
// column 0, row 0 and so (-250, 250); slot 5 gives column 2, row 1 and so (250, 0).
engine::Vec2 TilePosition(int slot) {
    const int column = slot % kTilesPerRow;
    const int row = slot / kTilesPerRow;
    return {kTileGap * static_cast<float>(column - 1), kTileGap * static_cast<float>(1 - row)};
}

// A frame drawn behind a tile, showing round it: a slightly larger card in a colour.
engine::GameObject& AddFrame(engine::GameObject& parent, std::string name, engine::Color colour,
                             const Theme& theme) {
    // Rounded like the tile it stands behind.
    engine::Image& frame = AddImage(parent, std::move(name), theme.Sprite("Sprite/Frame"), colour);
    // The extra 26 leaves a border of 13 showing on each side of the tile.
    frame.rectTransform().Place({0.5f, 0.5f}, {kTileSize + 26.0f, kTileSize + 26.0f});
    frame.SetRaycastTarget(false);
    return frame.gameObject();
}

// Makes one tile and its ShopItem. `id` is the tool's number across all pages, while `slot` is its
// place on this page, 0 to 8: with nine tiles a page, id 10 is slot 1 of the second page.
ShopItem& AddTile(engine::GameObject& page, int id, int slot, PopupShop& shop,
                  const std::shared_ptr<const engine::AnimatorController>& controller,
                  const std::shared_ptr<engine::AudioClip>& denied, const Theme& theme) {
    engine::Image& back = AddImage(page, fmt::format("Tool{:02}", id), theme.PanelSprite(), kTileColour);
    back.rectTransform().Place({0.5f, 0.5f}, {kTileSize, kTileSize}, TilePosition(slot));
    engine::GameObject& tile = back.gameObject();
    auto& item = tile.AddComponent<ShopItem>();
    item.m_Id = id;
    item.m_Shop = &shop;
    // The lock is asked about through a callback and not read here, because a tile can be unlocked
    // long after it was built.
    AddDeniedTap(
        tile, [&item] { return item.IsLocked(); }, denied);
    engine::Image& icon = AddImage(tile, "Icon", theme.Sprite("Sprite/IconLock"));
    icon.rectTransform().Place({0.5f, 0.5f}, {170.0f, 170.0f}, {0.0f, 8.0f});
    icon.SetPreserveAspect(true);
    // The picture covers most of the tile; without this it would catch the taps meant for the
    // button on the tile itself.
    icon.SetRaycastTarget(false);
    item.m_Icon = &icon;
    // A locked box tool says where it comes from: the chest and the gift.
    engine::GameObject& source = AddElement(tile, "FromChestOrGift");
    engine::RectOf(source).Place({0.5f, 0.0f}, {kTileSize, 70.0f}, {0.0f, 40.0f});
    AddIcon(source, "Chest", theme.Sprite("Sprite/IconChest"), {0.5f, 0.5f}, {-40.0f, 0.0f}, 0.45f)
        .SetRaycastTarget(false);
    AddIcon(source, "Gift", theme.Sprite("Sprite/IconGift"), {0.5f, 0.5f}, {40.0f, 0.0f}, 0.45f)
        .SetRaycastTarget(false);
    item.m_BoxSource = &source;
    item.m_Anim = &tile.AddComponent<engine::Animator>();
    item.m_Anim->SetController(controller);
    // Holding the item by reference works because the item and the button are components of the
    // same object.
    tile.AddComponent<engine::Button>().onClick().AddListener([&item] { item.OnEquip(); });
    return item;
}

// Fills the page list, the item list and the dots in page and id order, so an entry's position in
// m_Items is its tool id.
void BuildPages(engine::GameObject& panel, PopupShop& shop, const Theme& theme, int tools) {
    // The card's width, inside its rim: a sliding page shows only within the card.
    engine::GameObject& view = AddElement(panel, "PageView");
    engine::RectOf(view).Stretch({kCardRim, 0.0f, kCardRim, 0.0f});
    view.AddComponent<engine::RectMask>();
    engine::GameObject& pages = AddElement(view, "Pages");
    engine::RectOf(pages).Place({0.5f, 0.5f}, {kTileGap * kTilesPerRow, kTileGap * kTilesPerRow},
                                {0.0f, kPagesY});
    shop.m_Pages = &pages;
    const auto controller = TileController();
    const auto denied = LoadDeniedSound(theme);
    // Rounds up, so a part-filled page counts: 9 tools give (9 + 8) / 9 = 1 page, 10 give 2.
    const int pageCount = (tools + kTilesPerPage - 1) / kTilesPerPage;
    for (int p = 0; p < pageCount; ++p) {
        engine::GameObject& page = AddElement(pages, fmt::format("Page{}", p));
        engine::RectOf(page).Stretch();
        // The pages lie side by side, each one page width right of the one before; the mask hides
        // those outside the card.
        engine::RectOf(page).SetAnchoredPosition({PopupShop::kPageWidth * static_cast<float>(p), 0.0f});
        shop.m_PageList.push_back(&page);
        // The second condition ends the last page early: with 10 tools, page 1 gets slot 0 only.
        for (int slot = 0; slot < kTilesPerPage && p * kTilesPerPage + slot < tools; ++slot) {
            shop.m_Items.push_back(
                &AddTile(page, p * kTilesPerPage + slot, slot, shop, controller, denied, theme));
        }
    }
    // Frames drawn behind the tiles, showing round them: the equipped one, and the roll's highlight.
    engine::GameObject& selecting = AddFrame(pages, "Selecting", kEquippedFrame, theme);
    shop.m_Selecting = &selecting;
    engine::GameObject& rolling = AddFrame(pages, "Rolling", kGoldFrame, theme);
    rolling.SetActive(false);
    shop.m_Rolling = &rolling;
    // The frames were added after the pages and would cover the tiles, so both move to the front
    // of the sibling order. "Rolling" goes last and ends up first, which puts the equipped frame
    // above it where the two meet.
    for (engine::GameObject* marker : {&selecting, &rolling}) {
        marker->transform().SetSiblingIndex(0);
    }

    // Centres the row of dots on the card: three pages start at -60 and run to 60, two start at
    // -30.
    const float firstDot = -kDotGap * static_cast<float>(pageCount - 1) / 2.0f;
    for (int p = 0; p < pageCount; ++p) {
        engine::Image& dot = AddIcon(panel, fmt::format("Dot{}", p), theme.Sprite("Sprite/Dot"), {0.5f, 0.5f},
                                     {firstDot + kDotGap * static_cast<float>(p), kDotsY}, 0.45f);
        dot.SetColor(kDotColour);
        shop.m_Dots.push_back(&dot.gameObject());
    }
    // Added after the plain dots and drawn larger, so it covers the one it stands on. It begins at
    // the first page's dot.
    engine::Image& selected =
        AddIcon(panel, "DotSelected", theme.Sprite("Sprite/Dot"), {0.5f, 0.5f}, {firstDot, kDotsY}, 0.6f);
    selected.SetColor(palette::kBlue);
    shop.m_DotSelected = &selected.gameObject();

    // The page buttons belong to the card and not to the masked view, so they stay put while pages
    // slide. Their inner edges at 380 clear the outer tiles' frames, which end at 373.
    engine::Button& back = AddPillButton(panel, "ButtonBack", ButtonColour::Blue, "", {90.0f, 150.0f}, theme);
    engine::RectOf(back.gameObject()).SetAnchoredPosition({-425.0f, kPagesY});
    AddLabel(back.gameObject(), "Arrow", "<", labels::kButton, theme).rectTransform().Stretch({0, 14, 0, 0});
    back.onClick().AddListener([&shop] { shop.OnBack(); });
    shop.m_ButtonBack = &back.gameObject();
    engine::Button& next =
        AddPillButton(panel, "ButtonNextPage", ButtonColour::Blue, "", {90.0f, 150.0f}, theme);
    engine::RectOf(next.gameObject()).SetAnchoredPosition({425.0f, kPagesY});
    AddLabel(next.gameObject(), "Arrow", ">", labels::kButton, theme).rectTransform().Stretch({0, 14, 0, 0});
    next.onClick().AddListener([&shop] { shop.OnNext(); });
    shop.m_ButtonNext = &next.gameObject();
}

// The equipped tool's nozzle, turning before a camera of its own that draws
// into the picture on the card; the stage stands away from the play area.
constexpr DisplayStageLook kToolStage{
    {0.0f, -400.0f, 0.0f}, {0.0f, 0.15f, -1.05f}, {0.0f, -0.13f, 0.0f}, 30.0f, {0.0f, 0.0f, 0.0f, 0.0f}};
constexpr engine::Vec2 kPreviewSize{440.0f, 300.0f};
// The picture's texels per card unit: sharp on the largest screens.
constexpr float kPreviewTexels = 1.5f;

// Sets up the stage, camera and turntable, but no nozzle: models come from m_MakeTool, one call
// per tool id. Without a catalogue that callback is not assigned.
void BuildPreview(engine::GameObject& panel, PopupShop& shop, const Theme& theme, const LevelCatalog* catalog,
                  int tools) {
    engine::Image& shine =
        AddIcon(panel, "PreviewShine", theme.Sprite("Sprite/Shine"), {0.5f, 0.5f}, {0.0f, kPreviewY}, 1.0f);
    shine.SetColor(kShineTint);
    shine.SetRaycastTarget(false);
    // The texture is 660 by 450 and starts fully transparent, so the shine behind it shows through
    // until the camera draws. The sprite on the card and the camera's target share this one
    // texture, which is how the model reaches the popup.
    auto picture = std::make_shared<engine::Texture2D>(static_cast<int>(kPreviewSize.x * kPreviewTexels),
                                                       static_cast<int>(kPreviewSize.y * kPreviewTexels),
                                                       engine::Color32{0, 0, 0, 0}, "ToolPreview");
    engine::Image& shown = AddImage(panel, "ToolPicture", engine::Sprite::FromTexture(picture));
    shown.rectTransform().Place({0.5f, 0.5f}, kPreviewSize, {0.0f, kPreviewY});
    shown.SetRaycastTarget(false);

    engine::Scene& scene = panel.scene();
    engine::GameObject& stage = scene.CreateObject("ToolPreview");
    stage.transform().SetPosition(kToolStage.origin);
    auto& preview = stage.AddComponent<ToolPreview>();
    engine::Camera& camera = AddDisplayCamera(scene, "ToolCamera", kToolStage, &stage.transform());
    camera.SetTargetTexture(picture);
    camera.gameObject().SetActive(true); // on and off with the stage
    engine::Transform& turntable = AddTurntable(scene, stage.transform());
    // One empty place per tool id, sized by the same count as the tiles.
    preview.m_Tools.assign(static_cast<std::size_t>(tools), nullptr);
    if (catalog != nullptr) {
        // The catalogue is copied into the callback, since it may be called long after this
        // function's pointer has gone. The scene and the turntable are held by reference and must
        // outlive the preview.
        preview.m_MakeTool = [&scene, &turntable, catalog = *catalog](int id) {
            engine::GameObject& nozzle = stream::BuildNozzle(scene, turntable, catalog, id);
            // The nozzle points along +z from its mouth and holds its grip
            // the way the play view's aim wants it: here the grip goes down
            // and the middle of the barrel stands on the turntable's axis.
            nozzle.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
            nozzle.transform().SetLocalPosition({0.0f, 0.0f, stream::kNozzleLength * 0.5f});
            return &nozzle;
        };
    }
    // Switched off last, once everything is in place; the camera under it then draws nothing until
    // the stage is switched on.
    stage.SetActive(false);
    shop.m_ToolPreview = &preview;
}

// Adds the bottom row and the card's top corners. The listeners keep a reference to the shop,
// which therefore has to live as long as these buttons.
void BuildButtons(engine::GameObject& panel, PopupShop& shop, const Theme& theme) {
    engine::Button& unlock =
        AddPillButton(panel, "ButtonUnlockRandom", ButtonColour::Green, "", {430.0f, 170.0f}, theme);
    engine::RectOf(unlock.gameObject()).SetAnchoredPosition({-205.0f, kButtonsY});
    unlock.gameObject().SetTag("Buy"); // the bot buys a tool whenever it can
    unlock.onClick().AddListener([&shop] { shop.OnUnlockRandom(); });
    shop.m_ButtonUnlockRandom = &unlock;
    engine::Text& caption =
        AddTextLabel(unlock.gameObject(), "TextRandom", "ID_UNLOCK_RANDOM", labels::kBody, theme);
    caption.SetColor(palette::kWhite);
    caption.SetFontSize(44);
    caption.rectTransform().Place({0.5f, 0.5f}, {380.0f, 60.0f}, {0.0f, 34.0f});
    shop.m_TextRandom = &caption;
    engine::Image& coin = AddIcon(unlock.gameObject(), "Coin", theme.Sprite("Sprite/IconMoney"), {0.5f, 0.5f},
                                  {-95.0f, -28.0f}, 0.55f);
    coin.SetRaycastTarget(false);
    // Created without text; the UILabel added below names the value this label stands for.
    engine::Text& price = AddLabel(unlock.gameObject(), "Price", "", labels::kButton, theme);
    price.SetFont(theme.numberFont());
    price.SetAlignment(engine::Text::Anchor::MiddleLeft);
    price.rectTransform().Place({0.5f, 0.5f}, {200.0f, 70.0f}, {60.0f, -28.0f});
    price.gameObject().AddComponent<UILabel>().m_LabelName = LabelName::LabelUnlockPrice;

    engine::Button& reward =
        AddPillButton(panel, "ButtonReward", ButtonColour::Orange, "", {330.0f, 170.0f}, theme);
    engine::RectOf(reward.gameObject()).SetAnchoredPosition({235.0f, kButtonsY});
    reward.gameObject().SetTag("Reward");
    reward.onClick().AddListener([&shop] { shop.OnReward(); });
    AddIcon(reward.gameObject(), "Video", theme.Sprite("Sprite/IconVideo"), {0.5f, 0.5f}, {-90.0f, 8.0f},
            0.6f)
        .SetRaycastTarget(false);
    engine::Text& amount = AddLabel(reward.gameObject(), "TextReward", "+100", labels::kButton, theme);
    amount.SetFont(theme.numberFont());
    amount.rectTransform().Place({0.5f, 0.5f}, {180.0f, 80.0f}, {50.0f, 8.0f});
    shop.m_TextReward = &amount;

    engine::Image& money = AddMoneyCounter(panel, "ImageMoney", {0.5f, 0.5f}, {-380.0f, 650.0f}, theme);
    if (engine::Transform* balance = money.transform().Find("Money")) {
        balance->gameObject().GetComponent<engine::Text>()->SetColor(palette::kInk); // on the white card
    }
    shop.m_ImageMoney = &money.gameObject();

    engine::Button& close = AddIconButton(panel, "ButtonClose", "Sprite/IconClose", 0.9f, theme);
    engine::RectOf(close.gameObject()).SetAnchoredPosition({400.0f, 650.0f});
    close.gameObject().SetTag("Primary");
    // Inside the card: a close role would close the card's parent, not the popup.
    close.onClick().AddListener([] { ClosePopup(PopupName::PopupShop); });
}

// The tiles, pictures and preview models are indexed by tool id: the
// catalogue must name every one.
int ToolCount(const LevelCatalog* catalog) {
    // A null catalogue counts as complete. One with too few tools is logged and the shop shrinks
    // to its size, while one with more is cut to MAX_TOOL.
    if (catalog != nullptr && static_cast<int>(catalog->tools.size()) < GlobalConfig::MAX_TOOL) {
        engine::LogAssetErrors({engine::AssetError{
            (catalog->root / "catalog.json").string(), "tools",
            fmt::format("names {} tools; the game has {} (ids 0 to {}); the shop shows the ones it has",
                        catalog->tools.size(), GlobalConfig::MAX_TOOL, GlobalConfig::MAX_TOOL - 1)}});
        return static_cast<int>(catalog->tools.size());
    }
    return GlobalConfig::MAX_TOOL;
}

} // namespace

// The number of tools is the smaller of ToolCount and the picture table's size, so no id reaches
// past the end of kToolPictures.
void BuildShop(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene,
               const LevelCatalog* catalog) {
    PopupFrame frame = AddPopupFrame(canvas, "PopupShop", PopupName::PopupShop, kPanelSize, "ID_SHOP", theme);
    auto& shop = frame.root->AddComponent<PopupShop>();
    // m_MainCamera stays unset: the game goes on drawing, dimmed, behind the card (on a wide
    // window the card covers a part of the screen); the pictures come from cameras of their own.
    const int tools = std::min<int>(ToolCount(catalog), static_cast<int>(content::kToolPictures.size()));
    // Sprites are added in id order, one per tool, so that m_ItemSprites can be indexed by tool id
    // like the tiles.
    for (int id = 0; id < tools; ++id) {
        shop.m_ItemSprites.push_back(theme.Sprite(content::kToolPictures[static_cast<std::size_t>(id)]));
    }
    BuildPreview(*frame.panel, shop, theme, catalog, tools);
    BuildPages(*frame.panel, shop, theme, tools);
    BuildButtons(*frame.panel, shop, theme);
    playScene.m_PopupShop = &shop;
    shop.CloseWith(playScene);
}

} // namespace spritz
