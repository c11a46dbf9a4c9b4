/*
 * Lays out one tile per picture group inside a "Tiles" element that fills the panel, and appends
 * each tile's InventoryItem to the inventory in id order. Each tile carries a button whose tap is
 * passed to its item. The code here only places and wires: the item receives pointers to its lock
 * icon, progress image and label, while the fill amount, the label's words and the locked state
 * are not decided here.
 */
#include "game/scene/InventoryTilesBuilder.hpp"

#include "content/Catalog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/meta/InventoryItem.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/scene/DeniedTapBuilder.hpp"
#include "game/scene/Theme.hpp"

#include <string>

namespace spritz {

namespace {

constexpr int kColumns = 4;
constexpr engine::Vec2 kTileSize{200.0f, 225.0f};
// Leaves gaps of 10 across and 15 down between tiles; a row of four spans 3 * 210 + 200 = 830
// units.
constexpr engine::Vec2 kPitch{210.0f, 240.0f};
constexpr float kTopRowY = 360.0f;
constexpr engine::Vec2 kPictureSize{180.0f, 140.0f};
constexpr engine::Color kPlainPicture{1.0f, 1.0f, 1.0f, 0.35f};
constexpr LabelStyle kTileText{34, palette::kInk, engine::Text::Anchor::MiddleCenter,
                               engine::FontStyle::Normal};

engine::Image& AddPicture(engine::GameObject& parent, const char* name,
                          std::shared_ptr<const engine::Sprite> sprite, engine::Color color) {
    engine::Image& image = AddImage(parent, name, std::move(sprite), color);
    image.rectTransform().Stretch();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

InventoryItem& AddTile(engine::GameObject& grid, int id, const Theme& theme, PopupInventory& inventory,
                       const std::shared_ptr<engine::AudioClip>& denied) {
    engine::GameObject& tile = AddElement(grid, "Tile" + std::to_string(id));
    // Columns are centred on the panel: id 5 is column 1, 1 - 1.5 = -0.5, and row 1, so its tile
    // sits at (-105, 120).
    const float column = static_cast<float>(id % kColumns) - (kColumns - 1) / 2.0f;
    const float row = static_cast<float>(id / kColumns);
    engine::RectOf(tile).Place({0.5f, 0.5f}, kTileSize, {column * kPitch.x, kTopRowY - row * kPitch.y});
    AddImage(tile, "Back", theme.Sprite("Sprite/Card")).rectTransform().Stretch();
    auto& item = tile.AddComponent<InventoryItem>();
    item.m_Id = id;
    item.m_Inventory = &inventory;
    auto& button = tile.AddComponent<engine::Button>();
    // This callback and the one below hold the item by reference, so the item must live as long as
    // they do; it sits on the same tile as the button.
    button.onClick().AddListener([&item] { item.OnShow(); });
    AddDeniedTap(
        tile, [&item] { return item.IsLocked(); }, denied);

    engine::GameObject& picture = AddElement(tile, "Picture");
    engine::RectOf(picture).Place({0.5f, 0.5f}, kPictureSize, {0.0f, 25.0f});
    const auto& names = content::kGroupPictures[static_cast<std::size_t>(id)];
    const auto [plain, filled] = theme.PictureSprites(names.plain, names.filled);
    // A group without a plain picture shows its filled one here instead, at 35 percent opacity.
    AddPicture(picture, "Plain", plain != nullptr ? plain : filled, kPlainPicture);
    engine::GameObject& progress = AddElement(picture, "Progress");
    engine::RectOf(progress).Stretch();
    engine::Image& fill = AddPicture(progress, "Filled", filled, palette::kWhite);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Vertical);
    fill.SetFillOrigin(0);
    item.m_ProgressObj = &progress;
    item.m_Progress = &fill;

    engine::Image& lock = AddIcon(tile, "Lock", theme.Sprite("Sprite/IconLock"), {0.5f, 0.5f}, {0.0f, 25.0f});
    lock.SetRaycastTarget(false);
    item.m_Icon = &lock;
    item.m_ProgressText = &AddLabel(tile, "Text", "", kTileText, theme);
    // The label reaches from -106 to -50, just under the picture, whose lower edge is at 25 - 70 =
    // -45.
    item.m_ProgressText->rectTransform().Place({0.5f, 0.5f}, {190.0f, 56.0f}, {0.0f, -78.0f});
    return item;
}

} // namespace

void AddInventoryTiles(engine::GameObject& panel, const Theme& theme, PopupInventory& inventory) {
    engine::GameObject& grid = AddElement(panel, "Tiles");
    engine::RectOf(grid).Stretch();
    const auto denied = LoadDeniedSound(theme);
    // Both limits matter: AddTile indexes kGroupPictures with the id unchecked, so a larger
    // MAX_GROUP must not run past the table.
    for (int id = 0; id < GlobalConfig::MAX_GROUP && id < static_cast<int>(content::kGroupPictures.size());
         ++id) {
        inventory.m_Items.push_back(&AddTile(grid, id, theme, inventory, denied));
    }
}

} // namespace spritz
